// The main window's controls, menu and display.
#include "ui/main_window.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>

#include "app/session.h"
#include "scoring/ranking_view.h"
#include "ui/elided_label.h"
#include "ui/error_handler.h"
#include "ui/history_dialog.h"
#include "ui/key_focus.h"
#include "ui/mail_dialog.h"
#include "ui/password_store.h"
#include "ui/points_entry_dialog.h"
#include "ui/problem_points_dialog.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"
#include "ui/solver_database_dialog.h"
#include "ui/solver_list.h"
#include "ui/statistics_window.h"

namespace {

constexpr int kWidth = 655;
constexpr int kInitialHeight = 519;
constexpr int kMinimumHeight = 300;
constexpr int kListTop = 77;
// The list fills the window's height down to the search row, which stands
// just above the status bar.
constexpr int kListBottomMargin = 4;
constexpr int kSearchRowHeight = 25;
// Between a radio button's caption and the next button, and between the
// groups of the top row.
constexpr int kRadioSpacing = 6;
constexpr int kGroupGap = 6;

QGroupBox* radioGroup(QWidget* parent, const char* name, const char* caption, QStringList items, int columns,
                      QRect geometry, QButtonGroup*& buttons) {
  auto* box = new QGroupBox(qtText(caption), parent);
  box->setObjectName(qtText(name));
  box->setAccessibleName(box->title());
  box->setGeometry(geometry);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(4, 0, 2, 1);
  layout->setHorizontalSpacing(kRadioSpacing);
  layout->setVerticalSpacing(0);
  buttons = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    button->setAccessibleName(QString(items[i]).remove(QLatin1Char('&')));
    buttons->addButton(button, i);
    layout->addWidget(button, i / columns, i % columns);
  }
  return box;
}

}  // namespace

