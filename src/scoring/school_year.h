#pragma once
// The school year: its winter and summer semesters taken as one. Who in one
// part is who in the other (linkYear), the year's ranking (rankYear) and
// who is a successful solver (markSuccessful).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/records.h"

// A solver of one part as the year file names it: surname, first name and
// school code as the semester holds them, and which of the part's solvers
// with just these three texts it is (1 for the first in the file). Never a
// birth number or anything else personal.
struct PartSolverKey {
  std::string surname;
  std::string firstName;
  std::string schoolCode;
  int32_t occurrence = 1;
  bool operator==(const PartSolverKey&) const = default;
};

// The key of every solver of a part, in the file's order.
std::vector<PartSolverKey> partSolverKeys(const std::vector<Solver>& solvers, const SchoolList& schools);

// The user's answer for a winter solver and a summer solver: "Ten istý"
// (same) or "Iný".
struct HandChoice {
  PartSolverKey winter;
  PartSolverKey summer;
  bool same = false;
  bool operator==(const HandChoice&) const = default;
};

// A pair the rules cannot decide, for the user to choose.
struct YearQuestion {
  enum class Why {
    OtherSchool,        // the same name, another school
    SeveralCandidates,  // one of the two matches more than one solver of the other part
    ChosenBefore,       // the rules would decide it now, but the user chose otherwise before
  };
  int32_t winter = -1;  // indexes into the parts' solvers
  int32_t summer = -1;
  Why why = Why::OtherSchool;
  std::optional<bool> same;  // the hand choice made for it, if any
  bool operator==(const YearQuestion&) const = default;
};

// Who is who across the two parts.
struct YearLinks {
  std::vector<int32_t> summerOf;        // for each winter solver the summer one, or -1
  std::vector<int32_t> winterOf;        // for each summer solver the winter one, or -1
  std::vector<YearQuestion> questions;  // by winter solver, then summer solver
};

// Links the parts' solvers. Where both have a birth number (blanks and "/"
// aside), it decides: equal is one person, different two. Where either has
// none, they are one person when first name and surname are equal folded
// (case, diacritics, runs of blanks: foldedName) and the school codes are
// equal. A solver matching more than one of the other part by these rules
// is linked to none of them; each such pair becomes a question, and so
// does a folded name equal at another school where neither of the two is
// linked and no birth numbers tell them apart. The hand choices then
// decide what they name, wherever both solvers still exist: "Iný" parts
// two solvers, "Ten istý" links them (and parts each from any other); a
// choice about a pair the rules now decide stays a question, so that it
// can be changed.
YearLinks linkYear(const std::vector<Solver>& winter, const std::vector<Solver>& summer, const SchoolList& schools,
                   const std::vector<HandChoice>& choices);

// One person of the year's ranking.
struct YearEntry {
  int32_t winter = -1;  // indexes into the parts' solvers; -1: not in that part
  int32_t summer = -1;
  int32_t winterTotal = 0;  // the part's running total after series 3; 0 when absent
  int32_t summerTotal = 0;
  int32_t total = 0;
  // The place and the last place it shares: 2 and 3 for "2.–3.".
  int32_t place = 0;
  int32_t lastPlace = 0;
  bool successful = false;
};

// The year's ranking: every person once, by the year total (the parts'
// final totals summed), highest first; equal totals share the place and
// keep the winter file's order, then the summer-only persons in the summer
// file's order.
std::vector<YearEntry> rankYear(const std::vector<Solver>& winter, const std::vector<Solver>& summer,
                                const YearLinks& links);

// The solver whose name, school and grade the year shows: the summer one
// where the person is in the summer part.
const Solver& shownSolver(const YearEntry& entry, const std::vector<Solver>& winter, const std::vector<Solver>& summer);

// Who is a successful solver of the year.
struct SuccessRule {
  enum class Kind {
    AtLeastPoints,  // "Aspoň P bodov za rok"
    PercentOfBest,  // "Aspoň X % bodov najlepšieho", rounded up to whole points
    FirstPlaces,    // "Prvých N miest", all who share the N-th place included
  };
  Kind kind = Kind::PercentOfBest;
  int32_t value = 50;
  bool operator==(const SuccessRule&) const = default;
};

// The fewest points of a successful solver by a points rule (PercentOfBest
// with the ranking's best total); 0 for FirstPlaces.
int32_t successThreshold(const SuccessRule& rule, const std::vector<YearEntry>& ranking);
// Marks `successful` by the rule. With PercentOfBest and a best total of 0
// nobody is successful.
void markSuccessful(std::vector<YearEntry>& ranking, const SuccessRule& rule);
