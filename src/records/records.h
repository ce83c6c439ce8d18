#pragma once
// The records of one semester: solvers, schools and the semester that owns
// its solvers. Texts are Windows-1250 byte strings.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/text_block.h"

// Points of one solver: three series of eleven cells. Cells 1..9 hold the
// points of problems 1..9 (-1: nothing handed in), cell 10 the series score,
// cell 11 the running total after that series.
constexpr int kSeries = 3;
constexpr int kProblems = 9;
constexpr int kSeriesScoreColumn = 10;
constexpr int kRunningTotalColumn = 11;

using ScoreGrid = std::array<std::array<int32_t, kRunningTotalColumn>, kSeries>;

// A solver: a person's names, addresses and contact, the nickname, and the
// points.
//
// A semester may hold a hundred thousand solvers, so the ten texts share one
// block (see TextBlock): one allocation per solver, none when all are empty.
class Solver {
 public:
  // The texts in the order of the semester file's fields.
  enum Text {
    kFirstName,
    kSurname,
    kNickname,
    kAddress,
    kMailAddress,
    kEmail,
    kWeb,
    kBirthNumber,
    kIdCard,
    kPhone,
    kTexts
  };
  using Texts = TextBlock<kTexts>::Texts;

  int32_t place = 0;  // place in the current view; in memory only
  int32_t grade = 0;
  int32_t schoolIndex = 0;
  ScoreGrid scores{};
  bool campMark = false;  // in memory only, never stored

  std::string_view text(Text which) const { return texts_[which]; }
  Texts texts() const { return texts_.all(); }
  void setText(Text which, std::string_view value) { texts_.set(which, value); }
  // All ten at once, in one allocation.
  void setTexts(const Texts& texts) { texts_.assign(texts); }

  std::string_view firstName() const { return text(kFirstName); }
  std::string_view surname() const { return text(kSurname); }
  std::string_view nickname() const { return text(kNickname); }
  std::string_view address() const { return text(kAddress); }
  std::string_view mailAddress() const { return text(kMailAddress); }
  std::string_view email() const { return text(kEmail); }
  std::string_view web() const { return text(kWeb); }
  std::string_view birthNumber() const { return text(kBirthNumber); }
  std::string_view idCard() const { return text(kIdCard); }
  std::string_view phone() const { return text(kPhone); }
  void setFirstName(std::string_view value) { setText(kFirstName, value); }
  void setSurname(std::string_view value) { setText(kSurname, value); }
  void setNickname(std::string_view value) { setText(kNickname, value); }
  void setAddress(std::string_view value) { setText(kAddress, value); }
  void setMailAddress(std::string_view value) { setText(kMailAddress, value); }
  void setEmail(std::string_view value) { setText(kEmail, value); }
  void setWeb(std::string_view value) { setText(kWeb, value); }
  void setBirthNumber(std::string_view value) { setText(kBirthNumber, value); }
  void setIdCard(std::string_view value) { setText(kIdCard, value); }
  void setPhone(std::string_view value) { setText(kPhone, value); }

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

 private:
  TextBlock<kTexts> texts_;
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
         std::string_view town, std::string_view postCode)
      : texts_({code, name, name2, street, town, postCode}) {}

  std::string_view code() const { return texts_[kCode]; }
  std::string_view name() const { return texts_[kName]; }
  std::string_view name2() const { return texts_[kName2]; }
  std::string_view street() const { return texts_[kStreet]; }
  std::string_view town() const { return texts_[kTown]; }
  std::string_view postCode() const { return texts_[kPostCode]; }
  void setCode(std::string_view value) { texts_.set(kCode, value); }
  void setName(std::string_view value) { texts_.set(kName, value); }
  void setName2(std::string_view value) { texts_.set(kName2, value); }
  void setStreet(std::string_view value) { texts_.set(kStreet, value); }
  void setTown(std::string_view value) { texts_.set(kTown, value); }
  void setPostCode(std::string_view value) { texts_.set(kPostCode, value); }

  static bool isDottedCode(std::string_view code) { return !code.empty() && code.front() == '.'; }
  bool dotted() const { return isDottedCode(code()); }
  // "name name2, street, town", name2 only when there is one.
  std::string longLabel() const;

 private:
  enum Field { kCode, kName, kName2, kStreet, kTown, kPostCode, kFields };
  TextBlock<kFields> texts_;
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

  // A blank solver named "_nový_" at index `at` of solvers (at == the
  // number of solvers: at the end).
  void insertNew(int32_t at);
  // A solver at that index, as insertNew places it.
  void insertSolver(int32_t at, Solver solver);
  void deleteSolver(int32_t at);
  void clear();
};
