#pragma once
// Diplomas and the camp's invitations: TeX documents of one A4 page a
// solver or a school, each page set by a template's macro from the
// solver's texts, which the document defines as macros before each page
// (the macros are listed in the shipped templates, tex/diplom.tex,
// tex/pozvanka.tex, tex/pozvanka_skola.tex).
//
// The template's text is written into the document whole, so that the
// document compiles with nothing but the macros beside the program: a
// template copied beside the semester and changed needs no path of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/textfile.h"
#include "reports/reports.h"
#include "reports/year_reports.h"

// The places of the view, each as a text: "2." for a place of its own,
// "2.–3." with the dash given for a place that three solvers share from
// place 2 (in a view by points, equal totals lie together and share the
// place of the first of them).
std::vector<std::string> placeTexts(const std::vector<Solver*>& view, std::string_view dash);
// The same for places given in a ranking's order.
std::vector<std::string> placeTexts(const std::vector<int32_t>& places, std::string_view dash);

// Whom the diplomas are for, by the running total of the view's series and
// in the view's order.
struct DiplomaChoice {
  enum class Whom {
    FirstPlaces,    // "Prvých N miest": every solver whose place is N or better
    AtLeastPoints,  // "Aspoň P bodov"
    CampMarked,     // "Vybraní na sústredenie"
  };
  Whom whom = Whom::FirstPlaces;
  int32_t places = 10;     // N
  int32_t points = 0;      // P
  bool textsOnly = false;  // for paper with everything else printed on it
};

// The places of the view that get a diploma, in the view's order.
std::vector<size_t> diplomaPlaces(const std::vector<Solver*>& view, int series, const DiplomaChoice& choice);

// The texts the templates share beyond the solver's: the semester's title.
// All Windows-1250.
struct LetterTexts {
  std::string semesterTitle;
  // The results the letters are made from are not final: every diploma says
  // "predbežné" in small type at its foot.
  bool preliminary = false;
};

// One page for each solver diplomaPlaces names, set by the template's
// \diplom; nobody chosen gives a document without pages.
void writeDiplomas(const ReportContext& report, const DiplomaChoice& choice, const LetterTexts& texts,
                   std::string_view diplomaTemplate, TextWriter& out);

// One A4 confirmation for each successful solver of the year's ranking, in
// its order, set by the template's \potvrdenie (tex/potvrdenie.tex lists
// its macros): name, school's long label, grade, place, year total, school
// year and the year's title.
void writeConfirmations(const YearReport& year, std::string_view confirmationTemplate, TextWriter& out);

// The two templates of the invitations.
struct InvitationTemplates {
  std::string_view solver;  // defines \pozvanka
  std::string_view school;  // defines \pozvankaskola
};

// One letter for each solver marked for the camp, in the view's order, to
// the mailing address or, without one, the home address; then one letter
// for each school of the school list that has a marked solver, listing them
// in the view's order.
void writeInvitations(const ReportContext& report, const LetterTexts& texts, const InvitationTemplates& templates,
                      TextWriter& out);

// One solver's page alone, the solver at viewIndex of the report's view,
// with the place the whole view gives it: the diploma (\diplom) or the
// invitation letter (\pozvanka), for a PDF attached to an e-mail.
void writeDiplomaOf(const ReportContext& report, size_t viewIndex, const LetterTexts& texts,
                    std::string_view diplomaTemplate, TextWriter& out);
void writeInvitationOf(const ReportContext& report, size_t viewIndex, const LetterTexts& texts,
                       std::string_view solverTemplate, TextWriter& out);
