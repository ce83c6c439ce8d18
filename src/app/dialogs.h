#pragma once
// What the logic asks of the user, behind an interface: the window binds
// real dialogs, tests bind answers given in advance.

#include <filesystem>
#include <string>

// Which name the save dialog offers: the semester's own last name, or the
// last report's, so that a report's name is never offered for the semester.
enum class SaveFor { Semester, Report };

// The answers to "Uložiť zmeny v NAME?".
enum class UnsavedAnswer { Save, Discard, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The open dialog, offering the name chosen in it last. An empty path
  // means the user cancelled.
  virtual std::filesystem::path askOpenFile() = 0;
  // The save dialog, offering the name last chosen for the same purpose; it
  // asks before replacing an existing file. An empty path means the user
  // cancelled.
  virtual std::filesystem::path askSaveFile(SaveFor purpose) = 0;
  // A modal message box with a Windows-1250 text.
  virtual void showMessage(const std::string& text) = 0;
  // Save / Discard / Cancel for changes that are about to be dropped.
  virtual UnsavedAnswer askUnsavedChanges(const std::string& text) = 0;
  // Yes / No with No the default; true for Yes.
  virtual bool askYesNo(const std::string& text) = 0;
  // Asked before a save would replace a file that someone else has changed
  // since it was read or saved: true replaces it, false cancels the save.
  virtual bool askReplaceChangedFile(const std::string& text) = 0;
};
