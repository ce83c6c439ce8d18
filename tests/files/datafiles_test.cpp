/*
 * Checks the reading and writing of the semester and school files on strings in memory. Read and
 * Save run the real reader and writer, so most semester tests either compare what was loaded with
 * the text or go once round and compare the bytes. ReadError turns a refused load into its
 * message. Records end with CRLF and have 45 fields separated by semicolons: twelve for the
 * person, then three series of eleven scores.
 */
#include "files/datafiles.h"

#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "files/file_errors.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "support/builders.h"

namespace {

const std::string kEma =
    win1250("Ema;Abel;3;1;ema;Dlhá 5;;;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28");
// Starts with a separator and holds the 33 score fields, so the head given to Line must supply
// exactly twelve fields, that is eleven semicolons.
const std::string kBlankScores = ";-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0";

std::string Line(const std::string& head) { return head + kBlankScores; }

std::string Save(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(semester, out);
  // The text is taken while the writer is still alive, so writeSemester must have passed on
  // everything by the time it returns.
  return bytes.str();
}

}  // namespace

class DataFilesTest : public ::testing::Test {
 protected:
  // The count the reader last told; -1 while it told none.
  int32_t counted = -1;

  std::unique_ptr<Semester> Read(const std::string& bytes) {
    TextReader in(bytes);
    return readSemester(in, [this](int32_t count) { counted = count; });
  }
  // Gives the message of a refused load, or "(loaded)" when there was none. Only SeminarError is
  // caught; another exception fails the test.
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
  ASSERT_EQ(semester->solvers.size(), 1u);
  const Solver& ema = semester->solvers[0];
  EXPECT_EQ(ema.firstName(), "Ema");
  EXPECT_EQ(ema.surname(), "Abel");
  EXPECT_EQ(ema.schoolIndex, 3);
  EXPECT_EQ(ema.grade, 1);
  EXPECT_EQ(ema.nickname(), "ema");
  EXPECT_EQ(ema.address(), win1250("Dlhá 5"));
  // Series and columns count from 1. A dash is stored as -1, which keeps an unscored problem apart
  // from a score of 0. Columns 1 to 9 are the problems, 10 the series score and 11 the running
  // total.
  EXPECT_EQ(ema.cell(1, 3), -1);
  EXPECT_EQ(ema.cell(1, 4), 9);
  EXPECT_EQ(ema.cell(2, 11), 28);
  // The place and the camp mark have no field in the file, so a loaded solver starts without them.
  EXPECT_EQ(ema.place, 0);
  EXPECT_FALSE(ema.campMark);
  EXPECT_EQ(Save(*semester), kEma + "\r\n");
}

TEST_F(DataFilesTest, FieldsLandInTheirOwnPlaces) {
  // Each text field holds its own letter and the getters below are called in file order, so two
  // fields mixed up show as two letters exchanged.
  const auto semester = Read(Line("F;S;1;2;N;A;M;E;W;B;I;P") + "\r\n");
  const Solver& s = semester->solvers.at(0);
  std::string texts;
  for (const std::string_view text : {s.firstName(), s.surname(), s.nickname(), s.address(), s.mailAddress(), s.email(),
                                      s.web(), s.birthNumber(), s.idCard(), s.phone()})
    texts += text;
  EXPECT_EQ(texts, "FSNAMEWBIP");
  EXPECT_EQ(s.schoolIndex, 1);
  EXPECT_EQ(s.grade, 2);
}

TEST_F(DataFilesTest, ReadingTellsTheCountAndBuildsNoView) {
  const auto semester = Read(kEma + "\r\n" + kEma + "\r\n");
  EXPECT_EQ(semester->solvers.size(), 2u);
  EXPECT_EQ(counted, 2);
  EXPECT_TRUE(semester->view.empty());
}

TEST_F(DataFilesTest, AnEmptyFileIsASemesterWithoutSolvers) {
  const auto semester = Read("");
  EXPECT_TRUE(semester->solvers.empty());
  // With no records the callback is not called, not even with 0.
  EXPECT_EQ(counted, -1);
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
  // Blanks before a number are skipped, but the next test shows that one after it, as in "7 ", is
  // refused.
  EXPECT_EQ(semester->solvers[0].schoolIndex, 7);
  EXPECT_EQ(semester->solvers[0].grade, -1);
}

