// The correctors' sheet as written, and read back by the sheet reader.

#include <gtest/gtest.h>

#include <sstream>

#include "files/points_sheet.h"
#include "records/cp1250.h"
#include "reports/publish.h"
#include "scoring/ranking_view.h"
#include "support/builders.h"

namespace {

// Three solvers whose stored order (3, 20 and 10 points) differs from their order by points, with
// texts that need a guard or quotes. The tests compare the written sheet with these same records,
// by their index in the semester.
struct SheetFixture {
  SchoolList schools{makeSchool("GAB"), makeSchool(".ZS")};
  Semester semester;
  SheetFixture() {
    Solver abel = makeSolver("Ábel", 3, 0, 2);
    abel.setFirstName("Ema");
    abel.cell(2, 1) = 5;
    abel.cell(2, 9) = 12;  // more than a sheet can hold, as a semester file may
    Solver formula = makeSolver("=1+1", 20, 1, 9);
    formula.setFirstName(win1250(" -Ján"));
    formula.cell(2, 2) = 0;
    Solver lost = makeSolver("Bez;školy", 10, 7, 1);  // no such school
    lost.setFirstName("\"Jo\"");
    for (Solver* solver : {&abel, &formula, &lost}) semester.solvers.push_back(*solver);
  }
  // The view is built here for each call, as it depends on the settings and the writer lists the
  // solvers in its order.
  std::string write(const ViewSettings& settings) {
    buildView(semester, settings);
    std::ostringstream bytes;
    TextWriter out(bytes);
    writePointsSheet(ReportContext{semester, schools, settings}, out);
    return bytes.str();
  }
};

TEST(PointsSheet, WritesTheSeriesInTheListsOrderWithKeysAndGuardedTexts) {
  SheetFixture fixture;
  const std::string text = fixture.write(ViewSettings{2, true, false});
  const auto& solvers = fixture.semester.solvers;
  // By points the order is 20, 10, 3, so the keys carry the indexes 1, 2, 0. A "-" stands for no
  // points and differs from a given 0. The apostrophe goes before the blank in " -Ján", and school
  // 7, which is not in the list of two, leaves its field empty.
  const std::string expected =
      "\xEF\xBB\xBF"
      "Kľúč (2. séria);Priezvisko;Meno;Škola;Ročník;1;2;3;4;5;6;7;8;9\r\n" +
      sheetKey(1, solvers[1]) + ";'=1+1;' -Ján;.ZS;9;-;0;-;-;-;-;-;-;-\r\n" + sheetKey(2, solvers[2]) +
      ";\"Bez;školy\";\"\"\"Jo\"\"\";;1;-;-;-;-;-;-;-;-;-\r\n" + sheetKey(0, solvers[0]) +
      ";Ábel;Ema;GAB;2;5;-;-;-;-;-;-;-;12\r\n";
  EXPECT_EQ(text, expected);
}

TEST(PointsSheet, ReadsBackToTheSolversTextsAndPoints) {
  SheetFixture fixture;
  // With by-points off these solvers are listed in their stored order, which lets row i be
  // compared with solver i below.
  std::istringstream in(fixture.write(ViewSettings{2, false, false}));
  const Sheet sheet = readSheet(in);
  EXPECT_EQ(sheet.series, 2);
  EXPECT_TRUE(sheet.hasSurname && sheet.hasFirstName && sheet.hasSchool);
  ASSERT_EQ(sheet.rows.size(), fixture.semester.solvers.size());
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const SheetRow& row = sheet.rows[i];
    const Solver& solver = fixture.semester.solvers[i];
    const auto key = parseSheetKey(row.key);
    // Fatal, because the key is dereferenced in the next lines.
    ASSERT_TRUE(key);
    EXPECT_EQ(key->index, i);
    EXPECT_EQ(key->check, nameCheck(solver));
    EXPECT_EQ(row.surname, solver.surname());
    // The blank before "-Ján" does not survive the round trip, so it is cut from the expected text
    // too. A first name that is empty or all blanks would make substr throw here.
    EXPECT_EQ(row.firstName, std::string(solver.firstName().substr(solver.firstName().find_first_not_of(' '))));
    for (int problem = 1; problem <= kProblems; ++problem)
      EXPECT_EQ(row.points[static_cast<size_t>(problem - 1)], solver.pointsText(2, problem));
  }
}

}  // namespace
