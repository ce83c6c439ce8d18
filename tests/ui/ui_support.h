#pragma once
// What the window tests share: a seminar folder made the working directory,
// the main window on it, and a watcher that closes modal windows.

#include <filesystem>
#include <memory>
#include <string>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "answering_dialogs.h"
#include "app/session.h"
#include "support/sample_semester.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"
#include "ui/window_display.h"

class QAction;
class QListView;
class QWindow;

// A fresh scratch folder with data/ and out/, the working directory until
// the object goes.
class SeminarFolder : public WorkingFolder {
 public:
  SeminarFolder();
  // Writes a UTF-8 text as Windows-1250 bytes.
  void write(const std::filesystem::path& name, const std::string& utf8) const;
  // The demo's data files.
  void copyDemo() const;
  static std::string read(const std::filesystem::path& name);  // as UTF-8
};

// Closes every modal window that comes up, noting its object name (the
// message box: its text), so that a test never blocks on one. A question
// gets its cancelling answer.
class ModalCloser : public QObject {
 public:
  ModalCloser();
  QStringList seen;

 private:
  QTimer timer_;
};

// The solver list as a person sees it: what the view would paint once the
// event loop has run, row by row from its model.
class ShownList {
 public:
  explicit ShownList(QListView* view) : view_(view) {}
  QListView* view() const { return view_; }
  QListView* operator->() const { return view_; }
  int count() const;
  QString text(int row) const;
  QStringList texts() const;
  int currentRow() const;
  void setCurrentRow(int row) const;
  // The line's rectangle in the viewport.
  QRect rect(int row) const;
  void scrollTo(int row) const;
  QPoint center(int row) const { return rect(row).center(); }

 private:
  QListView* view_;
};

// The main window on the current folder with a session of its own, shown
// and active, with the messages collected instead of shown.
struct Window {
  AnsweringDialogs dialogs;
  WindowDisplay display;
  Session session{display};
  QStringList messages;
  std::unique_ptr<MainWindow> form;

  Window();
  bool show();
  ShownList list() const;
  // The menu item of that name, if it exists and is enabled.
  QAction* action(const char* name) const;
  // Triggers it; false when it is missing or disabled.
  bool triggerAction(const char* name) const;
  QString panel(StatusPanel which) const;
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
};

// Keys typed while a command runs. Each is queued now and reaches the
// program only once it is back in its event loop, one key per turn, and
// like a key from the window system it is addressed to the window that was
// active when it was typed, whatever the program has opened since. A key
// is a Qt key with its modifiers; Alt alone is pressed and released as a
// keyboard does it.
void typeAhead(QWindow* window, const QList<QKeyCombination>& keys);

class QRadioButton;

// The base of the window tests: a fresh seminar folder, the main window on
// it, and what the tests read the window with. A test's init() calls
// startFolder(), fills the folder and calls openWindow(), or openOn() for
// the usual two files; its cleanup() calls closeAll().
class WindowTest {
 protected:
  // A fresh folder the working directory.
  void startFolder();
  // The main window on the folder, shown and active; false when it did not
  // come up.
  bool openWindow();
  // Both at once on a fresh folder holding a school database and a semester
  // data/zoln.csv (UTF-8 texts, written as Windows-1250).
  bool openOn(const std::string& schools, const std::string& semester);
  // The window, with its session, goes first, then the folder.
  void closeAll();

  Session& session() const { return window_->session; }

  ShownList List() const { return window_->list(); }
  QString Line(int i) const { return List().text(i); }
  // Button i of a radio group of the main window.
  QRadioButton* Radio(const char* group, int i) const;

  std::unique_ptr<SeminarFolder> folder_;
  std::unique_ptr<Window> window_;
};