// The reader stops at the first bad record and names it by its line.
TEST_F(DataFilesTest, BadNumbersStopTheLoadAndNameTheRecordAndQuoteTheField) {
  // Each case gives the bytes, the record to be named and the field to be quoted. A blank line or
  // a missing field counts as an empty number, hence the empty quotes. In the third case records 2
  // and 3 are both bad, and only the first of them is reported.
  const std::tuple<std::string, size_t, std::string> cases[] = {
      {kEma + "\r\n\r\n", 2, ""},       // a blank line at the end
      {"\r\n" + kEma + "\r\n", 1, ""},  // a blank line first
      {kEma + "\r\n" + Line("A;B;x7;1;;;;;;;;") + "\r\n" + Line("A;B;y;1;;;;;;;;"), 2, "x7"},
      {Line("A;B;7 ;1;;;;;;;;"), 1, "7 "},
      {Line(win1250("A;B;1;prvý;;;;;;;;")), 1, win1250("prvý")},
      {"A;B;1;1;;;;;;;;;1;2;3\r\n", 1, ""},  // too few fields
      // Lines ending in a lone LF make one long line: its 45th field holds the LF.
      {kEma + "\n" + kEma + "\n", 1, "28\nEma"},
  };
  for (const auto& [bytes, record, field] : cases) {
    // The field is joined outside win1250 because it is already in the file's encoding; converting
    // it again would spoil "prvý".
    EXPECT_EQ(ReadError(bytes), win1250("Záznam " + std::to_string(record) + ": '") + field +
                                    win1250("' nie je celé číslo ('") + field + "' is not a valid integer value).")
        << bytes;
  }
}

TEST_F(DataFilesTest, ABadRecordKeepsTheCountOfThoseBeforeIt) {
  EXPECT_NE(ReadError(kEma + "\r\n" + kEma + "\r\nbad;line;x\r\n"), "(loaded)");
  EXPECT_EQ(counted, 2);

  // Reset so that the 2 from the first load can't hide a call in the second, whose very first
  // record is bad.
  counted = -1;
  EXPECT_NE(ReadError("bad;line;x\r\n"), "(loaded)");
  EXPECT_EQ(counted, -1);
}

TEST_F(DataFilesTest, StoredSumsAreTakenAsTheyStand) {
  std::string odd = kEma;
  // The first match is in series 1, and both texts are seven characters long, so the later fields
  // keep their places. The new 99 and 98 must survive loading and saving; a reader that
  // recalculated sums would replace them.
  odd.replace(odd.find(";28;28;"), 7, ";99;98;");
  const auto semester = Read(odd);
  EXPECT_EQ(semester->solvers[0].seriesScore(1), 99);
  EXPECT_EQ(semester->solvers[0].runningTotal(1), 98);
  EXPECT_EQ(Save(*semester), odd + "\r\n");
}

TEST_F(DataFilesTest, WriteAndReadBackGiveTheSameRecords) {
  Semester semester;
  semester.solvers.push_back(makeSolver("Čierna", 17, 2, 9));
  semester.solvers.push_back(Solver::blank());
  // The reference stays valid only while nothing more is added to the vector, so the solver must
  // be the last one pushed.
  Solver& full = semester.solvers.back();
  full.setFirstName(win1250("Ľudo"));
  full.setNickname("lu");
  full.setAddress("A 1");
  full.setMailAddress("M 2");
  full.setEmail("a@b");
  full.setWeb("w");
  full.setBirthNumber("123456/7890");
  full.setIdCard("EA1");
  full.setPhone("+421 900");
  full.cell(2, 5) = 12;
  // A negative score other than -1 must come back unchanged and not as a dash.
  full.cell(3, 9) = -7;
  full.campMark = true;
  full.place = 4;
  const std::string bytes = Save(semester);
  const auto back = Read(bytes);
  ASSERT_EQ(back->solvers.size(), 2u);
  EXPECT_EQ(back->solvers[0].surname(), win1250("Čierna"));
  EXPECT_EQ(back->solvers[1].scores, full.scores);
  EXPECT_EQ(back->solvers[1].phone(), "+421 900");
  // The mark and the place set above are lost on purpose of the format: the file has no field for
  // them, and they come back as false and 0.
  EXPECT_FALSE(back->solvers[1].campMark);
  EXPECT_EQ(back->solvers[1].place, 0);
  EXPECT_EQ(Save(*back), bytes);
  // 45 fields, 44 separators, never a trailing one.
  const std::string first = bytes.substr(0, bytes.find("\r\n"));
  EXPECT_EQ(std::count(first.begin(), first.end(), ';'), 44);
}

