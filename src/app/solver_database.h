#pragma once
// What the solver database dialog shows of a solver and what it writes
// back, free of any widget. Texts are Windows-1250 bytes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/records.h"

class Session;

// The dialog's text fields, top to bottom: the names above the school,
// then nickname, addresses and contact fields below the grade.
inline constexpr std::array<Solver::Text, Solver::kTexts> kSolverTextFields = {
    Solver::kFirstName, Solver::kSurname, Solver::kNickname,    Solver::kAddress, Solver::kMailAddress,
    Solver::kEmail,     Solver::kWeb,     Solver::kBirthNumber, Solver::kIdCard,  Solver::kPhone,
};

// One solver as the dialog holds it.
struct SolverEntry {
  std::array<std::string, kSolverTextFields.size()> texts;  // in the order of kSolverTextFields
  std::string school;                                       // the school field's text
  int32_t gradeItem = -1;                                   // the selected grade item; -1: none
};

// The grade items are "9", "1", "2", "3", "4 ".
int32_t gradeItemOf(int32_t grade);
int32_t gradeOfItem(int32_t item);

// The school field's text: the school's long label, or empty when the index
// names no school.
std::string schoolLabelOf(const SchoolList& schools, int32_t schoolIndex);
// The school whose long label equals the text exactly, the last of equal
// ones; the given index when none is equal.
int32_t schoolIndexOf(const SchoolList& schools, const std::string& label, int32_t current);

SolverEntry entryOf(const SchoolList& schools, const Solver& solver);
// Writes every field back into solver `solver`: the school by its label, the
// grade by its item. Points and scores stay as they are. What really changed
// is one SolverDataEdit through Session::perform, which marks the semester
// as changed; nothing changed, nothing is done.
void writeBack(Session& session, int32_t solver, const SolverEntry& entry);

// "Podobný riešiteľ: Kráľ Ján" when a name as typed for solver `self`
// folds equal (foldedName) to another solver's; empty when it matches
// nobody or is empty. It only informs: nothing stops the name.
std::string similarSolverNote(const Semester& semester, int32_t self, std::string_view firstName,
                              std::string_view surname);

// The solver the dialog starts at: the one dialogIndex names, the nearest
// one when it names none, -1 for a semester without solvers.
int32_t browseStart(int32_t dialogIndex, int32_t count);
// One step back or on through count solvers, wrapping at either end.
int32_t browseBack(int32_t index, int32_t count);
int32_t browseOn(int32_t index, int32_t count);

// Whether a text field takes the character: not the semester file's field
// separator, no control character (line breaks and the reader's end-of-file
// mark among them), and only what Windows-1250 can hold.
bool fieldTakes(char32_t ch);
