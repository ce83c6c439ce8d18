#pragma once
// The main window: the ranked list of the open semester, the choices of
// series, order, identification and problem, and the menu through which
// everything else is reached. It is the display of the logic: the status
// panels, the progress bar, the list lines and the enabling of everything
// that needs an open semester.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <string>

#include "app/find_solver.h"
#include "app/main_window_logic.h"
#include "app/state.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QtDialogs;
class SearchBox;
class SolverList;
class SolverDatabaseDialog;
class PointsEntryDialog;
class ProblemPointsDialog;
class StatisticsWindow;

class MainWindow : public QMainWindow, public DisplaySink {
  Q_OBJECT

 public:
  // Creates the window and runs the start-up; the dialogs stay the
  // caller's. ended() tells that the program has to end at once.
  explicit MainWindow(QtDialogs& dialogs);
  ~MainWindow() override;

  bool ended() const { return ended_; }
  // The PDF in the desktop's viewer, or a message that there is none.
  void openPdf(const std::filesystem::path& pdf);

  // DisplaySink
  void setPanel(int panel, const std::string& text) override;
  void setProgress(int32_t position, int32_t maximum) override;
  void setLine(int32_t i, std::string_view text) override;
  void addLine(std::string_view text) override;
  void deleteLine(int32_t i) override;
  void clearLines() override;
  void enableSemesterControls() override;
  void disableSemesterControls() override;
  void showChanged(bool changed) override;
  void showStatus(const std::string& text) override;
  void showViewSettings(const ViewSettings& settings) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  void connectHandlers();
  QAction* addItem(QMenu* menu, const char* name, const char* caption, int key, void (MainWindow::*handler)());
  void setSemesterControlsEnabled(bool enabled);
  // Every handler runs through here: what it throws is shown, and the
  // program goes on.
  void run(const std::function<void()>& handler);
  void openWindow(Opens opens);
  // What the logic shows reaches the widgets in frames: at the latest once
  // the running handler returns, and while it runs at most once per
  // kFrameMilliseconds, so the bar still moves during a long redisplay.
  void displayChanged();
  void postFrame();
  void showFrame();
  void showIdleFrame();
  void showSemesterPanel(const QString& text);
  // The statistics window, when open, reads the semester again.
  void refreshStatistics();

  // The search box under the list (main_window_search.cpp).
  void buildSearch(QWidget* client);
  void placeSearchRow();
  void searchList(FindStep step);
  void selectLine(int32_t line);
  void searchEntered();
  void searchEscaped();
  void pointsClosed();
  void returnToSearch();

  // Handlers, one per menu item.
  void runStartUp();
  void fitListToHeight();
  void newSemester();
  void openSemester();
  void saveSemester();
  void saveSemesterAs();
  void closeSemester();
  void quit();
  void openSolverDatabase();
  void findSolver();
  void openPointsEntry();
  void toggleCampMark();
  void addSolver();
  void deleteSolver();
  void openStatistics();
  void markCampByRules();
  void unmarkAllCamp();
  void saveCampList();
  void saveShownTexRanking();
  void saveAllTexRankings();
  void saveSchoolSheets();
  void saveSolverAddresses();
  void saveSchoolAddresses();
  void saveShownListing();
  void saveAllListings();
  void saveShownPdfRanking();
  void saveDiplomas();
  void saveInvitations();
  // Runs a command that may compile a PDF with pdfTeX (given the program's
  // folder) and opens the PDF it returns.
  void compileAndOpen(const std::function<std::filesystem::path(const std::filesystem::path&)>& command);
  void saveShownHtmlRanking();
  void saveShownCsvRanking();

  QtDialogs& dialogs_;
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
  QLabel* panels_[4] = {};
  QList<QMenu*> semesterMenus_;
  QAction* shownTexRankingAction_ = nullptr;
  SearchBox* searchBox_ = nullptr;
  // The points entry dialog was opened from the search box, which takes
  // the focus back once the dialog closes.
  bool pointsFromSearch_ = false;

  // What the logic set last and the widgets do not show yet.
  std::string panelTexts_[4];
  bool panelPending_[4] = {};
  int32_t progressPosition_ = 0;
  int32_t progressMaximum_ = 0;
  bool progressPending_ = false;
  bool framePending_ = false;  // something waits for the next frame
  bool framePosted_ = false;   // a frame is queued for when the handler returns
  uint32_t changesSinceClock_ = 0;
  QElapsedTimer pendingSince_;

  SolverDatabaseDialog* solverDatabaseDialog_ = nullptr;
  QPointer<PointsEntryDialog> pointsEntryDialog_;
  ProblemPointsDialog* problemPointsDialog_ = nullptr;
  QPointer<StatisticsWindow> statisticsWindow_;  // made when first opened
};
