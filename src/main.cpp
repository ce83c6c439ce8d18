// The seminar program: the main window on the working directory's data.
#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"

int main(int argc, char** argv) {
  SeminarApplication application(argc, argv);
  QtDialogs dialogs;
  MainWindow window(dialogs);
  if (window.ended()) return 0;
  window.show();
  return SeminarApplication::exec();
}
