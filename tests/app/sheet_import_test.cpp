// Points taken back from correctors' sheets: rows matched to solvers by key
// or by name, changes, conflicts between sheets, invalid values, and sheets
// that are refused.

#include "app/sheet_import.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files/safe_save.h"
#include "records/cp1250.h"
#include "reports/publish.h"
#include "scoring/ranking_view.h"
#include "support/builders.h"
#include "support/scratch_folder.h"
#include "support/sheet_cells.h"

namespace {

// Four solvers of series 1; Novák Ján twice, at two schools.
struct ImportFixture {
  SchoolList schools{makeSchool("GAB"), makeSchool("ZSK")};
  Semester semester;
  ImportFixture() {
    for (const auto& [surname, first, school] : {std::tuple{"Abel", "Ema", 0}, std::tuple{"Bors", "Ivan", 0},
                                                 std::tuple{"Novák", "Ján", 0}, std::tuple{"Novák", "Ján", 1}}) {
      Solver solver = makeSolver(surname, 0, school);
      solver.setFirstName(win1250(first));
      semester.solvers.push_back(solver);
    }
    semester.solvers[0].cell(1, 1) = 5;
    semester.solvers[0].cell(1, 9) = 12;
  }
  // The sheet of series 1 as handed out now, as rows of cells (UTF-8).
  SheetCells handOut() {
    const ViewSettings settings{1, false, false};
    buildView(semester, settings);
    std::ostringstream bytes;
    TextWriter out(bytes);
    writePointsSheet(ReportContext{semester, schools, settings}, out);
    return sheetCells(std::string_view(bytes.str()).substr(3));  // past the byte-order mark
  }
  static Sheet read(const SheetCells& rows) {
    std::istringstream in(sheetBytes(rows));
    return readSheet(in);
  }
  SheetImport match(std::vector<SheetCells> sheets, int series = 1) {
    std::vector<std::pair<std::filesystem::path, Sheet>> read;
    for (size_t i = 0; i < sheets.size(); ++i)
      read.emplace_back("sheet" + std::to_string(i + 1) + ".csv", ImportFixture::read(sheets[i]));
    return matchSheets(semester, schools, series, std::move(read));
  }
};

// Problem p's cell of a handed-out row: the key, four texts and the grade
// come first.
constexpr size_t P(int problem) { return static_cast<size_t>(problem) + 4; }

std::vector<std::string> ChangeTexts(const PointsPreview& preview) {
  std::vector<std::string> texts;
  for (const PointChange& change : preview.changes)
    texts.push_back(std::to_string(change.solver) + "/" + std::to_string(change.problem) + ": " +
                    std::to_string(change.oldValue) + " -> " + std::to_string(change.newValue));
  return texts;
}

TEST(SheetImport, RowsFindTheirSolversAfterInsertsAndDeletes) {
  ImportFixture fixture;
  auto sheet = fixture.handOut();
  for (size_t row = 1; row <= 4; ++row) sheet[row][P(2)] = std::to_string(row);
  sheet.push_back({"", "Novák", "Ján", "ZSK", "1", "", "", "9"});  // no key: by name and school
  sheet.push_back({"", "Novák", "Ján", "", "1", "", "", "8"});     // no school: two of that name
  sheet.push_back({"99-bcdf", "Cyril", "Nový", "GAB", "1", "", "", "7"});

  // Abel deleted, a solver inserted after Bors: Bors moved, the two
  // Nováks are back at the places their keys name.
  Semester& semester = fixture.semester;
  semester.insertNew(2);
  semester.deleteSolver(0);
  // Now: Bors, _nový_, Novák (GAB), Novák (ZSK).

  const SheetImport import = fixture.match({sheet});
  std::vector<std::pair<int32_t, RowMatch>> matches;
  for (const ImportRow& row : import.rows) matches.emplace_back(row.solver, row.match);
  EXPECT_EQ(matches, (std::vector<std::pair<int32_t, RowMatch>>{{-1, RowMatch::None},
                                                                {0, RowMatch::Name},
                                                                {2, RowMatch::Key},
                                                                {3, RowMatch::Key},
                                                                {3, RowMatch::Name},
                                                                {-1, RowMatch::None},
                                                                {-1, RowMatch::None}}));
  const PointsPreview preview = previewOf(import, semester);
  EXPECT_EQ(preview.unmatched, (std::vector<size_t>{0, 5, 6}));
  EXPECT_EQ(ChangeTexts(preview),
            (std::vector<std::string>{"0/2: -1 -> 2", "2/2: -1 -> 3", "3/2: -1 -> 4", "3/3: -1 -> 9"}));
}

TEST(SheetImport, SheetsThatDisagreeOnACellGiveAConflictAndNothingElse) {
  ImportFixture fixture;
  auto first = fixture.handOut();
  auto second = fixture.handOut();
  first[2][P(1)] = "4";  // Bors 1: only the first sheet changes it
  first[3][P(2)] = "6";  // Novák 2: both agree
  second[3][P(2)] = "6";
  first[4][P(3)] = "7";  // Novák (ZSK) 3: they disagree
  second[4][P(3)] = "8";
  second[1][P(1)] = "-";  // Abel 1: 5 -> "-" in the second; the first still holds 5 as handed out
  const SheetImport import = fixture.match({first, second});
  const PointsPreview preview = previewOf(import, fixture.semester);

  EXPECT_EQ(ChangeTexts(preview), (std::vector<std::string>{"0/1: 5 -> -1", "1/1: -1 -> 4", "2/2: -1 -> 6"}));
  ASSERT_EQ(preview.conflicts.size(), 1u);
  const PointConflict& conflict = preview.conflicts[0];
  EXPECT_EQ(std::tuple(conflict.solver, conflict.problem, conflict.oldValue), std::tuple(3, 3, -1));
  ASSERT_EQ(conflict.offers.size(), 2u);
  EXPECT_EQ(conflict.offers[0].first, 7);
  EXPECT_EQ(cp1250ToUtf8(rowPlace(import, conflict.offers[0].second)), "sheet1.csv, riadok 5");
  EXPECT_EQ(conflict.offers[1].first, 8);
  EXPECT_EQ(cp1250ToUtf8(rowPlace(import, conflict.offers[1].second)), "sheet2.csv, riadok 5");

  EXPECT_EQ(chosenCells(preview, {}).size(), 3u) << "a conflict not chosen is not applied";
  const auto cells = chosenCells(preview, {{{3, 3}, 8}});
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(std::tuple(cells[3].solver, cells[3].problem, cells[3].newValue), std::tuple(3, 3, 8));
}

TEST(SheetImport, InvalidValuesAreShownWithTheirRowAndNeverApplied) {
  ImportFixture fixture;
  auto sheet = fixture.handOut();
  sheet[1][P(2)] = "10";
  sheet[1][P(3)] = " 7,5 ";
  sheet[1][P(4)] = " 3 ";  // blanks around a value are no fault
  sheet[2][P(1)] = "x";
  const SheetImport import = fixture.match({sheet});
  const PointsPreview preview = previewOf(import, fixture.semester);
  std::vector<std::string> invalid;
  for (const InvalidCell& cell : preview.invalid)
    invalid.push_back(cp1250ToUtf8(rowPlace(import, cell.row)) + " " + std::to_string(cell.problem) + " '" + cell.text +
                      "' " + columnName(import.sheets[0].problemColumn[static_cast<size_t>(cell.problem - 1)]));
  EXPECT_EQ(invalid, (std::vector<std::string>{"sheet1.csv, riadok 2 2 '10' G", "sheet1.csv, riadok 2 3 '7,5' H",
                                               "sheet1.csv, riadok 3 1 'x' F"}));
  // Abel's 12 came from the semester file and went out as it is: no change,
  // no fault.
  EXPECT_EQ(ChangeTexts(preview), (std::vector<std::string>{"0/4: -1 -> 3"}));
}

TEST(SheetImport, AnUnmatchedRowAssignedGivesItsValues) {
  ImportFixture fixture;
  auto sheet = fixture.handOut();
  sheet.push_back({"", "Borsová", "Ivana", "GAB", "1", "2", "-", "3"});
  SheetImport import = fixture.match({sheet});
  ASSERT_EQ(previewOf(import, fixture.semester).unmatched, (std::vector<size_t>{4}));
  EXPECT_TRUE(previewOf(import, fixture.semester).changes.empty());
  import.rows[4].solver = 1;
  import.rows[4].match = RowMatch::Assigned;
  const PointsPreview preview = previewOf(import, fixture.semester);
  EXPECT_TRUE(preview.unmatched.empty());
  EXPECT_EQ(ChangeTexts(preview), (std::vector<std::string>{"1/1: -1 -> 2", "1/3: -1 -> 3"}));
}

// A quote a corrector opened and never closed swallows every later row:
// the rows before it count, and the refusal names the row where it began
// and the rows it swallowed, so that their changes are not lost in silence.
TEST(SheetImport, AnUnclosedQuoteIsRefusedWithTheRowsItSwallowed) {
  ImportFixture fixture;
  SheetCells sheet = fixture.handOut();
  sheet[1][P(1)] = "4";  // Abel, row 2
  sheet[4][P(2)] = "6";  // the second Novák, row 5, behind the quote
  std::string bytes = sheetBytes(sheet);
  const size_t third = bytes.find("\r\n", bytes.find("\r\n") + 2) + 2;
  bytes.insert(bytes.find(';', third) + 1, "\"");
  std::istringstream in(bytes);
  std::vector<std::pair<std::filesystem::path, Sheet>> read;
  read.emplace_back(utf8Path("hárok.csv"), readSheet(in));
  const SheetImport import = matchSheets(fixture.semester, fixture.schools, 1, std::move(read));
  EXPECT_EQ(import.refused, std::vector<std::string>{win1250(
                                "Hárok 'hárok.csv': úvodzovky otvorené na riadku 3 sa nikde nezatvárajú, preto riadky 3 "
                                "až 5 sa nenačítali.")});
  EXPECT_EQ(ChangeTexts(previewOf(import, fixture.semester)), (std::vector<std::string>{"0/1: 5 -> 4"}));
}

TEST(SheetImport, FilesThatAreNoSheetOrOfAnotherSeriesAreRefusedByNameAndTheOthersLoad) {
  ImportFixture fixture;
  auto good = fixture.handOut();
  good[2][P(1)] = "4";
  auto otherSeries = fixture.handOut();
  otherSeries[0][0] = "Kľúč (3. séria)";
  ScratchFolder folder;
  auto save = [&](const std::string& name, const SheetCells& rows) {
    writeWholeFile(folder / name, sheetBytes(rows));
    return folder / name;
  };
  writeWholeFile(folder / "obrázok.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  const std::vector<std::filesystem::path> files{folder / "obrázok.png", save("dobrý.csv", good), folder / "chýba.csv",
                                                 save("tretia.csv", otherSeries)};
  const SheetImport import = importSheets(fixture.semester, fixture.schools, 1, files);
  ASSERT_EQ(import.refused.size(), 3u);
  EXPECT_NE(cp1250ToUtf8(import.refused[0]).find("obrázok.png' nie je hárok pre opravovateľov"), std::string::npos)
      << cp1250ToUtf8(import.refused[0]);
  EXPECT_NE(cp1250ToUtf8(import.refused[1]).find("chýba.csv"), std::string::npos);
  EXPECT_NE(cp1250ToUtf8(import.refused[2]).find("tretia.csv' je pre 3. sériu"), std::string::npos)
      << cp1250ToUtf8(import.refused[2]);
  EXPECT_EQ(import.files, (std::vector<std::filesystem::path>{folder / "dobrý.csv"}));
  EXPECT_EQ(ChangeTexts(previewOf(import, fixture.semester)), (std::vector<std::string>{"1/1: -1 -> 4"}));
}

}  // namespace
