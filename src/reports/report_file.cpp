#include <sstream>

#include "files/fs.h"
#include "reports/reports.h"

void writeReportFile(const std::filesystem::path& path, const ReportWriter& report) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  report(out);
  writeWholeFile(path, bytes.view());
}
