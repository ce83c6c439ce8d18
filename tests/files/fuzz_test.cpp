// Thousands of damaged and random files through both readers: each must
// load or stop with the one error a file's content can cause, never crash
// or read outside its bytes (the sanitized run of this test checks that).

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/textfile.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "support/failing_stream.h"

namespace {

bool HoldsNoSeparator(std::string_view text) { return text.find_first_of(";\r\x1A") == std::string_view::npos; }

// A field of a record, counted from 1, that the field reader can return (no
// ";", CR or 1A) and that really is no number. The field may hold NUL bytes.
bool IsNumberError(const FileError& error) {
  int32_t value = 0;
  return error.problem() == FileProblem::NotANumber && error.record() > 0 && HoldsNoSeparator(error.detail()) &&
         !parseNumber(error.detail(), value);
}

// Every stored field of a solver, for comparing records read twice.
auto StoredFields(const Solver& s) {
  return std::make_tuple(s.firstName(), s.surname(), s.schoolIndex, s.grade, s.nickname(), s.address(), s.mailAddress(),
                         s.email(), s.web(), s.birthNumber(), s.idCard(), s.phone(), s.scores);
}

std::string Save(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(semester, out);
  return std::move(bytes).str();
}

// Valid files to start from: every number form the reader accepts, texts
// with Windows-1250 letters, a lone LF inside a field, a trailing ";" and a
// last line without its line end.
const std::string kSemesterSeed = win1250(
    "Ema;Abel;3;1;ema;Dlhá 5;;ema@x.sk;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n"
    "Ľubo;Šťastný;-;+4;ľubo;Nám. SNP 1\nBratislava;P.O.Box 7;;http://x;995101/1234;EA123;0905;"
    "  7;-1;1;2;3;4;5;6;7;25;25;9;9;9;9;9;9;9;9;9;45;70;-;-;-;-;-;-;-;-;-;0;70;\r\n"
    "Iva;Tóth;0;2;;;;;;;;;-2147483648;2147483647;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0");
const std::string kSchoolSeed = win1250(
    "GAB;Gymnázium;Ľudovíta Štúra;Školská 5;Bratislava;81101\r\n"
    ".ZS;Základná škola;;Hlavná 1;Košice;04001;\r\n"
    "\r\n"
    "SPS;Stredná priemyselná škola;;Ulica\n2;Žilina");

// Damages a file the ways real files get damaged: bytes changed, fields
// cut out, separators, line ends and end-of-file marks put in, lines and
// the file cut short, junk inserted.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  std::string Mutate(std::string bytes) {
    const int rounds = Uniform(1, 4);
    for (int round = 0; round < rounds; ++round) MutateOnce(bytes);
    return bytes;
  }

  std::string Random() {
    static const char alphabet[] = "0123456789;;;;\r\r\n-+ abc\x1A\x8A\xE1";
    std::string bytes(static_cast<size_t>(Uniform(0, 400)), '\0');
    for (char& byte : bytes)
      byte = Uniform(0, 3) == 0 ? static_cast<char>(Uniform(0, 255)) : alphabet[Uniform(0, sizeof alphabet - 2)];
    return bytes;
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  size_t Position(const std::string& bytes) { return static_cast<size_t>(Uniform(0, static_cast<int>(bytes.size()))); }

  void MutateOnce(std::string& bytes) {
    static const char inserts[] = {'\r', '\n', '\x1A', ';', '-', ' ', '\0'};
    const size_t at = Position(bytes);
    const bool inside = at < bytes.size();
    switch (Uniform(0, 7)) {
      case 0:  // a byte changed
        if (inside) bytes[at] = static_cast<char>(Uniform(0, 255));
        break;
      case 1:  // a bit flipped
        if (inside) bytes[at] = static_cast<char>(bytes[at] ^ (1 << Uniform(0, 7)));
        break;
      case 2:  // a separator, line end, end mark, sign or blank put in
        bytes.insert(at, 1, inserts[Uniform(0, sizeof inserts - 1)]);
        break;
      case 3:  // a field cut out with its ";"
        bytes.erase(at, bytes.find(';', at) == std::string::npos ? std::string::npos : bytes.find(';', at) - at + 1);
        break;
      case 4:  // a line cut short
        bytes.erase(at, bytes.find('\r', at) == std::string::npos ? std::string::npos : bytes.find('\r', at) - at);
        break;
      case 5:  // the file cut short
        bytes.resize(at);
        break;
      case 6:  // junk put in
        for (int n = Uniform(1, 8); n > 0; --n) bytes.insert(at, 1, static_cast<char>(Uniform(0, 255)));
        break;
      default:  // a line doubled
        bytes.insert(at, bytes.substr(0, bytes.find('\n') == std::string::npos ? bytes.size() : bytes.find('\n') + 1));
        break;
    }
  }

  std::mt19937 rng_;
};

}  // namespace

