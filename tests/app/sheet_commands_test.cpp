// The correctors' sheets through the commands: the shown series handed out,
// filled-in sheets taken back as one change that undoes and comes back
// after a crash, conflicts chosen or the preview cancelled, and files that
// are no sheets.

#include <sstream>

#include "app/commands.h"
#include "app/edits.h"
#include "app/session.h"
#include "app_fixture.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "files/textfile.h"
#include "support/sheet_cells.h"

namespace fs = std::filesystem;

namespace {

// The whole semester as the bytes a save would write, so two states can be compared in full
// without touching a file.
std::string Saved(const Session& session) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(*session.semester, out);
  return std::move(bytes).str();
}

class SheetCommands : public SeminarFolderTest {
 protected:
  void SetUp() override {
    // The base comes first, then the files, since startUp() loads what it finds in the folder.
    // Series 2 is chosen after that and redisplay() brings the view into line with it.
    SeminarFolderTest::SetUp();
    Write("data/zoln.sko", kSchools);
    Write("data/zoln.csv", kSemester);
    ASSERT_TRUE(commands.startUp());
    session.view.series = 2;
    session.redisplay();
  }

  // The shown series' sheet as the command writes it.
  std::string handOut() {
    const fs::path file = folder / "harok.csv";
    dialogs.saveAnswers.push_back(file);
    commands.saveShownPointsSheet();
    EXPECT_EQ(dialogs.savePurposes.back(), SaveFor::PointsSheet);
    return readWholeFile(file);
  }
  fs::path save(const std::string& name, const std::string& bytes) {
    writeWholeFile(folder / utf8Path(name), bytes);
    return folder / utf8Path(name);
  }
  // Reads the files; the preview answers with the choices, or "Zrušiť".
  void import(std::vector<fs::path> files, std::optional<ConflictChoices> answer = ConflictChoices{}) {
    // Both answers are queued ahead, so this helper suits imports that get as far as the preview.
    // Where the files are all refused or the open dialog is cancelled, the tests call the command
    // directly.
    dialogs.openFilesAnswers.push_back(std::move(files));
    dialogs.sheetAnswers.push_back(std::move(answer));
    commands.importPointsSheets();
  }
};

TEST_F(SheetCommands, AFilledSheetIsOneChangeThatUndoesAndComesBackAfterACrash) {
  std::string sheet = handOut();
  ASSERT_TRUE(fillSheetCell(sheet, "Abel", 1, "7"));
  ASSERT_TRUE(fillSheetCell(sheet, "Bors", 3, "5"));
  // The blanks around the value are ignored, and the 0 counts as points entered, unlike an empty
  // cell.
  ASSERT_TRUE(fillSheetCell(sheet, "Šťastný", 9, " 0 "));
  const std::string before = Saved(session);
  import({save("vyplnený.csv", sheet)});

  // The same as entering the three solvers' points one by one.
  RecordingSink enteredSink;
  // A second session loads the same file and gets the points through ordinary PointsEdits. Solver
  // indexes follow the file: Abel is 0, Šťastný 1 and Bors 2.
  Session entered(enteredSink);
  entered.schools = session.schools;
  entered.semester = loadSemesterFile(folder / "data" / "zoln.csv");
  for (const auto& [solver, problem, value] : {std::tuple{0, 1, 7}, std::tuple{2, 3, 5}, std::tuple{1, 9, 0}}) {
    const Solver& own = entered.semester->solvers[static_cast<size_t>(solver)];
    PointsEdit::Points points = PointsEdit::pointsOf(own, 2);
    points[static_cast<size_t>(problem - 1)] = value;
    entered.perform(std::make_unique<PointsEdit>(entered, solver, 2, PointsEdit::pointsOf(own, 2), points));
  }
  EXPECT_EQ(Saved(session), Saved(entered));
  // The points went into series 2, but running totals carry on into later series, so series 3 is
  // looked at too.
  EXPECT_EQ(session.semester->solvers[0].runningTotal(3), 35);

  // Three solvers changed, yet there is one entry in the history, so a single undo takes the whole
  // import back.
  ASSERT_EQ(session.history.size(), 1u);
  EXPECT_EQ(cp1250ToUtf8(session.history.undoText()), "Späť: body z hárkov – 2. séria");
  EXPECT_EQ(cp1250ToUtf8(session.history.entries().back().edit->solverText()), "3 riešitelia");
  EXPECT_TRUE(session.file.changed);
  EXPECT_EQ(sink.status.back(), "Z hárkov sa načítalo bodov: 3.");

  // The first session is still alive, so its lock is let go by hand before another one starts on
  // the same folder.
  session.lock.release();  // as a crash lets it go
  RecordingSink restartedSink;
  StrictDialogs restartedDialogs;
  Session restarted(restartedSink);
  Commands restartedCommands(restarted, restartedDialogs);
  // Yes to the offer to recover. The import was never saved to the semester file, so the restarted
  // session can get it only this way. The comparison comes before the undo below, while the first
  // session still has the import.
  restartedDialogs.recoverAnswers.push_back(true);
  ASSERT_TRUE(restartedCommands.startUp());
  EXPECT_EQ(Saved(restarted), Saved(session));

  session.undo();
  EXPECT_EQ(Saved(session), before);
  // Undoing back to the state that was loaded also clears the mark of unsaved changes.
  EXPECT_FALSE(session.file.changed);
  session.redo();
  EXPECT_EQ(Saved(session), Saved(entered));
}

