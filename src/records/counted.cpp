/*
 * Picks the noun's form by the count and sets it after the number, so 4 takes few and 0 or 5 takes
 * many.
 */
#include "records/counted.h"

#include "records/cp1250.h"

std::string countedNoun(uint64_t count, const NounForms& forms) {
  const std::string_view noun = count == 1 ? forms.one : count >= 2 && count <= 4 ? forms.few : forms.many;
  std::string text = std::to_string(count);
  text += ' ';
  text += win1250(noun);
  return text;
}
