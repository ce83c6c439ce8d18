/*
 * Keeps a journal of changes beside a semester file as text lines, each closed by a CRC-32 and CR
 * LF. On the way out, journalHeader and journalLine build a body and sealedJournalLine adds the
 * check; appendToJournal and writeJournal then pass the finished text to the disk unchanged. On
 * the way in, readJournal cuts the text at the line ends, openLine tests the check and splits the
 * fields, and parseHeader or parseRecord turns them into values. The first line must be the header
 * with the semester file's stamp, and reading stops at the first line that fails, keeping the
 * records before it.
 */
#include "files/journal.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/safe_save.h"
#include "files/textfile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "seminar-journal";
constexpr std::string_view kVersion = "1";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEscape = '\\';
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// The last second the clock can hold (in 2262 where it counts nanoseconds).
constexpr long long kLastSecond =
    std::chrono::duration_cast<std::chrono::seconds>(JournalClock::duration::max()).count() - 1;

// Entry i is what eight single-bit steps make of byte i, so crc32 can take a whole byte at once.
// For i = 0x80, seven steps only shift it down to 1, and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = crcTable();

// CRC-32 as zip and PNG have it: it tells a line that was cut and completed
// by other bytes, or changed by a damaged sector, from the line written.
std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string hexOf(std::uint64_t value, int digits) {
  // Filled from the right, so leading zeros stay and the width is fixed, as parseHex demands: 0x1F
  // with 8 digits gives 0000001F.
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kHexDigits[value & 0xF];
  return text;
}

// Only the digits hexOf writes count; a lower-case "a" gives -1 and makes its line invalid.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits may be at most 16, or the first ones would be shifted out of the value. On failure the
// value may already be overwritten.
bool parseHex(std::string_view text, size_t digits, std::uint64_t& value) {
  if (text.size() != digits) return false;
  value = 0;
  for (const char c : text) {
    const int digit = hexValue(c);
    if (digit < 0) return false;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return true;
}

// Decimal, an optional "-" first, nothing else, within a 64-bit number
// (a file time counts nanoseconds, 19 digits).
bool parseInteger(std::string_view text, long long& value) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" succeeds with 12; the test
  // of the end refuses it. A number too large for the type comes back as an error.
  return error == std::errc() && end == text.data() + text.size();
}

// The separator and the line end must not appear raw in a field, nor the escape sign itself. Bytes
// from 0x80 up pass unchanged, so UTF-8 text stays readable.
bool mustEscape(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == ';' || byte == kEscape; }

void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!mustEscape(byte)) {
      out += c;
      continue;
    }
    // Three characters for one byte: ";" becomes \3B and a line feed \0A.
    out += kEscape;
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
  }
}

bool unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kEscape) {
      out += text[i];
      continue;
    }
    // Both digits must still lie within the text: in "a\3B" the sign is at 1 and 1 + 2 < 4, while
    // "a\3" is refused.
    if (i + 2 >= text.size()) return false;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// The fields of one line as written, still escaped, when the line is whole
