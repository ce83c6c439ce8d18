// The school year's ranking as TeX, a web page and a spreadsheet table,
// and the schools' lists of their successful solvers.

#include "reports/year_reports.h"

#include <map>

#include "records/cp1250.h"
#include "reports/publish.h"
#include "reports/reports.h"

namespace {

// A table holds at most this many rows; then the page is broken, as the
// ranking's does.
constexpr size_t kRowsPerTable = 50;

// A negative winter or summer means the solver had no such part and gives an empty text, while a
// part with no points gives "0". The TeX and web tables put a dash for the empty text; the CSV
// leaves the cell empty.
std::string partCell(const YearEntry& entry, bool winter) {
  const bool present = winter ? entry.winter >= 0 : entry.summer >= 0;
  return present ? std::to_string(winter ? entry.winterTotal : entry.summerTotal) : std::string();
}

// The code is returned raw in Windows-1250; the caller must guard it for its own format.
std::string codeOf(const YearReport& year, const Solver& solver) {
  const School* school = schoolAt(year.schools, solver.schoolIndex);
  return school ? std::string(school->code()) : std::string();
}

std::string texName(const Solver& solver) {
  std::string name;
  appendTexName(name, solver, false);
  return name;
}

// Writes one titled table, split over pages, without the document's start or end, so that a caller
// can put several in one document. The title must be raw Windows-1250, since it is escaped here.
// The entries are pointers so that the whole ranking and one school's share of it can use the same
// code.
void writeTexRows(const YearReport& year, const std::vector<const YearEntry*>& entries, const std::string& title,
                  TextWriter& out) {
  static const std::string kHeader = win1250(
      "\\hfil \\bf{p.}!\\bf{meno}!\\bf{Škola}!\\hfil\\bf{r.}!\\hfil\\bf{zimná}!\\hfil\\bf{letná}!"
      "\\hfil\\bf{spolu}!\\bf{ú.}\\rr");
  // The dash is converted because the TeX output is in Windows-1250; the web page passes its own
  // in UTF-8.
  static const std::string kDash = win1250("–");
  out.writeLine("$$");
  out.writeLine("\\table{" + texText(title) + "}");
  for (size_t i = 0; i < entries.size(); ++i) {
    // The header comes before rows 0, 50, 100 and so on, which also puts it at the top of each
    // table opened by the page break below.
    if (i % kRowsPerTable == 0) out.writeLine(kHeader);
    const YearEntry& entry = *entries[i];
    const Solver& solver = year.shown(entry);
    std::string row = "\\hfil " + yearPlaceText(entry, kDash) + "!" + texName(solver) + "!" +
                      texCode(schoolAt(year.schools, solver.schoolIndex)) + "!\\hfil " + std::to_string(solver.grade);
    for (const std::string& cell : {partCell(entry, true), partCell(entry, false), std::to_string(entry.total)})
      row += "!\\hfil " + (cell.empty() ? std::string("--") : cell);
    // The separator is written with or without the star, so each row has the header's eight cells.
    row += entry.successful ? "!\\hfil *" : "!";
    out.write(row);
    // \rr goes only between rows of the same table. Of 60 rows, those with i = 49 and i = 59 go
    // without it, and the \hfil that closes their table follows on the same line.
    if (i % kRowsPerTable != kRowsPerTable - 1 && i != entries.size() - 1) out.writeLine("\\rr");
    // Closes the full table, ejects the page and opens the next table with no title.
    if (i % kRowsPerTable == kRowsPerTable - 1)
      for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\vfil\\eject", "$$", "\\table{}"}) out.writeLine(line);
  }
  for (const char* line : {"\\hfil", "\\caption{}", "$$"}) out.writeLine(line);
}

// Leaves out the "$$", which writeTexRows writes for each of its tables.
void writeTexStart(TextWriter& out) {
  for (const char* line : {"\\input table.sty", "\\voffset=-2.5cm", "\\vsize 12in", "\\footline {}"})
    out.writeLine(line);
}

}  // namespace

// Place 2 with lastPlace 3 gives "2.", the dash and "3."; with lastPlace 2 it gives just "2.". The
// dash must be in the encoding of the caller's output.
std::string yearPlaceText(const YearEntry& entry, std::string_view dash) {
  std::string text = std::to_string(entry.place) + ".";
  if (entry.lastPlace > entry.place) {
    text += dash;
    text += std::to_string(entry.lastPlace) + ".";
  }
  return text;
}

void writeYearCsv(const YearReport& year, TextWriter& out) {
  out.write("\xEF\xBB\xBF");
  out.writeLine("poradie;priezvisko;meno;škola;ročník;zimná časť;letná časť;spolu;úspešný riešiteľ");
  for (const YearEntry& entry : year.ranking) {
    const Solver& solver = year.shown(entry);
    // Shared places show only their first number, so that the cell stays a plain number: both
    // solvers of 2.–3. get 2.
    std::string row = std::to_string(entry.place);
    row += ';' + csvTextCell(solver.surname());
    row += ';' + csvTextCell(solver.firstName());
    row += ';' + csvTextCell(codeOf(year, solver));
    row += ';' + std::to_string(solver.grade);
    row += ';' + partCell(entry, true);
    row += ';' + partCell(entry, false);
    row += ';' + std::to_string(entry.total);
    row += entry.successful ? ";áno" : ";";
    out.writeLine(row);
  }
}

