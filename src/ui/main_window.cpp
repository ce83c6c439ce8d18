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
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>

#include "app/lifecycle.h"
#include "scoring/ranking_view.h"
#include "ui/elided_label.h"
#include "ui/error_handler.h"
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
// A screen's refresh period: what the logic shows more often than this
// nobody sees.
constexpr qint64 kFrameMilliseconds = 16;
constexpr uint32_t kChangesPerClockReading = 64;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* caption, QStringList items, int columns,
                      QRect geometry, QButtonGroup*& buttons) {
  auto* box = new QGroupBox(Text(caption), parent);
  box->setObjectName(Text(name));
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

MainWindow::MainWindow(QtDialogs& dialogs) : dialogs_(dialogs) {
  setObjectName(QStringLiteral("mainWindow"));
  // "[*]" becomes "*" while the semester has unsaved changes.
  setWindowTitle(QStringLiteral(":: seminar [tulo][*]"));
  QFont controls = font();
  controls.setPixelSize(11);
  setFont(controls);
  buildControls();
  buildMenu();
  connectHandlers();
  setFixedWidth(kWidth);
  setMinimumHeight(kMinimumHeight);
  resize(kWidth, kInitialHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  bindDisplay(this);
  runStartUp();
  // The keys work from the first second: the list has them, on its first
  // line, before the window is even shown.
  showFrame();
  list_->setFocus(Qt::OtherFocusReason);
  solverDatabaseDialog_ = new SolverDatabaseDialog(this);
  pointsEntryDialog_ = new PointsEntryDialog(this);
  problemPointsDialog_ = new ProblemPointsDialog(this);
}

MainWindow::~MainWindow() { bindDisplay(nullptr); }

void MainWindow::buildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  seriesGroup_ = RadioGroup(client, "seriesGroup", "Séria:", {Text("&1. séria"), Text("&2. séria"), Text("&3. séria")},
                            3, {32, 8, 201, 37}, seriesButtons_);
  orderGroup_ = RadioGroup(client, "orderGroup", "Zoradené podľa:", {Text("&mena"), Text("&počtu bodov")}, 2,
                           {240, 8, 177, 37}, orderButtons_);
  identificationGroup_ = RadioGroup(client, "identificationGroup", "Identifikácia:", {Text("mená"), Text("prezývky")},
                                    2, {424, 8, 145, 37}, identificationButtons_);
  QStringList problems;
  for (int i = 1; i <= 9; ++i) problems << QString::number(i);
  problemGroup_ = RadioGroup(client, "problemGroup", "Úloha:", problems, 1, {592, 8, 49, 209}, problemButtons_);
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
  progressBar_->setAccessibleName(Text("Priebeh"));
  progressBar_->setGeometry(24, 50, 553, 9);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);

  list_ = new SolverList(client);
  list_->setObjectName(QStringLiteral("solverList"));
  list_->setAccessibleName(Text("Riešitelia"));
  list_->setGeometry(24, kListTop, 553, kInitialHeight - kListTop);
  // The lines are laid out in columns by character count.
  QFont fixed(QStringLiteral("DejaVu Sans Mono"));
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
  listHeader_->setAccessibleName(Text("Stĺpce zoznamu"));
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
  const int widths[4] = {100, 100, 100, 200};
  const char* starts[4] = {"Riešitelia:", "Školy:", "Sústredenie: ", "Semester:"};
  for (int i = 0; i < 4; ++i) {
    panels_[i] = i == 3 ? new ElidedLabel(Text(starts[i]), statusBar()) : new QLabel(Text(starts[i]), statusBar());
    panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
    panels_[i]->setFixedWidth(widths[i]);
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

// The semester's panel holds a path of any length (ElidedLabel); the whole
// path, made absolute, is its tooltip.
void MainWindow::showSemesterPanel(const QString& text) {
  static const QString start = Text("Semester:");
  auto* panel = static_cast<ElidedLabel*>(panels_[3]);
  if (panel->wholeText() != text) panel->setWholeText(text);
  const QString path = text.startsWith(start) ? text.mid(start.size()).trimmed() : QString();
  panel->setToolTip(path.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::current().absoluteFilePath(path)));
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const char* caption, int key,
                             void (MainWindow::*handler)()) {
  QAction* action = menu->addAction(Text(caption));
  action->setObjectName(Text(name));
  if (key) action->setShortcut(QKeySequence(key));
  connect(action, &QAction::triggered, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
  return action;
}

void MainWindow::buildMenu() {
  QMenuBar* bar = menuBar();
  auto menu = [&](const char* name, const char* caption) {
    QMenu* m = bar->addMenu(Text(caption));
    m->setObjectName(Text(name));
    m->menuAction()->setObjectName(Text(name));
    return m;
  };
  QMenu* semester = menu("semesterMenu", "&Semester");
  addItem(semester, "newSemester", "Nový", 0, &MainWindow::newSemester);
  addItem(semester, "openSemester", "Otvor ...", Qt::Key_F3, &MainWindow::openSemester);
  addItem(semester, "saveSemester", "Ulož", Qt::Key_F2, &MainWindow::saveSemester);
  addItem(semester, "saveSemesterAs", "Uložiť ako...", 0, &MainWindow::saveSemesterAs);
  addItem(semester, "closeSemester", "Zavri", Qt::Key_F9, &MainWindow::closeSemester);
  addItem(semester, "quit", "Koniec", Qt::Key_F10, &MainWindow::quit);

  QMenu* solver = menu("solverMenu", "&Riešiteľ");
  addItem(solver, "openSolverDatabase", "Databáza", Qt::Key_F4, &MainWindow::openSolverDatabase);
  addItem(solver, "findSolver", "Hľadať...", (Qt::CTRL | Qt::Key_F).toCombined(), &MainWindow::findSolver);
  // The gestures of the list, so that each can be found and done without
  // the mouse. Enter stays the list's own key: as a shortcut of the window
  // it would take Enter from every other control.
  addItem(solver, "openPointsEntry", "Body\tEnter", 0, &MainWindow::openPointsEntry);
  addItem(solver, "addSolver", "Pridaj", Qt::Key_Insert, &MainWindow::addSolver);
  addItem(solver, "deleteSolver", "Zmaž !", Qt::Key_Delete, &MainWindow::deleteSolver);
  // Beside the solvers rather than in a menu of its own: the menu bar has
  // no room to spare in the window's fixed width.
  solver->addSeparator();
  addItem(solver, "openStatistics", "Štatistika série", 0, &MainWindow::openStatistics);

  QMenu* camp = menu("campMenu", "Sústre&denie");
  addItem(camp, "markCampByRules", "Označ účastníkov podľa pravidiel ", 0, &MainWindow::markCampByRules);
  addItem(camp, "unmarkAllCamp", "Odznač všetkých", 0, &MainWindow::unmarkAllCamp);
  addItem(camp, "saveCampList", "Generuj zoznam ", 0, &MainWindow::saveCampList);
  addItem(camp, "saveInvitations", "Pozvánky...", 0, &MainWindow::saveInvitations);
  addItem(camp, "toggleCampMark", "Označ / odznač riešiteľa (Alt+klik)", Qt::Key_F6, &MainWindow::toggleCampMark);

  QMenu* tex = menu("texMenu", "&TeX");
  shownTexRankingAction_ =
      addItem(tex, "saveShownTexRanking", "Zobrazený výpis *", 0, &MainWindow::saveShownTexRanking);
  shownTexRankingAction_->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk));
  addItem(tex, "saveAllTexRankings", "Všetky poradia (mená + prezývky) ", 0, &MainWindow::saveAllTexRankings);
  addItem(tex, "saveSchoolSheets", "Informácie pre školy", 0, &MainWindow::saveSchoolSheets);
  addItem(tex, "saveSolverAddresses", "Adresy riešiteľov", 0, &MainWindow::saveSolverAddresses);
  addItem(tex, "saveSchoolAddresses", "Adresy škôl ", 0, &MainWindow::saveSchoolAddresses);
  addItem(tex, "saveShownPdfRanking", "PDF zobrazeného výpisu...", 0, &MainWindow::saveShownPdfRanking);
  addItem(tex, "saveDiplomas", "Diplomy...", 0, &MainWindow::saveDiplomas);

  QMenu* text = menu("textMenu", "Te&xt");
  addItem(text, "saveShownListing", "Zobrazený výpis", 0, &MainWindow::saveShownListing);
  addItem(text, "saveAllListings", "Všetky poradia (mená + prezývky)", 0, &MainWindow::saveAllListings);
  addItem(text, "saveShownHtmlRanking", "Výsledky ako webová stránka...", 0, &MainWindow::saveShownHtmlRanking);
  addItem(text, "saveShownCsvRanking", "Tabuľka pre tabuľkový procesor (CSV)...", 0, &MainWindow::saveShownCsvRanking);

  semesterMenus_ = {solver, camp, tex, text};
}

