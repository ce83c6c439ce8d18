#include <random>

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "scoring/ranking_view.h"
#include "scoring/series_score.h"
#include "support/builders.h"

namespace {

// The quicksort exactly as users know its order of equal totals, written
// plainly: recursive, pivot at lo, strictly greater keys move left.
void ReferenceSort(std::vector<Solver*>& view, int lo, int hi, int series) {
  if (hi <= lo) return;
  const int32_t pivot = view[static_cast<size_t>(lo)]->runningTotal(series);
  int m = lo;
  for (int i = lo + 1; i <= hi; ++i) {
    if (view[static_cast<size_t>(i)]->runningTotal(series) > pivot) {
      ++m;
      std::swap(view[static_cast<size_t>(m)], view[static_cast<size_t>(i)]);
    }
  }
  std::swap(view[static_cast<size_t>(lo)], view[static_cast<size_t>(m)]);
  ReferenceSort(view, lo, m - 1, series);
  ReferenceSort(view, m + 1, hi, series);
}

Semester WithTotals(const std::vector<int32_t>& totals) {
  Semester semester;
  for (size_t i = 0; i < totals.size(); ++i) {
    std::string name(1, static_cast<char>('A' + i % 26));
    if (i >= 26) name += std::to_string(i);
    semester.solvers.push_back(makeSolver(name, totals[i]));
  }
  return semester;
}

std::string Names(const std::vector<Solver*>& view) {
  std::string names;
  for (const Solver* solver : view) names += solver->surname();
  return names;
}

std::vector<int32_t> Ranks(const Semester& semester) {
  std::vector<int32_t> ranks;
  for (const Solver* solver : semester.view) ranks.push_back(solver->place);
  return ranks;
}

}  // namespace

class ViewTest : public ::testing::Test {
 protected:
  SchoolList schools{makeSchool("GAB"), makeSchool(".ZS")};
  ViewSettings settings;
  std::string line(const Solver& solver) const { return listLine(solver, settings, schools); }
};

TEST_F(ViewTest, OrderAndSharedPlacesByPoints) {
  struct Case {
    std::vector<int32_t> totals;
    const char* order;
    std::vector<int32_t> ranks;
  };
  const Case cases[] = {
      {{5, 7, 5, 7, 5}, "DBACE", {1, 1, 3, 3, 3}},
      {{3, 9, 9, 3, 9, 1}, "EBCADF", {1, 1, 1, 4, 4, 6}},
      {{4, 4, 4, 4}, "ABCD", {1, 1, 1, 1}},
      {{1, 2, 3}, "CBA", {1, 2, 3}},
      {{8}, "A", {1}},
  };
  for (const auto& c : cases) {
    Semester semester = WithTotals(c.totals);
    buildView(semester, {1, true, false});
    EXPECT_EQ(Names(semester.view), c.order);
    EXPECT_EQ(Ranks(semester), c.ranks) << c.order;
  }
}

