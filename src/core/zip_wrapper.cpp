#include "core/zip_wrapper.h"

#include <algorithm>
#include <istream>

#include "engine/base/log.h"

namespace tumbo {
namespace {

template <class Listener>
bool Report(bool outcome, Listener* callback, const ZipWrapper::ResultAction& action) {
  if (callback) callback->OnFinished(outcome);
  if (callback && action) action(outcome);
  return outcome;
}

bool Unzip(const Result<ZipReader>& archive, const std::string& folder, UnzipCallback* callback,
           const ZipWrapper::ResultAction& action) {
  if (folder.empty()) return Report(false, callback, action);
  const auto unpacked = ZipWrapper::Unpack(archive, folder, callback);
  if (!unpacked) LogError("解压错误: {}", unpacked.failure().reason);
  return Report(static_cast<bool>(unpacked), callback, action);
}

struct Packer {
  ZipWrapper::ZipCallback& callback;
  std::vector<ZipItem> items;

  bool Add(const fs::path& path, const std::string& parent) {
    std::error_code ignored;
    return fs::is_directory(path, ignored) ? ZipDirectory(path, parent) : ZipFile(path, parent);
  }

  bool ZipFile(const fs::path& file, const std::string& parent) {
    ZipEntry entry{parent + file.filename().string()};
    if (!callback.OnPreZip(entry)) return true;
    auto bytes = ReadFile(file);
    if (!bytes) {
      LogError("[ZipUtility.ZipFile]: {}", bytes.failure().reason);
      return false;
    }
    entry.size = bytes->size();
    items.push_back({entry.name, *std::move(bytes)});
    callback.OnPostZip(entry);
    return true;
  }

  bool ZipDirectory(const fs::path& folder, const std::string& parent) {
    const ZipEntry entry{parent + (folder / "").parent_path().filename().string() + "/"};
    if (!callback.OnPreZip(entry)) return true;
    items.push_back({entry.name});

    std::error_code error, ignored;
    std::vector<std::pair<bool, fs::path>> filesThenFolders;
    for (const auto& each : fs::directory_iterator(folder, error)) {
      filesThenFolders.emplace_back(each.is_directory(ignored), each);
    }
    if (error) {
      LogError("[ZipUtility.ZipDirectory]: {}", error.message());
      return false;
    }
    std::ranges::sort(filesThenFolders);

    bool whole = true;
    for (const auto& [isFolder, path] : filesThenFolders) {
      if (!isFolder && path.native().ends_with(".meta")) {
        LogWarning("{} not to zip", path.string());
      } else {
        whole &= Add(path, entry.name);
      }
    }
    callback.OnPostZip(entry);
    return whole;
  }
};

}  // namespace

bool ZipWrapper::Zip(const std::vector<std::string>& fileOrDirectoryArray, const std::string& outputPathName,
                     const std::string& password, ZipCallback* callback, const ResultAction& action) {
  if (outputPathName.empty()) return Report(false, callback, action);
  ZipCallback acceptAll;
  Packer packer{callback ? *callback : acceptAll};
  bool whole = true;
  for (const std::string& path : fileOrDirectoryArray) {
    whole = packer.Add(path, "") && whole;
    if (std::error_code ignored; !fs::exists(path, ignored)) break;
  }
  const auto written = WriteZip(outputPathName, packer.items, password);
  if (!written) LogError("ZipFile error = {}", written.failure().reason);
  // Only a failed item reaches an action that came without a callback object.
  if (!whole && !callback && action) action(false);
  return Report(whole && written, callback, action);
}

Result<> ZipWrapper::Unpack(const Result<ZipReader>& archive, const fs::path& folder, UnzipCallback* callback) {
  if (!archive) return archive.failure();
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (size_t i = 0; i < archive->entries().size(); ++i) {
    const ZipEntry& entry = archive->entries()[i];
    if (entry.name.empty() || (callback && !callback->OnPreUnzip(entry))) continue;
    if (auto written = archive->Extract(i, folder); !written) return written;
    if (callback && !entry.isFolder()) callback->OnPostUnzip(entry);
  }
  return {};
}

bool ZipWrapper::UnzipFile(const std::string& filePathName, const std::string& outputPath, const std::string& password,
                           UnzipCallback* callback, const ResultAction& result) {
  if (filePathName.empty()) return Report(false, callback, result);
  return Unzip(ZipReader::Open(filePathName, password), outputPath, callback, result);
}

bool ZipWrapper::UnzipFile(std::istream& inputStream, const std::string& outputPath, const std::string& password,
                           UnzipCallback* callback, const ResultAction& result) {
  std::string bytes(std::istreambuf_iterator<char>(inputStream), {});
  return Unzip(ZipReader::FromBytes(std::move(bytes), password), outputPath, callback, result);
}

bool ZipWrapper::UnzipFile(std::span<const std::byte> fileBytes, const std::string& outputPath,
                           const std::string& password, UnzipCallback* callback) {
  std::string bytes(reinterpret_cast<const char*>(fileBytes.data()), fileBytes.size());
  return Unzip(ZipReader::FromBytes(std::move(bytes), password), outputPath, callback, {});
}

void LoggingUnzipCallback::OnFinished(bool result) { Log("解压结果 _result： {}", result ? "True" : "False"); }

}  // namespace tumbo
