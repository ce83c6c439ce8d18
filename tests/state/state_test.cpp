/*
 * Checks the start-up values of the application state, then that panel texts, progress and list
 * operations arrive at the fixture's recording sink. Each test runs on a fixture of its own, so
 * the sink starts with its preset panel texts and no lines.
 */
#include "state/state.h"

#include <gtest/gtest.h>

#include "support/recording_sink.h"

class StateTest : public CoreTest {};

TEST_F(StateTest, StartUpValues) {
  const AppState& app = App();
  EXPECT_EQ(app.CurSemester, nullptr);
  EXPECT_TRUE(app.Schools.empty());
  EXPECT_EQ(app.CurSeries, 1);
  EXPECT_FALSE(app.ByPoints);
  EXPECT_FALSE(app.ByNick);
  EXPECT_EQ(app.CurProblem, 0);
  EXPECT_EQ(app.DialogIndex, 0);
  EXPECT_EQ(app.FileName, std::filesystem::path("data") / "zoln.csv");
}

TEST_F(StateTest, PanelTexts) {
  const Info& info = App().TheInfo;
  info.ShowSolvers(41);
  info.ShowSchools(7);
  info.ShowCamp(23);
  info.ShowSemester(Win1250("data/jeseň.csv"));
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia: 41", "Školy: 7", "Sústredenie: 23",
                                                    "Semester: data/jeseň.csv"}));
  info.ClearAll();
  // ClearAll leaves the school count alone: 7 stays while 41 and 23 drop to 0.
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia: 0", "Školy: 7", "Sústredenie: 0", "Semester: "}));
  info.ShowProgress(0, 0);
  EXPECT_EQ(sink.progress.back(), std::make_pair(0, 0));
}

TEST_F(StateTest, ListOperationsReachTheBoundDisplay) {
  SetLine(0, "a");
  SetLine(1, "b");
  SetLine(0, "c");
  AddLine("d");
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"c", "b", "d"}));
  DeleteLine(1);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"c", "d"}));
  ClearLines();
  EXPECT_TRUE(sink.lines.empty());
  EnableSemesterControls();
  EXPECT_EQ(sink.enabled, 1);
  DisableSemesterControls();
  EXPECT_EQ(sink.enabled, 0);
}

TEST_F(StateTest, WithNoDisplayBoundNothingIsShown) {
  BindDisplay(nullptr);
  App().TheInfo.ShowSolvers(3);
  SetLine(0, "x");
  EXPECT_TRUE(sink.lines.empty());
  // Still the sink's initial text, without a number: the 3 never arrived.
  EXPECT_EQ(sink.panels[0], "Riešitelia:");
}
