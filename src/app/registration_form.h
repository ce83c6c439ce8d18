#pragma once
// What a registration form's table says, free of any widget: which column
// holds which of the solver's fields, the grade as people write it, and the
// texts made Windows-1250 bytes the way the solver database dialog takes
// them. The table's cells are UTF-8 (files/table_file.h).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

// What a column of the table is for. FullName is "Meno a priezvisko" in one
// cell, split at its last blank.
enum class FormField : uint8_t {
  None,
  FirstName,
  Surname,
  FullName,
  Nickname,
  School,
  Grade,
  Address,
  MailAddress,
  Email,
  Web,
  BirthNumber,
  IdCard,
  Phone,
};
inline constexpr FormField kFormFields[] = {
    FormField::None,    FormField::FirstName,   FormField::Surname, FormField::FullName, FormField::Nickname,
    FormField::School,  FormField::Grade,       FormField::Address, FormField::MailAddress, FormField::Email,
    FormField::Web,     FormField::BirthNumber, FormField::IdCard,  FormField::Phone,
};

// The field's caption in the dialog's column choices, Windows-1250:
// "Meno", "Škola", "(nepoužiť)".
std::string formFieldCaption(FormField field);

// One field per column of the table, in the columns' order.
using ColumnMapping = std::vector<FormField>;

// The fields the captions name, from their folded words: "Meno",
// "Priezvisko", "Meno a priezvisko", "Škola", "Ročník", "Trieda",
// "E-mail", "Adresa", "Telefón", "Dátum narodenia", "Prezývka" and the
// usual variants. Each field is given to its first column only, the rest
// are not used; a caption that names nothing is not used either.
ColumnMapping guessColumns(const std::vector<std::string>& utf8Captions);

// The grade a person wrote: "9", "9. ročník", "deviaty", "1. ročník SŠ",
// "I.", "III.B", "kvarta" ... "oktáva" (kvarta is 9, kvinta 1 ... oktáva
// 4), "prvák"; Windows-1250. 0 when it is none of the grades in use (9, 1,
// 2, 3, 4) or cannot be read.
int32_t gradeOfText(std::string_view text);

// "Ján Peter Novák": the first names and the surname, split at the last
// blank; a single word is a surname.
std::pair<std::string, std::string> splitFullName(std::string_view text);

// A cell made a text of the solver: the blanks around it dropped, a line
// break or tab inside it one blank, the other characters the database
// dialog refuses (";", controls: keptAsTyped, records/stored_text.h) left
// out, and each letter Windows-1250
// cannot hold either replaced by a similar one (replaceLetters) or kept in
// `unheld`. `dropped` says something was left out.
struct FormText {
  std::string cp1250;
  std::u32string unheld;  // each letter once, in the order met
  bool dropped = false;
};
FormText formText(std::string_view utf8, bool replaceLetters);

// The letter a user may take instead of one Windows-1250 cannot hold:
// "ñ" for "n", "ø" for "o"; "?" for any without a near one.
char32_t nearLetter(char32_t ch);

// The mapping of each form the semester has read, kept in a small file
// beside it, so that the next table of the same form (the same captions)
// is mapped as the user left it.
std::filesystem::path formMappingsPath(const std::filesystem::path& semesterFile);
// The kept mapping of a form with these captions, or an empty one.
ColumnMapping keptMapping(const std::filesystem::path& semesterFile, const std::vector<std::string>& utf8Captions);
// Keeps the mapping for the form, replacing the one it had.
void keepMapping(const std::filesystem::path& semesterFile, const std::vector<std::string>& utf8Captions,
                 const ColumnMapping& mapping);
