/*
 * Prepares messages, sends them one by one with a log entry on both sides of each, or writes them
 * to disk instead. outgoingMail comes first, since the other steps use the bytes and hashes it
 * stores. planResume compares those hashes with an earlier batch and gives indexes into the list
 * of mails, the same kind of indexes sendBatch takes as its choice. The log links the two: what
 * sendBatch records is what a later plan is made from.
 */
#include "mail/batch.h"

#include <thread>

#include "files/safe_save.h"
#include "mail/sha256.h"

OutgoingMail outgoingMail(std::string label, MailMessage message, const MessageStamp& stamp) {
  OutgoingMail mail;
  mail.label = std::move(label);
  mail.bytes = renderMessage(message, stamp);
  mail.recipientHash = recipientHash(message.to.address);
  // Rendered a second time with a fixed stamp, so the same message made at another time keeps the
  // same content hash.
  mail.contentHash = sha256Hex(renderMessage(message, MessageStamp{0, "-"}));
  // Moved last, because the renderings and the recipient's hash above still read it.
  mail.message = std::move(message);
  return mail;
}

// Each index lands in exactly one list, in the order of mails. A recipient the log does not know,
// or whose last status is neither Accepted nor Started, is to be sent.
ResumePlan planResume(const LoggedBatch& logged, const std::vector<OutgoingMail>& mails) {
  ResumePlan plan;
  for (size_t i = 0; i < mails.size(); ++i) {
    const auto found = logged.messages.find(mails[i].recipientHash);
    if (found == logged.messages.end()) plan.toSend.push_back(i);
    else if (found->second.status == SendStatus::Accepted) plan.accepted.push_back(i);
    else if (found->second.status == SendStatus::Started) plan.uncertain.push_back(i);
    else plan.toSend.push_back(i);
  }
  return plan;
}

std::chrono::milliseconds gapForRate(int perMinute) {
  // Whole milliseconds, rounded down: 7 a minute gives 8571 ms, and a limit above 60000 gives no
  // gap.
  return perMinute <= 0 ? std::chrono::milliseconds(0) : std::chrono::milliseconds(60000 / perMinute);
}

// Every index in chosen must lie within mails; it is used unchecked.
BatchResult sendBatch(SendLog& log, const std::string& batchId, MailTransport& transport,
                      const std::vector<OutgoingMail>& mails, const std::vector<size_t>& chosen,
                      const BatchControl& control) {
  BatchResult result;
  auto stopAsked = [&] { return control.stop && control.stop->load(); };
  for (size_t k = 0; k < chosen.size(); ++k) {
    if (stopAsked()) {
      result.stopped = true;
      break;
    }
    // No pause before the first message.
    if (k > 0 && control.gap.count() > 0) {
      // Waited in short steps, so that a stop is taken at once.
      const auto until = std::chrono::steady_clock::now() + control.gap;
      while (std::chrono::steady_clock::now() < until && !stopAsked())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (stopAsked()) {
        result.stopped = true;
        break;
      }
    }
    const OutgoingMail& mail = mails[chosen[k]];
    if (control.progress) control.progress(k, chosen.size(), mail.label);
    // The order matters: if the program ends between this entry and the result, the log holds a
    // start alone, which planResume lists as uncertain rather than to be sent.
    log.recordStart(batchId, mail.recipientHash, mail.contentHash);
    ++result.attempted;
    const SendOutcome outcome = transport.send(mail.message.from.address, mail.message.to.address, mail.bytes);
    log.recordResult(batchId, mail.recipientHash, outcome.status, outcome.reply);
    if (outcome.status == SendStatus::Accepted) {
      ++result.accepted;
      continue;
    }
    result.failures.push_back({mail.label, outcome.status, maskedReply(outcome.reply)});
    // The messages after this one get no log entry from this batch.
    if (outcome.status == SendStatus::NotReached) {
      result.broken = true;
      break;
    }
  }
  // A closing report with no label; after a stop or a lost server its count is below the total.
  if (control.progress) control.progress(result.attempted, chosen.size(), {});
  return result;
}

// The number in front keeps names apart even when two addresses are equal or become equal once
// their other characters turn into "_". The paths come back in the order of mails.
std::vector<std::filesystem::path> writeEmlFiles(const std::filesystem::path& folder,
                                                 const std::vector<OutgoingMail>& mails) {
  std::vector<std::filesystem::path> files;
  for (size_t i = 0; i < mails.size(); ++i) {
    std::string name = std::to_string(i + 1);
    // Pads to three digits: "7" becomes "007" and "1000" stays. Without the test the unsigned
    // subtraction would wrap for four digits.
    name.insert(0, name.size() < 3 ? 3 - name.size() : 0, '0');
    name += '-';
    // The address's letters that every file system takes.
    for (const char c : mails[i].message.to.address)
      name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
                  ? c
                  : '_';
    files.push_back(folder / (name + ".eml"));
    writeWholeFile(files.back(), mails[i].bytes);
  }
  return files;
}

// Any status but NotReached is worded as a refusal, and an empty reply gets a phrase of its own so
// the sentence stays whole.
std::string failureText(const SendFailure& failure) {
  const std::string reply = failure.reply.empty() ? std::string("bez odpovede") : failure.reply;
  if (failure.status == SendStatus::NotReached)
    return "Správa pre " + failure.label + " neodišla: server sa nepodarilo zastihnúť (" + reply + ").";
  return "Server odmietol správu pre " + failure.label + ": " + reply;
}
