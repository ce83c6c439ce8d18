// The shown ranking as a web page.

#include <cstdio>

#include "records/cp1250.h"
#include "reports/letters.h"
#include "reports/publish.h"
#include "scoring/result_parts.h"

namespace {

// Gives an empty view for a character that stands as it is, which is how htmlText tells the two
// cases apart. Both quotes are replaced as well, because rowOf puts such text into a title
// attribute.
std::string_view entityOf(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return {};
  }
}

// The program's own texts are written in UTF-8 in the source and go to the
// page as they are.
//
// A name or code without a break (a 300-letter surname) is broken anywhere
// within its column rather than widening it: the number columns keep their
// width and stay on the screen and on the printed page. The older
// word-break spelling is for browsers without overflow-wrap:anywhere.
constexpr std::string_view kStyle =
    "body{font-family:\"DejaVu Sans\",Arial,Helvetica,sans-serif;color:#000;background:#fff;"
    "max-width:190mm;margin:1em auto;padding:0 4mm}\r\n"
    "table{border-collapse:collapse;width:100%;font-size:10pt}\r\n"
    "caption{caption-side:top;text-align:left;font-weight:bold;font-size:12pt;padding:0 0 .5em}\r\n"
    "th,td{border:1px solid #999;padding:2px 4px;vertical-align:top}\r\n"
    "thead th{background:#e6e6e6;text-align:center;white-space:nowrap}\r\n"
    "tbody th{text-align:left;font-weight:normal}\r\n"
    "caption,tbody th,tbody td{overflow-wrap:anywhere;word-break:break-word}\r\n"
    "td.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}\r\n"
    "td.s{font-weight:bold}\r\n"
    "td.c{text-align:center;white-space:nowrap}\r\n"
    "tbody tr:nth-child(even){background:#f4f4f4}\r\n"
    "h1{font-size:16pt;margin:0 0 .5em}\r\n"
    "h1 time{font-size:12pt;font-weight:normal;margin-left:1em}\r\n"
    "abbr[title]{text-decoration:none}\r\n"
    "dl{font-size:9pt;margin:.75em 0 0}\r\n"
    "dt{float:left;clear:left;width:7.5em;font-weight:bold}\r\n"
    "dd{margin:0 0 0 8em}\r\n"
    "tr.camp th{font-weight:bold}\r\n"
    ".mark{font-weight:bold}\r\n"
    ".ctl{font-family:\"DejaVu Sans Mono\",monospace}\r\n"
    "@media print{@page{size:A4 portrait;margin:12mm}"
    "body{max-width:none;margin:0;padding:0}"
    "thead{display:table-header-group}"
    "tr{break-inside:avoid}"
    "tbody tr:nth-child(even){background:none}}";

// A value of -1 means there is none, while 0 is printed as a number. cls goes into the attribute
// as it is, so pass only literal class names: "n" for a plain number, "n s" for the bold total.
std::string numberCell(int32_t value, const char* cls = "n") {
  std::string cell = "<td class=\"";
  cell += cls;
  cell += "\">";
  // An en dash: nothing handed in, unlike 0.
  cell += value == -1 ? std::string("\u2013") : std::to_string(value);
  cell += "</td>";
  return cell;
}

// Differs from numberCell only in the sign for -1: a hyphen here, which is also the sign the
// legend at the foot of the page explains.
std::string pointsCell(int32_t value) {
  // As the list shows them: "-" for a problem not handed in.
  return "<td class=\"n\">" + (value == -1 ? std::string("-") : std::to_string(value)) + "</td>";
}

// The cells must follow the column order of headRow. The place comes in as a text because one row
// alone cannot tell whether its place is shared; partPlaces works that out over the whole part.
std::string rowOf(const RankedRow& ranked, const ReportContext& report, const std::string& place) {
  const Solver& solver = *ranked.solver;
  const int series = report.settings.series;
  std::string row = solver.campMark ? "<tr class=\"camp\">" : "<tr>";
  row += "<td class=\"n\">" + place;
  if (solver.campMark) row += "<span class=\"mark\" title=\"sústredenie\">*</span>";
  row += "</td>";
  // The same condition as in headRow and in the column count of writeHtmlRanking: the first series
  // has no earlier ranking to compare with. Change all three together, or the cells slip under the
  // wrong headings.
  if (series > 1) row += "<td class=\"c\">" + placeChangeText(ranked.change) + "</td>";
  row += "<th scope=\"row\">";
  row += htmlText(solver.displayName(report.settings.byNickname));
  row += "</th><td>";
  // The code's title is the school's long label: a reader who does not know
  // the code points at it.
  const School* school = schoolAt(report.schools, solver.schoolIndex);
  // shownCode gives an empty text for a missing school, so the branch that reads
  // school->longLabel() runs only when there is a school.
  const std::string code = htmlText(shownCode(school));
  if (code.empty())
    row += code;
  else
    row += "<abbr title=\"" + htmlText(school->longLabel()) + "\">" + code + "</abbr>";
  row += "</td>";
  row += numberCell(solver.grade);
  for (int problem = 1; problem <= kProblems; ++problem) row += pointsCell(solver.cell(series, problem));
  // One cell for each series up to the shown one, then the running total: for series 3 that is
  // three series cells and the sum. The problem cells before them belong to the shown series
  // alone.
  for (int s = 1; s <= series; ++s) row += numberCell(solver.seriesScore(s));
  row += numberCell(solver.runningTotal(series), "n s");
  row += "</tr>";
  return row;
}

