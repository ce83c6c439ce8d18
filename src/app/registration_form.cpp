/*
 * Turns the captions and cells of a registration table into solver fields. Captions are folded to
 * words and either matched to fields by guessColumns or looked up as a whole among the mappings
 * that keepMapping wrote for earlier tables. Cells go from UTF-8 to Windows-1250 in formText, and
 * names are split and grades read from its result, so that conversion comes first. The mappings
 * file stores FormField values as numbers and the captions are indexed by the same numbers, so
 * reordering the enum would change what a stored mapping means.
 */
#include "app/registration_form.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "records/stored_text.h"
#include "scoring/school_match.h"

namespace fs = std::filesystem;

namespace {

// The folded words of a caption or a grade as one text, "meno a priezvisko".
std::string foldedWordsOf(std::string_view cp1250) {
  std::string text;
  for (const std::string& part : foldedParts(cp1250)) {
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

bool hasWord(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}
bool hasBeginning(const std::vector<std::string>& words, std::string_view beginning) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(beginning); });
}

// The field a caption names, from its words; the more particular
// captions first ("Meno a priezvisko" before "Meno", "Korešpondenčná
// adresa" before "Adresa", "E-mailová adresa" before both).
FormField fieldOfCaption(std::string_view utf8) {
  const std::vector<std::string> w = foldedParts(utf8ToCp1250(utf8));
  if (w.empty()) return FormField::None;
  const bool name = hasWord(w, "meno") || hasWord(w, "name");
  if (hasBeginning(w, "mail") || hasWord(w, "email") || (hasWord(w, "e") && hasWord(w, "mail")))
    return FormField::Email;
  if (hasBeginning(w, "prezyv") || hasBeginning(w, "nick")) return FormField::Nickname;
  if (hasBeginning(w, "priezv") || hasWord(w, "surname") || (hasWord(w, "last") && name))
    return name && (hasWord(w, "a") || w.size() == 2) ? FormField::FullName : FormField::Surname;
  // A date of birth goes to the same field as a birth number, so previewRegistrations tests the
  // text with looksLikeBirthNumber before it pairs solvers by it.
  if (hasWord(w, "rodne") || (hasWord(w, "datum") && hasBeginning(w, "narod")) || hasWord(w, "narodenia"))
    return FormField::BirthNumber;
  if (name && (hasWord(w, "cele") || hasWord(w, "full"))) return FormField::FullName;
  if (name) return FormField::FirstName;
  if (hasBeginning(w, "skol") || hasWord(w, "school")) return FormField::School;
  if (hasBeginning(w, "rocnik") || hasWord(w, "trieda") || hasWord(w, "grade") || hasWord(w, "class"))
    return FormField::Grade;
  if (hasBeginning(w, "telef") || hasWord(w, "tel") || hasBeginning(w, "mobil") || hasWord(w, "phone"))
    return FormField::Phone;
  if (hasBeginning(w, "adres") || hasWord(w, "bydlisko") || hasWord(w, "address")) {
    // The words for post count only beside a word for an address: "Poštová adresa" is the mail
    // address, plain "Adresa" the other one.
    if (hasBeginning(w, "koresp") || hasBeginning(w, "post") || hasWord(w, "dorucovacia")) return FormField::MailAddress;
    return FormField::Address;
  }
  if (hasBeginning(w, "obciansk") || (hasWord(w, "cislo") && hasWord(w, "op"))) return FormField::IdCard;
  if (hasBeginning(w, "web") || hasBeginning(w, "stranka")) return FormField::Web;
  return FormField::None;
}

// Compares the whole word, so "ii" is never taken for "i". Only numerals of the grades in use are
// listed; "v" gives 0 like any word that is no numeral.
int32_t romanValue(std::string_view word) {
  static const std::pair<std::string_view, int32_t> kRoman[] = {{"i", 1}, {"ii", 2}, {"iii", 3}, {"iv", 4}, {"ix", 9}};
  for (const auto& [roman, value] : kRoman)
    if (word == roman) return value;
  return 0;
}

