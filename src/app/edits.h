#pragma once
// The edits of the semester, one class for each kind of change, and the way
// back from a journal line to the edit. Each is made with the values before
// and after it, applied through Session::perform.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/edit.h"
#include "records/records.h"

class Session;

// The nine points of one solver in one series, as "ok" of the points entry
// dialog stores them.
class PointsEdit final : public Edit {
 public:
  using Points = std::array<int32_t, kProblems>;
  PointsEdit(Session& session, int32_t solver, int32_t series, const Points& before, const Points& after);
  static Points pointsOf(const Solver& solver, int32_t series);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override { return name_; }
  std::string oldText() const override;
  std::string newText() const override;
  EditScope scope() const override { return {EditScope::Kind::Points, solver_, series_}; }
  std::vector<std::string> journalFields() const override;

 private:
  void store(const Points& points) const;

  Session& session_;
  int32_t solver_;
  int32_t series_;
  Points before_;
  Points after_;
  std::string name_;
};

// One cell of the problem points grid: the points of one problem.
class GridCellEdit final : public Edit {
 public:
  GridCellEdit(Session& session, int32_t solver, int32_t series, int32_t problem, int32_t before, int32_t after);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override { return name_; }
  std::string oldText() const override;
  std::string newText() const override;
  EditScope scope() const override { return {EditScope::Kind::Points, solver_, series_}; }
  std::vector<std::string> journalFields() const override;

 private:
  Session& session_;
  int32_t solver_;
  int32_t series_;
  int32_t problem_;
  int32_t before_;
  int32_t after_;
  std::string name_;
};

// Points of many solvers in one series at once, as they come back from the
// correctors' sheets: one step of the history for the whole import.
class SheetPointsEdit final : public Edit {
 public:
  struct Cell {
    int32_t solver = 0;
    int32_t problem = 0;  // 1..9
    int32_t before = -1;
    int32_t after = -1;
  };
  SheetPointsEdit(Session& session, int32_t series, std::vector<Cell> cells);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override;
  std::string oldText() const override;
  std::string newText() const override;
  EditScope scope() const override;
  std::vector<std::string> journalFields() const override;

 private:
  Session& session_;
  int32_t series_;
  std::vector<Cell> cells_;
  std::vector<int32_t> solvers_;  // of the cells, each once, ascending
  std::string name_;              // of the one solver, when there is one
};

// What the solver database dialog writes back: the ten texts, the school
// and the grade.
struct SolverData {
  std::array<std::string, Solver::kTexts> texts;
  int32_t schoolIndex = 0;
  int32_t grade = 0;

  static SolverData of(const Solver& solver);
  void storeInto(Solver& solver) const;
  // Throws a SeminarError when the solver's file could not hold a text
  // (records/stored_text.h): every edit of texts checks them when made.
  void requireStorable() const;
  bool operator==(const SolverData&) const = default;
};

// One write-back of the solver database dialog, every field it changed.
class SolverDataEdit final : public Edit {
 public:
  SolverDataEdit(Session& session, int32_t solver, SolverData before, SolverData after);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override { return name_; }
  std::string oldText() const override;
  std::string newText() const override;
  EditScope scope() const override { return {EditScope::Kind::SolverData, solver_, 0}; }
  std::vector<std::string> journalFields() const override;

 private:
  // The fields that differ, in the order of the dialog, as one text.
  std::string changedFields(const SolverData& data) const;

  Session& session_;
  int32_t solver_;
  SolverData before_;
  SolverData after_;
  std::string name_;
};

// "Pridaj": a blank solver named "_nový_", or as typed in the search box,
// at an index of the database order.
class InsertSolverEdit final : public Edit {
 public:
  InsertSolverEdit(Session& session, int32_t at, std::string firstName = {}, std::string surname = {});

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override;
  std::string oldText() const override { return {}; }
  std::string newText() const override { return solverText(); }
  EditScope scope() const override { return {EditScope::Kind::SolverCount, at_, 0}; }
  std::vector<std::string> journalFields() const override;

 private:
  Session& session_;
  int32_t at_;
  std::string firstName_;
  std::string surname_;
};

// "Zmaž !": revert puts the same solver back at the same place.
class DeleteSolverEdit final : public Edit {
 public:
  DeleteSolverEdit(Session& session, int32_t at);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override { return name_; }
  std::string oldText() const override { return name_; }
  std::string newText() const override { return {}; }
  EditScope scope() const override { return {EditScope::Kind::SolverCount, at_, 0}; }
  std::vector<std::string> journalFields() const override;

 private:
  Session& session_;
  int32_t at_;
  std::string name_;
  std::optional<Solver> deleted_;
};

// "Zlúčiť" of "Možné duplikáty...": the second solver merged into the first,
// which takes the chosen personal data and points (its sums computed
// again), and the second deleted. Revert puts both back as they were, the
// second at its place.
class MergeEdit final : public Edit {
 public:
  using Points = std::array<std::array<int32_t, kProblems>, kSeries>;
  // merged: what the first becomes (mergedSolver); only its data and the
  // points of problems 1..9 are kept, the sums follow from them.
  MergeEdit(Session& session, int32_t first, int32_t second, const Solver& merged);
  MergeEdit(Session& session, int32_t first, int32_t second, SolverData data, const Points& points);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override { return firstName_; }
  std::string oldText() const override { return firstName_ + ", " + secondName_; }
  std::string newText() const override;
  EditScope scope() const override { return {EditScope::Kind::SolverCount, first_, 0}; }
  std::vector<std::string> journalFields() const override;

 private:
  Session& session_;
  int32_t first_;
  int32_t second_;
  SolverData data_;
  Points points_;
  std::string firstName_;
  std::string secondName_;
  std::optional<Solver> firstBefore_;
  std::optional<Solver> secondRemoved_;
};

// The camp marks: by the rules, all cleared, or one solver's by hand. They
// are never stored, so the semester does not become changed.
class CampEdit final : public Edit {
 public:
  enum class Change { ByRules, UnmarkAll, Toggle };
  CampEdit(Session& session, Change change, int32_t solver = -1);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override { return name_; }
  std::string oldText() const override;
  std::string newText() const override;
  bool changesStoredData() const override { return false; }
  EditScope scope() const override { return {EditScope::Kind::CampMarks, solver_, 0}; }
  std::vector<std::string> journalFields() const override;

 private:
  Session& session_;
  Change change_;
  int32_t solver_;
  std::string name_;
  std::vector<bool> marksBefore_;
  int32_t countBefore_ = 0;
  int32_t countAfter_ = 0;
};

// The edit a journal line's fields describe, on the session's semester as
// it stands; throws a SeminarError naming what is wrong with the fields.
std::unique_ptr<Edit> editFromJournal(Session& session, const std::vector<std::string>& fields);
