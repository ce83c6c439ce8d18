#pragma once
// "Úspešní riešitelia": the rule of success ("Aspoň P bodov za rok",
// "Aspoň X % bodov najlepšieho", "Prvých N miest") with its number, what it
// means for the ranking now, and "Potvrdenia...", "Zoznam pre školy...",
// "OK" and "Zrušiť". Each of the first three closes the dialog accepting
// the rule, and says what to write with it.

#include <cstdint>

#include <QDialog>

#include "app/dialogs.h"

class QLabel;
class QRadioButton;
class QSpinBox;

class SuccessDialog : public QDialog {
  Q_OBJECT

 public:
  // best and count: the best year total and the number of persons.
  SuccessDialog(int32_t best, int32_t count, QWidget* parent = nullptr);

  void setRule(const SuccessRule& rule);
  SuccessChoice choice() const;

 private:
  SuccessRule rule() const;
  void enableNumbers();
  void closeFor(SuccessChoice::Then then);

  int32_t best_;
  QRadioButton* atLeastPoints_;
  QRadioButton* percentOfBest_;
  QRadioButton* firstPlaces_;
  QSpinBox* points_;
  QSpinBox* percent_;
  QSpinBox* places_;
  QLabel* meaning_;
  SuccessChoice::Then then_ = SuccessChoice::Then::Nothing;
};
