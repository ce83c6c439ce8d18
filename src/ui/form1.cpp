// The main window's controls, menu and display.
#include "ui/form1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>

#include "app/lifecycle.h"
#include "ui/error_handler.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/qt_dialogs.h"
#include "ui/qtext.h"
#include "ui/solver_list.h"

namespace {

constexpr int kWidth = 655;
constexpr int kInitialHeight = 519;
constexpr int kMinimumHeight = 300;
// The list fills the window's height but for the controls above and the
// status bar below.
constexpr int kHeightAroundList = 150;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds a framed group whose button ids are the positions in items, counted from 0, so a handler
// receives the choice as an index. The cells fill row by row: with 3 columns item 2 lands in row
// 0, column 2, with 1 column in row 2, column 0. The box owns the layout, the buttons and the
// button group, which the caller receives through the last parameter.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* caption, QStringList items, int columns,
                      QRect geometry, QButtonGroup*& buttons) {
  auto* box = new QGroupBox(Text(caption), parent);
  box->setObjectName(Text(name));
  box->setAccessibleName(box->title());
  box->setGeometry(geometry);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(6, 0, 4, 1);
  layout->setSpacing(0);
  buttons = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    // The "&" only marks the shortcut letter, so "&1. séria" gets the accessible name "1. séria".
    button->setAccessibleName(QString(items[i]).remove(QLatin1Char('&')));
    buttons->addButton(button, i);
    layout->addWidget(button, i / columns, i % columns);
  }
  return box;
}

}  // namespace

// The order matters. ConnectHandlers needs the button groups and the list that BuildControls
// makes, and FormCreate resizes that list. The display is bound before FormCreate, so that the
// start-up already has this window to write to. The three dialogs come last, so their pointers are
// still null while the start-up runs.
TForm1::TForm1(QtDialogs& dialogs) : dialogs_(dialogs) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral(":: seminar [tulo]"));
  QFont controls = font();
  controls.setPixelSize(11);
  setFont(controls);
  BuildControls();
  BuildMenu();
  ConnectHandlers();
  setFixedWidth(kWidth);
  setMinimumHeight(kMinimumHeight);
  resize(kWidth, kInitialHeight);
  // Centres the window on the part of the screen that the desktop leaves free. On a free area of
  // 1920 by 1080 at the origin the centres are (959, 539) and (327, 259), so the window goes to
  // (632, 280).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  BindDisplay(this);
  FormCreate();
  Form2 = new TForm2(this);
  Form3 = new TForm3(this);
  Form4 = new TForm4(this);
}

// Unbinds the display, so that the logic is not left bound to a window that no longer exists.
TForm1::~TForm1() { BindDisplay(nullptr); }

