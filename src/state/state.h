#pragma once
// The application state that every command reads, and the display sink:
// the few operations through which the logic shows its results. The main
// window binds the sink to its widgets; tests bind a recording fake.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "records/records.h"

// What the logic may do to the screen. Texts are Windows-1250 bytes.
class DisplaySink {
 public:
  virtual ~DisplaySink() = default;
  // Status panel 0..3.
  virtual void SetPanel(int panel, const std::string& text) = 0;
  // Maximum first, then position; the minimum stays 0.
  virtual void SetProgress(int32_t position, int32_t maximum) = 0;
  // Replaces line i, or appends when the list has exactly i lines.
  virtual void SetLine(int32_t i, const std::string& text) = 0;
  virtual void AddLine(const std::string& text) = 0;
  virtual void DeleteLine(int32_t i) = 0;
  virtual void ClearLines() = 0;
  virtual void EnableSemesterControls() = 0;
  virtual void DisableSemesterControls() = 0;
};

// The status part of the display.
class Info {
 public:
  void ShowSolvers(int32_t count) const;
  void ShowSchools(int32_t count) const;
  void ShowCamp(int32_t count) const;
  void ShowSemester(const std::string& text) const;
  void ClearAll() const;
  void ShowProgress(int32_t position, int32_t maximum) const;
};

// The fixed paths, relative to the working directory.
inline const std::filesystem::path kSchoolFile = std::filesystem::path("data") / "zoln.sko";
inline const std::filesystem::path kDefaultSemesterFile = std::filesystem::path("data") / "zoln.csv";

struct AppState {
  std::unique_ptr<Semester> CurSemester;
  std::vector<Skola> Schools;
  Info TheInfo;
  int32_t CurSeries = 1;
  bool ByPoints = false;
  bool ByNick = false;
  int32_t CurProblem = 0;
  int32_t DialogIndex = 0;
  std::filesystem::path FileName = kDefaultSemesterFile;
};

// The one application state of the program.
AppState& App();

// The solver at an index of the open semester's Solvers, or nothing when no
// semester is open or the index names no solver.
Riesitel* SolverAt(int32_t index);
// Redisplay of the open semester; nothing when none is open.
void RedisplayOpenSemester();
// Back to the values at start-up; the bound display stays.
void ResetApp();

// Binds the display; nullptr binds one that shows nothing.
void BindDisplay(DisplaySink* sink);
DisplaySink& BoundDisplay();

void SetLine(int32_t i, const std::string& text);
void AddLine(const std::string& text);
void DeleteLine(int32_t i);
void ClearLines();
void EnableSemesterControls();
void DisableSemesterControls();
