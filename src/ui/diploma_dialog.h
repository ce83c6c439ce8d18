#pragma once
// "Diplomy": whom the diplomas are for ("Prvých N miest", "Aspoň P bodov",
// "Vybraní na sústredenie") and whether only their texts are printed. Each
// number can be typed only while its choice is taken.

#include <QDialog>

#include "reports/letters.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class DiplomaDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DiplomaDialog(QWidget* parent = nullptr);

  void setChoice(const DiplomaChoice& choice);
  // A note above the choice; empty: none shown.
  void setNote(const QString& note);
  DiplomaChoice choice() const;

 private:
  void enableNumbers();

  QRadioButton* firstPlaces_;
  QRadioButton* atLeastPoints_;
  QRadioButton* campMarked_;
  QSpinBox* places_;
  QSpinBox* points_;
  QCheckBox* textsOnly_;
  QLabel* note_;
};
