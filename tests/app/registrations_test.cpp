// The registration table made solvers: schools found from the way people
// write them, grades as people write them, the columns guessed from the
// captions, texts made Windows-1250, and the duplicates of solvers already
// there and of other rows.

#include "app/registrations.h"

#include <gtest/gtest.h>

#include "files/datafiles.h"
#include "records/cp1250.h"
#include "support/scratch_folder.h"

namespace {

// Checks the steps that turn a table's rows into solvers, first each alone and then together.
// School matching, grade reading, column guessing and text conversion are tested with tables of
// written form and expected result. The preview tests then run whole rows through all of them
// against a small semester of three solvers, and look at the proposed action, the problems named
// and the result of an update. Expected texts are UTF-8 in the source and are converted to or from
// Windows-1250 where they meet the program's own.
const std::filesystem::path kFixtures = SEMINAR_FIXTURES;

// The list is loaded once, on the first call, and the same object is returned afterwards, so
// school indexes mean the same in every test.
const SchoolList& TestSchools() {
  static const SchoolList schools = loadSchoolFile(kFixtures / "registrations/schools.sko");
  return schools;
}

// Turns an index into a code that reads well in a failure: -1 gives "unknown", and any other value
// must be a valid index, as it is not checked.
std::string CodeOf(int32_t school) {
  return school < 0 ? "unknown" : std::string(TestSchools()[static_cast<size_t>(school)].code());
}

// A sure match is expected only when one school clearly fits. "ZŠ Hradská 1" alone fits both ZHZ
// and ZHB, so the town has to decide; without it the answer is "unknown", because a wrong school
// would be harder to notice than a missing one.
TEST(SchoolMatch, FindsTheSchoolPeopleMean) {
  const SchoolMatcher matcher(TestSchools());
  const struct {
    const char* written;
    const char* code;  // the sure match, or "unknown"
  } cases[] = {
      {"Gymnázium Ľ. Štúra, Trenčín", "GLS"},
      {"gymnazium ludovita stura trencin", "GLS"},
      {"Piaristické gymnázium Trenčín", "PGT"},
      {"GJH Bratislava", "GJH"},
      {"Gym. J. Hronca, BA", "GJH"},
      {"gjh", "GJH"},
      {"ZŠ Hradská 1 Žilina", "ZHZ"},
      {"ZŠ Hradská 1, Bratislava", "ZHB"},
      {"Základná škola Lichardova, Žilina", "ZLZ"},
      {"SPŠE Žilina", "SPS"},
      {"Gymnázium Pavla Horova Michalovce", "GPH"},
      {"Gymnázium Poštová Košice", "GPO"},
      // Two schools fit as well as each other: the user chooses.
      {"Gymnázium Košice", "unknown"},
      {"ZŠ Hradská 1", "unknown"},
      {"Gymnázium Trenčín", "unknown"},
      // A school of the same name in a town the database does not have.
      {"Gymnázium Jána Hronca Prešov", "unknown"},
      // Nothing like any school.
      {"Súkromná škola Prešov", "unknown"},
      {"", "unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const SchoolMatch match = matcher.match(win1250(c.written));
    EXPECT_EQ(CodeOf(match.sure), c.code);
    if (match.sure >= 0) {
      // The sure school must also lead the candidates, so the two results never contradict each
      // other.
      EXPECT_EQ(match.candidates.front().school, match.sure);
    }
  }
}

TEST(SchoolMatch, OffersTheCloseOnesWhenNotSure) {
  const SchoolMatcher matcher(TestSchools());
  const SchoolMatch match = matcher.match(win1250("Gymnázium Košice"));
  ASSERT_GE(match.candidates.size(), 2u);
  // No school is sure for this text, but the candidates are still ordered, so the test fixes which
  // two come first.
  EXPECT_EQ(CodeOf(match.candidates[0].school) + " " + CodeOf(match.candidates[1].school), "GPO GAM");
  // A text that fits no school may still have candidates, only not more than the limit.
  EXPECT_TRUE(matcher.match(win1250("Súkromná škola Prešov")).candidates.size() <= kSchoolCandidates);
}

// Grades in use here are 1 to 4 and 9; 0 means not read. The Latin class names are moved onto that
// scale: "kvarta" is 9, "kvinta" 1 and "oktáva" 4, while "prima" and "tercia" fall below it and
// give 0. The school type counts too: "2. ročník ZŠ" is 0, though a plain second year is 2.
TEST(Grades, ReadsWhatPeopleWrite) {
  const struct {
    const char* written;
    int32_t grade;
  } cases[] = {
      {"9", 9},           {"9.", 9},        {"9. ročník", 9},     {"deviaty", 9},      {"deviatak", 9},
      {"1. ročník SŠ", 1}, {"1", 1},         {"I.", 1},            {"II.B", 2},         {"IIIA", 3},
      {"IV. ročník", 4},  {"3.A", 3},       {"4 ", 4},            {"kvarta", 9},       {"Kvinta", 1},
      {"sexta", 2},       {"septima B", 3}, {"oktáva", 4},        {"prvák", 1},        {"druháčka", 2},
      {"tretí ročník", 3}, {"štvrtý", 4},   {"IX. ZŠ", 9},        {"9. ročník ZŠ", 9},
      // Not a grade in use, or not a grade.
      {"8. ročník", 0},   {"prima", 0},     {"tercia", 0},        {"2. ročník ZŠ", 0}, {"5", 0},
      {"", 0},            {"áno", 0},       {"123", 0},           {"V.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(gradeOfText(win1250(c.written)), c.grade);
  }
}

TEST(Columns, GuessedFromTheCaptions) {
  const std::vector<std::string> captions = {
      "Časová pečiatka", "Meno", "PRIEZVISKO", "Škola (názov a mesto)", "Ročník", "Trieda", "E-mailová adresa",
      "Adresa bydliska", "Korešpondenčná adresa", "Telefón", "Dátum narodenia", "Prezývka", "Poznámka"};
  // One field for each caption, in the same order. "Trieda" gets none here because "Ročník"
  // already is the grade, and a mail address has to be told from both the e-mail and the home
  // address.
  const ColumnMapping expected = {
      FormField::None,    FormField::FirstName,   FormField::Surname,     FormField::School,
      FormField::Grade,   FormField::None,        FormField::Email,       FormField::Address,
      FormField::MailAddress, FormField::Phone,   FormField::BirthNumber, FormField::Nickname,
      FormField::None};
  EXPECT_EQ(guessColumns(captions), expected);
  // With a full name column present, "Meno" is left out, so that the first name does not have two
  // sources.
  EXPECT_EQ(guessColumns({"Meno a priezvisko", "Meno", "skola"}),
            (ColumnMapping{FormField::FullName, FormField::None, FormField::School}));
  // Without "Ročník" the class column is taken for the grade.
  EXPECT_EQ(guessColumns({"Celé meno", "Trieda"}), (ColumnMapping{FormField::FullName, FormField::Grade}));
}

TEST(Columns, FullNameSplitAtTheLastBlank) {
  // Blanks at the ends go, the double one inside the first names stays. In the next case a single
  // word is taken as the surname.
  EXPECT_EQ(splitFullName(" Ján  Peter Novák "), (std::pair<std::string, std::string>{"Ján  Peter", "Novák"}));
  EXPECT_EQ(splitFullName("Novák"), (std::pair<std::string, std::string>{"", "Novák"}));
}

TEST(Columns, MappingKeptBesideTheSemesterForTheSameForm) {
  ScratchFolder dir;
  const std::filesystem::path semester = dir / "zoln.csv";
  const std::vector<std::string> captions = {"Meno", "Priezvisko", "Škola"};
  // An empty mapping means nothing is kept, so a caller can tell it from a mapping of all None,
  // which has one entry per caption.
  EXPECT_TRUE(keptMapping(semester, captions).empty());
  // Deliberately unlike what the captions suggest, so a guess could not pass for the kept mapping.
  const ColumnMapping changed = {FormField::Surname, FormField::FirstName, FormField::None};
  keepMapping(semester, captions, changed);
  // A second form's mapping must be stored next to the first, not over it.
  keepMapping(semester, {"Iný formulár", "Meno"}, {FormField::None, FormField::FirstName});
  EXPECT_EQ(keptMapping(semester, captions), changed);
  // The same form with a caption's case and marks fixed.
  EXPECT_EQ(keptMapping(semester, {"meno", "priezvisko", "Skola"}), changed);
  // A missing column makes it another form: the kept mapping has three entries and would not fit
  // two captions.
  EXPECT_TRUE(keptMapping(semester, {"Meno", "Priezvisko"}).empty());
  // The mapping belongs to one semester file; another in the same folder does not see it.
  EXPECT_TRUE(keptMapping(dir / "iny.csv", captions).empty());
}

TEST(FieldTexts, AsTheDatabaseDialogTakesThem) {
  // Two kinds of loss are kept apart. Characters Windows-1250 cannot hold are listed in unheld,
  // unless replacing was chosen: then "ñ" becomes "n", "Ø" becomes "O" and the emoji "?".
  // Characters left out such as ";" only set dropped, and line breaks turned into blanks set
  // neither. The literal with \x01 is split in two because the "c" would otherwise be read as part
  // of the hex escape.
  const struct {
    const char* name;
    const char* utf8;
    bool replace;
    const char* stored;  // UTF-8 of the Windows-1250 bytes
    const char32_t* unheld;
    bool dropped;
  } cases[] = {
      {"Slovak letters", "  Ľubomír Šťastný ", false, "Ľubomír Šťastný", U"", false},
      {"a line break and a tab become blanks", "Hlavná 1\r\nŽilina\t", false, "Hlavná 1 Žilina", U"", false},
      {"';' and controls left out", "a;b\x01" "c", false, "abc", U"", true},
      {"letters it cannot hold kept aside", "Iñés Øster", false, "Iés ster", U"ñØ", false},
      {"or replaced by the user's choice", "Iñés Øster 😀", true, "Inés Oster ?", U"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FormText text = formText(c.utf8, c.replace);
    EXPECT_EQ(cp1250ToUtf8(text.cp1250), c.stored);
    EXPECT_EQ(text.unheld, c.unheld);
    EXPECT_EQ(text.dropped, c.dropped);
  }
}

// The texts go by position, with {} for those left empty. School 1 and grade 2 are set on purpose,
// so that an update has something it must not overwrite.
Solver Existing(const char* first, const char* surname, const char* email, const char* birthNumber) {
  Solver solver = Solver::blank();
  solver.setTexts({win1250(first), win1250(surname), {}, {}, {}, win1250(email), {}, win1250(birthNumber)});
  solver.schoolIndex = 1;
  solver.grade = 2;
  return solver;
}

// Holds everything a preview refers to, so the problems of a row can be asked for later. The
// semester is filled before the preview is made, because duplicates are looked for among its
// solvers.
struct Preview {
  Semester semester;
  SchoolMatcher matcher{TestSchools()};
  Registrations made;
  // The first of the rows is the captions, from which the columns are guessed; replace decides
  // about letters outside Windows-1250.
  Preview(const std::vector<std::vector<std::string>>& rows, bool replace = false) {
    semester.solvers = {Existing("Ján", "Novák", "jan@example.sk", "080101/1234"),
                        Existing("Ema", "Abelová", "", ""), Existing("Eva", "Kráľová", "", "")};
    Table table{rows, ','};
    made = previewRegistrations(table, guessColumns(rows.front()), replace, semester, matcher);
  }
  // Takes an index into the made rows, not the table's row number. The semester and the other rows
  // are passed along because a duplicate's text names the solver or row it repeats.
  std::string problems(size_t row) const {
    std::string text;
    for (const std::string& problem : rowProblems(made.rows[row], semester, made))
      text += (text.empty() ? "" : "; ") + cp1250ToUtf8(problem);
    return text;
  }
};

// The cells of the rows below follow this order.
const std::vector<std::string> kCaptions = {"Meno a priezvisko", "Škola", "Ročník", "E-mail", "Rodné číslo"};

TEST(RegistrationPreview, RowsMadeSolvers) {
  const Preview preview({kCaptions,
                         {"Peter Malý", "GJH Bratislava", "kvinta", "Peter@Example.sk", ""},
                         {"Zuzana Veľká", "Súkromná škola Prešov", "8. ročník", "", ""},
                         {"Iñaki Oroz", "Gymnázium Ľ. Štúra, Trenčín", "II.", "", ""}});
  ASSERT_EQ(preview.made.rows.size(), 3u);
  const RegistrationRow& peter = preview.made.rows[0];
  // The captions are row 1, so the first registration is row 2.
  EXPECT_EQ(peter.row, 2u);
  EXPECT_EQ(cp1250ToUtf8(peter.solver.firstName()) + "|" + cp1250ToUtf8(peter.solver.surname()) + "|" +
                std::string(peter.solver.email()),
            "Peter|Malý|Peter@Example.sk");
  EXPECT_EQ(CodeOf(peter.solver.schoolIndex), "GJH");
  EXPECT_EQ(peter.solver.grade, 1);
  // The cell is -1 and not 0, so a new solver does not start with a score of zero.
  EXPECT_EQ(peter.solver.cell(1, 1), -1);
  EXPECT_EQ(peter.action, RowAction::Add);
  EXPECT_EQ(preview.problems(0), "");
  // A row can have more than one problem; they are all named, with the text as it was written.
  EXPECT_EQ(preview.problems(1), "neznáma škola: Súkromná škola Prešov; nečitateľný ročník: 8. ročník");
  EXPECT_EQ(preview.problems(2), "písmená mimo Windows-1250: U+00F1");
  // The same name with replacing on has no problem left, as "ñ" is stored as "n".
  EXPECT_EQ(Preview({kCaptions, {"Iñaki Oroz", "GLS", "2", "", ""}}, true).problems(0), "");
}

TEST(RegistrationPreview, DuplicatesOfSolversAndOfRows) {
  const Preview preview({kCaptions,
                         {"Jan Novak", "GAB", "2", "", ""},                   // the same folded name
                         {"Janko Novák", "GAB", "2", "JAN@example.sk", ""},   // the same e-mail
                         {"J. Novák", "GAB", "2", "", "080101 / 1234"},       // the same birth number
                         {"Nová Osoba", "GAB", "2", "", "12.03.2010"},
                         {"Iná Osoba", "GAB", "2", "", "12.03.2010"},         // a date is no birth number
                         {"Nová  Osoba", "GAB", "2", "", ""}});               // an earlier row
  const auto& rows = preview.made.rows;
  ASSERT_EQ(rows.size(), 6u);
  // The three rows reach solver 0 by different ways: the name without marks, the e-mail in any
  // case, and the birth number despite the blanks around its slash.
  for (size_t i : {0u, 1u, 2u}) {
    EXPECT_EQ(rows[i].existing, 0) << i;
    EXPECT_EQ(rows[i].action, RowAction::Skip) << i;
  }
  EXPECT_EQ(preview.problems(0), "už je: Novák Ján (rovnaké meno)");
  EXPECT_EQ(preview.problems(1), "už je: Novák Ján (rovnaký e-mail)");
  EXPECT_EQ(preview.problems(2), "už je: Novák Ján (rovnaké rodné číslo)");
  // These two share "12.03.2010" in the birth number column and still are not duplicates.
  EXPECT_FALSE(rows[3].duplicate());
  EXPECT_FALSE(rows[4].duplicate());
  // sameAsRow is an index into the rows, while the text below shows the table's number: index 3 is
  // row 5, one more for the captions and one for counting from 1.
  EXPECT_EQ(rows[5].sameAsRow, 3);
  EXPECT_EQ(preview.problems(5), "ako riadok 5 (rovnaké meno)");
}

TEST(RegistrationPreview, UpdateFillsOnlyEmptyFieldsUnlessTicked) {
  Preview preview({kCaptions, {"Ema Abelová", "GJH", "3", "ema@example.sk", "095512/3333"}});
  RegistrationRow row = preview.made.rows[0];
  // Solver 1 is Ema Abelová, who has no e-mail or birth number but does have a school and a grade.
  ASSERT_EQ(row.existing, 1);
  row.action = RowAction::Update;
  EXPECT_TRUE(rowBlockers(row).empty());
  const Solver& existing = preview.semester.solvers[1];
  Solver updated = updatedSolver(existing, row);
  EXPECT_EQ(std::string(updated.email()) + "|" + std::string(updated.birthNumber()), "ema@example.sk|095512/3333");
  // The row says GJH and grade 3, but both fields were already filled, so the old values stay.
  EXPECT_EQ(updated.schoolIndex, 1);
  EXPECT_EQ(updated.grade, 2);
  row.replace[kMergeSchool] = row.replace[kMergeGrade] = true;
  // Built again from the same existing solver, so the result shows the effect of the two ticks and
  // not of the update before.
  updated = updatedSolver(existing, row);
  EXPECT_EQ(CodeOf(updated.schoolIndex), "GJH");
  EXPECT_EQ(updated.grade, 3);
}

}  // namespace