// The places of a part as texts, shared ones as ranges.
std::vector<std::string> partPlaces(const RankedPart& part) {
  std::vector<int32_t> places;
  places.reserve(part.rows.size());
  for (const RankedRow& row : part.rows) places.push_back(row.place);
  // placeTexts joins equal neighbours, so places 1, 2, 2, 4 become "1.", "2.–3.", "2.–3.", "4.".
  // The dash is UTF-8 here, as the page is; the TeX documents pass a Windows-1250 one.
  return placeTexts(places, "\u2013");
}

// Depends only on the report's settings and not on a part, so writeHtmlRanking builds it once and
// repeats it in each table.
std::string headRow(const ReportContext& report) {
  const int series = report.settings.series;
  std::string head = "<tr><th scope=\"col\"><abbr title=\"poradie\">p.</abbr></th>";
  if (series > 1) head += "<th scope=\"col\">zmena</th>";
  head += "<th scope=\"col\">";
  head += report.settings.byNickname ? "prezývka" : "meno";
  head += "</th><th scope=\"col\">Škola</th><th scope=\"col\"><abbr title=\"ročník\">r.</abbr></th>";
  for (int problem = 1; problem <= kProblems; ++problem)
    head += "<th scope=\"col\"><abbr title=\"" + std::to_string(problem) + ". úloha " + std::to_string(series) +
            ". série\">" + std::to_string(problem) + "</abbr></th>";
  for (int s = 1; s <= series; ++s) head += "<th scope=\"col\">" + std::to_string(s) + ". séria</th>";
  head += "<th scope=\"col\">súčet</th></tr>";
  return head;
}

std::string kindText(ResultsPage::Kind kind) {
  return kind == ResultsPage::Kind::Final ? "Konečné výsledky" : "Predbežné výsledky";
}

// Pads for the datetime attribute, which wants two digits for month and day: 7 gives "07", 12
// stays "12".
std::string twoDigits(int value) {
  std::string text = value < 10 ? "0" : "";
  text += std::to_string(value);
  return text;
}

}  // namespace

std::string_view resultsPageStyle() { return kStyle; }

// The arrow carries the direction, so change.by is printed without a sign of its own: up by 3 is
// the up arrow followed by 3. The result is UTF-8 and holds nothing that HTML would need escaped,
// so rowOf inserts it directly. Kind None leaves the cell empty.
std::string placeChangeText(const PlaceChange& change) {
  switch (change.kind) {
    case PlaceChange::Kind::Up: return "\u25B2" + std::to_string(change.by);
    case PlaceChange::Kind::Down: return "\u25BC" + std::to_string(change.by);
    case PlaceChange::Kind::Same: return "=";
    case PlaceChange::Kind::New: return "nový";
    case PlaceChange::Kind::None: break;
  }
  return {};
}

// The result is Windows-1250, so callers still have to convert it, as htmlText does. For a dotted
// school the first character of the code is replaced by a middle dot; such a code must not be
// empty, since substr(1) would throw.
std::string shownCode(const School* school) {
  if (!school) return {};
  if (!school->dotted()) return std::string(school->code());
  return win1250("·") + std::string(school->code().substr(1));
}

