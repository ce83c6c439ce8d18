// The seminar program: the main window on the working directory's data.
#include "app/session.h"
#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/window_display.h"

int main(int argc, char** argv) {
  SeminarApplication application(argc, argv);
  QtDialogs dialogs;
  WindowDisplay display;
  Session session(display);
  MainWindow window(session, dialogs, display);
  if (window.ended()) return 0;
  window.show();
  return SeminarApplication::exec();
}
