// TeX reports to PDF with the real pdfTeX (the test command installs
// texlive-base) and the macros of the source tree.

#include "files/pdf_report.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "files/file_read.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "support/report_files.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SeminarError& error) {
    return cp1250ToUtf8(error.what());
  }
  return "(no error)";
}

void setPath(const std::string& value) {
#ifdef _WIN32
  ::_putenv_s("PATH", value.c_str());
#else
  ::setenv("PATH", value.c_str(), 1);
#endif
}

// The message says where this system's user gets pdfTeX: Debian's package,
// or on Windows one of the two TeX distributions there.
TEST(PdfReport, WithoutPdfTexTheMessageSaysWhereToGetIt) {
  ScratchFolder scratch;
  writeWholeFile(scratch / "report.tex", "\\end\r\n");
  const char* old = std::getenv("PATH");
  const std::string path = old ? old : "";
  setPath(scratch.path().string());
  const std::string error = errorOf([&] { compileTexReport(scratch / "report.tex", std::nullopt); });
  setPath(path);
#ifdef _WIN32
  EXPECT_NE(error.find("MiKTeX alebo TeX Live"), std::string::npos) << error;
  EXPECT_NE(error.find("pdftex.exe"), std::string::npos) << error;
#else
  EXPECT_NE(error.find("texlive-base"), std::string::npos) << error;
#endif
}

#ifndef _WIN32

const fs::path kTexFolder = fs::path(SEMINAR_FIXTURES) / ".." / ".." / "tex";
const std::optional<fs::path> kMacros = fs::canonical(kTexFolder);

// One rule for every layout: share/texmf/tex/plain/seminar beside the
// program's folder, and nothing in the program's folder itself.
TEST(PdfReport, FindsTheMacrosBesideTheProgramsFolder) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "bin");
  fs::create_directories(scratch / "share/texmf/tex/plain/seminar");
  writeWholeFile(scratch / "share/texmf/tex/plain/seminar/table.sty", "% macros\n");
  EXPECT_EQ(findTexMacros(scratch / "bin"), fs::canonical(scratch / "share/texmf/tex/plain/seminar"));
  EXPECT_EQ(findTexMacros(kTexFolder), std::nullopt);
  ScratchFolder empty;
  EXPECT_EQ(findTexMacros(empty.path()), std::nullopt);
}

// A golden ranking under a name with a space and a letter outside ASCII.
TEST(PdfReport, AGoodRankingCompilesToAPdfBesideIt) {
  ScratchFolder scratch;
  const fs::path report = scratch / "poradie 1 séria.tex";
  writeWholeFile(report, readWholeFile(reportFixture("tex_escapes") / "ranking.tex"));
  const PdfResult result = compileTexReport(report, kMacros);
  EXPECT_EQ(result.pdf, scratch / "poradie 1 séria.pdf");
  ASSERT_TRUE(fileExists(result.pdf));
  EXPECT_EQ(readWholeFile(result.pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(fileExists(scratch / "poradie 1 séria.log"), !result.overfullLog.empty());
}

TEST(PdfReport, ABrokenDocumentGivesTheLogsErrorLines) {
  ScratchFolder scratch;
  const fs::path report = scratch / "broken.tex";
  writeWholeFile(report, "\\input table.sty\r\nHello\r\n\\nosuchcommand\r\n\\end\r\n");
  const std::string error = errorOf([&] { compileTexReport(report, kMacros); });
  EXPECT_EQ(error.rfind("TeX sa zastavil s chybou:\n", 0), 0u) << error;
  EXPECT_NE(error.find("! Undefined control sequence.\nl.3 \\nosuchcommand\n"), std::string::npos) << error;
  EXPECT_FALSE(fileExists(scratch / "broken.pdf"));
}

TEST(PdfReport, RefusesWhatItCannotCompile) {
  ScratchFolder scratch;
  EXPECT_EQ(errorOf([&] { compileTexReport(scratch / "missing.tex", std::nullopt); }), "File not found");
  // TeX would read these as commands, a comment or the end of the name.
  for (const char* name : {"a%b.tex", "a\\input b.tex", "a\"b.tex", "a{b}.tex", "a\tb.tex"}) {
    writeWholeFile(scratch / name, "\\end\r\n");
    EXPECT_NE(errorOf([&] { compileTexReport(scratch / name, kMacros); }).find("nesmie"), std::string::npos) << name;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 5)
      << "TeX ran and wrote a file";
}

#endif

}  // namespace
