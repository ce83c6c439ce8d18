#include "ui_support.h"

#include <fstream>
#include <random>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include "records/cp1250.h"
#include "app/state.h"

namespace fs = std::filesystem;

SeminarFolder::SeminarFolder() {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("seminar-ui-" + std::to_string(random()));
  fs::create_directories(path_ / "data");
  fs::create_directories(path_ / "out");
  previous_ = fs::current_path();
  fs::current_path(path_);
}

SeminarFolder::~SeminarFolder() {
  fs::current_path(previous_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void SeminarFolder::Write(const fs::path& name, const std::string& utf8) const {
  std::ofstream(path_ / name, std::ios::binary) << win1250(utf8);
}

void SeminarFolder::CopyDemo() const {
  for (const char* file : {"zoln.sko", "zoln.csv"})
    fs::copy_file(fs::path(SEMINAR_DEMO) / "data" / file, path_ / "data" / file);
}

std::string SeminarFolder::Read(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  return cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
}

ModalCloser::ModalCloser() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->text();
      box->button(QMessageBox::Ok)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      seen << dialog->objectName();
      dialog->reject();
    }
  });
  timer_.start();
}

Window::Window() {
  dialogs.messageHook = [this](const QString& text) { messages << text; };
  form = std::make_unique<MainWindow>(dialogs);
}

bool Window::Show() {
  form->show();
  form->activateWindow();
  return QTest::qWaitForWindowActive(form.get());
}

QListWidget* Window::List() const { return form->findChild<QListWidget*>(QStringLiteral("solverList")); }

QAction* Window::Action(const char* name) const {
  auto* action = form->findChild<QAction*>(QString::fromUtf8(name));
  return action && action->isEnabled() ? action : nullptr;
}

bool Window::TriggerAction(const char* name) const {
  QAction* action = Action(name);
  if (action) action->trigger();
  return action != nullptr;
}

QString Window::Panel(int i) const { return form->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i))->text(); }

void Window::Key(int key, Qt::KeyboardModifiers modifiers) const {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void ResetProgramState() {
  bindDisplay(nullptr);
  resetApp();
}
