#pragma once
// The one place where Windows-1250 bytes meet Unicode. Records keep their
// texts as Windows-1250 byte strings; everything that shows or takes text
// through the window toolkit converts here, and the program's own literal
// texts (written as UTF-8 in the source) are turned into bytes here too.

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The Unicode character of one Windows-1250 byte. The five bytes the code
// page leaves unassigned (81, 83, 88, 90, 98 hex) map to the C1 control
// characters of the same value, so that such a byte read from a file comes
// back unchanged when the text is converted back.
char32_t cp1250ToUnicode(unsigned char byte);

// The Windows-1250 byte of a Unicode character, or nothing when the code
// page cannot hold it.
std::optional<unsigned char> unicodeToCp1250(char32_t ch);

// Whole texts. Characters that Windows-1250 cannot hold, and malformed
// UTF-8, become "?".
std::string cp1250ToUtf8(std::string_view bytes);
std::string utf8ToCp1250(std::string_view utf8);
// Whether the bytes are well-formed UTF-8 throughout (plain ASCII is).
bool isValidUtf8(std::string_view bytes);
// Where the first byte is that no well-formed UTF-8 sequence holds
// (npos: none), and whether any sequence of more than one byte is well
// formed: both at once tell a text whose parts were saved in two encodings.
size_t firstMalformedUtf8(std::string_view bytes);
size_t countUtf8Sequences(std::string_view bytes);
// UTF-16 without its byte-order mark, little or big endian, as UTF-8; an
// unpaired surrogate or a last odd byte becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);
// UTF-8 with the decimal digits of other scripts (full-width, Arabic-Indic,
// Devanagari ...) as the ASCII digits they stand for.
std::string withAsciiDigits(std::string_view utf8);

// Searching compares texts folded: letters in lower case and without their
// marks ("Š", "š" and "s" are alike, "Ľ" and "l", "Ô" and "o"), every other
// byte as it is, one byte for one, so a match in the folded text is a match
// at the same place in the text.
std::string foldedForSearch(std::string_view text);
// Whether a folded word is a part of the text once the text is folded;
// the text itself is not copied.
bool containsFolded(std::string_view text, std::string_view foldedWord);

// Readable spelling for the program's own texts: win1250("Riešitelia: ").
inline std::string win1250(std::string_view utf8) { return utf8ToCp1250(utf8); }

// A blank between words as the user types it into a search: a space or a tab.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A byte that is no character to print: the C0 controls and DEL. Reports
// never write one as it is, since it would end or join lines, or reach a
// terminal or a typesetter as a command.
constexpr bool isControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// How every report and the list show such a byte: "^^" and its two
// lowercase hex digits, the way TeX itself writes a byte it cannot print,
// so that the reader sees which byte it was.
constexpr std::array<char, 4> controlPlaceholder(unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  return {'^', '^', kHex[byte >> 4], kHex[byte & 0xF]};
}
