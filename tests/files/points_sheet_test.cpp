// Reading correctors' sheets as spreadsheets save them, and the key that
// finds a solver again.

#include "files/points_sheet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files/file_errors.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "support/failing_stream.h"
#include "support/scratch_folder.h"

namespace {

// A row as one text: key|surname|first name|school|points 1..9 joined by ",".
std::string RowText(const SheetRow& row) {
  // The text starts with the row's number in the table, as in "2:1-bcdf|...". The names come in
  // Windows-1250 and are turned into UTF-8 to match the literals below; key, school and points are
  // joined as stored.
  std::string text = std::to_string(row.row) + ":" + row.key + "|" + cp1250ToUtf8(row.surname) + "|" +
                     cp1250ToUtf8(row.firstName) + "|" + row.school + "|";
  // A problem without points still gets its comma, so the nine places stay fixed: "5,,,,,,,," is a
  // 5 for problem 1 and nothing for the other eight.
  for (size_t i = 0; i < row.points.size(); ++i) text += (i ? "," : "") + row.points[i];
  return text;
}

Sheet Read(const std::string& bytes) {
  std::istringstream in(bytes);
  return readSheet(in);
}

struct ReadCase {
  const char* name;
  // A std::string and not a C string, because the UTF-16 inputs hold zero bytes.
  std::string bytes;
  int series;
  std::vector<std::string> rows;
};

// Kept apart from the text that follows it: a hex escape takes in the hex digits after it, so a
// letter from a to f written straight after the mark would become part of the escape.
const std::string kBom = "\xEF\xBB\xBF";

// Rows of a title above the captions.
std::string Titles(int rows) {
  std::string text;
  for (int i = 0; i < rows; ++i) text += "Body;;\r\n";
  return text;
}

// UTF-8 text as UTF-16 with its byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  // Going through Windows-1250 gives one byte per character, and its characters fit one 16-bit
  // unit each, so no surrogate pairs are needed. Š is U+0160: high byte 01, low byte 60, written
  // as 60 01 in little endian and 01 60 in big endian.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  const std::string cp1250 = win1250(utf8);
  for (const char c : cp1250) {
    // Without the cast a byte above 7F would be negative where char is signed, and would widen to
    // a wrong code.
    const char32_t ch = cp1250ToUnicode(static_cast<unsigned char>(c));
    const char high = static_cast<char>(ch >> 8);
    const char low = static_cast<char>(ch & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}
// The series number sits inside the key's caption. Problem 1 is the sixth field, which is why rows
// below have four semicolons between a surname and the first points: "1-bcdf;Abel;;;;5".
const std::string kCaptions = "Kľúč (2. séria);Priezvisko;Meno;Škola;Ročník;1;2;3;4;5;6;7;8;9";

TEST(ReadSheet, ReadsWhatSpreadsheetsSave) {
  // Row numbers count the table's rows from 1, titles, captions and empty rows included: a title,
  // the captions and two empty rows put Abel in row 5. A line end inside quotes starts no new row,
  // so the row after the quoted school is 3. With ten titles the captions are row 11 and Abel is
  // row 12.
  const std::vector<ReadCase> cases = {
      {"UTF-8 with a BOM, ';', CR LF",
       kBom + kCaptions + "\r\n1-bcdf;Šťastný;Ján;GAB;2;-;3;-;9;;;;;7\r\n",
       2,
       {"2:1-bcdf|Šťastný|Ján|GAB|-,3,-,9,,,,,7"}},
      {"UTF-8 without a BOM, ',', LF, quoted as Calc quotes",
       "\"Kľúč (1. séria)\",\"Priezvisko\",\"Meno\",\"Škola\",\"Ročník\",1,2,3,4,5,6,7,8,9\n"
       "\"1-bcdf\",\"Šťastný\",\"Ján\",\"GAB\",2,\"-\",3,\"-\",9,\"-\",\"-\",\"-\",\"-\",\"-\"\n",
       1,
       {"2:1-bcdf|Šťastný|Ján|GAB|-,3,-,9,-,-,-,-,-"}},
      {"Windows-1250, ';'",
       win1250(kCaptions + "\r\n1-bcdf;Šťastný;Ján;GAB;2;1;2;3;4;5;6;7;8;9\r\n"),
       2,
       {"2:1-bcdf|Šťastný|Ján|GAB|1,2,3,4,5,6,7,8,9"}},
      {"tab, lone CR",
       "Kľúč (3. séria)\tPriezvisko\tMeno\t1\r1-bcdf\tNovák\tJán\t5\r2-cdfg\tAbel\tEma\t\r",
       3,
       {"2:1-bcdf|Novák|Ján||5,,,,,,,,", "3:2-cdfg|Abel|Ema||,,,,,,,,"}},
      {"a caption in other case and with blanks, a comma in a quoted caption",
       "\" kľúč (2. SÉRIA) \",\"Meno, krstné\",PRIEZVISKO , 4 \r\n3-bcdf,Ján,Novák,  8 \r\n",
       2,
       {"2:3-bcdf|Novák|||,,,8,,,,,"}},
      {"RFC 4180: separators, quotes and a line end inside quotes",
       kCaptions + "\r\n\"1-bcdf\";\"Nov;ák\";\"Ján \"\"Jano\"\"\";\"A\r\nB\";1;\"5\";;;;;;;;\r\n2-bcdf;x;y;z;1;6\r\n",
       2,
       {"2:1-bcdf|Nov;ák|Ján \"Jano\"|A\r\nB|5,,,,,,,,", "3:2-bcdf|x|y|z|6,,,,,,,,"}},
      {"columns in another order, some absent, one the corrector added",
       "Poznámka;9;Kľúč (2. séria);3;Meno\r\nok;7;1-bcdf;2;Ján\r\n",
       2,
       {"2:1-bcdf||Ján||,,2,,,,,,7"}},
      {"a title above the captions, empty rows and a short row",
       "Body 2. série;;\r\n" + kCaptions + "\r\n;;;;;;;;\r\n\r\n1-bcdf;Abel\r\n",
       2,
       {"5:1-bcdf|Abel|||,,,,,,,,"}},
      {"the formula guard taken off, other apostrophes kept",
       kCaptions + "\r\n1-bcdf;'=Abel;' -Ema;'t Hooft;1;1\r\n",
       2,
       {"2:1-bcdf|=Abel|-Ema|'t Hooft|1,,,,,,,,"}},
      {"UTF-16 little endian with a BOM, tabs: a spreadsheet's \"Unicode text\"",
       Utf16("Kľúč (1. séria)\tPriezvisko\t1\r\n1-bcdf\tŠťastný\t7\r\n", false),
       1,
       {"2:1-bcdf|Šťastný|||7,,,,,,,,"}},
      {"UTF-16 big endian with a BOM",
       Utf16("Kľúč (3. séria)\tMeno\t9\r\n1-bcdf\tĽudo\t-\r\n", true),
       3,
       {"2:1-bcdf||Ľudo||,,,,,,,,-"}},
      {"ten title rows, as many as may be above the captions",
       Titles(10) + kCaptions + "\r\n1-bcdf;Abel;;;;5\r\n",
       2,
       {"12:1-bcdf|Abel|||5,,,,,,,,"}},
      {"full-width and Arabic-Indic digits are the digits they are",
       kCaptions + "\r\n１-bcdf;Abel;;;;３;٧;۹\r\n",
       2,
       {"2:1-bcdf|Abel|||3,7,9,,,,,,"}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Points are still text here: "-" and an empty cell stay apart, and blanks around a value are
    // gone, so "  8 " is expected as "8".
    const Sheet sheet = Read(c.bytes);
    EXPECT_EQ(sheet.series, c.series);
    std::vector<std::string> rows;
    for (const SheetRow& row : sheet.rows) rows.push_back(RowText(row));
    EXPECT_EQ(rows, c.rows);
  }
}

// A quote that opens a field and never closes takes the rest of the table
// into that field: nothing from its row on is read, and the sheet says
// where it began and how far it reached, for the preview to tell.
TEST(ReadSheet, AnUnclosedQuoteIsNamedWithTheRowsItSwallowed) {
  // The captions are row 1, so the quote before Cyril opens in row 4. The loop adds rows 5 to 21,
  // whose keys run one behind the row number because the captions have none.
  std::string bytes = kCaptions + "\r\n1-bcdf;Abel;;;;5\r\n2-bcdf;Bors;;;;6\r\n3-bcdf;\"Cyril;;;;7\r\n";
  for (int row = 5; row <= 21; ++row) bytes += std::to_string(row - 1) + "-bcdf;X;;;;" + (row == 11 ? "9" : "") + "\r\n";
  const Sheet sheet = Read(bytes);
  std::vector<std::string> rows;
  for (const SheetRow& row : sheet.rows) rows.push_back(RowText(row));
  // Row 4 is missing as a whole, although its key stands before the quote.
  EXPECT_EQ(rows, (std::vector<std::string>{"2:1-bcdf|Abel|||5,,,,,,,,", "3:2-bcdf|Bors|||6,,,,,,,,"}));
  EXPECT_EQ(sheet.openQuoteRow, 4u);
  // The line end after row 21 lies inside the open field too, but does not count as a row 22.
  EXPECT_EQ(sheet.lastSwallowedRow, 21u);
  EXPECT_EQ(Read(kCaptions + "\r\n1-bcdf;\"Abel").lastSwallowedRow, 2u);
  // Rows count from 1, which leaves 0 free to mean that no quote stayed open.
  EXPECT_EQ(Read(kCaptions + "\r\n1-bcdf;Abel\r\n").openQuoteRow, 0u);
}

TEST(ReadSheet, KnowsWhichColumnsTheSheetHas) {
  const Sheet sheet = Read("9;Kľúč (2. séria);3;Meno\r\n");
  // The index is the problem less one and the value is the column counted from 0, with -1 for a
  // problem the sheet lacks. Caption "9" in the first column gives 0 at index 8; "3" in the third
  // gives 2 at index 2.
  EXPECT_EQ(sheet.problemColumn, (std::array<int, kProblems>{-1, -1, 2, -1, -1, -1, -1, -1, 0}));
  EXPECT_TRUE(sheet.hasFirstName);
  EXPECT_FALSE(sheet.hasSurname);
  EXPECT_FALSE(sheet.hasSchool);
  // Captions with no rows under them are a valid, empty sheet and not an error.
  EXPECT_TRUE(sheet.rows.empty());
}

TEST(ReadSheet, NoSheetIsRefusedNamingTheFile) {
  // The binary case passes its length of 8, since a plain literal would stop at the first zero
  // byte. A key caption with no series counts as no key column, while one with series 4 is
  // recognised and gets its own message. Eleven titles are one more than the reader accepts above
  // the captions.
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "je prázdny"},
      {"only a BOM and line ends", kBom + "\r\n\r\n", "je prázdny"},
      {"binary", std::string("PK\x03\x04\x14\0\0\0", 8) + kCaptions, "nie je to text"},
      {"another table", kBom + "Poradie;Meno;Škola;Ročník;1;2\r\n1;Abel Ema;GAB;2;5;-\r\n", "nemá stĺpec kľúča"},
      {"a key caption without a series", "Kľúč;1;2\r\n1-bcdf;1;2\r\n", "nemá stĺpec kľúča"},
      {"a key caption of series 4", "Kľúč (4. séria);1;2\r\n",
       "stĺpec kľúča „Kľúč (4. séria)“ menuje sériu, ktorú semester nemá (má série 1 až 3)"},
      {"eleven title rows", Titles(11) + kCaptions + "\r\n", "nemá stĺpec kľúča"},
      {"UTF-8 and Windows-1250 mixed", kCaptions + "\r\n1-bcdf;Novák\r\n" + win1250("2-bcdf;Kráľ\r\n"),
       "mieša dve kódovania: je v UTF-8, no riadok 3 má bajty, ktoré v UTF-8 nie sú (asi Windows-1250); uložte ho znova "
       "celý v jednom kódovaní"},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / "hárok.csv";
    writeWholeFile(file, c.bytes);
    try {
      readSheetFile(file);
      ADD_FAILURE() << "read as a sheet";
    } catch (const FileError& error) {
      EXPECT_EQ(error.problem(), FileProblem::NotASheet);
      // The error's text is in Windows-1250, so it is converted before the search for the accented
      // file name and the reason.
      const std::string text = cp1250ToUtf8(error.text());
      EXPECT_NE(text.find("hárok.csv"), std::string::npos) << text;
      EXPECT_NE(text.find(c.why), std::string::npos) << text;
    }
  }
}

TEST(ReadSheet, AStreamThatFailsIsAReadError) {
  FailingInBuf buffer(kCaptions + "\r\n1-bcdf;Abel;Ema;GAB;1;1\r\n", 20);
  std::istream in(&buffer);
  try {
    // A read that breaks off must not pass for a short sheet, nor be reported as NotASheet, which
    // would blame the contents.
    readSheet(in);
    ADD_FAILURE() << "read";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::ReadError);
  }
}

