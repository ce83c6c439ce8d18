#pragma once
// A display that keeps what a list box would keep: every line, the panels
// and the progress bar's state, so that a benchmark pays for the lines as
// the window does.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/display_sink.h"

namespace bench_data {

class KeepingSink final : public DisplaySink {
 public:
  std::vector<std::string> lines;
  std::string panels[kStatusPanelCount];
  int32_t position = 0;
  int32_t maximum = 0;

  void setPanel(StatusPanel panel, const std::string& text) override { panels[panelIndex(panel)] = text; }
  void setProgress(int32_t pos, int32_t max) override {
    position = pos;
    maximum = max;
  }
  // A redisplay only ever replaces a line or appends the next one.
  void setLine(int32_t i, std::string_view text) override {
    if (static_cast<size_t>(i) < lines.size())
      lines[static_cast<size_t>(i)] = text;
    else
      lines.emplace_back(text);
  }
  void addLine(std::string_view text) override { lines.emplace_back(text); }
  void deleteLine(int32_t i) override { lines.erase(lines.begin() + i); }
  void clearLines() override { lines.clear(); }
  void enableSemesterControls() override {}
  void showChanged(bool) override {}
  void showStatus(const std::string&) override {}
  void showViewSettings(const ViewSettings&) override {}
  void disableSemesterControls() override {}
};

}  // namespace bench_data
