// The semester reader: any bytes load or stop with the one error a file's
// content can cause, a field that is no number.
#include <cstddef>
#include <cstdint>

#include "files/datafiles.h"
#include "fuzz_support.h"
#include "records/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextReader in(bytesOf(data, size));
  try {
    const auto semester = readSemester(in);
    for (const Solver& solver : semester->solvers)
      for (const std::string_view text : {solver.firstName(), solver.surname(), solver.nickname(), solver.phone()})
        if (!holdsNoSeparator(text)) fuzzFailure("a solver's field holds a separator");
  } catch (const FileError& error) {
    if (!isNumberError(error)) fuzzFailure("an error other than a bad number");
  } catch (const SeminarError&) {
    fuzzFailure("an error other than a bad number");
  }
  return 0;
}
