/*
 * Keeps the log as lines of tab-separated fields: a B line opens a batch, and S, A, R and N lines
 * give the start or the result of one message in it. beginBatch comes first, since its id ties the
 * other lines to the batch, and recordStart comes before recordResult, because a start line resets
 * what is known of the message. Lines are only ever appended; lastBatch finds the present state by
 * replaying them in order.
 */
#include "mail/send_log.h"

#include <chrono>
#include <random>
#include <vector>

#include "files/file_read.h"
#include "files/safe_save.h"
#include "mail/sha256.h"

namespace {

// Empty fields are kept, so a result line with an empty reply still has its four fields. The views
// point into the line's own bytes, which must outlive them.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  while (true) {
    const size_t tab = line.find('\t');
    out.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line.remove_prefix(tab + 1);
  }
}

char statusLetter(SendStatus status) {
  switch (status) {
    case SendStatus::Accepted: return 'A';
    case SendStatus::Refused: return 'R';
    case SendStatus::NotReached: return 'N';
    case SendStatus::Started: break;
  }
  return 'S';
}

}  // namespace

size_t LoggedBatch::accepted() const {
  size_t count = 0;
  for (const auto& [recipient, message] : messages) count += message.status == SendStatus::Accepted;
  return count;
}

std::string recipientHash(std::string_view address) {
  std::string lower(address);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return sha256Hex(lower);
}

std::string maskedReply(std::string_view reply) {
  std::string out;
  for (const char c : reply) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  // The whole word around the "@" goes: "550 <a@b> unknown" becomes "550 *** unknown". The search
  // resumes inside the asterisks, which hold no "@", so it always ends.
  for (size_t at = out.find('@'); at != std::string::npos; at = out.find('@', at + 1)) {
    size_t start = at, end = at;
    while (start > 0 && out[start - 1] != ' ') --start;
    while (end < out.size() && out[end] != ' ') ++end;
    out.replace(start, end - start, "***");
    at = start;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::filesystem::path sendLogFor(const std::filesystem::path& semesterFile) {
  std::filesystem::path name = semesterFile.filename();
  name += ".mail-log";
  // A semester file "jar.dat" gets the log ".jar.dat.mail-log"; the extension stays, so files that
  // differ only in it have separate logs.
  return semesterFile.parent_path() / std::filesystem::path(".").concat(name.native());
}

std::optional<LoggedBatch> SendLog::lastBatch(std::string_view kind, int series) const {
  if (!fileExists(path_)) return std::nullopt;
  const std::string bytes = readWholeFile(path_);
  std::map<std::string, LoggedBatch, std::less<>> batches;
  std::string last;
  std::string_view rest = bytes;
  // A line without its end is one a crash cut short: it is not read.
  for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    const std::vector<std::string_view> f = fields(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    if (f.size() == 5 && f[0] == "B") {
      // A batch of another kind or series never enters the map, so its message lines find no batch
      // below and are passed over.
      if (f[2] != kind || f[3] != std::to_string(series)) continue;
      LoggedBatch batch{std::string(f[1]), std::string(f[2]), series, std::stoul(std::string(f[4])), {}};
      last = batch.id;
      batches[last] = std::move(batch);
    } else if (f.size() == 4 && f[0].size() == 1) {
      const auto batch = batches.find(f[1]);
      if (batch == batches.end()) continue;
      LoggedMessage& message = batch->second.messages[std::string(f[2])];
      switch (f[0][0]) {
        // A second start for the same recipient wipes the earlier result: the message is uncertain
        // again until a new result line follows.
        case 'S': message = {std::string(f[3]), SendStatus::Started, {}}; break;
        case 'A': message.status = SendStatus::Accepted; message.reply = f[3]; break;
        case 'R': message.status = SendStatus::Refused; message.reply = f[3]; break;
        case 'N': message.status = SendStatus::NotReached; message.reply = f[3]; break;
        default: break;
      }
    }
  }
  // No B line matched the kind and series.
  if (last.empty()) return std::nullopt;
  return batches[last];
}

std::string SendLog::beginBatch(std::string_view kind, int series, size_t planned) {
  std::random_device random;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The time in milliseconds and a random number below 1000000. The id holds no tab, so it fits in
  // one field.
  const std::string id = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
                         std::to_string(random() % 1000000);
  append("B\t" + id + "\t" + std::string(kind) + "\t" + std::to_string(series) + "\t" + std::to_string(planned));
  return id;
}

void SendLog::recordStart(std::string_view batchId, std::string_view recipient, std::string_view contentHash) {
  append("S\t" + std::string(batchId) + "\t" + std::string(recipient) + "\t" + std::string(contentHash));
}

void SendLog::recordResult(std::string_view batchId, std::string_view recipient, SendStatus status,
                           std::string_view reply) {
  std::string masked = maskedReply(reply);
  for (char& c : masked)
    if (c == '\t') c = ' ';
  append(std::string(1, statusLetter(status)) + "\t" + std::string(batchId) + "\t" + std::string(recipient) + "\t" +
         masked);
}

// The line end goes out last, in the same call as the line; lastBatch takes a line without it as
// unfinished.
void SendLog::append(const std::string& line) { appendDurably(path_, line + "\n"); }