// The grades in use; an elementary year below 9 is none of them.
int32_t gradeInUse(int32_t year, bool elementary) {
  if (year == 9) return 9;
  // The years 1 to 4 are secondary ones here, so a 3 with an elementary school named beside it
  // gives 0, while 9 counts either way.
  if (year >= 1 && year <= 4 && !elementary) return year;
  return 0;
}

}  // namespace

std::string formFieldCaption(FormField field) {
  // The captions stand in the order of FormField, whose value is the index. A field added to the
  // enum and kFormFields needs its caption at the same place, since a missing one would leave a
  // null pointer at the end of the array.
  static const std::array<const char*, std::size(kFormFields)> kCaptions = {
      "(nepoužiť)",   "Meno",   "Priezvisko", "Meno a priezvisko", "Prezývka",      "Škola",       "Ročník",
      "Adresa",       "Adresa pre poštu", "E-mail", "Web", "Rodné číslo", "Číslo OP", "Telefón",
  };
  return win1250(kCaptions[static_cast<size_t>(field)]);
}

ColumnMapping guessColumns(const std::vector<std::string>& utf8Captions) {
  ColumnMapping mapping;
  // The mapping built so far is the record of what is taken, so the leftmost column wins. After
  // "Meno", a column "Meno a priezvisko" is left unused, and the other way round.
  auto taken = [&mapping](FormField field) {
    if (std::find(mapping.begin(), mapping.end(), field) != mapping.end()) return true;
    // A full name and its parts fill the same two fields.
    const bool parts = std::find(mapping.begin(), mapping.end(), FormField::FirstName) != mapping.end() ||
                       std::find(mapping.begin(), mapping.end(), FormField::Surname) != mapping.end();
    if (field == FormField::FullName) return parts;
    if (field == FormField::FirstName || field == FormField::Surname)
      return std::find(mapping.begin(), mapping.end(), FormField::FullName) != mapping.end();
    return false;
  };
  for (const std::string& caption : utf8Captions) {
    const FormField field = fieldOfCaption(caption);
    // Each caption adds an entry, None included, because a field's position in the mapping is its
    // column's number.
    mapping.push_back(field != FormField::None && !taken(field) ? field : FormField::None);
  }
  return mapping;
}

// Digits or a Roman numeral count only in the first word; the beginnings in kWords are looked for
// in every word.
int32_t gradeOfText(std::string_view text) {
  const std::vector<std::string> words = foldedParts(text);
  if (words.empty()) return 0;
  const bool elementary = hasWord(words, "zs") || hasBeginning(words, "zaklad");
  // "3a" of "3.A": the year's digits before the class's letter.
  const std::string& first = words.front();
  // The length of the leading run of digits: 0 for "iii", 1 for "3a", npos for "9", which is
  // digits throughout.
  const size_t digits = first.find_first_not_of("0123456789");
  if (digits != 0) {
    // One letter may follow the digits as the class, so "3a" goes on as 3 and "3bc" gives 0.
    if (digits != std::string::npos && first.size() - digits > 1) return 0;
    const std::string number = first.substr(0, std::min(digits, first.size()));
    // At most two digits reach stoi, so it cannot overflow: "2024" gives 0 at once, and "12" is
    // turned down by gradeInUse.
    return number.size() <= 2 ? gradeInUse(std::stoi(number), elementary) : 0;
  }
  static const std::pair<std::string_view, int32_t> kWords[] = {
      {"prv", 1},      {"druh", 2},    {"tret", 3},  {"stvrt", 4}, {"deviat", 9},
      {"kvarta", 9},   {"kvinta", 1},  {"sexta", 2}, {"septima", 3}, {"oktava", 4},
  };
  for (const std::string& word : words) {
    // The loop variable is a reference, so comparing addresses tells whether this is the first
    // word; an "i" further on is not read as a grade.
    if (const int32_t roman = romanValue(word); roman != 0 && &word == &words.front()) return gradeInUse(roman, elementary);
    // "IIIA" of "III.A" written without the dot.
    if (&word == &words.front() && word.size() >= 2 && romanValue(word.substr(0, word.size() - 1)) != 0)
      return gradeInUse(romanValue(word.substr(0, word.size() - 1)), elementary);
    // As in gradeInUse, an elementary school rules out 1 to 4 but not 9.
    for (const auto& [beginning, grade] : kWords)
      if (word.starts_with(beginning)) return grade == 9 || !elementary ? grade : 0;
  }
  return 0;
}

