// "Diplomy..." and "Pozvánky...": whom they write to, which template they
// take, and the PDF made as the PDF command makes it.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "app/commands.h"
#include "app/letter_commands.h"
#include "app/published_results.h"
#include "app/session.h"
#include "files/file_read.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class LetterCommands : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    fs::create_directories(scratch / "data");
    session.file.name = scratch / "data" / "leto.csv";
    session.schools = {makeSchool("GAB"), makeSchool("ZS", win1250("Základná"))};
    session.semester = std::make_unique<Semester>();
    auto& solvers = session.semester->solvers;
    for (const auto& [name, total, school] :
         {std::tuple{"Ďurčo", 30, 0}, {"Bela", 20, 1}, {"Cyril", 20, 0}, {"Dano", 5, 1}})
      solvers.push_back(makeSolver(name, total, school));
    solvers[1].campMark = solvers[2].campMark = true;
    session.redisplay();
  }

  // A program folder with the macros and templates where the build and an
  // install put them.
  fs::path ProgramFolder() {
    const fs::path texFolder = fs::path(SEMINAR_FIXTURES) / ".." / ".." / "tex";
    const fs::path macros = scratch / "layout/share/texmf/tex/plain/seminar";
    fs::create_directories(macros);
    fs::create_directories(scratch / "layout/bin");
    for (const auto& file : fs::directory_iterator(texFolder))
      fs::copy_file(file.path(), macros / file.path().filename(), fs::copy_options::overwrite_existing);
    return scratch / "layout/bin";
  }

  ScratchFolder scratch;
};

// The diplomas go to the places chosen, in the list by points; the shipped
// template is written into the document; a TeX file chosen is not compiled.
TEST_F(LetterCommands, DiplomasForTheFirstPlacesFromTheShippedTemplate) {
  session.view.byNickname = true;
  dialogs.diplomaAnswers.push_back(DiplomaChoice{DiplomaChoice::Whom::FirstPlaces, 2, 0, false});
  dialogs.saveAnswers.push_back(scratch / "diplomy.tex");
  EXPECT_EQ(commands.saveDiplomas(ProgramFolder()), fs::path());
  EXPECT_EQ(dialogs.savePurposes, std::vector<SaveFor>{SaveFor::Diplomas});
  EXPECT_TRUE(session.view.byPoints);
  EXPECT_FALSE(session.view.byNickname);
  const std::string tex = readWholeFile(scratch / "diplomy.tex");
  EXPECT_EQ(count(tex, "\r\n\\diplom\r\n"), 3u);  // places 1 and 2.–3.
  EXPECT_EQ(count(tex, win1250("\\def\\miesto{2.–3.}")), 2u);
  EXPECT_NE(tex.find("\\def\\semester{leto}"), std::string::npos);
  EXPECT_NE(tex.find(readWholeFile(fs::path(SEMINAR_FIXTURES) / ".." / ".." / "tex" / "diplom.tex").substr(0, 40)),
            std::string::npos);
  EXPECT_FALSE(fileExists(scratch / "diplomy.pdf"));
}

// The semester's title, where it has one, names it on the letters.
TEST_F(LetterCommands, DiplomasNameTheSemesterByItsTitle) {
  session.properties.setText(kPropertyTitle, win1250("Letná časť 2025/26"));
  dialogs.diplomaAnswers.push_back(DiplomaChoice{DiplomaChoice::Whom::FirstPlaces, 1, 0, false});
  dialogs.saveAnswers.push_back(scratch / "diplomy.tex");
  commands.saveDiplomas(ProgramFolder());
  const std::string tex = readWholeFile(scratch / "diplomy.tex");
  EXPECT_NE(tex.find(win1250("\\def\\semester{Letná časť 2025/26}")), std::string::npos);
}

