/*
 * Works out which solvers a registration table would bring, without changing the semester. The
 * preview converts each row's cells by the column mapping, matches its school, then compares the
 * rows with the semester and with each other and sets duplicates to be skipped. The remaining
 * functions judge or merge one such row by the action it carries at that moment, so their answers
 * change when the user changes the action. Row indices and solver indices kept in a row hold only
 * for the semester and the registrations it was made from.
 */
#include "app/registrations.h"

#include <algorithm>
#include <unordered_map>

#include "records/cp1250.h"

namespace {

// The solver's text each field fills; FullName fills two.
bool textOfField(FormField field, Solver::Text& text) {
  static const std::pair<FormField, Solver::Text> kTexts[] = {
      {FormField::FirstName, Solver::kFirstName},   {FormField::Surname, Solver::kSurname},
      {FormField::Nickname, Solver::kNickname},     {FormField::Address, Solver::kAddress},
      {FormField::MailAddress, Solver::kMailAddress}, {FormField::Email, Solver::kEmail},
      {FormField::Web, Solver::kWeb},               {FormField::BirthNumber, Solver::kBirthNumber},
      {FormField::IdCard, Solver::kIdCard},         {FormField::Phone, Solver::kPhone},
  };
  // FullName, School and Grade are not in the table: they return false, leave text untouched and
  // are handled by the caller's own branches.
  for (const auto& [form, solverText] : kTexts)
    if (form == field) {
      text = solverText;
      return true;
    }
  return false;
}

void appendUnheld(std::u32string& to, const std::u32string& from) {
  for (const char32_t ch : from)
    if (to.find(ch) == std::u32string::npos) to += ch;
}

// A date of birth written into the birth number field is no birth number:
// two solvers born on one day are not one person. Only a text with the
// digits of a birth number pairs solvers by it.
bool looksLikeBirthNumber(std::string_view text) {
  // "12.03.2008" fails on both counts, with eight digits and dots; "2008-03-12" fails on its eight
  // digits. Ten digits with a slash pass.
  return std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) >= 9 &&
         text.find('.') == std::string_view::npos;
}

// A letter the code page cannot hold, as a text in it can name it: "U+00F1".
std::string codePointText(char32_t ch) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Digits are put in front from the lowest up, with zeros until there are four: F1 gives "1",
  // "F1", "0F1", "00F1".
  for (char32_t rest = ch; rest != 0 || digits.size() < 4; rest >>= 4) digits.insert(digits.begin(), kHex[rest & 0xF]);
  return "U+" + digits;
}

}  // namespace

Registrations previewRegistrations(const Table& table, const ColumnMapping& mapping, bool replaceLetters,
                                   const Semester& semester, const SchoolMatcher& matcher) {
  Registrations out;
  if (!table.rows.empty()) out.captions = table.rows.front();
  out.mapping = mapping;
  out.replaceLetters = replaceLetters;
  // Many rows name the same school the same way: each way is matched once.
  std::unordered_map<std::string, SchoolMatch> matches;
  for (size_t r = 1; r < table.rows.size(); ++r) {
    const std::vector<std::string>& cells = table.rows[r];
    RegistrationRow row;
    // Counted from 1 with the captions as row 1, so the first registration is row 2.
    row.row = r + 1;
    row.solver = Solver::blank();
    row.solver.schoolIndex = -1;
    Solver::Texts texts;
    std::array<std::string, Solver::kTexts> owned;
    auto put = [&](Solver::Text text, std::string value) {
      // The first column with something in it wins; a later column for the same text only fills a
      // gap.
      if (owned[text].empty()) owned[text] = std::move(value);
    };
    // A row may have fewer cells than the mapping has columns; the fields beyond its end stay
    // empty.
    for (size_t column = 0; column < mapping.size() && column < cells.size(); ++column) {
      const FormField field = mapping[column];
      if (field == FormField::None) continue;
      FormText converted = formText(cells[column], replaceLetters);
      appendUnheld(row.unheld, converted.unheld);
      row.dropped = row.dropped || converted.dropped;
      row.tooLong = row.tooLong || converted.cp1250.size() > kLongestField;
      Solver::Text text{};
      if (textOfField(field, text)) {
        put(text, std::move(converted.cp1250));
      } else if (field == FormField::FullName) {
        auto [first, surname] = splitFullName(converted.cp1250);
        put(Solver::kFirstName, std::move(first));
        put(Solver::kSurname, std::move(surname));
      } else if (field == FormField::School && row.writtenSchool.empty()) {
        row.writtenSchool = std::move(converted.cp1250);
      } else if (field == FormField::Grade && row.solver.grade == 0) {
        row.writtenGrade = converted.cp1250;
        // While the grade is still 0, a later grade column is tried too, and writtenGrade then
        // holds the text tried last.
        row.solver.grade = gradeOfText(converted.cp1250);
      }
    }
    for (size_t i = 0; i < owned.size(); ++i) texts[i] = owned[i];
    row.solver.setTexts(texts);
    if (!row.writtenSchool.empty()) {
      auto found = matches.find(row.writtenSchool);
      if (found == matches.end()) found = matches.emplace(row.writtenSchool, matcher.match(row.writtenSchool)).first;
      row.school = found->second;
      row.solver.schoolIndex = row.school.sure;
    }
    out.rows.push_back(std::move(row));
  }

  // The duplicates' rules over the semester and the rows together: a pair
  // of a solver and a row, or of two rows, marks the later row.
  std::vector<Solver> all(semester.solvers);
  all.reserve(all.size() + out.rows.size());
  // The rows follow the semester's solvers, so an index in all tells which it is: with 40 solvers,
  // 39 is the last of them and 42 is out.rows[2].
  for (const RegistrationRow& row : out.rows) all.push_back(row.solver);
  const auto existingCount = static_cast<int32_t>(semester.solvers.size());
  for (const DuplicatePair& pair : findDuplicates(all)) {
    // Both are solvers already in the semester, so the pair says nothing about the import.
    if (pair.second < existingCount) continue;
    uint8_t reasons = pair.reasons;
    // Both texts must look like birth numbers. Otherwise only this reason is removed, and the pair
    // still counts if another one remains.
    if ((reasons & kSameBirthNumber) && !(looksLikeBirthNumber(all[static_cast<size_t>(pair.first)].birthNumber()) &&
                                         looksLikeBirthNumber(all[static_cast<size_t>(pair.second)].birthNumber())))
      reasons = static_cast<uint8_t>(reasons & ~kSameBirthNumber);
    if (reasons == 0) continue;
    RegistrationRow& row = out.rows[static_cast<size_t>(pair.second - existingCount)];
    if (row.duplicate()) continue;  // the first it duplicates is named
    row.reasons = reasons;
    if (pair.first < existingCount)
      row.existing = pair.first;
    else
      row.sameAsRow = pair.first - existingCount;
  }
  for (RegistrationRow& row : out.rows)
    if (row.duplicate()) row.action = RowAction::Skip;
  return out;
}

