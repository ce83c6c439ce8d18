// The PDF command started from each layout the program runs in: the build
// folder and the Debian package's files (the layout of every install). The
// program finds its macros from its own folder; a program put anywhere else
// than the macros expect stops TeX at \input table.sty.

#include <gtest/gtest.h>

#include "app/menu_commands.h"
#include "app/state.h"
#include "files/file_read.h"
#include "files/pdf_report.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

class PdfLayouts : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    appState().schools = {makeSchool("GAB")};
    appState().semester = std::make_unique<Semester>();
    appState().semester->solvers.push_back(makeSolver("Šťastný", 12));
    redisplay(*appState().semester);
  }
};

TEST_F(PdfLayouts, ThePdfCommandFindsTheMacrosWhereverTheProgramLies) {
  const struct {
    const char* layout;
    fs::path program;
  } cases[] = {{"build folder", SEMINAR_BUILT_PROGRAM}, {"package", SEMINAR_PACKAGED_PROGRAM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ASSERT_TRUE(fileExists(c.program)) << c.program;
    const fs::path folder = c.program.parent_path();
    const std::optional<fs::path> macros = findTexMacros(folder);
    ASSERT_TRUE(macros) << "no macros found from " << folder;
    // This layout's own copy, not one installed elsewhere on the machine.
    EXPECT_EQ(macros->string().rfind(fs::canonical(folder.parent_path()).string(), 0), 0u) << *macros;

    ScratchFolder scratch;
    StrictDialogs dialogs;
    dialogs.saveAnswers.push_back(scratch / "poradie.pdf");
    const fs::path pdf = saveShownPdfRanking(dialogs, folder);
    EXPECT_EQ(pdf, scratch / "poradie.pdf");
    EXPECT_EQ(readWholeFile(pdf).substr(0, 5), "%PDF-");
  }
}

}  // namespace
