#pragma once
// The search boxes of the main window and of the problem points grid, free
// of any widget: what is typed finds solvers by any part of their names,
// nickname or school code (scoring/solver_search.h), in the order the
// window shows them. Texts are Windows-1250 bytes.

#include <cstdint>
#include <string>
#include <string_view>

class Session;

// Where a search stepped to: the line (or row) to select, -1 when nothing
// matches, and how many match.
struct Found {
  int32_t place = -1;
  int32_t number = 0;  // the place's number among the matches, from 1
  int32_t count = 0;
};

enum class FindStep { First, Next, Previous };

// In the main list, in its order: the first match, or the next or previous
// one from the selected line, wrapping around. The status bar says "k z n",
// or that nobody matches. An empty text finds nothing and says nothing.
Found findInList(const Session& session, std::string_view text, int32_t selectedLine, FindStep step);
// The same over the rows of the problem points grid, in database order.
Found findInGrid(const Session& session, std::string_view text, int32_t currentRow, FindStep step);

// What a person types as a name, "Ján Novák": the last word is the
// surname, the words before it the first name.
struct TypedName {
  std::string firstName;
  std::string surname;
};
TypedName splitTypedName(std::string_view text);
