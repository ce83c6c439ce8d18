// "Semester → Vlastnosti...": the title, school year and part kept beside
// the semester file, read with it, carried by "Uložiť ako..." and named by
// the reports.

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/session.h"
#include "files/file_read.h"
#include "files/semester_properties.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

// Runs the properties command on a one-solver semester in a scratch folder, with each dialog
// answer queued before the command that asks for it. A test opens the semester, queues an identity
// or a cancel, runs the command, then checks the properties file, the session title or a report.
// The fixture keeps the semester's path, and the properties file's path is derived from it, so
// both stay tied to the original name even after a save under another one.
class PropertiesCommands : public CoreTest {
 protected:
  void SetUp() override {
    semesterFile = scratch / "zima.csv";
    writeBytes(
        semesterFile,
        win1250("Ema;Abel;0;1;;;;;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n"));
    // The solver's third field is school index 0, which points at this one school.
    session.schools = {makeSchool("GAB")};
  }

  void open() {
    dialogs.openAnswers.push_back(semesterFile);
    commands.openSemester();
  }

  std::string propertiesFile() const { return readWholeFile(propertiesFileOf(semesterFile)); }

  ScratchFolder scratch;
  fs::path semesterFile;
};

// The title is held in Windows-1250, while the properties file and the web page are compared as
// UTF-8, so the tests also cover the conversion.
const SemesterIdentity kWinter{win1250("Zimná časť 2025/26"), "2025/26", SemesterPart::Winter};

TEST_F(PropertiesCommands, OkWritesTheFileBesideTheSemesterAndKeepsWhatElseItHolds) {
  // Written before open(), because the properties are read with the semester. The comment and the
  // key "kategorie" stand for content the command has to leave alone.
  writeBytes(propertiesFileOf(semesterFile), "# kept\nnazov=Old\nkategorie=A\n");
  open();
  dialogs.identityAnswers.push_back(kWinter);
  commands.editSemesterProperties();
  ASSERT_EQ(dialogs.identitiesShown.size(), 1u);
  // Keys missing from the file come out as an empty year and an unknown part.
  EXPECT_EQ(dialogs.identitiesShown[0], (SemesterIdentity{"Old", "", SemesterPart::Unknown}));
  // "nazov" is replaced where it stood; the two keys the file lacked are added after the last
  // line.
  EXPECT_EQ(propertiesFile(), "# kept\nnazov=Zimná časť 2025/26\nkategorie=A\nskolsky-rok=2025/26\ncast=zimná\n");
  EXPECT_EQ(session.title(), kWinter.title);
  EXPECT_FALSE(session.file.changed) << "the semester file is not touched";

  // Read again with the semester.
  commands.closeSemester();
  open();
  // The cancel makes this second pass a pure look at what was read: back() is the identity shown
  // after reopening.
  dialogs.identityAnswers.push_back(std::nullopt);
  commands.editSemesterProperties();
  EXPECT_EQ(dialogs.identitiesShown.back(), kWinter);
}

TEST_F(PropertiesCommands, CancelOrNoChangeWritesNothing) {
  open();
  dialogs.identityAnswers.push_back(std::nullopt);
  commands.editSemesterProperties();
  // With no properties file the identity read is the empty one, so confirming an empty one changes
  // nothing.
  dialogs.identityAnswers.push_back(SemesterIdentity{});
  commands.editSemesterProperties();
  EXPECT_FALSE(fileExists(propertiesFileOf(semesterFile)));
  EXPECT_EQ(session.title(), "zima");
}

TEST_F(PropertiesCommands, AFailedWriteKeepsThePropertiesAsTheFileHoldsThem) {
  open();
  // A folder in the file's place makes the write fail. It is made after open(), so that reading
  // the semester does not meet it.
  fs::create_directory(propertiesFileOf(semesterFile));
  dialogs.identityAnswers.push_back(kWinter);
  EXPECT_THROW(commands.editSemesterProperties(), SeminarError);
  // The title still falls back to the file name, so the new identity must not reach the session
  // when the write fails.
  EXPECT_EQ(session.title(), "zima");
}

TEST_F(PropertiesCommands, SaveAsCarriesThemToTheNewName) {
  open();
  dialogs.identityAnswers.push_back(kWinter);
  commands.editSemesterProperties();
  const fs::path copy = scratch / "kopia.csv";
  dialogs.saveAnswers.push_back(copy);
  commands.saveSemesterAs();
  EXPECT_EQ(readWholeFile(propertiesFileOf(copy)), propertiesFile());
}

TEST_F(PropertiesCommands, TheTitleNamesTheSemesterOnTheWebPage) {
  open();
  dialogs.identityAnswers.push_back(kWinter);
  commands.editSemesterProperties();
  dialogs.saveAnswers.push_back(scratch / "page.html");
  commands.saveShownHtmlRanking();
  const std::string page = readWholeFile(scratch / "page.html");
  EXPECT_NE(page.find("<caption>Poradie po 1. sérii – Zimná časť 2025/26</caption>"), std::string::npos) << page;
}

}  // namespace
