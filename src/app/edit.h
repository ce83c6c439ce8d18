#pragma once
// One change of the open semester as an object: it is applied when the user
// confirms it and reverted or applied again by undo and redo, and its
// journal fields let a new run apply it again after a crash. An edit
// holds what it needs to apply and revert itself (the session it changes,
// the solver, the old and new values); whoever applies it afterwards
// recalculates and shows the semester, so an edit only changes data.

#include <cstdint>
#include <string>
#include <vector>

// What an edit touched, so that whoever applied or reverted it recalculates
// and shows just that (Session::settle).
struct EditScope {
  enum class Kind {
    Points,       // points of `solver` in `series`: its scores follow
    SolverData,   // the texts, school or grade of `solver`: its line
    SolverCount,  // a solver added or deleted: the whole list
    CampMarks,    // the camp mark of `solver`, or of everybody when -1
    ManyPoints,   // points of every solver in `solvers` in `series`
  };
  Kind kind = Kind::Points;
  int32_t solver = -1;                // an index into the semester's solvers; -1: none or all
  int32_t series = 0;                 // Points, ManyPoints: the series whose points changed
  std::vector<int32_t> solvers = {};  // ManyPoints: each solver once, ascending
};

class Edit {
 public:
  virtual ~Edit() = default;

  // Makes the change. Called once when the user confirms it and again on
  // every redo; the second time finds the data as the first time left it
  // after revert.
  virtual void apply() = 0;
  // Puts back exactly what apply changed.
  virtual void revert() = 0;

  // What the change is, for "Späť: ..." and the history, Windows-1250:
  // "body – Abel Ema, 1. séria", "vymazanie – Novák Ján".
  virtual std::string label() const = 0;
  // The history's columns: the solver it changes (empty when none) and the
  // values before and after it, as a person reads them.
  virtual std::string solverText() const = 0;
  virtual std::string oldText() const = 0;
  virtual std::string newText() const = 0;

  // False for a change that is never stored (camp marks): it is undone like
  // any other, but does not make the semester changed.
  virtual bool changesStoredData() const { return true; }

  // What apply and revert touch.
  virtual EditScope scope() const = 0;

  // The fields of the change's journal line, Windows-1250 bytes, the kind
  // first; enough to make the same edit again in a new run.
  virtual std::vector<std::string> journalFields() const = 0;
};
