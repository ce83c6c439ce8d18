// New solvers from a registration table through the command: one change
// that undoes, comes back after a crash and is stored as the database
// dialog stores, duplicates updated or left out, and the mapping kept for
// the next table of the same form.

#include <sstream>

#include "app/commands.h"
#include "app/registration_form.h"
#include "app/registrations_edit.h"
#include "app/session.h"
#include "app_fixture.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "files/textfile.h"

namespace fs = std::filesystem;

namespace {

// Drives the import command from a started session to the bytes the semester would be saved as.
// Each test queues a table and a function that plays the preview dialog; the registrations that
// function returns are what the command applies. Results are compared as serialized text, so a
// change in any saved field shows up, and undo, redo and recovery are checked against texts taken
// earlier. The tests start from the three solvers of the semester file, the first of them Ema
// Abel, who is also in the form.
std::string Saved(const Session& session) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(*session.semester, out);
  return std::move(bytes).str();
}

// A form's export: UTF-8, "," and quotes.
const char* const kForm =
    "Časová pečiatka,Meno,Priezvisko,Škola,Ročník,E-mail\r\n"
    "2026/09/01,Peter,Malý,\"Gymnázium, Ábelová\",kvinta,peter@example.sk\r\n"
    "2026/09/01,Ema,Abel,Gymnázium Ábelová,1.,ema@example.sk\r\n"  // already there
    "2026/09/02,Zoja,Nová,\"ZŠ Krátka 2, Košice\",9. ročník,\r\n"
    "2026/09/02,Ivo,Neznámy,Súkromná škola Prešov,II.,\r\n";  // no such school

class RegistrationCommands : public SeminarFolderTest {
 protected:
  // The school and semester files must be on disk before startUp(), which loads them into the
  // session.
  void SetUp() override {
    SeminarFolderTest::SetUp();
    Write("data/zoln.sko", kSchools);
    Write("data/zoln.csv", kSemester);
    ASSERT_TRUE(commands.startUp());
  }
  // Each call overwrites the same file, so a test has one table at a time.
  fs::path table(const std::string& utf8) {
    writeWholeFile(folder / "prihlasky.csv", utf8);
    return folder / "prihlasky.csv";
  }
  // Reads the table; the preview answers as `answer` does.
  void import(const fs::path& file, StrictDialogs::RegistrationsAnswer answer) {
    // Both answers are queued first, since the command asks for the table and then for the preview
    // within one call.
    dialogs.registrationTableAnswers.push_back(file);
    dialogs.registrationAnswers.push_back(std::move(answer));
    commands.importRegistrations();
  }
  // Puts one solver into a semester of its own and writes that, so the text has exactly the form
  // of the saved file. An index past the end throws from at().
  std::string Line(size_t solver) {
    std::ostringstream bytes;
    TextWriter out(bytes);
    Semester one;
    one.solvers.push_back(session.semester->solvers.at(solver));
    writeSemester(one, out);
    return cp1250ToUtf8(std::move(bytes).str());
  }
};

// The preview as shown, the unknown school chosen as the user chooses it.
std::optional<Registrations> ChooseSchool(const RegistrationsRequest& request) {
  // The request is const, so the answer is an edited copy of its preview.
  Registrations chosen = request.preview;
  EXPECT_EQ(chosen.rows.size(), 4u);
  // The form's second row is Ema Abel, found as solver 0 of the semester, and is therefore
  // proposed to be skipped.
  EXPECT_EQ(chosen.rows[1].existing, 0);
  EXPECT_EQ(chosen.rows[1].action, RowAction::Skip);
  EXPECT_EQ(chosen.rows[3].solver.schoolIndex, -1);
  // A row without a school is not added, so this choice is what lets the fourth row in; index 2
  // shows up again as the third field of its saved line.
  chosen.rows[3].solver.schoolIndex = 2;
  return chosen;
}

TEST_F(RegistrationCommands, NewSolversAreOneChangeThatUndoesAndComesBackAfterACrash) {
  const std::string before = Saved(session);
  import(table(kForm), ChooseSchool);

  // Three solvers were there and three of the four rows are added; Ema's row is skipped.
  ASSERT_EQ(session.semester->solvers.size(), 6u);
  // At the end, in the table's order, stored as the database dialog stores.
  EXPECT_EQ(Line(3), "Peter;Malý;0;1;;;;peter@example.sk;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n");
  EXPECT_EQ(Line(4), "Zoja;Nová;1;9;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n");
  // "II." became grade 2, after the school index 2 chosen in the preview.
  EXPECT_EQ(Line(5), "Ivo;Neznámy;2;2;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n");
  ASSERT_EQ(session.history.size(), 1u);
  EXPECT_EQ(cp1250ToUtf8(session.history.undoText()), "Späť: prihlášky – 3 riešitelia");
  EXPECT_TRUE(session.file.changed);
  EXPECT_EQ(sink.status.back(), "Z prihlášok pridaní riešitelia: 3, doplnení: 0.");
  EXPECT_EQ(sink.lines.size(), 6u);

  // The second session opens the same folder, so the first has to give up its lock. The import has
  // not been saved to the semester file, so the restarted session can only get it by recovery.
  session.lock.release();  // as a crash lets it go
  RecordingSink restartedSink;
  StrictDialogs restartedDialogs;
  Session restarted(restartedSink);
  Commands restartedCommands(restarted, restartedDialogs);
  restartedDialogs.recoverAnswers.push_back(true);
  ASSERT_TRUE(restartedCommands.startUp());
  EXPECT_EQ(Saved(restarted), Saved(session));

  const std::string after = Saved(session);
  session.undo();
  EXPECT_EQ(Saved(session), before);
  // Undoing the only change brings back what the file holds, so the session no longer counts as
  // changed.
  EXPECT_FALSE(session.file.changed);
  session.redo();
  EXPECT_EQ(Saved(session), after);
}