MainWindow::MainWindow(Session& session, QtDialogs& dialogs, WindowDisplay& display)
    : session_(session), dialogs_(dialogs), display_(display), commands_(session, dialogs) {
  setObjectName(QStringLiteral("mainWindow"));
  // "[*]" becomes "*" while the semester has unsaved changes.
  setWindowTitle(QStringLiteral(":: seminar [tulo][*]"));
  QFont controls = font();
  controls.setPixelSize(11);
  setFont(controls);
  buildControls();
  buildMenu();
  connectGestures();
  setFixedWidth(kWidth);
  setMinimumHeight(kMinimumHeight);
  resize(kWidth, kInitialHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  display_.attach({this,
                   this,
                   list_,
                   progressBar_,
                   {panel(StatusPanel::Solvers), panel(StatusPanel::Schools), panel(StatusPanel::Camp)},
                   static_cast<ElidedLabel*>(panel(StatusPanel::Semester))});
  fitListToHeight();
  run([this] { ended_ = !commands_.startUp(); });
  // The keys work from the first second: the list has them, on its first
  // line, before the window is even shown.
  display_.showFrame();
  list_->setFocus(Qt::OtherFocusReason);
  solverDatabaseDialog_ = new SolverDatabaseDialog(session_, this);
  pointsEntryDialog_ = new PointsEntryDialog(session_, dialogs_, this);
  problemPointsDialog_ = new ProblemPointsDialog(session_, this);
}

MainWindow::~MainWindow() { display_.detach(); }

void MainWindow::buildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  seriesGroup_ =
      radioGroup(client, "seriesGroup", "Séria:", {qtText("&1. séria"), qtText("&2. séria"), qtText("&3. séria")},
                 kSeries, {32, 8, 201, 37}, seriesButtons_);
  orderGroup_ = radioGroup(client, "orderGroup", "Zoradené podľa:", {qtText("&mena"), qtText("&počtu bodov")}, 2,
                           {240, 8, 177, 37}, orderButtons_);
  identificationGroup_ =
      radioGroup(client, "identificationGroup", "Identifikácia:", {qtText("mená"), qtText("prezývky")}, 2,
                 {424, 8, 145, 37}, identificationButtons_);
  QStringList problems;
  for (int i = 1; i <= kProblems; ++i) problems << QString::number(i);
  problemGroup_ = radioGroup(client, "problemGroup", "Úloha:", problems, 1, {592, 8, 49, 209}, problemButtons_);
  // The top row's groups are as wide as their captions need, side by side
  // from the list's left edge.
  int left = 24;
  for (QGroupBox* group : {seriesGroup_, orderGroup_, identificationGroup_}) {
    group->setGeometry(left, group->y(), group->sizeHint().width(), group->height());
    left += group->width() + kGroupGap;
  }
  seriesButtons_->button(0)->setChecked(true);
  orderButtons_->button(0)->setChecked(true);
  identificationButtons_->button(0)->setChecked(true);

  progressBar_ = new QProgressBar(client);
  progressBar_->setObjectName(QStringLiteral("progressBar"));
  progressBar_->setAccessibleName(qtText("Priebeh"));
  progressBar_->setGeometry(24, 50, 553, 9);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);

  list_ = new SolverList(client);
  list_->setObjectName(QStringLiteral("solverList"));
  list_->setAccessibleName(qtText("Riešitelia"));
  list_->setGeometry(24, kListTop, 553, kInitialHeight - kListTop);
  // The lines are laid out in columns by character count. DejaVu Sans Mono
  // comes with the program on Linux; Windows has Consolas, with every
  // Slovak letter, where the style hint alone would pick Courier New.
  QFont fixed;
  fixed.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Consolas")});
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  fixed.setPixelSize(13);
  list_->setFont(fixed);
  QPalette palette = list_->palette();
  palette.setColor(QPalette::Text, Qt::black);
  list_->setPalette(palette);

  // The captions of the list's columns, in its font, starting where the
  // lines' text starts: inside the list's frame and the item's text margin.
  listHeader_ = new QLabel(client);
  listHeader_->setObjectName(QStringLiteral("listHeader"));
  listHeader_->setAccessibleName(qtText("Stĺpce zoznamu"));
  listHeader_->setFont(fixed);
  listHeader_->setPalette(palette);
  listHeader_->setTextFormat(Qt::PlainText);
  listHeader_->setIndent(0);
  const int textStart =
      list_->frameWidth() + list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
  listHeader_->setGeometry(list_->x() + textStart, 60, list_->width() - textStart, kListTop - 60);
  listHeader_->setText(toQt(listHeader(ViewSettings())));

  statusBar()->setObjectName(QStringLiteral("statusBar"));
  statusBar()->setFixedHeight(21);
  statusBar()->setSizeGripEnabled(false);
  constexpr int kWidths[kStatusPanelCount] = {100, 100, 100, 200};
  constexpr const char* kStarts[kStatusPanelCount] = {"Riešitelia:", "Školy:", "Sústredenie: ", "Semester:"};
  for (size_t i = 0; i < kStatusPanelCount; ++i) {
    panels_[i] = i == panelIndex(StatusPanel::Semester) ? new ElidedLabel(qtText(kStarts[i]), statusBar())
                                                        : new QLabel(qtText(kStarts[i]), statusBar());
    panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
    panels_[i]->setFixedWidth(kWidths[i]);
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(panels_[i]);
  }
  buildSearch(client);
}

// The width is held by the window's constraints, the least height too; the
// list reaches down to the status bar. The window's layout places the client
// area when the window is first shown, and on every resize before this
// handler runs; until then the list keeps the height it was made with.
void MainWindow::fitListToHeight() {
  const QWidget* client = centralWidget();
  if (client->y() == 0) return;
  list_->resize(list_->width(), std::max(0, client->height() - list_->y() - kListBottomMargin - kSearchRowHeight));
  placeSearchRow();
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const char* caption, int key,
                             std::function<void()> command) {
  QAction* action = menu->addAction(qtText(caption));
  action->setObjectName(qtText(name));
  if (key) action->setShortcut(QKeySequence(key));
  connect(action, &QAction::triggered, this, [this, command = std::move(command)] { run(command); });
  return action;
}

