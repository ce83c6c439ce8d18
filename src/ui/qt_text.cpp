/*
 * Converts between QString and either Windows-1250 text or a file path, with UTF-8 as the step
 * between.
 */
#include "ui/qt_text.h"

#include "records/cp1250.h"

QString toQt(std::string_view cp1250) { return QString::fromStdString(cp1250ToUtf8(cp1250)); }

std::string fromQt(const QString& text) { return utf8ToCp1250(text.toStdString()); }

QString pathToQt(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path pathFromQt(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  // The char8_t string tells the path its bytes are UTF-8; plain char would mean the platform's
  // own encoding.
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), static_cast<size_t>(utf8.size())));
}
