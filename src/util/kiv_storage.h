// Paths, stored values and whole files. A `path` is a folder below the writable root.
#pragma once

#include <optional>
#include <string>

#include "core/model/record.h"

namespace tumbo::KivTool {

// These are empty on a platform that the module does not know.
std::string CanWritePath(std::string_view pathName);
std::string StreamingAssetsPath(std::string_view pathName);
// The address of a packaged file.
std::string StreamingAssetsPathSet(std::string_view pathName);
// A path at which a packaged file can be opened. On Android every call copies it out of the package.
std::string OnlyReadPath(std::string_view pathName);
std::string CreateDirectoryCanWrite(std::string_view directoryPath);
std::string CreateDirectoryOnlyRead(std::string_view directoryPath);

void SaveInt(const std::string& store, int value);
void SaveString(const std::string& store, std::string value);
void SaveFloat(const std::string& store, float value);
int LoadInt(std::string_view store, int defaultValue = 0);
std::string LoadString(std::string_view store, std::string defaultValue = {});
float LoadFloat(std::string_view store, float defaultValue = 0);

// Failures are logged. The readers make a missing file, empty.
void SaveStringToFile(std::string_view str, std::string_view fileName, std::string_view path);
void SaveBytesToFile(std::string_view bytes, std::string_view fileName, std::string_view path);
std::string LoadStringFromFile(std::string_view fileName, std::string_view path);
std::string GetStringFromFileOnlyReadPath(std::string_view fileName, std::string_view path);
// One zero byte after a failure.
std::string LoadBytesFromFile(std::string_view fileName, std::string_view path);
// Takes a whole path, makes nothing and logs nothing. One zero byte after a failure, as LoadBytesFromFile.
std::string LoadBytesFromFilePath(const std::string& filePath);

namespace detail {
bool ReadModel(std::string_view json, Field model);
bool LoadModel(std::string_view fileName, std::string_view path, Field model);
void SaveModel(const std::string& json, std::string_view fileName, std::string_view path);
}  // namespace detail

template <class T>
std::optional<T> JsonStringToModel(std::string_view json) {
  T model;
  return detail::ReadModel(json, &model) ? std::optional(std::move(model)) : std::nullopt;
}

template <class T>
std::string ModelToJsonString(const T& t) {
  return ToJson(t).Dump();
}

// A model's file lies in the data folder itself; `path` is only logged.
template <class T>
void SaveModelToFile(const T& t, std::string_view fileName, std::string_view path) {
  detail::SaveModel(ModelToJsonString(t), fileName, path);
}

template <class T>
std::optional<T> LoadModelFromFile(std::string_view fileName, std::string_view path) {
  T model;
  return detail::LoadModel(fileName, path, &model) ? std::optional(std::move(model)) : std::nullopt;
}

}  // namespace tumbo::KivTool
