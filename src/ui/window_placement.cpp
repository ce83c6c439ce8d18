/*
 * Works out a frame's corner from rectangles alone, then moves the window there; sizes include
 * title bar and borders, which moveBeside adds to the window's own size.
 */
#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// When high is below low, low wins, so a window taller than the screen keeps its top edge in
// sight.
int clamped(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

QPoint placeBeside(const QRect& mainFrame, const QSize& size, const QRect& available, int clearAbove) {
  const int top = clamped(mainFrame.top(), available.top(), available.bottom() + 1 - size.height());
  // QRect's right() is the last column inside: a frame ending at 799 and a width of 400 just fit a
  // screen ending at 1199.
  if (mainFrame.right() + size.width() <= available.right()) return {mainFrame.right() + 1, top};
  if (mainFrame.left() - size.width() >= available.left()) return {mainFrame.left() - size.width(), top};
  const int left = std::max(available.left(), available.right() + 1 - size.width());
  const int below = std::max(top, clearAbove);
  return {left, std::max(available.top(), std::min(below, available.bottom() + 1 - size.height()))};
}

void moveBeside(QWidget& window, const QWidget& main, int clearAbove) {
  const QScreen* screen = main.screen();
  if (!screen) return;
  // A window not yet shown has no frame: it gets the main window's.
  const QRect frame = main.frameGeometry();
  const QSize margins = frame.size() - main.geometry().size();
  window.move(placeBeside(frame, window.size() + margins, screen->availableGeometry(), clearAbove));
}
