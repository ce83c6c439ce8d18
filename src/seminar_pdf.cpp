// seminar-pdf: turns the seminar's TeX reports into PDF files, compiled as
// the program's PDF command compiles them.
//
//   seminar-pdf [-o DIR] [-k] REPORT.tex...
//
// The PDF goes beside the report, or into DIR with -o (made if missing),
// and its path is printed. The log is removed unless -k is given or TeX
// reported an overfull box. Exit status: 0 when every report compiled, 1
// when one did not (its reason on the error output), 2 for a wrong command
// line.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_read.h"
#include "files/pdf_report.h"
#include "files/process.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLogLinesShown = 20;

int usage() {
  std::cerr << "usage: seminar-pdf [-o DIR] [-k] REPORT.tex...\n";
  return 2;
}

struct Options {
  std::optional<fs::path> outputFolder;
  bool keepLog = false;
  std::vector<std::string> reports;
};

// The options as the shell's getopts reads them, with its complaints:
// clustered flags, "-oDIR" or "-o DIR", "--" or the first operand ends them.
std::optional<Options> readOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') break;
    for (size_t at = 1; at < arg.size(); ++at) {
      if (arg[at] == 'k') {
        options.keepLog = true;
      } else if (arg[at] == 'o') {
        if (at + 1 < arg.size()) {
          options.outputFolder = fs::path(arg.substr(at + 1));
        } else if (i + 1 < argc) {
          options.outputFolder = fs::path(argv[++i]);
        } else {
          std::cerr << "No arg for -o option\n";
          return std::nullopt;
        }
        break;
      } else {
        if (arg[at] != 'h') std::cerr << "Illegal option -" << arg[at] << '\n';
        return std::nullopt;
      }
    }
  }
  for (; i < argc; ++i) options.reports.emplace_back(argv[i]);
  if (options.reports.empty()) return std::nullopt;
  return options;
}

// A folder as `cd DIR && pwd` names it: absolute, without "." and "..".
fs::path absoluteFolder(const fs::path& folder) {
  fs::path result = fs::absolute(folder).lexically_normal();
  if (result.filename().empty() && result.has_relative_path()) result = result.parent_path();
  return result;
}

// The last lines of TeX's log, which end with what stopped it.
std::string lastLines(const std::string& text, int count) {
  size_t start = text.size();
  if (start > 0 && text[start - 1] == '\n') --start;
  while (start > 0 && count > 0) {
    --start;
    if (text[start] == '\n' && --count == 0) {
      ++start;
      break;
    }
  }
  return text.substr(start);
}

// One report; false when it did not become a PDF.
bool compile(const std::string& report, const Options& options, const std::optional<fs::path>& macros) {
  const fs::path reportPath(report);
  if (!fileExists(reportPath)) {
    std::cerr << "seminar-pdf: " << report << ": no such file\n";
    return false;
  }
  const fs::path target = absoluteFolder(options.outputFolder.value_or(fs::absolute(reportPath).parent_path()));
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) {
    std::cerr << "seminar-pdf: " << pathArgument(target) << ": cannot make the folder\n";
    return false;
  }
  const TexRun run = runPdfTex(reportPath, macros, target, options.keepLog);
  switch (run.outcome) {
    case TexRun::Outcome::Compiled:
      if (run.overfull)
        std::cerr << "seminar-pdf: " << report << ": overfull boxes, see " << pathArgument(run.log) << '\n';
      std::cout << pathArgument(run.pdf) << '\n';
      return true;
    case TexRun::Outcome::NoReport: std::cerr << "seminar-pdf: " << report << ": no such file\n"; return false;
    case TexRun::Outcome::UnsafeName:
      std::cerr << "seminar-pdf: " << report << ": TeX cannot read a name holding " << kTexUnsafeCharacters
                << " or control characters\n";
      return false;
    case TexRun::Outcome::NoPdfTex:
    case TexRun::Outcome::TexError: break;
  }
  std::cerr << "seminar-pdf: " << report << ": TeX stopped with an error:\n"
            << lastLines(run.logText, kLogLinesShown) << std::flush;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = readOptions(argc, argv);
  if (!options) return usage();
  if (!programExists("pdftex")) {
#ifdef _WIN32
    std::cerr << "seminar-pdf: pdftex.exe not found on PATH (install MiKTeX or TeX Live)\n";
#else
    std::cerr << "seminar-pdf: pdftex not found (Debian: apt-get install texlive-base)\n";
#endif
    return 1;
  }
  // The macros: in share/texmf beside the program's bin/ folder, installed
  // or in the build tree; otherwise pdfTeX's own search path.
  const fs::path program = runningProgramFile();
  const std::optional<fs::path> macros = program.empty() ? std::nullopt : findTexMacros(program.parent_path());
  int status = 0;
  for (const std::string& report : options->reports)
    if (!compile(report, *options, macros)) status = 1;
  return status;
}
