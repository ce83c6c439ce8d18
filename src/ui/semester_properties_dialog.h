#pragma once
// "Vlastnosti semestra": the semester's title, school year and part
// (SemesterIdentity, app/dialogs.h), with "OK" and "Zrušiť".

#include <QDialog>

#include "app/dialogs.h"

class QComboBox;
class QLineEdit;

class SemesterPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SemesterPropertiesDialog(QWidget* parent = nullptr);

  void setIdentity(const SemesterIdentity& identity);
  SemesterIdentity identity() const;

 private:
  QLineEdit* title_;
  QLineEdit* schoolYear_;
  QComboBox* part_;
};
