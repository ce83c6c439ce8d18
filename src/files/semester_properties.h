#pragma once
// The semester's properties: what the organisers say about a semester besides
// its solvers (its title, school year and part, and what later features
// keep per semester). They live in a small UTF-8 text file beside the
// semester file, NAME.vlastnosti for NAME (zoln.csv.vlastnosti for
// zoln.csv), so that the semester file's format stays as it is.
//
// The file is "key=value" lines. A feature owns its keys; whatever the
// program does not know (a key of a newer version, a comment, a line typed
// by hand) is kept as it was and written back in its place, so a file goes
// through any version of the program unharmed.
//
// Adding a key: name it below beside the others (kProperty...), read it
// with text or texts and change it with setText or setTexts; nothing else
// changes, neither the reader nor the writer.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys; ASCII, lower case, words joined by "-".
inline constexpr std::string_view kPropertyTitle = "nazov";             // "Názov:", e.g. "Zimná časť 2025/26"
inline constexpr std::string_view kPropertySchoolYear = "skolsky-rok";  // "Školský rok:", e.g. "2025/26"
inline constexpr std::string_view kPropertyPart = "cast";               // "Časť:", "zimná" or "letná"
// "Kategórie...": one line per category, "Mladší: 9, 1".
inline constexpr std::string_view kPropertyCategory = "kategoria";
// "Uzavrieť výsledky série...": one line per closed series (app/published_results.h).
inline constexpr std::string_view kPropertyClosedSeries = "uzavreta-seria";

// The values of kPropertyPart, UTF-8 as the file holds them.
inline constexpr std::string_view kWinterPart = "zimná";
inline constexpr std::string_view kSummerPart = "letná";

class SemesterProperties {
 public:
  // One line of the file: a key and its value as the file holds them
  // (UTF-8, escapes as written, so that a line is written back as it was
  // read), or, with an empty key, any other line kept as it is.
  struct Line {
    std::string key;
    std::string value;
    // The line as read, written back while key and value are untouched
    // (blanks around "=" stay); empty for a line set by the program.
    std::string read;
    bool operator==(const Line& other) const { return key == other.key && value == other.value; }
  };

  // The value of the key's first line as Windows-1250 (characters the code
  // page lacks become "?"); nothing when the file has no such key.
  std::optional<std::string> text(std::string_view key) const;
  // The same, an empty text when the key is missing.
  std::string textOr(std::string_view key, std::string_view fallback = {}) const;
  // Every line of the key in the file's order, for a key that holds a list
  // (one line per item).
  std::vector<std::string> texts(std::string_view key) const;

  // Sets the key to one Windows-1250 value: the first line of the key takes
  // it, further lines of the key go, a missing key is added at the end. An
  // empty value removes the key. A line end in a value is written as an
  // escape and read back as it was.
  void setText(std::string_view key, std::string_view cp1250);
  // A list: the key's lines become one per value, where its first line was
  // (at the end when it had none); an empty list removes the key.
  void setTexts(std::string_view key, const std::vector<std::string>& cp1250);

  // The same in UTF-8, as the file holds the values.
  std::optional<std::string> utf8(std::string_view key) const;
  void setUtf8(std::string_view key, std::string_view utf8);

  const std::vector<Line>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  bool operator==(const SemesterProperties&) const = default;

 private:
  friend SemesterProperties readProperties(std::istream& in);
  std::vector<Line> lines_;
};

// The part of the school year a semester is, by kPropertyPart.
enum class SemesterPart { Unknown, Winter, Summer };
SemesterPart semesterPart(const SemesterProperties& properties);
void setSemesterPart(SemesterProperties& properties, SemesterPart part);

// The file of a semester's properties: NAME.vlastnosti beside NAME.
std::filesystem::path propertiesFileOf(const std::filesystem::path& semesterFile);

// The title of a semester: its "nazov", else the semester file's name
// without its extension. Windows-1250.
std::string semesterTitle(const SemesterProperties& properties, const std::filesystem::path& semesterFile);

// The file's lines: UTF-8, a byte-order mark skipped, LF or CR LF. A key
// line is "key=value" with blanks around the key and before the value
// ignored; in a value "\n"
// stands for a line end and "\\" for a backslash. Any other line (empty, a
// "#" comment, a line without "=") is kept as it is. Never fails: a file
// that is no UTF-8 is read as Windows-1250.
SemesterProperties readProperties(std::istream& in);
// The lines back, LF after each, no byte-order mark. What readProperties
// read is written back byte for byte, but for CR LF becoming LF and the
// byte-order mark.
void writeProperties(const SemesterProperties& properties, std::ostream& out);

// The properties of the semester file: an empty set when its properties
// file does not exist. A properties file that cannot be read (a folder, no
// access) raises its FileError.
SemesterProperties readPropertiesOf(const std::filesystem::path& semesterFile);
// Writes them beside the semester file with the safe save; an empty set
// removes the file instead of leaving an empty one.
void writePropertiesOf(const std::filesystem::path& semesterFile, const SemesterProperties& properties);
