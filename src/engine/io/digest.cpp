/*
 * Makes digests and text forms of bytes, with libcrypto reached through the table of Packing().
 * The digests and Base64 give an empty string when that table is null; the hex forms need no
 * library.
 */
#include "engine/io/digest.h"

#include <fmt/format.h>

#include "engine/io/packing_library.h"

namespace tumbo {
namespace {

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string Md5(std::string_view bytes) {
  if (!Packing()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  Packed().EVP_Digest(bytes.data(), bytes.size(), digest, &size, Packed().EVP_md5(), nullptr);
  // The buffer fits the largest digest, so the size that was written sets the length: 16 bytes
  // here.
  return {digest, digest + size};
}

std::string HmacSha1(std::string_view key, std::string_view bytes) {
  if (!Packing()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  // A default string_view has null data(), so an empty key goes in as a real pointer with length
  // 0.
  Packed().HMAC(Packed().EVP_sha1(), key.empty() ? "" : key.data(), static_cast<int>(key.size()), Bytes(bytes),
                bytes.size(), digest, &size);
  return {digest, digest + size};
}

void PrepareDigests() {
  Md5({});
  HmacSha1({}, {});
}

std::string Hex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::string UpperHex(std::string_view bytes) {
  return fmt::format("{:02X}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::string Base64(std::string_view bytes) {
  if (!Packing()) return {};
  // Four characters for every three bytes begun, and one for the NUL that EVP_EncodeBlock adds: 5
  // bytes need 8 + 1. The resize to the returned 8 drops the NUL.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(Packed().EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                       static_cast<int>(bytes.size())));
  return text;
}

}  // namespace tumbo
