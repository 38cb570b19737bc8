// libzip and libcrypto, opened when the first package or digest is wanted rather than with the program: their tables
// of functions make them among the costliest libraries to load and link, and that would come before the first frame.
//
//   const PackingLibrary* packing = Packing();
//   if (!packing) return Failure{"no packages can be read"};
//   packing->zip_open(...);
#pragma once

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zip.h>

#include "engine/base/shared_libraries.h"

namespace tumbo {

// clang-format off
#define TUMBO_PACKING_FUNCTIONS(F) \
  F(zip_close) F(zip_dir_add) F(zip_discard) F(zip_error_code_zip) F(zip_fclose) F(zip_file_add) \
  F(zip_file_get_error) F(zip_file_set_encryption) F(zip_fopen_index) F(zip_fread) F(zip_get_name) \
  F(zip_get_num_entries) F(zip_open) F(zip_open_from_source) F(zip_set_default_password) \
  F(zip_set_file_compression) F(zip_source_buffer) F(zip_source_buffer_create) F(zip_source_close) \
  F(zip_source_free) F(zip_source_keep) F(zip_source_open) F(zip_source_read) F(zip_source_stat) \
  F(zip_stat_index) F(zip_strerror) \
  F(EVP_Digest) F(EVP_EncodeBlock) F(EVP_MAC_CTX_free) F(EVP_MAC_CTX_new) F(EVP_MAC_fetch) F(EVP_MAC_final) \
  F(EVP_MAC_free) F(EVP_MAC_init) F(EVP_MAC_update) F(EVP_md5) F(EVP_sha1) F(HMAC) F(OSSL_PARAM_construct_end) \
  F(OSSL_PARAM_construct_utf8_string) F(PKCS5_PBKDF2_HMAC_SHA1)
// clang-format on

// The functions that packages and digests call, under their own names.
struct PackingLibrary {
  TUMBO_PACKING_FUNCTIONS(TUMBO_LIBRARY_POINTER)
};

// Opens both the first time, on whichever thread asks first, while any other that asks waits. Null, once logged, when
// either cannot be opened or lacks a function.
const PackingLibrary* Packing();

// The same, for code that has no way to fail softly: throws std::runtime_error where Packing() is null.
const PackingLibrary& Packed();

}  // namespace tumbo
