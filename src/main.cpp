// The seminar program: the main window on the working directory's data.
#include "ui/error_handler.h"
#include "ui/form1.h"
#include "ui/qt_dialogs.h"

int main(int argc, char** argv) {
  SeminarApplication application(argc, argv);
  QtDialogs dialogs;
  TForm1 window(dialogs);
  if (window.Ended()) return 0;
  window.show();
  return SeminarApplication::exec();
}
