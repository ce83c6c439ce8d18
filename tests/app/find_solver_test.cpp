#include "app/find_solver.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/strict_dialogs.h"

namespace {

// Database order Šťastný (total 5), Ďurko (9), Šťastná (7), Bôbik (9): by
// points Ďurko, Bôbik, Šťastná, Šťastný.
class FindSolverTest : public CoreTest {
 protected:
  Semester* semester = nullptr;

  void SetUp() override {
    CoreTest::SetUp();
    session.schools = {makeSchool("GAB")};
    session.semester = std::make_unique<Semester>();
    semester = session.semester.get();
    for (auto [name, total] : {std::pair{"Šťastný", 5}, {"Ďurko", 9}, {"Šťastná", 7}, {"Bôbik", 9}})
      semester->solvers.push_back(makeSolver(name, total));
    session.redisplay();
  }
  std::string Surname(size_t i) const { return cp1250ToUtf8(semester->solvers[i].surname()); }
  std::string Status() const { return sink.status.empty() ? std::string() : sink.status.back(); }
};

}  // namespace

// The status bar counts the matches in the list's order.
TEST_F(FindSolverTest, TheStatusBarCountsTheMatchesInTheListsOrder) {
  const std::string stast = win1250("stast");
  Found found = findInList(session, stast, -1, FindStep::First);
  EXPECT_EQ(found.place, 0);
  EXPECT_EQ(Status(), "1 z 2");
  found = findInList(session, stast, found.place, FindStep::Next);
  EXPECT_EQ(found.place, 2);
  EXPECT_EQ(Status(), "2 z 2");
  EXPECT_EQ(findInList(session, stast, found.place, FindStep::Next).place, 0);
  commands.chooseOrder(1);
  found = findInList(session, stast, 0, FindStep::First);
  EXPECT_EQ(found.place, 2);  // Šťastná, before Šťastný by points
  EXPECT_EQ(findInList(session, stast, found.place, FindStep::Previous).place, 3);
  EXPECT_EQ(Status(), "2 z 2");

  found = findInList(session, win1250("  xyz "), 1, FindStep::First);
  EXPECT_EQ(found.place, -1);
  EXPECT_EQ(found.count, 0);
  EXPECT_EQ(Status(), "Žiadny riešiteľ nezodpovedá „xyz“.");
  // An empty box finds nothing and says nothing.
  sink.status.clear();
  EXPECT_EQ(findInList(session, "", 1, FindStep::First).count, 0);
  EXPECT_TRUE(sink.status.empty());
}

TEST_F(FindSolverTest, TheGridFindsItsRowsInDatabaseOrder) {
  commands.chooseOrder(1);
  const Found found = findInGrid(session, win1250("stast"), -1, FindStep::First);
  EXPECT_EQ(found.place, 0);
  EXPECT_EQ(found.count, 2);
  EXPECT_EQ(findInGrid(session, win1250("stast"), 0, FindStep::Next).place, 2);
  EXPECT_EQ(findInGrid(session, win1250("stast"), 1, FindStep::Previous).place, 0);
}

TEST(TypedName, TheLastWordIsTheSurname) {
  const struct {
    const char* typed;
    const char* firstName;
    const char* surname;
  } cases[] = {
      {"Novák", "", "Novák"},
      {"Ján Novák", "Ján", "Novák"},
      {"  Ján   Novák  ", "Ján", "Novák"},
      {"Ján Peter Novák", "Ján Peter", "Novák"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const TypedName name = splitTypedName(win1250(c.typed));
    EXPECT_EQ(cp1250ToUtf8(name.firstName), c.firstName) << c.typed;
    EXPECT_EQ(cp1250ToUtf8(name.surname), c.surname) << c.typed;
  }
}

// Yes adds the solver as "Pridaj" does, at the selected line, named by
// what was typed; No adds nobody.
TEST_F(FindSolverTest, ANameNobodyHasIsAddedOnYes) {
  dialogs.yesNoAnswers = {false, true};
  EXPECT_FALSE(commands.addSolverNamed(win1250("Ján Novák"), 1));
  EXPECT_EQ(semester->solvers.size(), 4u);
  EXPECT_TRUE(commands.addSolverNamed(win1250(" Ján Novák "), 1));
  EXPECT_EQ(dialogs.questions,
            (std::vector<std::string>{"Pridať nového riešiteľa „Ján Novák“?", "Pridať nového riešiteľa „Ján Novák“?"}));
  ASSERT_EQ(semester->solvers.size(), 5u);
  EXPECT_EQ(session.currentIndex, 1);
  EXPECT_EQ(session.currentLine, 1);
  EXPECT_EQ(cp1250ToUtf8(semester->solvers[1].firstName()), "Ján");
  EXPECT_EQ(Surname(1), "Novák");
  EXPECT_EQ(Surname(2), "Ďurko");
  EXPECT_NE(cp1250ToUtf8(sink.lines[1]).find("Novák Ján"), std::string::npos);
  EXPECT_EQ(sink.changed, 1);
}

// What the database dialog would not take is dropped as its fields drop
// it, and the question names the solver as it is stored: no save of the
// semester then holds a record its reader splits.
TEST_F(FindSolverTest, WhatTheDatabaseDialogWouldRefuseIsDropped) {
  const struct {
    const char* typed;
    const char* question;
    const char* firstName;
    const char* surname;
  } cases[] = {
      {"Nov;ák Ján", "Pridať nového riešiteľa „Novák Ján“?", "Novák", "Ján"},
      {"Ján\tNo\x07v\x1Aák;", "Pridať nového riešiteľa „Ján Novák“?", "Ján", "Novák"},
      {";", nullptr, "", ""},
  };
  for (const auto& c : cases) {
    dialogs.questions.clear();
    dialogs.yesNoAnswers = {true};
    const bool added = commands.addSolverNamed(win1250(c.typed), 1);
    EXPECT_EQ(added, c.question != nullptr) << c.typed;
    if (!added) {
      EXPECT_TRUE(dialogs.questions.empty());
      continue;
    }
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{c.question});
    EXPECT_EQ(cp1250ToUtf8(semester->solvers[1].firstName()), c.firstName);
    EXPECT_EQ(Surname(1), c.surname);
  }
  EXPECT_EQ(semester->solvers.size(), 6u);
}

// Where "Pridaj" cannot add, nothing is asked and the status bar says why.
TEST_F(FindSolverTest, NothingIsAskedWherePridajCannotAdd) {
  commands.chooseOrder(1);
  EXPECT_FALSE(commands.addSolverNamed(win1250("Novák"), 1));
  EXPECT_EQ(Status(), "Pridať riešiteľa možno len v zozname zoradenom podľa mena.");
  commands.chooseOrder(0);
  EXPECT_FALSE(commands.addSolverNamed(win1250("Novák"), -1));
  EXPECT_EQ(Status(), "Vyberte riadok, na ktorý sa má nový riešiteľ pridať.");
  EXPECT_FALSE(commands.addSolverNamed("  ", 1));
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(semester->solvers.size(), 4u);
}