TEST_F(ViewTest, DatabaseOrderNumbersEveryLine) {
  Semester semester = WithTotals({5, 7, 5});
  buildView(semester, {1, false, false});
  EXPECT_EQ(Names(semester.view), "ABC");
  EXPECT_EQ(Ranks(semester), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ViewTest, TheSortKeyIsTheRunningTotalOfTheSeries) {
  Semester semester = WithTotals({0, 0});
  semester.solvers[0].cell(2, 10) = 30;  // best in series 2 ...
  semester.solvers[0].cell(2, 11) = 40;
  semester.solvers[1].cell(2, 10) = 10;  // ... but behind after it
  semester.solvers[1].cell(2, 11) = 50;
  buildView(semester, {2, true, false});
  EXPECT_EQ(Names(semester.view), "BA");
}

TEST_F(ViewTest, SortMatchesThePlainQuicksortOnRandomAndAdversarialInput) {
  std::mt19937 random(20261215);
  std::vector<std::vector<int32_t>> inputs;
  for (int round = 0; round < 300; ++round) {
    const size_t n = random() % 200;
    const int32_t spread = 1 + static_cast<int32_t>(random() % 20);
    std::vector<int32_t> totals(n);
    for (auto& total : totals) total = static_cast<int32_t>(random() % static_cast<uint32_t>(spread));
    inputs.push_back(totals);
  }
  std::vector<int32_t> ascending(500), descending(500), organ(500), equal(500, 7), sawtooth(500);
  for (int i = 0; i < 500; ++i) {
    ascending[static_cast<size_t>(i)] = i;
    descending[static_cast<size_t>(i)] = 500 - i;
    organ[static_cast<size_t>(i)] = i < 250 ? i : 500 - i;
    sawtooth[static_cast<size_t>(i)] = i % 7;
  }
  inputs.insert(inputs.end(), {ascending, descending, organ, equal, sawtooth, {INT32_MIN, INT32_MAX, -1, 0}});
  // Descending with one disorder at either end.
  std::vector<int32_t> almost = descending;
  almost.back() = 1000;
  inputs.push_back(almost);
  almost = descending;
  almost.front() = -1;
  inputs.push_back(almost);

  for (const auto& totals : inputs) {
    Semester semester = WithTotals(totals);
    buildView(semester, {1, false, false});
    std::vector<Solver*> expected = semester.view;
    ReferenceSort(expected, 0, static_cast<int>(expected.size()) - 1, 1);
    sortView(semester.view, 1);
    ASSERT_EQ(semester.view, expected) << "n = " << totals.size();
  }
}

TEST_F(ViewTest, SortingManyEqualTotalsNeedsNoDeepRecursion) {
  // With recursion this many equal totals would need a stack frame each.
  Semester semester = WithTotals(std::vector<int32_t>(200000, 3));
  buildView(semester, {3, false, false});
  const std::vector<Solver*> before = semester.view;
  sortView(semester.view, 3);
  EXPECT_EQ(semester.view, before);
}

TEST_F(ViewTest, ListLines) {
  Solver ema = Solver::blank();
  ema.setFirstName("Ema");
  ema.setSurname("Abel");
  ema.grade = 1;
  ema.place = 1;
  ema.campMark = true;
  const int32_t points[] = {5, 3, -1, 9, 0, 7, -1, 2, 4};
  for (int p = 1; p <= 9; ++p) ema.cell(1, p) = points[p - 1];
  recalculateSeries(ema, 1);
  EXPECT_EQ(line(ema), "  1.*Abel Ema             1      GAB  5 3 - 9 0 7 - 2 4  28  28");
  EXPECT_EQ(line(ema).size(), 63u);

  Solver ivan = Solver::blank();
  ivan.setFirstName("Ivan");
  ivan.setSurname("Bors");
  ivan.grade = 3;
  ivan.place = 1;
  ivan.schoolIndex = 1;
  ivan.cell(1, 11) = 28;
  EXPECT_EQ(line(ivan), "  1. Bors Ivan            3      .ZS  - - - - - - - - -   0  28");

  // Minimum widths only: long values push the rest of the line right.
  ivan.setSurname("Bartolomejovicsovsky");  // 20 letters + blank + Ivan = 25 characters
  ivan.place = 1234;
  ivan.cell(1, 1) = 10;
  ivan.cell(1, 2) = -5;
  schools[1].setCode("ABCDEFGHIJ");
  EXPECT_EQ(line(ivan), "1234. Bartolomejovicsovsky Ivan 3 ABCDEFGHIJ  10 -5 - - - - - - -   0  28");

  settings.byNickname = true;
  EXPECT_EQ(line(ivan).substr(0, 26), "1234." + std::string(21, ' '));

  ivan.schoolIndex = 9;  // beyond the school list: no code
  EXPECT_EQ(line(ivan).substr(26, 11), " 3" + std::string(9, ' '));

  // Every number at its longest: the line has room for all of them.
  Solver extreme = Solver::blank();
  extreme.setNickname("x");
  extreme.schoolIndex = 9;
  extreme.place = extreme.grade = INT32_MIN;
  for (int column = 1; column <= 11; ++column) extreme.cell(1, column) = INT32_MIN;
  const std::string m = "-2147483648";
  std::string expected = m + ". x" + std::string(19, ' ') + " " + m + "          ";
  for (int p = 1; p <= 9; ++p) expected += " " + m;
  EXPECT_EQ(line(extreme), expected + "  " + m + " " + m);
}

// A control byte in a name or a code, from a semester or school file edited
// elsewhere, shows as its placeholder: a line is one line, and the widths
// count the placeholder as shown, so the columns after it stand where they
// stand for a name of that many letters.
TEST_F(ViewTest, ControlBytesShowAsPlaceholdersWithinTheColumns) {
  const struct {
    std::string surname, firstName, nickname, code;
    const char* head;  // the line up to the first problem's points
  } cases[] = {
      {"Nov\x1b[2J", "Jan", "", "GAB", "  1. Nov^^1b[2J Jan       1      GAB "},
      {"A\nB", "\r", "", "GAB", "  1. A^^0aB ^^0d          1      GAB "},
      {std::string("\0\x01\x07\x08", 4), "\x0b\x0c\x7f", "", "GAB", "  1. ^^00^^01^^07^^08 ^^0b^^0c^^7f 1      GAB "},
      {"Abel", "Ema", "", "\tZS", "  1. Abel Ema             1   ^^09ZS "},
      {"Abel", "Ema", "", "\x1b\x1b\x1bGAB", "  1. Abel Ema             1 ^^1b^^1b^^1bGAB "},
      {"Abel", "Ema", "e\x1fm", "GAB", "  1. e^^1fm               1      GAB "},
      // Bytes from 80 up are letters, or unassigned, in Windows-1250: kept.
      {win1250("Ďurč"), "\x81\xa0", "", "GAB", "  1. \xcfur\xe8 \x81\xa0              1      GAB "},
  };
  for (const auto& c : cases) {
    Solver solver = Solver::blank();
    solver.setSurname(c.surname);
    solver.setFirstName(c.firstName);
    solver.setNickname(c.nickname);
    solver.place = solver.grade = 1;
    schools[0].setCode(c.code);
    settings.byNickname = !c.nickname.empty();
    const std::string text = line(solver);
    const std::string head = c.head;
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    EXPECT_EQ(text.substr(head.size()), " - - - - - - - - -   0   0") << text;
  }
}

// Every byte value in every place of a name of 17 letters, two whole
// words of eight and one over: a control byte, and only a control byte,
// becomes a placeholder wherever it stands.
TEST_F(ViewTest, EveryControlByteIsFoundWhereverItStands) {
  Solver solver = Solver::blank();
  settings.byNickname = true;
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    const bool control = value < 0x20 || value == 0x7F;
    for (size_t at = 0; at < 17; ++at) {
      std::string nickname(17, '\xff');  // a high byte beside it: no borrow hides it
      nickname[at] = static_cast<char>(byte);
      solver.setNickname(nickname);
      const std::string text = line(solver);
      const auto shown = controlPlaceholder(byte);
      std::string expected = nickname.substr(0, at);
      expected += control ? std::string(shown.data(), shown.size()) : std::string(1, static_cast<char>(byte));
      expected += nickname.substr(at + 1);
      ASSERT_EQ(text.substr(5, expected.size() + 1), expected + ' ') << value << " at " << at;
    }
  }
}