void TForm1::BuildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  RadioGroup1 = RadioGroup(client, "RadioGroup1", "Séria:", {Text("&1. séria"), Text("&2. séria"), Text("&3. séria")},
                           3, {32, 8, 201, 37}, series_);
  RadioGroup2 = RadioGroup(client, "RadioGroup2", "Zoradené podľa:", {Text("&mena"), Text("&počtu bodov")}, 2,
                           {240, 8, 177, 37}, order_);
  RadioGroup3 = RadioGroup(client, "RadioGroup3", "Identifikácia:", {Text("mená"), Text("prezývky")}, 2,
                           {424, 8, 145, 37}, identification_);
  QStringList problems;
  // The captions run from 1 to 9 but the ids from 0 to 8, so the button "1" passes 0 to
  // ChooseProblem.
  for (int i = 1; i <= 9; ++i) problems << QString::number(i);
  RadioGroup4 = RadioGroup(client, "RadioGroup4", "Úloha:", problems, 1, {592, 8, 49, 209}, problem_);
  // These first choices are made before ConnectHandlers runs, so they do not call the Choose
  // functions. The problem group starts with nothing chosen.
  series_->button(0)->setChecked(true);
  order_->button(0)->setChecked(true);
  identification_->button(0)->setChecked(true);

  ProgressBar1 = new QProgressBar(client);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setAccessibleName(Text("Priebeh"));
  ProgressBar1->setGeometry(24, 56, 553, 9);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  ListBox1 = new SolverList(client);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setAccessibleName(Text("Riešitelia"));
  // At the first height of 519 the list is 369 high and ends at 433 within the client area, which
  // leaves 86 pixels for the menu bar and the status bar. FormResize subtracts the same 150 as a
  // literal, so the two have to change together.
  ListBox1->setGeometry(24, 64, 553, kInitialHeight - kHeightAroundList);
  // The lines are laid out in columns by character count.
  QFont fixed(QStringLiteral("DejaVu Sans Mono"));
  // Where the named font is not installed, the hint makes Qt look for another monospaced one; a
  // proportional font would break the columns.
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  fixed.setPixelSize(13);
  ListBox1->setFont(fixed);
  QPalette palette = ListBox1->palette();
  // Set without a colour group, the colour holds for all of them, so the lines stay black in a
  // disabled list too.
  palette.setColor(QPalette::Text, Qt::black);
  ListBox1->setPalette(palette);

  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->setFixedHeight(21);
  statusBar()->setSizeGripEnabled(false);
  const int widths[4] = {100, 100, 100, 200};
  const char* starts[4] = {"Riešitelia:", "Školy:", "Sústredenie: ", "Semester:"};
  for (int i = 0; i < 4; ++i) {
    // The position in these arrays is the number that SetPanel takes: panel 2 starts as
    // "Sústredenie: ". SetPanel replaces the whole text, caption included.
    panels_[i] = new QLabel(Text(starts[i]), statusBar());
    panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
    panels_[i]->setFixedWidth(widths[i]);
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(panels_[i]);
  }
}

