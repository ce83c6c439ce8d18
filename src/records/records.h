#pragma once
// The records of one semester: persons, solvers, schools and the semester
// that owns its solvers. Texts are Windows-1250 byte strings.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TextReader;
class TextWriter;

// A person.
class Clovek {
 public:
  std::string FirstName;
  std::string Surname;
  std::string Address;
  std::string Email;
  std::string Web;
  std::string IdCard;
  std::string Phone;
  std::string BirthNumber;
  bool CampMark = false;  // in memory only, never stored
};

// Points of one solver: three series of eleven cells. Cells 1..9 hold the
// points of problems 1..9 (-1: nothing handed in), cell 10 the series score,
// cell 11 the running total after that series.
using ScoreGrid = std::array<std::array<int32_t, 11>, 3>;

// A solver.
class Riesitel : public Clovek {
 public:
  int32_t Rank = 0;  // place in the current view; in memory only
  int32_t Grade = 0;
  int32_t SchoolIndex = 0;
  std::string Nickname;
  std::string MailAddress;
  ScoreGrid Scores{};

  static Riesitel CreateBlank();
  // Reads one solver's line; the reader then stands at the next line.
  static Riesitel CreateFromFile(TextReader& in);
  void WriteRecord(TextWriter& out) const;

  // Series 1..3, column 1..11.
  int32_t& Cell(int series, int column) { return Scores[series - 1][column - 1]; }
  int32_t Cell(int series, int column) const { return Scores[series - 1][column - 1]; }

  std::string PointsText(int series, int column) const;
  std::string DisplayName() const;
  std::string DialogTitle() const;
  std::string AddressLine() const;

  // Scoring.
  int32_t SeriesScore(int series) const;
  int32_t TotalScore(int series) const;
  int32_t CountedPoints(int series, int problem) const;
  void Recalc(int series);

  std::string ListLine(int series) const;
};

// A school of the school database.
class Skola {
 public:
  bool Dotted = false;
  std::string Code;
  std::string Name;
  std::string Name2;
  std::string Street;
  std::string Town;
  std::string PostCode;

  static Skola CreateFromFile(TextReader& in);
  std::string LongLabel() const;
};

// The open semester. Solvers is database order (the file's order) and owns
// the records; View is display order and only points into Solvers, so it is
// stale after any change of Solvers until the next Refresh.
class Semester {
 public:
  std::vector<Riesitel> Solvers;
  std::vector<Riesitel*> View;
  int32_t CurIndex = 0;
  int32_t CurLine = 0;

  // The only way a semester comes into being: read from a whole file.
  static std::unique_ptr<Semester> CreateFromFile(TextReader& in);
  void SaveTo(TextWriter& out) const;

  void InsertNew();
  void DeleteCurrent();
  void Clear();

  // Ranking view.
  void SortView(int series);
  void Refresh(int series, bool sorted);
  void Redisplay();

  // Camp selection.
  void UnmarkAll();
  void MarkByRules();
  int32_t CampCount() const;
};

// The school at an index, or nothing when the index names no school (an
// empty school database, or a semester written against a longer one).
const Skola* SchoolAt(int32_t index);
