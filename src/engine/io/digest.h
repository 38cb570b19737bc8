// Digests and text forms of bytes.
#pragma once

#include <string>
#include <string_view>

namespace tumbo {

// Both give raw bytes.
std::string Md5(std::string_view bytes);
std::string HmacSha1(std::string_view key, std::string_view bytes);

// The library looks an algorithm up on its first use, for about a millisecond. This does it beforehand, on any thread.
void PrepareDigests();

std::string Hex(std::string_view bytes);
std::string UpperHex(std::string_view bytes);
std::string Base64(std::string_view bytes);

}  // namespace tumbo