std::pair<std::string, std::string> splitFullName(std::string_view text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  // With the ends trimmed, something always follows this blank, so the surname is empty only for
  // an empty text. Two blanks between the names split at the second, and the loop below drops the
  // first.
  const size_t blank = text.find_last_of(" \t");
  if (blank == std::string_view::npos) return {std::string(), std::string(text)};
  std::string_view first = text.substr(0, blank);
  while (!first.empty() && isBlank(first.back())) first.remove_suffix(1);
  return {std::string(first), std::string(text.substr(blank + 1))};
}

char32_t nearLetter(char32_t ch) {
  // The Latin letters of the neighbouring code pages that forms bring most
  // often, with the letter a Slovak reader would write for them.
  static const std::pair<std::u32string_view, char32_t> kNear[] = {
      {U"àâãåāą", U'a'}, {U"ÀÂÃÅĀ", U'A'}, {U"èêēėę", U'e'}, {U"ÈÊĒĖ", U'E'}, {U"ìîïīį", U'i'},
      {U"ÌÎÏĪĮ", U'I'}, {U"òõøō", U'o'},  {U"ÒÕØŌ", U'O'}, {U"ùûūų", U'u'}, {U"ÙÛŪŲ", U'U'},
      {U"ñ", U'n'},     {U"Ñ", U'N'},     {U"ÿ", U'y'},   {U"Ÿ", U'Y'},   {U"ğ", U'g'},
      {U"Ğ", U'G'},     {U"ı", U'i'},     {U"ĳ", U'j'},   {U"æ", U'e'},   {U"Æ", U'E'},
  };
  // The replacements are plain ASCII, "?" included, and must stay within Windows-1250: formText
  // dereferences the converted byte without testing it again.
  for (const auto& [letters, near] : kNear)
    if (letters.find(ch) != std::u32string_view::npos) return near;
  return U'?';
}

namespace {

// One UTF-8 character from the text at pos; a malformed byte reads as itself
// in Latin-1, which Windows-1250 then cannot hold or holds as it was meant.
char32_t nextCharacter(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  // The lead byte tells how many bytes follow, and the mask keeps its payload bits. "š" is C5 A1:
  // one more byte, C5 & 1F is 5, and 5 shifted by six with 21 added gives U+0161.
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t ch = lead & (0x3F >> more);
  // A sequence cut off by the end of the text stops there. At least the lead byte is consumed each
  // time, so the loop in formText always ends.
  for (int i = 0; i < more && pos < text.size(); ++i)
    ch = (ch << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  // A byte from 0x80 to 0xBF in the lead's place yields U+FFFD.
  return more == 0 ? char32_t{0xFFFD} : ch;
}

}  // namespace

FormText formText(std::string_view utf8, bool replaceLetters) {
  FormText out;
  bool blank = false;  // a blank waits for the next character
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t ch = nextCharacter(utf8, pos);
    if (ch == U' ' || ch == U'\t' || ch == U'\r' || ch == U'\n' || ch == 0xA0) {
      // Blanks before the first character leave this false, and blanks at the end set it with
      // nothing left to write, so both vanish; a run inside becomes one space.
      blank = !out.cp1250.empty();
      continue;
    }
    if (!unicodeToCp1250(ch)) {
      if (out.unheld.find(ch) == std::u32string::npos) out.unheld += ch;
      // Without replacement the letter is missing from cp1250 and only unheld tells of it; a
      // waiting blank goes on waiting.
      if (!replaceLetters) continue;
      ch = nearLetter(ch);
    }
    if (blank) out.cp1250 += ' ';
    blank = false;
    out.cp1250 += static_cast<char>(*unicodeToCp1250(ch));
  }
  // Replaced letters need no decision any more; left in unheld they would still block the row in
  // rowBlockers.
  if (replaceLetters) out.unheld.clear();
  // What the database dialog's fields would not take is dropped as they
  // drop it.
  std::string kept = keptAsTyped(out.cp1250);
  // This reports only what keptAsTyped changed, not the letters listed in unheld.
  out.dropped = kept.size() != out.cp1250.size();
  out.cp1250 = std::move(kept);
  return out;
}

