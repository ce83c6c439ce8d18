#pragma once
// What the logic asks of the user, behind an interface: the window binds
// real dialogs, tests bind answers given in advance.

#include <filesystem>
#include <string>

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The open dialog, offering the name chosen in it last. An empty path
  // means the user cancelled.
  virtual std::filesystem::path askOpenFile() = 0;
  // The one save dialog shared by "Uložiť ako..." and every report, offering
  // the name chosen in it last. An empty path means the user cancelled.
  virtual std::filesystem::path askSaveFile() = 0;
  // A modal message box with a Windows-1250 text.
  virtual void showMessage(const std::string& text) = 0;
  // Asked before a save would replace a file that someone else has changed
  // since it was read or saved: true replaces it, false cancels the save.
  virtual bool askReplaceChangedFile(const std::string& text) = 0;
};
