// Photographs the main window on a seminar folder:
//   seminar_screenshot <folder> <picture.png> [<guide folder>]
// With a guide folder, it also photographs each window the user guide shows
// into guide-*.png there, opened by the gestures the guide describes, and
// the statistics window into statistics-window.png.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include "app/edits.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "support/sheet_cells.h"
#include "ui/error_handler.h"
#include "ui/key_focus.h"
#include "ui/mail_dialog.h"
#include "ui/mail_settings_dialog.h"
#include "ui/main_window.h"
#include "ui/password_store.h"
#include "ui/next_semester_dialog.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_dialogs.h"
#include "ui/statistics_window.h"
#include "ui/window_display.h"

namespace {

// A message goes to the terminal instead of a box that would wait; the
// file dialogs the pictures need answer with the names set here.
class PrintingDialogs final : public QtDialogs {
 public:
  void showMessage(const std::string& text) override { std::cerr << cp1250ToUtf8(text) << '\n'; }

  QString nextSave;
  QStringList nextSheets;
  QString nextTable;

 protected:
  QString chooseSaveFile(const QString& title, const QString& proposed) override {
    return nextSave.isEmpty() ? QtDialogs::chooseSaveFile(title, proposed) : std::exchange(nextSave, QString());
  }
  QStringList chooseSheetFiles(const QString& folder) override {
    return nextSheets.isEmpty() ? QtDialogs::chooseSheetFiles(folder) : std::exchange(nextSheets, QStringList());
  }
  QString chooseRegistrationTable(const QString& folder) override {
    return nextTable.isEmpty() ? QtDialogs::chooseRegistrationTable(folder) : std::exchange(nextTable, QString());
  }
};

// Lets the window lay itself out and paint before it is photographed.
void Settle() {
  for (int i = 0; i < 20; ++i) SeminarApplication::processEvents();
}

bool Save(QWidget& widget, const std::filesystem::path& picture) {
  Settle();
  const bool saved = widget.grab().save(QString::fromStdString(picture.string()));
  if (!saved) std::cerr << "could not write " << picture << '\n';
  return saved;
}

// Runs a gesture that opens a modal dialog, photographs the dialog once it
// is up, and closes it again without a change.
bool SaveModal(const std::function<void()>& open, const std::filesystem::path& picture) {
  bool saved = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = activeModalDialog();
    if (!dialog) {
      std::cerr << "no dialog came up for " << picture << '\n';
      return;
    }
    saved = Save(*dialog, picture);
    if (auto* closable = qobject_cast<QDialog*>(dialog)) closable->reject();
  });
  open();
  return saved;
}

void Trigger(MainWindow& window, const char* action) {
  if (QAction* found = window.findChild<QAction*>(QString::fromUtf8(action))) found->trigger();
}

// The line the guide's pictures start from: the third solver, so that the
// highlight is seen.
void ChooseLine(MainWindow& window, int row) {
  auto* list = window.findChild<QListView*>(QStringLiteral("solverList"));
  list->setCurrentIndex(list->model()->index(row, 0));
}

// "Databáza" (F4).
bool SaveSolverDatabase(MainWindow& window, const std::filesystem::path& folder) {
  return SaveModal([&] { Trigger(window, "openSolverDatabase"); }, folder / "guide-solver-database.png");
}

// Opens a window that stays beside the main window by its menu item,
// photographs it and closes it again.
template <typename Shown>
bool SaveBeside(MainWindow& window, const char* action, const std::filesystem::path& picture) {
  Trigger(window, action);
  Settle();
  auto* shown = window.findChild<Shown*>();
  if (!shown || !shown->isVisible()) {
    std::cerr << "nothing came up for " << action << '\n';
    return false;
  }
  const bool saved = Save(*shown, picture);
  shown->close();
  return saved;
}

// "Body" (Enter).
bool SavePointsEntry(MainWindow& window, const std::filesystem::path& folder) {
  return SaveBeside<PointsEntryDialog>(window, "openPointsEntry", folder / "guide-points-entry.png");
}

// Keys as the user types them into a widget.
void Type(QWidget* widget, const QString& text, int key = 0) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
  }
  if (key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }
}

