// The journal reader: any bytes read without an error, and what was read
// writes lines that read back to the same stamp and records.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "files/journal.h"
#include "fuzz_support.h"

namespace {

JournalContents read(const std::string& bytes) {
  std::istringstream in(bytes);
  return readJournal(in);
}

// Every line of the input given a matching check in place of its own, so
// that the fuzzer reaches the reading of the fields behind it.
std::string resealed(std::string_view bytes) {
  std::string lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view body = bytes.substr(0, end);
    if (body.ends_with('\r')) body.remove_suffix(1);
    if (body.size() >= 9 && body[body.size() - 9] == ';') body.remove_suffix(9);
    lines += sealedJournalLine(body);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

void check(const std::string& bytes) {
  const JournalContents contents = read(bytes);
  if (!contents.stamp) {
    if (contents.damagedLine != 1 || !contents.records.empty()) fuzzFailure("records without a header");
    return;
  }
  if (contents.damagedLine == 1) fuzzFailure("a header read from a damaged first line");
  std::string again = journalHeader(*contents.stamp);
  for (const JournalRecord& record : contents.records) again += journalLine(record);
  const JournalContents second = read(again);
  if (second.damagedLine != 0) fuzzFailure("written lines read as damaged");
  if (second.stamp != contents.stamp || second.records != contents.records) fuzzFailure("written lines read otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = bytesOf(data, size);
  check(bytes);
  check(resealed(bytes));
  return 0;
}