void MainWindow::buildMenu() {
  QMenuBar* bar = menuBar();
  auto menu = [&](const char* name, const char* caption) {
    QMenu* m = bar->addMenu(qtText(caption));
    m->setObjectName(qtText(name));
    m->menuAction()->setObjectName(qtText(name));
    return m;
  };
  QMenu* semester = menu("semesterMenu", "&Semester");
  addItem(semester, "newSemester", "Nový", 0, [this] { commands_.newSemester(); });
  addItem(semester, "newSemesterFromCurrent", "Nový z aktuálneho...", 0,
          [this] { commands_.newSemesterFromCurrent(); });
  addItem(semester, "openSemester", "Otvor ...", Qt::Key_F3, [this] { commands_.openSemester(); });
  addItem(semester, "saveSemester", "Ulož", Qt::Key_F2, [this] { commands_.saveSemester(); });
  addItem(semester, "saveSemesterAs", "Uložiť ako...", 0, [this] { commands_.saveSemesterAs(); });
  addItem(semester, "saveAnonymizedCopy", "Anonymizovaná kópia...", 0, [this] { commands_.saveAnonymizedCopy(); });
  // The points entry dialog shows values the sheets may change: it closes.
  addItem(semester, "importPointsSheets", "Načítať body z hárkov (CSV)...", 0, [this] {
    if (pointsEntryDialog_) pointsEntryDialog_->hide();
    commands_.importPointsSheets();
  });
  addItem(semester, "editSemesterProperties", "Vlastnosti...", 0, [this] { commands_.editSemesterProperties(); });
  addItem(semester, "closeShownSeries", "Uzavrieť výsledky série...", 0, [this] { commands_.closeShownSeries(); });
  addItem(semester, "reopenShownSeries", "Znovu otvoriť sériu...", 0, [this] { commands_.reopenShownSeries(); });
  addItem(semester, "closeSemester", "Zavri", Qt::Key_F9, [this] { commands_.closeSemester(); });
  addItem(semester, "quit", "Koniec", Qt::Key_F10, [this] { close(); });

  // Its letter is the U that Alt+U reaches (below): the caption's first
  // letter has an accent that no other keyboard has a key for.
  QMenu* edits = menu("editMenu", "&Úpravy");
  undoAction_ = addItem(edits, "undo", "Späť", (Qt::CTRL | Qt::Key_Z).toCombined(), [this] { stepHistory(-1); });
  redoAction_ = addItem(edits, "redo", "Znova", (Qt::CTRL | Qt::Key_Y).toCombined(), [this] { stepHistory(+1); });
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edits->addSeparator();
  historyAction_ = addItem(edits, "showHistory", "História zmien...", 0, [this] { showHistory(); });
  connect(edits, &QMenu::aboutToShow, this, &MainWindow::refreshEditMenu);
  auto* openEdits = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this);
  connect(openEdits, &QShortcut::activated, this, [this, edits] { menuBar()->setActiveAction(edits->menuAction()); });

  QMenu* solver = menu("solverMenu", "&Riešiteľ");
  addItem(solver, "openSolverDatabase", "Databáza", Qt::Key_F4,
          [this] { openWindow(commands_.openSolverDatabase(selectedLine())); });
  addItem(solver, "findSolver", "Hľadať...", (Qt::CTRL | Qt::Key_F).toCombined(), [this] { searchBox_->takeFocus(); });
  // The gestures of the list, so that each can be found and done without
  // the mouse. Enter stays the list's own key: as a shortcut of the window
  // it would take Enter from every other control.
  addItem(solver, "openPointsEntry", "Body\tEnter", 0,
          [this] { openWindow(commands_.openPointsEntry(selectedLine())); });
  addItem(solver, "addSolver", "Pridaj", Qt::Key_Insert, [this] { commands_.addSolver(selectedLine()); });
  addItem(solver, "deleteSolver", "Zmaž !", Qt::Key_Delete, [this] { commands_.deleteSolver(selectedLine()); });
  addItem(solver, "openDuplicates", "Možné duplikáty...", 0, [this] { openWindow(commands_.openDuplicates()); });
  // The points entry dialog's title names a solver the table may update.
  addItem(solver, "importRegistrations", "Načítať prihlášky...", 0, [this] {
    if (pointsEntryDialog_) pointsEntryDialog_->hide();
    commands_.importRegistrations();
  });
  // Beside the solvers rather than in a menu of its own: the menu bar has
  // no room to spare in the window's fixed width.
  solver->addSeparator();
  addItem(solver, "openStatistics", "Štatistika série", 0, [this] { openStatistics(); });

  QMenu* camp = menu("campMenu", "Sústre&denie");
  addItem(camp, "markCampByRules", "Označ účastníkov podľa pravidiel ", 0, [this] { commands_.markCampByRules(); });
  addItem(camp, "unmarkAllCamp", "Odznač všetkých", 0, [this] { commands_.unmarkAllCamp(); });
  addItem(camp, "saveCampList", "Generuj zoznam ", 0, [this] { commands_.saveCampList(); });
  addItem(camp, "saveInvitations", "Pozvánky...", 0,
          [this] { compileAndOpen([this](const auto& program) { return commands_.saveInvitations(program); }); });
  addItem(camp, "toggleCampMark", "Označ / odznač riešiteľa (Alt+klik)", Qt::Key_F6,
          [this] { commands_.toggleCampMark(selectedLine()); });

  QMenu* year = menu("yearMenu", "R&ok");
  addItem(year, "openSchoolYear", "Školský rok...", 0, [this] { commands_.openSchoolYear(); });
  addItem(year, "saveYearRanking", "Poradie za rok...", 0,
          [this] { compileAndOpen([this](const auto& program) { return commands_.saveYearRanking(program); }); });
  addItem(year, "editSuccessfulSolvers", "Úspešní riešitelia...", 0, [this] {
    compileAndOpen([this](const auto& program) { return commands_.editSuccessfulSolvers(program); });
  });

  QMenu* tex = menu("texMenu", "&TeX");
  shownTexRankingAction_ =
      addItem(tex, "saveShownTexRanking", "Zobrazený výpis *", 0, [this] { commands_.saveShownTexRanking(); });
  shownTexRankingAction_->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk));
  addItem(tex, "saveAllTexRankings", "Všetky poradia (mená + prezývky) ", 0,
          [this] { commands_.saveAllTexRankings(); });
  addItem(tex, "saveSchoolSheets", "Informácie pre školy", 0, [this] { commands_.saveSchoolSheets(); });
  addItem(tex, "saveSolverAddresses", "Adresy riešiteľov", 0, [this] { commands_.saveSolverAddresses(); });
  addItem(tex, "saveSchoolAddresses", "Adresy škôl ", 0, [this] { commands_.saveSchoolAddresses(); });
  addItem(tex, "saveShownPdfRanking", "PDF zobrazeného výpisu...", 0,
          [this] { compileAndOpen([this](const auto& program) { return commands_.saveShownPdfRanking(program); }); });
  addItem(tex, "saveDiplomas", "Diplomy...", 0,
          [this] { compileAndOpen([this](const auto& program) { return commands_.saveDiplomas(program); }); });

  QMenu* text = menu("textMenu", "Te&xt");
  addItem(text, "saveShownListing", "Zobrazený výpis", 0, [this] { commands_.saveShownListing(); });
  addItem(text, "saveAllListings", "Všetky poradia (mená + prezývky)", 0, [this] { commands_.saveAllListings(); });
  addItem(text, "saveShownHtmlRanking", "Výsledky ako webová stránka...", 0,
          [this] { commands_.saveShownHtmlRanking(); });
  addItem(text, "saveShownCsvRanking", "Tabuľka pre tabuľkový procesor (CSV)...", 0,
          [this] { commands_.saveShownCsvRanking(); });
  addItem(text, "saveShownPointsSheet", "Hárok pre opravovateľov (CSV)...", 0,
          [this] { commands_.saveShownPointsSheet(); });
  addItem(text, "editCategories", "Kategórie...", 0, [this] { commands_.editCategories(); });

  QMenu* mail = menu("mailMenu", "Pošt&a");
  addItem(mail, "sendMail", "Poslať e-maily...", 0, [this] { openMail(); });
  addItem(mail, "mailSettings", "Nastavenia pošty...", 0, [this] { openMailSettings(); });

  semesterMenus_ = {solver, camp, year, tex, text, mail};
}

