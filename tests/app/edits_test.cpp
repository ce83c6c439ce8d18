// The edits of the semester: each applies and reverts exactly its change
// through the session's one door, names itself for the history, and comes
// back from its journal fields as the same edit.

#include "app/edits.h"

#include <functional>

#include <gtest/gtest.h>

#include "app/session.h"
#include "records/error.h"
#include "scoring/duplicates.h"
#include "scoring/series_score.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

// Abel Ema and Novák Ján with points in series 1, Kováč Peter without.
void Fill(Session& session) {
  session.schools = {makeSchool("GAB"), makeSchool(".ZS")};
  session.semester = std::make_unique<Semester>();
  const char* names[][2] = {{"Ema", "Abel"}, {"Ján", "Novák"}, {"Peter", "Kováč"}};
  for (const auto& [first, surname] : names) {
    // The surname goes in as UTF-8, while setFirstName takes windows-1250 bytes and needs the
    // conversion.
    Solver solver = makeSolver(surname, 0);
    solver.setFirstName(win1250(first));
    session.semester->solvers.push_back(solver);
  }
  // The two solvers have points for different problems, so the plans made from them below have no
  // open conflict and can be merged without choosing sides.
  session.semester->solvers[0].cell(1, 1) = 5;
  session.semester->solvers[1].cell(1, 2) = 7;
  for (Solver& solver : session.semester->solvers) recalculateSeries(solver, 1);
  session.redisplay();
}

// One row of the table the parameterized tests run over: an edit to make and what it must say of
// itself.
struct Kind {
  const char* name;
  const char* label;  // UTF-8
  // Expected both of changesStoredData() and of the file's changed mark once the edit is
  // performed; false for the camp rows.
  bool stored;
  // Takes the session because the table is built before any test has one. It may also prepare the
  // session first, so callers take their snapshots after calling it.
  std::function<std::unique_ptr<Edit>(Session&)> make;
};

const SolverData kPeterMoved = [] {
  SolverData data;
  data.texts[Solver::kFirstName] = "Peter";
  data.texts[Solver::kSurname] = win1250("Kováč");
  data.texts[Solver::kNickname] = "peto";
  data.schoolIndex = 1;
  data.grade = 3;
  return data;
}();

const Kind kKinds[] = {
    {"points", "body – Abel Ema, 1. séria", true,
     [](Session& s) {
       // The edit is given the points before and after; the solver himself stays as he is until
       // the edit is applied.
       PointsEdit::Points after = PointsEdit::pointsOf(s.semester->solvers[0], 1);
       after[2] = 9;
       after[8] = -1;
       return std::make_unique<PointsEdit>(s, 0, 1, PointsEdit::pointsOf(s.semester->solvers[0], 1), after);
     }},
    {"grid cell", "body – Novák Ján, 2. séria, úloha 3", true,
     [](Session& s) { return std::make_unique<GridCellEdit>(s, 1, 2, 3, -1, 8); }},
    {"database", "údaje – Kováč Peter", true,
     [](Session& s) {
       return std::make_unique<SolverDataEdit>(s, 2, SolverData::of(s.semester->solvers[2]), kPeterMoved);
     }},
    {"sheets", "body z hárkov – 1. séria", true,
     [](Session& s) {
       // Each cell lists solver, problem, old and new points, the old ones matching what Fill
       // left: 5 for Abel's problem 1 and -1 where there are none. The last cell goes from none to
       // 0, which must count as a change.
       return std::make_unique<SheetPointsEdit>(
           s, 1, std::vector<SheetPointsEdit::Cell>{{0, 1, 5, 7}, {2, 3, -1, 4}, {0, 9, -1, 0}});
     }},
    {"insert", "pridanie – Nová Ela", true,
     [](Session& s) { return std::make_unique<InsertSolverEdit>(s, 1, "Ela", win1250("Nová")); }},
    {"insert blank", "pridanie – _nový_", true, [](Session& s) { return std::make_unique<InsertSolverEdit>(s, 3); }},
    {"delete", "vymazanie – Novák Ján", true, [](Session& s) { return std::make_unique<DeleteSolverEdit>(s, 1); }},
    {"merge", "zlúčenie – Abel Ema + Novák Ján", true,
     [](Session& s) {
       const Solver& first = s.semester->solvers[0];
       const Solver& second = s.semester->solvers[1];
       return std::make_unique<MergeEdit>(s, 0, 1, mergedSolver(first, second, planMerge(first, second)));
     }},
    {"merge into a later solver", "zlúčenie – Kováč Peter + Abel Ema", true,
     [](Session& s) {
       // The solver merged away stands before the one kept, so taking out place 0 moves the merged
       // solver from 2 to 1, and a revert has to undo that shift too.
       const Solver& first = s.semester->solvers[2];
       const Solver& second = s.semester->solvers[0];
       return std::make_unique<MergeEdit>(s, 2, 0, mergedSolver(first, second, planMerge(first, second)));
     }},
    {"camp by rules", "sústredenie – podľa pravidiel", false,
     [](Session& s) { return std::make_unique<CampEdit>(s, CampEdit::Change::ByRules); }},
    {"camp unmarked", "sústredenie – odznačenie všetkých", false,
     [](Session& s) {
       // Without a mark to remove, the edit would change nothing and the check that the contents
       // differ would fail.
       s.semester->solvers[2].campMark = true;
       s.redisplay();
       return std::make_unique<CampEdit>(s, CampEdit::Change::UnmarkAll);
     }},
    {"camp by hand", "sústredenie – Abel Ema", false,
     [](Session& s) { return std::make_unique<CampEdit>(s, CampEdit::Change::Toggle, 0); }},
};

