#include "files/pdf_report.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_read.h"
#include "files/process.h"
#include "records/cp1250.h"
#include "records/error.h"

namespace fs = std::filesystem;

// The report's name is taken into a macro before table.sty makes the
// letters above ASCII active, so that a name such as "výsledky.tex" stays the
// name; the \relax ends it before the end of the command line does.
// In the name these would start a command, a group, a comment
// or a parameter, or end the quoted name, instead of being part of it.
const std::string_view kTexUnsafeCharacters = "\\{}%\"#$^~&";

namespace {

// Where the user gets pdfTeX: Windows has no package of it, but two TeX
// distributions whose installers put pdftex.exe on PATH.
#ifdef _WIN32
constexpr const char* kPdfTexSource = "Nainštalujte MiKTeX alebo TeX Live tak, aby bol pdftex.exe v ceste (PATH).";
#else
constexpr const char* kPdfTexSource = "Nainštalujte balík texlive-base (apt-get install texlive-base).";
#endif

bool texReadable(const std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || kTexUnsafeCharacters.find(c) != std::string_view::npos)
      return false;
  return true;
}

// The lines of the log that say what stopped TeX: each line starting with
// "!" and the one after it, which names the input line.
std::string errorLines(const std::string& log) {
  std::istringstream in(log);
  std::string result;
  std::string line;
  bool takeNext = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool error = !line.empty() && line.front() == '!';
    if (takeNext || error) {
      result += line;
      result += '\n';
    }
    takeNext = error;
  }
  return result;
}

}  // namespace

std::optional<fs::path> findTexMacros(const fs::path& programFolder) {
  const fs::path folder = programFolder / ".." / "share" / "texmf" / "tex" / "plain" / "seminar";
  if (!fileExists(folder / "table.sty")) return std::nullopt;
  std::error_code ec;
  const fs::path absolute = fs::weakly_canonical(folder, ec);
  return ec ? fs::absolute(folder) : absolute;
}

TexRun runPdfTex(const fs::path& report, const std::optional<fs::path>& macros, fs::path outputFolder, bool keepLog) {
  TexRun result;
  if (!fileExists(report)) {
    result.outcome = TexRun::Outcome::NoReport;
    return result;
  }
  const fs::path reportFolder = fs::absolute(report).parent_path();
  const std::string file = pathArgument(report.filename());
  if (!texReadable(file)) {
    result.outcome = TexRun::Outcome::UnsafeName;
    return result;
  }
  if (outputFolder.empty()) outputFolder = reportFolder;
  outputFolder = fs::absolute(outputFolder);
  const fs::path stem = report.stem();
  const std::string name = pathArgument(stem);

  std::vector<std::pair<std::string, std::string>> environment;
  if (macros) {
    const char* old = std::getenv("TEXINPUTS");
    // The empty entry at the end stands for TeX's own search path.
    environment.emplace_back("TEXINPUTS", pathArgument(*macros) + kFolderListSeparator + (old ? old : ""));
  }
  const ProgramRun run =
      runProgram("pdftex",
                 {"-interaction=batchmode", "-halt-on-error", "-no-shell-escape",
                  "-output-directory=" + pathArgument(outputFolder), "-jobname=" + name,
                  "\\def\\seminarReportFile{\"" + file + "\"}\\input table.sty \\input\\seminarReportFile\\relax"},
                 reportFolder, environment);
  if (!run.started) {
    result.outcome = TexRun::Outcome::NoPdfTex;
    return result;
  }
  result.log = outputFolder / fs::path(stem).concat(".log");
  result.pdf = outputFolder / fs::path(stem).concat(".pdf");
  const std::string logText = fileExists(result.log) ? readWholeFile(result.log) : std::string();
  if (run.exitCode != 0) {
    result.outcome = TexRun::Outcome::TexError;
    result.logText = logText;
    result.output = run.output;
    return result;
  }
  result.overfull = logText.rfind("Overfull", 0) == 0 || logText.find("\nOverfull") != std::string::npos;
  if (!result.overfull && !keepLog) {
    std::error_code ignored;
    fs::remove(result.log, ignored);
  }
  return result;
}

PdfResult compileTexReport(const fs::path& report, const std::optional<fs::path>& macros, fs::path outputFolder) {
  const TexRun run = runPdfTex(report, macros, std::move(outputFolder));
  switch (run.outcome) {
    case TexRun::Outcome::NoReport: throw SeminarError("File not found");
    case TexRun::Outcome::UnsafeName:
      throw SeminarError(win1250("Názov súboru pre TeX nesmie obsahovať znaky ") + std::string(kTexUnsafeCharacters) +
                         win1250(" ani riadiace znaky."));
    case TexRun::Outcome::NoPdfTex:
      throw SeminarError(win1250("Program pdftex sa nenašiel. ") + win1250(kPdfTexSource));
    case TexRun::Outcome::TexError: {
      std::string lines = errorLines(run.logText);
      if (lines.empty()) lines = run.output;
      throw SeminarError(win1250("TeX sa zastavil s chybou:\n") + lines);
    }
    case TexRun::Outcome::Compiled: break;
  }
  return PdfResult{run.pdf, run.overfull ? run.log : fs::path()};
}
