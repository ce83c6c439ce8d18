#include "ui/key_focus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

bool isKey(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool isPointer(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close: return true;
    default: return false;
  }
}

QWidget* widgetOf(QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowHandle() == window) return widget;
  return nullptr;
}

// An application-wide filter: it sees every event before its receiver.
class KeyFocus : public QObject {
 public:
  explicit KeyFocus(QObject* parent) : QObject(parent) {}

  static KeyFocus& instance() {
    static QPointer<KeyFocus> focus;
    if (!focus) {
      focus = new KeyFocus(qApp);
      qApp->installEventFilter(focus);
    }
    return *focus;
  }

  // The window system is asked even when it still reports the window as
  // active: a report of an activation the program has since undone may be
  // on its way.
  void give(QWidget* window) {
    window = window->window();
    given_ = window;
    activate(window);
    if (QWindow* handle = window->windowHandle()) handle->requestActivate();
  }

  int runModal(QDialog& dialog) {
    QPointer<QDialog> guard(&dialog);
    modals_.push_back(guard);
    QEventLoop loop;
    connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Modal for the program, not for the toolkit: see the file's head.
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    give(&dialog);
    if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    std::erase(modals_, guard);
    return guard ? guard->result() : QDialog::Rejected;
  }

  // The program's modal dialog on top, if one is open.
  QDialog* modal() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
      if (*it && (*it)->isVisible()) return *it;
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide) {
      auto* widget = qobject_cast<QWidget*>(watched);
      // The toolkit forgets a hidden window's activation before telling of
      // the hiding, so the window the keys were given to counts as well.
      if (widget && widget->isWindow() && (widget == QApplication::activeWindow() || widget == given_))
        handBack(widget);
      return false;
    }
    if (!isKey(type) && !(isPointer(type) && modal())) return false;
    // The window system delivers input to a window first; the window passes
    // it on to its widgets.
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || QApplication::activePopupWidget() || QWidget::keyboardGrabber()) return false;
    QWidget* addressed = widgetOf(window);
    QWidget* target = keyWindow();
    if (!addressed || !target || addressed == target || belongsTo(addressed, target)) return false;
    if (isKey(type)) {
      QCoreApplication::sendEvent(target->windowHandle(), event);
      return true;
    }
    // A click on a window below a modal dialog does nothing.
    if (modal()) {
      event->ignore();
      return true;
    }
    return false;
  }

 private:
  // A window opened from the target (a question, a drop-down list) is part
  // of it.
  static bool belongsTo(QWidget* window, QWidget* target) {
    for (QWidget* w = window->parentWidget(); w; w = w->parentWidget())
      if (w->window() == target) return true;
    return false;
  }

  // The active window, unless a modal dialog or a hidden window says
  // otherwise: the window system may still report one the program has
  // already closed.
  QWidget* keyWindow() {
    QWidget* active = QApplication::activeWindow();
    if (QDialog* top = modal())
      if (!active || (active != top && !belongsTo(active, top))) active = top;
    while (active && !active->isVisible()) active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    if (active && active != QApplication::activeWindow()) activate(active);
    return active;
  }

  // A window closed hands the keys to the window it was opened from, as
  // the window system will once it has caught up.
  void handBack(QWidget* closed) {
    QWidget* next = closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
    if (next && next->isVisible()) give(next);
  }

  // The toolkit's active window moves at once: the window and its focus
  // widget get their activation and focus events now, so that what they do
  // on them happens before the next key.
  static void activate(QWidget* window) {
    if (QApplication::activeWindow() == window) return;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
  }

  std::vector<QPointer<QDialog>> modals_;
  QPointer<QWidget> given_;  // the window the keys were last given to
};

}  // namespace

void giveKeys(QWidget* window) { KeyFocus::instance().give(window); }

int runModal(QDialog& dialog) { return KeyFocus::instance().runModal(dialog); }

QWidget* activeModalDialog() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return KeyFocus::instance().modal();
}
