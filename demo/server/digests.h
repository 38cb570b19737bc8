// The digests that the server checks signatures with. It shares no code with the module, so a mistake there shows.
#pragma once

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

#include <array>
#include <string>

namespace tumbo::demo {

inline std::array<unsigned char, MD5_DIGEST_LENGTH> Md5Of(std::string_view bytes) {
  std::array<unsigned char, MD5_DIGEST_LENGTH> digest{};
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
  return digest;
}

inline std::string Base64HmacSha1(std::string_view key, std::string_view text) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, nullptr);
  unsigned char encoded[2 * SHA_DIGEST_LENGTH];
  return {encoded, encoded + EVP_EncodeBlock(encoded, digest, sizeof digest)};
}

}  // namespace tumbo::demo
