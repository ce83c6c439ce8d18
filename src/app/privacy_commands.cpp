// Personal data: the semester shared without it.

#include "app/commands.h"
#include "app/session.h"
#include "files/file_read.h"
#include "files/semester_lock.h"
#include "records/personal_data.h"

void Commands::saveAnonymizedCopy() {
  if (!session_.semester) return;
  const std::filesystem::path name = dialogs_.askSaveFile(SaveFor::AnonymizedCopy);
  if (name.empty()) return;
  // The copy is no way to replace the semester, the schools or a file the
  // program keeps beside them: the anonymised names would take the real ones' place.
  refuseDataFile(name);
  refuseCompanionFile(name);
  // A semester another copy of the program has open is not written over
  // under its hands.
  const SemesterLock lock = fileExists(name) ? lockSemester(name) : SemesterLock();
  if (!writeSemesterTo(anonymizedCopy(*session_.semester), name)) return;
  noteWritten({name});
}
