#pragma once
// The subject and text of a kind of e-mail, with the macros of the TeX
// letters' templates (\meno, \miesto, \body, ...) standing for the
// solver's data. A template file holds the subject on its first line and
// the text after it, Windows-1250 like the TeX templates.

#include <map>
#include <string>
#include <string_view>

struct MailTemplate {
  std::string subject;  // Windows-1250
  std::string text;     // Windows-1250, lines ending in LF
};

MailTemplate parseMailTemplate(std::string_view fileBytes);
// The file's bytes: the subject, then the text, lines ending in CR LF.
std::string mailTemplateFile(const MailTemplate& mailTemplate);

using MacroValues = std::map<std::string, std::string, std::less<>>;

// The text with each macro (a backslash and the letters after it) replaced
// by its value, which is taken as it is: a value is never read for macros
// again, and its control characters become spaces, so a solver's text
// stays its letters. "\\" is one backslash. A macro without a value raises
// a SeminarError naming it.
std::string expandMacros(std::string_view text, const MacroValues& values);
