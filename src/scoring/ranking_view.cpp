// The ranking view: display order, shared places and the list lines.

#include "scoring/ranking_view.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "records/cp1250.h"
#include "scoring/ranking_sort.h"

namespace {

// Whether text holds a control byte, looked for eight bytes at a time: a
// line's texts nearly never hold one, and are looked at for every line of
// every redisplay, where a look byte by byte cost half as much again.
bool hasControlByte(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHigh = 0x8080808080808080;
  // Exact for "any": a byte below 20, or a byte equal to 7F.
  const auto any = [](uint64_t eight) {
    const uint64_t del = eight ^ (kOnes * 0x7F);
    return (((eight - kOnes * 0x20) & ~eight) | ((del - kOnes) & ~del)) & kHigh;
  };
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if (any(word)) return true;
  }
  if (i == text.size()) return false;
  uint64_t word = kOnes * ' ';  // the rest, filled up with blanks
  std::memcpy(&word, text.data() + i, text.size() - i);
  return any(word) != 0;
}

// A text of a line with the characters it takes there: the widths count a
// control byte's placeholder, not the byte. Knowing it first lets the
// common text without controls be copied whole.
struct ShownText {
  explicit ShownText(std::string_view bytes) : text(bytes), length(bytes.size()) {
    if (!hasControlByte(bytes)) return;
    for (const char c : bytes)
      if (isControlByte(static_cast<unsigned char>(c))) length += controlPlaceholder(0).size() - 1;
  }
  std::string_view text;
  size_t length;
};

// Writes a line into memory sized for it beforehand: a line is made for
// every solver on every redisplay, and appending piece by piece, each piece
// checking for room, was most of a redisplay's time.
class LineWriter {
 public:
  // The most characters a number takes: "-2147483648".
  static constexpr size_t kNumberRoom = 11;

