/*
 * Turns the text of a year file into a YearFile and back, and finds the year file that names a
 * given semester file. Reading keeps the whole property set in lines and picks the paths, rule and
 * hand choices out of it; writing copies that set and overwrites those keys, so other lines
 * survive the round trip. Both directions share the key names, the rule table and the semicolon
 * layout of solver keys, which therefore have to change together.
 */
#include "app/year_file.h"

#include <sstream>
#include <system_error>

#include "files/file_read.h"
#include "records/cp1250.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWinterKey = "zimna";
constexpr std::string_view kSummerKey = "letna";
constexpr std::string_view kRuleKey = "pravidlo";
constexpr std::string_view kSameKey = "rovnaky";
constexpr std::string_view kOtherKey = "iny";

const std::pair<SuccessRule::Kind, std::string_view> kRuleNames[] = {
    {SuccessRule::Kind::AtLeastPoints, "body"},
    {SuccessRule::Kind::PercentOfBest, "percento"},
    {SuccessRule::Kind::FirstPlaces, "miesta"},
};

fs::path pathFromUtf8(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// The generic form puts forward slashes in the file on every platform, so a relative path saved on
// Windows also reads elsewhere.
std::string utf8OfPath(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Empty fields count: "a;;b" gives three, "a;" two and an empty text one, so callers can tell a
// malformed value by its number of fields.
std::vector<std::string> fields(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// A record's texts never hold ";" (the semester file's separator), so the
// key's four fields are one value.
std::string keyFields(const PartSolverKey& key) {
  return key.surname + ";" + key.firstName + ";" + key.schoolCode + ";" + std::to_string(key.occurrence);
}

// Reads back two keyFields joined by a semicolon, winter first: "a;b;c;1;d;e;f;2" has its
// occurrences at 3 and 7. Another field count, or a number std::stoi throws on, yields nothing.
std::optional<HandChoice> choiceOf(const std::string& value, bool same) {
  const std::vector<std::string> f = fields(value);
  if (f.size() != 8) return std::nullopt;
  int32_t first = 0;
  int32_t second = 0;
  try {
    first = std::stoi(f[3]);
    second = std::stoi(f[7]);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return HandChoice{{f[0], f[1], f[2], first}, {f[4], f[5], f[6], second}, same};
}

}  // namespace

fs::path yearFileOf(const fs::path& winterFile) {
  fs::path file = winterFile;
  file += ".rok";
  return file;
}

YearFile readYearFile(std::istream& in) {
  YearFile year;
  year.lines = readProperties(in);
  year.winter = pathFromUtf8(year.lines.utf8(kWinterKey).value_or(""));
  year.summer = pathFromUtf8(year.lines.utf8(kSummerKey).value_or(""));
  if (const auto rule = year.lines.text(kRuleKey)) {
    const std::vector<std::string> f = fields(*rule);
    for (const auto& [kind, name] : kRuleNames) {
      // "body;50" gives AtLeastPoints with 50; an unknown name or a number that throws leaves
      // year.rule at its default.
      if (f.size() == 2 && f[0] == name) {
        try {
          year.rule = {kind, std::stoi(f[1])};
        } catch (const std::exception&) {
        }
      }
    }
  }
  // A pair named under both keys (by hand) is the same person.
  for (const auto& [key, same] : {std::pair(kOtherKey, false), std::pair(kSameKey, true)})
    for (const std::string& value : year.lines.texts(key))
      if (auto choice = choiceOf(value, same)) year.choices.push_back(*choice);
  return year;
}

void writeYearFile(const YearFile& year, std::ostream& out) {
  SemesterProperties lines = year.lines;
  lines.setUtf8(kWinterKey, utf8OfPath(year.winter));
  lines.setUtf8(kSummerKey, utf8OfPath(year.summer));
  for (const auto& [kind, name] : kRuleNames)
    if (kind == year.rule.kind) lines.setText(kRuleKey, std::string(name) + ";" + std::to_string(year.rule.value));
  // Each pair once, with its last answer.
  std::vector<std::string> same;
  std::vector<std::string> other;
  for (size_t i = 0; i < year.choices.size(); ++i) {
    const HandChoice& choice = year.choices[i];
    bool later = false;
    // readYearFile puts the "rovnaky" pairs after the "iny" ones, so a pair read under both is
    // written back as the same person.
    for (size_t j = i + 1; j < year.choices.size(); ++j)
      later = later || (year.choices[j].winter == choice.winter && year.choices[j].summer == choice.summer);
    if (later) continue;
    (choice.same ? same : other).push_back(keyFields(choice.winter) + ";" + keyFields(choice.summer));
  }
  lines.setTexts(kSameKey, same);
  lines.setTexts(kOtherKey, other);
  writeProperties(lines, out);
}

std::optional<YearFile> findYearFileOf(const fs::path& semesterFile) {
  const fs::path folder = folderOf(semesterFile);
  std::error_code error;
  const fs::path wanted = fs::weakly_canonical(semesterFile, error);
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".rok" || !fileExists(it->path())) continue;
    YearFile year;
    try {
      std::istringstream in(readWholeFile(it->path()));
      year = readYearFile(in);
    } catch (const std::exception&) {
      continue;
    }
    const fs::path base = folderOf(it->path());
    // Joining an empty path to base would give the folder itself, and a missing part would no
    // longer look empty below.
    if (!year.winter.empty()) year.winter = base / year.winter;
    if (!year.summer.empty()) year.summer = base / year.summer;
    std::error_code same;
    // A failed weakly_canonical returns an empty path, which would equal wanted had that failed
    // too; testing same after the call rules this out.
    for (const fs::path& part : {year.winter, year.summer})
      if (!part.empty() && fs::weakly_canonical(part, same) == wanted && !same) return year;
  }
  return std::nullopt;
}
