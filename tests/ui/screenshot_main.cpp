// Photographs the main window on a seminar folder:
//   seminar_screenshot <folder> <picture.png> [<guide folder>]
// With a guide folder, it also photographs each window the user guide shows
// into guide-*.png there, opened by the gestures the guide describes, and
// the statistics window into statistics-window.png.
#include <filesystem>
#include <functional>
#include <iostream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "app/session.h"
#include "records/cp1250.h"
#include "ui/error_handler.h"
#include "ui/key_focus.h"
#include "ui/main_window.h"
#include "ui/next_semester_dialog.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_dialogs.h"
#include "ui/statistics_window.h"
#include "ui/window_display.h"

namespace {

// A message goes to the terminal instead of a box that would wait.
class PrintingDialogs final : public QtDialogs {
 public:
  void showMessage(const std::string& text) override { std::cerr << cp1250ToUtf8(text) << '\n'; }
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

bool SaveGuidePictures(MainWindow& window, const std::filesystem::path& folder) {
  bool saved = SaveMainWindow(window, folder);
  saved = SaveSolverDatabase(window, folder) && saved;
  saved = SavePointsEntry(window, folder) && saved;
  saved = SaveSearchLoop(window, folder) && saved;
  saved = SaveProblemPoints(window, folder) && saved;
  saved = SaveStatistics(window, folder) && saved;
  saved = SaveNextSemester(window, folder) && saved;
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
  if (!guide.empty() && !SaveGuidePictures(window, guide)) return 1;
  return 0;
}
