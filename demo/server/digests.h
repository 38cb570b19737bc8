// The digests that the server checks signatures with. It computes them with no code of the module's, so that a mistake
// there shows; only the library comes through the module's loader.
#pragma once

#include <fmt/format.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

#include <array>
#include <string>

#include "engine/io/packing_library.h"

namespace tumbo::demo {

inline std::array<unsigned char, MD5_DIGEST_LENGTH> Md5Of(std::string_view bytes) {
  std::array<unsigned char, MD5_DIGEST_LENGTH> digest{};
  Packed().EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, Packed().EVP_md5(), nullptr);
  return digest;
}

inline std::string Base64HmacSha1(std::string_view key, std::string_view text) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  Packed().HMAC(Packed().EVP_sha1(), key.data(), static_cast<int>(key.size()),
                reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, nullptr);
  unsigned char encoded[2 * SHA_DIGEST_LENGTH];
  return {encoded, encoded + Packed().EVP_EncodeBlock(encoded, digest, sizeof digest)};
}

}  // namespace tumbo::demo