std::vector<std::string> rowBlockers(const RegistrationRow& row) {
  std::vector<std::string> blockers;
  if (row.action == RowAction::Update) return blockers;  // only what the existing solver lacks is taken
  // When nothing was written, the text appended is empty and the message ends after "chýba škola";
  // the grade below works the same way.
  if (row.solver.schoolIndex < 0)
    blockers.push_back(win1250(row.writtenSchool.empty() ? "chýba škola" : "neznáma škola: ") + row.writtenSchool);
  if (row.solver.grade == 0)
    blockers.push_back(win1250(row.writtenGrade.empty() ? "chýba ročník" : "nečitateľný ročník: ") + row.writtenGrade);
  if (!row.unheld.empty()) {
    std::string letters;
    for (const char32_t ch : row.unheld) {
      if (!letters.empty()) letters += ' ';
      letters += codePointText(ch);
    }
    blockers.push_back(win1250("písmená mimo Windows-1250: ") + letters);
  }
  return blockers;
}

// The semester and registrations must be those the preview was made with, since existing and
// sameAsRow are used as indices into them unchecked.
std::vector<std::string> rowProblems(const RegistrationRow& row, const Semester& semester,
                                     const Registrations& registrations) {
  std::vector<std::string> problems = rowBlockers(row);
  // rowBlockers returns nothing for an update, so the letters are mentioned here; a new solver
  // already has them listed by code.
  if (row.action == RowAction::Update && !row.unheld.empty()) problems.push_back(win1250("písmená mimo Windows-1250"));
  if (row.existing >= 0)
    problems.push_back(win1250("už je: ") + semester.solvers[static_cast<size_t>(row.existing)].displayName(false) +
                       " (" + reasonsText(row.reasons) + ")");
  if (row.sameAsRow >= 0)
    problems.push_back(win1250("ako riadok ") +
                       std::to_string(registrations.rows[static_cast<size_t>(row.sameAsRow)].row) + " (" +
                       reasonsText(row.reasons) + ")");
  if (row.tooLong) problems.push_back(win1250("príliš dlhý text"));
  if (row.dropped) problems.push_back(win1250("vynechané znaky „;“ alebo riadiace"));
  return problems;
}

Solver updatedSolver(const Solver& existing, const RegistrationRow& row) {
  Solver updated = existing;
  std::array<std::string, Solver::kTexts> owned;
  Solver::Texts texts;
  for (size_t i = 0; i < Solver::kTexts; ++i) {
    const auto text = static_cast<Solver::Text>(i);
    // A text the solver lacks is filled without asking. One it has gives way only when replace is
    // set and the row offers something, so an empty cell never erases.
    const bool fill = existing.text(text).empty() || (row.replace[i] && !row.solver.text(text).empty());
    owned[i] = std::string(fill ? row.solver.text(text) : existing.text(text));
    texts[i] = owned[i];
  }
  updated.setTexts(texts);
  // A school changes only by choice, whereas a grade of 0 is also filled unasked. An unknown
  // school or unread grade in the row changes neither.
  if (row.replace[kMergeSchool] && row.solver.schoolIndex >= 0) updated.schoolIndex = row.solver.schoolIndex;
  if ((existing.grade == 0 || row.replace[kMergeGrade]) && row.solver.grade != 0) updated.grade = row.solver.grade;
  return updated;
}

// A row that only repeats another row has no existing solver, so as an update it is not taken. A
// new solver is taken once rowBlockers finds nothing; the other remarks of rowProblems do not hold
// it back.
bool rowTaken(const RegistrationRow& row) {
  if (row.action == RowAction::Skip) return false;
  if (row.action == RowAction::Update) return row.existing >= 0;
  return rowBlockers(row).empty();
}
