// Data texts in TeX: every character TeX would not print as itself.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "reports/reports.h"
#include "support/builders.h"

namespace {

// Both texts are UTF-8 here and are converted to Windows-1250 only when compared, the encoding
// texText works in.
struct Escape {
  const char* data;
  const char* tex;
};

// The braces around \char end its number: without them a digit in the data after \char92 would be
// read as part of it. "!" is replaced because it separates the cells of a table row. The last case
// shows that the backslashes and braces put in are not escaped again.
const Escape kEscapes[] = {
    {"\\", "{\\tt\\char92}"},
    {"{", "{\\tt\\char123}"},
    {"}", "{\\tt\\char125}"},
    {"_", "{\\tt\\char95}"},
    {"^", "{\\tt\\char94}"},
    {"~", "{\\tt\\char126}"},
    {"\"", "{\\tt\\char34}"},
    {"$", "\\$"},
    {"&", "\\&"},
    {"#", "\\#"},
    {"%", "\\%"},
    {"<", "$<$"},
    {">", "$>$"},
    {"|", "$|$"},
    {"!", "{\\char33}"},
    // Printed as themselves: letters of the code page, '@' outside e-mails,
    // TeX's other punctuation.
    {"Ďurčo Ľudo @ ./-:;,()[]*+='`?", "Ďurčo Ľudo @ ./-:;,()[]*+='`?"},
    {"\\input{/etc/passwd}", "{\\tt\\char92}input{\\tt\\char123}/etc/passwd{\\tt\\char125}"},
};

TEST(TexText, WritesSpecialCharactersSoThatTheyPrintAsThemselves) {
  for (const Escape& escape : kEscapes) EXPECT_EQ(texText(win1250(escape.data)), win1250(escape.tex)) << escape.data;
}

// Every control byte, and only those, is written as ^^ and its hex digits.
TEST(TexText, WritesControlBytesAsTheirHexDigits) {
  // An int, because a counter of one byte could never reach 0x100 and the loop would not end.
  for (int byte = 0; byte < 0x100; ++byte) {
    const std::string data(1, static_cast<char>(byte));
    // Bytes from 0x80 on do not count as control bytes here, not even the unassigned 0x81, which
    // the web page does show as ^^81.
    const bool control = byte < 0x20 || byte == 0x7F;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    if (control)
      EXPECT_EQ(texText(data), std::string("{\\tt\\char94\\char94 ") + hex + "}") << hex;
    else
      EXPECT_EQ(texText(data).find("\\char94\\char94"), std::string::npos) << hex;
  }
  // The length of 8 keeps the text from ending at its NUL byte, so the test also covers what
  // follows a NUL.
  EXPECT_EQ(texText(std::string("a\tb\n\0c\r\x1a", 8)),
            "a{\\tt\\char94\\char94 09}b{\\tt\\char94\\char94 0a}{\\tt\\char94\\char94 00}c"
            "{\\tt\\char94\\char94 0d}{\\tt\\char94\\char94 1a}");
}

class TexForms : public ::testing::Test {};

TEST_F(TexForms, ANicknameWithTheCellSeparatorStaysInItsCell) {
  const SchoolList schools{makeSchool("GAB")};
  Solver solver = makeSolver("Abel", 7);
  solver.setNickname("a!b");
  solver.place = 1;
  const Semester semester;
  const ReportContext report{semester, schools, {1, false, true}};
  // The 25 characters reach just past the separator after GAB. An unescaped "!" in the nickname
  // would add a cell and push the school into the wrong column.
  EXPECT_EQ(texRow(solver, report).substr(0, 25), "\\hfil 1.!a{\\char33}b!GAB!");
}

// Only a leading dot is centred: "G.A_B" keeps its inner one. A null school gives an empty code,
// so callers may pass one.
TEST_F(TexForms, CodesShowADotAsACentredDotAndEscapeTheRest) {
  EXPECT_EQ(texCode(nullptr), "");
  const School dotted = makeSchool(".Z&S");
  EXPECT_EQ(texCode(&dotted), "$\\cdot$Z\\&S");
  const School dotOnly = makeSchool(".");
  EXPECT_EQ(texCode(&dotOnly), "$\\cdot$");
  const School inner = makeSchool("G.A_B");
  EXPECT_EQ(texCode(&inner), "G.A{\\tt\\char95}B");
}

// Each "@" becomes \@ in an e-mail, even a second one, whereas texText leaves it as it is.
TEST_F(TexForms, EmailsKeepTheirAtSigns) {
  Solver solver;
  solver.setEmail("a_b@c@d.sk");
  EXPECT_EQ(texEmail(solver), "a{\\tt\\char95}b\\@c\\@d.sk");
  solver.setEmail("");
  EXPECT_EQ(texEmail(solver), "");
}

}  // namespace
