#include "records/records.h"

#include <cstring>

#include "records/cp1250.h"
#include "records/error.h"

Solver Solver::blank() {
  Solver solver;
  for (auto& series : solver.scores) {
    series.fill(-1);
    series[kSeriesScoreColumn - 1] = 0;
    series[kRunningTotalColumn - 1] = 0;
  }
  return solver;
}

std::string Solver::pointsText(int series, int column) const {
  const int32_t value = cell(series, column);
  return value == -1 ? std::string("-") : std::to_string(value);
}

std::string Solver::displayName(bool byNickname) const {
  if (byNickname) return nickname;
  std::string name;
  name.reserve(surname.size() + 1 + firstName.size());
  name += surname;
  name += ' ';
  name += firstName;
  return name;
}

std::string Solver::addressLine() const { return firstName + " " + surname + ", " + mailAddress; }

School::School(std::string_view code, std::string_view name, std::string_view name2, std::string_view street,
               std::string_view town, std::string_view postCode) {
  assign({code, name, name2, street, town, postCode});
}

School::School(const School& other) { *this = other; }

School& School::operator=(const School& other) {
  if (this != &other)
    assign({other.code(), other.name(), other.name2(), other.street(), other.town(), other.postCode()});
  return *this;
}

std::string_view School::text(Field field) const {
  if (!block_) return {};
  std::uint32_t ends[kFields];
  std::memcpy(ends, block_.get(), sizeof ends);
  const std::uint32_t begin = field == 0 ? 0 : ends[field - 1];
  return std::string_view(block_.get() + sizeof ends + begin, ends[field] - begin);
}

void School::set(Field field, std::string_view value) {
  std::array<std::string, kFields> texts;
  for (int f = 0; f < kFields; ++f) texts[f] = text(static_cast<Field>(f));
  texts[field] = value;
  assign({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
}

void School::assign(const std::array<std::string_view, kFields>& texts) {
  std::uint32_t ends[kFields];
  size_t total = 0;
  for (int f = 0; f < kFields; ++f) {
    total += texts[f].size();
    // A school database is read whole into memory, so its texts stay far
    // below 4 GB; the offsets are 32-bit to keep the block small.
    ends[f] = static_cast<std::uint32_t>(total);
  }
  if (total == 0) {
    block_.reset();
    return;
  }
  auto block = std::make_unique_for_overwrite<char[]>(sizeof ends + total);
  std::memcpy(block.get(), ends, sizeof ends);
  char* at = block.get() + sizeof ends;
  for (const std::string_view text : texts) {
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  block_ = std::move(block);
}

std::string School::longLabel() const {
  std::string label(name());
  if (!name2().empty()) {
    label += ' ';
    label += name2();
  }
  label += ", ";
  label += street();
  label += ", ";
  label += town();
  return label;
}

const School* schoolAt(const SchoolList& schools, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= schools.size()) return nullptr;
  return &schools[static_cast<size_t>(index)];
}

std::string dialogTitle(const Solver& solver, const SchoolList& schools) {
  static const std::string grade = win1250(". ročník, ");
  const School* school = schoolAt(schools, solver.schoolIndex);
  return solver.firstName + " " + solver.surname + ", " + std::to_string(solver.grade) + grade +
         (school ? school->longLabel() : std::string());
}

// Both container operations leave the view empty rather than dangling: it
// is rebuilt by the redisplay that every caller runs next.
void Semester::insertNew() {
  static const std::string newName = win1250("_nový_");
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) > solvers.size()) return;
  Solver solver = Solver::blank();
  solver.firstName = newName;
  solvers.insert(solvers.begin() + currentIndex, std::move(solver));
  view.clear();
}

void Semester::deleteCurrent() {
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= solvers.size()) return;
  solvers.erase(solvers.begin() + currentIndex);
  view.clear();
}

void Semester::clear() {
  solvers.clear();
  view.clear();
}

std::string quoteForMessage(std::string_view text) {
  static const std::string ellipsis = win1250("…");
  std::string quoted = "'";
  quoted += text.substr(0, kQuotedTextLimit);
  if (text.size() > kQuotedTextLimit) quoted += ellipsis;
  quoted += '\'';
  return quoted;
}
