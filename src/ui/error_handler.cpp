/*
 * Turns exceptions into message boxes: notify wraps the delivery of each event, and errorText
 * supplies the text in Windows-1250, which toQt converts for the box. RuntimeFolderSetup is the
 * base listed before QApplication, so its constructor has set the variable by the time Qt starts.
 */
#include "ui/error_handler.h"

#include <QFile>

#include "files/memory.h"
#include "files/process.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/qt_translations.h"

std::string errorText(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const SeminarError*>(&error)) return ours->text();
  return utf8ToCp1250(error.what());
}

RuntimeFolderSetup::RuntimeFolderSetup() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  if (const std::optional<std::filesystem::path> folder = privateRuntimeFolder())
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pathToQt(*folder)));
}

SeminarApplication::SeminarApplication(int& argc, char** argv) : QApplication(argc, argv) {
  keepFreedMemory();
  installQtTranslations();
}

bool SeminarApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    showMessageBox(toQt(errorText(error)));
  }
  // An event whose handler threw counts as not handled.
  return false;
}
