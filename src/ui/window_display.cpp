#include "ui/window_display.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include "ui/elided_label.h"
#include "ui/qt_text.h"
#include "ui/solver_list.h"

namespace {

// A screen's refresh period: what the logic shows more often than this
// nobody sees.
constexpr qint64 kFrameMilliseconds = 16;
constexpr uint32_t kChangesPerClockReading = 64;

}  // namespace

void WindowDisplay::attach(const Widgets& widgets) { widgets_ = widgets; }

void WindowDisplay::setPanel(StatusPanel panel, const std::string& text) {
  panelTexts_[panelIndex(panel)] = text;
  panelPending_[panelIndex(panel)] = true;
  displayChanged();
}

void WindowDisplay::setProgress(int32_t position, int32_t maximum) {
  progressPosition_ = position;
  progressMaximum_ = maximum;
  progressPending_ = true;
  displayChanged();
}

void WindowDisplay::setLine(int32_t i, std::string_view text) {
  if (!widgets_.list) return;
  widgets_.list->lines().setLine(i, text);
  displayChanged();
}

void WindowDisplay::addLine(std::string_view text) {
  if (!widgets_.list) return;
  widgets_.list->lines().addLine(text);
  displayChanged();
}

// Removing lines reaches the view at once, so that the selection the next
// command reads already follows it; the statistics wait for the frame.
void WindowDisplay::deleteLine(int32_t i) {
  if (!widgets_.list) return;
  widgets_.list->lines().deleteLine(i);
  postFrame();
}

void WindowDisplay::clearLines() {
  if (!widgets_.list) return;
  widgets_.list->lines().clear();
  postFrame();
}

// Reading the clock costs more than storing a line, so a long run of
// changes looks at it only now and then.
void WindowDisplay::displayChanged() {
  if (!framePending_) {
    framePending_ = true;
    changesSinceClock_ = 0;
    pendingSince_.start();
  } else if (++changesSinceClock_ % kChangesPerClockReading == 0 && pendingSince_.elapsed() >= kFrameMilliseconds) {
    showFrame();
    return;
  }
  postFrame();
}

// Every command that changes what is shown, points or series or the
// semester itself, ends here once it returns. The frame is queued to the
// window, so that it goes with the window.
void WindowDisplay::postFrame() {
  if (framePosted_ || !widgets_.window) return;
  framePosted_ = true;
  QMetaObject::invokeMethod(
      widgets_.window,
      [this] {
        framePosted_ = false;
        showIdleFrame();
        if (widgets_.shows) widgets_.shows->frameShown();
      },
      Qt::QueuedConnection);
}

// A bar whose maximum is 0 has nothing to do: it shows empty rather than
// the toolkit's busy animation. The bar repaints at once when its filled
// width changes, and that paints the list's changes with it.
void WindowDisplay::showFrame() {
  if (!framePending_ || !widgets_.list) return;
  framePending_ = false;
  SolverList& list = *widgets_.list;
  list.lines().publish();
  // A list with lines always has a current one, so that Enter, F4 and the
  // arrows act at once on a semester just opened.
  if (!list.currentIndex().isValid() && list.model()->rowCount() > 0) list.setCurrentIndex(list.model()->index(0, 0));
  if (pendingHighlight_ >= 0) {
    const QModelIndex line = list.model()->index(pendingHighlight_, 0);
    pendingHighlight_ = -1;
    if (line.isValid()) {
      list.setCurrentIndex(line);
      list.scrollTo(line);
    }
  }
  for (size_t i = 0; i < panelTexts_.size(); ++i) {
    if (!panelPending_[i]) continue;
    panelPending_[i] = false;
    const QString text = toQt(panelTexts_[i]);
    if (i == panelIndex(StatusPanel::Semester))
      showSemesterPanel(text);
    else if (widgets_.countPanels[i]->text() != text)
      widgets_.countPanels[i]->setText(text);
  }
  if (progressPending_) {
    progressPending_ = false;
    const bool working = progressMaximum_ > 0;
    widgets_.progressBar->setMaximum(working ? progressMaximum_ : 1);
    widgets_.progressBar->setValue(working ? progressPosition_ : 0);
  }
}

// Once the handler has returned nothing is being built any more: the bar
// goes back to empty, without first showing the last step, which nobody
// would see and which would cost a repaint of its own.
void WindowDisplay::showIdleFrame() {
  progressPosition_ = 0;
  showFrame();
  if (widgets_.progressBar) widgets_.progressBar->setValue(widgets_.progressBar->minimum());
}

// The semester's panel holds a path of any length (ElidedLabel); the whole
// path, made absolute, is its tooltip.
void WindowDisplay::showSemesterPanel(const QString& text) {
  static const QString kStart = QString::fromUtf8("Semester:");
  ElidedLabel* panel = widgets_.semesterPanel;
  if (panel->wholeText() != text) panel->setWholeText(text);
  const QString path = text.startsWith(kStart) ? text.mid(kStart.size()).trimmed() : QString();
  panel->setToolTip(path.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::current().absoluteFilePath(path)));
}

void WindowDisplay::enableSemesterControls() {
  if (widgets_.shows) widgets_.shows->enableSemesterControls();
}

void WindowDisplay::disableSemesterControls() {
  if (widgets_.shows) widgets_.shows->disableSemesterControls();
}

void WindowDisplay::showChanged(bool changed) {
  if (widgets_.shows) widgets_.shows->showChanged(changed);
}

void WindowDisplay::showStatus(const std::string& text) {
  if (widgets_.shows) widgets_.shows->showStatus(toQt(text));
}

void WindowDisplay::showViewSettings(const ViewSettings& settings) {
  if (widgets_.shows) widgets_.shows->showViewSettings(settings);
}

// A highlight the logic moved and the list does not show yet counts as
// the list's.
int32_t WindowDisplay::highlightedLine() const {
  if (pendingHighlight_ >= 0) return pendingHighlight_;
  return widgets_.list ? widgets_.list->selectedLine() : -1;
}

void WindowDisplay::highlightLine(int32_t line) {
  pendingHighlight_ = line;
  displayChanged();
}
