#pragma once
// The records of one semester: persons, solvers, schools and the semester
// that owns its solvers. Texts are Windows-1250 byte strings.

#include <array>
#include <cstdint>
#include <memory>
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
//
// A school database may hold millions of lines, blank ones too (each is a
// school), so a school is one pointer: its six texts share one block, and a
// school whose texts are all empty has none.
class School {
 public:
  School() = default;
  School(std::string_view code, std::string_view name, std::string_view name2, std::string_view street,
         std::string_view town, std::string_view postCode);
  School(const School& other);
  School& operator=(const School& other);
  School(School&&) noexcept = default;
  School& operator=(School&&) noexcept = default;
  ~School() = default;

  std::string_view code() const { return text(kCode); }
  std::string_view name() const { return text(kName); }
  std::string_view name2() const { return text(kName2); }
  std::string_view street() const { return text(kStreet); }
  std::string_view town() const { return text(kTown); }
  std::string_view postCode() const { return text(kPostCode); }
  void setCode(std::string_view value) { set(kCode, value); }
  void setName(std::string_view value) { set(kName, value); }
  void setName2(std::string_view value) { set(kName2, value); }
  void setStreet(std::string_view value) { set(kStreet, value); }
  void setTown(std::string_view value) { set(kTown, value); }
  void setPostCode(std::string_view value) { set(kPostCode, value); }

  static bool isDottedCode(std::string_view code) { return !code.empty() && code.front() == '.'; }
  bool dotted() const { return isDottedCode(code()); }
  // "name name2, street, town", name2 only when there is one.
  std::string longLabel() const;

 private:
  enum Field { kCode, kName, kName2, kStreet, kTown, kPostCode, kFields };
  // The block: the end of each text (uint32_t each), then the texts.
  std::string_view text(Field field) const;
  void set(Field field, std::string_view value);
  void assign(const std::array<std::string_view, kFields>& texts);

  std::unique_ptr<char[]> block_;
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
