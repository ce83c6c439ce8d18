// Building the message: headers whose values cannot break out of their
// field, the text and the attachments in transfer encodings every server
// and mail client takes.

#include "mail/mime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view bytes) {
  std::string out;
  // Rounded up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 letters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Each byte goes through uint8_t first: where char is signed, a byte from 0x80 up would
    // otherwise spread its sign over the bits of its neighbours.
    const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                       uint32_t(uint8_t(bytes[i + 2]));
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64[(n >> shift) & 63];
  }
  // One byte left gives two letters and "==", two bytes give three letters and "=". The single
  // byte "A" (0x41) becomes "QQ==".
  if (i < bytes.size()) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A header's text on one line: every control character (a line end above
// all) becomes a space.
std::string oneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (uint8_t(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

// Text holding "=?" does not count as plain, because that opens an encoded word and a mail client
// could decode what was meant literally.
bool plainAscii(std::string_view text) {
  for (const char c : text)
    if (uint8_t(c) < 0x20 || uint8_t(c) > 0x7E) return false;
  return text.find("=?") == std::string_view::npos;
}

// A display name: a quoted string when it is short plain ASCII, encoded
// words otherwise.
std::string displayName(std::string_view name) {
  // Control characters become spaces before the test, so a stray tab does not by itself force
  // encoded words.
  const std::string line = oneLine(name);
  if (plainAscii(line) && line.size() <= 60) {
    std::string out = "\"";
    for (const char c : line) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  }
  return encodedWords(line);
}

std::string addressField(const MailAddress& address) {
  if (address.name.empty()) return "<" + address.address + ">";
  // A quoted name begins with a quotation mark, so "=?" at the start can only come from
  // encodedWords.
  const std::string name = displayName(address.name);
  // After encoded words the address goes on a line of its own.
  return name + (name.starts_with("=?") ? "\r\n <" : " <") + address.address + ">";
}

std::string hex(uint64_t value, int digits) {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string out(size_t(digits), '0');
  // Digits are filled in from the right, with zeros in front. A value too wide loses its high
  // digits: 0x12345 in four digits gives "2345".
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[size_t(i)] = kDigits[value & 15];
  return out;
}

void appendHeader(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ": ";
  out += value;
  out += kCrLf;
}

}  // namespace

bool isValidMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  // Both sides of the "@" must hold something; front() and back() on the domain below rely on
  // that.
  if (at == 0 || at == std::string_view::npos || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos || address.size() > 254) return false;
  for (const char c : address) {
    if (uint8_t(c) <= 0x20 || uint8_t(c) >= 0x7F) return false;
    if (std::string_view("<>()[]\\,;:\"").find(c) != std::string_view::npos) return false;
  }
  const std::string_view domain = address.substr(at + 1);
  return domain.find("..") == std::string_view::npos && domain.front() != '.' && domain.back() != '.';
}

std::string newMessageId(std::string_view senderAddress) {
  // Shared by all calls in the program, and atomic so that two threads never draw the same number.
  static std::atomic<uint64_t> counter{0};
  std::random_device random;
  const uint64_t noise = (uint64_t(random()) << 32) ^ random();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const size_t at = senderAddress.find('@');
  const std::string_view domain =
      at == std::string_view::npos ? std::string_view("seminar.invalid") : senderAddress.substr(at + 1);
  // Only the low 16 bits of the counter are shown, so that part repeats after 65536 messages; the
  // time and the noise still tell the IDs apart.
  return hex(uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), 14) + "." +
         hex(++counter, 4) + "." + hex(noise, 16) + "@" + std::string(domain);
}

std::string encodedWords(std::string_view utf8) {
  // 36 bytes make 48 letters of base64: a word of 60 letters, which leaves
  // room for the field's name on the first line within 78.
  constexpr size_t kChunk = 36;
  std::string out;
  while (!utf8.empty()) {
    // With 35 ASCII letters and then a two-byte "č", a cut at 36 would split the "č". Byte 36 is a
    // continuation byte, so the size drops to 35 and the "č" opens the next word. Stopping at 1
    // keeps the loop moving even on bytes that are not valid UTF-8.
    size_t size = std::min(kChunk, utf8.size());
    // A word holds whole characters (RFC 2047, 5): back off the
    // continuation bytes of one cut in two.
    if (size < utf8.size())
      while (size > 1 && (uint8_t(utf8[size]) & 0xC0) == 0x80) --size;
    // The space after the line end marks the next line as part of the same header field. Mail
    // clients drop the white space between neighbouring encoded words, so no space appears in the
    // decoded text.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64(utf8.substr(0, size)) + "?=";
    utf8.remove_prefix(size);
  }
  return out;
}

