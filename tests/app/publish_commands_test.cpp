// The commands that publish the shown ranking: what only they decide.

#include <gtest/gtest.h>

#include "app/lifecycle.h"
#include "app/menu_commands.h"
#include "files/fs.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/report_files.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

class PublishCommands : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    appState().schools = {makeSchool("GAB")};
    appState().semester = std::make_unique<Semester>();
    appState().semester->solvers.push_back(makeSolver("Šťastný", 12));
    redisplay(*appState().semester);
  }
  ScratchFolder scratch;
  StrictDialogs dialogs;
};

// The page names the semester file but not the folders it lies in, which
// would tell the world about the organiser's computer.
TEST_F(PublishCommands, TheWebPageNamesTheSemesterFileWithoutItsFolders) {
  appState().fileName = fs::path("/home/organizer/seminár") / "leto 2026.csv";
  dialogs.saveAnswers.push_back(scratch / "page.html");
  saveShownHtmlRanking(dialogs);
  const std::string page = readWholeFile(scratch / "page.html");
  EXPECT_NE(page.find("<caption>1. séria – leto 2026.csv</caption>"), std::string::npos) << page;
  EXPECT_EQ(page.find("organizer"), std::string::npos);
  EXPECT_NE(page.find("Šťastný"), std::string::npos) << "not UTF-8";
}

TEST_F(PublishCommands, WithoutASemesterNothingIsAsked) {
  appState().semester.reset();
  saveShownHtmlRanking(dialogs);
  saveShownCsvRanking(dialogs);
  EXPECT_EQ(saveShownPdfRanking(dialogs, {}), fs::path());
  EXPECT_EQ(dialogs.saveAsked, 0);
}

// The TeX file is the one "Zobrazený výpis *" writes, and its PDF lies
// beside it. The dialog proposes NAME.pdf: the source then goes to NAME.tex,
// never into the PDF that TeX writes while it reads its source.
TEST_F(PublishCommands, ThePdfCommandWritesTheTexRankingAndCompilesIt) {
#ifdef _WIN32
  GTEST_SKIP() << "running a program is not built for Windows yet";
#endif
  const fs::path texFolder = fs::path(SEMINAR_FIXTURES) / ".." / ".." / "tex";
  dialogs.saveAnswers.push_back(scratch / "shown.tex");
  saveShownTexRanking(dialogs);
  const struct {
    const char* chosen;
    const char* source;
  } cases[] = {{"výpis.tex", "výpis.tex"}, {"poradie.pdf", "poradie.tex"}, {"leto", "leto.tex"}};
  for (const auto& c : cases) {
    dialogs.saveAnswers.push_back(scratch / c.chosen);
    const fs::path source = scratch / c.source;
    const fs::path pdf = saveShownPdfRanking(dialogs, texFolder);
    EXPECT_EQ(pdf, fs::path(source).replace_extension(".pdf")) << c.chosen;
    EXPECT_EQ(readWholeFile(pdf).substr(0, 5), "%PDF-") << c.chosen;
    EXPECT_EQ(readWholeFile(source), readWholeFile(scratch / "shown.tex")) << c.chosen;
  }

  dialogs.saveAnswers.push_back({});  // cancelled
  EXPECT_EQ(saveShownPdfRanking(dialogs, texFolder), fs::path());
  EXPECT_EQ(dialogs.savePurposes.back(), SaveFor::PdfRanking);
}

// The source beside the chosen PDF is a file the command writes too: it is
// refused when it is the open semester's, before anything is written.
TEST_F(PublishCommands, APdfWhoseSourceWouldBeTheSemesterFileIsRefused) {
  const std::string semester = pathText(scratch / "jar.tex");
  appState().fileName = scratch / "jar.tex";
  writeWholeFile(appState().fileName, "semester");
  dialogs.saveAnswers.push_back(scratch / "jar.pdf");
  try {
    saveShownPdfRanking(dialogs, {});
    ADD_FAILURE() << "no error";
  } catch (const SeminarError& error) {
    EXPECT_EQ(error.text(), win1250("Výpis nemožno uložiť do súboru semestra '") + semester + "'.");
  }
  EXPECT_EQ(readWholeFile(appState().fileName), "semester");
  EXPECT_FALSE(fileExists(scratch / "jar.pdf"));
}

}  // namespace