// Numbers on either side of 10, 100 and 0, in a problem's cell, the series
// score (two wide) and the running total (three wide).
TEST_F(ViewTest, NumbersAroundTheirWidthsInTheLine) {
  const struct {
    int32_t cell, score, total;
    const char* end;
  } cases[] = {
      {0, 0, 0, " - 0   0   0"},          {9, 9, 9, " - 9   9   9"},
      {10, 10, 10, " - 10  10  10"},      {99, 99, 99, " - 99  99  99"},
      {100, 100, 100, " - 100  100 100"}, {999, 999, 1000, " - 999  999 1000"},
      {-2, -9, -10, " - -2  -9 -10"},     {-100, -99, -100, " - -100  -99 -100"},
  };
  for (const auto& c : cases) {
    Solver solver = Solver::blank();
    solver.cell(1, 9) = c.cell;
    solver.cell(1, 10) = c.score;
    solver.cell(1, 11) = c.total;
    const std::string text = line(solver);
    const std::string end = c.end;
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << c.cell << " " << c.score << " " << c.total;
  }
}

// Each caption of the header stands over its column of a line of the same
// settings: the place's dot, the name's start, the grade, the code's end,
// every problem, the series score's end and the running total's start.
TEST_F(ViewTest, TheHeaderStandsOverTheColumnsOfTheLines) {
  Solver solver = Solver::blank();
  solver.setSurname("Abel");
  solver.setNickname("ema");
  solver.grade = 4;
  solver.place = 12;
  for (int p = 1; p <= 9; ++p) solver.cell(1, p) = p;
  solver.cell(1, kSeriesScoreColumn) = 35;
  solver.cell(1, kRunningTotalColumn) = 123;
  struct Column {
    const char* caption;  // UTF-8
    bool atEnd;           // aligned by its last character, else its first
    const char* value;    // where it stands in the line
  };
  const Column columns[] = {{"p.", true, "12."}, {"r.", false, "4 "}, {"škola", true, "GAB"}, {"1", false, " 1 2"},
                            {"9", false, " 9 "}, {"sér", true, "35"}, {"súčet", false, "123"}};
  for (const bool byNickname : {false, true}) {
    settings.byNickname = byNickname;
    const std::string header = cp1250ToUtf8(listHeader(settings));
    const std::string text = line(solver);
    const std::string name = byNickname ? "prezývka" : "meno";
    EXPECT_EQ(header.find(name), text.find(byNickname ? "ema" : "Abel")) << header;
    size_t from = 0;
    for (const Column& c : columns) {
      const size_t caption = header.find(c.caption, from);
      ASSERT_NE(caption, std::string::npos) << c.caption;
      from = caption + 1;
      // The header's letters are one byte each in Windows-1250.
      const size_t at = win1250(header.substr(0, caption)).size();
      const size_t captionEnd = at + win1250(c.caption).size();
      const std::string_view value = c.value[0] == ' ' ? std::string_view(c.value + 1, 1) : std::string_view(c.value);
      const size_t found = text.find(c.value);
      ASSERT_NE(found, std::string::npos) << c.value;
      const size_t valueAt = found + (c.value[0] == ' ' ? 1 : 0);
      EXPECT_EQ(c.atEnd ? captionEnd : at, c.atEnd ? valueAt + value.size() : valueAt) << c.caption << '\n'
                                                                                       << header << '\n'
                                                                                       << text;
    }
  }
}
