/*
 * Reads a semester's properties into a list of lines, looks up and changes values there, and
 * writes the list back. Values stay escaped inside the lines: getters undo the escapes and, for
 * Windows-1250 callers, convert the result, while setters go the other way. A key line read from
 * the file also keeps its original text, which the writer prefers until a setter replaces the
 * line, so untouched lines keep their spacing. readPropertiesOf and writePropertiesOf tie this to
 * the file beside the semester, where an empty list stands for no file.
 */
#include "files/semester_properties.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "files/file_read.h"
#include "files/safe_save.h"
#include "files/textfile.h"
#include "records/cp1250.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a view into the argument, so it must not outlive the characters passed in.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A key as the file may hold one: ASCII letters, digits, "-", "_" and ".".
bool isKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
  });
}

// Makes a value fit on one line. CR LF counts as one line end, so it gives a single \n escape, as
// a lone CR or LF does. Backslashes are doubled so that a backslash followed by the letter n in
// the value is not read back as a line end.
std::string escaped(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\n' || c == '\r') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Takes escapes in pairs from the left: the file's a\\n gives a, a backslash and the letter n, not
// a line end. A backslash before another character, or at the very end, stays as it is.
std::string unescaped(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == '\\' || value[i + 1] == 'n')) {
      out += value[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

// A key with nothing after "=" gives an empty string, not nullopt, so textOr uses its fallback
// only when the key is missing.
std::optional<std::string> SemesterProperties::utf8(std::string_view key) const {
  for (const Line& line : lines_)
    if (line.key == key) return unescaped(line.value);
  return std::nullopt;
}

std::optional<std::string> SemesterProperties::text(std::string_view key) const {
  if (const auto value = utf8(key)) return utf8ToCp1250(*value);
  return std::nullopt;
}

std::string SemesterProperties::textOr(std::string_view key, std::string_view fallback) const {
  return text(key).value_or(std::string(fallback));
}

std::vector<std::string> SemesterProperties::texts(std::string_view key) const {
  std::vector<std::string> values;
  for (const Line& line : lines_)
    if (line.key == key) values.push_back(utf8ToCp1250(unescaped(line.value)));
  return values;
}

void SemesterProperties::setUtf8(std::string_view key, std::string_view utf8) {
  if (utf8.empty()) {
    setTexts(key, {});
    return;
  }
  auto first = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.key == key; });
  if (first == lines_.end()) {
    lines_.push_back({std::string(key), escaped(utf8), {}});
    return;
  }
  first->value = escaped(utf8);
  // Without this writeProperties would put out the old line, as it prefers read to key and value.
  first->read.clear();
  const auto firstAt = first - lines_.begin();
  lines_.erase(
      std::remove_if(lines_.begin() + firstAt + 1, lines_.end(), [&](const Line& line) { return line.key == key; }),
      lines_.end());
}

void SemesterProperties::setText(std::string_view key, std::string_view cp1250) { setUtf8(key, cp1250ToUtf8(cp1250)); }

void SemesterProperties::setTexts(std::string_view key, const std::vector<std::string>& cp1250) {
  auto first = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.key == key; });
  std::vector<Line> values;
  for (const std::string& value : cp1250) values.push_back({std::string(key), escaped(cp1250ToUtf8(value)), {}});
  // Kept as an index because the erase below invalidates first. No line of the key stands before
  // it, so the erase does not shift this position.
  const auto at = first - lines_.begin();
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.key == key; }),
               lines_.end());
  lines_.insert(lines_.begin() + std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(lines_.size())),
                values.begin(), values.end());
}

SemesterPart semesterPart(const SemesterProperties& properties) {
  // The comparison is exact: a missing key, another spelling or a trailing blank gives Unknown.
  const std::optional<std::string> part = properties.utf8(kPropertyPart);
  if (part == kWinterPart) return SemesterPart::Winter;
  if (part == kSummerPart) return SemesterPart::Summer;
  return SemesterPart::Unknown;
}

void setSemesterPart(SemesterProperties& properties, SemesterPart part) {
  // The empty text for Unknown makes setUtf8 remove the key.
  properties.setUtf8(kPropertyPart, part == SemesterPart::Winter   ? kWinterPart
                                    : part == SemesterPart::Summer ? kSummerPart
                                                                   : std::string_view());
}

std::filesystem::path propertiesFileOf(const std::filesystem::path& semesterFile) {
  std::filesystem::path file = semesterFile;
  // Appended to the full name, extension included, so zoln.csv and zoln.txt get separate files.
  file += ".vlastnosti";
  return file;
}

std::string semesterTitle(const SemesterProperties& properties, const std::filesystem::path& semesterFile) {
  std::string title = properties.textOr(kPropertyTitle);
  // A title of blanks alone counts as none, while any other is returned untrimmed. For zoln.csv
  // the fallback is zoln.
  if (!std::string_view(title).empty() && !trimmed(title).empty()) return title;
  return pathText(semesterFile.stem());
}

SemesterProperties readProperties(std::istream& in) {
  std::string bytes = readAllBytes(in);
  if (std::string_view(bytes).starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  // One invalid sequence makes the whole file count as Windows-1250, so the lines hold UTF-8
  // either way.
  if (!isValidUtf8(bytes)) bytes = cp1250ToUtf8(bytes);
  SemesterProperties properties;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // A last line without LF runs to the end of the bytes; start then lies past them and the loop
    // ends.
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;
    // Only the first "=" splits: "kategoria = A=1" gives the key kategoria and the value "A=1".
    // Blanks at the end of a value are kept.
    const size_t equals = line.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, equals));
    std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
    while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
    if (!line.starts_with('#') && isKey(key))
      properties.lines_.push_back({std::string(key), std::string(value), std::string(line)});
    else
      properties.lines_.push_back({std::string(), std::string(line), std::string(line)});
  }
  return properties;
}

void writeProperties(const SemesterProperties& properties, std::ostream& out) {
  for (const SemesterProperties::Line& line : properties.lines()) {
    // The key is tested as well as read, because a kept empty line has both empty and would
    // otherwise come out as "=".
    if (line.key.empty() || !line.read.empty())
      out << (line.key.empty() ? line.value : line.read);
    else
      out << line.key << '=' << line.value;
    out << '\n';
  }
}

SemesterProperties readPropertiesOf(const std::filesystem::path& semesterFile) {
  const std::filesystem::path file = propertiesFileOf(semesterFile);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  std::istringstream in(readWholeFile(file));
  return readProperties(in);
}

void writePropertiesOf(const std::filesystem::path& semesterFile, const SemesterProperties& properties) {
  const std::filesystem::path file = propertiesFileOf(semesterFile);
  if (properties.empty()) {
    std::error_code error;
    std::filesystem::remove(file, error);
    return;
  }
  // Beside the semester, with its permissions, as every file made there.
  writeFile(file, [&](std::ostream& out) { writeProperties(properties, out); }, {.modeOf = semesterFile});
}
