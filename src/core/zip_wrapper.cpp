/*
 * Packs in two stages, first collecting every entry with its bytes in memory and then writing the
 * archive in one go. The three ways to unzip differ in how they open the archive, and then share
 * one path that makes the folder, extracts entry by entry and reports. `Zip` and `UnzipFile`
 * finish through `Report`, which passes the outcome to the listener and back to the caller.
 * Callback objects are borrowed for the length of the call.
 */
#include "core/zip_wrapper.h"

#include <algorithm>
#include <istream>

#include "engine/base/log.h"

namespace tumbo {
namespace {

template <class Listener>
bool Report(bool outcome, Listener* callback, const ZipWrapper::ResultAction& action) {
  // The listener hears first, then the action. Without a listener the action stays silent here.
  if (callback) callback->OnFinished(outcome);
  if (callback && action) action(outcome);
  return outcome;
}

// The stream and byte forms make the target folder before they read the archive, so it is there even when that fails.
bool Unzip(const std::function<Result<ZipReader>()>& open, const std::string& folder, UnzipCallback* callback,
           const ZipWrapper::ResultAction& action) {
  // Comes before `open`, so with no target the archive is not even read.
  if (folder.empty()) return Report(false, callback, action);
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const auto unpacked = ZipWrapper::Unpack(open(), folder, callback);
  if (!unpacked) LogError("解压错误: {}", unpacked.failure().reason);
  return Report(static_cast<bool>(unpacked), callback, action);
}

// Packs by collecting the entries, so the archive is written only once every listed path has gone in.
struct Packer {
  // A reference that must outlive the packer, and it is used without a null check.
  ZipWrapper::ZipCallback& callback;
  std::vector<ZipItem> items;

  // A path that is neither folder nor file fails without a word.
  bool Add(const fs::path& path) {
    std::error_code ignored;
    if (fs::is_directory(path, ignored)) return ZipDirectory(path, "");
    return fs::is_regular_file(path, ignored) && ZipFile(path, "");
  }

  bool ZipFile(const fs::path& file, const std::string& parent) {
    // `parent` is empty or ends in "/", so "pics/" and "a.png" join to "pics/a.png". The size is
    // not filled in yet when `OnPreZip` sees the entry.
    ZipEntry entry{parent + file.filename().string()};
    // A skipped entry counts as success, so the packing goes on.
    if (!callback.OnPreZip(entry)) return true;
    auto bytes = ReadFile(file);
    if (!bytes) {
      LogError("[ZipUtility.ZipFile]: {}", bytes.failure().reason);
      return false;
    }
    // Must be read before the next line moves the bytes away.
    entry.size = bytes->size();
    items.push_back({entry.name, *std::move(bytes)});
    callback.OnPostZip(entry);
    return true;
  }

