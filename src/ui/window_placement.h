#pragma once
// Where a window the main window opens beside itself goes, so that it
// covers neither the list nor the menu bar the user works with.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top left corner of a frame of `size` on the `available` part of the
// screen: right of `mainFrame`, else left of it, else, where the screen
// has no room beside it, at the screen's right edge and no higher than
// `clearAbove` (the menu bar's lower edge), so that the menu stays in
// sight.
QPoint placeBeside(const QRect& mainFrame, const QSize& size, const QRect& available, int clearAbove);

// Moves `window`, not yet shown, beside `main` by placeBeside.
void moveBeside(QWidget& window, const QWidget& main, int clearAbove);