void MainWindow::run(const std::function<void()>& handler) { guarded(dialogs_, handler); }

void MainWindow::setPanel(int panel, const std::string& text) {
  if (panel < 0 || panel >= 4) return;
  panelTexts_[panel] = text;
  panelPending_[panel] = true;
  displayChanged();
}

void MainWindow::setProgress(int32_t position, int32_t maximum) {
  progressPosition_ = position;
  progressMaximum_ = maximum;
  progressPending_ = true;
  displayChanged();
}

void MainWindow::setLine(int32_t i, std::string_view text) {
  list_->lines().setLine(i, text);
  displayChanged();
}

void MainWindow::addLine(std::string_view text) {
  list_->lines().addLine(text);
  displayChanged();
}

// Removing lines reaches the view at once, so that the selection the next
// command reads already follows it; the statistics wait for the frame.
void MainWindow::deleteLine(int32_t i) {
  list_->lines().deleteLine(i);
  postFrame();
}

void MainWindow::clearLines() {
  list_->lines().clear();
  postFrame();
}

// Reading the clock costs more than storing a line, so a long run of
// changes looks at it only now and then.
void MainWindow::displayChanged() {
  if (!framePending_) {
    framePending_ = true;
    changesSinceClock_ = 0;
    pendingSince_.start();
  } else if (++changesSinceClock_ % kChangesPerClockReading == 0 && pendingSince_.elapsed() >= kFrameMilliseconds) {
    showFrame();
    return;
  }
  postFrame();
}

