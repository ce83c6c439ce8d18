#pragma once
// The school database and the semester file, over streams and by file name.

#include <filesystem>
#include <memory>
#include <vector>

#include "files/textfile.h"
#include "records/records.h"

// Every line of the school database, blank ones included, is a school: its
// line number is the index by which solvers name it.
std::vector<Skola> ReadSchools(TextReader& in);

std::vector<Skola> LoadSchoolFile(const std::filesystem::path& path);
std::unique_ptr<Semester> LoadSemesterFile(const std::filesystem::path& path);
// Replaces the file only once the whole semester is written, so a failed
// save leaves the previous file as it was. The replaced file stays as
// NAME.bak beside it.
void SaveSemesterFile(const Semester& semester, const std::filesystem::path& path);
