// The web page's text escaping and the spreadsheet table read back as a
// spreadsheet reads it.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "records/cp1250.h"
#include "reports/publish.h"
#include "support/builders.h"

namespace {

TEST(HtmlText, NoDataTextBecomesMarkupAndEveryByteStaysValid) {
  struct Case {
    std::string data;  // Windows-1250
    std::string html;  // UTF-8
  };
  // The literal with \x01 is split because a hex escape takes every hex digit that follows, so
  // "\x01b" would be one byte. The one starting with \0 needs its length, since a plain C string
  // would end there. "&amp;" is escaped again so that the page shows exactly the data.
  const Case cases[] = {
      {"", ""},
      {"Plain", "Plain"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a&b \"c\"", "a&amp;b &quot;c&quot;"},
      {"&amp;", "&amp;amp;"},
      {win1250("Ďurčová Šťastná"), "Ďurčová Šťastná"},
      {win1250("·A"), "·A"},
      // Control bytes as the TeX reports show them; 81 is one of the bytes
      // Windows-1250 leaves unassigned, read as a C1 control.
      {std::string("a\x01"
                   "b"),
       "a<span class=\"ctl\">^^01</span>b"},
      {std::string("\x1f\n\t"),
       "<span class=\"ctl\">^^1f</span><span class=\"ctl\">^^0a</span><span class=\"ctl\">^^09</span>"},
      {std::string("\x7f\x81"), "<span class=\"ctl\">^^7f</span><span class=\"ctl\">^^81</span>"},
      {std::string("\0x", 2), "<span class=\"ctl\">^^00</span>x"},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlText(c.data), c.html) << cp1250ToUtf8(c.data);
}

// A reader of RFC 4180 with ";" between fields: rows end at CR LF outside
// quotes; inside quotes anything goes and "" is one quote.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Must be tested before the closing quote. In """Jo""" the first quote opens the field, the
      // next two give one quote, the two after Jo give another and the last one closes it.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        // Only ends the quoting; the field is stored when the separator or the line end arrives.
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      // A quote may open a field only at its start. The check does not stop the parsing, so the
      // rows read are still returned for comparison.
      EXPECT_TRUE(field.empty()) << "a quote inside an unquoted field";
      quoted = true;
    } else if (c == ';') {
      row.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The line end closes the last field as well, so an empty field after a final ";" still
      // counts as a cell.
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
      ++i;
    } else {
      EXPECT_TRUE(c != '\r' && c != '\n') << "a bare line end outside quotes";
      field += c;
    }
  }
  EXPECT_FALSE(quoted) << "an unclosed quote";
  // Each CR LF clears both, so anything left here belongs to a row that was never ended.
  EXPECT_TRUE(row.empty() && field.empty()) << "the last row has no CR LF";
  return rows;
}

TEST(CsvRanking, ReadBackGivesTheShownCells) {
  SchoolList schools{makeSchool(".GAB"), makeSchool("a;\"b\"")};
  Semester semester;
  Solver first = makeSolver("Ďuriš; \"Dodo\"", 31, 0, 2);
  first.setFirstName(win1250("Ján\nml."));
  first.cell(1, 1) = 9;
  first.cell(1, 2) = 0;
  first.cell(1, 9) = 12;
  // Cell 10 is what the "Séria" column shows. It is set by hand to match the problems: 9 + 0 + 12
  // = 21. The total of 31 is given separately to makeSolver.
  first.cell(1, 10) = 21;
  Solver second = makeSolver("=SUM(A1)", 30, 7, 9);  // no such school
  second.setFirstName("");
  Solver third = makeSolver("Plain", 1, 1, 1);
  third.setFirstName("\r\"");
  third.setNickname("-1");
  for (Solver* solver : {&first, &second, &third}) semester.solvers.push_back(*solver);
  // A name cell is the surname, a blank and the first name, so an empty first name leaves a
  // trailing blank. The line feed and the carriage return turn into ^^0a and ^^0d.
  const auto names = std::vector<std::string>{"Ďuriš; \"Dodo\" Ján^^0aml.", "'=SUM(A1) ", "Plain ^^0d\""};

  // The second round shows nicknames instead: the two solvers without one get an empty cell rather
  // than their name, and "-1" is guarded like a name.
  for (const bool byNickname : {false, true}) {
    SCOPED_TRACE(byNickname ? "nicknames" : "names");
    const ViewSettings settings{1, true, byNickname};
    buildView(semester, settings);
    std::ostringstream bytes;
    TextWriter out(bytes);
    writeCsvRanking(ReportContext{semester, schools, settings}, out);
    const std::string text = bytes.str();
    // Fatal, since the parser is given the text from the fourth byte on and would otherwise lose
    // real data.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const auto rows = ParseCsv(std::string_view(text).substr(3));
    const std::vector<std::vector<std::string>> expected{
        {"Poradie", byNickname ? "Prezývka" : "Meno", "Škola", "Ročník", "1", "2", "3", "4", "5", "6", "7", "8", "9",
         "Séria", "Súčet"},
        {"1", byNickname ? "" : names[0], "·GAB", "2", "9", "0", "", "", "", "", "", "", "12", "21", "31"},
        {"2", byNickname ? "" : names[1], "", "9", "", "", "", "", "", "", "", "", "", "0", "30"},
        {"3", byNickname ? "'-1" : names[2], "a;\"b\"", "1", "", "", "", "", "", "", "", "", "", "0", "1"},
    };
    EXPECT_EQ(rows, expected);
  }
}