fs::path formMappingsPath(const fs::path& semesterFile) {
  fs::path name(".");
  name += semesterFile.filename();
  name += ".forms";
  return folderOf(semesterFile) / name;
}

namespace {

// A form is known by its captions, folded: a form whose organisers fix a
// caption's case or marks stays the same form. One line a form: the
// captions joined by tabs, a tab, then the fields' numbers joined by ",".
std::string formKey(const std::vector<std::string>& utf8Captions) {
  // A tab follows every caption, the last one too, so the key already ends as it does in the file
  // and keepMapping can append the numbers directly.
  std::string key;
  for (const std::string& caption : utf8Captions) key += foldedWordsOf(utf8ToCp1250(caption)) + "\t";
  return key;
}

std::map<std::string, std::string> readMappings(const fs::path& file) {
  std::map<std::string, std::string> forms;
  if (!fileExists(file)) return forms;
  std::istringstream lines(readWholeFile(file));
  for (std::string line; std::getline(lines, line);) {
    // The numbers hold no tab, so the last one on the line ends the key. It stays in the key to
    // match what formKey builds; a line without a tab is passed over.
    const size_t split = line.find_last_of('\t');
    if (split != std::string::npos) forms[line.substr(0, split + 1)] = line.substr(split + 1);
  }
  return forms;
}

}  // namespace

ColumnMapping keptMapping(const fs::path& semesterFile, const std::vector<std::string>& utf8Captions) {
  if (semesterFile.empty()) return {};
  std::map<std::string, std::string> forms;
  try {
    forms = readMappings(formMappingsPath(semesterFile));
  } catch (const SeminarError&) {
    return {};  // a mapping that cannot be read is guessed again
  }
  const auto found = forms.find(formKey(utf8Captions));
  if (found == forms.end()) return {};
  ColumnMapping mapping;
  std::istringstream numbers(found->second);
  for (std::string number; std::getline(numbers, number, ',');) {
    const int value = number.empty() ? -1 : std::atoi(number.c_str());
    // One number out of range discards the whole mapping, as a cast of it would name no field. A
    // sound line such as "1,2,5" reads as first name, surname, school.
    if (value < 0 || static_cast<size_t>(value) >= std::size(kFormFields)) return {};
    mapping.push_back(static_cast<FormField>(value));
  }
  // Fields belong to columns by position, so a mapping of another length cannot be used; the empty
  // result makes importRegistrations guess.
  return mapping.size() == utf8Captions.size() ? mapping : ColumnMapping{};
}

void keepMapping(const fs::path& semesterFile, const std::vector<std::string>& utf8Captions,
                 const ColumnMapping& mapping) {
  if (semesterFile.empty()) return;
  const fs::path file = formMappingsPath(semesterFile);
  std::map<std::string, std::string> forms;
  try {
    forms = readMappings(file);
  } catch (const SeminarError&) {
  }
  std::string fields;
  for (const FormField field : mapping) {
    if (!fields.empty()) fields += ',';
    fields += std::to_string(static_cast<int>(field));
  }
  // All forms are written back together, so the entries read above survive and only this form's
  // line is replaced.
  forms[formKey(utf8Captions)] = fields;
  std::string bytes;
  for (const auto& [key, value] : forms) bytes += key + value + "\n";
  writeWholeFile(file, bytes);
}
