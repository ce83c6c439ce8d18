// Save and read again: a semester that loads writes bytes that load to the
// same records and write the same bytes again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <tuple>

#include "files/datafiles.h"
#include "fuzz_support.h"
#include "records/error.h"

namespace {

std::string save(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(semester, out);
  return std::move(bytes).str();
}

auto storedFields(const Solver& s) {
  return std::make_tuple(s.firstName(), s.surname(), s.schoolIndex, s.grade, s.nickname(), s.address(), s.mailAddress(),
                         s.email(), s.web(), s.birthNumber(), s.idCard(), s.phone(), s.scores);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Semester> semester;
  try {
    TextReader in(bytesOf(data, size));
    semester = readSemester(in);
  } catch (const SeminarError&) {
    return 0;  // the reader's own target checks its errors
  }
  const std::string written = save(*semester);
  std::unique_ptr<Semester> reread;
  try {
    TextReader in(written);
    reread = readSemester(in);
  } catch (const SeminarError&) {
    fuzzFailure("a saved semester does not load");
  }
  if (reread->solvers.size() != semester->solvers.size()) fuzzFailure("a saved semester has another count");
  for (size_t i = 0; i < reread->solvers.size(); ++i)
    if (storedFields(reread->solvers[i]) != storedFields(semester->solvers[i])) fuzzFailure("a solver changed");
  if (save(*reread) != written) fuzzFailure("saving again writes other bytes");
  return 0;
}