void writeYearTex(const YearReport& year, TextWriter& out) {
  writeTexStart(out);
  std::vector<const YearEntry*> entries;
  entries.reserve(year.ranking.size());
  // The pointers point into year.ranking, which must stay unchanged until the rows are written.
  for (const YearEntry& entry : year.ranking) entries.push_back(&entry);
  writeTexRows(year, entries, win1250("Celoročné poradie – ") + year.title, out);
  out.writeLine(win1250("\\noindent * úspešný riešiteľ"));
  out.writeLine("\\end");
}

// Groups the successful solvers by school index. The map puts the schools in index order, and each
// list keeps the ranking's order. A school without a successful solver gets no table; if there are
// none at all, only the document's start and end are written.
void writeYearSchoolLists(const YearReport& year, TextWriter& out) {
  writeTexStart(out);
  std::map<int32_t, std::vector<const YearEntry*>> bySchool;
  for (const YearEntry& entry : year.ranking)
    if (entry.successful) bySchool[year.shown(entry).schoolIndex].push_back(&entry);
  bool first = true;
  for (const auto& [index, entries] : bySchool) {
    // The break goes before each table but the first, so no blank page starts or ends the
    // document.
    if (!first) out.writeLine("\\vfil\\eject");
    first = false;
    const School* school = schoolAt(year.schools, index);
    // Solvers whose index is outside the school list are still listed, under a title that ends
    // after its last dash.
    const std::string label = school ? school->longLabel() : std::string();
    writeTexRows(year, entries, win1250("Úspešní riešitelia – ") + year.title + win1250(" – ") + label, out);
  }
  out.writeLine("\\end");
}

// The page's own words are UTF-8 literals, while the records' texts are Windows-1250 and pass
// through htmlText, which both converts and escapes them.
void writeYearHtml(const YearReport& year, TextWriter& out) {
  const std::string title = htmlText(year.title);
  for (const char* line : {"<!DOCTYPE html>", "<html lang=\"sk\">", "<head>", "<meta charset=\"utf-8\">",
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"})
    out.writeLine(line);
  out.writeLine("<title>Celoročné poradie \u2013 " + title + "</title>");
  out.writeLine("<style>");
  out.writeLine(resultsPageStyle());
  out.writeLine("</style>");
  for (const char* line : {"</head>", "<body>"}) out.writeLine(line);
  out.writeLine("<h1>" + title + "</h1>");
  out.writeLine("<table>");
  out.writeLine("<caption>Celoročné poradie</caption>");
  out.writeLine("<thead>");
  out.writeLine(
      "<tr><th scope=\"col\"><abbr title=\"poradie\">p.</abbr></th><th scope=\"col\">meno</th>"
      "<th scope=\"col\">Škola</th><th scope=\"col\"><abbr title=\"ročník\">r.</abbr></th>"
      "<th scope=\"col\">zimná časť</th><th scope=\"col\">letná časť</th><th scope=\"col\">spolu</th></tr>");
  out.writeLine("</thead>");
  out.writeLine("<tbody>");
  bool anySuccessful = false;
  for (const YearEntry& entry : year.ranking) {
    const Solver& solver = year.shown(entry);
    std::string row = entry.successful ? "<tr class=\"camp\">" : "<tr>";
    row += "<td class=\"n\">" + yearPlaceText(entry, "\u2013");
    if (entry.successful) row += "<span class=\"mark\" title=\"úspešný riešiteľ\">*</span>";
    row += "</td><th scope=\"row\">" + htmlText(solver.displayName(false)) + "</th><td>";
    const School* school = schoolAt(year.schools, solver.schoolIndex);
    const std::string code = htmlText(shownCode(school));
    // shownCode gives an empty text for no school, so a code that is not empty also means that
    // school can be dereferenced here.
    if (!code.empty()) row += "<abbr title=\"" + htmlText(school->longLabel()) + "\">" + code + "</abbr>";
    row += "</td><td class=\"n\">" + std::to_string(solver.grade) + "</td>";
    for (const std::string& cell : {partCell(entry, true), partCell(entry, false)})
      row += "<td class=\"n\">" + (cell.empty() ? std::string("\u2013") : cell) + "</td>";
    row += "<td class=\"n s\">" + std::to_string(entry.total) + "</td></tr>";
    out.writeLine(row);
    // Remembered so that the legend explains the star only when some row shows it.
    anySuccessful = anySuccessful || entry.successful;
  }
  // The 7 matches the header's columns; the star has none of its own here, as it stands in the
  // place cell.
  if (year.ranking.empty()) out.writeLine("<tr><td colspan=\"7\">Žiadni riešitelia.</td></tr>");
  out.writeLine("</tbody>");
  out.writeLine("</table>");
  out.writeLine("<dl>");
  out.writeLine("<dt>p.</dt><dd>poradie; rovnaký súčet znamená spoločné miesto, napríklad 2.\u20133.</dd>");
  out.writeLine("<dt>Škola</dt><dd>skratka školy (celý názov sa ukáže, keď na ňu ukážete myšou)</dd>");
  out.writeLine("<dt>r.</dt><dd>ročník</dd>");
  out.writeLine("<dt>zimná, letná časť</dt><dd>súčet bodov za časť; \u2013 v nej neriešil</dd>");
  out.writeLine("<dt>spolu</dt><dd>súčet bodov za školský rok</dd>");
  if (anySuccessful) out.writeLine("<dt><span class=\"mark\">*</span></dt><dd>úspešný riešiteľ</dd>");
  out.writeLine("</dl>");
  out.writeLine("</body>");
  out.writeLine("</html>");
}
