// New solvers from a registration table, taken in as one change.

#include "app/commands.h"
#include "app/registrations_edit.h"
#include "app/session.h"
#include "files/file_errors.h"
#include "files/table_file.h"
#include "records/cp1250.h"
#include "records/error.h"

void Commands::importRegistrations() {
  if (!session_.semester) return;
  const std::filesystem::path file = dialogs_.askRegistrationTable();
  if (file.empty()) return;
  const Table table = readTableFile(file);
  if (table.rows.size() < 2) {
    dialogs_.showMessage(win1250("V tabuľke ") + quotedPath(file) +
                         win1250(" nie je pod popismi stĺpcov ani jeden riadok."));
    return;
  }
  const std::vector<std::string>& captions = table.rows.front();
  ColumnMapping mapping = keptMapping(session_.file.name, captions);
  // An empty mapping stands for no usable kept one: an unsaved semester, captions not met before
  // or a line that does not fit them.
  if (mapping.empty()) mapping = guessColumns(captions);
  const SchoolMatcher matcher(session_.schools);
  // The first preview leaves replaceLetters false, so letters outside Windows-1250 stay in each
  // row's unheld, where they block a new solver until the user decides about them.
  const RegistrationsRequest request{table, *session_.semester, session_.schools, matcher,
                                     previewRegistrations(table, mapping, false, *session_.semester, matcher)};
  const std::optional<Registrations> chosen = dialogs_.askRegistrations(request);
  if (!chosen) return;
  // One past the last solver now present, so it has to be read before the edit is performed: with
  // 40 solvers it is 40.
  const auto at = static_cast<int32_t>(session_.semester->solvers.size());
  std::unique_ptr<RegistrationsEdit> edit = registrationsEdit(session_, *chosen, at);
  size_t added = 0, updated = 0;
  if (edit) {
    // The counts are read first because the move below leaves edit null. Without an edit both stay
    // 0, yet the mapping is still kept and the status shown.
    added = edit->addedCount();
    updated = edit->updatedCount();
    session_.perform(std::move(edit));
  }
  std::string note = win1250("Z prihlášok pridaní riešitelia: ") + std::to_string(added) +
                     win1250(", doplnení: ") + std::to_string(updated) + ".";
  // The solvers are in; a mapping that cannot be kept costs only the
  // guess next time, and the user hears why.
  try {
    keepMapping(session_.file.name, captions, chosen->mapping);
  } catch (const SeminarError& error) {
    note += " " + error.text();
  }
  session_.display().showStatus(note);
}