// Adds one command to a menu. The handler is a member function called through Run, so what it
// throws ends in a message box. A key of 0 means no shortcut. The menu owns the action; the
// returned pointer is for a caller that needs the action later.
QAction* TForm1::AddItem(QMenu* menu, const char* name, const char* caption, int key, void (TForm1::*handler)()) {
  QAction* action = menu->addAction(Text(caption));
  action->setObjectName(Text(name));
  if (key) action->setShortcut(QKeySequence(key));
  connect(action, &QAction::triggered, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
  return action;
}

void TForm1::BuildMenu() {
  QMenuBar* bar = menuBar();
  auto menu = [&](const char* name, const char* caption) {
    QMenu* m = bar->addMenu(Text(caption));
    m->setObjectName(Text(name));
    m->menuAction()->setObjectName(Text(name));
    return m;
  };
  QMenu* semester = menu("Semester1", "Semester");
  AddItem(semester, "taj1", "Otvor ...", Qt::Key_F3, &TForm1::taj1Click);
  AddItem(semester, "Zap1", "Ulož", Qt::Key_F2, &TForm1::Zap1Click);
  AddItem(semester, "saveas", "Uložiť ako...", 0, &TForm1::saveasClick);
  AddItem(semester, "Zavri1", "Zavri", Qt::Key_F9, &TForm1::Zavri1Click);
  AddItem(semester, "Koniec1", "Koniec", Qt::Key_F10, &TForm1::Koniec1Click);

  QMenu* solver = menu("riesitel", "Riešiteľ");
  AddItem(solver, "Zobraz1", "Databáza", Qt::Key_F4, &TForm1::Zobraz1Click);
  AddItem(solver, "plus", "Pridaj", Qt::Key_Insert, &TForm1::plusClick);
  AddItem(solver, "minus", "Zmaž !", Qt::Key_Delete, &TForm1::minusClick);

  QMenu* camp = menu("Sstredenie1", "Sústredenie");
  AddItem(camp, "Oznaastnkovpodapravidiel1", "Označ účastníkov podľa pravidiel ", 0,
          &TForm1::Oznaastnkovpodapravidiel1Click);
  AddItem(camp, "Odznavetkch1", "Odznač všetkých", 0, &TForm1::Odznavetkch1Click);
  AddItem(camp, "GenerujZo1", "Generuj zoznam ", 0, &TForm1::GenerujZo1Click);

  QMenu* tex = menu("TeX1", "TeX");
  // The only action kept in a member, because the keypad star in the list triggers it as well.
  Informcieprekoly1 = AddItem(tex, "Informcieprekoly1", "Zobrazený výpis *", 0, &TForm1::Informcieprekoly1Click);
  AddItem(tex, "Vetkyporadia1", "Všetky poradia (mená + prezývky) ", 0, &TForm1::Vetkyporadia1Click);
  AddItem(tex, "Informcieprekoly2", "Informácie pre školy", 0, &TForm1::Informcieprekoly2Click);
  AddItem(tex, "Adresy1", "Adresy riešiteľov", 0, &TForm1::Adresy1Click);
  AddItem(tex, "Adr2", "Adresy škôl ", 0, &TForm1::Adr2Click);

  QMenu* text = menu("Text1", "Text");
  AddItem(text, "Zobrazenvpis1", "Zobrazený výpis", 0, &TForm1::Zobrazenvpis1Click);
  AddItem(text, "Vetkyporadiamenprezvky1", "Všetky poradia (mená + prezývky)", 0,
          &TForm1::Vetkyporadiamenprezvky1Click);

  // "Semester" is not among these menus, so a semester can still be opened while the others are
  // disabled.
  semesterMenus_ = {solver, camp, tex, text};
}

void TForm1::Run(const std::function<void()>& handler) { Guarded(dialogs_, handler); }

void TForm1::SetPanel(int panel, const std::string& text) {
  // Panel numbers outside 0 to 3 are ignored.
  if (panel >= 0 && panel < 4) panels_[panel]->setText(ToQt(text));
}

// A bar whose maximum is 0 has nothing left to do: it shows full rather
// than the toolkit's busy animation.
void TForm1::SetProgress(int32_t position, int32_t maximum) {
  if (maximum > 0) {
    // The maximum is set first, because the bar ignores a value beyond its range: with the old
    // maximum still 100, position 150 of 200 would be lost.
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(position);
  } else {
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(1);
  }
}

// Replaces line i, or appends when there is no such line. With three lines, i = 3 adds the fourth,
// and so does i = 7 or -1: no gap is filled with empty lines.
void TForm1::SetLine(int32_t i, const std::string& text) {
  if (i >= 0 && i < ListBox1->count())
    ListBox1->item(i)->setText(ToQt(text));
  else
    AddLine(text);
}

void TForm1::AddLine(const std::string& text) { ListBox1->addItem(ToQt(text)); }

void TForm1::DeleteLine(int32_t i) {
  // takeItem hands the item over to the caller, so it has to be deleted here. The lines after it
  // move up by one, which matters to a caller deleting several.
  if (i >= 0 && i < ListBox1->count()) delete ListBox1->takeItem(i);
}

void TForm1::ClearLines() { ListBox1->clear(); }

void TForm1::EnableSemesterControls() { SetSemesterControlsEnabled(true); }
void TForm1::DisableSemesterControls() { SetSemesterControlsEnabled(false); }

// The "Semester" menu stays enabled: its commands check for a semester.
void TForm1::SetSemesterControlsEnabled(bool enabled) {
  ListBox1->setEnabled(enabled);
  for (QGroupBox* group : {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4}) group->setEnabled(enabled);
  for (QMenu* menu : semesterMenus_) {
    menu->menuAction()->setEnabled(enabled);
    // The items are switched along with their menu, since the one behind the keypad star is also
    // triggered without opening it.
    for (QAction* action : menu->actions()) action->setEnabled(enabled);
  }
}
