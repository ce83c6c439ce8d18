// How data texts are written into the TeX reports.

#include "reports/tex_text.h"

namespace {

// How TeX is made to print a character that it would otherwise take as a
// command, a group, a math shift, a comment, an active character or the
// tables' cell separator; nothing for a character printed as itself.
std::string_view TexFormOf(char c) {
  switch (c) {
    case '\\': return "{\\tt\\char92}";
    case '{': return "{\\tt\\char123}";
    case '}': return "{\\tt\\char125}";
    case '_': return "{\\tt\\char95}";
    case '^': return "{\\tt\\char94}";
    case '~': return "{\\tt\\char126}";
    case '"': return "{\\tt\\char34}";
    case '$': return "\\$";
    case '&': return "\\&";
    case '#': return "\\#";
    case '%': return "\\%";
    // The text fonts have other glyphs in these places.
    case '<': return "$<$";
    case '>': return "$>$";
    case '|': return "$|$";
    case '!': return "{\\char33}";
    default: return {};
  }
}

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// A control character never reaches TeX as itself: a line end or a tab would
// split or join the report's lines, and the others are math shifts, invalid
// characters or glyphs of other letters. It is shown the way TeX itself
// writes such a byte, so that the reader sees which one it was.
void appendControlPlaceholder(std::string& tex, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  tex += "{\\tt\\char94\\char94 ";
  tex += kHex[byte >> 4];
  tex += kHex[byte & 0xF];
  tex += '}';
}

}  // namespace

std::string texText(std::string_view data) {
  std::string tex;
  tex.reserve(data.size());
  appendTexText(tex, data);
  return tex;
}

void appendTexText(std::string& tex, std::string_view data) {
  for (const char c : data) {
    const auto byte = static_cast<unsigned char>(c);
    if (isControl(byte)) {
      appendControlPlaceholder(tex, byte);
      continue;
    }
    const std::string_view form = TexFormOf(c);
    if (form.empty())
      tex += c;
    else
      tex += form;
  }
}
