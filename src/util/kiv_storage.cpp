/*
 * Maps names to the platform's folders, and stores text, bytes, preferences and models. Text and
 * bytes go through WritableFile, which makes the folder, and then Write or ReadOrMake; models go
 * through ModelFile. An empty path stands for a platform without a folder, and Write turns it into
 * a failure. Failed file saves are only logged, so their callers learn nothing of them.
 */
#include "util/kiv_storage.h"

#include "core/host.h"
#include "core/paths.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/net/http_call.h"

namespace tumbo::KivTool {
namespace {

void LogMobilePath(std::string_view path) {
  if (host::IsMobile()) Log("Android Or IPhonePlayer path = {}", path);
}

std::string Made(std::string folder) {
  std::error_code ignored;
  // A folder that cannot be made shows up later, when the file in it fails. An empty name comes
  // back empty, which WritableFile relies on.
  fs::create_directories(folder, ignored);
  return folder;
}

std::string WritableFile(std::string_view fileName, std::string_view path) {
  const std::string folder = CreateDirectoryCanWrite(path);
  // An empty folder has to stay an empty path: joined, it would give "/a.txt", a file at the root.
  return folder.empty() ? "" : fmt::format("{}/{}", folder, fileName);
}

Result<> Write(const std::string& file, std::string_view bytes) {
  return file.empty() ? Failure{"this platform has no writable folder"} : WriteFile(file, bytes);
}

Result<std::string> ReadOrMake(const std::string& file) {
  if (FileSize(file)) return ReadFile(file);
  // Reading a missing file leaves an empty one behind, so loading can write to the disk.
  if (const auto made = Write(file, ""); !made) return made.failure();
  return std::string();
}

std::string ReadText(const std::string& file, std::string_view operation) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const auto text = ReadOrMake(file);
  if (!text) Log("{} error = {}", operation, text.failure().reason);
  // The mark is dropped so that the text starts with its first real character. A failure gives the
  // same empty string as an empty file; the log alone tells them apart.
  return text ? std::string(WithoutPrefix(*text, kByteOrderMark)) : "";
}

std::string ModelFile(std::string_view fileName, std::string_view path) {
  LogMobilePath(path);
  if (host::platform() == Platform::Other) return "";
  return fmt::format("{}/{}", host::IsEditor() ? Tools::StreamingAssetsFolder() : Tools::PersistentDataFolder(),
                     fileName);
}

}  // namespace

std::string CanWritePath(std::string_view pathName) {
  const std::string path = Tools::path(pathName);
  LogMobilePath(path);
  return path;
}

std::string StreamingAssetsPath(std::string_view pathName) {
  return fmt::format("{}/{}", Tools::StreamingAssetsFolder(), pathName);
}

std::string StreamingAssetsPathSet(std::string_view pathName) { return Tools::StreamingAssetsPath(pathName); }

std::string OnlyReadPath(std::string_view pathName) {
  if (host::platform() == Platform::Other) return "";
  if (host::platform() != Platform::Android) return StreamingAssetsPath(pathName);
  const std::string copy = fmt::format("{}/{}", Tools::PersistentDataFolder(), pathName);
  Log("等待完成");
  // A file inside an Android package has no path of its own to open, so it is copied out on each
  // call, over any earlier copy. The path is returned even when the read or the write fails, and
  // may then lead to an older copy or to nothing.
  if (const auto bytes = ReadFile(*LocalPathOf(StreamingAssetsPath(pathName)))) {
    if (const auto written = WriteFile(copy, *bytes); !written) LogError("{}", written.failure().reason);
  }
  return copy;
}

std::string CreateDirectoryCanWrite(std::string_view directoryPath) { return Made(CanWritePath(directoryPath)); }
std::string CreateDirectoryOnlyRead(std::string_view directoryPath) { return Made(OnlyReadPath(directoryPath)); }

void SaveInt(const std::string& store, int value) { Prefs().SetInt(store, value); }
void SaveString(const std::string& store, std::string value) { Prefs().SetString(store, std::move(value)); }
void SaveFloat(const std::string& store, float value) { Prefs().SetFloat(store, value); }
int LoadInt(std::string_view store, int defaultValue) { return Prefs().GetInt(store, defaultValue); }
std::string LoadString(std::string_view store, std::string defaultValue) {
  return Prefs().GetString(store, std::move(defaultValue));
}
float LoadFloat(std::string_view store, float defaultValue) { return Prefs().GetFloat(store, defaultValue); }

void SaveStringToFile(std::string_view str, std::string_view fileName, std::string_view path) {
  if (const auto saved = Write(WritableFile(fileName, path), str); !saved)
    Log("SaveStringToFile error = {}", saved.failure().reason);
}

void SaveBytesToFile(std::string_view bytes, std::string_view fileName, std::string_view path) {
  if (const auto saved = Write(WritableFile(fileName, path), bytes); !saved)
    LogError("SaveBytesToFile error = {}", saved.failure().reason);
}

std::string LoadStringFromFile(std::string_view fileName, std::string_view path) {
  return ReadText(WritableFile(fileName, path), "LoadStringFromFile");
}

std::string GetStringFromFileOnlyReadPath(std::string_view fileName, std::string_view path) {
  // Comes first, so that on Android the folder is there when OnlyReadPath writes its copy into it.
  CreateDirectoryOnlyRead(path);
  const std::string file = OnlyReadPath(fmt::format("{}/{}", path, fileName));
  Log("GetStringFromFileOnlyReadPath path = {}", file);
  return ReadText(file, "GetStringFromFileOnlyReadPath");
}

std::string LoadBytesFromFile(std::string_view fileName, std::string_view path) {
  const auto bytes = ReadOrMake(WritableFile(fileName, path));
  if (!bytes) LogError("LoadBytesFromFile error = {}", bytes.failure().reason);
  // A failure gives one zero byte, so its size of 1 tells it from an empty file, but not from a
  // file that holds just that byte.
  return bytes ? *bytes : std::string(1, '\0');
}

// Unlike LoadBytesFromFile, this takes a full path, makes no file and logs no failure.
std::string LoadBytesFromFilePath(const std::string& filePath) {
  auto bytes = ReadFile(filePath);
  return bytes ? *std::move(bytes) : std::string(1, '\0');
}

bool detail::ReadModel(std::string_view json, Field model) {
  const auto read = ReadDocument(json, model, JsonReader::General);
  if (!read) LogError("LoadModelFromJsonString error = {}", read.failure().reason);
  return static_cast<bool>(read);
}

bool detail::LoadModel(std::string_view fileName, std::string_view path, Field model) {
  const auto text = ReadFile(ModelFile(fileName, path));
  // An empty file counts as no model: false without an error, while a missing file or bad JSON is
  // logged.
  if (text && text->empty()) return false;
  const auto read = text ? ReadDocument(*text, model, JsonReader::General) : text.failure();
  if (!read) LogError("LoadModelFromFile error = {}", read.failure().reason);
  return static_cast<bool>(read);
}

void detail::SaveModel(const std::string& json, std::string_view fileName, std::string_view path) {
  if (const auto saved = Write(ModelFile(fileName, path), json); !saved)
    LogError("SaveModelToFile error = {}", saved.failure().reason);
}

}  // namespace tumbo::KivTool
