// Personal data stays with the organisers: no output meant for others holds
// it, and the anonymised copy holds nobody's.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/personal_data_places.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "files/textfile.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "records/personal_data.h"
#include "reports/letters.h"
#include "reports/publish.h"
#include "reports/reports.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

// Letters and digits only, so that no report's escaping could hide one.
std::string mark(Solver::Text text, size_t solver) {
  // The number after x is the solver's position in the semester, so text value 3 of solver 1 gives
  // "Qz3x1zQ". The x keeps text 1 of solver 12 apart from text 11 of solver 2, and the closing zQ
  // keeps the mark of solver 1 from being found inside that of solver 10.
  return "Qz" + std::to_string(static_cast<int>(text)) + "x" + std::to_string(solver) + "zQ";
}

class PersonalData : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    fs::create_directories(scratch / "data");
    fs::create_directories(scratch / "out");
    // Only the name is set here and no file is written; a later test relies on the file not
    // existing.
    session.file.name = scratch / "data" / "leto.csv";
    session.schools = {makeSchool("GAB"), makeSchool("ZS", "Základná")};
    session.semester = std::make_unique<Semester>();
    auto& solvers = session.semester->solvers;
    // Only the first entry spells out the tuple type, and the others convert to it. Bela and Cyril
    // share a total of 20, so the data includes a tie.
    for (const auto& [name, total, school] : {std::tuple{"Ďurčo", 30, 0}, {"Bela", 20, 1}, {"Cyril", 20, 0}}) {
      Solver solver = makeSolver(name, total, school, 2);
      solver.setNickname(std::string(name) + "nick");
      for (int series = 1; series <= kSeries; ++series) {
        solver.cell(series, 1) = 5;
        // The score is written straight into its column and is not computed from the 5 points
        // above.
        solver.cell(series, kSeriesScoreColumn) = total;
      }
      // The size before push_back is the index this solver is about to get (Bela gets 1), which is
      // the number MarksIn searches for.
      for (const Solver::Text text : kPersonalTexts) solver.setText(text, mark(text, solvers.size()));
      solver.campMark = true;
      solvers.push_back(solver);
    }
    // This comes after the last push_back because the view points at elements of solvers, and a
    // growing vector may move them.
    session.redisplay();
  }

  // Returns the marks themselves, by solver and then by text, so that a failed comparison with the
  // empty list prints whose text leaked. It takes the number of solvers from the open semester,
  // which must therefore still be there.
  std::vector<std::string> MarksIn(const std::string& bytes) const {
    std::vector<std::string> found;
    for (size_t i = 0; i < session.semester->solvers.size(); ++i)
      for (const Solver::Text text : kPersonalTexts)
        if (bytes.find(mark(text, i)) != std::string::npos) found.push_back(mark(text, i));
    return found;
  }

  ScratchFolder scratch;
};

using Writer = std::function<void(const ReportContext&, TextWriter&)>;

TEST_F(PersonalData, NoOutputForOthersHoldsAPersonalText) {
  const struct {
    const char* name;
    // One function type lets plain writers stand beside lambdas that fill in a writer's extra
    // arguments.
    Writer write;
  } outputs[] = {
      {"TeX ranking", writeTexRanking},
      {"text listing", writeListing},
      {"school sheets", writeSchoolSheets},
      {"web page", [](const ReportContext& report, TextWriter& out) { writeHtmlRanking(report, {}, out); }},
      {"spreadsheet table", writeCsvRanking},
      {"correctors' sheet", writePointsSheet},
      {"diplomas",
       [](const ReportContext& report, TextWriter& out) { writeDiplomas(report, {}, {"T"}, "\\def\\diplom{}", out); }},
  };
  for (int series = 1; series <= kSeries; ++series) {
    for (const bool byNickname : {false, true}) {
      session.view = {series, true, byNickname};
      session.redisplay();
      for (const auto& output : outputs) {
        std::ostringstream bytes;
        TextWriter out(bytes);
        output.write(session.reportContext(), out);
        // An empty output would pass the search for marks without proving anything.
        ASSERT_FALSE(bytes.str().empty()) << output.name;
        EXPECT_EQ(MarksIn(bytes.str()), std::vector<std::string>{})
            << output.name << ", series " << series << (byNickname ? ", nicknames" : ", names");
      }
    }
  }
}