  // A file inside that fails is left out; the first subfolder that fails ends the folder.
  bool ZipDirectory(const fs::path& folder, const std::string& parent) {
    // Adding a slash and taking the parent makes "pics" and "pics/" both yield "pics"; the file
    // name of "pics/" alone would be empty. The final "/" marks the entry as a folder.
    const ZipEntry entry{parent + (folder / "").parent_path().filename().string() + "/"};
    if (!callback.OnPreZip(entry)) return true;
    // Goes in ahead of the contents, so an empty folder is kept too.
    items.push_back({entry.name});

    std::error_code error, ignored;
    std::vector<std::pair<bool, fs::path>> filesThenFolders;
    for (const auto& each : fs::directory_iterator(folder, error)) {
      filesThenFolders.emplace_back(each.is_directory(ignored), each);
    }
    // A folder that could not be opened gives an empty listing, so without this test it would pass
    // for an empty one.
    if (error) {
      LogError("[ZipUtility.ZipDirectory]: {}", error.message());
      return false;
    }
    // False sorts before true, so files precede subfolders, each group by path. The order in the
    // archive thus does not hang on how the file system lists them.
    std::ranges::sort(filesThenFolders);

    for (const auto& [isFolder, path] : filesThenFolders) {
      if (isFolder) {
        if (!ZipDirectory(path, entry.name)) return false;
      } else if (path.native().ends_with(".meta")) {
        LogWarning("{} not to zip", path.string());
      } else {
        ZipFile(path, entry.name);
      }
    }
    // Follows the whole contents, and is not reached when a subfolder fails.
    callback.OnPostZip(entry);
    return true;
  }
};

}  // namespace

bool ZipWrapper::Zip(const std::vector<std::string>& fileOrDirectoryArray, const std::string& outputPathName,
                     const std::string& password, ZipCallback* callback, const ResultAction& action) {
  if (outputPathName.empty()) return Report(false, callback, action);
  // Stands in for a missing callback, and is declared before the packer that refers to it.
  ZipCallback acceptAll;
  Packer packer{callback ? *callback : acceptAll};
  for (const std::string& path : fileOrDirectoryArray) {
    if (packer.Add(path)) continue;
    // Left unfinished: the file holds no archive, and nothing of an older one.
    if (const auto emptied = WriteFile(outputPathName, ""); !emptied)
      LogError("ZipFile error = {}", emptied.failure().reason);
    // `Report` would not call the action without a callback, so it is called here; either way it
    // runs once.
    if (!callback && action) action(false);
    return Report(false, callback, action);
  }
  const auto written = WriteZip(outputPathName, packer.items, password);
  if (!written) LogError("ZipFile error = {}", written.failure().reason);
  return Report(static_cast<bool>(written), callback, action);
}

Result<> ZipWrapper::Unpack(const Result<ZipReader>& archive, const fs::path& folder, UnzipCallback* callback) {
  // The reason why the archive did not open becomes the result, before any folder is made.
  if (!archive) return archive.failure();
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (size_t i = 0; i < archive->entries().size(); ++i) {
    const ZipEntry& entry = archive->entries()[i];
    if (entry.name.empty() || (callback && !callback->OnPreUnzip(entry))) continue;
    // Entries extracted before the failure stay on disk.
    if (auto written = archive->Extract(i, folder); !written) return written;
    // Folders are announced by `OnPreUnzip` only.
    if (callback && !entry.isFolder()) callback->OnPostUnzip(entry);
  }
  return {};
}

bool ZipWrapper::UnzipFile(const std::string& filePathName, const std::string& outputPath, const std::string& password,
                           UnzipCallback* callback, const ResultAction& result) {
  if (filePathName.empty() || outputPath.empty()) return Report(false, callback, result);
  // Tested ahead of `Unzip`, so an archive that fails here leaves no new output folder.
  if (!FileSize(filePathName)) {
    LogError("解压错误: cannot open {}", filePathName);
    return Report(false, callback, result);
  }
  return Unzip([&] { return ZipReader::Open(filePathName, password); }, outputPath, callback, result);
}

// The stream is read inside the lambda, from its current position to its end, and held in memory
// as a whole.
bool ZipWrapper::UnzipFile(std::istream& inputStream, const std::string& outputPath, const std::string& password,
                           UnzipCallback* callback, const ResultAction& result) {
  return Unzip(
      [&] { return ZipReader::FromBytes(std::string(std::istreambuf_iterator<char>(inputStream), {}), password); },
      outputPath, callback, result);
}

bool ZipWrapper::UnzipFile(std::span<const std::byte> fileBytes, const std::string& outputPath,
                           const std::string& password, UnzipCallback* callback) {
  // This form takes no action, so only the callback and the return value tell the outcome.
  return Unzip(
      [&] {
        return ZipReader::FromBytes(std::string(reinterpret_cast<const char*>(fileBytes.data()), fileBytes.size()),
                                    password);
      },
      outputPath, callback, {});
}

void LoggingUnzipCallback::OnFinished(bool result) { Log("解压结果 _result： {}", result ? "True" : "False"); }

}  // namespace tumbo
