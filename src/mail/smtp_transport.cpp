/*
 * Sends finished messages through one libcurl handle, which lives as long as the transport. The
 * constructor checks the settings before it makes the handle. Each send sets the options, lets
 * readUpload feed the message and watchReplies collect the server's answers, and then turns curl's
 * code and those answers into a SendOutcome. The handle and the replies are shared by all sends of
 * a transport, so two threads must not send through the same one at once.
 */
#include "mail/smtp_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "records/cp1250.h"
#include "records/error.h"

namespace {

struct Upload {
  std::string_view bytes;
  size_t sent = 0;
};

// curl calls this again and again, with room for size * count bytes. Once everything is sent it
// returns 0, which curl takes as the end of the message.
size_t readUpload(char* buffer, size_t size, size_t count, void* data) {
  auto* upload = static_cast<Upload*>(data);
  const size_t n = std::min(size * count, upload->bytes.size() - upload->sent);
  std::copy_n(upload->bytes.data() + upload->sent, n, buffer);
  upload->sent += n;
  return n;
}

// The server's replies, as curl sees them come in; what the program sends
// (the login among it) is never looked at.
struct Replies {
  std::string last;
  std::string lastRefusal;  // the last of 4xx or 5xx: what failed, before curl's QUIT
};

int watchReplies(CURL*, curl_infotype type, char* data, size_t size, void* seen) {
  if (type != CURLINFO_HEADER_IN) return 0;
  // curl's data has no closing zero, so the length has to be given.
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  auto* replies = static_cast<Replies*>(seen);
  replies->last = line;
  if (!line.empty() && (line[0] == '4' || line[0] == '5')) replies->lastRefusal = line;
  return 0;
}

void globalInit() {
  // curl's global state must be ready before the first handle is made; a second thread arriving
  // here waits until the first has finished.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct SmtpTransport::Curl {
  CURL* handle = nullptr;
  MailSettings settings;
  std::string password;
  Replies replies;
};

void checkMailSettings(const MailSettings& settings, bool withPassword) {
  if (settings.server.empty()) throw SeminarError(win1250("V nastaveniach pošty chýba server."));
  // The server's name becomes part of a URL: nothing that would end it.
  for (const char c : settings.server)
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view(".-:[]").find(c) == std::string_view::npos)
      throw SeminarError(win1250("Server pošty '") + settings.server + win1250("' nie je názov ani adresa počítača."));
  if (settings.senderAddress.empty()) throw SeminarError(win1250("V nastaveniach pošty chýba adresa odosielateľa."));
  if (settings.security == MailSecurity::None) {
    if (!isLoopbackHost(settings.server))
      throw SeminarError(win1250("Bez šifrovania (TLS) program posiela poštu len cez server na tomto počítači (") +
                         settings.server + ").");
    // A user name alone is refused too, even when no password came with it.
    if (withPassword || !settings.user.empty())
      throw SeminarError(win1250("Heslo program nepošle nešifrovaným spojením: zvoľte STARTTLS alebo TLS."));
  }
}

SmtpTransport::SmtpTransport(const MailSettings& settings, std::string password) : curl_(std::make_unique<Curl>()) {
  // Comes first, so that bad settings raise their error before there is a handle to release.
  checkMailSettings(settings, !password.empty());
  globalInit();
  curl_->settings = settings;
  curl_->password = std::move(password);
  curl_->handle = curl_easy_init();
  if (!curl_->handle) throw SeminarError(win1250("Knižnicu libcurl sa nepodarilo spustiť."));
}

SmtpTransport::~SmtpTransport() {
  if (curl_->handle) curl_easy_cleanup(curl_->handle);
  // The password does not outlive the transport in memory it gave back.
  std::fill(curl_->password.begin(), curl_->password.end(), '\0');
}

SendOutcome SmtpTransport::send(std::string_view from, std::string_view to, std::string_view message) {
  CURL* curl = curl_->handle;
  const MailSettings& s = curl_->settings;
  // The options are set anew for each message on the same handle, which
  // keeps its connection open between them.
  const bool tls = s.security == MailSecurity::Tls;
  const std::string url = std::string(tls ? "smtps://" : "smtp://") + s.server + ":" + std::to_string(s.port);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(s.security == MailSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes curl compare the certificate's name with the server's, beyond checking who
  // issued it.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, s.caFile.c_str());
  if (!s.user.empty() && s.security != MailSecurity::None) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, s.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, curl_->password.c_str());
  }
  const std::string sender = "<" + std::string(from) + ">";
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.c_str());
  const std::string recipient = "<" + std::string(to) + ">";
  // curl copies the strings it is given but not this list, so the list must live until the
  // transfer is over and is freed only then. The next send sets a new one before the handle is
  // used again.
  curl_slist* recipients = curl_slist_append(nullptr, recipient.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  // curl keeps only a pointer to this local, and the upload only views the message; both must stay
  // in place until curl_easy_perform returns.
  Upload upload{message, 0};
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Cleared for each message, so that an earlier refusal is not taken for an answer to this one.
  curl_->replies = {};
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, watchReplies);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &curl_->replies);
  // curl calls the debug function only in verbose mode; without this line no reply would be seen.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  // Stays 0 when no reply code came, which rules out a refusal below.
  long response = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
  SendOutcome outcome;
  const Replies& replies = curl_->replies;
  // A refusal needs both a code and a matching reply: 550 with "550 no such user" is Refused. A
  // denied login or failed TLS counts as NotReached even with a code, since it concerns the
  // connection and not this message.
  if (code == CURLE_OK) {
    outcome.status = SendStatus::Accepted;
    outcome.reply = replies.last;
  } else if (response >= 400 && code != CURLE_LOGIN_DENIED && code != CURLE_USE_SSL_FAILED &&
             replies.lastRefusal.starts_with(std::to_string(response))) {
    // The server answered this message with a refusal; the connection was
    // there, so the next message may go.
    outcome.status = SendStatus::Refused;
    outcome.reply = replies.lastRefusal;
  } else {
    outcome.status = SendStatus::NotReached;
    // The refusal is preferred because the last reply may already be the answer to curl's QUIT.
    // With no reply at all, curl's own error text stands alone.
    const std::string& reply = replies.lastRefusal.empty() ? replies.last : replies.lastRefusal;
    outcome.reply = reply.empty() ? std::string(curl_easy_strerror(code))
                                  : reply + " (" + curl_easy_strerror(code) + ")";
  }
  return outcome;
}
