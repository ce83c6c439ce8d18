#pragma once
// The main window: the ranked list of the open semester, the choices of
// series, order, identification and problem, and the menu through which
// everything else is reached. It is the display of the logic: the status
// panels, the progress bar, the list lines and the enabling of everything
// that needs an open semester.

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/find_solver.h"
#include "ui/window_display.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QtDialogs;
class SearchBox;
class Session;
class SolverList;
class SolverDatabaseDialog;
class PointsEntryDialog;
class ProblemPointsDialog;
class StatisticsWindow;
class MailDialog;
class MailPasswords;
class PasswordStore;

class MainWindow : public QMainWindow, public DisplayedWindow {
  Q_OBJECT

 public:
  // Creates the window, attaches the display to its widgets and runs the
  // start-up; session, dialogs and display stay the caller's and outlive
  // the window. ended() tells that the program has to end at once.
  MainWindow(Session& session, QtDialogs& dialogs, WindowDisplay& display);
  ~MainWindow() override;

  bool ended() const { return ended_; }
  // The PDF in the desktop's viewer, or a message that there is none.
  void openPdf(const std::filesystem::path& pdf);

  // DisplayedWindow
  void enableSemesterControls() override;
  void disableSemesterControls() override;
  void showChanged(bool changed) override;
  void showStatus(const QString& text) override;
  void showViewSettings(const ViewSettings& settings) override;
  void frameShown() override;

  // "Pošta" (main_window_mail.cpp): the dialog "E-maily" while it is open,
  // and where the SMTP password is kept (the tests keep it in memory).
  MailDialog* mailDialog() const;
  void keepPasswordsIn(std::unique_ptr<PasswordStore> store);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  void connectGestures();
  // A menu item whose command runs through run().
  QAction* addItem(QMenu* menu, const char* name, const char* caption, int key, std::function<void()> command);
  void setSemesterControlsEnabled(bool enabled);
  // Every command runs through here: what it throws is shown, and the
  // program goes on.
  void run(const std::function<void()>& command);
  // Opens the window a command asked for, for its solver.
  void openWindow(const Opening& opening);
  int32_t selectedLine() const;
  void fitListToHeight();
  QLabel* panel(StatusPanel which) const { return panels_[panelIndex(which)]; }

  // The items that are the window's own rather than a command's.
  void openStatistics();
  // "Úpravy": undo (-1) or redo (+1), the history, and the items' texts.
  void stepHistory(int step);
  void showHistory();
  void refreshEditMenu();
  // Runs a command that may compile a PDF with pdfTeX (given the program's
  // folder) and opens the PDF it returns.
  void compileAndOpen(const std::function<std::filesystem::path(const std::filesystem::path&)>& command);
  // "Poslať e-maily..." and "Nastavenia pošty..." (main_window_mail.cpp).
  void openMail();
  void openMailSettings();

  // The search box under the list (main_window_search.cpp).
  void buildSearch(QWidget* client);
  void placeSearchRow();
  void searchList(FindStep step);
  void selectLine(int32_t line);
  void searchEntered();
  void searchEscaped();
  void pointsClosed();
  void returnToSearch();

  Session& session_;
  QtDialogs& dialogs_;
  WindowDisplay& display_;
  Commands commands_;
  bool ended_ = false;

  QGroupBox* seriesGroup_ = nullptr;
  QGroupBox* orderGroup_ = nullptr;
  QGroupBox* identificationGroup_ = nullptr;
  QGroupBox* problemGroup_ = nullptr;
  QButtonGroup* seriesButtons_ = nullptr;
  QButtonGroup* orderButtons_ = nullptr;
  QButtonGroup* identificationButtons_ = nullptr;
  QButtonGroup* problemButtons_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  SolverList* list_ = nullptr;
  QLabel* listHeader_ = nullptr;
  QLabel* panels_[kStatusPanelCount] = {};
  QList<QMenu*> semesterMenus_;
  QAction* shownTexRankingAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* historyAction_ = nullptr;
  SearchBox* searchBox_ = nullptr;
  // The points entry dialog was opened from the search box, which takes
  // the focus back once the dialog closes.
  bool pointsFromSearch_ = false;

  SolverDatabaseDialog* solverDatabaseDialog_ = nullptr;
  QPointer<PointsEntryDialog> pointsEntryDialog_;
  ProblemPointsDialog* problemPointsDialog_ = nullptr;
  QPointer<StatisticsWindow> statisticsWindow_;  // made when first opened
  QPointer<MailDialog> mailDialog_;              // not modal: the program stays usable while it sends
  std::unique_ptr<MailPasswords> mailPasswords_;
};
