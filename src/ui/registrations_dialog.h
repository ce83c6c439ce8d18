#pragma once
// "Prihlášky": a registration table's columns mapped to the solver's
// fields, and the preview of every row as it will be stored: the school
// chosen (the best candidates first), the grade, what happens to the row
// ("Pridať", "Aktualizovať" for a solver already there, "Preskočiť") and
// what keeps it out. Nothing is stored here: "Pridať" accepts with the
// rows as the user left them (registrations()), "Zrušiť" rejects.

#include <QDialog>
#include <map>
#include <optional>

#include "app/registrations.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class RegistrationsDialog : public QDialog {
  Q_OBJECT

 public:
  RegistrationsDialog(const RegistrationsRequest& request, QWidget* parent);

  const Registrations& registrations() const { return registrations_; }

  // The preview's columns.
  enum Column { kRow, kAction, kFirstName, kSurname, kSchool, kGrade, kEmail, kProblems, kColumns };

  // What the editors of the preview's cells offer for a row: the captions
  // and the values they stand for.
  struct Choice {
    QString text;
    int value;
  };
  std::vector<Choice> choicesFor(int row, int column) const;
  // A choice made in the preview's cell.
  void choose(int row, int column, int value);
  // The existing solver's filled field that a row updating it replaces.
  void setReplaced(int row, size_t field, bool replaced);

 private:
  // What the user chose for a row, kept while the preview is made again.
  struct RowChoice {
    std::optional<RowAction> action;
    std::optional<int32_t> school;
    std::optional<int32_t> grade;
    std::array<bool, kMergeFields> replace{};
  };

  void buildMapping(QVBoxLayout* layout);
  void remake();
  void fillRow(int row);
  void showDuplicate();
  void showSummary();
  QString schoolText(const RegistrationRow& row) const;

  const RegistrationsRequest& request_;
  Registrations registrations_;
  std::map<size_t, RowChoice> choices_;  // by the table's row
  bool filling_ = false;

  QTableWidget* mapping_ = nullptr;
  QCheckBox* replaceLetters_ = nullptr;
  QTableWidget* preview_ = nullptr;
  QLabel* duplicate_ = nullptr;
  QWidget* replaceBox_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* add_ = nullptr;
};
