#pragma once
// The SMTP transport on libcurl: one connection kept for the batch,
// STARTTLS or TLS from the start with the server's certificate verified
// (against a named CA file when one is given). A password never goes over
// an unencrypted connection: without TLS only a relay on this computer is
// accepted, and only without a password.

#include <memory>
#include <string>
#include <string_view>

#include "mail/mail_settings.h"
#include "mail/transport.h"

class SmtpTransport : public MailTransport {
 public:
  // Raises a SeminarError when the settings would send the password in
  // the clear or reach another computer without TLS.
  SmtpTransport(const MailSettings& settings, std::string password);
  ~SmtpTransport() override;
  SmtpTransport(const SmtpTransport&) = delete;
  SmtpTransport& operator=(const SmtpTransport&) = delete;

  SendOutcome send(std::string_view from, std::string_view to, std::string_view message) override;

 private:
  struct Curl;
  std::unique_ptr<Curl> curl_;
};

// Refuses settings that are unsafe or incomplete, with the text the user sees.
void checkMailSettings(const MailSettings& settings, bool withPassword);
