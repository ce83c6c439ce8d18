// The seminar program: the main window on the working directory's data.
#include <string_view>

#include "app/session.h"
#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/window_display.h"

int main(int argc, char** argv) {
  SeminarApplication application(argc, argv);
  // The start script's failure, for a user who started it from the desktop
  // and has no terminal to read it in: shown, and still a failure.
  if (argc == 3 && std::string_view(argv[1]) == "--start-failure") {
    showMessageBox(QString::fromLocal8Bit(argv[2]));
    return 1;
  }
  QtDialogs dialogs;
  WindowDisplay display;
  Session session(display);
  MainWindow window(session, dialogs, display);
  // The start has failed (no school database), and said so.
  if (window.ended()) return 1;
  window.show();
  return SeminarApplication::exec();
}
