#include "engine/io/zip.h"

#include <iconv.h>

#include <fstream>
#include <optional>

#include "engine/base/limits.h"
#include "engine/base/strings.h"
#include "engine/io/packing_library.h"

namespace tumbo {
namespace {

// Far beyond any picture or clip, and short of what would take the device down.
constexpr uint64_t kLargestInMemory = 256 << 20;

constexpr char kNoLibrary[] = "the zip library cannot be opened";

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::string_view rest = text;
    if (TakeLetter(text) == U'\uFFFD' && !rest.starts_with("\uFFFD")) return false;
  }
  return true;
}

// Empty when the bytes are not GBK.
std::optional<std::string> FromGbk(std::string_view bytes) {
  const iconv_t converter = iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string text(bytes.size() * 2 + 4, '\0');
  char* from = const_cast<char*>(bytes.data());
  char* to = text.data();
  size_t left = bytes.size(), room = text.size();
  const bool whole = iconv(converter, &from, &left, &to, &room) != static_cast<size_t>(-1) && left == 0;
  iconv_close(converter);
  if (!whole) return std::nullopt;
  text.resize(text.size() - room);
  return text;
}

// Zip tools on Chinese Windows write names in GBK and leave the UTF-8 flag off, which by the letter of the format
// means the old DOS code page. A flagless name that is not UTF-8 is read as GBK, where it is that.
std::string EntryName(zip_t* archive, zip_uint64_t index) {
  const auto name = [&](zip_flags_t flags) {
    const char* found = Packed().zip_get_name(archive, index, flags);
    return std::string(found ? found : "");
  };
  const std::string raw = name(ZIP_FL_ENC_RAW), guessed = name(ZIP_FL_ENC_GUESS), strict = name(ZIP_FL_ENC_STRICT);
  if (IsUtf8(raw)) return raw;
  const bool flagged = strict == raw;
  const auto gbk = flagged || guessed != strict ? std::nullopt : FromGbk(raw);
  return gbk.value_or(guessed);
}

// The key length of WinZip's AES format, or 0 for another encryption.
size_t AesKeyBytes(const zip_stat_t& stat) {
  switch (stat.encryption_method) {
    case ZIP_EM_AES_128:
      return 16;
    case ZIP_EM_AES_192:
      return 24;
    case ZIP_EM_AES_256:
      return 32;
    default:
      return 0;
  }
}

// WinZip's AES format in its second version stores no CRC, since its authentication code covers the data; the zip
// library checks a CRC of 0 all the same and fails at the end of the entry.
bool StoresNoCrc(const zip_stat_t& stat) {
  return AesKeyBytes(stat) && (stat.valid & ZIP_STAT_CRC) && stat.crc == 0 && stat.size > 0;
}

// The authentication code of an entry in WinZip's AES format, checked over its stored bytes as the zip tools check
// it: a salt and a password check come first, the code's 10 bytes last, and the code is an HMAC-SHA1 of the
// encrypted bytes between them, under a key that PBKDF2 makes of the password and the salt.
class AesCode {
 public:
  AesCode(size_t keyBytes, std::string password)
      : keyBytes(keyBytes), saltBytes(keyBytes / 2), password(std::move(password)) {}
  AesCode(const AesCode&) = delete;
  ~AesCode() {
    Packed().EVP_MAC_CTX_free(context);
    Packed().EVP_MAC_free(mac);
  }

  bool Take(std::string_view bytes) {
    pending.append(bytes);
    if (!context && pending.size() >= saltBytes + kCheckBytes && !Start()) return false;
    if (!context || pending.size() <= kCodeBytes) return true;
    const size_t data = pending.size() - kCodeBytes;
    if (!Packed().EVP_MAC_update(context, reinterpret_cast<const unsigned char*>(pending.data()), data)) return false;
    pending.erase(0, data);
    return true;
  }

  bool Holds() {
    unsigned char code[EVP_MAX_MD_SIZE];
    size_t size = 0;
    return context && pending.size() == kCodeBytes && Packed().EVP_MAC_final(context, code, &size, sizeof code) &&
           size >= kCodeBytes && pending == std::string_view(reinterpret_cast<char*>(code), kCodeBytes);
  }

 private:
  static constexpr size_t kCheckBytes = 2, kCodeBytes = 10;
  static constexpr int kRounds = 1000;

