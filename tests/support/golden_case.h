#pragma once
// A golden report case loaded without the application: its school file,
// its semester file and its settings.txt, the view built as the settings
// say.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "files/datafiles.h"
#include "files/file_read.h"
#include "scoring/ranking_view.h"
#include "scoring/result_parts.h"

// Settings, one a line: "series N", "bypoints 0|1", "bynick 0|1",
// "marks i j ..." (indexes into the solvers), "generate N" (N solvers
// S01 F, S02 F, ... of school 0, grade 1, without points), "category
// NAME: g g ..." (one category of the published results, in the file's
// bytes, Windows-1250).
inline void applyCaseSettings(const std::string& text, Semester& semester, ViewSettings& settings,
                              Categories* categories = nullptr) {
  std::istringstream in(text);
  std::string key;
  while (in >> key) {
    std::string rest;
    std::getline(in, rest);
    std::istringstream values(rest);
    int value = 0;
    if (key == "series") {
      values >> settings.series;
    } else if (key == "bypoints") {
      values >> value;
      settings.byPoints = value != 0;
    } else if (key == "bynick") {
      values >> value;
      settings.byNickname = value != 0;
    } else if (key == "marks") {
      while (values >> value) semester.solvers.at(static_cast<size_t>(value)).campMark = true;
    } else if (key == "generate") {
      values >> value;
      for (int k = 1; k <= value; ++k) {
        Solver solver = Solver::blank();
        char surname[16];
        std::snprintf(surname, sizeof surname, "S%02d", k);
        solver.setSurname(surname);
        solver.setFirstName("F");
        solver.grade = 1;
        semester.solvers.push_back(solver);
      }
    } else if (key == "category" && categories) {
      const size_t colon = rest.find(':');
      Category category{rest.substr(1, colon - 1), {}};
      std::istringstream grades(rest.substr(colon + 1));
      while (grades >> value) category.grades.push_back(value);
      categories->push_back(category);
    } else {
      ADD_FAILURE() << "unknown setting " << key;
    }
  }
}

struct GoldenCaseData {
  SchoolList schools;
  std::unique_ptr<Semester> semester;
  ViewSettings settings;
  Categories categories;
};

// The case in folder: schools.sko, semester.csv and, when there is one,
// settings.txt; the view built.
inline GoldenCaseData loadGoldenCase(const std::filesystem::path& folder) {
  GoldenCaseData data;
  data.schools = loadSchoolFile(folder / "schools.sko");
  data.semester = loadSemesterFile(folder / "semester.csv");
  if (fileExists(folder / "settings.txt"))
    applyCaseSettings(readWholeFile(folder / "settings.txt"), *data.semester, data.settings, &data.categories);
  buildView(*data.semester, data.settings);
  return data;
}
