#pragma once
// A batch of messages, one per recipient, sent through a transport with the
// send log written around each, or written as .eml files. The messages
// are made whole before the batch starts, so the sending (on a thread of
// its own in the window) reads nothing but them.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mail/mime.h"
#include "mail/send_log.h"
#include "mail/transport.h"

struct OutgoingMail {
  std::string label;  // whom it is for, as the window shows it (UTF-8)
  MailMessage message;
  std::string bytes;          // rendered (renderMessage)
  std::string recipientHash;  // recipientHash(message.to.address)
  std::string contentHash;    // of the message rendered without its date and id
};

// Renders the message and takes its hashes.
OutgoingMail outgoingMail(std::string label, MailMessage message, const MessageStamp& stamp);

// Which messages of a batch made again are still to go, after the last
// batch of the same kind in the log: the ones accepted are not sent again,
// nor the uncertain ones (started without a result) unless the user says so.
struct ResumePlan {
  std::vector<size_t> toSend;
  std::vector<size_t> uncertain;
  std::vector<size_t> accepted;
};
ResumePlan planResume(const LoggedBatch& logged, const std::vector<OutgoingMail>& mails);

struct BatchControl {
  // Before each message: how many are done, of how many, and whom the next is for.
  std::function<void(size_t done, size_t total, const std::string& label)> progress;
  // Set from another thread: the batch stops after the current message.
  const std::atomic<bool>* stop = nullptr;
  // The pause between two messages (the server's limit of messages a minute).
  std::chrono::milliseconds gap{0};
};

struct SendFailure {
  std::string label;
  SendStatus status = SendStatus::Refused;
  std::string reply;
};

struct BatchResult {
  size_t accepted = 0;
  size_t attempted = 0;
  std::vector<SendFailure> failures;
  bool stopped = false;  // by the user
  bool broken = false;   // the server was lost: the rest was not tried
};

// Sends the chosen messages of mails in order, each logged (synced) before
// it is handed to the transport and its result after. A refusal goes on to
// the next recipient; a lost server ends the batch.
BatchResult sendBatch(SendLog& log, const std::string& batchId, MailTransport& transport,
                      const std::vector<OutgoingMail>& mails, const std::vector<size_t>& chosen,
                      const BatchControl& control);

// The gap for a limit of messages a minute (0: none).
std::chrono::milliseconds gapForRate(int perMinute);

// One NNN-recipient.eml file per message in the folder; returns the files.
std::vector<std::filesystem::path> writeEmlFiles(const std::filesystem::path& folder,
                                                 const std::vector<OutgoingMail>& mails);

// The Slovak text of a failure, naming the recipient and the server's reply.
std::string failureText(const SendFailure& failure);  // UTF-8