  bool Start() {
    std::vector<unsigned char> keys(2 * keyBytes + kCheckBytes);
    const auto* salt = reinterpret_cast<const unsigned char*>(pending.data());
    if (!Packed().PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt,
                                         static_cast<int>(saltBytes), kRounds, static_cast<int>(keys.size()),
                                         keys.data()) ||
        pending.compare(saltBytes, kCheckBytes, reinterpret_cast<char*>(keys.data() + 2 * keyBytes), kCheckBytes)) {
      return false;
    }
    char digest[] = "SHA1";
    const OSSL_PARAM parameters[] = {Packed().OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     Packed().OSSL_PARAM_construct_end()};
    mac = Packed().EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    context = mac ? Packed().EVP_MAC_CTX_new(mac) : nullptr;
    if (!context || !Packed().EVP_MAC_init(context, keys.data() + keyBytes, keyBytes, parameters)) return false;
    pending.erase(0, saltBytes + kCheckBytes);
    return true;
  }

  size_t keyBytes, saltBytes;
  std::string password, pending;
  EVP_MAC* mac = nullptr;
  EVP_MAC_CTX* context = nullptr;
};

}  // namespace

Result<ZipReader> ZipReader::Open(const fs::path& file, const std::string& password) {
  if (!Packing()) return Failure{kNoLibrary};
  std::error_code ignored;
  const uintmax_t size = fs::file_size(file, ignored);
  return Adopt(Packed().zip_open(file.c_str(), ZIP_RDONLY, nullptr), nullptr, password,
               size == uintmax_t(-1) ? 0 : size);
}

Result<ZipReader> ZipReader::FromBytes(std::string bytes, const std::string& password) {
  if (bytes.empty()) return Failure{"not a zip archive"};
  if (!Packing()) return Failure{kNoLibrary};
  auto memory = std::make_shared<std::string>(std::move(bytes));
  zip_source_t* source = Packed().zip_source_buffer_create(memory->data(), memory->size(), 0, nullptr);
  zip_t* archive = source ? Packed().zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
  if (!archive) Packed().zip_source_free(source);
  const uint64_t size = memory->size();
  return Adopt(archive, std::move(memory), password, size);
}

Result<ZipReader> ZipReader::Adopt(zip* archive, std::shared_ptr<std::string> bytes, const std::string& password,
                                   uint64_t packedSize) {
  if (!archive) return Failure{"not a zip archive"};
  ZipReader reader;
  reader.archive.reset(archive, Packed().zip_discard);
  // Sizes come from the central directory, and Stream holds each entry to its own.
  const zip_int64_t count = Packed().zip_get_num_entries(archive, 0);
  if (count < 0 || static_cast<uint64_t>(count) > limits::kMostEntries) {
    return Failure{fmt::format("the archive holds too many entries: {}", count)};
  }
  uint64_t unpacked = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (Packed().zip_stat_index(archive, i, ZIP_FL_UNCHANGED, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
      unpacked += std::min<uint64_t>(stat.size, limits::kMostUnpacked + 1);
    }
  }
  const uint64_t allowed =
      std::min(limits::kMostUnpacked, std::max(limits::kSmallUnpacked, packedSize * limits::kMostUnpackedPerByte));
  if (unpacked > allowed) {
    return Failure{fmt::format("the archive of {} bytes unpacks to too many: {}", packedSize, unpacked)};
  }
  reader.memory = std::move(bytes);
  reader.password = password;
  if (!password.empty()) Packed().zip_set_default_password(archive, password.c_str());
  for (zip_int64_t i = 0; i < Packed().zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    if (Packed().zip_stat_index(archive, i, 0, &stat) != 0 || !stat.name)
      return Failure{Packed().zip_strerror(archive)};
    reader.listing.push_back({ReplaceAll(EntryName(archive, i), "\\", "/"), stat.size, StoresNoCrc(stat)});
  }
  return reader;
}

