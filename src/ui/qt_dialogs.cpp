#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/qt_text.h"

namespace {

// No title, no filter, no default extension. The open dialog takes any
// typed name as well: a name of no file simply opens nothing.
QString AskFile(QFileDialog::AcceptMode mode, QStringList& nextAnswers, QString& last,
                const std::function<void(const char*)>& unexpected) {
  QString chosen;
  if (!nextAnswers.isEmpty()) {
    chosen = nextAnswers.takeFirst();
  } else if (unexpected) {
    unexpected(mode == QFileDialog::AcceptOpen ? "open" : "save");
  } else {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!last.isEmpty()) dialog.selectFile(last);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().first();
  }
  if (!chosen.isEmpty()) last = chosen;
  return chosen;
}

}  // namespace

std::filesystem::path QtDialogs::askOpenFile() {
  return pathFromQt(AskFile(QFileDialog::AcceptOpen, nextOpenAnswers, lastOpen_, unexpectedDialogHook));
}

std::filesystem::path QtDialogs::askSaveFile() {
  return pathFromQt(AskFile(QFileDialog::AcceptSave, nextSaveAnswers, lastSave_, unexpectedDialogHook));
}

void QtDialogs::showMessage(const std::string& text) {
  const QString shown = toQt(text);
  if (messageHook) {
    messageHook(shown);
    return;
  }
  showMessageBox(shown);
}

bool QtDialogs::askReplaceChangedFile(const std::string& text) {
  const QString shown = toQt(text);
  if (!nextReplaceAnswers.isEmpty()) {
    askedQuestions << shown;
    return nextReplaceAnswers.takeFirst();
  }
  if (unexpectedDialogHook) {
    unexpectedDialogHook("replace");
    return false;
  }
  QMessageBox box(QMessageBox::Warning, QStringLiteral("seminar"), shown, QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* replace = box.addButton(QString::fromUtf8("Prepísať"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QString::fromUtf8("Zrušiť"), QMessageBox::RejectRole);
  // Enter must not throw the other version away: cancelling is the default.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == replace;
}

void showMessageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("seminar"), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
