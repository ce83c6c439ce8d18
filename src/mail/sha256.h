#pragma once
// SHA-256 (FIPS 180-4): the send log keeps what it must compare, a message's
// content and its recipient, only as this hash.

#include <string>
#include <string_view>

// The hash as 64 lower-case hex digits.
std::string sha256Hex(std::string_view bytes);
