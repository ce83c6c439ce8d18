/*
 * Reads and writes the mail settings as lines of key=value, and tells whether a host name means
 * this very machine. Reading starts from the defaults of MailSettings and replaces only what the
 * text gives, so a missing file or key leaves the default. The writer uses the same keys and
 * security words that the parser knows, so a change to one must be made in both.
 */
#include "mail/mail_settings.h"

#include <charconv>

#include "files/file_read.h"
#include "files/safe_save.h"

namespace {

// Returns a view into the text given, which must outlive it. A CR is cut only at the end, where
// splitting at LF leaves it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The whole text must be a number from 0 up that fits 32 bits: "25x", "+25", "-1" and an empty
// text all give the fallback.
int32_t number(std::string_view text, int32_t fallback) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : fallback;
}

std::string_view securityName(MailSecurity security) {
  switch (security) {
    case MailSecurity::Tls: return "tls";
    case MailSecurity::None: return "ziadne";
    // Leaves the switch for the shared return below, which also covers a value outside the enum.
    case MailSecurity::StartTls: break;
  }
  return "starttls";
}

}  // namespace

// When a key comes twice the later line wins, except that a bad number keeps the value set before
// it. An unknown security word is read as StartTls.
MailSettings parseMailSettings(std::string_view bytes) {
  MailSettings settings;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view line = trimmed(bytes.substr(0, end));
    // The last line may lack its LF; end + 1 would then wrap to 0, remove nothing and loop
    // forever.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    const size_t equals = line.find('=');
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, equals));
    // Only the first "=" divides the line, so "a=b=c" gives the value "b=c".
    const std::string value(trimmed(line.substr(equals + 1)));
    if (key == "server") settings.server = value;
    else if (key == "port") settings.port = number(value, settings.port);
    else if (key == "zabezpecenie")
      settings.security = value == "tls" ? MailSecurity::Tls : value == "ziadne" ? MailSecurity::None : MailSecurity::StartTls;
    else if (key == "pouzivatel") settings.user = value;
    else if (key == "odosielatel") settings.senderName = value;
    else if (key == "adresa") settings.senderAddress = value;
    else if (key == "sprav_za_minutu") settings.perMinute = number(value, settings.perMinute);
    else if (key == "certifikat") settings.caFile = value;
    // Anything else, a password someone typed in above all, is not read.
  }
  return settings;
}

std::string mailSettingsText(const MailSettings& settings) {
  std::string out =
      "# The program's mail settings (docs/file-formats.md); the password is kept in the system's keyring.\r\n";
  // A value stays on its line, whatever it holds: it cannot add a key.
  auto line = [&](std::string_view key, std::string_view value) {
    out += key;
    out += '=';
    // A value of "x", CR, LF, "port=1" is written as "x  port=1" on one line. The cast matters
    // where char is signed: UTF-8 bytes from 80 up would be negative and turn into blanks.
    for (const char c : value) out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    out += "\r\n";
  };
  line("server", settings.server);
  line("port", std::to_string(settings.port));
  line("zabezpecenie", securityName(settings.security));
  line("pouzivatel", settings.user);
  line("odosielatel", settings.senderName);
  line("adresa", settings.senderAddress);
  line("sprav_za_minutu", std::to_string(settings.perMinute));
  line("certifikat", settings.caFile);
  return out;
}

MailSettings readMailSettings(const std::filesystem::path& path) {
  if (!fileExists(path)) return {};
  return parseMailSettings(readWholeFile(path));
}

void writeMailSettings(const std::filesystem::path& path, const MailSettings& settings) {
  writeWholeFile(path, mailSettingsText(settings));
}

// The names are compared exactly, in lower case.
bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  // 127.x.x.x as an address: a name such as 127.example.org is anywhere.
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3;
}
