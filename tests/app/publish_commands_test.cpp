// The commands that publish the shown ranking: what only they decide.

#include <gtest/gtest.h>

#include "app/commands.h"
#include "files/file_read.h"
#include "files/safe_save.h"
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
    session.schools = {makeSchool("GAB")};
    session.semester = std::make_unique<Semester>();
    session.semester->solvers.push_back(makeSolver("Šťastný", 12));
    session.redisplay();
  }
  ScratchFolder scratch;

  // A program folder with the macros where the build and an install put
  // them, in the scratch folder.
  fs::path ProgramFolder() {
    const fs::path texFolder = fs::path(SEMINAR_FIXTURES) / ".." / ".." / "tex";
    const fs::path macros = scratch / "layout/share/texmf/tex/plain/seminar";
    fs::create_directories(macros);
    fs::create_directories(scratch / "layout/bin");
    for (const char* name : {"table.sty", "tab_sus.sty", "seminar-cp1250.tex"})
      fs::copy_file(texFolder / name, macros / name, fs::copy_options::overwrite_existing);
    return scratch / "layout/bin";
  }
};

// Without a title the page names the semester file but not the folders it lies in, which
// would tell the world about the organiser's computer.
TEST_F(PublishCommands, TheWebPageNamesTheSemesterWithoutItsFolders) {
  session.file.name = fs::path("/home/organizer/seminár") / "leto 2026.csv";
  dialogs.saveAnswers.push_back(scratch / "page.html");
  commands.saveShownHtmlRanking();
  const std::string page = readWholeFile(scratch / "page.html");
  EXPECT_NE(page.find("<caption>Poradie po 1. sérii – leto 2026</caption>"), std::string::npos) << page;
  EXPECT_EQ(page.find("organizer"), std::string::npos);
  EXPECT_NE(page.find("Šťastný"), std::string::npos) << "not UTF-8";
}

TEST_F(PublishCommands, WithoutASemesterNothingIsAsked) {
  session.semester.reset();
  commands.saveShownHtmlRanking();
  commands.saveShownCsvRanking();
  EXPECT_EQ(commands.saveShownPdfRanking({}), fs::path());
  EXPECT_EQ(dialogs.saveAsked, 0);
}

// The TeX file is the one "Zobrazený výpis *" writes, and its PDF lies
// beside it. The dialog proposes NAME.pdf: the source then goes to NAME.tex,
// never into the PDF that TeX writes while it reads its source.
TEST_F(PublishCommands, ThePdfCommandWritesTheTexRankingAndCompilesIt) {
#ifdef _WIN32
  GTEST_SKIP() << "running a program is not built for Windows yet";
#endif
  const fs::path texFolder = ProgramFolder();
  dialogs.saveAnswers.push_back(scratch / "shown.tex");
  commands.saveShownTexRanking();
  const struct {
    const char* chosen;
    const char* source;
  } cases[] = {{"výpis.tex", "výpis.tex"}, {"poradie.pdf", "poradie.tex"}, {"leto", "leto.tex"}};
  for (const auto& c : cases) {
    dialogs.saveAnswers.push_back(scratch / c.chosen);
    const fs::path source = scratch / c.source;
    const fs::path pdf = commands.saveShownPdfRanking(texFolder);
    EXPECT_EQ(pdf, fs::path(source).replace_extension(".pdf")) << c.chosen;
    EXPECT_EQ(readWholeFile(pdf).substr(0, 5), "%PDF-") << c.chosen;
    EXPECT_EQ(readWholeFile(source), readWholeFile(scratch / "shown.tex")) << c.chosen;
  }

  dialogs.saveAnswers.push_back({});  // cancelled
  EXPECT_EQ(commands.saveShownPdfRanking(texFolder), fs::path());
  EXPECT_EQ(dialogs.savePurposes.back(), SaveFor::PdfRanking);
}

// The save dialog asks about the PDF chosen; the TeX source beside it is
// asked about when it holds something the command did not write in this
// run. No replaces nothing; once written, it is the command's own.
TEST_F(PublishCommands, ThePdfCommandAsksBeforeReplacingATexFileItDidNotWrite) {
#ifdef _WIN32
  GTEST_SKIP() << "running a program is not built for Windows yet";
#endif
  const fs::path program = ProgramFolder();
  writeWholeFile(scratch / "jar.tex", "my notes");
  dialogs.saveAnswers.push_back(scratch / "jar.pdf");
  dialogs.yesNoAnswers.push_back(false);
  EXPECT_EQ(commands.saveShownPdfRanking(program), fs::path());
  EXPECT_EQ(dialogs.questions,
            std::vector<std::string>{"Súbor '" + utf8Text(scratch / "jar.tex") +
                                     "' už existuje. Príkaz doň zapíše výpis pre TeX, z ktorého vznikne PDF. "
                                     "Prepísať ho?"});
  EXPECT_EQ(readWholeFile(scratch / "jar.tex"), "my notes");
  EXPECT_FALSE(fileExists(scratch / "jar.pdf"));

  dialogs.saveAnswers.push_back(scratch / "jar.pdf");
  dialogs.yesNoAnswers.push_back(true);
  EXPECT_EQ(commands.saveShownPdfRanking(program), scratch / "jar.pdf");
  EXPECT_NE(readWholeFile(scratch / "jar.tex"), "my notes");

  // Its own source again, now also through a path spelled differently: no
  // question (a second one would fail the strict dialogs).
  dialogs.saveAnswers.push_back(scratch / "sub" / ".." / "jar");
  fs::create_directories(scratch / "sub");
  EXPECT_EQ(commands.saveShownPdfRanking(program), scratch / "sub" / ".." / "jar.pdf");
  EXPECT_EQ(dialogs.questions.size(), 2u);
}

// Every report written is named in the status bar; the batch names its six.
TEST_F(PublishCommands, TheStatusBarNamesTheReportsWritten) {
  WorkingFolder working;
  fs::create_directories("out");
  dialogs.saveAnswers.push_back(scratch / "page.html");
  commands.saveShownHtmlRanking();
  commands.saveAllListings();
  ASSERT_EQ(sink.status.size(), 2u);
  EXPECT_EQ(sink.status[0], "Zapísaný súbor '" + utf8Text(scratch / "page.html") + "'.");
  const fs::path out("out");
  EXPECT_EQ(sink.status[1], "Zapísané súbory '" + utf8Text(out / "name1.txt") + "', '" + utf8Text(out / "nick1.txt") +
                                "', '" + utf8Text(out / "name2.txt") + "', '" + utf8Text(out / "nick2.txt") + "', '" +
                                utf8Text(out / "name3.txt") + "', '" + utf8Text(out / "nick3.txt") + "'.");
}

// The source beside the chosen PDF is a file the command writes too: it is
// refused when it is the open semester's, before anything is written.
TEST_F(PublishCommands, APdfWhoseSourceWouldBeTheSemesterFileIsRefused) {
  const std::string semester = pathText(scratch / "jar.tex");
  session.file.name = scratch / "jar.tex";
  writeWholeFile(session.file.name, "semester");
  dialogs.saveAnswers.push_back(scratch / "jar.pdf");
  try {
    commands.saveShownPdfRanking({});
    ADD_FAILURE() << "no error";
  } catch (const SeminarError& error) {
    EXPECT_EQ(error.text(), win1250("Výpis nemožno uložiť do súboru semestra '") + semester + "'.");
  }
  EXPECT_EQ(readWholeFile(session.file.name), "semester");
  EXPECT_FALSE(fileExists(scratch / "jar.pdf"));
}

}  // namespace