void MainWindow::run(const std::function<void()>& command) {
  guarded(dialogs_, command);
  refreshEditMenu();
}

// "Späť" and "Znova" name the change they would undo or redo, and are off
// when there is none.
void MainWindow::refreshEditMenu() {
  if (!undoAction_) return;
  const bool open = session_.semester != nullptr;
  undoAction_->setText(toQt(session_.history.undoText()));
  redoAction_->setText(toQt(session_.history.redoText()));
  undoAction_->setEnabled(open && session_.history.canUndo());
  redoAction_->setEnabled(open && session_.history.canRedo());
  historyAction_->setEnabled(open);
}

// The points entry dialog shows values the step may change: it closes.
void MainWindow::stepHistory(int step) {
  if (pointsEntryDialog_) pointsEntryDialog_->hide();
  if (step < 0)
    session_.undo();
  else
    session_.redo();
}

void MainWindow::showHistory() {
  if (!session_.semester) return;
  HistoryDialog dialog(session_.history, this);
  if (runModal(dialog) != QDialog::Accepted) return;
  if (const auto point = dialog.chosenPoint()) {
    if (pointsEntryDialog_) pointsEntryDialog_->hide();
    session_.goTo(*point);
  }
}

// A semester just opened takes the keys in its list.
void MainWindow::enableSemesterControls() {
  setSemesterControlsEnabled(true);
  refreshEditMenu();
  list_->setFocus(Qt::OtherFocusReason);
}

