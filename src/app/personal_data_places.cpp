/*
 * Searches a folder tree for files that contain one person's data and writes the findings out as
 * text. One function lists the regular files, sorts their paths, reads each whole and tests it for
 * the person's texts. The other takes the resulting places and prints them after the person's own
 * data. Neither keeps anything between calls.
 */
#include "app/personal_data_places.h"

#include <algorithm>

#include "files/file_errors.h"
#include "files/file_read.h"
#include "records/cp1250.h"
#include "records/stored_text.h"

namespace fs = std::filesystem;

namespace {

// Counted in stored bytes, so a one-digit or two-letter field never lists a file by itself.
constexpr size_t kShortestSought = 3;

// The second search runs only when conversion changes the text: plain ASCII has the same bytes in
// both encodings, and the first search has already settled it.
bool holds(const std::string& bytes, std::string_view cp1250) {
  if (cp1250.size() < kShortestSought) return false;
  if (bytes.find(cp1250) != std::string::npos) return true;
  const std::string utf8 = cp1250ToUtf8(cp1250);
  return utf8 != cp1250 && bytes.find(utf8) != std::string::npos;
}

bool isLockFile(const fs::path& path) {
  const std::string name = pathText(path.filename());
  return name.size() > 6 && name.front() == '.' && name.ends_with(".lock");
}

}  // namespace

std::vector<PersonalDataPlace> personalDataPlaces(const Solver& person, const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied))
    if (entry.is_regular_file() && !isLockFile(entry.path())) files.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes two runs over the same folder list
  // alike.
  std::sort(files.begin(), files.end());
  std::vector<PersonalDataPlace> places;
  for (const fs::path& file : files) {
    const std::string bytes = readWholeFile(file);
    PersonalDataPlace place{file, {}};
    // Both names must occur in the same file, though not side by side. A file with the first name
    // alone gets neither name field, but can still be listed for another text.
    const bool named = holds(bytes, person.firstName()) && holds(bytes, person.surname());
    for (int i = 0; i < Solver::kTexts; ++i) {
      const auto text = static_cast<Solver::Text>(i);
      const bool name = text == Solver::kFirstName || text == Solver::kSurname;
      if (name ? named : holds(bytes, person.text(text))) place.fields.push_back(text);
    }
    if (!place.fields.empty()) places.push_back(std::move(place));
  }
  return places;
}

std::string personalDataText(const Solver& person, const SchoolList& schools,
                             const std::vector<PersonalDataPlace>& places, const fs::path& folder) {
  std::string text = "Osobné údaje: " + cp1250ToUtf8(dialogTitle(person, schools)) + "\n\n";
  for (int i = 0; i < Solver::kTexts; ++i) {
    const auto field = static_cast<Solver::Text>(i);
    // Empty fields are left out, so the person sees no captions without a value.
    if (person.text(field).empty()) continue;
    text += cp1250ToUtf8(solverTextCaption(field)) + ": " + cp1250ToUtf8(person.text(field)) + "\n";
  }
  text += "\nSúbory, ktoré ich obsahujú:\n";
  if (places.empty()) text += "žiadne\n";
  for (const PersonalDataPlace& place : places) {
    text += cp1250ToUtf8(pathText(place.file.lexically_relative(folder))) + ":";
    for (size_t i = 0; i < place.fields.size(); ++i)
      text += (i == 0 ? " " : ", ") + cp1250ToUtf8(solverTextCaption(place.fields[i]));
    text += "\n";
  }
  return text;
}
