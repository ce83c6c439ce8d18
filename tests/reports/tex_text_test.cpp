// Data texts in TeX: every character TeX would not print as itself.

#include <cstdio>
#include <string>

#include "reports/reports.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

struct Escape {
  const char* data;
  const char* tex;
};

const Escape kEscapes[] = {
    {"\\", "{\\tt\\char92}"}, {"{", "{\\tt\\char123}"}, {"}", "{\\tt\\char125}"}, {"_", "{\\tt\\char95}"},
    {"^", "{\\tt\\char94}"},  {"~", "{\\tt\\char126}"}, {"\"", "{\\tt\\char34}"}, {"$", "\\$"},
    {"&", "\\&"},             {"#", "\\#"},             {"%", "\\%"},             {"<", "$<$"},
    {">", "$>$"},             {"|", "$|$"},             {"!", "{\\char33}"},
    // Printed as themselves: letters of the code page, '@' outside e-mails,
    // TeX's other punctuation.
    {"Ďurčo Ľudo @ ./-:;,()[]*+='`?", "Ďurčo Ľudo @ ./-:;,()[]*+='`?"},
    {"\\input{/etc/passwd}", "{\\tt\\char92}input{\\tt\\char123}/etc/passwd{\\tt\\char125}"},
};

TEST(TexText, WritesSpecialCharactersSoThatTheyPrintAsThemselves) {
  for (const Escape& escape : kEscapes) EXPECT_EQ(TexText(Win1250(escape.data)), Win1250(escape.tex)) << escape.data;
}

// Every control byte, and only those, is written as ^^ and its hex digits.
TEST(TexText, WritesControlBytesAsTheirHexDigits) {
  for (int byte = 0; byte < 0x100; ++byte) {
    const std::string data(1, static_cast<char>(byte));
    const bool control = byte < 0x20 || byte == 0x7F;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    if (control)
      EXPECT_EQ(TexText(data), std::string("{\\tt\\char94\\char94 ") + hex + "}") << hex;
    else
      EXPECT_EQ(TexText(data).find("\\char94\\char94"), std::string::npos) << hex;
  }
  EXPECT_EQ(TexText(std::string("a\tb\n\0c\r\x1a", 8)),
            "a{\\tt\\char94\\char94 09}b{\\tt\\char94\\char94 0a}{\\tt\\char94\\char94 00}c"
            "{\\tt\\char94\\char94 0d}{\\tt\\char94\\char94 1a}");
}

class TexForms : public CoreTest {};

TEST_F(TexForms, ANicknameWithTheCellSeparatorStaysInItsCell) {
  App().Schools = {MakeSchool("GAB")};
  Riesitel solver = MakeSolver("Abel", 7);
  solver.Nickname = "a!b";
  App().ByNick = true;
  solver.Rank = 1;
  EXPECT_EQ(TexRow(solver, 1).substr(0, 25), "\\hfil 1.!a{\\char33}b!GAB!");
}

TEST_F(TexForms, CodesShowADotAsACentredDotAndEscapeTheRest) {
  EXPECT_EQ(TexCode(nullptr), "");
  const Skola dotted = MakeSchool(".Z&S");
  EXPECT_EQ(TexCode(&dotted), "$\\cdot$Z\\&S");
  const Skola dotOnly = MakeSchool(".");
  EXPECT_EQ(TexCode(&dotOnly), "$\\cdot$");
  const Skola inner = MakeSchool("G.A_B");
  EXPECT_EQ(TexCode(&inner), "G.A{\\tt\\char95}B");
}

TEST_F(TexForms, EmailsKeepTheirAtSigns) {
  Riesitel solver;
  solver.Email = "a_b@c@d.sk";
  EXPECT_EQ(TexEmail(solver), "a{\\tt\\char95}b\\@c\\@d.sk");
  solver.Email.clear();
  EXPECT_EQ(TexEmail(solver), "");
}

}  // namespace