TEST_F(RegistrationCommands, ADuplicateUpdatedFillsOnlyEmptyFieldsAndUndoes) {
  const std::string before = Saved(session);
  import(table(kForm), [](const RegistrationsRequest& request) -> std::optional<Registrations> {
    Registrations chosen = request.preview;
    // All rows are skipped first, so that the one update below is the only thing the command can
    // do.
    for (RegistrationRow& row : chosen.rows) row.action = RowAction::Skip;
    chosen.rows[1].action = RowAction::Update;
    return chosen;
  });
  // An update changes the solver in place and adds none.
  ASSERT_EQ(session.semester->solvers.size(), 3u);
  // The e-mail was empty and is filled; the grade 1 stays 1, the school
  // stays without a tick.
  EXPECT_EQ(Line(0), "Ema;Abel;0;1;ema;Dlhá 5;;ema@example.sk;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n");
  EXPECT_EQ(sink.status.back(), "Z prihlášok pridaní riešitelia: 0, doplnení: 1.");
  session.undo();
  EXPECT_EQ(Saved(session), before);
}

TEST_F(RegistrationCommands, CancelAndNothingTakenChangeNothing) {
  const std::string before = Saved(session);
  import(table(kForm), [](const RegistrationsRequest&) { return std::optional<Registrations>(); });
  import(table(kForm), [](const RegistrationsRequest& request) -> std::optional<Registrations> {
    Registrations chosen = request.preview;
    for (RegistrationRow& row : chosen.rows) row.action = RowAction::Skip;
    return chosen;
  });
  // The fourth row has no school: "Pridať" alone does not take it.
  import(table(kForm), [](const RegistrationsRequest& request) -> std::optional<Registrations> {
    Registrations chosen = request.preview;
    // Rows are numbered as in the table with the captions as row 1, so row 5 is the fourth
    // registration, index 3, whose school is unknown.
    for (RegistrationRow& row : chosen.rows) row.action = row.row == 5 ? RowAction::Add : RowAction::Skip;
    return chosen;
  });
  EXPECT_EQ(Saved(session), before);
  // An import that takes nothing must not leave an empty step in the undo history.
  EXPECT_EQ(session.history.size(), 0u);
  EXPECT_FALSE(session.file.changed);
}

TEST_F(RegistrationCommands, TheMappingIsKeptForTheNextTableOfTheForm) {
  import(table(kForm), [](const RegistrationsRequest& request) -> std::optional<Registrations> {
    Registrations chosen = request.preview;
    EXPECT_EQ(chosen.mapping[5], FormField::Email);
    chosen.mapping[5] = FormField::None;
    // No row is taken, yet the mapping has to be kept: it does not depend on solvers being added.
    for (RegistrationRow& row : chosen.rows) row.action = RowAction::Skip;
    return chosen;
  });
  import(table(kForm), [](const RegistrationsRequest& request) -> std::optional<Registrations> {
    // The captions alone would give Email again, as in the first preview, so None here proves the
    // kept mapping wins over the guess.
    EXPECT_EQ(request.preview.mapping[5], FormField::None);
    EXPECT_EQ(request.preview.rows[0].solver.email(), "");
    return std::nullopt;
  });
  EXPECT_TRUE(fileExists(folder / "data" / ".zoln.csv.forms"));
}

TEST_F(RegistrationCommands, WhatIsNoTableIsNamed) {
  // A table with captions but no rows ends in a message; the wholly empty file below throws
  // instead.
  dialogs.registrationTableAnswers.push_back(table("Meno,Priezvisko\r\n"));
  commands.importRegistrations();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("prihlasky.csv"), std::string::npos) << dialogs.messages[0];
  dialogs.registrationTableAnswers.push_back(table(""));
  EXPECT_THROW(commands.importRegistrations(), FileError);
}

TEST_F(RegistrationCommands, ADamagedJournalLineIsRefused) {
  // Each line starts with this edit's own word, so it is the fields after it that have to be
  // refused, before any edit is made from them.
  for (const std::vector<std::string>& fields :
       {std::vector<std::string>{win1250("prihlášky"), "9", "0", "0"},
        std::vector<std::string>{win1250("prihlášky"), "3", "1", "Ján"},
        std::vector<std::string>{win1250("prihlášky"), "3", "0", "1", "7"}}) {
    EXPECT_THROW(editFromJournal(session, fields), SeminarError);
  }
}

}  // namespace
