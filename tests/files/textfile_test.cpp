/*
 * Checks reading and writing of semicolon-separated text. TextReader takes bytes in hand or a
 * stream in blocks and is stepped field by field with skipLine between lines, while LineFields
 * splits a single line already in memory; both have to agree on fields and on what counts as a
 * number. Lines end at CR or CR LF, and a 1A byte ends the text early. TextWriter is checked for
 * CR LF line ends and for a full device, and streams that fail must raise errors and not yield
 * shortened text.
 */
#include "files/textfile.h"

#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "files/content_hash.h"
#include "files/file_errors.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "support/failing_stream.h"

namespace {

// The message of a field that is no number, read from a stream that names
// no file and no record.
std::string NotANumber(const std::string& quoted) {
  // Only the Slovak words are converted; the quoted field goes in as raw bytes, just as the reader
  // met it. Converting it too would break a byte such as the 85 used for the ellipsis below.
  return "'" + quoted + "'" + win1250(" nie je celé číslo ('") + quoted + "' is not a valid integer value).";
}

// The fields of a text, line by line, as the reader sees them: "|" between
// fields of a line, "/" between lines; each line gives up to four fields.
std::string Fields(const std::string& bytes) {
  TextReader in(bytes);
  std::string seen;
  while (!in.atEnd()) {
    // Asking for four fields is fine on a shorter line, since reading at a line end gives "" and
    // moves nothing.
    for (int k = 0; k < 4; ++k) seen += readField(in) + (k < 3 ? "|" : "");
    // Drops fields past the fourth and steps over the line end. Without it the loop would stand at
    // the first line end forever.
    in.skipLine();
    seen += "/";
  }
  return seen;
}

}  // namespace

TEST(TextReader, FieldAndLineRules) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* fields;
  };
  // Literals are split after \x1A because a hex escape would take in a following letter such as d
  // or a. A semicolon just before the line end adds nothing visible here: "a;b;" and "a;b" both
  // give "a|b||".
  const Case cases[] = {
      {"empty file", "", ""},
      {"CR LF ends a line", "a;b\r\nc\r\n", "a|b||/c|||/"},
      {"CR alone ends a line", "a\rb", "a|||/b|||/"},
      {"a lone LF is an ordinary character", "a\nb;c\r\n", "a\nb|c||/"},
      {"only one LF goes with the CR", "a\r\n\nb\r\n", "a|||/\nb|||/"},
      {"the last line needs no line end", "a;b", "a|b||/"},
      {"semicolon before the line end", "a;b;\r\nc", "a|b||/c|||/"},
      {"empty fields", ";;x\r\n", "||x|/"},
      {"blank line", "\r\n\r\nz", "|||/|||/z|||/"},
      {"extra fields are skipped", "1;2;3;4;5;6\r\n7", "1|2|3|4/7|||/"},
      {"1A ends the file",
       "a;b\r\nc\x1A"
       "d\r\ne",
       "a|b||/c|||/"},
      {"1A at the start",
       "\x1A"
       "abc",
       ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Fields(c.bytes), c.fields) << c.name;
}

TEST(TextReader, AtALineEndAFieldIsEmptyAndNothingIsConsumed) {
  TextReader in("\r\nx");
  EXPECT_TRUE(in.atLineEnd());
  EXPECT_EQ(readField(in), "");
  // Read twice on purpose: the first call must not have moved past the line end.
  EXPECT_EQ(readField(in), "");
  EXPECT_TRUE(in.atLineEnd());
  in.skipLine();
  EXPECT_EQ(readField(in), "x");
  EXPECT_TRUE(in.atEnd());
}

