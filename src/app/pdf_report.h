#pragma once
// TeX reports to PDF with pdfTeX and the seminar's macros, the way the
// seminar-pdf tool does it: the macro folder first on TeX's search path,
// table.sty read before the report, the report read from its own folder.

#include <filesystem>
#include <optional>

// The folder holding the macros (table.sty): the given folder itself (tex/
// in the source tree, where seminar-pdf lives) or, for a program installed in
// bin/, ../share/texmf/tex/plain/seminar beside it. Nothing when neither
// holds them; pdfTeX's own search path must then find them.
std::optional<std::filesystem::path> findTexMacros(const std::filesystem::path& programFolder);

struct PdfResult {
  std::filesystem::path pdf;
  // TeX's log, kept when it reported overfull boxes; empty otherwise.
  std::filesystem::path overfullLog;
};

// Compiles the report into NAME.pdf in outputFolder (beside the report when
// empty). pdfTeX runs without a shell and without shell escapes; the report's
// name reaches it as an argument. Raises a SeminarError when the report does
// not exist, when its name holds characters TeX would read as commands, when
// pdfTeX is not installed (naming the package to install) and when TeX stops
// with an error (with the log's error lines).
PdfResult compileTexReport(const std::filesystem::path& report, const std::optional<std::filesystem::path>& macros,
                           std::filesystem::path outputFolder = {});