TEST_F(SheetCommands, AConflictGivesNothingUntilChosenAndZrusitChangesNothing) {
  const std::string handedOut = handOut();
  std::string first = handedOut;
  std::string second = handedOut;
  // Both sheets give Bors different points for problem 2, which is the conflict. Abel's problem 4
  // is filled in the second sheet only, which is a plain change.
  ASSERT_TRUE(fillSheetCell(first, "Bors", 2, "6"));
  ASSERT_TRUE(fillSheetCell(second, "Bors", 2, "8"));
  ASSERT_TRUE(fillSheetCell(second, "Abel", 4, "1"));
  const std::vector<fs::path> files{save("prvý.csv", first), save("druhý.csv", second)};
  const std::string before = Saved(session);

  import(files, std::nullopt);
  // The preview is recorded even though it was answered with a cancel.
  ASSERT_EQ(dialogs.sheetPreviews.size(), 1u);
  // Refers into the recorded previews, so it is read only before the next import adds another.
  const PointsPreview& preview = dialogs.sheetPreviews[0].second;
  ASSERT_EQ(preview.conflicts.size(), 1u);
  EXPECT_EQ(std::tuple(preview.conflicts[0].solver, preview.conflicts[0].problem), std::tuple(2, 2));
  ASSERT_EQ(preview.changes.size(), 1u);
  EXPECT_EQ(std::tuple(preview.changes[0].solver, preview.changes[0].problem), std::tuple(0, 4));
  EXPECT_EQ(Saved(session), before);
  EXPECT_EQ(session.history.size(), 0u);

  import(files);  // the conflict left open
  // An open conflict holds back its own cell, which keeps -1 for no points, while Abel's change is
  // applied.
  EXPECT_EQ(session.semester->solvers[2].cell(2, 2), -1);
  EXPECT_EQ(session.semester->solvers[0].cell(2, 4), 1);
  // Takes Abel's 1 out again, so that the last import starts from the handed-out state and both
  // cells come from it. Its choice reads: solver 2, problem 2, take 8.
  session.undo();
  import(files, ConflictChoices{{ {2, 2}, 8 }});
  EXPECT_EQ(session.semester->solvers[2].cell(2, 2), 8);
  EXPECT_EQ(session.semester->solvers[0].cell(2, 4), 1);
}

TEST_F(SheetCommands, FilesThatAreNoSheetsAreNamedAndTheOthersStillLoad) {
  std::string sheet = handOut();
  ASSERT_TRUE(fillSheetCell(sheet, "Abel", 1, "7"));
  // One file has no bytes at all, the other is a readable table without a sheet's heading. The
  // good sheet is passed between them, so a refusal must not stop the files after it.
  const fs::path empty = save("prázdny.csv", "");
  const fs::path table = save("tabuľka.csv", "Meno;Body\r\nEma;5\r\n");
  import({empty, save("dobrý.csv", sheet), table});
  ASSERT_EQ(dialogs.sheetPreviews.size(), 1u);
  // The refusals keep the order in which the files were given.
  const std::vector<std::string>& refused = dialogs.sheetPreviews[0].first.refused;
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_NE(cp1250ToUtf8(refused[0]).find("prázdny.csv' nie je hárok pre opravovateľov"), std::string::npos)
      << cp1250ToUtf8(refused[0]);
  EXPECT_NE(cp1250ToUtf8(refused[1]).find("tabuľka.csv' nie je hárok pre opravovateľov"), std::string::npos);
  EXPECT_EQ(session.semester->solvers[0].cell(2, 1), 7);

  // No sheet among them: a message names each, and there is no preview.
  dialogs.openFilesAnswers.push_back({empty, table});
  // Without a sheet there is nothing to preview, so no preview answer is queued here.
  commands.importPointsSheets();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("prázdny.csv"), std::string::npos);
  EXPECT_NE(dialogs.messages[0].find("\n"), std::string::npos);
  EXPECT_NE(dialogs.messages[0].find("tabuľka.csv"), std::string::npos);
  EXPECT_EQ(dialogs.sheetPreviews.size(), 1u);
  // Still the one entry from the good sheet: refused files add nothing to the history.
  EXPECT_EQ(session.history.size(), 1u);

  // A cancelled open dialog asks nothing more.
  dialogs.openFilesAnswers.push_back({});
  commands.importPointsSheets();
  EXPECT_EQ(dialogs.sheetPreviews.size(), 1u);
}

}  // namespace