TEST(SheetKey, FindsTheSolverByPlaceAndNameCheck) {
  Solver stastny = Solver::blank();
  stastny.setSurname(win1250("Šťastný"));
  stastny.setFirstName(win1250("Ján"));
  Solver shouted = stastny;
  shouted.setSurname("STASTNY");
  Solver swapped = Solver::blank();
  swapped.setSurname(win1250("Ján"));
  swapped.setFirstName(win1250("Šťastný"));
  Solver other = stastny;
  other.setFirstName("Jana");

  // The index counts from 0 and the key from 1, so index 16 is written as 17; parsing takes the
  // one off again.
  const std::string key = sheetKey(16, stastny);
  ASSERT_EQ(key.substr(0, 3), "17-");
  const auto parsed = parseSheetKey(" " + key + " ");
  // ASSERT, not EXPECT: the lines below dereference the optional, which must not be empty.
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->index, 16u);
  EXPECT_EQ(parsed->check, nameCheck(stastny));
  EXPECT_EQ(nameCheck(shouted), nameCheck(stastny)) << "case and marks do not count";
  // The same two words in each other's place give another check, so it depends on which one is the
  // surname.
  EXPECT_NE(nameCheck(swapped), nameCheck(stastny));
  EXPECT_NE(nameCheck(other), nameCheck(stastny));
  EXPECT_EQ(nameCheck(stastny).find_first_of("aeiouy"), std::string::npos) << "no word, no date";

  // A place of 0 is refused because places start at 1. The check must have exactly four letters,
  // so three or five fail, and so do vowels, which a check does not contain.
  for (const char* bad :
       {"", "17", "17-", "0-bcdf", "-bcdf", "x7-bcdf", "17-bcd", "17-bcdfg", "17-aeio", "17 bcdf", "12345678901-bcdf"})
    EXPECT_FALSE(parseSheetKey(bad)) << bad;
  EXPECT_TRUE(parseSheetKey("17-BCDF")) << "a spreadsheet may change the case";
}