TEST(readNumber, AcceptedForms) {
  // A lone "-" means -1. Blanks may stand before a number but not after it, and the last two rows
  // are the limits of int32_t.
  const std::pair<const char*, int32_t> cases[] = {
      {"-", -1},
      {"-1", -1},
      {"0", 0},
      {"7", 7},
      {" 7", 7},
      {"   +12", 12},
      {"-5", -5},
      {"007", 7},
      {"42", 42},
      {"305", 305},
      {"+0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
  };
  for (const auto& [text, value] : cases) {
    TextReader in(std::string(text) + ";");
    EXPECT_EQ(readNumber(in), value) << text;
    // The semester's reader reads a line's numbers where they lie, with
    // shortcuts of its own for the usual ones: the same rules.
    for (const std::string& line : {std::string(text) + ";next", std::string(text)}) {
      LineFields fields(line);
      EXPECT_EQ(fields.nextNumber(), value) << line;
      // The line is longer than the text only when ";next" was added; otherwise the number was the
      // last field and the one after it is empty.
      EXPECT_EQ(fields.next(), line.size() > std::strlen(text) ? "next" : "") << line;
    }
  }
}

TEST(readNumber, RejectedFormsQuoteTheField) {
  // The two ten-digit numbers lie one past each limit of int32_t. The last text passes its length
  // of 3, so the zero byte is part of the field and has to be refused and quoted with it.
  const std::string cases[] = {"",
                               "7 ",
                               "abc",
                               "+",
                               "--1",
                               "+-1",
                               "- 1",
                               "1.5",
                               "2147483648",
                               "-2147483649",
                               "$1F",
                               "0x10",
                               "\t7",
                               "1e3",
                               "99999999999999999999",
                               std::string("7\0x", 3)};
  for (const std::string& text : cases) {
    TextReader in(text + ";next");
    try {
      readNumber(in);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const SeminarError& error) {
      EXPECT_EQ(error.text(), NotANumber(text));
    }
    // The number is tried both before a separator and as the end of the line, since the end is
    // found differently from a ";".
    for (const std::string& line : {text + ";next", text}) {
      LineFields fields(line);
      try {
        fields.nextNumber();
        ADD_FAILURE() << "the line's reader accepted '" << line << "'";
      } catch (const SeminarError& error) {
        EXPECT_EQ(error.text(), NotANumber(text));
      }
    }
  }
}

// The line's reader looks for ";" eight bytes at a time: fields of every
// length around that, with bytes above 7F, split as one at a time would.
TEST(LineFields, SplitsFieldsOfEveryLengthAsTheReaderDoes) {
  // Lengths up to 18 put the first separator before, on and after the eight-byte steps at 8 and
  // 16.
  for (size_t first = 0; first <= 18; ++first)
    for (size_t second = 0; second <= 10; ++second) {
      const std::string a(first, '\x9A');
      // This gives "<", the byte next above ";", as a near miss for the search.
      const std::string b(second, ';' + 1);
      const std::string line = a + ";" + b + ";;" + a;
      LineFields fields(line);
      // The line has four fields, the third empty. The two extra empty strings check that reading
      // past the end goes on giving "".
      for (const std::string& expected : {a, b, std::string(), a, std::string(), std::string()})
        EXPECT_EQ(fields.next(), expected) << first << ", " << second;
      TextReader in(line + "\r\nx");
      // Looking at the whole line must not consume it: the fields are then read from its start.
      EXPECT_EQ(in.line(), line);
      for (const std::string& expected : {a, b, std::string(), a, std::string()}) EXPECT_EQ(in.nextField(), expected);
      in.skipLine();
      EXPECT_EQ(in.nextField(), "x");
    }
}

TEST(readNumber, ALongFieldIsQuotedCutWithAnEllipsis) {
  struct Case {
    size_t length;
    std::string quoted;
  };
  const std::string limit(kQuotedTextLimit, 'x');
  // A field of exactly the limit is quoted whole; one byte more and it is cut to the limit with
  // the ellipsis added. The field of a megabyte gives the same short message.
  const Case cases[] = {
      {kQuotedTextLimit, limit},
      {kQuotedTextLimit + 1, limit + "\x85"},  // the ellipsis in Windows-1250
      {size_t{1} << 20, limit + "\x85"},
  };
  for (const Case& c : cases) {
    TextReader in(std::string(c.length, 'x') + ";next");
    try {
      readNumber(in);
      ADD_FAILURE() << "accepted a field of " << c.length;
    } catch (const SeminarError& error) {
      EXPECT_EQ(error.text(), NotANumber(c.quoted)) << c.length;
    }
  }
}

TEST(TextReader, BytesHiddenByTheEndMarkAreCountedUnlessOnlyLineEndsFollow) {
  struct Case {
    const char* name;
    std::string bytes;
    // Counts the bytes after the first 1A, or 0 if they are only line ends. Once other text
    // follows, its line ends count too: "b;c\r\n" is 5 and "\r\nz" is 3.
    size_t hidden;
  };
  const Case cases[] = {
      {"no mark", "a;b\r\nc\r\n", 0},
      {"mark at the end", "a\r\n\x1A", 0},
      {"only line ends after the mark", "a\r\n\x1A\r\n\n\r", 0},
      {"a line after the mark",
       "a\r\n\x1A"
       "b;c\r\n",
       5},
      {"a second mark counts too", "a\x1A\x1A", 1},
      {"line ends then text", "\x1A\r\nz", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(TextReader(c.bytes).bytesHiddenByEndMark(), c.hidden) << c.name;
}

TEST(TextReader, AStreamThatFailsRaisesAnError) {
  std::string bytes(100000, 'x');
  FailingInBuf buffer(bytes, 70000);
  std::istream in(&buffer);
  EXPECT_THROW(TextReader(readAllBytes(in)), SeminarError);

  std::istringstream good("a;b\r\n");
  TextReader reader = TextReader(readAllBytes(good));
  EXPECT_EQ(readField(reader), "a");

  // Read in blocks, the error comes when the block that fails is reached.
  FailingInBuf failing(std::string(1000, 'x') + "\r\n" + std::string(1000, 'y'), 1500);
  std::istream broken(&failing);
  try {
    TextReader blocks(broken, nullptr, 64);
    blocks.skipLine();
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::ReadError);
  }
}

namespace {

// Every field of every line as the reader gives them, lines apart.
std::string AllFields(TextReader& in) {
  std::string all;
  while (!in.atEnd()) {
    // The body runs before the test, so a blank line gives one empty field and is not lost from
    // the result.
    do {
      all += in.nextField();
      all += '|';
    } while (!in.atLineEnd() && !in.atEnd());
    in.skipLine();
    all += '\n';
  }
  return all;
}

}  // namespace

// A large file is read from its stream a block at a time; lines, line ends
// and end marks that fall across blocks must read as with the bytes in hand.
TEST(TextReader, AStreamReadInBlocksReadsLikeTheBytesInHand) {
  const std::string texts[] = {
      "",
      "a;b\r\nc;d\r\n",
      "a;b\rc\r\r\n\n;x",
      std::string(40, 'x') + ";y\r\nz",
      "a\r\n\x1A"
      "b;c\r\n",
      "\x1A\r\n",
      "a;b",
      "\r\n\r\n;\r",
      "Ema;\x8A\x9D\r\n\x1A\r\n\n\r",
  };
  for (const std::string& text : texts) {
    TextReader whole(text);
    // Taken before any field is read, since it is the count of lines still ahead.
    const size_t lines = whole.linesAhead();
    const std::string fields = AllFields(whole);
    TextReader counting(text);
    size_t read = 0;
    for (; !counting.atEnd(); counting.skipLine()) ++read;
    EXPECT_EQ(lines, read) << "the count ahead is the lines the reader then reads, in " << testing::PrintToString(text);
    // Blocks of one byte part each CR from its LF, and the other small sizes move the cuts to
    // other places in the texts.
    for (const size_t block : {1, 2, 3, 4, 5, 8, 64}) {
      SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(text) << ", blocks of " << block);
      std::istringstream stream(text);
      ContentHash hash;
      TextReader blocks(stream, &hash, block);
      // Counting scans the stream ahead and must return to where it was: the fields still come out
      // in full, and the hash below shows no byte taken twice.
      EXPECT_EQ(blocks.linesAhead(), lines);
      EXPECT_EQ(AllFields(blocks), fields);
      EXPECT_EQ(blocks.bytesHiddenByEndMark(), whole.bytesHiddenByEndMark());
      EXPECT_EQ(hash.value(), contentHash(text)) << "every byte is hashed, past the end mark too";
      // A stream that cannot go back is read the same, without the count.
      FailingInBuf unseekable(text, text.size());
      std::istream once(&unseekable);
      TextReader forward(once, nullptr, block);
      EXPECT_EQ(AllFields(forward), fields);
    }
  }
}

TEST(TextReader, ReadsTheWholeStreamWhateverSizeItExpected) {
  const std::string bytes = std::string(70000, 'x') + "\x9A";
  // The expected size is only a hint: none, far too small, exact and 5000 too large must give the
  // same bytes, neither cut nor padded.
  for (const size_t expected : {size_t{0}, size_t{10}, bytes.size(), bytes.size() + 5000}) {
    std::istringstream in(bytes);
    EXPECT_EQ(readAllBytes(in, expected), bytes) << "expected " << expected;
  }
}

TEST(TextWriter, WritesTextAndCrLf) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  out.writeLine("a;b");
  out.write("c");
  out.endLine();
  EXPECT_EQ(bytes.str(), "a;b\r\nc\r\n");
}

TEST(TextWriter, AFullDeviceRaisesDiskFull) {
  FailingOutBuf buffer(5);
  std::ostream stream(&buffer);
  TextWriter out(stream);
  // Three bytes fit into the device's five, so this call stands outside the try and must not
  // throw. The next line needs four more and its line end, which is past the limit.
  out.write("abc");
  try {
    out.writeLine("defg");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::DiskFull);
  }
}