// From a series that is not closed the dialog says so and every page says
// "predbežné" at its foot; from a closed one neither.
TEST_F(LetterCommands, DiplomasOfResultsNotClosedSaySoAtTheirFoot) {
  PublishedResults results;
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    if (closed) results.close({1, {2026, 12, 18}, "10:00", "leto.seria1.csv", 1, ""});
    setPublishedResults(session.properties, results);
    dialogs.diplomaAnswers.push_back(DiplomaChoice{DiplomaChoice::Whom::FirstPlaces, 1, 0, false});
    dialogs.saveAnswers.push_back(scratch / "diplomy.tex");
    commands.saveDiplomas(ProgramFolder());
    const std::string tex = readWholeFile(scratch / "diplomy.tex");
    EXPECT_EQ(tex.find(win1250("\\footline={\\hfil\\sevenrm predbežné\\hfil}")) != std::string::npos, !closed);
    EXPECT_EQ(
        dialogs.diplomaNotes.back(),
        closed ? "" : "Výsledky 1. série nie sú uzavreté: každý diplom bude mať dole drobným písmom „predbežné“.");
  }
}

// Nothing more is asked when the dialog is cancelled or nobody gets a
// diploma or an invitation; the latter is said.
TEST_F(LetterCommands, NobodyToWriteToAsksForNoFile) {
  dialogs.diplomaAnswers.push_back(std::nullopt);
  commands.saveDiplomas(ProgramFolder());
  dialogs.diplomaAnswers.push_back(DiplomaChoice{DiplomaChoice::Whom::AtLeastPoints, 10, 31, false});
  commands.saveDiplomas(ProgramFolder());
  for (Solver& solver : session.semester->solvers) solver.campMark = false;
  commands.saveInvitations(ProgramFolder());
  EXPECT_EQ(dialogs.saveAsked, 0);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Podľa tejto voľby nedostane diplom nikto.",
                                                        "Na sústredenie nie je označený nikto."}));
}

// A template beside the semester is taken instead of the shipped one; one
// missing in both places is named.
TEST_F(LetterCommands, ATemplateBesideTheSemesterWins) {
  writeWholeFile(scratch / "data" / "pozvanka.tex", "\\def\\pozvanka{MOJA}\r\n");
  dialogs.saveAnswers.push_back(scratch / "pozvanky.tex");
  commands.saveInvitations(ProgramFolder());
  const std::string tex = readWholeFile(scratch / "pozvanky.tex");
  EXPECT_NE(tex.find("\\def\\pozvanka{MOJA}"), std::string::npos);
  EXPECT_EQ(count(tex, "\r\n\\pozvanka\r\n"), 2u);
  EXPECT_EQ(count(tex, "\r\n\\pozvankaskola\r\n"), 2u);
  EXPECT_EQ(dialogs.savePurposes, std::vector<SaveFor>{SaveFor::Invitations});

  dialogs.saveAnswers.push_back(scratch / "nic.tex");
  try {
    commands.saveInvitations(scratch / "nowhere");
    ADD_FAILURE() << "no error";
  } catch (const SeminarError& error) {
    EXPECT_EQ(cp1250ToUtf8(error.text()),
              "Šablóna 'pozvanka_skola.tex' sa nenašla ani pri semestri, ani pri makrách programu.");
  }
  EXPECT_FALSE(fileExists(scratch / "nic.tex"));
}

// A NAME.pdf chosen is compiled from NAME.tex as the PDF command compiles;
// a template TeX stops on gives TeX's error lines.
TEST_F(LetterCommands, APdfChosenIsCompiledAndABrokenTemplateGivesTexsError) {
#ifdef _WIN32
  GTEST_SKIP() << "running a program is not built for Windows yet";
#endif
  const fs::path program = ProgramFolder();
  dialogs.diplomaAnswers.push_back(DiplomaChoice{});
  dialogs.saveAnswers.push_back(scratch / "diplomy.pdf");
  EXPECT_EQ(commands.saveDiplomas(program), scratch / "diplomy.pdf");
  EXPECT_EQ(readWholeFile(scratch / "diplomy.pdf").substr(0, 5), "%PDF-");
  EXPECT_TRUE(fileExists(scratch / "diplomy.tex"));

  writeWholeFile(scratch / "data" / "diplom.tex", "\\def\\diplom{\\nedefinovane}\r\n");
  dialogs.diplomaAnswers.push_back(DiplomaChoice{});
  dialogs.saveAnswers.push_back(scratch / "diplomy.pdf");
  try {
    commands.saveDiplomas(program);
    ADD_FAILURE() << "no error";
  } catch (const SeminarError& error) {
    EXPECT_NE(error.text().find("Undefined control sequence"), std::string::npos) << error.text();
  }
}

}  // namespace
