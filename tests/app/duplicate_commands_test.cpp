// "Možné duplikáty...": the pairs offered, a merge as one change of the
// session that undo takes back whole, and pairs set aside.

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "scoring/series_score.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

// Runs the search for solvers entered twice, and their merging, through the commands of a session
// whose semester is filled by hand. Every test starts from the same five solvers, who form two
// pairs of like names and one solver alone. A pair names its solvers by their places in the
// semester's vector, so a merge, which takes one solver out, shifts the places after it and older
// pairs no longer fit. The tests follow a pair from the offer through a merge plan to the merge,
// its undo and redo, or to being set aside.
class DuplicateCommands : public CoreTest {
 protected:
  // Ján Kráľ and Jan Kral, whose points in series 2 problem 2 differ;
  // Eva Malá twice; Peter Ďurko alone.
  void SetUp() override {
    CoreTest::SetUp();
    session.schools = {makeSchool("GAB"), makeSchool("ZS")};
    session.semester = std::make_unique<Semester>();
    const char* names[][2] = {{"Ján", "Kráľ"}, {"Eva", "Malá"}, {"Jan", "Kral"}, {"Peter", "Ďurko"}, {"Eva", "Malá"}};
    for (const auto& [first, surname] : names) {
      Solver solver = Solver::blank();
      solver.setFirstName(win1250(first));
      solver.setSurname(win1250(surname));
      solver.grade = 1;
      session.semester->solvers.push_back(std::move(solver));
    }
    Solver& jan = session.semester->solvers[0];
    Solver& kral = session.semester->solvers[2];
    // Only problem 2 of series 2 has points on both sides, 4 against 6, so it is the one conflict
    // a merge must settle; the other cells and the nickname are filled on one side only.
    jan.cell(1, 1) = 9;
    jan.cell(2, 2) = 4;
    kral.cell(2, 2) = 6;
    kral.cell(2, 4) = 8;
    kral.setNickname("kralik");
    // The cells were written straight into the solvers, past the session, so the scores are
    // computed here before the list is drawn.
    for (Solver& solver : session.semester->solvers)
      for (int series = 1; series <= kSeries; ++series) recalculateSeries(solver, series);
    session.redisplay();
  }
};

TEST_F(DuplicateCommands, OffersEachPairOnceAndNotThoseSetAside) {
  EXPECT_EQ(commands.openDuplicates(), (Opening{Opens::Duplicates, -1}));
  EXPECT_EQ(commands.possibleDuplicates(), (std::vector<DuplicatePair>{{0, 2, kSameName}, {1, 4, kSameName}}));
  commands.markNotDuplicates({1, 4, kSameName});
  EXPECT_EQ(commands.possibleDuplicates(), (std::vector<DuplicatePair>{{0, 2, kSameName}}));
  // Setting a pair aside is no edit of the semester: there is nothing to save and nothing to undo.
  EXPECT_FALSE(session.file.changed);
  EXPECT_EQ(session.history.size(), 0u);

  session.semester.reset();
  EXPECT_EQ(commands.openDuplicates(), Opening{});
  EXPECT_TRUE(commands.possibleDuplicates().empty());
}

// The dialog's groups: each with the first pair not set aside, so a group
// of three walks through its pairs as the user answers.
TEST_F(DuplicateCommands, AGroupOffersItsFirstPairNotSetAside) {
  // Each Eva a person of her own to the pairs set aside, known by texts.
  session.semester->solvers[4].setEmail("eva@mala.sk");
  // Copied from the Eva at 1 and given a nickname, so that the three differ in their texts: 1 has
  // neither addition, 4 an e-mail, 5 a nickname. Setting one pair aside then leaves the others on
  // offer.
  Solver third = session.semester->solvers[1];
  third.setNickname("evka");
  session.semester->solvers.push_back(std::move(third));
  const auto shown = [&] {
    std::vector<DuplicatePair> pairs;
    for (const DuplicateOffer& offer : commands.duplicateGroups()) pairs.push_back(offer.pair);
    return pairs;
  };
  EXPECT_EQ(commands.duplicateGroups().at(1).group, (DuplicateGroup{{1, 4, 5}, kSameName}));
  EXPECT_EQ(shown(), (std::vector<DuplicatePair>{{0, 2, kSameName}, {1, 4, kSameName}}));
  commands.markNotDuplicates({1, 4, kSameName});
  EXPECT_EQ(shown(), (std::vector<DuplicatePair>{{0, 2, kSameName}, {1, 5, kSameName}}));
  commands.markNotDuplicates({1, 5, kSameName});
  commands.markNotDuplicates({0, 2, kSameName});
  // The group of Kráľ had a single pair and is gone, while the group of Eva still has 4 and 5,
  // though both pairs with 1 are set aside.
  EXPECT_EQ(shown(), (std::vector<DuplicatePair>{{4, 5, kSameName}}));
  commands.markNotDuplicates({4, 5, kSameName});
  EXPECT_TRUE(commands.duplicateGroups().empty());
}

