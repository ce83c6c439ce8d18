#include "ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/qt_text.h"

namespace {

// No title, no filter, no default extension. The open dialog takes any
// typed name as well: a name of no file simply opens nothing. The save
// dialog asks before replacing a file. Both are read-only: their own
// delete, rename and new-folder commands could remove a semester with no
// way back; a new name typed in the save dialog still works.
QString AskFile(QFileDialog::AcceptMode mode, QStringList& nextAnswers, QString& last,
                const std::function<void(const char*)>& unexpected) {
  QString chosen;
  if (!nextAnswers.isEmpty()) {
    chosen = nextAnswers.takeFirst();
  } else if (unexpected) {
    unexpected(mode == QFileDialog::AcceptOpen ? "open" : "save");
  } else {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("fileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!last.isEmpty()) dialog.selectFile(last);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().first();
  }
  if (!chosen.isEmpty()) last = chosen;
  return chosen;
}

// A queued answer, or the box; without either (the unexpected hook set)
// the cancelling answer.
template <typename Answer>
Answer AskQuestion(const QString& text, QList<Answer>& nextAnswers, QStringList& questions,
                   const std::function<void(const char*)>& unexpected, const char* kind, Answer cancel,
                   const std::function<Answer()>& showBox) {
  if (!nextAnswers.isEmpty()) {
    questions << text;
    return nextAnswers.takeFirst();
  }
  if (unexpected) {
    unexpected(kind);
    return cancel;
  }
  return showBox();
}

}  // namespace

std::filesystem::path QtDialogs::askOpenFile() {
  return pathFromQt(AskFile(QFileDialog::AcceptOpen, nextOpenAnswers, lastOpen_, unexpectedDialogHook));
}

std::filesystem::path QtDialogs::askSaveFile(SaveFor purpose) {
  QString& last = purpose == SaveFor::Semester ? lastSemesterSave_ : lastReportSave_;
  return pathFromQt(AskFile(QFileDialog::AcceptSave, nextSaveAnswers, last, unexpectedDialogHook));
}

void QtDialogs::showMessage(const std::string& text) {
  const QString shown = toQt(text);
  if (messageHook) {
    messageHook(shown);
    return;
  }
  showMessageBox(shown);
}

UnsavedAnswer QtDialogs::askUnsavedChanges(const std::string& text) {
  const QString shown = toQt(text);
  return AskQuestion<UnsavedAnswer>(
      shown, nextUnsavedAnswers, questions, unexpectedDialogHook, "save-changes", UnsavedAnswer::Cancel, [&shown] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("seminar"), shown, QMessageBox::NoButton,
                        QApplication::activeWindow());
        QAbstractButton* save = box.addButton(QString::fromUtf8("Uložiť"), QMessageBox::AcceptRole);
        QAbstractButton* discard = box.addButton(QString::fromUtf8("Neukladať"), QMessageBox::DestructiveRole);
        QAbstractButton* cancel = box.addButton(QString::fromUtf8("Zrušiť"), QMessageBox::RejectRole);
        box.setDefaultButton(qobject_cast<QPushButton*>(save));
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) return UnsavedAnswer::Save;
        if (box.clickedButton() == discard) return UnsavedAnswer::Discard;
        return UnsavedAnswer::Cancel;
      });
}

bool QtDialogs::askYesNo(const std::string& text) {
  const QString shown = toQt(text);
  return AskQuestion<bool>(shown, nextYesNoAnswers, questions, unexpectedDialogHook, "yes/no", false, [&shown] {
    QMessageBox box(QMessageBox::Question, QStringLiteral("seminar"), shown, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Áno"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Nie"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  });
}

bool QtDialogs::askReplaceChangedFile(const std::string& text) {
  const QString shown = toQt(text);
  return AskQuestion<bool>(shown, nextReplaceAnswers, questions, unexpectedDialogHook, "replace", false, [&shown] {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("seminar"), shown, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* replace = box.addButton(QString::fromUtf8("Prepísať"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8("Zrušiť"), QMessageBox::RejectRole);
    // Enter must not throw the other version away: cancelling is the default.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == replace;
  });
}

void showMessageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("seminar"), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
