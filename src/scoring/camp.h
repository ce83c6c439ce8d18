#pragma once
// Camp selection: the rule's marks, clearing them and counting them.

#include <cstdint>

#include "records/records.h"

// The 20 best after series 3 go to the camp, and then the best solvers of
// dotted schools up to 15 of them, counting those already among the 20.
// Leaves the view in that ranking order, without places.
void markForCamp(Semester& semester, const SchoolList& schools);
void clearCampMarks(Semester& semester);
int32_t campCount(const Semester& semester);
