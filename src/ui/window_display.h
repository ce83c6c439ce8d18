#pragma once
// The main window's display: what the logic shows (DisplaySink) reaches the
// widgets in frames. Lines, panels and the progress bar are stored as they
// come and shown at the latest once the running handler returns to the event
// loop, and during a long one at most once per kFrameMilliseconds, so that
// the bar still moves during a long redisplay. The rest (the semester's
// controls, the changed mark, a passing note, the view's choices) goes to
// the window at once.
//
// It is made before the window, so that the session can be given it, and
// shows nothing until the window has attached its widgets.

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <cstdint>
#include <string>

#include "app/display_sink.h"

class QLabel;
class QProgressBar;
class QWidget;
class ElidedLabel;
class SolverList;

// What the display asks of the window beyond its list, bar and panels.
class DisplayedWindow {
 public:
  virtual ~DisplayedWindow() = default;
  virtual void enableSemesterControls() = 0;
  virtual void disableSemesterControls() = 0;
  virtual void showChanged(bool changed) = 0;
  virtual void showStatus(const QString& text) = 0;
  virtual void showViewSettings(const ViewSettings& settings) = 0;
  // A frame queued for when a handler returns has been shown: the one place
  // where what follows the whole display (the statistics) catches up, once
  // per command rather than once per line.
  virtual void frameShown() = 0;
};

class WindowDisplay final : public DisplaySink {
 public:
  struct Widgets {
    QWidget* window = nullptr;  // the frames are queued to it
    DisplayedWindow* shows = nullptr;
    SolverList* list = nullptr;
    QProgressBar* progressBar = nullptr;
    std::array<QLabel*, kStatusPanelCount - 1> countPanels{};  // solvers, schools, camp
    ElidedLabel* semesterPanel = nullptr;
  };
  // The window's widgets; until then, and after detach, nothing is shown.
  void attach(const Widgets& widgets);
  void detach() { widgets_ = {}; }

  void setPanel(StatusPanel panel, const std::string& text) override;
  void setProgress(int32_t position, int32_t maximum) override;
  void setLine(int32_t i, std::string_view text) override;
  void addLine(std::string_view text) override;
  void deleteLine(int32_t i) override;
  void clearLines() override;
  void enableSemesterControls() override;
  void disableSemesterControls() override;
  void showChanged(bool changed) override;
  void showStatus(const std::string& text) override;
  void showViewSettings(const ViewSettings& settings) override;
  int32_t highlightedLine() const override;
  void highlightLine(int32_t line) override;

  // Shows what waits now, for the keys and searches that need the list as
  // the logic set it.
  void showFrame();

 private:
  void displayChanged();
  void postFrame();
  void showIdleFrame();
  void showSemesterPanel(const QString& text);

  Widgets widgets_;
  // What the logic set last and the widgets do not show yet.
  std::array<std::string, kStatusPanelCount> panelTexts_;
  std::array<bool, kStatusPanelCount> panelPending_{};
  int32_t progressPosition_ = 0;
  int32_t progressMaximum_ = 0;
  bool progressPending_ = false;
  int32_t pendingHighlight_ = -1;  // the line to highlight once the lines are shown
  bool framePending_ = false;      // something waits for the next frame
  bool framePosted_ = false;       // a frame is queued for when the handler returns
  uint32_t changesSinceClock_ = 0;
  QElapsedTimer pendingSince_;
};
