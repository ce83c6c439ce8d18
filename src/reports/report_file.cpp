#include <ostream>

#include "files/fs.h"
#include "reports/reports.h"

void writeReportFile(const std::filesystem::path& path, const ReportWriter& report) {
  PartsBuffer parts;
  std::ostream bytes(&parts);
  TextWriter out(bytes);
  report(out);
  writeWholeFile(path, parts.parts());
}