// Every command that changes what is shown, points or series or the
// semester itself, ends here once it returns: the one place the statistics
// follow it, once per command rather than once per line.
void MainWindow::postFrame() {
  if (framePosted_) return;
  framePosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        framePosted_ = false;
        showIdleFrame();
        refreshStatistics();
      },
      Qt::QueuedConnection);
}

void MainWindow::refreshStatistics() {
  if (statisticsWindow_ && statisticsWindow_->isVisible()) statisticsWindow_->refresh();
}

// A bar whose maximum is 0 has nothing to do: it shows empty rather than
// the toolkit's busy animation. The bar repaints at once when its filled
// width changes, and that paints the list's changes with it.
void MainWindow::showFrame() {
  if (!framePending_) return;
  framePending_ = false;
  list_->lines().publish();
  // A list with lines always has a current one, so that Enter, F4 and the
  // arrows act at once on a semester just opened.
  if (!list_->currentIndex().isValid() && list_->model()->rowCount() > 0)
    list_->setCurrentIndex(list_->model()->index(0, 0));
  for (int i = 0; i < 4; ++i) {
    if (!panelPending_[i]) continue;
    panelPending_[i] = false;
    const QString text = toQt(panelTexts_[i]);
    if (i == 3)
      showSemesterPanel(text);
    else if (panels_[i]->text() != text)
      panels_[i]->setText(text);
  }
  if (progressPending_) {
    progressPending_ = false;
    const bool working = progressMaximum_ > 0;
    progressBar_->setMaximum(working ? progressMaximum_ : 1);
    progressBar_->setValue(working ? progressPosition_ : 0);
  }
}

// Once the handler has returned nothing is being built any more: the bar
// goes back to empty, without first showing the last step, which nobody
// would see and which would cost a repaint of its own.
void MainWindow::showIdleFrame() {
  progressPosition_ = 0;
  showFrame();
  progressBar_->setValue(progressBar_->minimum());
}

// A semester just opened takes the keys in its list.
void MainWindow::enableSemesterControls() {
  setSemesterControlsEnabled(true);
  list_->setFocus(Qt::OtherFocusReason);
}

// The points entry dialog goes with the semester it shows.
void MainWindow::disableSemesterControls() {
  if (pointsEntryDialog_) pointsEntryDialog_->hide();
  setSemesterControlsEnabled(false);
}

void MainWindow::showChanged(bool changed) { setWindowModified(changed); }

// A passing note; the panels come back after it.
void MainWindow::showStatus(const std::string& text) { statusBar()->showMessage(toQt(text), 5000); }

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