// The page's parser rejects C1 controls as it does C0 ones.
bool isUnicodeControl(unsigned char byte) {
  // The test is on the converted character, not on the byte: 0x8A lies in the C1 range as a number
  // but is the letter Š in Windows-1250 and must stay readable. Tabs and line ends count as
  // controls too.
  const char32_t ch = cp1250ToUnicode(byte);
  return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

// Takes Windows-1250 and gives escaped UTF-8. Ordinary bytes are converted a run at a time: for
// "A&B" the first flush converts "A", the entity follows, and the last flush adds "B".
std::string htmlText(std::string_view data) {
  std::string html;
  html.reserve(data.size() + data.size() / 4);
  size_t plain = 0;  // start of the run of bytes converted as they are
  // end is the index of the byte being replaced, which is left out of the run and skipped for the
  // next one. Call it before appending the replacement, or the text before that byte would land
  // behind it.
  auto flush = [&](size_t end) {
    html += cp1250ToUtf8(data.substr(plain, end - plain));
    plain = end + 1;
  };
  for (size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (isUnicodeControl(byte)) {
      flush(i);
      const auto shown = controlPlaceholder(byte);
      html += "<span class=\"ctl\">";
      html.append(shown.data(), shown.size());
      html += "</span>";
    } else if (const std::string_view entity = entityOf(data[i]); !entity.empty()) {
      flush(i);
      html += entity;
    }
  }
  // The run after the last replaced byte, or the whole text when nothing was replaced.
  flush(data.size());
  return html;
}

// The page is written from top to bottom in one pass, with the legend last because its camp line
// depends on the rows already written. Texts from the data go through htmlText; the literals here
// are already HTML.
void writeHtmlRanking(const ReportContext& report, const ResultsPage& page, TextWriter& out) {
  const int series = report.settings.series;
  const std::string after = "po " + std::to_string(series) + ". sérii";
  const std::string name = htmlText(page.semesterName);
  for (const char* line : {"<!DOCTYPE html>", "<html lang=\"sk\">", "<head>", "<meta charset=\"utf-8\">",
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"})
    out.writeLine(line);
  out.writeLine("<title>" + kindText(page.kind) + " " + after + " \u2013 " + name + "</title>");
  out.writeLine("<style>");
  // Written without escaping: browsers do not decode entities inside a style element, so an
  // escaped quote would break the font names.
  out.writeLine(resultsPageStyle());
  out.writeLine("</style>");
  for (const char* line : {"</head>", "<body>"}) out.writeLine(line);
  const Date& date = page.date;
  // The attribute has the machine order, the visible text the Slovak one: day 7 of month 3 is
  // "03-07" in the first and "7. 3." in the second.
  out.writeLine("<h1>" + kindText(page.kind) + " <time datetime=\"" + std::to_string(date.year) + "-" +
                twoDigits(date.month) + "-" + twoDigits(date.day) + "\">" + std::to_string(date.day) + ". " +
                std::to_string(date.month) + ". " + std::to_string(date.year) + "</time></h1>");
  const std::string head = headRow(report);
  // The width of the row that stands in for an empty part. Place, name, school, grade and total
  // make 5, the change column makes 6; then come the problems and one column for each series. A
  // column added to headRow must be counted here.
  const int columns = (series > 1 ? 6 : 5) + kProblems + series;
  // Gathered over all the parts, since they share one legend.
  bool anyMark = false;
  for (const RankedPart& part : rankedParts(report.semester.view, report.settings, report.categories)) {
    out.writeLine("<table>");
    const std::string partName = part.name.empty() ? std::string() : htmlText(part.name) + ": ";
    out.writeLine("<caption>" + partName + "Poradie " + after + " \u2013 " + name + "</caption>");
    out.writeLine("<thead>");
    out.writeLine(head);
    out.writeLine("</thead>");
    out.writeLine("<tbody>");
    // One text for each row in the same order, so the index below serves both lists.
    const std::vector<std::string> places = partPlaces(part);
    for (size_t i = 0; i < places.size(); ++i) {
      out.writeLine(rowOf(part.rows[i], report, places[i]));
      anyMark = anyMark || part.rows[i].solver->campMark;
    }
    // An empty table body is not valid HTML; the reader is told instead.
    if (part.rows.empty())
      out.writeLine("<tr><td colspan=\"" + std::to_string(columns) + "\">Žiadni riešitelia.</td></tr>");
    out.writeLine("</tbody>");
    out.writeLine("</table>");
  }
  out.writeLine("<dl>");
  out.writeLine(report.categories.empty()
                    ? "<dt>p.</dt><dd>poradie; rovnaký súčet znamená spoločné miesto, napríklad 2.\u20133.</dd>"
                    : "<dt>p.</dt><dd>poradie v kategórii; rovnaký súčet znamená spoločné miesto, "
                      "napríklad 2.\u20133.</dd>");
  // Explains the change column only when headRow has written it. The comparison is with the series
  // before, so a page for series 3 speaks of the ranking after series 2.
  if (series > 1)
    out.writeLine("<dt>zmena</dt><dd>zmena miesta oproti poradiu po " + std::to_string(series - 1) +
                  ". sérii: \u25B2 o toľko miest vyššie, \u25BC nižšie, = rovnako, nový: prvé riešenia v " +
                  std::to_string(series) + ". sérii</dd>");
  out.writeLine("<dt>Škola</dt><dd>skratka školy (celý názov sa ukáže, keď na ňu ukážete myšou)</dd>");
  out.writeLine("<dt>r.</dt><dd>ročník</dd>");
  // The range 1 to 9 is written out here while the columns come from kProblems, so a change of
  // that constant needs this text changed too.
  out.writeLine("<dt>1 až 9</dt><dd>body za úlohy " + std::to_string(series) + ". série, - za neodovzdanú úlohu</dd>");
  out.writeLine(series == 1 ? "<dt>1. séria</dt><dd>body za 1. sériu</dd>"
                            : "<dt>1. až " + std::to_string(series) + ". séria</dt><dd>body za každú sériu</dd>");
  out.writeLine("<dt>súčet</dt><dd>súčet bodov " + after + "</dd>");
  if (anyMark) out.writeLine("<dt><span class=\"mark\">*</span></dt><dd>účastník sústredenia</dd>");
  out.writeLine("</dl>");
  out.writeLine("</body>");
  out.writeLine("</html>");
}
