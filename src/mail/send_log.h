#pragma once
// The send log beside the semester (.NAME.mail-log): every message of a
// batch is written to it, and synced, before it goes to the server, and its
// result after. So a batch broken by a crash, a kill or a lost connection
// can be taken up again without sending anybody a message twice: a message
// started without a result may have reached its recipient and is left to
// the user. The log holds no address or text, only their hashes; the
// server's replies are kept with any address in them masked.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

enum class SendStatus {
  Started,     // written to the log, no result known: uncertain
  Accepted,    // the server took it
  Refused,     // the server refused it
  NotReached,  // the server was not reached or the connection broke
};

struct LoggedMessage {
  std::string contentHash;
  SendStatus status = SendStatus::Started;
  std::string reply;
};

struct LoggedBatch {
  std::string id;
  std::string kind;
  int series = 0;
  size_t planned = 0;
  // By the recipient's hash (recipientHash).
  std::map<std::string, LoggedMessage> messages;
  size_t accepted() const;
  // Not every planned message was accepted.
  bool unfinished() const { return accepted() < planned; }
};

// The hash the log knows a recipient by: of the address in lower case.
std::string recipientHash(std::string_view address);

class SendLog {
 public:
  explicit SendLog(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  // The last batch of the kind and series the log holds.
  std::optional<LoggedBatch> lastBatch(std::string_view kind, int series) const;
  // A new batch of planned messages; returns its id.
  std::string beginBatch(std::string_view kind, int series, size_t planned);
  void recordStart(std::string_view batchId, std::string_view recipient, std::string_view contentHash);
  void recordResult(std::string_view batchId, std::string_view recipient, SendStatus status, std::string_view reply);

 private:
  void append(const std::string& line);
  std::filesystem::path path_;
};

// The log of a semester file: .NAME.mail-log in its folder.
std::filesystem::path sendLogFor(const std::filesystem::path& semesterFile);

// A server's reply as the log and the messages keep it: one line, every
// word holding an "@" masked.
std::string maskedReply(std::string_view reply);
