/*
 * Steps a search through the places that match typed text, and turns a typed name into a new
 * solver. Both searches build a SolverQuery, collect the matching places and let takeStep choose
 * one; they only return the place, so moving the selection is left to the caller. Only the list
 * search reports to the status bar. Adding a solver splits and filters the text before asking, so
 * the question shows the names that are passed on to addSolver.
 */
#include "app/find_solver.h"

#include "app/commands.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "records/stored_text.h"
#include "scoring/solver_search.h"

namespace {

std::string_view trimmedBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// First is a forward step from -1, before every line, so it ignores from: matches {2, 5} give
// place 2, number 1, count 2.
Found takeStep(const std::vector<int32_t>& matches, int32_t from, FindStep step) {
  Found found;
  found.count = static_cast<int32_t>(matches.size());
  found.place =
      step == FindStep::First ? stepMatch(matches, -1, true) : stepMatch(matches, from, step == FindStep::Next);
  found.number = matchNumber(matches, found.place);
  return found;
}

}  // namespace

Found findInList(const Session& session, std::string_view text, int32_t selectedLine, FindStep step) {
  const Semester* semester = session.semester.get();
  const SolverQuery query(text);
  if (!semester || query.empty()) return {};
  const Found found =
      takeStep(matchingPlaces(semester->view, semester->solvers, session.schools, query), selectedLine, step);
  if (found.count == 0) {
    static const std::string kNobody = win1250("Žiadny riešiteľ nezodpovedá „");
    static const std::string kEnd = win1250("“.");
    session.display().showStatus(kNobody + std::string(trimmedBlanks(text)) + kEnd);
  } else {
    session.display().showStatus(std::to_string(found.number) + " z " + std::to_string(found.count));
  }
  return found;
}

Found findInGrid(const Session& session, std::string_view text, int32_t currentRow, FindStep step) {
  const Semester* semester = session.semester.get();
  const SolverQuery query(text);
  if (!semester || query.empty()) return {};
  return takeStep(matchingPlaces(semester->solvers, session.schools, query), currentRow, step);
}

TypedName splitTypedName(std::string_view text) {
  text = trimmedBlanks(text);
  // Walks back to just after the last blank, or to 0 when there is none. "Jan Novak" stops at 4,
  // giving "Jan" and "Novak"; a single word becomes the surname, with an empty first name.
  size_t space = text.size();
  while (space > 0 && !isBlank(text[space - 1])) --space;
  return {std::string(trimmedBlanks(text.substr(0, space))), std::string(text.substr(space))};
}

bool Commands::addSolverNamed(std::string_view text, int32_t selectedLine) {
  if (trimmedBlanks(text).empty() || !mayAddSolver(selectedLine)) return false;
  // What the database dialog's fields would not take is dropped here as
  // they drop it, and the question names the solver as it will be stored.
  TypedName name = splitTypedName(text);
  name.firstName = keptAsTyped(name.firstName);
  name.surname = keptAsTyped(name.surname);
  // Filtering can empty both names even though the typed text was not blank; then nothing is asked
  // or added.
  if (name.firstName.empty() && name.surname.empty()) return false;
  const std::string shown = name.firstName + (name.firstName.empty() || name.surname.empty() ? "" : " ") + name.surname;
  static const std::string kQuestion = win1250("Pridať nového riešiteľa „");
  static const std::string kEnd = win1250("“?");
  if (!dialogs_.askYesNo(kQuestion + shown + kEnd)) return false;
  if (!addSolver(selectedLine, name.firstName, name.surname)) return false;
  // In database order, the only order a solver is added in, the solver's
  // line is its index.
  session_.currentLine = session_.currentIndex;
  return true;
}
