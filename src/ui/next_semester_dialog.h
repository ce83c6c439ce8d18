#pragma once
// "Nový semester z aktuálneho": whether a new school year starts, and the
// solvers who finish school with a check each, ticked to be left out; the
// solvers whose grade is none of 9 and 1 to 4 stand in the same list
// without a check, so that someone looks at them. The list counts only with
// a new school year and can be used only while it is chosen.

#include <cstdint>
#include <vector>

#include <QDialog>

#include "app/next_semester.h"

class QCheckBox;
class QLabel;
class QListWidget;

class NextSemesterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NextSemesterDialog(const std::vector<GraduateEntry>& graduates, QWidget* parent = nullptr);

  NextSemesterChoice choice() const;

 private:
  void enableList();

  QCheckBox* newSchoolYear_;
  QLabel* caption_;
  QListWidget* graduates_;
};
