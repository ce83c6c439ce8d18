/*
 * Runs batch mailing end to end without a network: built messages go through sendBatch to a
 * scripted server, while each start and result lands in a SendLog kept in a scratch folder. The
 * log is then read back with lastBatch, and planResume sorts the same mails into accepted,
 * uncertain and still to send, which a second sendBatch under the same id can finish. Templates,
 * settings and .eml files are checked on their own, mostly by writing them out, reading them back
 * and comparing.
 */
#include "mail/batch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/file_read.h"
#include "mail/mail_settings.h"
#include "mail/mail_template.h"
#include "records/error.h"
#include "support/scratch_folder.h"

namespace {

// A server that answers each recipient as told, and breaks off when told.
class ScriptedTransport : public MailTransport {
 public:
  std::map<std::string, SendOutcome> answers;
  std::vector<std::string> received;  // recipients, in order
  SendOutcome send(std::string_view, std::string_view to, std::string_view) override {
    const auto found = answers.find(std::string(to));
    // A scripted answer returns before the recipient is noted, so received lists just the
    // addresses that had no entry in answers and were accepted by default.
    if (found != answers.end()) return found->second;
    received.emplace_back(to);
    return {SendStatus::Accepted, "250 OK"};
  }
};

// The address doubles as display name, and the stamp is 0 plus the address, so nothing in a mail
// depends on a clock or a counter.
std::vector<OutgoingMail> mailsTo(const std::vector<std::string>& addresses) {
  std::vector<OutgoingMail> mails;
  for (const std::string& address : addresses) {
    MailMessage message;
    message.from = {"Seminár", "seminar@example.org"};
    message.to = {address, address};
    message.subject = "Výsledky";
    message.text = "text for " + address;
    mails.push_back(outgoingMail(address, std::move(message), {0, address}));
  }
  return mails;
}

std::vector<size_t> all(size_t n) {
  std::vector<size_t> chosen(n);
  for (size_t i = 0; i < n; ++i) chosen[i] = i;
  return chosen;
}

TEST(SendLog, ABrokenBatchGoesOnWithWhatWasNotAccepted) {
  ScratchFolder folder;
  SendLog log(folder / ".zoln.csv.mail-log");
  const auto mails = mailsTo({"a@x.sk", "b@x.sk", "c@x.sk", "d@x.sk", "e@x.sk"});
  ScriptedTransport server;
  server.answers["b@x.sk"] = {SendStatus::Refused, "550 5.1.1 <b@x.sk>: no such user"};
  server.answers["d@x.sk"] = {SendStatus::NotReached, "Connection reset"};
  const std::string id = log.beginBatch("vysledky", 1, mails.size());
  // a and c are accepted, b is refused and the batch goes on, d is not reached and breaks it, so e
  // is never tried. That makes two accepted and two failures, b and d.
  const BatchResult first = sendBatch(log, id, server, mails, all(mails.size()), {});
  EXPECT_EQ(first.accepted, 2u);
  EXPECT_TRUE(first.broken);
  ASSERT_EQ(first.failures.size(), 2u);
  EXPECT_EQ(first.failures[0].reply, "550 5.1.1 *** no such user");
  EXPECT_EQ(failureText(first.failures[0]), "Server odmietol správu pre b@x.sk: 550 5.1.1 *** no such user");

  // The log holds no address, and another kind or series has no batch.
  const std::string bytes = readWholeFile(log.path());
  EXPECT_EQ(bytes.find("@x.sk"), std::string::npos);
  EXPECT_FALSE(log.lastBatch("vysledky", 2));
  EXPECT_FALSE(log.lastBatch("diplom", 1));

  const auto logged = log.lastBatch("vysledky", 1);
  ASSERT_TRUE(logged);
  EXPECT_TRUE(logged->unfinished());
  // With no scripted answers left the server accepts everyone, and an emptied received shows the
  // second run alone.
  server.answers.clear();
  server.received.clear();
  const ResumePlan plan = planResume(*logged, mails);
  EXPECT_EQ(plan.toSend, (std::vector<size_t>{1, 3, 4}));
  EXPECT_EQ(plan.accepted, (std::vector<size_t>{0, 2}));
  // Sending under the logged id completes the old batch instead of opening another, which is why
  // lastBatch no longer reports it as unfinished.
  sendBatch(log, logged->id, server, mails, plan.toSend, {});
  EXPECT_EQ(server.received, (std::vector<std::string>{"b@x.sk", "d@x.sk", "e@x.sk"}));
  EXPECT_FALSE(log.lastBatch("vysledky", 1)->unfinished());
}

TEST(SendLog, AMessageStartedWithoutAResultIsUncertainAndACutLineIsNotRead) {
  ScratchFolder folder;
  SendLog log(folder / "log");
  const auto mails = mailsTo({"a@x.sk", "b@x.sk", "c@x.sk"});
  const std::string id = log.beginBatch("diplom", 3, 3);
  log.recordStart(id, mails[0].recipientHash, mails[0].contentHash);
  log.recordResult(id, mails[0].recipientHash, SendStatus::Accepted, "250 OK");
  log.recordStart(id, mails[1].recipientHash, mails[1].contentHash);
  // A crash in the middle of the next line.
  writeBytes(log.path(), readWholeFile(log.path()) + "S\t" + id + "\t" + mails[2].recipientHash.substr(0, 9));
  // Mail 0 has a start and a result. Mail 1 has a start alone, so the server may already have it
  // and it must not be resent unasked. Mail 2 has a line cut after 9 hash characters with no line
  // end, which counts as never started.
  const ResumePlan plan = planResume(*log.lastBatch("diplom", 3), mails);
  EXPECT_EQ(plan.accepted, (std::vector<size_t>{0}));
  EXPECT_EQ(plan.uncertain, (std::vector<size_t>{1}));
  EXPECT_EQ(plan.toSend, (std::vector<size_t>{2}));
}

TEST(SendLog, StopTakesEffectAfterTheCurrentMessage) {
  ScratchFolder folder;
  SendLog log(folder / "log");
  const auto mails = mailsTo({"a@x.sk", "b@x.sk", "c@x.sk"});
  ScriptedTransport server;
  std::atomic<bool> stop{false};
  BatchControl control;
  control.stop = &stop;
  // The flag goes up when one message is reported done; the second still goes out and the third
  // does not. A report with any other count lowers it again, so sendBatch has to see the flag
  // before it reports 2.
  control.progress = [&](size_t done, size_t, const std::string&) { stop = done == 1; };
  const BatchResult result = sendBatch(log, log.beginBatch("sprava", 1, 3), server, mails, all(3), control);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(server.received.size(), 2u);
}

TEST(MailTemplates, MacrosTakeTheirValuesAsLetters) {
  const MacroValues values = {{"meno", "Jana \\body\r\nBcc: x"}, {"body", "12"}, {"bodyulohy", "1 2 -"}};
  // Values are inserted without a second expansion, so the \body inside meno stays as letters, and
  // its CR and LF each become a space to keep a subject on one line. \bodyulohy is matched by its
  // whole name, not as \body plus "ulohy", and a doubled backslash gives one literal backslash.
  EXPECT_EQ(expandMacros("\\meno: \\body, \\bodyulohy; \\\\body", values), "Jana \\body  Bcc: x: 12, 1 2 -; \\body");
  EXPECT_THROW(expandMacros("\\menoo", values), SeminarError);
  // The first line becomes the subject and the rest the text, with CRLF turned into LF;
  // mailTemplateFile turns it back.
  const MailTemplate parsed = parseMailTemplate("Predmet \\seria\r\nriadok 1\r\nriadok 2\r\n");
  EXPECT_EQ(parsed.subject, "Predmet \\seria");
  EXPECT_EQ(parsed.text, "riadok 1\nriadok 2\n");
  EXPECT_EQ(mailTemplateFile(parsed), "Predmet \\seria\r\nriadok 1\r\nriadok 2\r\n");
}

TEST(MailSettingsFile, RoundTripWithoutAPassword) {
  MailSettings settings;
  settings.server = "smtp.example.org";
  settings.port = 465;
  settings.security = MailSecurity::Tls;
  settings.user = "org";
  settings.senderName = "Semin\xe1r";
  settings.senderAddress = "seminar@example.org";
  settings.perMinute = 0;
  settings.caFile = "/etc/ca.pem";
  const std::string text = mailSettingsText(settings);
  const MailSettings back = parseMailSettings(text);
  EXPECT_EQ(mailSettingsText(back), text);
  EXPECT_EQ(back.perMinute, 0);
  EXPECT_EQ(back.security, MailSecurity::Tls);
  // A password typed into the file by hand is not taken.
  EXPECT_EQ(mailSettingsText(parseMailSettings(text + "heslo=tajne\r\n")), text);
  // A negative rate is not taken and reads as 20, whereas the 0 above is a value of its own and
  // survives.
  EXPECT_EQ(parseMailSettings("port=abc\nsprav_za_minutu=-3\n").perMinute, 20);
  // A line break in the name must not reach the file as one, or its second half would be read as a
  // server setting.
  settings.senderName = "Org\nserver=evil.example.org";
  EXPECT_EQ(parseMailSettings(mailSettingsText(settings)).server, "smtp.example.org");
  // Any 127.x.y.z counts as loopback, but a host name that merely starts with 127 does not.
  for (const char* local : {"127.0.0.1", "127.1.2.3", "localhost", "::1"}) EXPECT_TRUE(isLoopbackHost(local)) << local;
  for (const char* remote : {"127.example.org", "127.0.0.1.example.org", "smtp.example.org", "10.0.0.1"})
    EXPECT_FALSE(isLoopbackHost(remote)) << remote;
}

TEST(EmlFiles, OnePerMessageNamedByTheRecipient) {
  ScratchFolder folder;
  const auto mails = mailsTo({"a@x.sk", "b/../c@x.sk"});
  const auto files = writeEmlFiles(folder.path(), mails);
  ASSERT_EQ(files.size(), 2u);
  // The number is the position from 1, padded to three digits. The slashes and the @ become
  // underscores, so the recipient's "/../" cannot lead out of the folder.
  EXPECT_EQ(files[1].filename().string(), "002-b_.._c_x.sk.eml");
  EXPECT_EQ(readWholeFile(files[0]), mails[0].bytes);
}

}  // namespace