TEST_F(PersonalData, AnonymizedCopyHoldsNoPersonalTextNorName) {
  // Taken before the command runs, as the reference for both the copy's contents and the untouched
  // open semester.
  const Semester before = *session.semester;
  const fs::path copy = scratch / "out" / "kopia.csv";
  dialogs.saveAnswers = {copy};
  commands.saveAnonymizedCopy();

  EXPECT_EQ(dialogs.savePurposes, std::vector<SaveFor>{SaveFor::AnonymizedCopy});
  const std::string bytes = readWholeFile(copy);
  EXPECT_EQ(MarksIn(bytes), std::vector<std::string>{});
  // The names are converted to the encoding searched for in the file, since the UTF-8 bytes of
  // "Ďurčo" would not match there. "nick" alone covers all three nicknames, as each ends in it.
  for (const char* name : {"Bela", "Cyril", "Ďurčo", "nick"}) EXPECT_EQ(bytes.find(win1250(name)), std::string::npos);
  EXPECT_EQ(semesterContents(*loadSemesterFile(copy)), semesterContents(anonymizedCopy(before)));
  // The open semester is still the real one, with its own file.
  EXPECT_EQ(semesterContents(*session.semester), semesterContents(before));
  EXPECT_EQ(session.file.name, scratch / "data" / "leto.csv");
  // SetUp never created this file, so its presence would mean that the command had saved the open
  // semester too.
  EXPECT_FALSE(fileExists(session.file.name));
}

TEST_F(PersonalData, AnonymizedCopyNeverReplacesTheOpenSemester) {
  // Known bytes on disk let the last check show that the refusal came before anything was written.
  writeBytes(session.file.name, "kept");
  for (const fs::path& chosen : {session.file.name, fs::path("data") / "zoln.sko"}) {
    dialogs.saveAnswers = {chosen};
    EXPECT_THROW(commands.saveAnonymizedCopy(), SeminarError) << chosen;
  }
  EXPECT_EQ(readWholeFile(session.file.name), "kept");
}

// The places of a person: every file of the folder that holds their name or
// a personal text, in either encoding, and which of them; a namesake's
// first name alone or another person's file is no place of theirs.
TEST_F(PersonalData, PlacesListEveryFileHoldingThePersonWithItsFields) {
  Solver person = session.semester->solvers[1];
  person.setFirstName(win1250("Ľuboš"));
  // person is a copy, so the new first name has to go back into the semester to reach the saved
  // files.
  session.semester->solvers[1] = person;
  saveSemesterFile(*session.semester, session.file.name);
  saveSemesterFile(*session.semester, session.file.name);  // and its backup
  // This empty file holds nothing of the person and is not among the expected places.
  writeBytes(scratch / "data" / ".leto.csv.lock", "");
  writeBytes(scratch / "out" / "web.html", "<td>Bela " + cp1250ToUtf8(win1250("Ľuboš")) + "</td>");
  writeBytes(scratch / "out" / "namesake.txt", win1250("Ľuboš Kováč"));
  // The phone is the unique mark from SetUp, so this file counts as a place although it names
  // nobody.
  writeBytes(scratch / "out" / "phone.txt", "call " + std::string(person.phone()));
  fs::create_directories(scratch / "data" / "old");
  Semester other;
  // Solver 0 has marks of his own, ending in x0zQ, so this file in a subfolder must not be listed
  // for solver 1.
  other.solvers.push_back(session.semester->solvers[0]);
  saveSemesterFile(other, scratch / "data" / "old" / "jar.csv");

  const std::vector<PersonalDataPlace> places = personalDataPlaces(person, scratch.path());

  std::vector<Solver::Text> all;
  // Enum order matters, because the field lists are compared element by element.
  for (int i = 0; i < Solver::kTexts; ++i) all.push_back(static_cast<Solver::Text>(i));
  const std::vector<std::pair<fs::path, std::vector<Solver::Text>>> expected = {
      {scratch / "data" / "leto.csv", all},
      {scratch / "data" / "leto.csv.bak", all},
      {scratch / "out" / "phone.txt", {Solver::kPhone}},
      {scratch / "out" / "web.html", {Solver::kFirstName, Solver::kSurname}},
  };
  std::vector<std::pair<fs::path, std::vector<Solver::Text>>> found;
  for (const PersonalDataPlace& place : places) found.emplace_back(place.file, place.fields);
  // The order of the files is checked as well: data before out, and by name within each.
  EXPECT_EQ(found, expected);

  const std::string text = personalDataText(person, session.schools, places, scratch.path());
  EXPECT_NE(text.find(cp1250ToUtf8(win1250("Rodné číslo: ")) + mark(Solver::kBirthNumber, 1)), std::string::npos)
      << text;
  // The place is printed with its path relative to the searched folder, followed by the label of
  // the field found there.
  EXPECT_NE(text.find(utf8Text(fs::path("out") / "phone.txt") + ": " + cp1250ToUtf8(win1250("Telefón"))),
            std::string::npos)
      << text;
}

}  // namespace
