/*
 * Renders messages and examines the resulting bytes as a mail server would see them. Names and
 * subjects containing line breaks, long runs or ready-made encoded words go through renderMessage,
 * and the headers are split back into lines to prove that nothing escaped its field. The encoders,
 * address check, date and hash beneath it are then tested directly against worked values.
 */
#include "mail/mime.h"

#include <gtest/gtest.h>

#include <string>

#include "mail/sha256.h"

namespace {

// The headers of a rendered message, up to the blank line.
std::string headersOf(const std::string& message) { return message.substr(0, message.find("\r\n\r\n") + 2); }

MailMessage sample(std::string name, std::string subject) {
  MailMessage message;
  message.from = {"Seminár", "seminar@example.org"};
  message.to = {std::move(name), "jana@example.org"};
  message.subject = std::move(subject);
  message.text = "Ahoj Jana,\nbody: 5 4 -\n";
  return message;
}

TEST(MailMessage, HostileNamesAndSubjectsStayInTheirField) {
  const std::string longName(300, 'x');
  struct Case {
    std::string name, subject;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Jana\r\nBcc: all@example.org", "Výsledky\r\nBcc: all@example.org"},
           {"Eva: Novák\n", "Subject: two"},
           {"Ľubomír Šťastný", "=?UTF-8?B?QmNjOg==?="},
           {longName, longName},
           {"\"quoted\\\"", "tab\there"}}) {
    const std::string headers = headersOf(renderMessage(sample(c.name, c.subject), {0, "id@example.org"}));
    // Every header line is a field of ours or a folded continuation.
    size_t lines = 0;
    // headersOf keeps the CRLF of the last header, so find succeeds for each line and the loop
    // ends exactly at the end of the string.
    for (size_t start = 0; start < headers.size();) {
      const size_t end = headers.find("\r\n", start);
      const std::string line = headers.substr(start, end - start);
      EXPECT_LE(line.size(), 78u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos);
      EXPECT_EQ(line.find('\r'), std::string::npos);
      // A leading space marks a folded continuation, which belongs to the field above and is not
      // counted.
      if (line[0] != ' ') {
        ++lines;
        const std::string field = line.substr(0, line.find(':'));
        EXPECT_TRUE(field == "From" || field == "To" || field == "Subject" || field == "Date" ||
                    field == "Message-ID" || field == "MIME-Version" || field == "Content-Type" ||
                    field == "Content-Transfer-Encoding")
            << line;
      }
      start = end + 2;
    }
    // One line for each of the eight names allowed above; a Bcc smuggled in through a name would
    // fail the name check and make nine.
    EXPECT_EQ(lines, 8u) << c.name;
  }
}

TEST(MailMessage, EncodedWordsKeepCharactersWhole) {
  // Two-byte letters across the 45-byte chunks: no word may end inside one.
  std::string name;
  for (int i = 0; i < 40; ++i) name += "ž";
  const std::string words = encodedWords(name);
  EXPECT_EQ(words.substr(0, 10), "=?UTF-8?B?");
  EXPECT_NE(words.find("\r\n =?UTF-8?B?"), std::string::npos);
  // 36 bytes hold 18 whole letters; 35 would hold 17 and a half.
  EXPECT_EQ(words.substr(0, words.find("?=") + 2).size(), 10u + 48u + 2u);
  for (int i = 0; i < 5; ++i) name.insert(0, "a");
  const std::string shifted = encodedWords(name);
  // 5 + 2*15 = 35 bytes and half a letter: the first word takes 35.
  EXPECT_EQ(shifted.substr(shifted.find("?=") - 1, 1), "=");
}

TEST(MailMessage, QuotedPrintable) {
  struct Case {
    std::string text, encoded;
  };
  // A space before a line end is written =20 because mail servers may strip it. A dot that opens a
  // line becomes =2E, as a lone dot ends the message in SMTP. Of 80 letters, 75 and the soft break
  // "=" fill the 76 characters a line may have.
  for (const Case& c : std::initializer_list<Case>{
           {"a=b", "a=3Db"},
           {"Šú", "=C5=A0=C3=BA"},
           {"end \nnext", "end=20\r\nnext"},
           {".\r\n.x", "=2E\r\n=2Ex"},
           {std::string(80, 'a'), std::string(75, 'a') + "=\r\n" + std::string(5, 'a')}}) {
    EXPECT_EQ(quotedPrintable(c.text), c.encoded) << c.text;
  }
}

TEST(MailMessage, AttachmentsArePartsWithTheirNames) {
  MailMessage message = sample("Jana", "Diplom");
  // The length is given because the data holds a NUL, at which a plain literal would be cut.
  message.attachments.push_back({"diplom.pdf", "application/pdf", std::string("%PDF\0\xff", 6)});
  const std::string text = renderMessage(message, {0, "1@example.org"});
  EXPECT_NE(text.find("Content-Type: multipart/mixed; boundary=\"=_seminar_"), std::string::npos);
  EXPECT_NE(text.find("Content-Disposition: attachment; filename=\"diplom.pdf\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("JVBERgD/\r\n"), std::string::npos);
}

TEST(MailMessage, Addresses) {
  for (const char* good : {"a@b.sk", "jana.novak+seminar@mail.example.org"}) EXPECT_TRUE(isValidMailAddress(good));
  for (const char* bad : {"", "a", "@b", "a@", "a@@b", "a b@c", "a@b\r\nRCPT TO:<x@y>", "a<b@c", "a@b..c",
                          "a@.b", "jána@b.sk", "a,b@c"})
    EXPECT_FALSE(isValidMailAddress(bad)) << bad;
}

TEST(MailMessage, DateAndHash) {
  EXPECT_EQ(rfc5322Date(0), "Thu, 1 Jan 1970 00:00:00 +0000");
  EXPECT_EQ(rfc5322Date(1797310800), "Tue, 15 Dec 2026 05:00:00 +0000");
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // 56 bytes plus the 0x80 byte and the 8-byte length make 65, so the padding spills into a second
  // 64-byte block.
  EXPECT_EQ(sha256Hex(std::string(56, 'a')).substr(0, 8), "b35439a4");
}

}  // namespace
