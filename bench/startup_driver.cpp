// The program's start-up on the working directory's data, headless: the
// main window is made (reading the school database and the semester, showing
// every line) and shown, its message boxes are closed as soon as they are
// up, one frame is painted and the program ends. Run it under
// /usr/bin/time -v with QT_QPA_PLATFORM=offscreen to see what a start-up
// on huge files costs (see README.md).
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "app/session.h"
#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/window_display.h"

int main(int argc, char** argv) {
  SeminarApplication application(argc, argv);
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(10);
  QtDialogs dialogs;
  WindowDisplay display;
  Session session(display);
  MainWindow window(session, dialogs, display);
  if (window.ended()) return 0;
  window.show();
  QApplication::processEvents();
  (void)window.grab();
  return 0;
}
