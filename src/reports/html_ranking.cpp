// The shown ranking as a web page.

#include <cstdio>

#include "records/cp1250.h"
#include "reports/publish.h"

namespace {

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
    "thead th{background:#e6e6e6;text-align:center}\r\n"
    "tbody th{text-align:left;font-weight:normal}\r\n"
    "caption,tbody th,tbody td{overflow-wrap:anywhere;word-break:break-word}\r\n"
    "td.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}\r\n"
    "td.s{font-weight:bold}\r\n"
    "tbody tr:nth-child(even){background:#f4f4f4}\r\n"
    "tr.camp th{font-weight:bold}\r\n"
    ".mark{font-weight:bold}\r\n"
    ".ctl{font-family:\"DejaVu Sans Mono\",monospace}\r\n"
    "@media print{@page{size:A4 portrait;margin:12mm}"
    "body{max-width:none;margin:0;padding:0}"
    "thead{display:table-header-group}"
    "tr{break-inside:avoid}"
    "tbody tr:nth-child(even){background:none}}";

std::string numberCell(int32_t value, const char* cls = "n") {
  std::string cell = "<td class=\"";
  cell += cls;
  cell += "\">";
  // An en dash: nothing handed in, unlike 0.
  cell += value == -1 ? std::string("\u2013") : std::to_string(value);
  cell += "</td>";
  return cell;
}

std::string rowOf(const Solver& solver, const ReportContext& report) {
  const int series = report.settings.series;
  std::string row = solver.campMark ? "<tr class=\"camp\">" : "<tr>";
  row += "<td class=\"n\">" + std::to_string(solver.place) + ".";
  if (solver.campMark) row += "<span class=\"mark\" title=\"sústredenie\">*</span>";
  row += "</td><th scope=\"row\">";
  row += htmlText(solver.displayName(report.settings.byNickname));
  row += "</th><td>";
  row += htmlText(shownCode(schoolAt(report.schools, solver.schoolIndex)));
  row += "</td>";
  row += numberCell(solver.grade);
  for (int problem = 1; problem <= kProblems; ++problem) row += numberCell(solver.cell(series, problem));
  row += numberCell(solver.seriesScore(series), "n s");
  row += numberCell(solver.runningTotal(series), "n s");
  row += "</tr>";
  return row;
}

}  // namespace

std::string shownCode(const School* school) {
  if (!school) return {};
  if (!school->dotted()) return std::string(school->code());
  return win1250("·") + std::string(school->code().substr(1));
}

// The page's parser rejects C1 controls as it does C0 ones.
bool isUnicodeControl(unsigned char byte) {
  const char32_t ch = cp1250ToUnicode(byte);
  return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

std::string htmlText(std::string_view data) {
  std::string html;
  html.reserve(data.size() + data.size() / 4);
  size_t plain = 0;  // start of the run of bytes converted as they are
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
  flush(data.size());
  return html;
}

void writeHtmlRanking(const ReportContext& report, const std::string& semesterName, TextWriter& out) {
  const std::string title = std::to_string(report.settings.series) + ". séria \u2013 " + htmlText(semesterName);
  for (const char* line : {"<!DOCTYPE html>", "<html lang=\"sk\">", "<head>", "<meta charset=\"utf-8\">",
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"})
    out.writeLine(line);
  out.writeLine("<title>" + title + "</title>");
  out.writeLine("<style>");
  out.writeLine(kStyle);
  out.writeLine("</style>");
  for (const char* line : {"</head>", "<body>", "<table>"}) out.writeLine(line);
  out.writeLine("<caption>" + title + "</caption>");
  out.writeLine("<thead>");
  std::string head = "<tr><th scope=\"col\"><abbr title=\"poradie\">p.</abbr></th><th scope=\"col\">";
  head += report.settings.byNickname ? "prezývka" : "meno";
  head += "</th><th scope=\"col\">Škola</th><th scope=\"col\"><abbr title=\"ročník\">r.</abbr></th>";
  for (int problem = 1; problem <= kProblems; ++problem)
    head += "<th scope=\"col\">" + std::to_string(problem) + "</th>";
  head += "<th scope=\"col\">séria</th><th scope=\"col\">súčet</th></tr>";
  out.writeLine(head);
  out.writeLine("</thead>");
  out.writeLine("<tbody>");
  bool anyMark = false;
  for (const Solver* solver : report.semester.view) {
    out.writeLine(rowOf(*solver, report));
    anyMark = anyMark || solver->campMark;
  }
  // An empty table body is not valid HTML; the reader is told instead.
  if (report.semester.view.empty()) out.writeLine("<tr><td colspan=\"15\">Žiadni riešitelia.</td></tr>");
  out.writeLine("</tbody>");
  out.writeLine("</table>");
  if (anyMark) out.writeLine("<p><span class=\"mark\">*</span> účastník sústredenia</p>");
  out.writeLine("</body>");
  out.writeLine("</html>");
}
