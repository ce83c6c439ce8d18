// How data texts are written into the TeX reports.

#include "reports/tex_text.h"

#include "records/cp1250.h"

namespace {

// How TeX is made to print a character that it would otherwise take as a
// command, a group, a math shift, a comment, an active character or the
// tables' cell separator; nothing for a character printed as itself.
std::string_view texFormOf(char c) {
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

// A control character never reaches TeX as itself: a line end or a tab would
// split or join the report's lines, and the others are math shifts, invalid
// characters or glyphs of other letters. Its placeholder's carets are
// TeX's superscript sign, so they go in as character codes.
void appendControlPlaceholder(std::string& tex, unsigned char byte) {
  const auto shown = controlPlaceholder(byte);
  tex += "{\\tt\\char94\\char94 ";
  tex.append(shown.data() + 2, 2);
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
    if (isControlByte(byte)) {
      appendControlPlaceholder(tex, byte);
      continue;
    }
    const std::string_view form = texFormOf(c);
    if (form.empty())
      tex += c;
    else
      tex += form;
  }
}
