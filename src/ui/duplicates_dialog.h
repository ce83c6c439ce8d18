#pragma once
// "Možné duplikáty": the groups of solvers who are probably one person, one
// row each, read by the list as it draws them; the pair of the group chosen
// shown side by side with why it was paired, the personal data and the
// points of all three series. For each field and each problem with
// different points on both sides the user chooses which value holds;
// "Zlúčiť" merges the second into the first once every such problem is
// chosen, "Nie je to ten istý" sets the pair aside (a larger group then
// shows its next pair), "Zavrieť" closes. The merges go through the
// commands, one change each, and the groups are found again after every
// step.

#include <vector>

#include <QDialog>

#include "app/commands.h"

class QButtonGroup;
class QLabel;
class DuplicateGroupsModel;
class QListView;
class QPushButton;
class QTableWidget;
class Session;

class DuplicatesDialog : public QDialog {
  Q_OBJECT

 public:
  DuplicatesDialog(Session& session, Commands& commands, Dialogs& dialogs, QWidget* parent);

  // The plan of the pair shown, as the user has chosen so far.
  const MergePlan& plan() const { return plan_; }

 private:
  void build();
  // Finds the pairs again and shows the one at that row (or the last).
  void refresh(int row);
  void showPair();
  int currentRow() const;
  void fillChoices();
  void fillPoints();
  void enableButtons();
  // One row of the choices: the caption and a radio button for each side.
  void addChoice(const QString& caption, const QString& first, const QString& second, std::optional<MergeSide> chosen,
                 const std::function<void(MergeSide)>& choose);
  void merge();
  void setAside();
  const DuplicatePair* shownPair() const;

  Session& session_;
  Commands& commands_;
  Dialogs& dialogs_;
  std::vector<DuplicateOffer> offers_;
  MergePlan plan_;

  DuplicateGroupsModel* groupsModel_ = nullptr;
  QListView* pairList_ = nullptr;
  QLabel* reasons_ = nullptr;
  QTableWidget* choices_ = nullptr;
  QTableWidget* points_ = nullptr;
  QPushButton* mergeButton_ = nullptr;
  QPushButton* notSameButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};
