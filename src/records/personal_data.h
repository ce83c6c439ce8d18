#pragma once
// What of a solver is personal data: the texts that identify or reach the
// person (a child, mostly) beyond the name the results publish, and a
// semester with none of it, to hand to a helper or attach to a fault report.

#include <array>

#include "records/records.h"

// Address, correspondence address, e-mail, web, birth number, identity
// card and phone, in the order of the semester file.
inline constexpr std::array<Solver::Text, 7> kPersonalTexts = {Solver::kAddress, Solver::kMailAddress, Solver::kEmail,
                                                               Solver::kWeb,     Solver::kBirthNumber, Solver::kIdCard,
                                                               Solver::kPhone};

// The solvers of `semester` in the file's order with every personal text
// emptied and name and nickname "Riešiteľ N" by that order (N from 1), so
// that the same person is the same name in every ranking; grades, schools
// and points are kept. The view is left empty: the caller builds its own.
Semester anonymizedCopy(const Semester& semester);
