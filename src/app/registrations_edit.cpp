/*
 * Takes the rows of a previewed table into the semester as one step that can be undone.
 * registrationsEdit sorts the rows taken into new solvers and before-and-after pairs, and the
 * constructor checks that the texts can be stored. apply writes the updates and then inserts the
 * new solvers as one block; revert goes the opposite way. Both use indexes counted before the
 * insertion, so revert needs the order of solvers just as apply left it. journalFields and
 * fromJournal mirror each other field by field and have to change together.
 */
#include "app/registrations_edit.h"

#include <algorithm>
#include <charconv>

#include "app/session.h"
#include "records/cp1250.h"
#include "records/error.h"

namespace {

// The texts, the school index and the grade, as appendData writes them. It only sizes the reserve
// in journalFields, but should follow any change there.
constexpr size_t kDataFields = Solver::kTexts + 2;

Solver& solverAt(Session& session, int32_t index) {
  Solver* solver = session.solverAt(index);
  if (!solver) throw SeminarError(win1250("Zmena sa týka riešiteľa, ktorý neexistuje."));
  return *solver;
}

// "1 riešiteľ", "3 riešitelia", "12 riešiteľov".
std::string solversText(size_t count) {
  const char* word = count == 1 ? "riešiteľ" : count >= 2 && count <= 4 ? "riešitelia" : "riešiteľov";
  return std::to_string(count) + " " + win1250(word);
}

// FieldReader::data reads in this same order: the texts, the school index, the grade.
void appendData(std::vector<std::string>& fields, const SolverData& data) {
  for (const std::string& text : data.texts) fields.push_back(text);
  fields.push_back(std::to_string(data.schoolIndex));
  fields.push_back(std::to_string(data.grade));
}

// The journal's fields read in order, every failure naming the kind.
class FieldReader {
 public:
  // Keeps a reference, so the fields must outlive the reader.
  explicit FieldReader(const std::vector<std::string>& fields) : fields_(fields) {}
  const std::string& text() {
    if (next_ >= fields_.size()) fail(win1250("chýbajú polia"));
    return fields_[next_++];
  }
  // Both bounds are allowed values. The whole field has to be the number: "12a" stops short of the
  // end and " 12" fails at once, as from_chars skips no spaces.
  int32_t number(int32_t low, int32_t high) {
    const std::string& field = text();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // text() has already moved next_ on, so the message counts fields from 1 with the kind as the
    // first: a bad place, fields_[1], is reported as field 2.
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || value < low || value > high)
      fail(win1250("pole ") + std::to_string(next_) + " '" + field + win1250("' nie je číslo v rozsahu ") +
           std::to_string(low) + ".." + std::to_string(high));
    return value;
  }
  SolverData data() {
    SolverData data;
    for (std::string& text : data.texts) text = this->text();
    // Any 32-bit number passes here, so the -1 of an unknown school can be read back.
    data.schoolIndex = number(INT32_MIN, INT32_MAX);
    data.grade = number(INT32_MIN, INT32_MAX);
    return data;
  }
  // Fields left over mean that the counts and the data disagree, so the record is refused rather
  // than taken in part.
  void expectEnd() const {
    if (next_ != fields_.size()) fail(win1250("má ") + std::to_string(fields_.size()) + win1250(" polí"));
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw SeminarError(win1250("Neplatný záznam zmeny „") + RegistrationsEdit::kind() + win1250("“: ") + why + ".");
  }

 private:
  const std::vector<std::string>& fields_;
  // Field 0 is the kind, which the reader passes over.
  size_t next_ = 1;
};

}  // namespace

// Edits from the table and edits from the journal both come through here, so a text that cannot be
// stored is refused before any solver is touched.
RegistrationsEdit::RegistrationsEdit(Session& session, int32_t at, std::vector<SolverData> added,
                                     std::vector<Update> updates)
    : session_(session), at_(at), added_(std::move(added)), updates_(std::move(updates)) {
  for (const SolverData& data : added_) data.requireStorable();
  for (const Update& update : updates_) update.after.requireStorable();
}

const std::string& RegistrationsEdit::kind() {
  static const std::string text = win1250("prihlášky");
  return text;
}

// The updates go first, while their indexes still name the solvers they
// were made for; the new solvers then go in behind or among them.
void RegistrationsEdit::apply() {
  for (const Update& update : updates_) update.after.storeInto(solverAt(session_, update.solver));
  Semester& semester = *session_.semester;
  // A place equal to the number of solvers is valid and puts the new ones at the end.
  if (at_ < 0 || static_cast<size_t>(at_) > semester.solvers.size())
    throw SeminarError(win1250("Zmena sa týka riešiteľa, ktorý neexistuje."));
  // The new solvers are completed aside, then moved in by a single insert, which keeps their order
  // and shifts the solvers behind them once.
  std::vector<Solver> solvers;
  solvers.reserve(added_.size());
  for (const SolverData& data : added_) {
    Solver solver = Solver::blank();
    data.storeInto(solver);
    solvers.push_back(std::move(solver));
  }
  semester.solvers.insert(semester.solvers.begin() + at_, std::make_move_iterator(solvers.begin()),
                          std::make_move_iterator(solvers.end()));
}

