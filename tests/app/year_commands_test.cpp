// The menu "Rok": the year made from two semester files, its year file read
// again, the ranking written by the extension chosen, and the successful
// solvers' rule, confirmations and lists.

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/school_year.h"
#include "app/session.h"
#include "app/year_file.h"
#include "files/file_read.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

// A semester line: names, school, grade, birth number, the final total.
std::string line(const char* first, const char* surname, int school, int grade, const char* birthNumber, int total) {
  // The six semicolons after the grade leave five fields empty and put the birth number tenth; two
  // more empty fields bring the count to twelve, where the scores start.
  std::string text = std::string(first) + ";" + surname + ";" + std::to_string(school) + ";" + std::to_string(grade) +
                     ";;;;;;" + birthNumber + ";;";
  // Each series gets nine unscored problems, a series score of 0 and the same running total, so
  // the line has 12 + 3 * 11 = 45 fields and the total reads the same after any series.
  for (int series = 1; series <= 3; ++series) text += ";-;-;-;-;-;-;-;-;-;0;" + std::to_string(total);
  return win1250(text) + "\r\n";
}

// Leaves the winter semester open with two schools, and the summer file on disk but not opened.
// The dialogs are scripted: a test queues the answers before it calls the command that asks for
// them.
class YearCommands : public CoreTest {
 protected:
  void SetUp() override {
    fs::create_directories(scratch / "data");
    winter = scratch / "data" / "zima.csv";
    summer = scratch / "data" / "leto.csv";
    // The three winter solvers each test a way of linking. Ema's birth number matches the summer
    // one apart from a blank, so she is linked without a question despite her changed names. Ján
    // has no birth number and another school in summer, so he has to be asked about. Eva has no
    // summer line.
    writeBytes(winter, line("Ema", "Abel", 0, 1, "0251 01/1234", 30) + line("Ján", "Novák", 0, 2, "", 20) +
                           line("Eva", "Malá", 1, 3, "", 10));
    writeBytes(summer, line("Emka", "Ablová", 1, 1, "025101/1234", 25) + line("Jan", "Novak", 1, 2, "", 30) +
                           line("Ivo", "Nový", 0, 9, "", 55));
    // The order matters: the lines refer to schools by index, so 0 is GAB and 1 is ZS.
    session.schools = {makeSchool("GAB"), makeSchool("ZS")};
    dialogs.openAnswers.push_back(winter);
    commands.openSemester();
  }

  // Reads the file anew at each call, so a test sees what the last command wrote. The year file
  // lies beside the winter part and is named after it.
  std::string yearFile() const { return readWholeFile(scratch / "data" / "zima.csv.rok"); }

  ScratchFolder scratch;
  fs::path winter, summer;
};

