#pragma once
// A display that remembers what the logic showed, for tests of the core.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/display_sink.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "support/strict_dialogs.h"

class RecordingSink : public DisplaySink {
 public:
  std::vector<std::string> panels{"Riešitelia:", "Školy:", "Sústredenie: ", "Semester:"};  // as UTF-8, left to right
  std::vector<std::string> lines;                                                          // as bytes
  std::vector<std::pair<int32_t, int32_t>> progress;                                       // position, maximum
  int enabled = -1;                                                                        // -1: never told
  int setLineCalls = 0;
  std::vector<int> panelCalls = std::vector<int>(kStatusPanelCount);
  int changed = -1;                 // -1: never told
  std::vector<std::string> status;  // as UTF-8
  ViewSettings settings{};          // as last shown
  int32_t highlighted = -1;         // the highlighted line, as a list moved by the user and the logic has it

  const std::string& panel(StatusPanel which) const { return panels.at(panelIndex(which)); }
  int callsTo(StatusPanel which) const { return panelCalls.at(panelIndex(which)); }

  void setPanel(StatusPanel which, const std::string& text) override {
    panels.at(panelIndex(which)) = cp1250ToUtf8(text);
    ++panelCalls.at(panelIndex(which));
  }
  void setProgress(int32_t position, int32_t maximum) override { progress.emplace_back(position, maximum); }
  void setLine(int32_t i, std::string_view text) override {
    ++setLineCalls;
    const auto at = static_cast<size_t>(i);
    ASSERT_LE(at, lines.size()) << "SetLine past the end of the list";
    if (at == lines.size())
      lines.emplace_back(text);
    else
      lines[at] = text;
  }
  void addLine(std::string_view text) override { lines.emplace_back(text); }
  void deleteLine(int32_t i) override { lines.erase(lines.begin() + i); }
  void clearLines() override { lines.clear(); }
  void enableSemesterControls() override { enabled = 1; }
  void disableSemesterControls() override { enabled = 0; }
  void showChanged(bool value) override { changed = value ? 1 : 0; }
  void showStatus(const std::string& text) override { status.push_back(cp1250ToUtf8(text)); }
  void showViewSettings(const ViewSettings& shown) override { settings = shown; }
  int32_t highlightedLine() const override { return highlighted; }
  void highlightLine(int32_t line) override { highlighted = line; }
};

// Every core test starts from a session of its own in the start-up state,
// shown on a recording display, with dialogs that answer from queues.
class CoreTest : public ::testing::Test {
 protected:
  RecordingSink sink;
  StrictDialogs dialogs;
  Session session{sink};
  Commands commands{session, dialogs};
};
