/*
 * Turns a template file into a subject and a text and back again, and fills in the macros of a
 * given string. Parsing drops the CRs of the text and writing puts one before each LF, so the text
 * in memory has bare LF ends while the file has CR LF. Expansion is a separate single pass over
 * either string.
 */
#include "mail/mail_template.h"

#include "records/cp1250.h"
#include "records/error.h"

namespace {

bool isMacroLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

MailTemplate parseMailTemplate(std::string_view fileBytes) {
  MailTemplate result;
  const size_t end = fileBytes.find('\n');
  std::string_view subject = fileBytes.substr(0, end);
  if (!subject.empty() && subject.back() == '\r') subject.remove_suffix(1);
  result.subject = subject;
  // Without a line end the whole file is the subject and the text stays empty.
  if (end == std::string_view::npos) return result;
  for (const char c : fileBytes.substr(end + 1))
    if (c != '\r') result.text += c;
  return result;
}

std::string mailTemplateFile(const MailTemplate& mailTemplate) {
  std::string out = mailTemplate.subject + "\r\n";
  for (const char c : mailTemplate.text) {
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string expandMacros(std::string_view text, const MacroValues& values) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      out += text[i++];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      i += 2;
      continue;
    }
    // The name is the longest run of ASCII letters: "\meno1" gives "meno", and the 1 is copied as
    // text.
    size_t end = i + 1;
    while (end < text.size() && isMacroLetter(text[end])) ++end;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    const auto found = values.find(name);
    // A backslash before a digit, a space or the end of the text gives an empty name, which is an
    // error as well.
    if (name.empty() || found == values.end())
      throw SeminarError(win1250("Šablóna e-mailu pozná len makrá ") + [&] {
        std::string names;
        for (const auto& [known, value] : values) names += (names.empty() ? "\\" : ", \\") + known;
        return names;
      }() + win1250("; \\") + std::string(name) + win1250(" nepozná."));
    for (const char c : found->second) out += isControlByte(static_cast<unsigned char>(c)) ? ' ' : c;
    i = end;
  }
  return out;
}