class ReaderFuzz : public ::testing::Test {
 protected:
  Mutator mutator{20240915};
  int loaded = 0;
  int failed = 0;
  size_t blockSize = 0;

  // Read from a stream block by block, with blocks of every small size in
  // turn, an input gives what it gives in hand: the same error, or the same
  // solvers and the same hidden bytes.
  void CheckReadFromAStream(const std::string& bytes) {
    const auto outcome = [](TextReader& in) {
      try {
        const auto semester = readSemester(in);
        return Save(*semester) + "|hidden " + std::to_string(in.bytesHiddenByEndMark());
      } catch (const SeminarError& error) {
        return "error " + error.text();
      }
    };
    TextReader whole(bytes);
    std::istringstream stream(bytes);
    TextReader blocks(stream, nullptr, ++blockSize % 13 + 1);
    ASSERT_EQ(outcome(blocks), outcome(whole)) << "blocks of " << blockSize % 13 + 1;
  }

  // One input through the semester reader; a loaded semester must come back
  // unchanged through a write and a second read.
  void CheckSemester(const std::string& bytes) {
    CheckReadFromAStream(bytes);
    std::unique_ptr<Semester> semester;
    try {
      TextReader in(bytes);
      semester = readSemester(in);
    } catch (const FileError& error) {
      ++failed;
      EXPECT_TRUE(IsNumberError(error)) << "unexpected error: " << error.text();
      return;
    }
    ++loaded;
    for (const auto& solver : semester->solvers)
      for (const std::string_view text : solver.texts())
        ASSERT_TRUE(HoldsNoSeparator(text)) << "a field holds a separator";

    const std::string written = Save(*semester);
    TextReader again(written);
    const auto reread = readSemester(again);
    ASSERT_EQ(reread->solvers.size(), semester->solvers.size());
    for (size_t i = 0; i < reread->solvers.size(); ++i)
      ASSERT_TRUE(StoredFields(reread->solvers[i]) == StoredFields(semester->solvers[i])) << "solver " << i;
    EXPECT_EQ(Save(*reread), written);
  }

  // The school database has no numbers: any content loads.
  void CheckSchools(const std::string& bytes) {
    TextReader in(bytes);
    const std::vector<School> schools = readSchools(in);
    for (const School& school : schools) {
      for (const std::string_view text :
           {school.code(), school.name(), school.name2(), school.street(), school.town(), school.postCode()})
        ASSERT_TRUE(HoldsNoSeparator(text)) << "a field holds a separator";
      EXPECT_EQ(school.dotted(), !school.code().empty() && school.code().front() == '.');
    }
  }
};

TEST_F(ReaderFuzz, TheSeedsLoad) {
  CheckSemester(kSemesterSeed);
  CheckSchools(kSchoolSeed);
  EXPECT_EQ(loaded, 1);
}

TEST_F(ReaderFuzz, DamagedSemesterFilesLoadOrStopAtABadNumber) {
  for (int i = 0; i < 10000; ++i) {
    CheckSemester(mutator.Mutate(kSemesterSeed));
    if (HasFatalFailure()) return;
  }
  // Damage lands on number fields and on texts alike: both outcomes occur.
  EXPECT_GT(loaded, 100);
  EXPECT_GT(failed, 100);
}

TEST_F(ReaderFuzz, RandomBytesLoadOrStopAtABadNumber) {
  for (int i = 0; i < 4000; ++i) {
    CheckSemester(mutator.Random());
    CheckSchools(mutator.Random());
    if (HasFatalFailure()) return;
  }
}

TEST_F(ReaderFuzz, DamagedSchoolFilesLoad) {
  for (int i = 0; i < 5000; ++i) {
    CheckSchools(mutator.Mutate(kSchoolSeed));
    if (HasFatalFailure()) return;
  }
}

// A stream that breaks off after any number of bytes raises an error;
// one that delivers everything reads like the bytes themselves.
TEST(ReaderFuzzStream, AStreamThatBreaksOffRaisesAnError) {
  Mutator mutator(7);
  for (int i = 0; i < 200; ++i) {
    const std::string bytes = mutator.Mutate(kSemesterSeed);
    const auto limit = static_cast<size_t>(mutator.Uniform(0, static_cast<int>(bytes.size()) + 20));
    FailingInBuf buffer(bytes, limit);
    std::istream in(&buffer);
    if (limit < bytes.size()) {
      EXPECT_THROW(TextReader(readAllBytes(in)), SeminarError) << "limit " << limit << " of " << bytes.size();
    } else {
      TextReader reader = TextReader(readAllBytes(in));
      EXPECT_EQ(reader.rest(), TextReader(bytes).rest());
    }
  }
}
