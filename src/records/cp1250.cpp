/*
 * Converts text between Windows-1250, UTF-8 and UTF-16, and searches it without regard to case or
 * marks. Two tables for the bytes from 80 hex carry the work: one gives a byte's character and is
 * turned round on first use to find the byte of a character, the other gives its folded byte.
 * Whatever reads UTF-8 here goes through one decoder, which moves the caller's index and returns
 * nothing for malformed input. The callers differ in what they do then: put a question mark, stop,
 * or step one byte on and continue.
 */
#include "records/cp1250.h"

#include <array>
#include <unordered_map>

namespace {

// clang-format off
constexpr std::array<char32_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The folded byte of each byte from 80 hex: letters to their base letter in
// lower case (Ł and Đ, which carry a stroke rather than a mark, too), the
// rest unchanged.
constexpr std::array<unsigned char, 128> kFoldHigh = {
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 's',  0x8B, 's',  't',  'z',  'z',
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 's',  0x9B, 's',  't',  'z',  'z',
    0xA0, 0xA1, 0xA2, 'l',  0xA4, 'a',  0xA6, 0xA7, 0xA8, 0xA9, 's',  0xAB, 0xAC, 0xAD, 0xAE, 'z',
    0xB0, 0xB1, 0xB2, 'l',  0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 'a',  's',  0xBB, 'l',  0xBD, 'l',  'z',
    'r',  'a',  'a',  'a',  'a',  'l',  'c',  'c',  'c',  'e',  'e',  'e',  'e',  'i',  'i',  'd',
    'd',  'n',  'n',  'o',  'o',  'o',  'o',  0xD7, 'r',  'u',  'u',  'u',  'u',  'y',  't',  0xDF,
    'r',  'a',  'a',  'a',  'a',  'l',  'c',  'c',  'c',  'e',  'e',  'e',  'e',  'i',  'i',  'd',
    'd',  'n',  'n',  'o',  'o',  'o',  'o',  0xF7, 'r',  'u',  'u',  'u',  'u',  'y',  't',  0xFF,
};
// clang-format on

constexpr std::array<unsigned char, 256> kFold = [] {
  // The lower half changes only A to Z; the upper half is copied from the table above, so
  // fold[0x8A] is 's'. Evaluated at compile time.
  std::array<unsigned char, 256> fold{};
  for (unsigned b = 0; b < 128; ++b) fold[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
  for (unsigned b = 0; b < 128; ++b) fold[128 + b] = kFoldHigh[b];
  return fold;
}();

const std::unordered_map<char32_t, unsigned char>& byteOfCharacter() {
  // Built on the first call and never deleted, so it stays usable while other static objects are
  // destroyed at exit. No character stands twice in kHigh, so no entry overwrites another.
  static const auto* kTable = [] {
    auto* map = new std::unordered_map<char32_t, unsigned char>();
    for (unsigned i = 0; i < kHigh.size(); ++i) (*map)[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
    return map;
  }();
  return *kTable;
}

// Writes the code point as it is given, with no check of its own for surrogates or values above
// 10FFFF. For example 0x0160 becomes C5 A0: 0x0160 >> 6 is 5, and its low six bits are 20 hex.
void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; nothing for a
// malformed one (overlong forms and surrogates included).
std::optional<char32_t> nextUtf8(std::string_view text, size_t& i) {
  // Needs i below text.size(). The lead byte is consumed even when the sequence turns out
  // malformed, so a loop over a text moves on at each call.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t ch;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, ch = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, ch = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, ch = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // The index passes a continuation byte only after accepting it, so a byte that breaks the
  // sequence is read again as the next lead: C5 41 gives nothing, then 'A'.
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
    ++i;
  }
  // Each length has a smallest value it may hold: C1 81 decodes to 41 hex, below the 80 hex a
  // two-byte sequence must reach, and is refused.
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  return ch;
}

}  // namespace

char32_t cp1250ToUnicode(unsigned char byte) { return byte < 0x80 ? char32_t{byte} : kHigh[byte - 0x80]; }

std::optional<unsigned char> unicodeToCp1250(char32_t ch) {
  // The reverse table holds only the characters of the bytes from 80 hex, so ASCII has to be
  // answered before the lookup.
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  const auto& reverse = byteOfCharacter();
  if (auto it = reverse.find(ch); it != reverse.end()) return it->second;
  return std::nullopt;
}

std::string cp1250ToUtf8(std::string_view bytes) {
  std::string out;
  // A byte from 80 hex takes two or three bytes in UTF-8. The extra quarter is only an estimate,
  // and the string grows when it is too small.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) appendUtf8(out, cp1250ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
  std::string out;
  // Each pass consumes at least one byte and adds exactly one, so the result never outgrows this.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto ch = nextUtf8(utf8, i);
    // A malformed sequence gives one "?" for all the bytes the decoder consumed: a text ending in
    // E2 82 ends in a single "?".
    const auto byte = ch ? unicodeToCp1250(*ch) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size())
    if (!nextUtf8(bytes, i)) return false;
  return true;
}

