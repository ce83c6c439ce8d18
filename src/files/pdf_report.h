#pragma once
// TeX reports to PDF with pdfTeX and the seminar's macros: the macro folder
// first on TeX's search path, table.sty read before the report, the report
// read from its own folder. The program's PDF command and the seminar-pdf
// tool both compile through runPdfTex, each saying the outcome in its own
// words.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The folder holding the macros (table.sty) for a program in programFolder:
// ../share/texmf/tex/plain/seminar from it. Every layout the program runs in
// has it: the build folder (bin/ beside share/), an install under a prefix,
// the Debian package, a ZIP of the install. Nothing when it does not hold
// table.sty; pdfTeX's own search path must then find them.
std::optional<std::filesystem::path> findTexMacros(const std::filesystem::path& programFolder);

struct TexRun {
  enum class Outcome {
    Compiled,
    NoReport,    // the report does not exist
    UnsafeName,  // its name holds characters TeX would read as commands
    NoPdfTex,    // pdfTeX is not installed
    TexError,    // TeX stopped with an error
  };
  Outcome outcome = Outcome::Compiled;
  std::filesystem::path pdf;
  std::filesystem::path log;  // TeX's log, where TeX wrote it
  bool overfull = false;      // the log reports overfull boxes
  std::string logText;        // after an error: the log, if TeX wrote one
  std::string output;         // after an error: what pdfTeX wrote on its terminal
};

// Compiles the report into NAME.pdf in outputFolder (beside the report when
// empty; the folder must exist). pdfTeX runs without a shell and without
// shell escapes; the report's name reaches it as an argument. The log is
// removed after a clean run unless keepLog is set; it stays after overfull
// boxes and errors.
TexRun runPdfTex(const std::filesystem::path& report, const std::optional<std::filesystem::path>& macros,
                 std::filesystem::path outputFolder = {}, bool keepLog = false);

// The characters a report's name must not hold, as a message names them.
extern const std::string_view kTexUnsafeCharacters;

struct PdfResult {
  std::filesystem::path pdf;
  // TeX's log, kept when it reported overfull boxes; empty otherwise.
  std::filesystem::path overfullLog;
};

// runPdfTex for the program: raises a SeminarError when the report does
// not exist, when its name holds characters TeX would read as commands,
// when pdfTeX is not installed (naming the package to install) and when
// TeX stops with an error (with the log's error lines).
PdfResult compileTexReport(const std::filesystem::path& report, const std::optional<std::filesystem::path>& macros,
                           std::filesystem::path outputFolder = {});