// The loop of the points entry: Ctrl+F, a few letters of the name found the
// solver, Enter opened the points entry dialog for it. The dialog, which
// stands beside the main window on the screen, is drawn under it.
bool SaveSearchLoop(MainWindow& window, const std::filesystem::path& folder) {
  auto* box = window.findChild<QLineEdit*>(QStringLiteral("searchBox"));
  Trigger(window, "findSolver");
  Type(box, QString::fromUtf8("cer"));
  Settle();
  const QPixmap main = window.grab();
  Type(box, QString(), Qt::Key_Return);
  Settle();
  auto* points = window.findChild<PointsEntryDialog*>();
  if (!points || !points->isVisible()) {
    std::cerr << "no points entry dialog came up for the search\n";
    return false;
  }
  const QPixmap dialog = points->grab();
  points->close();
  Type(box, QString(), Qt::Key_Escape);
  constexpr int kGap = 12;
  QPixmap both(std::max(main.width(), dialog.width() + 2), main.height() + kGap + dialog.height() + 2);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawPixmap(0, 0, main);
  painter.drawPixmap(1, main.height() + kGap + 1, dialog);
  painter.setPen(Qt::darkGray);
  painter.drawRect(0, main.height() + kGap, dialog.width() + 1, dialog.height() + 1);
  painter.end();
  const std::filesystem::path picture = folder / "guide-search-loop.png";
  const bool saved = both.save(QString::fromStdString(picture.string()));
  if (!saved) std::cerr << "could not write " << picture << '\n';
  return saved;
}

// A problem's radio button under "Úloha:".
bool SaveProblemPoints(MainWindow& window, const std::filesystem::path& folder) {
  auto* problems = window.findChild<QGroupBox*>(QStringLiteral("problemGroup"));
  QAbstractButton* second = problems->findChildren<QAbstractButton*>().value(1);
  return SaveModal([second] { second->click(); }, folder / "guide-problem-points.png");
}

// The main window ranked by points, a line chosen.
bool SaveMainWindow(MainWindow& window, const std::filesystem::path& folder) {
  auto* order = window.findChild<QGroupBox*>(QStringLiteral("orderGroup"));
  order->findChildren<QAbstractButton*>().value(1)->click();
  ChooseLine(window, 2);
  return Save(window, folder / "guide-main-window.png");
}

// Points other than the cell holds, so that each edit is a change.
std::string Other(const std::string& cell, const char* first, const char* second) {
  return cell == first ? second : first;
}

// The round trip of the correctors' sheets: the shown series handed out,
// two sheets filled in (they disagree on one cell, one has a slip and a
// row for somebody who is no solver), both taken back with a file that is
// no sheet: the preview.
bool SaveSheetImport(MainWindow& window, PrintingDialogs& dialogs, const std::filesystem::path& folder) {
  const std::filesystem::path handedOut = std::filesystem::absolute("harok.csv");
  dialogs.nextSave = QString::fromStdString(handedOut.string());
  Trigger(window, "saveShownPointsSheet");
  std::ifstream in(handedOut, std::ios::binary);
  const SheetCells rows = sheetCells(std::string(std::istreambuf_iterator<char>(in), {}));
  if (rows.size() < 7) {
    std::cerr << "no sheet was handed out\n";
    return false;
  }
  auto first = rows;
  auto second = rows;
  for (size_t row = 1; row <= 3; ++row) first[row][sheetColumn(7)] = Other(rows[row][sheetColumn(7)], "5", "4");
  first[4][sheetColumn(8)] = Other(rows[4][sheetColumn(8)], "6", "3");
  second[4][sheetColumn(8)] = Other(rows[4][sheetColumn(8)], "7", "2");
  second[5][sheetColumn(2)] = "x";
  second[6][sheetColumn(9)] = Other(rows[6][sheetColumn(9)], "9", "8");
  second.push_back({"", "Nováková", "Zuzana", "GAB", "2", "", "", "", "3", "1"});
  // Relative, as the preview names a refused file by the path it was given.
  const std::filesystem::path sheetA = "harok-anna.csv";
  const std::filesystem::path sheetB = "harok-boris.csv";
  for (const auto& [file, cells] : {std::pair(sheetA, first), std::pair(sheetB, second)}) {
    std::ofstream out(file, std::ios::binary);
    if (!(out << sheetBytes(cells))) return false;
  }
  const std::filesystem::path notes = "poznamky.txt";
  std::ofstream(notes, std::ios::binary) << "Úloha 5: pozor na druhú časť.\r\n";
  dialogs.nextSheets = {QString::fromStdString(sheetA.string()), QString::fromStdString(sheetB.string()),
                        QString::fromStdString(notes.string())};
  return SaveModal([&] { Trigger(window, "importPointsSheets"); }, folder / "guide-sheet-import.png");
}

