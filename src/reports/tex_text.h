#pragma once
// Data text as plain TeX.

#include <string>
#include <string_view>

// Data text as TeX that prints every character as it is; a control
// character (bytes 00 to 1F and 7F), which TeX would take as a command, print
// as another glyph, drop or refuse, prints as ^^ and its two hex digits in
// typewriter type.
std::string texText(std::string_view data);
// The same, appended to tex.
void appendTexText(std::string& tex, std::string_view data);
