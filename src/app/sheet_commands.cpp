// The correctors' sheets: the shown series handed out as a table, and the
// points of any number of filled-in sheets taken back as one change.
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/edits.h"
#include "app/session.h"
#include "app/sheet_import.h"
#include "records/cp1250.h"
#include "reports/publish.h"

void Commands::saveShownPointsSheet() {
  if (!session_.semester) return;
  saveReportAs(SaveFor::PointsSheet, [&](TextWriter& out) { writePointsSheet(session_.reportContext(), out); });
}

void Commands::importPointsSheets() {
  if (!session_.semester) return;
  const std::vector<std::filesystem::path> files = dialogs_.askOpenFiles();
  if (files.empty()) return;
  const int32_t series = session_.view.series;
  SheetImport import = importSheets(*session_.semester, session_.schools, series, files);
  // The preview lists the files it refused beside what the others give;
  // when none is left there is nothing to preview.
  if (import.files.empty()) {
    std::string text;
    for (const std::string& refused : import.refused) text += (text.empty() ? "" : "\n") + refused;
    dialogs_.showMessage(text);
    return;
  }
  const std::optional<std::vector<PointChange>> chosen =
      dialogs_.askSheetChanges(std::move(import), *session_.semester, session_.schools);
  if (!chosen || chosen->empty()) return;
  std::vector<SheetPointsEdit::Cell> cells;
  for (const PointChange& change : *chosen)
    cells.push_back({change.solver, change.problem, change.oldValue, change.newValue});
  session_.perform(std::make_unique<SheetPointsEdit>(session_, series, std::move(cells)));
  session_.display().showStatus(win1250("Z hárkov sa načítalo bodov: ") + std::to_string(chosen->size()) + ".");
}