TEST_F(DuplicateCommands, AMergeWithItsConflictChosenIsOneChangeThatUndoTakesBack) {
  const std::string before = semesterContents(*session.semester);
  const DuplicatePair pair = commands.possibleDuplicates().front();
  MergePlan plan = planMerge(session.semester->solvers[0], session.semester->solvers[2]);

  // The refusal must come before anything is touched, hence the checks of contents and history
  // after it.
  EXPECT_THROW(commands.mergeDuplicates(pair, plan), SeminarError);  // the conflict is open
  EXPECT_EQ(semesterContents(*session.semester), before);
  EXPECT_EQ(session.history.size(), 0u);

  plan.cell(2, 2) = MergeSide::Second;
  commands.mergeDuplicates(pair, plan);
  ASSERT_EQ(session.semester->solvers.size(), 4u);
  const Solver& merged = session.semester->solvers[0];
  EXPECT_EQ(merged.firstName(), win1250("Ján"));
  EXPECT_EQ(merged.nickname(), "kralik");
  EXPECT_EQ(merged.cell(1, 1), 9);
  EXPECT_EQ(merged.cell(2, 2), 6);
  EXPECT_EQ(merged.cell(2, 4), 8);
  // Series 1 gives 9, series 2 gives 6 + 8 = 14, and an empty series 3 leaves the running total at
  // 23.
  EXPECT_EQ(merged.runningTotal(1), 9);
  EXPECT_EQ(merged.seriesScore(2), 14);
  EXPECT_EQ(merged.runningTotal(3), 23);
  EXPECT_EQ(session.semester->solvers[2].surname(), win1250("Ďurko"));  // the second is gone
  EXPECT_EQ(sink.lines.size(), 4u);
  EXPECT_TRUE(session.file.changed);
  EXPECT_EQ(session.history.size(), 1u);
  EXPECT_EQ(cp1250ToUtf8(session.history.undoText()), "Späť: zlúčenie – Kráľ Ján + Kral Jan");
  // With place 2 taken out, the second Eva moves from 4 to 3.
  EXPECT_EQ(commands.possibleDuplicates(), (std::vector<DuplicatePair>{{1, 3, kSameName}}));

  session.undo();
  EXPECT_EQ(semesterContents(*session.semester), before);
  EXPECT_EQ(sink.lines.size(), 5u);
  EXPECT_FALSE(session.file.changed);
  session.redo();
  EXPECT_EQ(session.semester->solvers.size(), 4u);
  // Read from the vector again, because undo and redo change its size and a reference taken
  // earlier may no longer hold.
  EXPECT_EQ(session.semester->solvers[0].cell(2, 2), 6);
}

TEST_F(DuplicateCommands, APairThatNoLongerExistsIsRefused) {
  MergePlan plan = planMerge(session.semester->solvers[1], session.semester->solvers[4]);
  // Places run from 0 to 4, so 5 is past the end, and 1 with 1 would merge a solver with herself;
  // the plan itself fits the two Evas.
  for (const DuplicatePair pair : {DuplicatePair{1, 5, kSameName}, DuplicatePair{1, 1, kSameName}})
    EXPECT_THROW(commands.mergeDuplicates(pair, plan), SeminarError);
  EXPECT_EQ(session.semester->solvers.size(), 5u);
}

}  // namespace
