// Photographs the main window on a seminar folder:
//   seminar_screenshot <folder> <picture.png>
#include <filesystem>
#include <iostream>

#include <QPixmap>

#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: seminar_screenshot <folder> <picture.png>\n";
    return 2;
  }
  const std::filesystem::path picture = std::filesystem::absolute(argv[2]);
  SeminarApplication application(argc, argv);
  std::filesystem::current_path(argv[1]);
  QtDialogs dialogs;
  dialogs.messageHook = [](const QString& text) { std::cerr << text.toStdString() << '\n'; };
  MainWindow window(dialogs);
  if (window.ended()) return 1;
  window.show();
  for (int i = 0; i < 20; ++i) SeminarApplication::processEvents();
  return window.grab().save(QString::fromStdString(picture.string())) ? 0 : 1;
}
