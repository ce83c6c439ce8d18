#pragma once
// The solvers of a registration table taken in as one change: the new ones
// added together at one place of the database order, the empty fields of
// those already there filled in, one step of the history and one line of
// the journal.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/edit.h"
#include "app/edits.h"
#include "app/registrations.h"

class Session;

class RegistrationsEdit final : public Edit {
 public:
  struct Update {
    int32_t solver = 0;  // an index into the solvers as they were before the edit
    SolverData before;
    SolverData after;
  };

  // New solvers at `at` (the number of solvers: at the end), in the given
  // order; each update names a solver by its index before the new ones go
  // in. Throws a SeminarError when a text could not be stored.
  RegistrationsEdit(Session& session, int32_t at, std::vector<SolverData> added, std::vector<Update> updates);

  // The journal's kind of the edit.
  static const std::string& kind();
  // The edit again from its journal fields (the kind first).
  static std::unique_ptr<Edit> fromJournal(Session& session, const std::vector<std::string>& fields);

  void apply() override;
  void revert() override;
  std::string label() const override;
  std::string solverText() const override;
  std::string oldText() const override;
  std::string newText() const override;
  EditScope scope() const override { return {EditScope::Kind::SolverCount, -1, 0}; }
  std::vector<std::string> journalFields() const override;

  size_t addedCount() const { return added_.size(); }
  size_t updatedCount() const { return updates_.size(); }

 private:
  Session& session_;
  int32_t at_;
  std::vector<SolverData> added_;
  std::vector<Update> updates_;
};

// The change the rows taken make (rowTaken): the new solvers at `at`, in
// the table's order, and the updates in it; nothing when no row is taken.
std::unique_ptr<RegistrationsEdit> registrationsEdit(Session& session, const Registrations& registrations, int32_t at);