// The added block has to go first, so that the update indexes fit again. With at_ 2 and two
// solvers added, the solver updated as 3 stands at 5 until the erase brings it back to 3.
void RegistrationsEdit::revert() {
  Semester& semester = *session_.semester;
  const auto first = semester.solvers.begin() + at_;
  semester.solvers.erase(first, first + static_cast<std::ptrdiff_t>(added_.size()));
  // Backwards, so that if one solver had two updates, the state before the first of them would be
  // the one left standing.
  for (auto update = updates_.rbegin(); update != updates_.rend(); ++update)
    update->before.storeInto(solverAt(session_, update->solver));
}

std::string RegistrationsEdit::label() const { return kind() + win1250(" – ") + solverText(); }

std::string RegistrationsEdit::solverText() const { return solversText(added_.size() + updates_.size()); }

// Empty when solvers were only added, as those had no earlier state to tell of.
std::string RegistrationsEdit::oldText() const {
  return updates_.empty() ? std::string() : win1250("doplnení: ") + std::to_string(updates_.size());
}

std::string RegistrationsEdit::newText() const {
  std::string text = win1250("pridaní: ") + std::to_string(added_.size());
  if (!updates_.empty()) text += win1250(", doplnení: ") + std::to_string(updates_.size());
  return text;
}

std::vector<std::string> RegistrationsEdit::journalFields() const {
  std::vector<std::string> fields{kind(), std::to_string(at_), std::to_string(added_.size())};
  // The 4 are the kind, the place and the two counts; an update takes its index and two sets of
  // data.
  fields.reserve(4 + added_.size() * kDataFields + updates_.size() * (1 + 2 * kDataFields));
  for (const SolverData& data : added_) appendData(fields, data);
  fields.push_back(std::to_string(updates_.size()));
  for (const Update& update : updates_) {
    fields.push_back(std::to_string(update.solver));
    appendData(fields, update.before);
    appendData(fields, update.after);
  }
  return fields;
}

// Ranges are checked against the semester as it is now, so a record must be read when the solvers
// stand as they did before the edit was first applied. Without a semester the count is 0 and only
// place 0 passes.
std::unique_ptr<Edit> RegistrationsEdit::fromJournal(Session& session, const std::vector<std::string>& fields) {
  FieldReader read(fields);
  const auto count = static_cast<int32_t>(session.semester ? session.semester->solvers.size() : 0);
  const int32_t at = read.number(0, count);
  const int32_t added = read.number(0, INT32_MAX);
  std::vector<SolverData> data;
  // The number of added solvers has no real upper bound; one larger than the fields can fill ends
  // in the reader's missing-fields error.
  for (int32_t i = 0; i < added; ++i) data.push_back(read.data());
  const int32_t updated = read.number(0, count);
  std::vector<Update> updates;
  for (int32_t i = 0; i < updated; ++i) {
    Update update;
    update.solver = read.number(0, count - 1);
    update.before = read.data();
    update.after = read.data();
    updates.push_back(std::move(update));
  }
  read.expectEnd();
  return std::make_unique<RegistrationsEdit>(session, at, std::move(data), std::move(updates));
}

std::unique_ptr<RegistrationsEdit> registrationsEdit(Session& session, const Registrations& registrations, int32_t at) {
  std::vector<SolverData> added;
  std::vector<RegistrationsEdit::Update> updates;
  for (const RegistrationRow& row : registrations.rows) {
    if (!rowTaken(row)) continue;
    if (row.action == RowAction::Add) {
      added.push_back(SolverData::of(row.solver));
      continue;
    }
    const Solver& existing = solverAt(session, row.existing);
    const SolverData before = SolverData::of(existing);
    const SolverData after = SolverData::of(updatedSolver(existing, row));
    // A row that brings nothing new leaves no update, so it is neither counted nor written to the
    // journal.
    if (after == before) continue;
    // Two rows of one solver: the second builds on what the first filled.
    auto earlier = std::find_if(updates.begin(), updates.end(),
                                [&](const RegistrationsEdit::Update& update) { return update.solver == row.existing; });
    if (earlier != updates.end()) {
      // Works on a copy, as the semester must not change before apply. The earlier update keeps
      // its `before`, so undoing returns the solver to the state ahead of both rows.
      Solver merged = existing;
      earlier->after.storeInto(merged);
      earlier->after = SolverData::of(updatedSolver(merged, row));
      continue;
    }
    updates.push_back({row.existing, before, after});
  }
  // Also nothing when rows were taken but their updates changed no data, so the caller must be
  // ready for null.
  if (added.empty() && updates.empty()) return nullptr;
  return std::make_unique<RegistrationsEdit>(session, at, std::move(added), std::move(updates));
}
