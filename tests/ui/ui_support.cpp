/*
 * Gives the window tests a seminar folder with files in Windows-1250, a main window whose messages
 * are collected, and ways to read and drive it as a user would. A test writes its files first,
 * then builds and shows the window, and drops the window before the folder. The window shows its
 * state through a call queued to itself, so most readers here first deliver that call and leave
 * other queued work, such as typed-ahead keys, waiting.
 */
#include "ui_support.h"

#include <fstream>
#include <random>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "records/cp1250.h"
#include "ui/elided_label.h"
#include "ui/key_focus.h"

namespace fs = std::filesystem;

SeminarFolder::SeminarFolder() {
  fs::create_directories(path() / "data");
  fs::create_directories(path() / "out");
}

// Test texts are written in UTF-8 and stored in Windows-1250. Binary mode keeps "\r\n" as given,
// and the temporary stream closes the file before the next statement runs.
void SeminarFolder::write(const fs::path& name, const std::string& utf8) const {
  std::ofstream(path() / name, std::ios::binary) << win1250(utf8);
}

// copy_file throws if the target exists, so this has to come before any write() of the same two
// files.
void SeminarFolder::copyDemo() const {
  for (const char* file : {"zoln.sko", "zoln.csv"})
    fs::copy_file(fs::path(SEMINAR_DEMO) / "data" / file, path() / "data" / file);
}

// The name is taken relative to the current directory, not to path() as in write(). A file that
// cannot be opened reads as an empty string.
std::string SeminarFolder::read(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  return cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
}

// A modal dialog blocks the code that opened it but still runs an event loop, so a timer can find
// and close it from there. Each tick handles one dialog and notes it in "seen": a message box by
// its text, another dialog by its object name.
ModalCloser::ModalCloser() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    QWidget* modal = activeModalDialog();
    if (!modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->text();
      // A question is cancelled, a message confirmed.
      QAbstractButton* button = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->escapeButton();
      if (button)
        button->click();
      else
        box->reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      seen << dialog->objectName();
      dialog->reject();
    }
  });
  timer_.start();
}

// The hooks are set before MainWindow is built, so they are already in place while it starts.
// qFail records the failure and returns, so the code that asked for the dialog runs on.
Window::Window() {
  dialogs.messageHook = [this](const QString& text) { messages << text; };
  dialogs.unexpectedDialogHook = [](const char* kind) {
    QTest::qFail(
        qPrintable(QStringLiteral("a %1 dialog was shown that the test did not expect").arg(QLatin1String(kind))),
        __FILE__, __LINE__);
  };
  form = std::make_unique<MainWindow>(session, dialogs, display);
}

bool Window::show() {
  form->show();
  form->activateWindow();
  return QTest::qWaitForWindowActive(form.get());
}

namespace {

// The window shows what the logic set once the handler that set it has
// returned to the event loop: its frame is a call queued to the window
// itself. Only that runs here, not what a test queued.
void RunQueued(QWidget* window) { QCoreApplication::sendPostedEvents(window, QEvent::MetaCall); }

}  // namespace

int ShownList::count() const {
  RunQueued(view_->window());
  return view_->model()->rowCount();
}

QString ShownList::text(int row) const {
  RunQueued(view_->window());
  return view_->model()->index(row, 0).data().toString();
}

QStringList ShownList::texts() const {
  QStringList all;
  for (int row = 0; row < count(); ++row) all << text(row);
  return all;
}

// Reads the view as it stands, without delivering the queued frame; -1 when no line is current.
int ShownList::currentRow() const { return view_->currentIndex().row(); }

void ShownList::setCurrentRow(int row) const {
  RunQueued(view_->window());
  view_->setCurrentIndex(view_->model()->index(row, 0));
}

// In viewport coordinates, so clicks at this place go to the list's viewport().
QRect ShownList::rect(int row) const {
  RunQueued(view_->window());
  return view_->visualRect(view_->model()->index(row, 0));
}

void ShownList::scrollTo(int row) const {
  RunQueued(view_->window());
  view_->scrollTo(view_->model()->index(row, 0));
}

ShownList Window::list() const { return ShownList(form->findChild<QListView*>(QStringLiteral("solverList"))); }

// A disabled action counts as absent, so a null result also serves to check that a command is
// unavailable.
QAction* Window::action(const char* name) const {
  auto* found = form->findChild<QAction*>(QString::fromUtf8(name));
  return found && found->isEnabled() ? found : nullptr;
}

// True means that the action was found enabled and triggered, not that its command succeeded.
bool Window::triggerAction(const char* name) const {
  QAction* found = action(name);
  if (found) found->trigger();
  return found != nullptr;
}

QString Window::panel(StatusPanel which) const {
  RunQueued(form.get());
  const auto* label = form->findChild<QLabel*>(QStringLiteral("Panel%1").arg(panelIndex(which)));
  // The semester's panel may show its text shortened; this is the whole.
  if (const auto* elided = dynamic_cast<const ElidedLabel*>(label)) return elided->wholeText();
  return label->text();
}

// Goes to the widget with the focus, which may be in a dialog, and to the main window only when
// nothing has it.
void Window::key(int key, Qt::KeyboardModifiers modifiers) const {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Each key is its own call queued to qApp, so they arrive in order once an event loop runs,
// including the loop of a dialog that an earlier key opened. Queued to the window instead, they
// would be delivered early by RunQueued().
void typeAhead(QWindow* window, const QList<QKeyCombination>& keys) {
  for (const QKeyCombination key : keys) {
    QMetaObject::invokeMethod(
        qApp,
        [target = QPointer<QWindow>(window), key] {
          if (!target) return;
          const Qt::Key code = key.key();
          const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
          // Only a plain printable key carries text: Key_S gives "s", while Alt+T and F4 give
          // none.
          const QString text = code >= Qt::Key_Space && code <= Qt::Key_AsciiTilde && modifiers == Qt::NoModifier
                                   ? QString(QChar(code)).toLower()
                                   : QString();
          // A modifier key is among the modifiers while it is down.
          const Qt::KeyboardModifiers held = code == Qt::Key_Alt ? modifiers | Qt::AltModifier : modifiers;
          qt_handleKeyEvent(target, QEvent::KeyPress, code, held, text);
          // The press may have destroyed the window, so the pointer is checked again before the
          // release.
          if (target) qt_handleKeyEvent(target, QEvent::KeyRelease, code, modifiers, text);
        },
        Qt::QueuedConnection);
  }
}

void WindowTest::startFolder() { folder_ = std::make_unique<SeminarFolder>(); }

// The new window is built before the assignment destroys an old one, so a test that reopens resets
// window_ first.
bool WindowTest::openWindow() {
  window_ = std::make_unique<Window>();
  return window_->show();
}

bool WindowTest::openOn(const std::string& schools, const std::string& semester) {
  startFolder();
  folder_->write("data/zoln.sko", schools);
  folder_->write("data/zoln.csv", semester);
  return openWindow();
}

// The window goes first, so it does not outlive the folder it works in.
void WindowTest::closeAll() {
  window_.reset();
  folder_.reset();
}

// Counts from 0 in the order of the group's child objects: 1 in "seriesGroup" is the second
// series. The group must exist and have more than i buttons.
QRadioButton* WindowTest::Radio(const char* group, int i) const {
  return window_->form->findChild<QGroupBox*>(QString::fromUtf8(group))->findChildren<QRadioButton*>()[i];
}
