#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/qtext.h"

namespace {

// No title, no filter, no default extension. The open dialog takes any
// typed name as well: a name of no file simply opens nothing.
QString AskFile(QFileDialog::AcceptMode mode, QStringList& nextAnswers, QString& last) {
  QString chosen;
  if (!nextAnswers.isEmpty()) {
    chosen = nextAnswers.takeFirst();
  } else {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!last.isEmpty()) dialog.selectFile(last);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) chosen = dialog.selectedFiles().first();
  }
  if (!chosen.isEmpty()) last = chosen;
  return chosen;
}

}  // namespace

std::filesystem::path QtDialogs::AskOpenFile() {
  return PathFromQt(AskFile(QFileDialog::AcceptOpen, nextOpenAnswers, lastOpen_));
}

std::filesystem::path QtDialogs::AskSaveFile() {
  return PathFromQt(AskFile(QFileDialog::AcceptSave, nextSaveAnswers, lastSave_));
}

void QtDialogs::ShowMessage(const std::string& text) {
  const QString shown = ToQt(text);
  if (messageHook) {
    messageHook(shown);
    return;
  }
  ShowMessageBox(shown);
}

void ShowMessageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("seminar"), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
