// A registration table passed around as a workbook: LibreOffice Calc, run
// without a display, makes an .xlsx of a form's CSV, and the program reads
// the workbook (through LibreOffice too) to the same solvers as the CSV.
// Needs soffice (the test command installs libreoffice-calc-nogui);
// without it the test fails.

#include <gtest/gtest.h>

#include "app/registrations.h"
#include "files/datafiles.h"
#include "files/process.h"
#include "files/safe_save.h"
#include "records/cp1250.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWork = SEMINAR_REGISTRATION_WORK;
const fs::path kFixtures = SEMINAR_FIXTURES;

std::string SolversText(const Registrations& made) {
  std::string text;
  for (const RegistrationRow& row : made.rows) {
    for (const std::string_view field : row.solver.texts()) text += cp1250ToUtf8(field) + "|";
    text += std::to_string(row.solver.schoolIndex) + "|" + std::to_string(row.solver.grade) + "\n";
  }
  return text;
}

TEST(RegistrationWorkbook, ReadsToTheSameSolversAsItsCsv) {
  fs::remove_all(kWork);
  fs::create_directories(kWork / "xlsx");
  const fs::path csv = kWork / "prihlasky.csv";
  // Texts a spreadsheet would like to take for numbers or dates are kept
  // as texts by the quotes of the form's export and the "@" of Calc's
  // import below.
  writeWholeFile(csv,
                 "Časová pečiatka,Meno,Priezvisko,Škola,Ročník,E-mail,Telefón,Adresa\n"
                 "2026/09/01 10:00,Ľubomír,Šťastný,\"Gymnázium Ľ. Štúra, Trenčín\",kvinta,lubo@example.sk,"
                 "0900 123 456,\"Hlavná 1\nŽilina\"\n"
                 "2026/09/02 11:30,Ema,Kováčová,GJH Bratislava,9. ročník,ema@example.sk,+421 900 000 111,Dlhá 5\n"
                 "2026/09/03 08:15,Ján,Novák,ZŠ Hradská 1 Žilina,deviaty,,,\n");
  const ProgramRun run = runProgram(
      "soffice",
      {"-env:UserInstallation=file://" + pathArgument(kWork / "profile"), "--headless",
       "--infilter=CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2/8/2", "--convert-to", "xlsx", "--outdir",
       pathArgument(kWork / "xlsx"), pathArgument(csv)},
      kWork);
  ASSERT_TRUE(run.started) << "soffice not found (Debian: apt-get install libreoffice-calc-nogui)";
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const fs::path xlsx = kWork / "xlsx/prihlasky.xlsx";
  ASSERT_TRUE(fs::exists(xlsx)) << run.output;

  const SchoolList schools = loadSchoolFile(kFixtures / "registrations/schools.sko");
  const SchoolMatcher matcher(schools);
  const Semester semester;
  auto preview = [&](const fs::path& file) {
    const Table table = readTableFile(file);
    return previewRegistrations(table, guessColumns(table.rows.at(0)), false, semester, matcher);
  };
  const Registrations fromCsv = preview(csv);
  const Registrations fromWorkbook = preview(xlsx);
  EXPECT_EQ(fromWorkbook.captions, fromCsv.captions);
  EXPECT_EQ(SolversText(fromWorkbook), SolversText(fromCsv));
  EXPECT_EQ(SolversText(fromCsv),
            "Ľubomír|Šťastný||Hlavná 1 Žilina||lubo@example.sk||||0900 123 456|2|1\n"
            "Ema|Kováčová||Dlhá 5||ema@example.sk||||+421 900 000 111|0|9\n"
            "Ján|Novák|||||||||5|9\n");
}

}  // namespace