TEST_F(YearCommands, OkLinksThePartsAsksTheOpenPairsAndKeepsTheYear) {
  dialogs.yearPartsAnswers.push_back(YearParts{winter, summer});
  // One answer for each open pair: true means the same person, false two people, and an empty
  // optional leaves the pair undecided.
  dialogs.yearChoiceAnswers.push_back(std::vector<std::optional<bool>>{true});
  ASSERT_TRUE(commands.openSchoolYear());
  EXPECT_EQ(dialogs.yearPartsProposed.at(0), (YearParts{winter, {}})) << "the open semester in the first box";
  ASSERT_EQ(dialogs.yearQuestionLists.size(), 1u);
  ASSERT_EQ(dialogs.yearQuestionLists[0].size(), 1u);
  EXPECT_EQ(dialogs.yearQuestionLists[0][0].why, win1250("iná škola"));
  // The parts are kept by bare file name, the rule is the default of 50 percent, and the decided
  // pair is written with name, school code and grade from both parts, so it can be found again
  // without a birth number.
  EXPECT_EQ(yearFile(),
            "zimna=zima.csv\nletna=leto.csv\npravidlo=percento;50\nrovnaky=Novák;Ján;GAB;1;Novak;Jan;ZS;1\n");

  // Again from the summer part: the year is found and proposed, the choice shown.
  dialogs.openAnswers.push_back(summer);
  commands.openSemester();
  dialogs.yearPartsAnswers.push_back(YearParts{winter, summer});
  dialogs.yearChoiceAnswers.push_back(std::nullopt);  // "Zrušiť" keeps the choices
  ASSERT_TRUE(commands.openSchoolYear());
  EXPECT_TRUE(sameFile(dialogs.yearPartsProposed.at(1).summer, summer));
  // The earlier answer comes back with the question, so the user sees the choice already made and
  // may cancel without losing it.
  EXPECT_EQ(dialogs.yearQuestionLists.at(1).at(0).same, std::optional<bool>(true));

  // Ema 30+25 and Ivo 55 share the first place, winter order first; Ján
  // 20+30 by the choice; half of 55 is 28 rounded up.
  dialogs.saveAnswers.push_back(scratch / "rok.csv");
  commands.saveYearRanking({});
  // The ranking is UTF-8 with a byte order mark, unlike the Windows-1250 semester files. A linked
  // solver appears under the summer names and school, and a missing part leaves an empty column,
  // not a 0. Two solvers on place 1 make the next place 3.
  EXPECT_EQ(readWholeFile(scratch / "rok.csv"),
            "\xEF\xBB\xBFporadie;priezvisko;meno;škola;ročník;zimná časť;letná časť;spolu;úspešný riešiteľ\r\n"
            "1;Ablová;Emka;ZS;1;30;25;55;áno\r\n"
            "1;Nový;Ivo;GAB;9;;55;55;áno\r\n"
            "3;Novak;Jan;ZS;2;20;30;50;áno\r\n"
            "4;Malá;Eva;ZS;3;10;;10;\r\n");
}

TEST_F(YearCommands, TheRankingByTheExtensionChosen) {
  dialogs.yearPartsAnswers.push_back(YearParts{winter, summer});
  // The undecided pair counts as two people, which splits the 50 points into 30 and 20. Only the
  // 30 reaches the limit of 28, so one of the two rows carries the success mark.
  dialogs.yearChoiceAnswers.push_back(std::vector<std::optional<bool>>{std::nullopt});
  ASSERT_TRUE(commands.openSchoolYear());
  dialogs.saveAnswers.push_back(scratch / "rok.csv");
  commands.saveYearRanking({});
  // Ema 55 and Ivo 55 share the first place, winter order first; Ján (no
  // choice made) is two people: 30 and 20. Half of 55 is 28.
  EXPECT_EQ(readWholeFile(scratch / "rok.csv"),
            "\xEF\xBB\xBFporadie;priezvisko;meno;škola;ročník;zimná časť;letná časť;spolu;úspešný riešiteľ\r\n"
            "1;Ablová;Emka;ZS;1;30;25;55;áno\r\n"
            "1;Nový;Ivo;GAB;9;;55;55;áno\r\n"
            "3;Novak;Jan;ZS;2;;30;30;áno\r\n"
            "4;Novák;Ján;GAB;2;20;;20;\r\n"
            "5;Malá;Eva;ZS;3;10;;10;\r\n");
  // The upper-case extension checks that the format is chosen without regard to case.
  dialogs.saveAnswers.push_back(scratch / "rok.HTML");
  commands.saveYearRanking({});
  EXPECT_TRUE(readWholeFile(scratch / "rok.HTML").starts_with("<!DOCTYPE html>"));
  dialogs.saveAnswers.push_back(scratch / "rok.tex");
  commands.saveYearRanking({});
  EXPECT_TRUE(readWholeFile(scratch / "rok.tex").starts_with("\\input table.sty"));
  // The winter file has an extension the ranking could be written to, so only the check against
  // the year's own parts can stop this save.
  dialogs.saveAnswers.push_back(winter);
  EXPECT_THROW(commands.saveYearRanking({}), SeminarError) << "never over the semester";
}

