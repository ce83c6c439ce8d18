#pragma once
// What carries a message to the server, behind an interface: the SMTP
// transport (smtp_transport.h) where the program is built with it, a
// recording one in the tests.

#include <string>
#include <string_view>

#include "mail/send_log.h"

struct SendOutcome {
  SendStatus status = SendStatus::Accepted;  // Accepted, Refused or NotReached
  std::string reply;                         // the server's last reply, or why it was not reached
};

class MailTransport {
 public:
  virtual ~MailTransport() = default;
  // One message to one recipient; the envelope's sender is from.
  virtual SendOutcome send(std::string_view from, std::string_view to, std::string_view message) = 0;
};
