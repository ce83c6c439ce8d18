#pragma once
// What the logic may do to the screen: the few operations through which a
// command shows its results. The main window's display implements it; tests
// use a recording one. Texts are Windows-1250 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scoring/ranking_view.h"

// The status bar's panels, left to right.
enum class StatusPanel { Solvers, Schools, Camp, Semester };
inline constexpr size_t kStatusPanelCount = 4;
// A panel's place from the left, for arrays of them.
constexpr size_t panelIndex(StatusPanel panel) { return static_cast<size_t>(panel); }

class DisplaySink {
 public:
  virtual ~DisplaySink() = default;
  virtual void setPanel(StatusPanel panel, const std::string& text) = 0;
  // Maximum first, then position; the minimum stays 0.
  virtual void setProgress(int32_t position, int32_t maximum) = 0;
  // Replaces line i, or appends when the list has exactly i lines.
  virtual void setLine(int32_t i, std::string_view text) = 0;
  virtual void addLine(std::string_view text) = 0;
  virtual void deleteLine(int32_t i) = 0;
  virtual void clearLines() = 0;
  virtual void enableSemesterControls() = 0;
  virtual void disableSemesterControls() = 0;
  // Whether the semester has changes that are not saved yet.
  virtual void showChanged(bool changed) = 0;
  // A passing note: why a command did nothing.
  virtual void showStatus(const std::string& text) = 0;
  // The series, order and identification the list shows now, for the
  // choices that select them.
  virtual void showViewSettings(const ViewSettings& settings) = 0;
  // The line the list highlights, -1 for none; and the highlight moved to
  // a line, which is scrolled into view. A display without a highlight
  // has none to keep.
  virtual int32_t highlightedLine() const { return -1; }
  virtual void highlightLine(int32_t /*line*/) {}
};
