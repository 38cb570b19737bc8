// Packs files and folders into a zip archive and unpacks one, telling a callback object of each step. It all happens
// within the call. A result action is only called along with that object's OnFinished.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>

#include "engine/io/zip.h"

namespace tumbo {

struct ZipWrapper {
  using ResultAction = std::function<void(bool)>;

  // The two "pre" hooks skip their entry by answering false.
  struct ZipCallback {
    virtual ~ZipCallback() = default;
    virtual bool OnPreZip(const ZipEntry&) { return true; }
    virtual void OnPostZip(const ZipEntry&) {}
    virtual void OnFinished(bool /*result*/) {}
  };

  struct UnzipCallback {
    virtual ~UnzipCallback() = default;
    virtual bool OnPreUnzip(const ZipEntry&) { return true; }
    virtual void OnPostUnzip(const ZipEntry&) {}
    virtual void OnFinished(bool /*result*/) {}
  };

  // Leaves out the ".meta" files inside folders, and a file there that cannot be read. Any other failure ends the call
  // at once and leaves no archive behind.
  static bool Zip(const std::vector<std::string>& fileOrDirectoryArray, const std::string& outputPathName,
                  const std::string& password = {}, ZipCallback* callback = nullptr, const ResultAction& action = {});

  static bool UnzipFile(const std::string& filePathName, const std::string& outputPath,
                        const std::string& password = {}, UnzipCallback* callback = nullptr,
                        const ResultAction& result = {});
  static bool UnzipFile(std::istream& inputStream, const std::string& outputPath, const std::string& password = {},
                        UnzipCallback* callback = nullptr, const ResultAction& result = {});
  static bool UnzipFile(std::span<const std::byte> fileBytes, const std::string& outputPath,
                        const std::string& password = {}, UnzipCallback* callback = nullptr);

  // The work alone, with no log and no report, for a worker thread. It stops at the first entry that fails.
  static Result<> Unpack(const Result<ZipReader>& archive, const fs::path& folder, UnzipCallback* callback = nullptr);
};

using UnzipCallback = ZipWrapper::UnzipCallback;

struct LoggingUnzipCallback : UnzipCallback {
  void OnFinished(bool result) override;
};

}  // namespace tumbo