class EditsTest : public CoreTest, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Fill(session);
  }
};

// Performed, the edit changes the semester and, when stored, marks it
// changed; reverted and settled, the semester and the list are as before.
TEST_P(EditsTest, RevertPutsBackExactlyWhatApplyChanged) {
  // Made before the snapshots, since making it may already mark a solver and redraw the list.
  std::unique_ptr<Edit> edit = GetParam().make(session);
  const std::string before = semesterContents(*session.semester);
  const std::vector<std::string> linesBefore = sink.lines;
  EXPECT_EQ(cp1250ToUtf8(edit->label()), GetParam().label);
  EXPECT_EQ(edit->changesStoredData(), GetParam().stored);
  // Moving the pointer into the session leaves the edit where it is, and the history keeps it, so
  // this reference can still revert and apply it below. Were the history empty, the assertion on
  // its size would stop the test before the reference is used.
  Edit& performed = *edit;
  session.perform(std::move(edit));
  ASSERT_EQ(session.history.size(), 1u);
  EXPECT_NE(semesterContents(*session.semester), before);
  EXPECT_EQ(session.file.changed, GetParam().stored);
  EXPECT_EQ(sink.lines.size(), session.semester->solvers.size());
  // Called on the edit directly and not through the session's undo, so the test must settle the
  // edit's scope itself before it compares the list.
  performed.revert();
  session.settle(performed.scope());
  EXPECT_EQ(semesterContents(*session.semester), before);
  EXPECT_EQ(sink.lines, linesBefore);
  // Applied again, as a redo would.
  performed.apply();
  session.settle(performed.scope());
  EXPECT_NE(semesterContents(*session.semester), before);
}

// A new run remakes the edit from its journal line alone and applies it to
// the same semester with the same result and the same texts.
TEST_P(EditsTest, TheJournalFieldsMakeTheSameEditAgain) {
  std::unique_ptr<Edit> edit = GetParam().make(session);
  // Declared before the session that writes to it, so it is destroyed after it.
  RecordingSink otherSink;
  Session other(otherSink);
  Fill(other);
  // The row that unmarks the camp marks Peter in the first session only; both semesters must start
  // alike for the results to be comparable.
  other.semester->solvers[2].campMark = session.semester->solvers[2].campMark;
  std::unique_ptr<Edit> remade = editFromJournal(other, edit->journalFields());
  // Compared while neither edit is performed yet, so equal fields show that nothing was lost in
  // the reading.
  EXPECT_EQ(remade->journalFields(), edit->journalFields());
  EXPECT_EQ(remade->label(), edit->label());
  EXPECT_EQ(remade->changesStoredData(), edit->changesStoredData());
  session.perform(std::move(edit));
  other.perform(std::move(remade));
  EXPECT_EQ(semesterContents(*other.semester), semesterContents(*session.semester));
  EXPECT_EQ(otherSink.lines, sink.lines);
  // Both pointers were moved into their sessions, so the texts are read from the edits the
  // histories hold.
  EXPECT_EQ(other.history.entries().back().edit->oldText(), session.history.entries().back().edit->oldText());
  EXPECT_EQ(other.history.entries().back().edit->newText(), session.history.entries().back().edit->newText());
}