TEST_F(YearCommands, TheOpenSemesterCountsAsTheProgramHoldsIt) {
  dialogs.yearPartsAnswers.push_back(YearParts{winter, summer});
  dialogs.yearChoiceAnswers.push_back(std::vector<std::optional<bool>>{false});
  ASSERT_TRUE(commands.openSchoolYear());
  // Index 2 is Eva, who has 10 points in the file. A ranking led by 99 proves that the year was
  // built from the semester in memory and not read from disk again.
  session.semester->solvers[2].cell(3, kRunningTotalColumn) = 99;  // unsaved
  const auto year = openedSchoolYear(session);
  ASSERT_TRUE(year);
  EXPECT_EQ(year->ranking.front().total, 99);
  // The line for Ema tells her result in the other part: 25 points come after 55 and 30, hence
  // place 3.
  EXPECT_EQ(otherPartLine(session, 0), win1250("Letná časť: 3. miesto, 25 bodov"));
  EXPECT_EQ(otherPartLine(session, 1), "") << "\"Iný\": not linked";
}

TEST_F(YearCommands, PartsThatAreNoYearAreRefused) {
  // Three ways to get no year: the same file twice, a summer file that does not exist, and a
  // cancelled dialog. The first two throw and the last returns false.
  dialogs.yearPartsAnswers.push_back(YearParts{winter, winter});
  EXPECT_THROW(commands.openSchoolYear(), SeminarError);
  dialogs.yearPartsAnswers.push_back(YearParts{winter, scratch / "data" / "nie.csv"});
  EXPECT_THROW(commands.openSchoolYear(), SeminarError);
  dialogs.yearPartsAnswers.push_back(std::nullopt);
  EXPECT_FALSE(commands.openSchoolYear());
  // Checked after the three attempts together: none of them may leave a year file behind.
  EXPECT_FALSE(fileExists(scratch / "data" / "zima.csv.rok"));
}

TEST_F(YearCommands, TheRuleIsKeptAndTheConfirmationsWritten) {
  dialogs.yearPartsAnswers.push_back(YearParts{winter, summer});
  dialogs.yearChoiceAnswers.push_back(std::vector<std::optional<bool>>{true});
  ASSERT_TRUE(commands.openSchoolYear());
  // The template has to exist before the command runs, since the confirmations take their macro
  // from it.
  writeBytes(scratch / "data" / "potvrdenie.tex", "\\def\\potvrdenie{\\meno}\r\n");
  dialogs.successAnswers.push_back(
      SuccessChoice{{SuccessRule::Kind::FirstPlaces, 1}, SuccessChoice::Then::Confirmations});
  dialogs.saveAnswers.push_back(scratch / "potvrdenia.tex");
  commands.editSuccessfulSolvers({});
  // The dialog first shows the default rule, as none has been chosen for this year yet.
  EXPECT_EQ(dialogs.successRulesShown.at(0), SuccessRule{});
  EXPECT_NE(yearFile().find("pravidlo=miesta;1\n"), std::string::npos);
  const std::string tex = readWholeFile(scratch / "potvrdenia.tex");
  EXPECT_NE(tex.find("\\def\\potvrdenie{\\meno}"), std::string::npos) << "the template beside the semester";
  EXPECT_NE(tex.find(win1250("\\def\\meno{Emka Ablová}")), std::string::npos);
  EXPECT_NE(tex.find(win1250("\\def\\meno{Ivo Nový}")), std::string::npos) << "the shared first place";
  // The rule takes places, not a number of people: place 1 covers both solvers with 55 points,
  // while the linked Novak with 50 is on place 3 and gets no confirmation.
  EXPECT_EQ(tex.find("Novak"), std::string::npos);

  // Nobody reaches 1000 points, so the command ends with a message. No save answer is queued, as
  // there is no list to write.
  dialogs.successAnswers.push_back(
      SuccessChoice{{SuccessRule::Kind::AtLeastPoints, 1000}, SuccessChoice::Then::SchoolLists});
  commands.editSuccessfulSolvers({});
  EXPECT_EQ(dialogs.messages.back(), "Podľa tohto pravidla nie je úspešný nikto.");
}

}  // namespace
