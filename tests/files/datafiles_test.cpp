#include "files/datafiles.h"

#include <sstream>

#include <gtest/gtest.h>

#include "records/error.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

const std::string kEma =
    Win1250("Ema;Abel;3;1;ema;Dlhá 5;;;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28");
const std::string kBlankScores = ";-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0";

std::string Line(const std::string& head) { return head + kBlankScores; }

std::string Save(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  semester.SaveTo(out);
  return bytes.str();
}

}  // namespace

class DataFilesTest : public CoreTest {
 protected:
  std::unique_ptr<Semester> Read(const std::string& bytes) {
    TextReader in(bytes);
    return Semester::CreateFromFile(in);
  }
  std::string ReadError(const std::string& bytes) {
    try {
      Read(bytes);
    } catch (const SeminarError& error) {
      return error.what();
    }
    return "(loaded)";
  }
};

TEST_F(DataFilesTest, TheExampleLineReadsAndWritesBack) {
  const auto semester = Read(kEma + "\r\n");
  ASSERT_EQ(semester->Solvers.size(), 1u);
  const Riesitel& ema = semester->Solvers[0];
  EXPECT_EQ(ema.FirstName, "Ema");
  EXPECT_EQ(ema.Surname, "Abel");
  EXPECT_EQ(ema.SchoolIndex, 3);
  EXPECT_EQ(ema.Grade, 1);
  EXPECT_EQ(ema.Nickname, "ema");
  EXPECT_EQ(ema.Address, Win1250("Dlhá 5"));
  EXPECT_EQ(ema.Cell(1, 3), -1);
  EXPECT_EQ(ema.Cell(1, 4), 9);
  EXPECT_EQ(ema.Cell(2, 11), 28);
  EXPECT_EQ(ema.Rank, 0);
  EXPECT_FALSE(ema.CampMark);
  EXPECT_EQ(Save(*semester), kEma + "\r\n");
}

TEST_F(DataFilesTest, FieldsLandInTheirOwnPlaces) {
  const auto semester = Read(Line("F;S;1;2;N;A;M;E;W;B;I;P") + "\r\n");
  const Riesitel& s = semester->Solvers.at(0);
  EXPECT_EQ(s.FirstName + s.Surname + s.Nickname + s.Address + s.MailAddress + s.Email + s.Web + s.BirthNumber +
                s.IdCard + s.Phone,
            "FSNAMEWBIP");
  EXPECT_EQ(s.SchoolIndex, 1);
  EXPECT_EQ(s.Grade, 2);
}

