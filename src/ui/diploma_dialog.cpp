/*
 * Lets the user choose who gets a diploma, by place, by points or by the camp mark, and carries
 * that choice in and out as a DiplomaChoice. setChoice() fills the widgets and choice() reads them
 * back. Whenever a radio button changes, enableNumbers() leaves usable only the number that
 * belongs to the checked one.
 */
#include "ui/diploma_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"

namespace {

// A number beside its choice, named for screen readers by the letter the
// choice's caption uses for it.
QSpinBox* numberBox(const char* name, int minimum) {
  // Made without a parent; adding it to the group box's grid gives it one.
  auto* box = new QSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(QString::fromLatin1(name));
  box->setRange(minimum, 1000000);
  return box;
}

}  // namespace

DiplomaDialog::DiplomaDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Diplomy"));
  setObjectName(QStringLiteral("diplomaDialog"));
  auto* whom = new QGroupBox(QString::fromUtf8("Komu:"));
  auto* grid = new QGridLayout(whom);
  // All three end up as children of the same group box, which is what makes Qt uncheck one when
  // another is checked.
  firstPlaces_ = new QRadioButton(QString::fromUtf8("Prvých N miest"));
  atLeastPoints_ = new QRadioButton(QString::fromUtf8("Aspoň P bodov"));
  campMarked_ = new QRadioButton(QString::fromUtf8("Vybraní na sústredenie"));
  // Points may be negative (a penalty); a place is 1 at least.
  places_ = numberBox("N", 1);
  points_ = numberBox("P", -1000000);
  grid->addWidget(firstPlaces_, 0, 0);
  grid->addWidget(places_, 0, 1);
  grid->addWidget(atLeastPoints_, 1, 0);
  grid->addWidget(points_, 1, 1);
  grid->addWidget(campMarked_, 2, 0, 1, 2);
  textsOnly_ = new QCheckBox(QString::fromUtf8("Len texty (na predtlačený papier)"));
  QDialogButtonBox* buttons = okCancelButtons(this);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setWordWrap(true);
  note_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note_);
  layout->addWidget(whom);
  layout->addWidget(textsOnly_);
  layout->addWidget(buttons);
  for (QRadioButton* button : {firstPlaces_, atLeastPoints_, campMarked_})
    connect(button, &QRadioButton::toggled, this, &DiplomaDialog::enableNumbers);
  // Checks a first button, so the dialog never opens with none chosen.
  setChoice({});
}

void DiplomaDialog::setChoice(const DiplomaChoice& choice) {
  // A spin box pulls a value into its range: a place of 0 would become 1.
  places_->setValue(choice.places);
  points_->setValue(choice.points);
  textsOnly_->setChecked(choice.textsOnly);
  switch (choice.whom) {
    case DiplomaChoice::Whom::FirstPlaces: firstPlaces_->setChecked(true); break;
    case DiplomaChoice::Whom::AtLeastPoints: atLeastPoints_->setChecked(true); break;
    case DiplomaChoice::Whom::CampMarked: campMarked_->setChecked(true); break;
  }
  enableNumbers();
}

DiplomaChoice DiplomaDialog::choice() const {
  DiplomaChoice choice;
  choice.whom = atLeastPoints_->isChecked() ? DiplomaChoice::Whom::AtLeastPoints
                : campMarked_->isChecked()  ? DiplomaChoice::Whom::CampMarked
                                            : DiplomaChoice::Whom::FirstPlaces;
  // Both numbers are returned, also the disabled one, so a choice passed through the dialog keeps
  // the number it does not use.
  choice.places = places_->value();
  choice.points = points_->value();
  choice.textsOnly = textsOnly_->isChecked();
  return choice;
}

void DiplomaDialog::enableNumbers() {
  places_->setEnabled(firstPlaces_->isChecked());
  points_->setEnabled(atLeastPoints_->isChecked());
}

void DiplomaDialog::setNote(const QString& note) {
  note_->setText(note);
  // A hidden label takes no room in the layout.
  note_->setVisible(!note.isEmpty());
}