// "Riešiteľ" → "Načítať prihlášky..." with a form's table: schools as
// people write them, one the database does not have, one that two schools
// fit; a solver already there, selected so that the preview says whom he
// duplicates.
bool SaveRegistrations(MainWindow& window, PrintingDialogs& dialogs, const std::filesystem::path& folder) {
  const std::filesystem::path table = std::filesystem::absolute("prihlasky.csv");
  std::ofstream(table, std::ios::binary)
      << "Časová pečiatka,Meno a priezvisko,Škola,Ročník,E-mail\r\n"
         "2026/09/01 18:02,Eva Malá,\"Gymnázium J. Hronca, Bystrany\",kvinta,eva.mala@example.org\r\n"
         "2026/09/01 19:40,Tomáš Čerešňa,SPŠ elektrotechnická Dolná Ves,1. ročník SŠ,tomas.ceresna@example.org\r\n"
         "2026/09/02 07:15,Lea Horná,\"ZŠ Mierová, Nové Sady\",deviata,lea.horna@example.org\r\n"
         "2026/09/02 20:11,Adam Nový,Gymnázium,II.,adam.novy@example.org\r\n"
         "2026/09/03 16:30,Oliver Ďaleký,Súkromné gymnázium Košice,sexta,\r\n";
  dialogs.nextTable = QString::fromStdString(table.string());
  bool saved = false;
  const std::filesystem::path picture = folder / "guide-registrations.png";
  QTimer::singleShot(0, [&] {
    QWidget* dialog = activeModalDialog();
    auto* preview = dialog ? dialog->findChild<QTableWidget*>(QStringLiteral("preview")) : nullptr;
    if (!preview) {
      std::cerr << "no dialog came up for " << picture << '\n';
      return;
    }
    preview->setCurrentCell(1, 2);
    saved = Save(*dialog, picture);
    static_cast<QDialog*>(dialog)->reject();
  });
  Trigger(window, "importRegistrations");
  return saved;
}

// "Štatistika série".
bool SaveStatistics(MainWindow& window, const std::filesystem::path& folder) {
  return SaveBeside<StatisticsWindow>(window, "openStatistics", folder / "statistics-window.png");
}

// "Semester" → "Nový z aktuálneho...", a new school year chosen so that the
// graduates' checks can be used; cancelled afterwards.
bool SaveNextSemester(MainWindow& window, const std::filesystem::path& folder) {
  bool saved = false;
  const std::filesystem::path picture = folder / "guide-next-semester.png";
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<NextSemesterDialog*>(activeModalDialog());
    if (!dialog) {
      std::cerr << "no dialog came up for " << picture << '\n';
      return;
    }
    dialog->findChild<QCheckBox*>()->setChecked(true);
    saved = Save(*dialog, picture);
    dialog->reject();
  });
  Trigger(window, "newSemesterFromCurrent");
  return saved;
}

// "Riešiteľ" → "Možné duplikáty...", at the demo's first pair; its first
// conflict chosen, so that the merged row shows what a choice does.
bool SaveDuplicates(MainWindow& window, const std::filesystem::path& folder) {
  bool saved = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = activeModalDialog();
    auto* choices = dialog ? dialog->findChild<QTableWidget*>(QStringLiteral("choiceTable")) : nullptr;
    if (!choices) {
      std::cerr << "no dialog of duplicates came up\n";
      return;
    }
    if (auto* second = qobject_cast<QAbstractButton*>(choices->cellWidget(0, 2))) second->click();
    saved = Save(*dialog, folder / "guide-duplicates.png");
    static_cast<QDialog*>(dialog)->reject();
  });
  Trigger(window, "openDuplicates");
  return saved;
}