Result<> ZipReader::Stream(size_t index, const std::function<bool(std::string_view)>& take) const {
  const ZipEntry& entry = listing.at(index);
  using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;
  const auto open = [&](zip_flags_t flags) {
    return File(Packed().zip_fopen_index(archive.get(), index, flags), Packed().zip_fclose);
  };
  std::vector<char> chunk(64 << 10);
  // Read as it is stored, encrypted, the entry's authentication code is checked, which leaves only the CRC that the
  // library fails at the end of the decrypted bytes.
  if (entry.authenticatedOnly) {
    zip_stat_t stat;
    if (Packed().zip_stat_index(archive.get(), index, 0, &stat) != 0)
      return Failure{Packed().zip_strerror(archive.get())};
    const File stored = open(ZIP_FL_ENCRYPTED);
    if (!stored) return Failure{entry.name + ": " + Packed().zip_strerror(archive.get())};
    AesCode code(AesKeyBytes(stat), password);
    zip_int64_t count;
    uint64_t read = 0;
    bool taken = true;
    while (taken && (count = Packed().zip_fread(stored.get(), chunk.data(), chunk.size())) > 0) {
      read += count;
      taken = code.Take({chunk.data(), static_cast<size_t>(count)});
    }
    // The library checks the encrypted bytes of a stored entry against its CRC and size too, once it has given them.
    const bool whole = count == 0 || read == stat.comp_size;
    if (!taken || !whole || !code.Holds()) return Failure{entry.name + " is damaged"};
  }
  const File file = open(0);
  if (!file) return Failure{entry.name + ": " + Packed().zip_strerror(archive.get())};
  uint64_t total = 0;
  while (const zip_int64_t count = Packed().zip_fread(file.get(), chunk.data(), chunk.size())) {
    const bool onlyTheCrc = entry.authenticatedOnly && total == entry.size &&
                            Packed().zip_error_code_zip(Packed().zip_file_get_error(file.get())) == ZIP_ER_CRC;
    if (count < 0 && onlyTheCrc) break;
    if (count < 0 || (total += count) > entry.size) return Failure{entry.name + " is damaged"};
    if (!take({chunk.data(), static_cast<size_t>(count)})) return Failure{"cannot write " + entry.name};
  }
  if (total != entry.size) return Failure{entry.name + " is damaged"};
  return {};
}

Result<std::string> ZipReader::Read(size_t index) const {
  if (listing.at(index).size > kLargestInMemory) return Failure{listing[index].name + " is too large"};
  std::string bytes;
  const auto read = Stream(index, [&](std::string_view chunk) { return bytes += chunk, true; });
  if (!read) return read.failure();
  return bytes;
}

Result<> ZipReader::Extract(size_t index, const fs::path& folder) const {
  const ZipEntry& entry = listing.at(index);
  if (entry.name == "./") return {};
  const auto path = JoinInside(folder, entry.name);
  if (!path) return Failure{entry.name + " leads outside its folder"};
  std::error_code error;
  if (entry.isFolder()) {
    fs::create_directories(*path, error);
    return error ? Result<>(Failure{"cannot make " + entry.name}) : Result<>();
  }

  // Renamed into place, since a running game may be reading the file that this one replaces.
  const fs::path draft = path->string() + ".tmp";
  std::ofstream file(draft, std::ios::binary);
  auto written =
      Stream(index, [&](std::string_view chunk) { return file.write(chunk.data(), std::ssize(chunk)).good(); });
  file.close();
  if (written && file) fs::rename(draft, *path, error);
  if (written && (!file || error)) written = Failure{"cannot write " + entry.name};
  if (!written) fs::remove(draft, error);
  return written;
}

Result<> WriteZip(const fs::path& file, const std::vector<ZipItem>& items, const std::string& password, int level) {
  // The library writes no file for an archive without entries.
  if (items.empty()) return WriteFile(file, std::string("PK\5\6") + std::string(18, '\0'));
  if (!Packing()) return Failure{kNoLibrary};
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      Packed().zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr), Packed().zip_discard);
  if (!archive) return Failure{"cannot write " + file.string()};
  const auto add = [&](const ZipItem& item) {
    if (item.name.ends_with('/')) return Packed().zip_dir_add(archive.get(), item.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
    zip_source_t* source = Packed().zip_source_buffer(archive.get(), item.bytes.data(), item.bytes.size(), 0);
    const zip_int64_t index = Packed().zip_file_add(archive.get(), item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) return Packed().zip_source_free(source), false;
    return Packed().zip_set_file_compression(archive.get(), index, level ? ZIP_CM_DEFLATE : ZIP_CM_STORE, level) == 0 &&
           (password.empty() ||
            Packed().zip_file_set_encryption(archive.get(), index, ZIP_EM_TRAD_PKWARE, password.c_str()) == 0);
  };
  if (!std::ranges::all_of(items, add) || Packed().zip_close(archive.get()) != 0)
    return Failure{Packed().zip_strerror(archive.get())};
  static_cast<void>(archive.release());
  return {};
}

}  // namespace tumbo
