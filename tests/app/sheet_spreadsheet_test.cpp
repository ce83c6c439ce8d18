// The correctors' sheet through a real spreadsheet: LibreOffice Calc, run
// without a display, opens the sheet the program writes and saves it as CSV
// in UTF-8 with ",", as CSV in Windows-1250 with ";", and as .xlsx and back
// to CSV. A few cells are edited between the saves, in the CSV text as any
// editor would; every save must read back to the same texts and values,
// with exactly those edits as the changes. Needs soffice (the test command
// installs libreoffice-calc-nogui); without it the test fails.

#include <gtest/gtest.h>

#include <sstream>

#include "app/sheet_import.h"
#include "files/file_read.h"
#include "files/process.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "reports/publish.h"
#include "scoring/ranking_view.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWork = SEMINAR_SHEET_WORK;

struct Seminar {
  SchoolList schools{School("GAB", "", "", "", "", ""), School(".ZS", "", "", "", "", ""),
                     School("ZSK", "", "", "", "", "")};
  Semester semester;
  Seminar() {
    const struct {
      const char *surname, *firstName;
      int school, grade;
      std::vector<int32_t> points;
    } solvers[] = {
        {"Šťastný", "Ján", 0, 2, {5, 3, -1, 9, 0, -1, -1, -1, 1}},
        {"=Abel", "Ema", 1, 9, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"Ďuriš", "Jozef \"Dodo\"", 2, 1, {5, -1, 0, 0, 0, 0, 0, 0, 12}},
        {"Nová, Eva", "Ľubica", 7, 3, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"Óda", "-Ivan", 0, 4, {-1, 2, -1, 2, -1, 2, -1, 2, -1}},
    };
    for (const auto& s : solvers) {
      Solver solver = Solver::blank();
      solver.setSurname(win1250(s.surname));
      solver.setFirstName(win1250(s.firstName));
      solver.schoolIndex = s.school;
      solver.grade = s.grade;
      for (int problem = 1; problem <= kProblems; ++problem)
        solver.cell(2, problem) = s.points[static_cast<size_t>(problem - 1)];
      semester.solvers.push_back(solver);
    }
  }
};

