/*
 * Decides which bytes a solver's text may hold and words the refusal. One byte test serves both
 * rules: the stored rule applies it alone, the typed rule adds LF and the other control bytes. The
 * check over a solver's texts reports the first bad field, and the throwing form turns that field
 * and fault into a message.
 */
#include "records/stored_text.h"

#include <array>

#include "records/cp1250.h"
#include "records/error.h"

namespace {

TextFault faultOfByte(unsigned char byte) {
  if (byte == ';') return TextFault::Separator;
  if (byte == '\r') return TextFault::LineEnd;
  if (byte == 0x1A) return TextFault::EndMark;
  return TextFault::None;
}

}  // namespace

TextFault storedTextFault(std::string_view text) {
  for (const char c : text)
    if (const TextFault fault = faultOfByte(static_cast<unsigned char>(c)); fault != TextFault::None) return fault;
  return TextFault::None;
}

TextFault typedTextFault(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Has to run before the control test: CR and 1A are control bytes too and would otherwise be
    // reported as Control, losing their own reasons. A tab does end up as Control.
    if (const TextFault fault = faultOfByte(byte); fault != TextFault::None) return fault;
    if (byte == '\n') return TextFault::LineEnd;
    if (isControlByte(byte)) return TextFault::Control;
  }
  return TextFault::None;
}

// Puts each byte to typedTextFault as a text of length one, so what is dropped and what is refused
// cannot differ: "a;b", a tab and "c" give "abc".
std::string keptAsTyped(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text)
    if (typedTextFault(std::string_view(&c, 1)) == TextFault::None) kept += c;
  return kept;
}

std::string textFaultReason(TextFault fault) {
  switch (fault) {
    case TextFault::None: return {};
    case TextFault::Separator: return win1250("znak „;“ oddeľuje polia súboru semestra");
    case TextFault::LineEnd: return win1250("koniec riadku by rozdelil záznam súboru semestra");
    case TextFault::EndMark: return win1250("bajt 1A je pre súbor semestra jeho koniec");
    case TextFault::Control: return win1250("riadiaci znak nemožno zadať");
  }
  return {};
}

std::string solverTextCaption(Solver::Text field) {
  // Indexed by Solver::Text, so the order must follow that enum. A caption too few would leave a
  // null pointer at the end.
  static constexpr std::array<const char*, Solver::kTexts> kCaptions = {
      "Meno", "Priezvisko", "Prezývka", "Adresa", "Kor. adresa", "E-mail", "Www", "Rodné číslo", "ID karta", "Telefón"};
  return field < Solver::kTexts ? win1250(kCaptions[field]) : std::string();
}

Solver::Text firstUnstorableText(const Solver::Texts& texts, TextFault* fault) {
  // Stops at the first bad text in field order. The caller's fault is written only when one is
  // found, and a null pointer is accepted.
  for (int i = 0; i < Solver::kTexts; ++i) {
    const auto field = static_cast<Solver::Text>(i);
    const TextFault found = storedTextFault(texts[i]);
    if (found == TextFault::None) continue;
    if (fault) *fault = found;
    return field;
  }
  return Solver::kTexts;
}

void requireStorableTexts(const Solver::Texts& texts) {
  TextFault fault = TextFault::None;
  const Solver::Text field = firstUnstorableText(texts, &fault);
  if (field == Solver::kTexts) return;
  throw SeminarError(win1250("Pole „") + solverTextCaption(field) + win1250("“ nemožno uložiť: ") +
                     textFaultReason(fault) + ".");
}