// A text the reader would split or cut is never written: the save fails
// naming the record and the field, instead of leaving a file the next start
// refuses. Bytes that do read back, controls from a file written elsewhere
// and an LF, also first on a line, are written as they are.
TEST_F(DataFilesTest, ATextTheReaderCannotReadBackIsNeverWritten) {
  const struct {
    Solver::Text field;
    std::string text;
    const char* error;
  } cases[] = {
      {Solver::kAddress, "Dlha 5; Nitra",
       "Záznam 2 nemožno zapísať: pole „Adresa“: znak „;“ oddeľuje polia súboru semestra."},
      {Solver::kSurname, "Nov\x1A", "Záznam 2 nemožno zapísať: pole „Priezvisko“: bajt 1A je pre súbor semestra jeho koniec."},
      {Solver::kPhone, "09\r00", "Záznam 2 nemožno zapísať: pole „Telefón“: koniec riadku by rozdelil záznam súboru semestra."},
  };
  for (const auto& c : cases) {
    Semester semester;
    semester.solvers.push_back(Solver::blank());
    semester.solvers.push_back(Solver::blank());
    // The text goes into the second solver, behind a good one, so the error must say record 2 and
    // not simply the first.
    semester.solvers[1].setText(c.field, c.text);
    try {
      Save(semester);
      ADD_FAILURE() << c.text << " was written";
    } catch (const FileError& error) {
      // The error text is in Windows-1250, so it is converted before the comparison with the UTF-8
      // literal.
      EXPECT_EQ(cp1250ToUtf8(error.text()), c.error);
    }
  }
  Semester kept;
  kept.solvers.push_back(Solver::blank());
  kept.solvers.push_back(Solver::blank());
  kept.solvers[1].setFirstName("Ja\nn\x07");
  kept.solvers[1].setSurname("\nNovak\x1B");
  const std::string bytes = Save(kept);
  const auto back = Read(bytes);
  EXPECT_EQ(back->solvers[1].firstName(), "Ja\nn\x07");
  EXPECT_EQ(back->solvers[1].surname(), "\nNovak\x1B");
  // Saving again must give the same bytes, which shows that the control characters and lone LFs
  // were neither dropped nor replaced.
  EXPECT_EQ(Save(*back), bytes);
}

TEST(SchoolFile, LinesBecomeSchoolsByNumber) {
  // Semesters refer to schools by number, so a line's position is part of the data. The lines
  // cover surplus fields, a closing semicolon, missing fields, and a last line without a line end.
  TextReader in(
      win1250(".GAB;Gymnázium;Jura Hronca;Novohradská 3;Bratislava;821 09\r\n"
              "\r\n"
              "ZS;Základná;;Hlavná;Nitra;949 01;extra;more\r\n"
              "A;B;C;D;E;F;\r\n"
              "Kr.A;Short\r\n"
              "LF\nonly;x"));
  const std::vector<School> schools = readSchools(in);
  ASSERT_EQ(schools.size(), 6u);
  EXPECT_TRUE(schools[0].dotted());
  EXPECT_EQ(schools[0].code(), ".GAB");
  EXPECT_EQ(schools[0].name2(), "Jura Hronca");
  EXPECT_EQ(schools[0].postCode(), "821 09");
  // The blank line becomes an empty school. Skipping it would move ZS from number 2 to 1 and give
  // solvers the wrong school.
  EXPECT_EQ(std::string(schools[1].code()) + std::string(schools[1].name()) + std::string(schools[1].postCode()), "");
  EXPECT_FALSE(schools[1].dotted());
  // The fields after the sixth are dropped and not joined to the post code.
  EXPECT_EQ(schools[2].postCode(), "949 01");
  EXPECT_FALSE(schools[2].dotted());
  EXPECT_EQ(schools[3].postCode(), "F");
  EXPECT_FALSE(schools[4].dotted());  // a dot elsewhere in the code
  EXPECT_EQ(schools[4].name(), "Short");
  EXPECT_EQ(schools[4].town(), "");
  // Only CRLF ends a line here, so a lone LF stays part of the code.
  EXPECT_EQ(schools[5].code(), "LF\nonly");
}
