#pragma once
// Texts between the program's Windows-1250 bytes, its file names and the
// window toolkit's Unicode strings.

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

// A text written in the program's source, which is UTF-8: captions,
// messages and the other texts of the windows.
inline QString qtText(const char* utf8) { return QString::fromUtf8(utf8); }

QString toQt(std::string_view cp1250);
std::string fromQt(const QString& text);

// File names go through UTF-8, which std::filesystem understands on every
// platform, so that names with Slovak letters survive the trip.
QString pathToQt(const std::filesystem::path& path);
std::filesystem::path pathFromQt(const QString& name);
