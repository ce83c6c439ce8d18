/*
 * Applies, reverts, describes and journals the changes a user can make to the open semester, and
 * builds the same changes again from journal fields. An edit keeps the solver's index together
 * with the old and new values, or copies what it is about to overwrite when it is applied. The
 * indexes fit only the solver list the edit was made for, so edits must be reverted in the
 * opposite order to the one they were applied in, and journal entries replayed in the order they
 * were written. Each journalFields and its branch in editFromJournal share one field layout and
 * must change together.
 */
#include "app/edits.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/registrations_edit.h"
#include "app/session.h"
#include "records/counted.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "records/stored_text.h"
#include "scoring/camp.h"
#include "scoring/series_score.h"

namespace {

// "Abel Ema", as the history names a solver.
std::string nameOf(const Solver& solver) {
  // The emptiness test comes first in both loops, because front and back of an empty string are
  // undefined. A name of spaces alone ends up empty.
  std::string name = solver.displayName(false);
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Gives an empty name for an index without a solver instead of throwing, so an edit can still be
// constructed; the error then comes from solverOf when it is applied.
std::string nameAt(const Session& session, int32_t index) {
  const Solver* solver = session.solverAt(index);
  return solver ? nameOf(*solver) : std::string();
}

// A stored -1 is shown as a dash, while 0 is shown as a number: -1, 0 and 7 read "-", "0" and "7".
// The journal writes the plain -1 instead, so that it can be read back as a number.
std::string pointText(int32_t points) { return points == -1 ? std::string("-") : std::to_string(points); }

std::string seriesText(int32_t series) {
  static const std::string kText = win1250(". séria");
  return std::to_string(series) + kText;
}

const std::string& dash() {
  static const std::string kText = win1250(" – ");
  return kText;
}

// Looks the solver up by index on every call, because a reference kept between apply and revert
// could dangle once solvers are inserted or deleted.
Solver& solverOf(Session& session, int32_t index) {
  Solver* solver = session.solverAt(index);
  if (!solver) throw SeminarError(win1250("Zmena sa týka riešiteľa, ktorý neexistuje."));
  return *solver;
}

// The journal's kinds, Windows-1250; the points of a whole series share
// their word with the label.
enum class Kind { Points, Cell, Data, Insert, Delete, Camp, Sheets, Merge };

// The texts stand in the order of Kind, which indexes them, so a new kind needs its text at the
// same place. The words are also what editFromJournal compares with, so changing one makes
// journals already written with it unreadable.
const std::string& kindText(Kind kind) {
  static const std::string kTexts[] = {"body",           "bod",
                                       win1250("údaje"), "pridanie",
                                       "vymazanie",      win1250("sústredenie"),
                                       win1250("hárky"), win1250("zlúčenie")};
  return kTexts[static_cast<size_t>(kind)];
}

// Indexed by the enum's value like kindText, and likewise written to the journal: both the order
// and the words have to stay in step with CampEdit::Change.
const std::string& campChangeText(CampEdit::Change change) {
  static const std::string kTexts[] = {win1250("pravidlá"), win1250("odznačenie"), win1250("ručne")};
  return kTexts[static_cast<size_t>(change)];
}

}  // namespace

// Series and problems count from 1 in Solver::cell, the array from 0, hence the minus one here and
// in store.
PointsEdit::Points PointsEdit::pointsOf(const Solver& solver, int32_t series) {
  Points points{};
  for (int problem = 1; problem <= kProblems; ++problem)
    points[static_cast<size_t>(problem - 1)] = solver.cell(series, problem);
  return points;
}

// The name is taken once, at construction, so the label in the history stays the same even if the
// solver is renamed or moves to another index later.
PointsEdit::PointsEdit(Session& session, int32_t solver, int32_t series, const Points& before, const Points& after)
    : session_(session),
      solver_(solver),
      series_(series),
      before_(before),
      after_(after),
      name_(nameAt(session, solver)) {}

// Writes the whole series, including cells that did not change, so before and after must both be
// complete sets of points.
void PointsEdit::store(const Points& points) const {
  Solver& solver = solverOf(session_, solver_);
  for (int problem = 1; problem <= kProblems; ++problem)
    solver.cell(series_, problem) = points[static_cast<size_t>(problem - 1)];
}

void PointsEdit::apply() { store(after_); }
void PointsEdit::revert() { store(before_); }

std::string PointsEdit::label() const { return kindText(Kind::Points) + dash() + name_ + ", " + seriesText(series_); }

namespace {

std::string pointsLine(const PointsEdit::Points& points) {
  std::string text;
  for (const int32_t value : points) {
    if (!text.empty()) text += ' ';
    text += pointText(value);
  }
  return text;
}

}  // namespace

std::string PointsEdit::oldText() const { return pointsLine(before_); }
std::string PointsEdit::newText() const { return pointsLine(after_); }

// Layout: kind, solver, series, then all the old points, then all the new ones, 3 + 2 * kProblems
// fields together.
std::vector<std::string> PointsEdit::journalFields() const {
  std::vector<std::string> fields{kindText(Kind::Points), std::to_string(solver_), std::to_string(series_)};
  for (const int32_t value : before_) fields.push_back(std::to_string(value));
  for (const int32_t value : after_) fields.push_back(std::to_string(value));
  return fields;
}

GridCellEdit::GridCellEdit(Session& session, int32_t solver, int32_t series, int32_t problem, int32_t before,
                           int32_t after)
    : session_(session),
      solver_(solver),
      series_(series),
      problem_(problem),
      before_(before),
      after_(after),
      name_(nameAt(session, solver)) {}

void GridCellEdit::apply() { solverOf(session_, solver_).cell(series_, problem_) = after_; }
void GridCellEdit::revert() { solverOf(session_, solver_).cell(series_, problem_) = before_; }

// The label uses the word for points, whereas the journal uses the kind Cell: there the two words
// must differ, since they announce different field layouts.
std::string GridCellEdit::label() const {
  static const std::string kProblemText = win1250(", úloha ");
  return kindText(Kind::Points) + dash() + name_ + ", " + seriesText(series_) + kProblemText + std::to_string(problem_);
}

std::string GridCellEdit::oldText() const { return pointText(before_); }
std::string GridCellEdit::newText() const { return pointText(after_); }

std::vector<std::string> GridCellEdit::journalFields() const {
  return {kindText(Kind::Cell),     std::to_string(solver_), std::to_string(series_),
          std::to_string(problem_), std::to_string(before_), std::to_string(after_)};
}

// EditScope wants each solver once and ascending, so cells of solvers 5, 2, 5 give the list 2, 5.
// The cells themselves keep their order, which apply and revert depend on. A name is kept only
// when a single solver is concerned.
SheetPointsEdit::SheetPointsEdit(Session& session, int32_t series, std::vector<Cell> cells)
    : session_(session), series_(series), cells_(std::move(cells)) {
  for (const Cell& cell : cells_) solvers_.push_back(cell.solver);
  std::sort(solvers_.begin(), solvers_.end());
  solvers_.erase(std::unique(solvers_.begin(), solvers_.end()), solvers_.end());
  if (solvers_.size() == 1) name_ = nameAt(session, solvers_.front());
}

// Goes in the order given, so for a cell listed twice the later value stays.
void SheetPointsEdit::apply() {
  for (const Cell& cell : cells_) solverOf(session_, cell.solver).cell(series_, cell.problem) = cell.after;
}

// Backwards, so that a cell given twice ends as it began.
void SheetPointsEdit::revert() {
  // If a cell goes 3 to 5 and then 5 to 7, going backwards writes 5 and then 3. Going forwards
  // would write 3 and then 5, leaving a value that was only passed through.
  for (auto cell = cells_.rbegin(); cell != cells_.rend(); ++cell)
    solverOf(session_, cell->solver).cell(series_, cell->problem) = cell->before;
}

std::string SheetPointsEdit::label() const {
  static const std::string text = win1250("body z hárkov");
  return text + dash() + seriesText(series_);
}

// One solver by name; more by their number: "3 riešitelia", "12 riešiteľov".
std::string SheetPointsEdit::solverText() const {
  if (solvers_.size() == 1) return name_;
  return countedNoun(solvers_.size(), {"riešiteľ", "riešitelia", "riešiteľov"});
}

namespace {

// The cells' values in the order of the cells, as the points line shows
// points: "- 3 7".
template <typename Value>
std::string cellsLine(const std::vector<SheetPointsEdit::Cell>& cells, Value value) {
  std::string text;
  for (const SheetPointsEdit::Cell& cell : cells) {
    if (!text.empty()) text += ' ';
    text += pointText(value(cell));
  }
  return text;
}

}  // namespace

std::string SheetPointsEdit::oldText() const {
  return cellsLine(cells_, [](const Cell& cell) { return cell.before; });
}
std::string SheetPointsEdit::newText() const {
  return cellsLine(cells_, [](const Cell& cell) { return cell.after; });
}

// The solver stays -1 because this kind names its solvers in the list, not in the single index.
EditScope SheetPointsEdit::scope() const { return {EditScope::Kind::ManyPoints, -1, series_, solvers_}; }

// After the kind and the series come four numbers for each cell: solver, problem, before, after.
// Two cells therefore make 10 fields.
std::vector<std::string> SheetPointsEdit::journalFields() const {
  std::vector<std::string> fields{kindText(Kind::Sheets), std::to_string(series_)};
  for (const Cell& cell : cells_)
    for (const int32_t value : {cell.solver, cell.problem, cell.before, cell.after})
      fields.push_back(std::to_string(value));
  return fields;
}

// Takes only the texts, the school and the grade. Points and the camp mark are not part of it, so
// editing a solver's data cannot carry old points back.
SolverData SolverData::of(const Solver& solver) {
  SolverData data;
  for (size_t i = 0; i < data.texts.size(); ++i) data.texts[i] = solver.text(static_cast<Solver::Text>(i));
  data.schoolIndex = solver.schoolIndex;
  data.grade = solver.grade;
  return data;
}

// Hands all the texts over in one setTexts call and leaves the solver's other members as they are,
// which MergeEdit relies on when it stores into a copy of the first solver.
void SolverData::storeInto(Solver& solver) const {
  Solver::Texts views;
  for (size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
  solver.setTexts(views);
  solver.schoolIndex = schoolIndex;
  solver.grade = grade;
}

void SolverData::requireStorable() const {
  Solver::Texts views;
  for (size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
  requireStorableTexts(views);
}

SolverDataEdit::SolverDataEdit(Session& session, int32_t solver, SolverData before, SolverData after)
    : session_(session),
      solver_(solver),
      before_(std::move(before)),
      after_(std::move(after)),
      name_(nameAt(session, solver)) {
  // Both sides are checked when the edit is made, before either is written: after by apply, before
  // by revert.
  before_.requireStorable();
  after_.requireStorable();
}

void SolverDataEdit::apply() { after_.storeInto(solverOf(session_, solver_)); }
void SolverDataEdit::revert() { before_.storeInto(solverOf(session_, solver_)); }

std::string SolverDataEdit::label() const { return kindText(Kind::Data) + dash() + name_; }

// Which fields are listed depends on before_ and after_, while the values come from `data`. Old
// and new text thus name the same fields in the same order: a change of grade alone from 1 to 2
// gives "1" and "2".
std::string SolverDataEdit::changedFields(const SolverData& data) const {
  std::string text;
  const auto add = [&](const std::string& value) { text += (text.empty() ? "" : ", ") + value; };
  for (size_t i = 0; i < data.texts.size(); ++i)
    if (before_.texts[i] != after_.texts[i]) add(data.texts[i]);
  if (before_.schoolIndex != after_.schoolIndex) {
    // An index that matches no school is shown as its number, so the change of school still
    // appears in the history.
    const School* school = schoolAt(session_.schools, data.schoolIndex);
    add(school ? std::string(school->code()) : std::to_string(data.schoolIndex));
  }
  if (before_.grade != after_.grade) add(std::to_string(data.grade));
  return text;
}

std::string SolverDataEdit::oldText() const { return changedFields(before_); }
std::string SolverDataEdit::newText() const { return changedFields(after_); }

// The old side comes whole before the new one, each as its texts, school index and grade.
// Unchanged fields are written too, so the count is fixed and the reader can find a field by its
// position.
std::vector<std::string> SolverDataEdit::journalFields() const {
  std::vector<std::string> fields{kindText(Kind::Data), std::to_string(solver_)};
  for (const SolverData* data : {&before_, &after_}) {
    fields.insert(fields.end(), data->texts.begin(), data->texts.end());
    fields.push_back(std::to_string(data->schoolIndex));
    fields.push_back(std::to_string(data->grade));
  }
  return fields;
}

InsertSolverEdit::InsertSolverEdit(Session& session, int32_t at, std::string firstName, std::string surname)
    : session_(session), at_(at), firstName_(std::move(firstName)), surname_(std::move(surname)) {
  requireStorableTexts({firstName_, surname_});
}

// The new solver sits at at_ once insertNew returns, and the names are written there. With both
// names empty it is left just as insertNew made it.
void InsertSolverEdit::apply() {
  Semester& semester = *session_.semester;
  semester.insertNew(at_);
  if (!firstName_.empty() || !surname_.empty())
    semester.solvers[static_cast<size_t>(at_)].setTexts({firstName_, surname_});
}

// Deletes whoever stands at at_, so every later edit that moved solvers must have been reverted
// first.
void InsertSolverEdit::revert() { session_.semester->deleteSolver(at_); }

// The name goes through a temporary Solver so that it is put together the same way as the names of
// solvers in the semester. Without a name a placeholder keeps the label from ending in a bare
// dash.
std::string InsertSolverEdit::solverText() const {
  if (firstName_.empty() && surname_.empty()) return win1250("_nový_");
  Solver named;
  named.setTexts({firstName_, surname_});
  return nameOf(named);
}

std::string InsertSolverEdit::label() const { return kindText(Kind::Insert) + dash() + solverText(); }

std::vector<std::string> InsertSolverEdit::journalFields() const {
  return {kindText(Kind::Insert), std::to_string(at_), firstName_, surname_};
}

// The name is kept because the label is still needed after apply has removed the solver.
DeleteSolverEdit::DeleteSolverEdit(Session& session, int32_t at)
    : session_(session), at_(at), name_(nameAt(session, at)) {}

void DeleteSolverEdit::apply() {
  // The copy must be taken before the deletion, as it is all that revert has to bring the solver
  // back with. A redo takes a fresh one.
  deleted_ = solverOf(session_, at_);
  session_.semester->deleteSolver(at_);
}

void DeleteSolverEdit::revert() {
  // Before the first apply there is no copy, and revert does nothing.
  if (deleted_) session_.semester->insertSolver(at_, *deleted_);
}

std::string DeleteSolverEdit::label() const { return kindText(Kind::Delete) + dash() + name_; }

// The deleted solver's data is not written: on replay apply copies it from the semester again.
// That works only if the earlier entries have already been applied.
std::vector<std::string> DeleteSolverEdit::journalFields() const {
  return {kindText(Kind::Delete), std::to_string(at_)};
}

namespace {

MergeEdit::Points mergedPoints(const Solver& merged) {
  MergeEdit::Points points{};
  for (int series = 1; series <= kSeries; ++series)
    for (int problem = 1; problem <= kProblems; ++problem)
      points[static_cast<size_t>(series - 1)][static_cast<size_t>(problem - 1)] = merged.cell(series, problem);
  return points;
}

}  // namespace

// Reduces the merged solver to its data and points, so a merge confirmed by the user and one read
// from the journal are built by the same constructor.
MergeEdit::MergeEdit(Session& session, int32_t first, int32_t second, const Solver& merged)
    : MergeEdit(session, first, second, SolverData::of(merged), mergedPoints(merged)) {}

// Both names are taken now, since after apply the second solver no longer exists and the first may
// carry another name.
MergeEdit::MergeEdit(Session& session, int32_t first, int32_t second, SolverData data, const Points& points)
    : session_(session),
      first_(first),
      second_(second),
      data_(std::move(data)),
      points_(points),
      firstName_(nameAt(session, first)),
      secondName_(nameAt(session, second)) {
  data_.requireStorable();
}

// The first is changed before the second goes, while both indexes still
// name them; revert brings the second back first, for the same reason.
void MergeEdit::apply() {
  // With equal indexes the merged solver itself would be deleted at the end, so this is refused
  // before anything is touched.
  if (first_ == second_) throw SeminarError(win1250("Riešiteľa nemožno zlúčiť so sebou samým."));
  Solver& first = solverOf(session_, first_);
  const Solver& second = solverOf(session_, second_);
  // Whole copies, since the merge replaces texts, points and scores, and revert puts both solvers
  // back from these alone.
  firstBefore_ = first;
  secondRemoved_ = second;
  // The work is done on a copy of the first solver. What neither data_ nor points_ covers, such as
  // the camp mark, stays that of the first, and if a step throws, the semester has not changed
  // yet.
  Solver merged = first;
  data_.storeInto(merged);
  for (int series = 1; series <= kSeries; ++series)
    for (int problem = 1; problem <= kProblems; ++problem)
      merged.cell(series, problem) = points_[static_cast<size_t>(series - 1)][static_cast<size_t>(problem - 1)];
  // The scores follow from the points, so they are recalculated only when every cell has its
  // merged value.
  for (int series = 1; series <= kSeries; ++series) recalculateSeries(merged, series);
  first = std::move(merged);
  // Has to be the last step: the deletion shifts the solvers behind second_, after which the
  // reference `first` may no longer name the same solver.
  session_.semester->deleteSolver(second_);
}

void MergeEdit::revert() {
  if (!firstBefore_ || !secondRemoved_) return;
  // With first 5 and second 2, the merged solver sits at 4 after apply. Inserting at 2 moves it
  // back to 5, and only then does first_ name it again.
  session_.semester->insertSolver(second_, *secondRemoved_);
  solverOf(session_, first_) = *firstBefore_;
}

std::string MergeEdit::label() const { return kindText(Kind::Merge) + dash() + firstName_ + " + " + secondName_; }

// Only the merged texts matter for the name, so they are stored into an empty Solver and no
// semester is needed.
std::string MergeEdit::newText() const {
  Solver merged;
  data_.storeInto(merged);
  return nameOf(merged);
}

// Layout: kind, both indexes, the texts, school, grade, then the points series by series. Only the
// result is written; the two solvers as they were are copied again by apply on replay.
std::vector<std::string> MergeEdit::journalFields() const {
  std::vector<std::string> fields{kindText(Kind::Merge), std::to_string(first_), std::to_string(second_)};
  fields.insert(fields.end(), data_.texts.begin(), data_.texts.end());
  fields.push_back(std::to_string(data_.schoolIndex));
  fields.push_back(std::to_string(data_.grade));
  for (const auto& series : points_)
    for (const int32_t value : series) fields.push_back(std::to_string(value));
  return fields;
}

// The index counts only for Toggle. The other changes concern everybody and store -1, whatever the
// caller passed.
CampEdit::CampEdit(Session& session, Change change, int32_t solver)
    : session_(session),
      change_(change),
      solver_(change == Change::Toggle ? solver : -1),
      name_(change == Change::Toggle ? nameAt(session, solver) : std::string()) {}

// The counts before and after are taken here, so oldText and newText describe the latest apply and
// mean nothing before it.
void CampEdit::apply() {
  Semester& semester = *session_.semester;
  countBefore_ = campCount(semester);
  switch (change_) {
    case Change::Toggle: {
      Solver& solver = solverOf(session_, solver_);
      solver.campMark = !solver.campMark;
      break;
    }
    case Change::ByRules:
    case Change::UnmarkAll:
      // Apply runs again on redo; without the clearing, the marks would be appended to those of
      // the previous run. They are saved before the rules or the unmarking overwrite them.
      marksBefore_.clear();
      for (const Solver& solver : semester.solvers) marksBefore_.push_back(solver.campMark);
      if (change_ == Change::ByRules)
        markForCamp(semester, session_.schools);
      else
        clearCampMarks(semester);
      break;
  }
  countAfter_ = campCount(semester);
}

void CampEdit::revert() {
  Semester& semester = *session_.semester;
  // Flipping the mark a second time restores it, so a toggle needs no saved value.
  if (change_ == Change::Toggle) {
    Solver& solver = solverOf(session_, solver_);
    solver.campMark = !solver.campMark;
    return;
  }
  // The marks are matched to solvers by position, so the list must be in the order it had at
  // apply. Before any apply marksBefore_ is empty and nothing changes.
  for (size_t i = 0; i < marksBefore_.size() && i < semester.solvers.size(); ++i)
    semester.solvers[i].campMark = marksBefore_[i];
}

std::string CampEdit::label() const {
  switch (change_) {
    case Change::ByRules: return kindText(Kind::Camp) + dash() + win1250("podľa pravidiel");
    case Change::UnmarkAll: return kindText(Kind::Camp) + dash() + win1250("odznačenie všetkých");
    case Change::Toggle: break;
  }
  return kindText(Kind::Camp) + dash() + name_;
}

std::string CampEdit::oldText() const { return std::to_string(countBefore_); }
std::string CampEdit::newText() const { return std::to_string(countAfter_); }

std::vector<std::string> CampEdit::journalFields() const {
  return {kindText(Kind::Camp), campChangeText(change_), std::to_string(solver_)};
}

namespace {

// Reads the journal's fields, every failure a SeminarError naming the kind.
constexpr NounForms kFieldForms{"pole", "polia", "polí"};

// Keeps a reference to the fields, so it must not outlive them. The fields must not be empty,
// because kind reads the first one even while an error is being reported, and text and number take
// an index without checking it, so the count has to be verified first.
class JournalFields {
 public:
  explicit JournalFields(const std::vector<std::string>& fields) : fields_(fields) {}

  const std::string& kind() const { return fields_.front(); }
  void expectCount(size_t count) const {
    if (fields_.size() != count)
      fail(win1250("má ") + countedNoun(fields_.size(), kFieldForms) + win1250(" namiesto ") + std::to_string(count));
  }
  const std::string& text(size_t i) const { return fields_[i]; }
  int32_t number(size_t i) const {
    int32_t value = 0;
    const std::string& field = fields_[i];
    // The whole field must be the number: "-1" passes, while "12a", " 5", "+5" and a value beyond
    // 32 bits fail. The message counts fields from 1, so index 2 is reported as field 3.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
      fail(win1250("pole ") + std::to_string(i + 1) + " '" + field + win1250("' nie je celé číslo"));
    return value;
  }
  // Both ends are allowed. In a semester without solvers the range 0 to count - 1 becomes 0..-1,
  // which refuses every index.
  int32_t numberIn(size_t i, int32_t low, int32_t high) const {
    const int32_t value = number(i);
    if (value < low || value > high)
      fail(win1250("pole ") + std::to_string(i + 1) + " (" + std::to_string(value) + win1250(") je mimo rozsahu ") +
           std::to_string(low) + ".." + std::to_string(high));
    return value;
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw SeminarError(win1250("Neplatný záznam zmeny „") + kind() + win1250("“: ") + why + ".");
  }

 private:
  const std::vector<std::string>& fields_;
};

}  // namespace

// Only builds the edit; the caller applies it. Indexes are checked against the solvers present
// now, so each entry must be applied before the next is read, or one that refers to a solver
// inserted earlier would be refused.
std::unique_ptr<Edit> editFromJournal(Session& session, const std::vector<std::string>& fields) {
  if (fields.empty()) throw SeminarError(win1250("Neplatný záznam zmeny: žiadne polia."));
  const JournalFields read(fields);
  if (!session.semester) read.fail(win1250("nie je otvorený semester"));
  const auto count = static_cast<int32_t>(session.semester->solvers.size());
  const std::string& kind = read.kind();
  // Registrations have a layout of their own and are read by their own class, so their kind is
  // compared before those of this enum.
  if (kind == RegistrationsEdit::kind()) return RegistrationsEdit::fromJournal(session, fields);
  if (kind == kindText(Kind::Points)) {
    read.expectCount(3 + 2 * kProblems);
    PointsEdit::Points before{};
    PointsEdit::Points after{};
    // The old points start at field 3 and the new ones kProblems further on, in the order
    // PointsEdit::journalFields wrote them.
    for (size_t i = 0; i < before.size(); ++i) {
      before[i] = read.number(3 + i);
      after[i] = read.number(3 + kProblems + i);
    }
    return std::make_unique<PointsEdit>(session, read.numberIn(1, 0, count - 1), read.numberIn(2, 1, kSeries), before,
                                        after);
  }
  if (kind == kindText(Kind::Cell)) {
    read.expectCount(6);
    return std::make_unique<GridCellEdit>(session, read.numberIn(1, 0, count - 1), read.numberIn(2, 1, kSeries),
                                          read.numberIn(3, 1, kProblems), read.number(4), read.number(5));
  }
  if (kind == kindText(Kind::Sheets)) {
    constexpr size_t kCellFields = 4;
    // At least one cell is required, and only whole groups of four: 6 or 10 fields pass, 9 leave a
    // remainder of 3 and fail. The size is tested first, so the unsigned subtraction cannot wrap.
    if (fields.size() < 2 + kCellFields || (fields.size() - 2) % kCellFields != 0)
      read.fail(win1250("má ") + countedNoun(fields.size(), kFieldForms) + win1250(" namiesto 2 a 4 za každú zmenu"));
    std::vector<SheetPointsEdit::Cell> cells;
    for (size_t first = 2; first < fields.size(); first += kCellFields)
      cells.push_back({read.numberIn(first, 0, count - 1), read.numberIn(first + 1, 1, kProblems),
                       read.number(first + 2), read.number(first + 3)});
    return std::make_unique<SheetPointsEdit>(session, read.numberIn(1, 1, kSeries), std::move(cells));
  }
  if (kind == kindText(Kind::Data)) {
    constexpr size_t kFields = Solver::kTexts + 2;
    read.expectCount(2 + 2 * kFields);
    SolverData data[2];
    for (size_t side = 0; side < 2; ++side) {
      // The old side begins at field 2, the new one kFields later, right behind the old side's
      // grade.
      const size_t first = 2 + side * kFields;
      for (size_t i = 0; i < Solver::kTexts; ++i) data[side].texts[i] = read.text(first + i);
      data[side].schoolIndex = read.number(first + Solver::kTexts);
      data[side].grade = read.number(first + Solver::kTexts + 1);
    }
    return std::make_unique<SolverDataEdit>(session, read.numberIn(1, 0, count - 1), data[0], data[1]);
  }
  if (kind == kindText(Kind::Insert)) {
    read.expectCount(4);
    // Here count itself is allowed, unlike for the other kinds: a solver may be inserted behind
    // the last one, and into an empty semester at 0.
    return std::make_unique<InsertSolverEdit>(session, read.numberIn(1, 0, count), read.text(2), read.text(3));
  }
  if (kind == kindText(Kind::Delete)) {
    read.expectCount(2);
    return std::make_unique<DeleteSolverEdit>(session, read.numberIn(1, 0, count - 1));
  }
  if (kind == kindText(Kind::Camp)) {
    read.expectCount(3);
    for (const auto change : {CampEdit::Change::ByRules, CampEdit::Change::UnmarkAll, CampEdit::Change::Toggle}) {
      if (read.text(1) != campChangeText(change)) continue;
      // The index is read only for a toggle; for the other changes the field is present but its
      // content is not looked at.
      const int32_t solver = change == CampEdit::Change::Toggle ? read.numberIn(2, 0, count - 1) : -1;
      return std::make_unique<CampEdit>(session, change, solver);
    }
    // Reached only when no change matched. It throws, so control never runs on into the kinds
    // below.
    read.fail(win1250("neznáma zmena '") + read.text(1) + "'");
  }
  if (kind == kindText(Kind::Merge)) {
    constexpr size_t kData = 3;
    // The points start behind the kind, the two indexes, the texts, the school and the grade.
    // Problem p of series s, both counted from 0, is at kPoints + s * kProblems + p.
    constexpr size_t kPoints = kData + Solver::kTexts + 2;
    read.expectCount(kPoints + kSeries * kProblems);
    SolverData data;
    for (size_t i = 0; i < Solver::kTexts; ++i) data.texts[i] = read.text(kData + i);
    data.schoolIndex = read.number(kData + Solver::kTexts);
    data.grade = read.number(kData + Solver::kTexts + 1);
    MergeEdit::Points points{};
    for (size_t series = 0; series < points.size(); ++series)
      for (size_t problem = 0; problem < points[series].size(); ++problem)
        points[series][problem] = read.number(kPoints + series * kProblems + problem);
    const int32_t first = read.numberIn(1, 0, count - 1);
    const int32_t second = read.numberIn(2, 0, count - 1);
    // MergeEdit::apply would refuse this as well, but here it is reported as an invalid journal
    // entry before an edit exists.
    if (first == second) read.fail(win1250("riešiteľ sa zlučuje so sebou samým"));
    return std::make_unique<MergeEdit>(session, first, second, std::move(data), points);
  }
  throw SeminarError(win1250("Neplatný záznam zmeny: neznámy druh '") + kind + "'.");
}