// The pictures of "Pošta" keep no password anywhere.
class NoKeyring : public PasswordStore {
 public:
  std::optional<QString> read(const QString&) override { return std::nullopt; }
  void write(const QString&, const QString&) override {}
  void remove(const QString&) override {}
};

// "Pošta" → "Poslať e-maily..." with the preview of the demo's results,
// the third message shown; then "Nastavenia pošty...".
bool SaveMail(MainWindow& window, const std::filesystem::path& folder) {
  std::ofstream("data/posta.ini", std::ios::binary)
      << win1250("server=smtp.example.org\r\nport=587\r\nzabezpecenie=starttls\r\npouzivatel=seminar\r\n"
                 "odosielatel=Korešpondenčný seminár\r\nadresa=seminar@example.org\r\nsprav_za_minutu=20\r\n");
  window.keepPasswordsIn(std::make_unique<NoKeyring>());
  Trigger(window, "sendMail");
  MailDialog* dialog = window.mailDialog();
  if (!dialog) {
    std::cerr << "no mail dialog came up\n";
    return false;
  }
  dialog->findChild<QLineEdit*>(QStringLiteral("linkEdit"))->setText(QStringLiteral("https://seminar.example.org/vysledky"));
  dialog->findChild<QPushButton*>(QStringLiteral("previewButton"))->click();
  dialog->findChild<QListWidget*>(QStringLiteral("messageList"))->setCurrentRow(2);
  bool saved = Save(*dialog, folder / "guide-mail.png");
  dialog->close();
  saved = SaveModal([&] { Trigger(window, "mailSettings"); }, folder / "guide-mail-settings.png") && saved;
  return saved;
}

// "Semester" → "Uzavrieť výsledky série..." on the demo, one solver's grade
// taken away first so that a failed check names him; cancelled.
bool SaveCloseSeries(MainWindow& window, Session& session, const std::filesystem::path& folder) {
  const int32_t grade = session.semester->solvers[1].grade;
  session.semester->solvers[1].grade = 0;
  const bool saved = SaveModal([&] { Trigger(window, "closeShownSeries"); }, folder / "guide-close-series.png");
  session.semester->solvers[1].grade = grade;
  return saved;
}

// Two changes for the pictures of "Úpravy", the history and the recovery
// question: points of the first solver of the list in series 1, and of
// the third, the second then undone.
void MakeChanges(Session& session) {
  for (const int32_t solver : {0, 2}) {
    PointsEdit::Points points{};
    for (size_t problem = 0; problem < points.size(); ++problem)
      points[problem] = static_cast<int32_t>((problem * 3 + static_cast<size_t>(solver)) % 10);
    session.perform(std::make_unique<PointsEdit>(
        session, solver, 1, PointsEdit::pointsOf(session.semester->solvers[static_cast<size_t>(solver)], 1), points));
  }
  session.undo();
}

// "Úpravy" opened as Alt+U opens it, drawn over the main window where it
// stands on the screen.
bool SaveEditMenu(MainWindow& window, const std::filesystem::path& folder) {
  auto* menu = window.findChild<QMenu*>(QStringLiteral("editMenu"));
  window.menuBar()->setActiveAction(menu->menuAction());
  Settle();
  if (!menu->isVisible()) {
    std::cerr << "the menu \"Úpravy\" did not open\n";
    return false;
  }
  QPixmap both = window.grab();
  const QPixmap opened = menu->grab();
  QPainter painter(&both);
  painter.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), opened);
  painter.end();
  menu->hide();
  window.menuBar()->setActiveAction(nullptr);
  const std::filesystem::path picture = folder / "guide-edit-menu.png";
  const bool saved = both.save(QString::fromStdString(picture.string()));
  if (!saved) std::cerr << "could not write " << picture << '\n';
  return saved;
}

// "História zmien...".
bool SaveHistory(MainWindow& window, const std::filesystem::path& folder) {
  return SaveModal([&] { Trigger(window, "showHistory"); }, folder / "guide-history.png");
}