// Calc without a display, with a profile of its own in the build tree, so
// that neither a user's settings nor a running Calc interfere.
void Convert(const fs::path& from, const std::string& inFilter, const std::string& to, const fs::path& outDir) {
  std::vector<std::string> args{"-env:UserInstallation=file://" + pathArgument(kWork / "profile"), "--headless"};
  if (!inFilter.empty()) args.push_back("--infilter=" + inFilter);
  for (const std::string& arg :
       {std::string("--convert-to"), to, std::string("--outdir"), pathArgument(outDir), pathArgument(from)})
    args.push_back(arg);
  fs::create_directories(outDir);
  const ProgramRun run = runProgram("soffice", args, kWork);
  ASSERT_TRUE(run.started) << "soffice not found (Debian: apt-get install libreoffice-calc-nogui)";
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

// Sets cells of rows named by their key, in a CSV text as Calc saves it
// (LF after each row, no line end inside a field), quoting as RFC 4180.
std::string EditCells(const std::string& text, char separator,
                      const std::vector<std::tuple<std::string, std::string, std::string>>& edits) {
  auto split = [separator](const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == separator && !quoted) {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    return fields;
  };
  std::istringstream lines(text);
  std::string out;
  std::vector<std::string> captions;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields = split(line);
    if (captions.empty()) captions = fields;
    for (const auto& [key, caption, value] : edits) {
      if (fields[0] != key) continue;
      const auto column = std::find(captions.begin(), captions.end(), caption) - captions.begin();
      fields.at(static_cast<size_t>(column)) = value;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
      out += i ? std::string(1, separator) : "";
      out += '"';
      for (char c : fields[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += '\n';
  }
  return out;
}

std::vector<std::string> Changes(const Seminar& seminar, const fs::path& file) {
  const SheetImport import = importSheets(seminar.semester, seminar.schools, 2, {file});
  EXPECT_TRUE(import.refused.empty()) << (import.refused.empty() ? "" : cp1250ToUtf8(import.refused[0]));
  if (import.files.empty()) return {};
  EXPECT_EQ(import.rows.size(), seminar.semester.solvers.size());
  for (size_t i = 0; i < import.rows.size(); ++i) {
    const ImportRow& row = import.rows[i];
    const Solver& solver = seminar.semester.solvers[i];
    EXPECT_EQ(row.match, RowMatch::Key) << row.row.key;
    EXPECT_EQ(row.solver, static_cast<int32_t>(i));
    EXPECT_EQ(cp1250ToUtf8(row.row.surname), cp1250ToUtf8(solver.surname()));
    EXPECT_EQ(cp1250ToUtf8(row.row.firstName), cp1250ToUtf8(solver.firstName()));
    const School* school = schoolAt(seminar.schools, solver.schoolIndex);
    EXPECT_EQ(row.row.school, school ? school->code() : "");
  }
  const PointsPreview preview = previewOf(import, seminar.semester);
  EXPECT_TRUE(preview.invalid.empty()) << preview.invalid.size() << " invalid, first " << preview.invalid[0].text;
  EXPECT_TRUE(preview.conflicts.empty());
  std::vector<std::string> changes;
  for (const PointChange& change : preview.changes)
    changes.push_back(std::to_string(change.solver) + "/" + std::to_string(change.problem) + ": " +
                      std::to_string(change.oldValue) + " -> " + std::to_string(change.newValue));
  return changes;
}

TEST(SheetSpreadsheet, CalcSavesTheSheetAsCsvAndXlsxAndTheEditsComeBack) {
  fs::remove_all(kWork / "out");
  fs::create_directories(kWork / "out");
  Seminar seminar;
  const ViewSettings settings{2, false, false};
  buildView(seminar.semester, settings);
  const fs::path sheet = kWork / "out" / "hárok.csv";
  writeReportFile(sheet, [&](TextWriter& out) {
    writePointsSheet(ReportContext{seminar.semester, seminar.schools, settings}, out);
  });

  // UTF-8 with ",", as opened with ";" in Calc's import.
  ASSERT_NO_FATAL_FAILURE(
      Convert(sheet, "CSV:59,34,76,1", "csv:Text - txt - csv (StarCalc):44,34,76,1", kWork / "out/comma"));
  const fs::path comma = kWork / "out/comma/hárok.csv";
  EXPECT_TRUE(Changes(seminar, comma).empty());

  // Four cells edited: a value where none was, 0, none where 5 was, and a
  // value with blanks around it.
  const auto& solvers = seminar.semester.solvers;
  const std::string edited = EditCells(readWholeFile(comma), ',',
                                       {{sheetKey(0, solvers[0]), "3", "7"},
                                        {sheetKey(1, solvers[1]), "9", "0"},
                                        {sheetKey(2, solvers[2]), "1", "-"},
                                        {sheetKey(3, solvers[3]), "2", " 4 "}});
  fs::create_directories(kWork / "out/edited");
  const fs::path editedFile = kWork / "out/edited/hárok.csv";
  writeWholeFile(editedFile, edited);
  const std::vector<std::string> expected{"0/3: -1 -> 7", "1/9: -1 -> 0", "2/1: 5 -> -1", "3/2: 9 -> 4"};
  EXPECT_EQ(Changes(seminar, editedFile), expected);

  // Windows-1250 with ";".
  ASSERT_NO_FATAL_FAILURE(
      Convert(editedFile, "CSV:44,34,76,1", "csv:Text - txt - csv (StarCalc):59,34,33,1", kWork / "out/cp1250"));
  const fs::path cp1250 = kWork / "out/cp1250/hárok.csv";
  const std::string bytes = readWholeFile(cp1250);
  EXPECT_NE(bytes.find(win1250("Šťastný")), std::string::npos) << "Calc did not save Windows-1250";
  EXPECT_EQ(Changes(seminar, cp1250), expected);

  // .xlsx and back to CSV.
  ASSERT_NO_FATAL_FAILURE(Convert(cp1250, "CSV:59,34,33,1", "xlsx", kWork / "out/xlsx"));
  ASSERT_NO_FATAL_FAILURE(
      Convert(kWork / "out/xlsx/hárok.xlsx", "", "csv:Text - txt - csv (StarCalc):59,34,76,1", kWork / "out/back"));
  EXPECT_EQ(Changes(seminar, kWork / "out/back/hárok.csv"), expected);
}

}  // namespace
