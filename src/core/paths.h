// Where the module's files lie on each platform, and small tools for them. On a platform that the module does not know,
// every path is empty; so is one built from a value that would lead out of its folder.
#pragma once

#include <functional>
#include <string>

#include "core/model/record.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"

namespace tumbo {

class Node;

namespace Tools {

std::string PersistentDataFolder();
// On Android this is an address already, and cannot be opened as a file.
std::string StreamingAssetsFolder();
// The editors' project folder, which holds the streaming assets.
std::string EngineDataFolder();

// Downloaded lesson files, and picture books.
std::string path(std::string_view pathName);
std::string BookPath(std::string_view path);
// Where packages are unpacked, such as "AssetBundle/2".
std::string ABPackOutPutPath(std::string_view folderName);
// A folder beside "Download", made on the way; and the address of a file there.
std::string DownloadDataPath(std::string_view pathName);
std::string DownloadedDataPath(std::string_view pathName);
// Addresses of packaged files.
std::string StreamingAssetsPath(std::string_view pathName);
std::string ABPackFilePath(std::string_view fileName);
std::string SpinePath(std::string_view pathName);
std::string ThemeSpinePath(std::string_view pathName, std::string_view spineName);
// The platform's folder of packaged skeletons: "/Android" or "/IOS", and none on a platform that is neither.
std::string DetermineDeviceType();
// The packaged skeletons of the blind box, ending in "/".
std::string BlindBoxABPath();

// Prefixes of unpacked animation bundles; append the bundle's name. Without a level they are the current question's.
std::string ABSpinePath();
std::string ABSpinePath(int levelindex);
std::string ABSpinePaths(int index);
std::string ABSpinePath(std::string_view versionName, std::string_view themeID, std::string_view month);
std::string PictureABPath(std::string_view versionName, std::string_view themeID, std::string_view bookID, int page,
                          int hotRes);
// The same as plain paths. `filePath` is a folder that ends in "/", or empty.
std::string ABSpinePathNoFile(std::string_view filePath = {});
std::string ABSpinePathNoFile(int levelindex, std::string_view filePath);
std::string ABSpinePathNoFileList(int index);

// Whether the file lies in one of the folders that the module downloads or unpacks into.
bool IsInCache(const fs::path& file);
// For a file that turns out to be unreadable: the loaders go by size alone, and would keep it for ever. The address may
// have come from a server, so only a "file://" address in the cache is followed.
void DeleteCached(std::string_view url);

// Blocks the frame until it is done.
void Test_UnZip(const std::string& zipFilePath, const std::string& zipOutputPath,
                const std::function<void(bool)>& result = {});
// Spares the folders and ".meta" files. False when the folder is not there.
bool DeleteAllFile(const std::string& fullPath);
void DeleteDictory(const std::string& path);
// Throws when the file is missing.
int64_t GetFileSize(const std::string& path);
// "1.5KB".
std::string FormatBytes(int64_t bytes);

// With `border` it is sliced for a rounded frame.
Sprite CreateSprite(TextureRef texture, bool border = false);
void TransformRemoveChildren(Node& transform);

template <class T>
Result<T> GetDataFromJson(std::string_view json) {
  return ReadJson<T>(json, JsonReader::Typed);
}

}  // namespace Tools
}  // namespace tumbo
