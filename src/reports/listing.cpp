// Text listings: the main list's lines, exactly as the list shows them.

#include "reports/reports.h"
#include "scoring/view_texts.h"

void writeListing(const ReportContext& report, TextWriter& out) {
  const ViewTexts lines(report.semester.view, report.semester.solvers, [&](const Solver& solver, std::string& line) {
    writeListLine(line, solver, report.settings, report.schools);
  });
  for (size_t i = 0; i < lines.size(); ++i) out.writeLine(lines[i]);
}
