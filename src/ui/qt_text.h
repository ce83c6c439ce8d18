#pragma once
// Texts between the program's Windows-1250 bytes, its file names and the
// window toolkit's Unicode strings.

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

QString toQt(std::string_view cp1250);
std::string fromQt(const QString& text);

// File names go through UTF-8, which std::filesystem understands on every
// platform, so that names with Slovak letters survive the trip.
QString pathToQt(const std::filesystem::path& path);
std::filesystem::path pathFromQt(const QString& name);
