/*
 * Turns Windows-1250 text and file paths into QString and back, each time by way of UTF-8.
 */
#include "ui/qtext.h"

#include "records/cp1250.h"

QString ToQt(std::string_view cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }

std::string FromQt(const QString& text) { return Utf8ToCp1250(text.toStdString()); }

QString PathToQt(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  // The length is passed along because fromUtf8 would otherwise look for a terminating zero; the
  // cast only changes the character type.
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path PathFromQt(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                             static_cast<size_t>(utf8.size())));
}
