// The correctors' sheet of one series.

#include "files/points_sheet.h"
#include "records/cp1250.h"
#include "reports/publish.h"

// Each row follows the view, but its key comes from the solver's index in the semester's own list.
void writePointsSheet(const ReportContext& report, TextWriter& out) {
  const int series = report.settings.series;
  out.write("\xEF\xBB\xBF");
  std::string head = csvField(sheetKeyCaption(series));
  for (const std::string_view caption : {kSheetSurname, kSheetFirstName, kSheetSchool, kSheetGrade}) {
    head += ';';
    head += caption;
  }
  for (int problem = 1; problem <= kProblems; ++problem) head += ';' + std::to_string(problem);
  out.writeLine(head);
  // The view's pointers point into this array, so subtracting its start gives a solver's index:
  // the fourth solver gives 3 wherever the view places it.
  const Solver* first = report.semester.solvers.data();
  for (const Solver* solver : report.semester.view) {
    const School* school = schoolAt(report.schools, solver->schoolIndex);
    std::string row = sheetKey(static_cast<size_t>(solver - first), *solver);
    row += ';' + csvTextCell(solver->surname());
    row += ';' + csvTextCell(solver->firstName());
    // Without a school the cell is empty but still written, so the grade and points stay under
    // their captions.
    row += ';' + csvTextCell(school ? school->code() : std::string_view());
    row += ';' + std::to_string(solver->grade);
    for (int problem = 1; problem <= kProblems; ++problem) row += ';' + solver->pointsText(series, problem);
    out.writeLine(row);
  }
}
