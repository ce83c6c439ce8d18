// The TeX reports that list schools and people: the school information
// sheets, the two address lists and the camp list.

#include "records/cp1250.h"
#include "reports/reports.h"

// Filters the view by school, so the rows keep the view's order and a school with no solver there
// still gets a sheet with count 0. Index 0 also writes the document's opening lines and the last
// index its end, so one whole document needs a call for every index, in order.
void writeSchoolSheet(const ReportContext& report, TextWriter& out, int32_t schoolIndex) {
  static const std::string kHeader = win1250(
      "\\hfil \\bf{p.}! \\bf{meno}! \\hfil Škola !\\hfil \\bf{r.}! "
      "\\bf{1}!\\bf{2}!\\bf{3}!\\bf{4}!\\bf{5}!\\bf{6}!\\bf{7}!\\bf{8}!\\bf{9}!\\hfil \\bf{séria}!\\hfil "
      "\\bf{súčet}\\rr");
  // The leading brace closes the \multispan{15 that the count line leaves open.
  static const std::string kCountLabel = win1250("} \\hfil Počet zapojených riešiteľov: ");
  const School* school = schoolAt(report.schools, schoolIndex);
  if (!school) return;
  if (schoolIndex == 0)
    for (const char* line : {"\\input table.sty", "\\voffset=-2.5cm", "\\vsize 11in", "\\footline {}"})
      out.writeLine(line);
  out.writeLine("$$");
  out.writeLine("\\table{}");
  out.writeLine("\\multispan{15}" + texText(school->longLabel()) + "\\rr");
  out.writeLine(kHeader);
  int32_t count = 0;
  for (const Solver* solver : report.semester.view) {
    if (solver->schoolIndex != schoolIndex) continue;
    ++count;
    out.writeLine(texRow(*solver, report) + "\\rr");
  }
  out.writeLine("\\multispan{15" + kCountLabel + std::to_string(count) + "\\hfil");
  // The last sheet closes the document.
  const bool last = static_cast<size_t>(schoolIndex) + 1 == report.schools.size();
  // With three schools, index 2 gives 2 + 1 == 3 and ends the document; with a single school the
  // same sheet opens and ends it.
  if (last) out.writeLine("\\hfil");
  out.writeLine("\\caption{}");
  out.writeLine("$$");
  if (last) out.writeLine("\\end");
}

void writeSchoolSheets(const ReportContext& report, TextWriter& out) {
  const auto schools = static_cast<int32_t>(report.schools.size());
  for (int32_t s = 0; s < schools; ++s) writeSchoolSheet(report, out, s);
}

std::string letterAddress(const School& school) {
  std::string address = win1250("Kabinet matematiky, ");
  address += school.name();
  // The loop adds name2 even when it is empty, so its space depends on it: names A and B give "A
  // B, " before the street, A alone gives "A, ".
  if (!school.name2().empty()) address += ' ';
  for (const std::string_view part : {school.name2(), std::string_view(", "), school.street(), std::string_view(", "),
                                      school.postCode(), std::string_view(" "), school.town()})
    address += part;
  return address;
}

// Works character by character, because texText leaves "@" as it is: a_b@c keeps its underscore
// escaped and gets \@ for the "@".
std::string texEmail(const Solver& solver) {
  std::string email;
  for (const char c : solver.email()) {
    if (c == '@')
      email += "\\@";
    else
      email += texText(std::string_view(&c, 1));
  }
  return email;
}

// The "!" between the cells is written raw, while texText turns one inside a text into a character
// code, so data cannot add a cell. The caller adds the \rr.
std::string campRow(const Solver& solver, bool byNickname) {
  return texText(solver.displayName(byNickname)) + "! \\hfil" + std::to_string(solver.grade) + "!" +
         texText(solver.address()) + "!" + texText(solver.birthNumber()) + "!" + texEmail(solver);
}

namespace {

// An address list: a title, then numbered entries from 1.
template <typename Entries, typename Text>
void writeAddressList(TextWriter& out, std::string_view utf8Title, const Entries& entries, Text text) {
  out.writeLine(win1250("{\\hfil {\\bf ") + win1250(utf8Title) + "} \\hfil} \\newline");
  out.writeLine("\\noindent");
  int32_t k = 0;
  // The entry's text is escaped here, once, so the callback must return it raw; text escaped
  // before would print its escapes.
  for (const auto& entry : entries) out.writeLine(std::to_string(++k) + ". " + texText(text(entry)) + "\\newline");
  out.writeLine("\\end");
}

}  // namespace

void writeSchoolAddresses(const SchoolList& schools, TextWriter& out) {
  writeAddressList(out, "Zoznam adries škôl: ", schools, [](const School& school) { return letterAddress(school); });
}

// Takes every solver of the semester in stored order, whatever the view shows.
void writeSolverAddresses(const Semester& semester, TextWriter& out) {
  writeAddressList(out, "Zoznam adries riešiteľov: ", semester.solvers,
                   [](const Solver& solver) { return solver.addressLine(); });
}

void writeCampList(const ReportContext& report, TextWriter& out) {
  for (const char* line : {"\\input tab_sus.sty", "\\voffset=-2.5cm", "\\vsize 12in", "\\hsize 7.4in",
                           "\\hoffset -1.5cm", "\\footline {}", "$$"})
    out.writeLine(line);
  out.writeLine(win1250("\\table{\\bf Zoznam účastníkov: }"));
  // The five captions stand in the order of campRow's cells.
  out.writeLine("\\bf{Meno}!\\hfil\\bf{r.}!\\bf{Adresa}!\\bf{rc.}!\\bf{email}\\rr");
  // A marked solver who is not in the view is left out.
  for (const Solver* solver : report.semester.view)
    if (solver->campMark) out.writeLine(campRow(*solver, report.settings.byNickname) + "\\rr");
  for (const char* line : {"\\multispan{5} \\hfil", "\\caption{}", "$$", "\\end"}) out.writeLine(line);
}
