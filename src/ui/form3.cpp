#include "ui/form3.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "state/state.h"
#include "ui/qtext.h"

namespace {

// Each number stands just left of its box.
const char* const kNumbers =
    "       1.            2.           3.            4.            5.           6.            7.            8.            9.";

QFont WithPixelSize(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form3"));
  setModal(false);
  setFont(WithPixelSize(font(), 11));
  setFixedSize(641, 40);
  move(98, 120);
  const QFont large = WithPixelSize(font(), 13);

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(large);
  Label2->move(40, 16);

  Label1 = new QLabel(QString::fromLatin1(kNumbers), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(152, 14, 384, 13);
  Label1->setAccessibleName(Label1->text().simplified());
  // Its blanks place the numbers beside the boxes only in the font they
  // were counted for; in any other the numbers slide under the boxes. So
  // the row keeps that label as its name, and each box gets its number as
  // a label of its own, right before it, whatever the font.
  Label1->hide();

  for (int i = 0; i < kProblems; ++i) {
    auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
    number->setGeometry(184 + 44 * i - 14, 8, 12, 24);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number->setAccessibleName(number->text());
    auto* edit = new QLineEdit(this);
    number->setBuddy(edit);
    edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    edit->setAccessibleName(QStringLiteral("%1.").arg(i + 1));
    edit->setFont(large);
    edit->setGeometry(184 + 44 * i, 8, 30, 24);
    Edit[i] = edit;
  }

  Button1 = new QPushButton(QStringLiteral("ok"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAccessibleName(QStringLiteral("ok"));
  Button1->setGeometry(592, 8, 33, 25);
  // Enter in any box presses it.
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::ShowBeside() {
  show();
  raise();
  activateWindow();
}

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

bool TForm3::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return handled;
}

// Without a solver (CurIndex past the end after a deletion, or a semester
// without solvers) the boxes stay empty and closed to typing, and "ok" only
// closes the dialog.
void TForm3::ShowPos() {
  const PointsEntryContents contents = ::ShowPos(EntryIndex);
  setWindowTitle(ToQt(contents.caption));
  Label2->setText(ToQt(contents.seriesLabel));
  Label2->setAccessibleName(Label2->text());
  Label2->adjustSize();
  shown_ = contents.points;
  for (int i = 0; i < kProblems; ++i) {
    Edit[i]->setText(ToQt(shown_[static_cast<size_t>(i)]));
    Edit[i]->setEnabled(contents.hasSolver);
  }
}

void TForm3::FormShow() {
  if (!App().CurSemester) return;
  EntryIndex = App().CurSemester->CurIndex;
  ShowPos();
}

void TForm3::FormActivate() {
  EntryIndex = App().CurSemester ? App().CurSemester->CurIndex : -1;
  ShowPos();
}

void TForm3::Button1Click() {
  PointsTexts typed;
  for (int i = 0; i < kProblems; ++i) typed[static_cast<size_t>(i)] = FromQt(Edit[i]->text());
  ConfirmPoints(EntryIndex, typed, shown_);
  accept();
}
