#pragma once
// How the program reaches the organisers' SMTP server: the file posta.ini
// beside the semester (docs/file-formats.md). The password is never part of
// it: the window keeps it in the system's keyring or asks for it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

enum class MailSecurity {
  StartTls,  // "STARTTLS": a plain connection made encrypted before anything else
  Tls,       // "TLS": encrypted from the start (port 465)
  None,      // "žiadne": only to a relay on this computer, without a password
};

struct MailSettings {
  std::string server;  // host name or address
  int32_t port = 587;
  MailSecurity security = MailSecurity::StartTls;
  std::string user;           // empty: no login
  std::string senderName;     // Windows-1250
  std::string senderAddress;  // ASCII
  int32_t perMinute = 20;     // messages a minute; 0: no limit
  std::string caFile;         // a certificate file of a private CA; empty: the system's
};

inline const std::string_view kMailSettingsFile = "posta.ini";

MailSettings parseMailSettings(std::string_view bytes);
std::string mailSettingsText(const MailSettings& settings);
// The defaults when the file does not exist.
MailSettings readMailSettings(const std::filesystem::path& path);
void writeMailSettings(const std::filesystem::path& path, const MailSettings& settings);

// Whether the server is this computer (localhost, 127.x.x.x, ::1).
bool isLoopbackHost(std::string_view host);
