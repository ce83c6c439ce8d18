/*
 * Runs a report through a TextWriter over the stream that writeFile supplies.
 */
#include <ostream>

#include "files/safe_save.h"
#include "reports/reports.h"

void writeReportFile(const std::filesystem::path& path, const ReportWriter& report) {
  writeFile(path, [&](std::ostream& bytes) {
    TextWriter out(bytes);
    report(out);
  });
}
