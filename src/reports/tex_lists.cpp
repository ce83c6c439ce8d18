// The TeX reports that list schools and people: the school information
// sheets, the two address lists and the camp list.

#include "records/cp1250.h"
#include "reports/reports.h"
#include "state/state.h"

void WriteSchoolSheet(const Semester& semester, TextWriter& out, int32_t schoolIndex) {
  static const std::string header = Win1250(
      "\\hfil \\bf{p.}! \\bf{meno}! \\hfil Škola !\\hfil \\bf{r.}! "
      "\\bf{1}!\\bf{2}!\\bf{3}!\\bf{4}!\\bf{5}!\\bf{6}!\\bf{7}!\\bf{8}!\\bf{9}!\\hfil \\bf{séria}!\\hfil \\bf{súčet}\\rr");
  static const std::string countLabel = Win1250("} \\hfil Počet zapojených riešiteľov: ");
  const Skola* school = SchoolAt(schoolIndex);
  if (!school) return;
  if (schoolIndex == 0)
    for (const char* line : {"\\input table.sty", "\\voffset=-2.5cm", "\\vsize 11in", "\\footline {}"}) out.WriteLine(line);
  out.WriteLine("$$");
  out.WriteLine("\\table{}");
  out.WriteLine("\\multispan{15}" + TexText(school->LongLabel()) + "\\rr");
  out.WriteLine(header);
  int32_t count = 0;
  for (const Riesitel* solver : semester.View) {
    if (solver->SchoolIndex != schoolIndex) continue;
    ++count;
    out.WriteLine(TexRow(*solver, App().CurSeries) + "\\rr");
  }
  out.WriteLine("\\multispan{15" + countLabel + std::to_string(count) + "\\hfil");
  // The last sheet closes the document.
  const bool last = static_cast<size_t>(schoolIndex) + 1 == App().Schools.size();
  if (last) out.WriteLine("\\hfil");
  out.WriteLine("\\caption{}");
  out.WriteLine("$$");
  if (last) out.WriteLine("\\end");
}

void WriteSchoolSheets(const Semester& semester, TextWriter& out) {
  const auto schools = static_cast<int32_t>(App().Schools.size());
  for (int32_t s = 0; s < schools; ++s) WriteSchoolSheet(semester, out, s);
}

std::string LetterAddress(const Skola& school) {
  std::string address = Win1250("Kabinet matematiky, ") + school.Name;
  if (!school.Name2.empty()) address += ' ';
  address += school.Name2 + ", " + school.Street + ", " + school.PostCode + " " + school.Town;
  return address;
}

std::string TexEmail(const Riesitel& solver) {
  std::string email;
  for (const char c : solver.Email) {
    if (c == '@')
      email += "\\@";
    else
      email += TexText(std::string_view(&c, 1));
  }
  return email;
}

std::string CampRow(const Riesitel& solver) {
  return TexText(solver.DisplayName()) + "! \\hfil" + std::to_string(solver.Grade) + "!" + TexText(solver.Address) +
         "!" + TexText(solver.BirthNumber) + "!" + TexEmail(solver);
}

namespace {

// An address list: a title, then numbered entries from 1.
template <typename Entries, typename Text>
void WriteAddressList(TextWriter& out, std::string_view utf8Title, const Entries& entries, Text text) {
  out.WriteLine(Win1250("{\\hfil {\\bf ") + Win1250(utf8Title) + "} \\hfil} \\newline");
  out.WriteLine("\\noindent");
  int32_t k = 0;
  for (const auto& entry : entries) out.WriteLine(std::to_string(++k) + ". " + TexText(text(entry)) + "\\newline");
  out.WriteLine("\\end");
}

}  // namespace

void WriteSchoolAddresses(TextWriter& out) {
  WriteAddressList(out, "Zoznam adries škôl: ", App().Schools, [](const Skola& school) { return LetterAddress(school); });
}

void WriteSolverAddresses(const Semester& semester, TextWriter& out) {
  WriteAddressList(out, "Zoznam adries riešiteľov: ", semester.Solvers,
                   [](const Riesitel& solver) { return solver.AddressLine(); });
}

void WriteCampList(const Semester& semester, TextWriter& out) {
  for (const char* line : {"\\input tab_sus.sty", "\\voffset=-2.5cm", "\\vsize 12in", "\\hsize 7.4in", "\\hoffset -1.5cm",
                           "\\footline {}", "$$"})
    out.WriteLine(line);
  out.WriteLine(Win1250("\\table{\\bf Zoznam účastníkov: }"));
  out.WriteLine("\\bf{Meno}!\\hfil\\bf{r.}!\\bf{Adresa}!\\bf{rc.}!\\bf{email}\\rr");
  for (const Riesitel* solver : semester.View)
    if (solver->CampMark) out.WriteLine(CampRow(*solver) + "\\rr");
  for (const char* line : {"\\multispan{5} \\hfil", "\\caption{}", "$$", "\\end"}) out.WriteLine(line);
}
