// Photographs the main window on a seminar folder, and its statistics
// window when a second picture is named:
//   seminar_screenshot <folder> <picture.png> [<statistics.png>]
#include <filesystem>
#include <iostream>

#include <QAction>
#include <QPixmap>

#include "ui/error_handler.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/statistics_window.h"

namespace {

void settle() {
  for (int i = 0; i < 20; ++i) SeminarApplication::processEvents();
}

bool save(QWidget& widget, const std::filesystem::path& picture) {
  return widget.grab().save(QString::fromStdString(picture.string()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: seminar_screenshot <folder> <picture.png> [<statistics.png>]\n";
    return 2;
  }
  const std::filesystem::path picture = std::filesystem::absolute(argv[2]);
  const std::filesystem::path statistics = argc == 4 ? std::filesystem::absolute(argv[3]) : std::filesystem::path();
  SeminarApplication application(argc, argv);
  std::filesystem::current_path(argv[1]);
  QtDialogs dialogs;
  dialogs.messageHook = [](const QString& text) { std::cerr << text.toStdString() << '\n'; };
  MainWindow window(dialogs);
  if (window.ended()) return 1;
  window.show();
  settle();
  if (!save(window, picture)) return 1;
  if (statistics.empty()) return 0;
  auto* open = window.findChild<QAction*>(QStringLiteral("openStatistics"));
  if (!open) return 1;
  open->trigger();
  settle();
  auto* statisticsWindow = window.findChild<StatisticsWindow*>();
  return statisticsWindow && save(*statisticsWindow, statistics) ? 0 : 1;
}
