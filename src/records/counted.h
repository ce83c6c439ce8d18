#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A number and the noun it counts, in the form Slovak gives the noun after
// that number: "1 neuloženú zmenu", "3 neuložené zmeny", "5 neuložených
// zmien" (0 takes the last form too). The forms are written readable
// (UTF-8); the result is Windows-1250 bytes, as every text of a message.
struct NounForms {
  std::string_view one;   // 1
  std::string_view few;   // 2, 3, 4
  std::string_view many;  // 0, 5 and more
};

std::string countedNoun(uint64_t count, const NounForms& forms);