// The question of a start that finds the journal of changes not saved: a
// second main window started on the same folder while the first one's
// changes are unsaved, as after a crash. "Zahodiť" keeps the journal aside.
bool SaveRecoveryQuestion(const std::filesystem::path& folder) {
  PrintingDialogs dialogs;
  WindowDisplay display;
  Session session(display);
  bool saved = false;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(activeModalDialog());
    if (!box) return;
    watch.stop();
    saved = Save(*box, folder / "guide-recovery.png");
    box->escapeButton()->click();
  });
  watch.start();
  MainWindow second(session, dialogs, display);
  if (!saved) std::cerr << "no recovery question came up\n";
  return saved;
}

// "Rok" → "Školský rok...": the demo semester as the winter part and a
// summer part made from it beside it, in which the first solver changed
// school, so that the list of pairs to choose comes up too; then
// "Úspešní riešitelia...". Each is photographed and confirmed as it is.
bool SaveSchoolYear(MainWindow& window, const std::filesystem::path& folder) {
  std::ifstream in("data/zoln.csv", std::ios::binary);
  std::string winter((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string summer = winter;
  // The first line's third field: the school's index.
  const size_t first = summer.find(';', summer.find(';') + 1) + 1;
  const size_t end = summer.find(';', first);
  summer.replace(first, end - first, summer.substr(first, end - first) == "0" ? "1" : "0");
  std::ofstream("data/leto.csv", std::ios::binary) << summer;
  bool parts = false;
  bool choices = false;
  std::function<void()> photograph = [&] {
    QWidget* dialog = activeModalDialog();
    if (!dialog) return;
    if (dialog->objectName() == QStringLiteral("schoolYearDialog")) {
      auto* summerBox = dialog->findChild<QLineEdit*>(QStringLiteral("summerPart"));
      summerBox->setText(QStringLiteral("data/leto.csv"));
      parts = Save(*dialog, folder / "guide-school-year.png");
      qobject_cast<QDialog*>(dialog)->accept();
      QTimer::singleShot(0, photograph);
    } else if (dialog->objectName() == QStringLiteral("yearChoicesDialog")) {
      choices = Save(*dialog, folder / "guide-year-choices.png");
      qobject_cast<QDialog*>(dialog)->reject();
    }
  };
  QTimer::singleShot(0, photograph);
  Trigger(window, "openSchoolYear");
  if (!parts || !choices) std::cerr << "the school year's dialogs did not come up\n";
  const bool success = SaveModal([&] { Trigger(window, "editSuccessfulSolvers"); }, folder / "guide-successful.png");
  return parts && choices && success;
}

bool SaveGuidePictures(MainWindow& window, Session& session, PrintingDialogs& dialogs,
                       const std::filesystem::path& folder) {
  bool saved = SaveMainWindow(window, folder);
  saved = SaveSolverDatabase(window, folder) && saved;
  saved = SavePointsEntry(window, folder) && saved;
  saved = SaveSearchLoop(window, folder) && saved;
  saved = SaveProblemPoints(window, folder) && saved;
  saved = SaveStatistics(window, folder) && saved;
  // Before the changes: with them, the command asks about them first.
  saved = SaveNextSemester(window, folder) && saved;
  saved = SaveSheetImport(window, dialogs, folder) && saved;
  saved = SaveDuplicates(window, folder) && saved;
  saved = SaveSchoolYear(window, folder) && saved;
  saved = SaveMail(window, folder) && saved;
  saved = SaveCloseSeries(window, session, folder) && saved;
  saved = SaveRegistrations(window, dialogs, folder) && saved;
  MakeChanges(session);
  saved = SaveEditMenu(window, folder) && saved;
  saved = SaveHistory(window, folder) && saved;
  saved = SaveRecoveryQuestion(folder) && saved;
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: seminar_screenshot <folder> <picture.png> [<guide folder>]\n";
    return 2;
  }
  const std::filesystem::path picture = std::filesystem::absolute(argv[2]);
  const std::filesystem::path guide = argc == 4 ? std::filesystem::absolute(argv[3]) : std::filesystem::path();
  SeminarApplication application(argc, argv);
  std::filesystem::current_path(argv[1]);
  PrintingDialogs dialogs;
  WindowDisplay display;
  Session session(display);
  MainWindow window(session, dialogs, display);
  if (window.ended()) return 1;
  window.show();
  Settle();
  if (!window.grab().save(QString::fromStdString(picture.string()))) return 1;
  if (!guide.empty() && !SaveGuidePictures(window, session, dialogs, guide)) return 1;
  return 0;
}
