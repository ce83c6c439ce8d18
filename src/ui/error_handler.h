#pragma once
// The program's one way of dealing with a failure: whatever a handler
// throws is shown in a modal message box with its text, and the program
// goes on with the state that the failure left.

#include <exception>
#include <string>

#include <QApplication>

#include "app/dialogs.h"

// The text of an error as Windows-1250: our own errors carry it already,
// those of the standard library are UTF-8.
std::string errorText(const std::exception& error);

// Runs one event handler of a window.
template <class Handler>
void guarded(Dialogs& dialogs, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    dialogs.showMessage(errorText(error));
  }
}

// Before Qt starts: a system that names no folder for the desktop's run-time
// files gets a private one (privateRuntimeFolder), which Qt would otherwise
// make itself after a warning at every start that the user cannot act on.
struct RuntimeFolderSetup {
  RuntimeFolderSetup();
};

// The application object of the program and of its tools: it installs Qt's
// own translations (ui/qt_translations.h), and it catches what a handler
// outside guarded lets through, so that no error ends the program.
class SeminarApplication : private RuntimeFolderSetup, public QApplication {
 public:
  SeminarApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
