#pragma once
// The records of one semester: persons, solvers, schools and the semester
// that owns its solvers. Texts are Windows-1250 byte strings.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A person.
class Person {
 public:
  std::string firstName;
  std::string surname;
  std::string address;
  std::string email;
  std::string web;
  std::string idCard;
  std::string phone;
  std::string birthNumber;
  bool campMark = false;  // in memory only, never stored
};

// Points of one solver: three series of eleven cells. Cells 1..9 hold the
// points of problems 1..9 (-1: nothing handed in), cell 10 the series score,
// cell 11 the running total after that series.
using ScoreGrid = std::array<std::array<int32_t, 11>, 3>;

constexpr int kProblems = 9;
constexpr int kSeriesScoreColumn = 10;
constexpr int kRunningTotalColumn = 11;

// A solver.
class Solver : public Person {
 public:
  int32_t place = 0;  // place in the current view; in memory only
  int32_t grade = 0;
  int32_t schoolIndex = 0;
  std::string nickname;
  std::string mailAddress;
  ScoreGrid scores{};

  // A solver with nothing handed in and every score 0.
  static Solver blank();

  // Series 1..3, column 1..11.
  int32_t& cell(int series, int column) { return scores[series - 1][column - 1]; }
  int32_t cell(int series, int column) const { return scores[series - 1][column - 1]; }
  // Series 0 is before the first: both are 0 there.
  int32_t seriesScore(int series) const { return series < 1 ? 0 : cell(series, kSeriesScoreColumn); }
  int32_t runningTotal(int series) const { return series < 1 ? 0 : cell(series, kRunningTotalColumn); }

  // A cell as text: "-" for nothing handed in.
  std::string pointsText(int series, int column) const;
  // The name the lists show: "Surname FirstName", or the nickname.
  std::string displayName(bool byNickname) const;
  std::string addressLine() const;
};

// A school of the school database. A code starting with "." marks a school
// whose solvers the camp rules favour: a dotted school.
class School {
 public:
  std::string code;
  std::string name;
  std::string name2;
  std::string street;
  std::string town;
  std::string postCode;

  static bool isDottedCode(std::string_view code) { return !code.empty() && code.front() == '.'; }
  bool dotted() const { return isDottedCode(code); }
  // "name name2, street, town", name2 only when there is one.
  std::string longLabel() const;
};

using SchoolList = std::vector<School>;

// The school at an index, or nothing when the index names no school (an
// empty school database, or a semester written against a longer one).
const School* schoolAt(const SchoolList& schools, int32_t index);

// The dialogs' caption of a solver: "First Surname, 2. ročník, <school>".
std::string dialogTitle(const Solver& solver, const SchoolList& schools);

// The open semester. `solvers` is database order (the file's order) and owns
// the records; `view` is display order and only points into `solvers`, so it
// is stale after any change of `solvers` until the view is built again.
class Semester {
 public:
  std::vector<Solver> solvers;
  std::vector<Solver*> view;
  int32_t currentIndex = 0;
  int32_t currentLine = 0;

  // A blank solver named "_nový_" at currentIndex.
  void insertNew();
  void deleteCurrent();
  void clear();
};