// Names of parameterized tests may hold no spaces, so "grid cell" becomes "grid_cell".
INSTANTIATE_TEST_SUITE_P(Kinds, EditsTest, ::testing::ValuesIn(kKinds), [](const auto& kind) {
  std::string name = kind.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

class JournalErrors : public CoreTest {};

TEST_F(JournalErrors, BadFieldsAreRefusedWithWhatIsWrong) {
  Fill(session);
  // Each case pairs the fields with the whole message expected. Messages count fields from 1 with
  // the kind as field 1, so the 4 in the first "bod" case is field 3. Solvers range over 0..2
  // because Fill makes three.
  std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{}, "Neplatný záznam zmeny: žiadne polia."},
      {{"premena", "1"}, "Neplatný záznam zmeny: neznámy druh 'premena'."},
      {{"vymazanie"}, "Neplatný záznam zmeny „vymazanie“: má 1 pole namiesto 2."},
      {{"vymazanie", "3"}, "Neplatný záznam zmeny „vymazanie“: pole 2 (3) je mimo rozsahu 0..2."},
      {{"vymazanie", "x1"}, "Neplatný záznam zmeny „vymazanie“: pole 2 'x1' nie je celé číslo."},
      {{"bod", "0", "4", "1", "5", "6"}, "Neplatný záznam zmeny „bod“: pole 3 (4) je mimo rozsahu 1..3."},
      {{"bod", "0", "1", "10", "5", "6"}, "Neplatný záznam zmeny „bod“: pole 4 (10) je mimo rozsahu 1..9."},
      {{win1250("sústredenie"), win1250("iné"), "0"}, "Neplatný záznam zmeny „sústredenie“: neznáma zmena 'iné'."},
      {{win1250("hárky"), "1"}, "Neplatný záznam zmeny „hárky“: má 2 polia namiesto 2 a 4 za každú zmenu."},
      {{win1250("hárky"), "1", "0", "1", "5", "6", "2"},
       "Neplatný záznam zmeny „hárky“: má 7 polí namiesto 2 a 4 za každú zmenu."},
      {{win1250("hárky"), "1", "0", "1", "5", "6", "2", "10", "-1", "3"},
       "Neplatný záznam zmeny „hárky“: pole 8 (10) je mimo rozsahu 1..9."},
      {{win1250("hárky"), "4", "0", "1", "5", "6"}, "Neplatný záznam zmeny „hárky“: pole 2 (4) je mimo rozsahu 1..3."},
  };
  // Fields 2 and 3 name the two solvers, and with every field "0" both are solver 0. The list of
  // cases takes a copy, so the changes made to this vector further down leave this case as it is.
  std::vector<std::string> mergeIntoItself(42, "0");
  mergeIntoItself[0] = win1250("zlúčenie");
  cases.push_back({mergeIntoItself, "Neplatný záznam zmeny „zlúčenie“: riešiteľ sa zlučuje so sebou samým."});
  cases.push_back({{win1250("zlúčenie"), "0", "1"}, "Neplatný záznam zmeny „zlúčenie“: má 3 polia namiesto 42."});
  // Fields that pass the journal's checks and would still give a file its
  // reader cannot read back.
  cases.push_back({{"pridanie", "0", "Ján", "Nov;ák"}, "Pole „Priezvisko“ nemožno uložiť: znak „;“ oddeľuje polia súboru semestra."});
  // The kind and the solver are followed by two runs of twelve fields, 2 + 12 + 12 = 26. The
  // second run starts at index 14, and 3 more reaches the address.
  std::vector<std::string> data(26, "0");
  data[0] = win1250("údaje");
  data[1] = "1";
  data[14 + 3] = "Ul.\x1A";
  cases.push_back({data, "Pole „Adresa“ nemožno uložiť: bajt 1A je pre súbor semestra jeho koniec."});
  // With the second solver now 1 the merge is no longer with itself, so the check reaches the line
  // end in the first name.
  mergeIntoItself[2] = "1";
  mergeIntoItself[3] = "Jan\r";
  cases.push_back({mergeIntoItself, "Pole „Meno“ nemožno uložiť: koniec riadku by rozdelil záznam súboru semestra."});
  for (const auto& [fields, message] : cases) {
    try {
      editFromJournal(session, fields);
      // Notes a case that was accepted and goes on, so one run shows every case that fails this
      // way.
      ADD_FAILURE() << message;
    } catch (const SeminarError& error) {
      EXPECT_EQ(cp1250ToUtf8(error.what()), message);
    }
  }
  // These fields would be good with the three solvers there; only the absent semester makes them
  // refused.
  session.semester.reset();
  EXPECT_THROW(editFromJournal(session, {"vymazanie", "0"}), SeminarError);
}

}  // namespace
