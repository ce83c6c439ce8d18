#pragma once
// "TeX" → "Diplomy..." and "Sústredenie" → "Pozvánky...": diplomas and the
// camp's invitations from templates, by the running total of the shown
// series in its ranking order (the list is set by points and names first).
// The file chosen gets the TeX document; a NAME.pdf chosen gets NAME.tex
// beside it compiled as the PDF command compiles ("PDF zobrazeného
// výpisu..."). A template of the same name in the semester file's folder is
// used instead of the one shipped with the macros; TeX reads neither, as
// its text is written into the document.

#include <filesystem>
#include <string>
#include <string_view>

#include "app/dialogs.h"

// The template's text: name in semesterFolder when it is there, else the
// one beside the macros found from programFolder. Throws when neither is.
std::string letterTemplate(std::string_view name, const std::filesystem::path& semesterFolder,
                           const std::filesystem::path& programFolder);

// Each returns the PDF written, or nothing (a TeX file chosen, a dialog
// cancelled, nobody to write to). Nobody chosen or marked is said in a
// message, and no file is asked for.
std::filesystem::path saveDiplomas(Dialogs& dialogs, const std::filesystem::path& programFolder);
std::filesystem::path saveInvitations(Dialogs& dialogs, const std::filesystem::path& programFolder);