std::string quotedPrintable(std::string_view utf8) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string out;
  while (true) {
    size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Columns written since the last line end, soft ones included. An encoded byte counts as
    // three.
    size_t width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      const uint8_t c = uint8_t(line[i]);
      // A blank ending a line would be dropped by some relays, and a dot
      // opening one is what ends the message in SMTP: both are encoded.
      const bool literal = (c >= 33 && c <= 126 && c != '=' && !(width == 0 && c == '.')) ||
                           ((c == ' ' || c == '\t') && i + 1 < line.size());
      // Stopping at 75 leaves a column for the "=" of the soft line end, which keeps lines within
      // the 76 that quoted-printable allows. The test comes before writing, so an "=XX" group is
      // never split: at width 73 an encoded byte moves to the next line.
      if (width + (literal ? 1 : 3) > 75) {
        out += "=\r\n";
        width = 0;
      }
      if (literal) {
        out += char(c);
        width += 1;
      } else {
        out += '=';
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
        width += 3;
      }
    }
    // The last piece gets no line end here; a text that ends in LF has an empty last piece and so
    // keeps its one line end.
    if (end == std::string_view::npos) break;
    out += kCrLf;
    utf8.remove_prefix(end + 1);
  }
  return out;
}

std::string base64Lines(std::string_view bytes) {
  const std::string all = base64(bytes);
  std::string out;
  // 76 is a multiple of 4, so no group of four letters is split between lines. Empty input gives
  // no line.
  for (size_t i = 0; i < all.size(); i += 76) {
    out += all.substr(i, 76);
    out += kCrLf;
  }
  return out;
}

std::string rfc5322Date(int64_t unixTime) {
  using namespace std::chrono;
  const sys_seconds time{seconds(unixTime)};
  // floor rounds down before 1970 too, so the clock below is never negative: -1 is 23:59:59 on 31
  // December 1969, not a negative second of 1 January.
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  auto two = [](long value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
  // c_encoding counts from Sunday as 0, like kDays, while months count from 1, hence the - 1. Time
  // 0 gives "Thu, 1 Jan 1970 00:00:00 +0000".
  return std::string(kDays[weekday(day).c_encoding()]) + ", " + std::to_string(unsigned(date.day())) + " " +
         kMonths[unsigned(date.month()) - 1] + " " + std::to_string(int(date.year())) + " " +
         two(clock.hours().count()) + ":" + two(clock.minutes().count()) + ":" + two(long(clock.seconds().count())) +
         " +0000";
}

std::string renderMessage(const MailMessage& message, const MessageStamp& stamp) {
  std::string out;
  appendHeader(out, "From", addressField(message.from));
  appendHeader(out, "To", addressField(message.to));
  // Done before the choice of encoding: inside base64 a line end would pass unseen and come back
  // when the subject is decoded.
  const std::string subject = oneLine(message.subject);
  appendHeader(out, "Subject", plainAscii(subject) && subject.size() <= 70 ? subject : encodedWords(subject));
  appendHeader(out, "Date", rfc5322Date(stamp.unixTime));
  appendHeader(out, "Message-ID", "<" + stamp.messageId + ">");
  appendHeader(out, "MIME-Version", "1.0");
  const std::string text = quotedPrintable(message.text);
  // Without attachments these two fields join the message's own headers; with them they open the
  // first part. The bare CR LF is the empty line that ends the headers in either case.
  auto textPart = [&](std::string& part) {
    appendHeader(part, "Content-Type", "text/plain; charset=UTF-8");
    appendHeader(part, "Content-Transfer-Encoding", "quoted-printable");
    part += kCrLf;
    part += text;
    part += kCrLf;
  };
  if (message.attachments.empty()) {
    textPart(out);
    return out;
  }
  // No base64 or quoted-printable line can hold "=_", so the boundary
  // never occurs inside a part.
  const std::string boundary = "=_seminar_" + hex(std::hash<std::string>{}(stamp.messageId), 16);
  appendHeader(out, "Content-Type", "multipart/mixed; boundary=\"" + boundary + "\"");
  out += kCrLf;
  out += "--" + boundary + "\r\n";
  textPart(out);
  for (const MailAttachment& attachment : message.attachments) {
    out += "--" + boundary + "\r\n";
    // The file name goes between the quotes without escaping, which relies on the limited letters
    // MailAttachment sets for it.
    appendHeader(out, "Content-Type", attachment.contentType + "; name=\"" + attachment.fileName + "\"");
    appendHeader(out, "Content-Disposition", "attachment; filename=\"" + attachment.fileName + "\"");
    appendHeader(out, "Content-Transfer-Encoding", "base64");
    out += kCrLf;
    // base64Lines ends its last line with CR LF, so the next boundary starts on a line of its own,
    // as it must to be recognised.
    out += base64Lines(attachment.bytes);
  }
  // The two hyphens after the boundary mark the end of the last part.
  out += "--" + boundary + "--\r\n";
  return out;
}