// A name cell as a spreadsheet reads it: control characters as their
// placeholders, so no cell holds a line end; a formula's sign after any
// blanks still gets the apostrophe.
TEST(CsvRanking, NameCellsShowControlsAndNeverStartAFormula) {
  // The guard looks at the joined cell, not at each name: with an empty surname the joining blank
  // comes first and "=1+1" still counts as a formula, while "A =1" does not, because A leads. A
  // control byte before the sign needs no apostrophe, as its placeholder already starts the cell
  // with "^".
  const struct {
    std::string surname, firstName;  // Windows-1250
    std::string cell;                // UTF-8, as read back
  } cases[] = {
      {"", "=1+1", "' =1+1"},
      {"  ", "@SUM(A1)", "'   @SUM(A1)"},
      {"", "-2", "' -2"},
      {" +A", "B", "' +A B"},
      {"A", "=1", "A =1"},
      {"\t=1", "x", "^^09=1 x"},
      {"\r\n=1", "x", "^^0d^^0a=1 x"},
      {"Nov\x1b[2J\x07", "\x7f", "Nov^^1b[2J^^07 ^^7f"},
      {std::string("\0\x08\x0b\x0c", 4), "\x81", "^^00^^08^^0b^^0c ^^81"},
      {win1250("Ďurič"), "\"J\"", "Ďurič \"J\""},
  };
  const SchoolList schools{makeSchool("GAB")};
  for (const auto& c : cases) {
    Semester semester;
    Solver solver = makeSolver("", 1);
    // Set through the setter because the cases already hold Windows-1250 bytes, while makeSolver
    // is given its surnames in UTF-8 in these tests.
    solver.setSurname(c.surname);
    solver.setFirstName(c.firstName);
    semester.solvers.push_back(solver);
    const ViewSettings settings{1, false, false};
    buildView(semester, settings);
    std::ostringstream bytes;
    TextWriter out(bytes);
    writeCsvRanking(ReportContext{semester, schools, settings}, out);
    // The temporary string lives until the end of this statement, and the parser copies the fields
    // out, so the rows stay valid.
    const auto rows = ParseCsv(std::string_view(bytes.str()).substr(3));
    // The heading and one solver. Fatal, because the next line indexes into the second row.
    ASSERT_EQ(rows.size(), 2u) << c.cell;
    EXPECT_EQ(rows[1][1], c.cell);
  }
}

// A quote, a semicolon, a CR or an LF calls for quotes; a comma does not, as it separates nothing
// here. A lone quote is doubled and then enclosed, which gives four.
TEST(CsvRanking, QuotesOnlyFieldsThatNeedIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},           {"abc", "abc"},       {"a b,c", "a b,c"},   {"a;b", "\"a;b\""},
      {"\"", "\"\"\"\""}, {"x\ny", "\"x\ny\""}, {"x\ry", "\"x\ry\""}, {"'", "'"},
  };
  for (const auto& [field, written] : cases) EXPECT_EQ(csvField(field), written) << field;
}

}  // namespace