size_t firstMalformedUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    // The decoder may stop some bytes into a bad sequence, so its start is kept to be returned.
    const size_t at = i;
    if (!nextUtf8(bytes, i)) return at;
  }
  return std::string_view::npos;
}

size_t countUtf8Sequences(std::string_view bytes) {
  size_t count = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t at = i;
    // After a malformed sequence the scan resumes one byte past its start, wherever the decoder
    // stopped. An ASCII character advances by 1 and is not counted.
    if (!nextUtf8(bytes, i))
      i = at + 1;
    else if (i - at > 1)
      ++count;
  }
  return count;
}

namespace {

// The first code point of each run of ten decimal digits outside ASCII
// that spreadsheets and input methods produce.
constexpr char32_t kDigitZeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66,
                                    0x0BE6, 0x0C66, 0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0xFF10};

}  // namespace

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  // Reads the bytes at and at + 1, so each use must first know that both exist.
  const auto unit = [&](size_t at) {
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t ch = unit(i);
    // The length test comes before the reads of the second unit, which would otherwise run past
    // the end when a high surrogate is last.
    if (ch >= 0xD800 && ch <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600 hex. The extra step
      // of 2 passes the second unit, and the loop's own step the first.
      ch = 0x10000 + ((ch - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (ch >= 0xD800 && ch <= 0xDFFF) {
      // Only the unpaired unit is replaced; the one after it is read in its own right.
      ch = 0xFFFD;
    }
    appendUtf8(out, ch);
  }
  // With an odd length the loop leaves i on the last byte.
  if (i < bytes.size()) appendUtf8(out, 0xFFFD);
  return out;
}

std::string withAsciiDigits(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t at = i;
    const auto ch = nextUtf8(utf8, i);
    if (!ch) {
      // Malformed bytes are copied through one at a time, so input that is not UTF-8 is not lost
      // here.
      i = at + 1;
      out += utf8[at];
      continue;
    }
    // Zero means that no digit was found. It cannot be mistaken for the character '0', which is 30
    // hex. For example 0x0663 lies 3 above 0x0660 and becomes '3'.
    char digit = 0;
    for (const char32_t zero : kDigitZeros)
      if (*ch >= zero && *ch < zero + 10) digit = static_cast<char>('0' + (*ch - zero));
    if (digit != 0)
      out += digit;
    else
      out.append(utf8.substr(at, i - at));
  }
  return out;
}

std::string foldedForSearch(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return out;
}

bool containsFolded(std::string_view text, std::string_view foldedWord) {
  // Must precede the subtraction below, which would wrap round for a word longer than the text.
  if (foldedWord.size() > text.size()) return false;
  if (foldedWord.empty()) return true;
  // The word has to be folded already, since only the text's bytes go through kFold; an unfolded
  // "S" would match nothing.
  const auto first = static_cast<unsigned char>(foldedWord.front());
  // The last place where the word still fits: 2 for a text of 5 bytes and a word of 3. It keeps
  // text[i + k] in range.
  const size_t last = text.size() - foldedWord.size();
  for (size_t i = 0; i <= last; ++i) {
    if (kFold[static_cast<unsigned char>(text[i])] != first) continue;
    size_t k = 1;
    while (k < foldedWord.size() &&
           kFold[static_cast<unsigned char>(text[i + k])] == static_cast<unsigned char>(foldedWord[k]))
      ++k;
    if (k == foldedWord.size()) return true;
  }
  return false;
}
