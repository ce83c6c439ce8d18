#pragma once
// The templates of the letters (Commands::saveDiplomas, saveInvitations). A
// template of the same name in the semester file's folder is used instead
// of the one shipped with the macros; TeX reads neither, as its text is
// written into the document.

#include <filesystem>
#include <string>
#include <string_view>


// The template's text: name in semesterFolder when it is there, else the
// one beside the macros found from programFolder. Throws when neither is.
std::string letterTemplate(std::string_view name, const std::filesystem::path& semesterFolder,
                           const std::filesystem::path& programFolder);