TEST(SheetValue, EmptyMeansNoChangeAndOnlyDashOrADigitIsValid) {
  // An empty cell, a dash and an invalid cell share points of -1, so a caller has to look at given
  // and valid before using the number.
  const struct {
    const char* cell;
    bool given, valid;
    int32_t points;
  } cases[] = {
      {"", false, true, -1},  {"  ", false, true, -1}, {"-", true, true, -1},   {" 7 ", true, true, 7},
      {"0", true, true, 0},   {"9", true, true, 9},    {"10", true, false, -1}, {"7,5", true, false, -1},
      {"x", true, false, -1}, {"--", true, false, -1}, {"-1", true, false, -1},
  };
  for (const auto& c : cases) {
    const SheetValue value = sheetValue(c.cell);
    EXPECT_EQ(value.given, c.given) << c.cell;
    EXPECT_EQ(value.valid, c.valid) << c.cell;
    EXPECT_EQ(value.points, c.points) << c.cell;
  }
  EXPECT_EQ(columnName(0), "A");
  // Columns count from 0, so 13 is the last of the fourteen columns in kCaptions, problem 9. After
  // Z, which is 25, names go on with two letters.
  EXPECT_EQ(columnName(13), "N");
  EXPECT_EQ(columnName(26), "AA");
}

}  // namespace
