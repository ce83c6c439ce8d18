// The menu "Rok": the school year of two semesters, its ranking, its
// successful solvers, their confirmations and the schools' lists.

#include <algorithm>
#include <sstream>

#include "app/commands.h"
#include "app/letter_commands.h"
#include "app/school_year.h"
#include "app/session.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "reports/letters.h"
#include "reports/year_reports.h"

namespace fs = std::filesystem;

namespace {

std::string solverLine(const Solver& solver, const SchoolList& schools) {
  // The school code is added only when the index names a school; otherwise the line ends after the
  // grade.
  std::string line = solver.displayName(false) + ", " + std::to_string(solver.grade) + win1250(". ročník");
  if (const School* school = schoolAt(schools, solver.schoolIndex)) line += ", " + std::string(school->code());
  return line;
}

std::string whyText(YearQuestion::Why why) {
  switch (why) {
    case YearQuestion::Why::OtherSchool: return win1250("iná škola");
    case YearQuestion::Why::SeveralCandidates: return win1250("viac možností");
    case YearQuestion::Why::ChosenBefore: return win1250("zvolené skôr");
  }
  return {};
}

}  // namespace

// Asks for the two parts, links their solvers, lets the user settle doubtful pairs, then saves the
// year and records its file in the session. Returns false when no semester is open or the first
// dialog is cancelled, and throws when the parts are incomplete or the same file.
bool Commands::openSchoolYear() {
  if (!session_.semester) return false;
  YearParts proposed;
  YearFile kept;
  // A year already opened proposes both its parts. Otherwise the open semester's file fills one of
  // them: summer if its properties say so, winter in every other case.
  if (const auto known = openedSchoolYear(session_)) {
    proposed = {known->year.winter, known->year.summer};
    kept = known->year;
  } else if (semesterPart(session_.properties) == SemesterPart::Summer) {
    proposed.summer = session_.file.name;
  } else {
    proposed.winter = session_.file.name;
  }
  const std::optional<YearParts> parts = dialogs_.askYearParts(proposed);
  if (!parts) return false;
  if (parts->winter.empty() || parts->summer.empty())
    throw SeminarError(win1250("Školský rok potrebuje zimnú aj letnú časť."));
  if (sameFile(parts->winter, parts->summer))
    throw SeminarError(win1250("Zimná a letná časť sú ten istý súbor ") + quotedPath(parts->winter) + ".");
  // The year file's place follows from the winter part alone.
  const fs::path file = yearFileOf(parts->winter);
  // A year made anew keeps what its year file already says.
  if (!(sameFile(kept.winter, parts->winter) && sameFile(kept.summer, parts->summer))) {
    // Drops the rule and choices of the previously opened year, which belong to a different pair
    // of parts. If no year file exists, the new year starts from an empty YearFile.
    kept = {};
    if (fileExists(file)) {
      std::istringstream in(readWholeFile(file));
      kept = readYearFile(in);
    }
  }
  // Set after reading, so the parts just chosen win over whatever paths the year file held.
  kept.winter = parts->winter;
  kept.summer = parts->summer;
  // kept is moved from here; later steps work on year.year.
  SchoolYear year = loadSchoolYear(session_, file, std::move(kept));
  if (!year.links.questions.empty()) {
    // Built in the order of the questions, because the answers are matched back to them by
    // position.
    std::vector<YearQuestionLine> lines;
    for (const YearQuestion& q : year.links.questions)
      lines.push_back({solverLine((*year.winter)[static_cast<size_t>(q.winter)], session_.schools),
                       solverLine((*year.summer)[static_cast<size_t>(q.summer)], session_.schools), whyText(q.why),
                       q.same});
    const auto answers = dialogs_.askYearChoices(lines);
    // Cancelling this dialog leaves the earlier choices alone, and the year is still opened and
    // saved.
    if (answers) {
      // Choices are stored by solver key, while questions hold indexes into the parts; these lists
      // translate one into the other.
      const std::vector<PartSolverKey> winterKeys = partSolverKeys(*year.winter, session_.schools);
      const std::vector<PartSolverKey> summerKeys = partSolverKeys(*year.summer, session_.schools);
      std::vector<HandChoice> choices;
      // The choices of pairs not asked now (a solver gone) stay in the file.
      for (const HandChoice& choice : year.year.choices) {
        bool asked = false;
        for (const YearQuestion& q : year.links.questions)
          asked = asked || (winterKeys[static_cast<size_t>(q.winter)] == choice.winter &&
                            summerKeys[static_cast<size_t>(q.summer)] == choice.summer);
        // Earlier choices for pairs asked now are left out, since the answers below replace them.
        // A question left unanswered therefore ends up with no stored choice.
        if (!asked) choices.push_back(choice);
      }
      for (size_t i = 0; i < answers->size() && i < year.links.questions.size(); ++i) {
        const YearQuestion& q = year.links.questions[i];
        // Tests whether an answer is there, not what it says. If only the first and third of three
        // questions are answered, two choices are added.
        if ((*answers)[i])
          choices.push_back(
              {winterKeys[static_cast<size_t>(q.winter)], summerKeys[static_cast<size_t>(q.summer)], *(*answers)[i]});
      }
      year.year.choices = std::move(choices);
      // The links were worked out with the old choices, so they are renewed before the year is
      // saved and the linked pairs are counted.
      relinkSchoolYear(session_, year);
    }
  }
  saveSchoolYear(year);
  session_.yearFile = file;
  int32_t linked = 0;
  // A negative entry is a winter solver without a summer match: 2, -1, 0 counts as two linked.
  for (const int32_t s : year.links.summerOf) linked += s >= 0 ? 1 : 0;
  session_.display().showStatus(win1250("Školský rok: ") + std::to_string(year.ranking.size()) + win1250(" ľudí, ") +
                                std::to_string(linked) + win1250(" v oboch častiach; ") + quotedPath(file));
  return true;
}