// The points entry dialog goes with the semester it shows.
void MainWindow::disableSemesterControls() {
  if (pointsEntryDialog_) pointsEntryDialog_->hide();
  setSemesterControlsEnabled(false);
  refreshEditMenu();
}

void MainWindow::showChanged(bool changed) { setWindowModified(changed); }

// A passing note; the panels come back after it.
void MainWindow::showStatus(const QString& text) { statusBar()->showMessage(text, 5000); }

// The buttons follow the state silently: their handlers would redisplay.
void MainWindow::showViewSettings(const ViewSettings& settings) {
  const std::pair<QButtonGroup*, int> choices[] = {{seriesButtons_, settings.series - 1},
                                                   {orderButtons_, settings.byPoints ? 1 : 0},
                                                   {identificationButtons_, settings.byNickname ? 1 : 0}};
  for (const auto& [buttons, id] : choices) {
    const QSignalBlocker blocker(buttons);
    if (QAbstractButton* button = buttons->button(id)) button->setChecked(true);
  }
  listHeader_->setText(toQt(listHeader(settings)));
}

// The "Semester" menu stays enabled: its commands check for a semester.
void MainWindow::setSemesterControlsEnabled(bool enabled) {
  list_->setEnabled(enabled);
  searchBox_->setEnabled(enabled);
  searchBox_->label()->setEnabled(enabled);
  for (QGroupBox* group : {seriesGroup_, orderGroup_, identificationGroup_, problemGroup_}) group->setEnabled(enabled);
  for (QMenu* menu : semesterMenus_) {
    menu->menuAction()->setEnabled(enabled);
    for (QAction* action : menu->actions()) action->setEnabled(enabled);
  }
}
