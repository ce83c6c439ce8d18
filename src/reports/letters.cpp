// Diplomas and the camp's invitations as TeX documents from templates.

#include "reports/letters.h"

#include <map>

#include "records/cp1250.h"

namespace {

// The dash of a shared place in the TeX documents: the en dash, Windows-1250.
const std::string& texDash() {
  // Converted once, at the first call; the reference stays valid from then on, so callers may pass
  // it as a view.
  static const std::string kDash = win1250("–");
  return kDash;
}

// A template's lines as the document's lines, whatever ends them in the file.
void writeTemplate(std::string_view text, TextWriter& out) {
  // "a\r\nb" gives the lines "a" and "b": a last line without a line end is still written, and a
  // final line end adds no empty line. Empty lines in between are kept, since they end paragraphs
  // in TeX.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.writeLine(line);
    // Without this the npos + 1 below would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// "\def\NAME{TEX}" on a line of its own; tex is already TeX.
void writeDef(TextWriter& out, std::string_view name, std::string_view tex) {
  // name comes without its backslash. tex is not escaped here, so plain data must pass through
  // texText first, and its braces must balance or the definition would run on into the following
  // lines.
  std::string line = "\\def\\";
  line += name;
  line += '{';
  line += tex;
  line += '}';
  out.writeLine(line);
}

// Called after the template is written, so that these values win over definitions of the same
// names in it.
void writeDocumentStart(const ReportContext& report, const LetterTexts& texts, TextWriter& out) {
  writeDef(out, "seria", std::to_string(report.settings.series));
  writeDef(out, "semester", texText(texts.semesterTitle));
}

// First name and surname, as a letter or a diploma names a person.
std::string fullName(const Solver& solver) {
  // The blank goes in only between two names that are both there. The result is plain text, not
  // TeX, so callers escape it.
  std::string name(solver.firstName());
  if (!name.empty() && !solver.surname().empty()) name += ' ';
  name += solver.surname();
  return name;
}

// Empty when the solver's index names no school.
std::string schoolLabel(const ReportContext& report, const Solver& solver) {
  const School* school = schoolAt(report.schools, solver.schoolIndex);
  return school ? school->longLabel() : std::string();
}

// Removes blanks only, not tabs. The result still views into the caller's text.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// An address as lines "\riadok{...}": its parts between commas, blanks
// around them dropped, empty ones left out.
void appendAddressLine(std::string& tex, std::string_view line) {
  // Takes plain text and escapes it itself, so callers must not escape it before. A line of blanks
  // alone adds nothing.
  line = trimmed(line);
  if (line.empty()) return;
  tex += "\\riadok{";
  appendTexText(tex, line);
  tex += '}';
}

// "a, ,b " gives \riadok{a}\riadok{b}. The part after the last comma is handled before the loop
// ends, so an address without commas becomes a single line.
std::string addressLines(std::string_view address) {
  std::string tex;
  while (true) {
    const size_t comma = address.find(',');
    appendAddressLine(tex, address.substr(0, comma));
    if (comma == std::string_view::npos) break;
    address.remove_prefix(comma + 1);
  }
  return tex;
}

// The macros of one solver that every template gets.
void writeSolverDefs(const ReportContext& report, const Solver& solver, std::string_view place, TextWriter& out) {
  // Each macro is defined for each solver, even when its text is empty. TeX keeps a definition
  // until the next one, so one left out would print the previous solver's value.
  writeDef(out, "meno", texText(fullName(solver)));
  writeDef(out, "skola", texText(schoolLabel(report, solver)));
  writeDef(out, "rocnik", std::to_string(solver.grade));
  writeDef(out, "miesto", place);
  writeDef(out, "body", std::to_string(solver.runningTotal(report.settings.series)));
}

void writeInvitationDefs(const ReportContext& report, const Solver& solver, std::string_view place, TextWriter& out) {
  writeDef(out, "krstne", texText(solver.firstName()));
  // One of the two addresses is taken whole; their parts are never mixed.
  const std::string_view address = solver.mailAddress().empty() ? solver.address() : solver.mailAddress();
  writeDef(out, "adresa", addressLines(address));
  writeSolverDefs(report, solver, place, out);
}

}  // namespace

// Equal places are joined only where they are neighbours, so the view should be in ranking order.
// In another order, solvers who share a place but stand apart each get a single place.
std::vector<std::string> placeTexts(const std::vector<Solver*>& view, std::string_view dash) {
  std::vector<int32_t> places;
  places.reserve(view.size());
  for (const Solver* solver : view) places.push_back(solver->place);
  return placeTexts(places, dash);
}

std::vector<std::string> placeTexts(const std::vector<int32_t>& places, std::string_view dash) {
  std::vector<std::string> texts(places.size());
  for (size_t first = 0; first < places.size();) {
    size_t end = first + 1;
    while (end < places.size() && places[end] == places[first]) ++end;
    // For places 1, 2, 2, 2, 5 the run of twos goes from index 1 to end 4, so its last place is 2
    // + 3 - 1 = 4 and all three get "2.–4.".
    std::string text = std::to_string(places[first]) + ".";
    if (end - first > 1) {
      text += dash;
      text += std::to_string(places[first] + static_cast<int32_t>(end - first) - 1) + ".";
    }
    for (size_t i = first; i < end; ++i) texts[i] = text;
    first = end;
  }
  return texts;
}

// Gives indexes rather than solvers, because writeDiplomas uses the same index for the view and
// for the place texts.
std::vector<size_t> diplomaPlaces(const std::vector<Solver*>& view, int series, const DiplomaChoice& choice) {
  std::vector<size_t> chosen;
  for (size_t i = 0; i < view.size(); ++i) {
    const Solver& solver = *view[i];
    bool takes = false;
    switch (choice.whom) {
      // Compares places, not a count of people: with N = 2 and places 1, 2, 2, 2 all four get a
      // diploma.
      case DiplomaChoice::Whom::FirstPlaces: takes = solver.place <= choice.places; break;
      case DiplomaChoice::Whom::AtLeastPoints: takes = solver.runningTotal(series) >= choice.points; break;
      case DiplomaChoice::Whom::CampMarked: takes = solver.campMark; break;
    }
    if (takes) chosen.push_back(i);
  }
  return chosen;
}

void writeDiplomas(const ReportContext& report, const DiplomaChoice& choice, const LetterTexts& texts,
                   std::string_view diplomaTemplate, TextWriter& out) {
  const auto& view = report.semester.view;
  out.writeLine("\\input table.sty");
  // Defined before the template too, so that a template of an older make
  // without it still compiles when only the texts are asked for.
  out.writeLine("\\newif\\iflentexty");
  writeTemplate(diplomaTemplate, out);
  // After the template, because a template with its own \newif for this switch would set it back
  // to false.
  if (choice.textsOnly) out.writeLine("\\lentextytrue");
  // After the template, whose own foot line this replaces.
  if (texts.preliminary) out.writeLine(win1250("\\footline={\\hfil\\sevenrm predbežné\\hfil}"));
  writeDocumentStart(report, texts, out);
  // Made from the whole view before anyone is chosen, so a solver who shares a place keeps the
  // range even when the others get no diploma.
  const std::vector<std::string> places = placeTexts(view, texDash());
  for (const size_t i : diplomaPlaces(view, report.settings.series, choice)) {
    writeSolverDefs(report, *view[i], places[i], out);
    out.writeLine("\\diplom");
  }
  out.writeLine("\\end");
}

void writeConfirmations(const YearReport& year, std::string_view confirmationTemplate, TextWriter& out) {
  out.writeLine("\\input table.sty");
  writeTemplate(confirmationTemplate, out);
  writeDef(out, "skolskyrok", texText(year.schoolYear));
  writeDef(out, "rok", texText(year.title));
  for (const YearEntry& entry : year.ranking) {
    // Skipped here and not in the ranking, so the places of the successful ones still count
    // everybody.
    if (!entry.successful) continue;
    const Solver& solver = year.shown(entry);
    const School* school = schoolAt(year.schools, solver.schoolIndex);
    writeDef(out, "meno", texText(fullName(solver)));
    writeDef(out, "skola", texText(school ? school->longLabel() : std::string()));
    writeDef(out, "rocnik", std::to_string(solver.grade));
    writeDef(out, "miesto", yearPlaceText(entry, texDash()));
    // The total comes from the year's entry, not from the solver's record, which supplies only the
    // name, school and grade.
    writeDef(out, "body", std::to_string(entry.total));
    out.writeLine("\\potvrdenie");
  }
  out.writeLine("\\end");
}

void writeInvitations(const ReportContext& report, const LetterTexts& texts, const InvitationTemplates& templates,
                      TextWriter& out) {
  const auto& view = report.semester.view;
  out.writeLine("\\input table.sty");
  // Both templates go into one document and share macro names such as \skola and \adresa. The
  // school letters redefine these, which does no harm because the solvers' letters come before
  // them.
  writeTemplate(templates.solver, out);
  writeTemplate(templates.school, out);
  writeDocumentStart(report, texts, out);
  const std::vector<std::string> places = placeTexts(view, texDash());
  for (size_t i = 0; i < view.size(); ++i) {
    const Solver& solver = *view[i];
    if (!solver.campMark) continue;
    writeInvitationDefs(report, solver, places[i], out);
    out.writeLine("\\pozvanka");
  }
  // The marked solvers of each school, in the view's order; the schools in
  // the school list's order.
  std::map<int32_t, std::vector<size_t>> bySchool;
  // A marked solver whose index names no school still gets a letter above, but is on no school's
  // list. The map keeps the indexes sorted, which gives the order of the school list.
  for (size_t i = 0; i < view.size(); ++i)
    if (view[i]->campMark && schoolAt(report.schools, view[i]->schoolIndex))
      bySchool[view[i]->schoolIndex].push_back(i);
  for (const auto& [index, invited] : bySchool) {
    // Indexed without a check, because only indexes that schoolAt accepted were put into the map.
    const School& school = report.schools[static_cast<size_t>(index)];
    writeDef(out, "skola", texText(school.longLabel()));
    std::string name(school.name());
    if (!school.name2().empty()) {
      name += ' ';
      name += school.name2();
    }
    std::string town(school.postCode());
    if (!town.empty() && !school.town().empty()) town += ' ';
    town += school.town();
    std::string address;
    // These lines bypass addressLines, so a comma inside a school's name does not split it. The
    // street is made a std::string because the elements of the list must share one type.
    for (const std::string_view line : {win1250("Kabinet matematiky"), name, std::string(school.street()), town})
      appendAddressLine(address, line);
    // Already TeX, so it is not escaped again; that would print the \riadok commands as text.
    writeDef(out, "adresa", address);
    writeDef(out, "pocet", std::to_string(invited.size()));
    // One solver a line; the comments keep the line ends out of the text.
    out.writeLine("\\def\\riesitelia{%");
    for (const size_t i : invited) {
      const Solver& solver = *view[i];
      // Four arguments in a fixed order: name, grade, place, running total. The place is the one
      // from the whole view, not from the school's list.
      out.writeLine("\\riesitel{" + texText(fullName(solver)) + "}{" + std::to_string(solver.grade) + "}{" + places[i] +
                    "}{" + std::to_string(solver.runningTotal(report.settings.series)) + "}%");
    }
    out.writeLine("}");
    out.writeLine("\\pozvankaskola");
  }
  out.writeLine("\\end");
}

void writeDiplomaOf(const ReportContext& report, size_t viewIndex, const LetterTexts& texts,
                    std::string_view diplomaTemplate, TextWriter& out) {
  const auto& view = report.semester.view;
  out.writeLine("\\input table.sty");
  out.writeLine("\\newif\\iflentexty");
  writeTemplate(diplomaTemplate, out);
  writeDocumentStart(report, texts, out);
  // viewIndex must be below the size of the view. The texts of all places are made although one is
  // used, because a shared place shows only beside its neighbours.
  writeSolverDefs(report, *view[viewIndex], placeTexts(view, texDash())[viewIndex], out);
  out.writeLine("\\diplom");
  out.writeLine("\\end");
}

void writeInvitationOf(const ReportContext& report, size_t viewIndex, const LetterTexts& texts,
                       std::string_view solverTemplate, TextWriter& out) {
  const auto& view = report.semester.view;
  out.writeLine("\\input table.sty");
  // Only the solver's template is needed, as no school letter follows. The same bound on viewIndex
  // holds as in writeDiplomaOf.
  writeTemplate(solverTemplate, out);
  writeDocumentStart(report, texts, out);
  writeInvitationDefs(report, *view[viewIndex], placeTexts(view, texDash())[viewIndex], out);
  out.writeLine("\\pozvanka");
  out.writeLine("\\end");
}