// Gives the year already opened, or asks for one and then loads it through the session. Null when
// no semester is open or the user cancels, so callers must test the result.
std::unique_ptr<SchoolYear> Commands::schoolYearOrAsk() {
  if (!session_.semester) return nullptr;
  if (auto year = openedSchoolYear(session_)) return year;
  if (!openSchoolYear()) return nullptr;
  return openedSchoolYear(session_);
}

// Only the PDF branch passes on a path from savePdfReport; cancelling and the other formats return
// an empty one.
fs::path Commands::saveYearRanking(const fs::path& programFolder) {
  const std::unique_ptr<SchoolYear> year = schoolYearOrAsk();
  if (!year) return {};
  const fs::path chosen = dialogs_.askSaveFile(SaveFor::YearRanking);
  if (chosen.empty()) return {};
  const YearReport report = year->report(session_.schools);
  std::string extension = pathText(chosen.extension());
  // Lowers only A to Z, so "x.PDF" counts as ".pdf" and other bytes stay as they are. The unsigned
  // char parameter keeps bytes above 127 from becoming negative.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  if (extension == ".pdf")
    return savePdfReport(
        chosen, [&](TextWriter& out) { writeYearTex(report, out); }, programFolder);
  refuseDataFile(chosen);
  // An extension that is neither CSV nor HTML, or none at all, gets the TeX text.
  if (extension == ".csv")
    writeReportFile(chosen, [&](TextWriter& out) { writeYearCsv(report, out); });
  else if (extension == ".html" || extension == ".htm")
    writeReportFile(chosen, [&](TextWriter& out) { writeYearHtml(report, out); });
  else
    writeReportFile(chosen, [&](TextWriter& out) { writeYearTex(report, out); });
  noteWritten({chosen});
  return {};
}

fs::path Commands::editSuccessfulSolvers(const fs::path& programFolder) {
  std::unique_ptr<SchoolYear> year = schoolYearOrAsk();
  if (!year) return {};
  // Takes the first entry's total as the best, so the ranking must be ordered from the highest
  // down. The empty case is split off because front() needs an element.
  const int32_t best = year->ranking.empty() ? 0 : year->ranking.front().total;
  const std::optional<SuccessChoice> choice =
      dialogs_.askSuccessRule(year->year.rule, best, static_cast<int32_t>(year->ranking.size()));
  if (!choice) return {};
  if (!(choice->rule == year->year.rule)) {
    year->year.rule = choice->rule;
    // Must precede the report and the test for successful solvers below, so that both follow the
    // new rule. An unchanged rule skips both the relinking and the save.
    relinkSchoolYear(session_, *year);
    saveSchoolYear(*year);
  }
  const YearReport report = year->report(session_.schools);
  const bool anyone =
      std::any_of(year->ranking.begin(), year->ranking.end(), [](const YearEntry& entry) { return entry.successful; });
  // With nobody successful there is nothing to write, so a message replaces the save dialog. A
  // changed rule has already been saved by then.
  if (choice->then != SuccessChoice::Then::Nothing && !anyone) {
    dialogs_.showMessage(win1250("Podľa tohto pravidla nie je úspešný nikto."));
    return {};
  }
  switch (choice->then) {
    case SuccessChoice::Then::Nothing: break;
    case SuccessChoice::Then::Confirmations: {
      // Held in a local because the writer captures it by reference; it lives until saveLetters
      // returns.
      const std::string confirmation = letterTemplate("potvrdenie.tex", semesterFolder(), programFolder);
      return saveLetters(
          SaveFor::Confirmations, [&](TextWriter& out) { writeConfirmations(report, confirmation, out); },
          programFolder);
    }
    case SuccessChoice::Then::SchoolLists:
      // Unlike the confirmations, the school lists hand no path back to the caller.
      saveReportAs(SaveFor::SchoolLists, [&](TextWriter& out) { writeYearSchoolLists(report, out); });
      break;
  }
  return {};
}