TEST_F(DataFilesTest, ReadingShowsTheCountAndEnablesTheControls) {
  const auto semester = Read(kEma + "\r\n" + kEma + "\r\n");
  EXPECT_EQ(semester->Solvers.size(), 2u);
  EXPECT_EQ(sink.panels[0], "Riešitelia: 2");
  EXPECT_EQ(sink.enabled, 1);
  EXPECT_TRUE(semester->View.empty());
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(DataFilesTest, AnEmptyFileIsASemesterWithoutSolvers) {
  const auto semester = Read("");
  EXPECT_TRUE(semester->Solvers.empty());
  EXPECT_EQ(sink.enabled, 1);
}

TEST_F(DataFilesTest, LineVariantsThatStillLoad) {
  const std::pair<const char*, std::string> cases[] = {
      {"no line end after the last line", kEma},
      {"semicolon after the 45th field", kEma + ";\r\n"},
      {"fields beyond the 45th", kEma + ";junk;more\r\n"},
      {"1A after the last line", kEma + "\r\n\x1A garbage"},
      {"dash and blanks in number fields", Line("A;B; 7;-;;;;;;;;") + "\r\n"},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_EQ(ReadError(bytes), "(loaded)") << name;
  }
  const auto semester = Read(Line("A;B; 7;-;;;;;;;;"));
  EXPECT_EQ(semester->Solvers[0].SchoolIndex, 7);
  EXPECT_EQ(semester->Solvers[0].Grade, -1);
}

TEST_F(DataFilesTest, BadNumbersStopTheLoadAndQuoteTheField) {
  const std::pair<std::string, const char*> cases[] = {
      {kEma + "\r\n\r\n", "'' is not a valid integer value"},                  // a blank line at the end
      {"\r\n" + kEma + "\r\n", "'' is not a valid integer value"},             // a blank line first
      {Line("A;B;x7;1;;;;;;;;"), "'x7' is not a valid integer value"},
      {Line("A;B;7 ;1;;;;;;;;"), "'7 ' is not a valid integer value"},
      {Line(Win1250("A;B;1;prvý;;;;;;;;")), "'prvý' is not a valid integer value"},
      {"A;B;1;1;;;;;;;;;1;2;3\r\n", "'' is not a valid integer value"},     // too few fields
  };
  for (const auto& [bytes, message] : cases) {
    EXPECT_EQ(ReadError(bytes), Win1250(message)) << bytes;
  }
  // Lines ending in a lone LF make one long line: its 45th field holds the LF.
  EXPECT_EQ(ReadError(kEma + "\n" + kEma + "\n"), "'28\nEma' is not a valid integer value");
}

TEST_F(DataFilesTest, ABadRecordKeepsTheCountOfThoseBeforeIt) {
  sink.panels[0] = "Riešitelia: 9";
  EXPECT_NE(ReadError(kEma + "\r\n" + kEma + "\r\nbad;line;x\r\n"), "(loaded)");
  EXPECT_EQ(sink.panels[0], "Riešitelia: 2");
  EXPECT_NE(sink.enabled, 1);

  sink.panels[0] = "Riešitelia: 9";
  EXPECT_NE(ReadError("bad;line;x\r\n"), "(loaded)");
  EXPECT_EQ(sink.panels[0], "Riešitelia: 9");
}

TEST_F(DataFilesTest, StoredSumsAreTakenAsTheyStand) {
  std::string odd = kEma;
  odd.replace(odd.find(";28;28;"), 7, ";99;98;");
  const auto semester = Read(odd);
  EXPECT_EQ(semester->Solvers[0].SeriesScore(1), 99);
  EXPECT_EQ(semester->Solvers[0].TotalScore(1), 98);
  EXPECT_EQ(Save(*semester), odd + "\r\n");
}

TEST_F(DataFilesTest, WriteAndReadBackGiveTheSameRecords) {
  Semester semester;
  semester.Solvers.push_back(MakeSolver("Čierna", 17, 2, 9));
  semester.Solvers.push_back(Riesitel::CreateBlank());
  Riesitel& full = semester.Solvers.back();
  full.FirstName = Win1250("Ľudo");
  full.Nickname = "lu";
  full.Address = "A 1";
  full.MailAddress = "M 2";
  full.Email = "a@b";
  full.Web = "w";
  full.BirthNumber = "123456/7890";
  full.IdCard = "EA1";
  full.Phone = "+421 900";
  full.Cell(2, 5) = 12;
  full.Cell(3, 9) = -7;
  full.CampMark = true;
  full.Rank = 4;
  const std::string bytes = Save(semester);
  const auto back = Read(bytes);
  ASSERT_EQ(back->Solvers.size(), 2u);
  EXPECT_EQ(back->Solvers[0].Surname, Win1250("Čierna"));
  EXPECT_EQ(back->Solvers[1].Scores, full.Scores);
  EXPECT_EQ(back->Solvers[1].Phone, "+421 900");
  EXPECT_FALSE(back->Solvers[1].CampMark);
  EXPECT_EQ(back->Solvers[1].Rank, 0);
  EXPECT_EQ(Save(*back), bytes);
  // 45 fields, 44 separators, never a trailing one.
  const std::string first = bytes.substr(0, bytes.find("\r\n"));
  EXPECT_EQ(std::count(first.begin(), first.end(), ';'), 44);
}

TEST_F(DataFilesTest, ASemicolonInATextShiftsTheFieldsWhenReadBack) {
  Semester semester;
  semester.Solvers.push_back(Riesitel::CreateBlank());
  semester.Solvers[0].Address = "Dlha 5; Nitra";
  semester.Solvers[0].Phone = "0900";
  // The line loads, but from the address on every field has moved one place.
  const auto back = Read(Save(semester));
  EXPECT_EQ(back->Solvers[0].Address, "Dlha 5");
  EXPECT_EQ(back->Solvers[0].MailAddress, " Nitra");
  EXPECT_EQ(back->Solvers[0].Phone, "");
  EXPECT_EQ(back->Solvers[0].Cell(1, 1), 900);
}

TEST(SchoolFile, LinesBecomeSchoolsByNumber) {
  TextReader in(Win1250(".GAB;Gymnázium;Jura Hronca;Novohradská 3;Bratislava;821 09\r\n"
                        "\r\n"
                        "ZS;Základná;;Hlavná;Nitra;949 01;extra;more\r\n"
                        "A;B;C;D;E;F;\r\n"
                        "Kr.A;Short\r\n"
                        "LF\nonly;x"));
  const std::vector<Skola> schools = ReadSchools(in);
  ASSERT_EQ(schools.size(), 6u);
  EXPECT_TRUE(schools[0].Dotted);
  EXPECT_EQ(schools[0].Code, ".GAB");
  EXPECT_EQ(schools[0].Name2, "Jura Hronca");
  EXPECT_EQ(schools[0].PostCode, "821 09");
  EXPECT_EQ(schools[1].Code + schools[1].Name + schools[1].PostCode, "");
  EXPECT_FALSE(schools[1].Dotted);
  EXPECT_EQ(schools[2].PostCode, "949 01");
  EXPECT_FALSE(schools[2].Dotted);
  EXPECT_EQ(schools[3].PostCode, "F");
  EXPECT_FALSE(schools[4].Dotted);  // a dot elsewhere in the code
  EXPECT_EQ(schools[4].Name, "Short");
  EXPECT_EQ(schools[4].Town, "");
  EXPECT_EQ(schools[5].Code, "LF\nonly");
}