  explicit LineWriter(char* at) : at_(at) {}
  char* at() const { return at_; }
  void put(char c) { *at_++ = c; }
  void put(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // A control byte as its placeholder, so that a line never splits and
  // nothing in it reaches a terminal as a command.
  void put(const ShownText& shown) {
    if (shown.length == shown.text.size()) {
      put(shown.text);
      return;
    }
    for (const char c : shown.text) {
      const auto byte = static_cast<unsigned char>(c);
      if (isControlByte(byte)) {
        const auto placeholder = controlPlaceholder(byte);
        put(std::string_view(placeholder.data(), placeholder.size()));
      } else {
        put(c);
      }
    }
  }
  void pad(size_t count) {
    std::memset(at_, ' ', count);
    at_ += count;
  }
  // Points, scores and places are nearly always below 100: those take no
  // general conversion.
  void number(int32_t value) {
    if (value >= 0 && value < 10) {
      put(static_cast<char>('0' + value));
    } else if (value >= 10 && value < 100) {
      put(static_cast<char>('0' + value / 10));
      put(static_cast<char>('0' + value % 10));
    } else {
      at_ = std::to_chars(at_, at_ + kNumberRoom, value).ptr;
    }
  }
  // Right-aligned in at least width characters.
  void number(int32_t value, size_t width) {
    char digits[kNumberRoom];
    LineWriter scratch(digits);
    scratch.number(value);
    const auto length = static_cast<size_t>(scratch.at() - digits);
    if (length < width) pad(width - length);
    put(std::string_view(digits, length));
  }

 private:
  char* at_;
};

void appendLeft(std::string& out, std::string_view text, size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

void appendRight(std::string& out, std::string_view text, size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

}  // namespace

void sortView(std::vector<Solver*>& view, int series) {
  std::vector<int32_t> keys;
  keys.reserve(view.size());
  for (const Solver* solver : view) keys.push_back(solver->runningTotal(series));
  const std::vector<uint32_t> order = rankingOrder(keys);
  std::vector<Solver*> sorted;
  sorted.reserve(view.size());
  for (const uint32_t index : order) sorted.push_back(view[index]);
  view.swap(sorted);
}

void viewInDatabaseOrder(Semester& semester) {
  auto& view = semester.view;
  view.clear();
  view.reserve(semester.solvers.size());
  for (auto& solver : semester.solvers) view.push_back(&solver);
}

void buildView(Semester& semester, const ViewSettings& settings) {
  viewInDatabaseOrder(semester);
  auto& view = semester.view;
  if (settings.byPoints) sortView(view, settings.series);
  for (size_t i = 0; i < view.size(); ++i) {
    Solver* solver = view[i];
    solver->place = static_cast<int32_t>(i) + 1;
    if (settings.byPoints && i > 0 &&
        solver->runningTotal(settings.series) == view[i - 1]->runningTotal(settings.series))
      solver->place = view[i - 1]->place;
  }
}

// "%3d.%s%-20s %d %8s " and the nine points, then "  %2d %3d". Widths are
// minimums: longer values push the rest of the line to the right.
std::string listLine(const Solver& solver, const ViewSettings& settings, const SchoolList& schools) {
  std::string line;
  writeListLine(line, solver, settings, schools);
  return line;
}

void writeListLine(std::string& line, const Solver& solver, const ViewSettings& settings, const SchoolList& schools) {
  const int series = settings.series;
  const School* school = schoolAt(schools, solver.schoolIndex);
  // A school index beyond the school database shows as an empty code.
  const std::string_view code = school ? school->code() : std::string_view();
  const ShownText nickname(settings.byNickname ? solver.nickname() : std::string_view());
  const ShownText surname(settings.byNickname ? std::string_view() : solver.surname());
  const ShownText firstName(settings.byNickname ? std::string_view() : solver.firstName());
  const ShownText shownCode(code);
  const size_t nameLength = settings.byNickname ? nickname.length : surname.length + 1 + firstName.length;
  // Every number at its longest, every minimum width filled.
  constexpr size_t kNumbers = 13 * LineWriter::kNumberRoom;
  line.resize(kNumbers + 40 + std::max(nameLength, ListColumns::kName) +
              std::max(shownCode.length, ListColumns::kSchool));
  LineWriter out(line.data());
  out.number(solver.place, ListColumns::kPlace);
  out.put('.');
  out.put(solver.campMark ? '*' : ' ');
  if (settings.byNickname) {
    out.put(nickname);
  } else {
    out.put(surname);
    out.put(' ');
    out.put(firstName);
  }
  if (nameLength < ListColumns::kName) out.pad(ListColumns::kName - nameLength);
  out.put(' ');
  out.number(solver.grade);
  out.put(' ');
  if (shownCode.length < ListColumns::kSchool) out.pad(ListColumns::kSchool - shownCode.length);
  out.put(shownCode);
  out.put(' ');
  for (int problem = 1; problem <= kProblems; ++problem) {
    out.put(' ');
    const int32_t value = solver.cell(series, problem);
    if (value == -1)
      out.put('-');
    else
      out.number(value);
  }
  out.put("  ");
  out.number(solver.seriesScore(series), ListColumns::kSeriesScore);
  out.put(' ');
  out.number(solver.runningTotal(series), ListColumns::kTotal);
  line.resize(static_cast<size_t>(out.at() - line.data()));
}

// The one-letter grade column takes "r." over its following space; the
// series score's caption takes the two spaces before its column, and the
// running total's, the last column, runs on past the line's end.
std::string listHeader(const ViewSettings& settings) {
  static const std::string kNameCaption = win1250("meno");
  static const std::string kNicknameCaption = win1250("prezývka");
  static const std::string kSchoolCaption = win1250("škola");
  static const std::string kSeriesCaption = win1250("sér");
  static const std::string kTotalCaption = win1250("súčet");
  std::string header;
  appendRight(header, "p.", ListColumns::kPlace + 1);
  header += ' ';
  appendLeft(header, settings.byNickname ? kNicknameCaption : kNameCaption, ListColumns::kName);
  header += " r.";
  appendRight(header, kSchoolCaption, ListColumns::kSchool);
  header += ' ';
  for (char problem = '1'; problem <= '0' + kProblems; ++problem) {
    header += ' ';
    header += problem;
  }
  appendRight(header, kSeriesCaption, 2 + ListColumns::kSeriesScore);
  header += ' ';
  header += kTotalCaption;
  return header;
}