// and its check matches.
bool openLine(std::string_view line, std::vector<std::string_view>& fields) {
  const size_t lastSeparator = line.rfind(';');
  if (lastSeparator == std::string_view::npos) return false;
  std::uint64_t check = 0;
  const std::string_view body = line.substr(0, lastSeparator);
  // The check covers the body without the separator before it, just as sealedJournalLine computes
  // it.
  if (!parseHex(line.substr(lastSeparator + 1), 8, check) || check != crc32(body)) return false;
  fields.clear();
  size_t start = 0;
  while (true) {
    const size_t end = body.find(';', start);
    // The fields are views into the line and live no longer than its text. For the last field the
    // length computed from npos is huge, and substr cuts it at the body's end.
    fields.push_back(body.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<FileStamp> parseHeader(std::string_view line) {
  std::vector<std::string_view> fields;
  if (!openLine(line, fields) || fields.size() != 6 || fields[0] != kMagic || fields[1] != kVersion)
    return std::nullopt;
  FileStamp stamp;
  long long size = 0;
  long long ticks = 0;
  // The size must not be negative, but the ticks may be: the standard leaves open where the file
  // clock's epoch lies.
  if ((fields[2] != "0" && fields[2] != "1") || !parseInteger(fields[3], size) || size < 0 ||
      !parseInteger(fields[4], ticks) || !parseHex(fields[5], 16, stamp.hash))
    return std::nullopt;
  stamp.exists = fields[2] == "1";
  stamp.size = static_cast<std::uintmax_t>(size);
  stamp.modified = fs::file_time_type(fs::file_time_type::duration(ticks));
  return stamp;
}

bool isKind(std::string_view text, JournalKind& kind) {
  if (text.size() != 1) return false;
  // A kind missing from this list makes its lines read as damaged.
  for (const JournalKind k : {JournalKind::Edit, JournalKind::Undo, JournalKind::Redo, JournalKind::Snapshot})
    if (text[0] == static_cast<char>(k)) {
      kind = k;
      return true;
    }
  return false;
}

std::optional<JournalRecord> parseRecord(std::string_view line) {
  std::vector<std::string_view> fields;
  JournalRecord record;
  long long seconds = 0;
  // The range of the seconds is tested before they become a time_point, whose finer unit could
  // otherwise overflow.
  if (!openLine(line, fields) || fields.size() < 2 || !isKind(fields[0], record.kind) ||
      !parseInteger(fields[1], seconds) || seconds < 0 || seconds > kLastSecond)
    return std::nullopt;
  const bool plain = record.kind == JournalKind::Undo || record.kind == JournalKind::Redo;
  // An undo or redo names no change; every change names at least its kind.
  if (plain != (fields.size() == 2)) return std::nullopt;
  record.time = JournalClock::time_point(std::chrono::seconds(seconds));
  for (size_t i = 2; i < fields.size(); ++i)
    if (!unescape(fields[i], record.fields.emplace_back())) return std::nullopt;
  return record;
}

std::string sealed(std::string body) { return sealedJournalLine(body); }

}  // namespace

// The body must already have its fields escaped; a raw ";" in one would be read back as two
// fields.
std::string sealedJournalLine(std::string_view body) {
  std::string line(body);
  line += ';';
  line += hexOf(crc32(body), 8);
  line += kLineEnd;
  return line;
}

// The order of the fields is the one parseHeader reads. A default stamp gives the body
// seminar-journal;1;0;0;0;0000000000000000.
std::string journalHeader(const FileStamp& stamp) {
  std::string body(kMagic);
  body += ';';
  body += kVersion;
  body += stamp.exists ? ";1;" : ";0;";
  body += std::to_string(stamp.size);
  body += ';';
  body += std::to_string(static_cast<long long>(stamp.modified.time_since_epoch().count()));
  body += ';';
  body += hexOf(stamp.hash, 16);
  return sealed(std::move(body));
}

// Fractions of a second are dropped, so a record read back has a whole second. To be readable by
// parseRecord, the time must not lie before the clock's epoch, an undo or redo must have no
// fields, and another kind at least one.
std::string journalLine(const JournalRecord& record) {
  std::string body(1, static_cast<char>(record.kind));
  body += ';';
  body += std::to_string(
      static_cast<long long>(std::chrono::floor<std::chrono::seconds>(record.time.time_since_epoch()).count()));
  for (const std::string& field : record.fields) {
    body += ';';
    appendEscaped(body, field);
  }
  return sealed(std::move(body));
}

JournalContents readJournal(std::istream& in) {
  const std::string bytes = readAllBytes(in);
  const std::string_view all(bytes);
  JournalContents contents;
  // Counted ahead of the parsing, which stops at the first damage, so the number also includes the
  // lines after it.
  for (size_t end = all.find(kLineEnd); end != std::string_view::npos; end = all.find(kLineEnd, end + kLineEnd.size()))
    ++contents.wholeLines;
  size_t at = 0;
  for (size_t lineNumber = 1; at < all.size(); ++lineNumber) {
    const size_t end = all.find(kLineEnd, at);
    const std::string_view line = all.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // No CR or LF of its own: every byte of a field that could be one is
    // escaped, so a stray one means bytes of two lines run together.
    const bool whole = end != std::string_view::npos && line.find_first_of(kLineEnd) == std::string_view::npos;
    if (lineNumber == 1) {
      if (whole) contents.stamp = parseHeader(line);
      if (!contents.stamp) {
        contents.damagedLine = 1;
        return contents;
      }
    } else {
      std::optional<JournalRecord> record;
      if (whole) record = parseRecord(line);
      if (!record) {
        contents.damagedLine = lineNumber;
        return contents;
      }
      contents.records.push_back(std::move(*record));
    }
    // Reached only with a line end found: a line without one is not whole and has returned above.
    // With npos the sum would wrap round to the start of the text.
    at = end + kLineEnd.size();
  }
  // Not even a header: a journal whose first append never reached the disk.
  if (!contents.stamp) contents.damagedLine = 1;
  return contents;
}

// For plan.sem this gives .plan.sem.journal in the same folder; semesterOfJournal undoes it, so
// both must change together.
fs::path journalPathOf(const fs::path& semesterFile) {
  fs::path name(".");
  name += semesterFile.filename();
  name += ".journal";
  return semesterFile.parent_path() / name;
}

namespace {

// The semester file of a journal ".NAME.journal": NAME beside it.
fs::path semesterOfJournal(const fs::path& journal) {
  const fs::path::string_type name = journal.filename().native();
  const fs::path::string_type dot = fs::path(".").native();
  const fs::path::string_type suffix = fs::path(".journal").native();
  // The length is tested too because ".journal" alone both starts with the dot and ends with the
  // suffix, yet has no NAME between them. A name of another form gives an empty path.
  if (name.size() <= dot.size() + suffix.size() || !name.starts_with(dot) || !name.ends_with(suffix)) return {};
  return journal.parent_path() / name.substr(dot.size(), name.size() - dot.size() - suffix.size());
}

}  // namespace

// The lines must come sealed, as journalLine returns them; nothing is added here.
void appendToJournal(const fs::path& journal, std::string_view lines) {
  appendDurably(journal, lines, semesterOfJournal(journal));
}

// The bytes are the whole journal, so they must begin with the line from journalHeader.
void writeJournal(const fs::path& journal, std::string_view bytes) {
  writeWholeFile(journal, bytes, {.modeOf = semesterOfJournal(journal)});
}

JournalContents readJournalFile(const fs::path& journal) {
  std::ifstream in = openToRead(journal);
  try {
    return readJournal(in);
  } catch (const FileError& error) {
    // readJournal sees only a stream and knows no path, so its error is raised again with the
    // journal's.
    throw error.inFile(journal);
  }
}

void removeJournal(const fs::path& journal) {
  // fs::remove would also delete an empty folder, hence the test first. A journal that does not
  // exist is no error to it, so removing twice succeeds.
  if (isFolder(journal)) throw FileError(FileProblem::Folder, journal);
  std::error_code ec;
  fs::remove(journal, ec);
  if (ec) throw FileError(FileProblem::AccessDenied, journal);
}

fs::path keepJournalAside(const fs::path& semesterFile, JournalClock::time_point when) {
  const fs::path journal = journalPathOf(semesterFile);
  const CalendarTime t = calendarTimeOf(when);
  // Six numbers of at most 11 characters, six separators and the final zero need 73.
  char dated[80];
  std::snprintf(dated, sizeof dated, ".%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::error_code ec;
  for (int attempt = 1;; ++attempt) {
    fs::path name = semesterFile.filename();
    name += dated;
    if (attempt > 1) {
      name += "-";
      name += std::to_string(attempt);
    }
    name += ".journal";
    const fs::path aside = semesterFile.parent_path() / name;
    // Tested first because a rename may replace an existing file, losing a journal kept in the
    // same second. A taken name gets "-2", then "-3", before the suffix.
    if (fs::exists(aside, ec)) continue;
    fs::rename(journal, aside, ec);
    if (ec) throw FileError(FileProblem::AccessDenied, journal);
    return aside;
  }
}

CalendarTime calendarTimeOf(JournalClock::time_point time) {
  const std::time_t seconds = JournalClock::to_time_t(time);
  // The result is in local time and lies in storage that a later call overwrites, so its values
  // are copied out at once. A time it cannot express gives a default CalendarTime.
  const std::tm* local = std::localtime(&seconds);
  if (local == nullptr) return {};
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec};
}
