#include "ui/points_entry_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/dialogs.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "ui/key_focus.h"
#include "ui/points_validator.h"
#include "ui/qt_text.h"

namespace {

QFont withPixelSize(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

PointsEntryDialog::PointsEntryDialog(Session& session, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("pointsEntryDialog"));
  setModal(false);
  setFont(withPixelSize(font(), 11));
  setFixedSize(641, 40);
  move(98, 120);
  const QFont large = withPixelSize(font(), 13);

  seriesLabel_ = new QLabel(this);
  seriesLabel_->setObjectName(QStringLiteral("seriesLabel"));
  seriesLabel_->setFont(large);
  seriesLabel_->move(40, 16);

  // Each box has its number as a label of its own, right before it, so
  // the numbers stand beside the boxes whatever the font.
  for (int i = 0; i < kProblems; ++i) {
    auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
    number->setGeometry(184 + 44 * i - 14, 8, 12, 24);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number->setAccessibleName(number->text());
    auto* edit = new QLineEdit(this);
    number->setBuddy(edit);
    edit->setObjectName(QStringLiteral("problem%1Edit").arg(i + 1));
    edit->setAccessibleName(QStringLiteral("%1.").arg(i + 1));
    edit->setFont(large);
    edit->setGeometry(184 + 44 * i, 8, 30, 24);
    edit->installEventFilter(this);
    edit->setValidator(new PointsValidator(edit));
    edits_[i] = edit;
  }

  okButton_ = new QPushButton(QStringLiteral("ok"), this);
  okButton_->setObjectName(QStringLiteral("okButton"));
  okButton_->setAccessibleName(QStringLiteral("ok"));
  okButton_->setGeometry(592, 8, 33, 25);
  // Enter in any box presses it.
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &PointsEntryDialog::confirm);
}

// The dialog takes the keys at once: those typed while the command that
// opened it ran are its own.
void PointsEntryDialog::openFor(int32_t solver) {
  if (isVisible())
    switchTo(solver);
  else
    entryIndex_ = solver;
  show();
  raise();
  giveKeys(this);
}

void PointsEntryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  showPoints();
}

// A box takes its whole text as selected whenever it gets the focus, so
// that a typed value replaces it instead of joining "-" or the old digit.
// After a click the selection comes once the press has placed the cursor.
bool PointsEntryDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
      QTimer::singleShot(0, edit, [edit] {
        if (edit->hasFocus()) edit->selectAll();
      });
  return QDialog::eventFilter(watched, event);
}

bool PointsEntryDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) reloadCurrentSolver();
  return handled;
}

// Without a solver (currentIndex past the end after a deletion, or a semester
// without solvers) the boxes stay empty and closed to typing, and "ok" only
// closes the dialog.
void PointsEntryDialog::showPoints() {
  const PointsEntryContents contents = pointsEntryContents(session_, entryIndex_);
  entrySeries_ = session_.view.series;
  setWindowTitle(toQt(contents.caption));
  seriesLabel_->setText(toQt(contents.seriesLabel));
  seriesLabel_->setAccessibleName(seriesLabel_->text());
  seriesLabel_->adjustSize();
  shown_ = contents.points;
  for (int i = 0; i < kProblems; ++i) {
    edits_[i]->setText(toQt(shown_[static_cast<size_t>(i)]));
    edits_[i]->setEnabled(contents.hasSolver);
  }
  // Opened or reactivated, the dialog starts again at box 1, selected.
  if (contents.hasSolver) {
    edits_[0]->setFocus(Qt::OtherFocusReason);
    edits_[0]->selectAll();
  }
}

void PointsEntryDialog::reloadCurrentSolver() { switchTo(session_.semester ? session_.currentIndex : -1); }

// A look at the list and back leaves what was typed as it was. Typed for
// somebody else than the dialog is now for, it is neither stored for the
// new solver nor dropped unasked: the question names whom it was typed for
// ("Nie", the default, drops it).
void PointsEntryDialog::switchTo(int32_t index) {
  if (typedSinceShown()) {
    if (index == entryIndex_ && session_.view.series == entrySeries_) return;
    if (const Solver* typedFor = session_.solverAt(entryIndex_)) {
      const std::string question = win1250("Uložiť body napísané pre ") + typedFor->displayName(false) + ", " +
                                   std::to_string(entrySeries_) + win1250(". séria?");
      if (dialogs_.askYesNo(question)) confirmPoints(session_, entryIndex_, entrySeries_, typedTexts(), shown_);
    }
  }
  entryIndex_ = index;
  showPoints();
}

PointsTexts PointsEntryDialog::typedTexts() const {
  PointsTexts typed;
  for (int i = 0; i < kProblems; ++i) typed[static_cast<size_t>(i)] = fromQt(edits_[i]->text());
  return typed;
}

bool PointsEntryDialog::typedSinceShown() const {
  return isVisible() && session_.solverAt(entryIndex_) && typedTexts() != shown_;
}

void PointsEntryDialog::confirm() {
  confirmPoints(session_, entryIndex_, entrySeries_, typedTexts(), shown_);
  accept();
}
