// Reading the tables that online forms and spreadsheets export: the
// encoding and the separator found from the bytes, quoted fields with line
// breaks, and what is no table.

#include "files/table_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files/file_errors.h"
#include "records/cp1250.h"
#include "support/failing_stream.h"

namespace {

// The rows as one text: cells joined by "|", rows by " / ".
std::string RowsText(const Table& table) {
  // Cells are joined without conversion: readTable already gives UTF-8, also for Windows-1250
  // input.
  std::string text;
  for (const auto& row : table.rows) {
    if (!text.empty()) text += " / ";
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "|" : "") + row[i];
  }
  return text;
}

Table Read(const std::string& bytes) {
  std::istringstream in(bytes);
  return readTable(in);
}

TEST(ReadTable, FindsEncodingAndSeparator) {
  // In the case with commas inside ";" rows, both data rows hold one comma and one semicolon, but
  // the caption row has only the semicolon. A row of just "," has two empty cells and is left out
  // like a blank line. A comma or a line break inside quotes belongs to its cell.
  const struct {
    const char* name;
    std::string bytes;
    char separator;
    std::string rows;
  } cases[] = {
      {"a form's UTF-8 with ',' and quotes", "Meno,Škola\r\n\"Ján\",\"Gymnázium Ľ. Štúra, Trenčín\"\r\n", ',',
       "Meno|Škola / Ján|Gymnázium Ľ. Štúra, Trenčín"},
      {"a BOM and ';'", "\xEF\xBB\xBFMeno;Priezvisko\nÉva;Kováčová\n", ';', "Meno|Priezvisko / Éva|Kováčová"},
      {"Windows-1250 and ';'", win1250("Meno;Škola\r\nĽuboš;ZŠ Hradská 1, Žilina\r\n"), ';',
       "Meno|Škola / Ľuboš|ZŠ Hradská 1, Žilina"},
      {"tab", "Meno\tRočník\nJán\t9. ročník\n", '\t', "Meno|Ročník / Ján|9. ročník"},
      {"a quoted line break and quotes doubled",
       "Meno,Adresa\n\"Ján \"\"Jano\"\"\",\"Hlavná 1\nŽilina\"\nEma,Dlhá 5\n", ',',
       "Meno|Adresa / Ján \"Jano\"|Hlavná 1\nŽilina / Ema|Dlhá 5"},
      {"commas inside ';' rows do not split", "Meno;Škola\nJán;Gymnázium, Trenčín\nEma;ZŠ, Žilina\n", ';',
       "Meno|Škola / Ján|Gymnázium, Trenčín / Ema|ZŠ, Žilina"},
      {"empty rows left out, no line end at the end", "Meno,Ročník\n\n,\nJán,9", ',', "Meno|Ročník / Ján|9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Table table = Read(c.bytes);
    // The separator is checked on its own, because a wrong guess is easier to see here than in the
    // joined cells.
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_EQ(RowsText(table), c.rows);
  }
}

TEST(ReadTable, RefusesWhatIsNoTable) {
  // A tab among nothing but blanks does not make a table: that input is reported as empty, not as
  // tab-separated. The ZIP bytes need their length of 8, since a plain literal would end at the
  // first zero byte.
  const struct {
    const char* name;
    std::string bytes;
    const char* detail;
  } cases[] = {
      {"an empty file", "", "je prázdny"},
      {"blanks and line ends", " \r\n\t\n", "je prázdny"},
      {"a BOM alone", "\xEF\xBB\xBF", "je prázdny"},
      {"a ZIP read as text", std::string("PK\x03\x04\x14\0\0\0", 8), "nie je to text"},
      {"a letter", "Milí organizátori\nposielam prihlášku\n",
       "nemá stĺpce oddelené čiarkou, bodkočiarkou ani tabulátorom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Read(c.bytes);
      // Reached only if nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "read";
    } catch (const FileError& error) {
      EXPECT_EQ(error.problem(), FileProblem::NotATable);
      // The detail is the bare reason in Windows-1250, so it is converted and compared whole.
      EXPECT_EQ(cp1250ToUtf8(error.detail()), c.detail);
    }
  }
}

TEST(ReadTable, NamesTheFileAndReportsAFailingStream) {
  FailingInBuf buffer("Meno,Ročník\nJán,9\nEma,1\n", 10);
  std::istream in(&buffer);
  // The inner handler checks which problem it was and throws the error again, so that EXPECT_THROW
  // still sees it. Without the rethrow the statement would end normally and the test would fail.
  EXPECT_THROW(
      try { readTable(in); } catch (const FileError& error) {
        EXPECT_EQ(error.problem(), FileProblem::ReadError);
        throw;
      },
      FileError);
  try {
    readTableFile("/nonexistent/prihlasky.csv");
    ADD_FAILURE() << "read";
  } catch (const FileError& error) {
    // A stream has no name, but reading by path must put that path into the error.
    EXPECT_EQ(error.file(), std::filesystem::path("/nonexistent/prihlasky.csv"));
  }
}

}  // namespace
