// The school database reader: any bytes load, one school a line, and no
// field holds a separator.
#include <cstddef>
#include <cstdint>

#include "files/datafiles.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextReader in(bytesOf(data, size));
  const SchoolList schools = readSchools(in);
  for (const School& school : schools) {
    for (const std::string_view text :
         {school.code(), school.name(), school.name2(), school.street(), school.town(), school.postCode()})
      if (!holdsNoSeparator(text)) fuzzFailure("a school's field holds a separator");
    if (school.dotted() != (!school.code().empty() && school.code().front() == '.'))
      fuzzFailure("dotted() disagrees with the code");
    const School copy = school;
    if (copy.longLabel() != school.longLabel()) fuzzFailure("a copied school differs");
  }
  return 0;
}
