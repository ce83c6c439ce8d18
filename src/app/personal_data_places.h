#pragma once
// Where the seminar's folder holds a person's data: what "Osobné údaje..."
// lists, and the text "Uložiť..." hands to the person.

#include <filesystem>
#include <string>
#include <vector>

#include "records/records.h"

struct PersonalDataPlace {
  std::filesystem::path file;
  std::vector<Solver::Text> fields;  // the person's texts it holds, in the record's order
};

// Every file under `folder`, its subfolders too, that holds the person's
// name (first name and surname both) or one of their personal texts, with
// the texts each holds, in the order of the paths. A text is looked for as
// the Windows-1250 bytes the semester keeps and as UTF-8, which the web
// page, the spreadsheet table and the sheets use; a text shorter than three
// bytes is not, as it would be found everywhere. The lock files hold no
// data and are skipped; a file that cannot be read fails with its name.
std::vector<PersonalDataPlace> personalDataPlaces(const Solver& person, const std::filesystem::path& folder);

// All of it as one UTF-8 text for the person: their data as the open
// semester holds it, then each place with the fields it holds, paths
// relative to the folder.
std::string personalDataText(const Solver& person, const SchoolList& schools,
                             const std::vector<PersonalDataPlace>& places, const std::filesystem::path& folder);
