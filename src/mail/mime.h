#pragma once
// One e-mail message as RFC 5322 and MIME put it on the wire, the same bytes
// for the SMTP server and for an .eml file. Every text here is UTF-8; the
// headers are built from the parts of the message, never taken from a
// text, so that a name holding a line end or a colon stays a name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MailAddress {
  std::string name;     // the display name; may be empty
  std::string address;  // user@domain
};

struct MailAttachment {
  std::string fileName;     // ASCII letters, digits, ".", "-", "_"
  std::string contentType;  // "application/pdf"
  std::string bytes;
};

struct MailMessage {
  MailAddress from;
  MailAddress to;
  std::string subject;
  std::string text;  // lines end in LF or CR LF
  std::vector<MailAttachment> attachments;
};

// What differs between two renderings of the same message.
struct MessageStamp {
  int64_t unixTime = 0;   // the Date, in UTC
  std::string messageId;  // without the angle brackets
};

// An address the message may be sent to: printable ASCII, one "@" between
// a local part and a domain, nothing a header or an SMTP command would read
// as a separator.
bool isValidMailAddress(std::string_view address);

// A Message-ID for a message from the sender's address: unique by time, a
// counter and randomness, in the sender's domain.
std::string newMessageId(std::string_view senderAddress);

// The whole message with CR LF line ends: the headers, then the text as
// quoted-printable UTF-8, and each attachment as a base64 part of a
// multipart/mixed body.
std::string renderMessage(const MailMessage& message, const MessageStamp& stamp);

// The pieces, for the tests and the preview.
std::string encodedWords(std::string_view utf8);  // RFC 2047, "B", folded
std::string quotedPrintable(std::string_view utf8);
std::string base64Lines(std::string_view bytes);
std::string rfc5322Date(int64_t unixTime);
