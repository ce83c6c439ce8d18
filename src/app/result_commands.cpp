// Categories, closing a series' results as final and opening it again.

#include <ctime>

#include "app/commands.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/semester_properties.h"
#include "records/cp1250.h"
#include "records/error.h"

namespace {

std::string seriesText(int32_t series) { return std::to_string(series) + win1250(". série"); }

std::string dayText(const Date& date) {
  return std::to_string(date.day) + ". " + std::to_string(date.month) + ". " + std::to_string(date.year);
}

// An empty text counts as blank too, since the search then finds nothing.
bool isBlankText(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The local time of a closing, to the minute.
std::pair<Date, std::string> now() {
  const std::time_t clock = std::time(nullptr);
  // The program has one thread, so localtime's shared result is safe here.
  const std::tm* local = std::localtime(&clock);
  // Without a local time the closing gets a default date and midnight instead of failing.
  if (!local) return {Date{}, "00:00"};
  // Room for five characters such as "23:59" and the ending zero.
  char time[6];
  std::snprintf(time, sizeof time, "%02d:%02d", local->tm_hour, local->tm_min);
  return {Date{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday}, time};
}

}  // namespace

// The session's hook holds a pointer to this object, which therefore has to stay at its address
// until the destructor takes the hook away.
Commands::Commands(Session& session, Dialogs& dialogs) : session_(session), dialogs_(dialogs) {
  session_.askReopen = [this](const std::vector<int32_t>& series) { return mayReopenFor(series); };
}

// Without this the session could call into an object already gone.
Commands::~Commands() { session_.askReopen = nullptr; }

bool Commands::shownSeriesClosed() const {
  return session_.semester && session_.results().closing(session_.view.series) != nullptr;
}

// Written before it is taken: a failed write leaves the results the file
// still holds.
void Commands::storeResults(const PublishedResults& results) {
  // Works on a copy of the properties, so the other properties are written back along with the new
  // results.
  SemesterProperties properties = session_.properties;
  setPublishedResults(properties, results);
  writePropertiesOf(session_.file.name, properties);
  session_.properties = std::move(properties);
}

// The categories go to the dialog as text, one to a line, and come back parsed. A cancelled dialog
// or an unchanged list writes nothing; an empty list is a valid answer and removes them.
void Commands::editCategories() {
  if (!session_.semester) return;
  PublishedResults results = session_.results();
  std::string lines;
  for (const Category& category : results.categories) lines += categoryLine(category) + "\n";
  const std::optional<std::string> typed = dialogs_.askCategories(lines);
  if (!typed) return;
  Categories categories = parseCategories(*typed);
  if (categories == results.categories) return;
  results.categories = std::move(categories);
  storeResults(results);
  session_.display().showStatus(results.categories.empty() ? win1250("Výsledky sú bez kategórií.")
                                                           : win1250("Kategórie výsledkov: ") +
                                                                 std::to_string(results.categories.size()) + ".");
}

// The steps run from what can still be refused to what is written: already closed, the checks, the
// reason, the copy, the record. The copy comes before the record because the record holds its name
// and hash; should storing the record fail, the copy stays on disk and the series stays open.
void Commands::closeShownSeries() {
  if (!session_.semester) return;
  const int32_t series = session_.view.series;
  PublishedResults results = session_.results();
  if (const SeriesClosing* closing = results.closing(series)) {
    dialogs_.showMessage(win1250("Výsledky ") + seriesText(series) + win1250(" sú už uzavreté (") +
                         dayText(closing->date) + ").");
    return;
  }
  const std::vector<std::string> problems =
      closingProblems(*session_.semester, session_.schools, series, session_.file.changed);
  const std::optional<std::string> reason = dialogs_.askCloseSeries(series, problems);
  if (!reason) return;
  // Failed checks do not forbid closing, they only make a reason necessary, and spaces alone are
  // not one.
  if (!problems.empty() && isBlankText(*reason))
    throw SeminarError(win1250("Výsledky ") + seriesText(series) +
                       win1250(" neprešli kontrolami: uzavrieť ich možno len s dôvodom."));
  // The clock is read once, so the copy's name and the record carry the same minute.
  const auto [date, time] = now();
  const std::filesystem::path copy = closingCopyOf(session_.file.name, series, date, time);
  refuseDataFile(copy);
  // The copy holds the semester as it is now, also changes not yet saved:
  // those are what the closed results were made from.
  const FileStamp stamp = saveSemesterFile(*session_.semester, copy);
  // Only the copy's file name is recorded, not its folder. A reason typed although the checks
  // found nothing is dropped.
  results.close(
      {series, date, time, pathText(copy.filename()), stamp.hash, problems.empty() ? std::string() : *reason});
  storeResults(results);
  session_.display().showStatus(win1250("Výsledky ") + seriesText(series) + win1250(" sú uzavreté; kópia semestra: ") +
                                quotedPath(copy) + ".");
}

void Commands::reopenShownSeries() {
  if (!session_.semester) return;
  const int32_t series = session_.view.series;
  PublishedResults results = session_.results();
  // Looked up in the local copy of the results, so the date has to be read from it before reopen
  // changes them.
  const SeriesClosing* closing = results.closing(series);
  if (!closing) {
    dialogs_.showMessage(win1250("Výsledky ") + seriesText(series) + win1250(" nie sú uzavreté."));
    return;
  }
  if (!dialogs_.askYesNo(win1250("Znovu otvoriť výsledky ") + seriesText(series) + win1250(", uzavreté ") +
                         dayText(closing->date) + win1250("? Stránka, diplomy a potvrdenia budú opäť predbežné.")))
    return;
  results.reopen(series);
  storeResults(results);
  session_.display().showStatus(win1250("Výsledky ") + seriesText(series) + win1250(" sú znovu otvorené."));
}

// Reached through the session's askReopen hook. True means the series are already reopened and
// stored when the caller goes on; false means nothing was changed. It does not check that the
// series are closed but takes the caller's word.
bool Commands::mayReopenFor(const std::vector<int32_t>& series) {
  PublishedResults results = session_.results();
  std::string which;
  // Series 1 and 3 give "1. série, 3. série", used in both the question and the status.
  for (const int32_t s : series) which += (which.empty() ? "" : ", ") + seriesText(s);
  if (!dialogs_.askYesNo(win1250("Výsledky ") + which +
                         win1250(" sú uzavreté ako konečné. Táto zmena ich znovu otvorí a stránka, diplomy a "
                                 "potvrdenia budú opäť predbežné. Pokračovať?")))
    return false;
  for (const int32_t s : series) results.reopen(s);
  storeResults(results);
  session_.display().showStatus(win1250("Výsledky ") + which + win1250(" sú znovu otvorené."));
  return true;
}
