/*
 * Builds file paths and addresses from a few roots that depend on the platform, and unzips,
 * measures and deletes files. Under joins a name to a root and gives an empty string on
 * Platform::Other; AsUrl and PlainPrefix pass that emptiness on instead of making a broken address
 * of it. The prefixes of unpacked bundles come from PlainPrefix, with UrlPrefix adding the scheme
 * where it is wanted. No state is kept here between calls: platform, folders and current question
 * are looked up anew.
 */
#include "core/paths.h"

#include <algorithm>

#include "core/host.h"
#include "core/level_progress.h"
#include "core/zip_wrapper.h"
#include "engine/base/strings.h"
#include "engine/net/http_call.h"
#include "engine/scene/node.h"

namespace tumbo::Tools {
namespace {

bool IsApple() { return host::platform() == Platform::IOS || host::platform() == Platform::MacEditor; }

std::string Under(const std::string& folder, std::string_view name) {
  return host::platform() == Platform::Other ? "" : fmt::format("{}/{}", folder, name);
}

std::string AsUrl(const std::string& path) { return path.empty() ? "" : "file://" + path; }

// The editors work on the packaged folder itself, while devices write to the data folder.
std::string DownloadRoot() { return host::IsEditor() ? StreamingAssetsFolder() : PersistentDataFolder(); }

int Question() { return LevelProgress::Instance().CurrQuesIndex; }

// Refuses a folder with a step that is exactly "..": "AssetBundle/../x" gives an empty prefix,
// "AssetBundle/a..b" passes. The result stops after "spine." so that the bundle's name can follow:
// with the data folder /d on Android, "AssetBundle/2" becomes "/d/AssetBundle/2/Android/spine.".
std::string PlainPrefix(const std::string& folder) {
  const auto steps = Split(folder, '/');
  const std::string base = std::ranges::count(steps, "..") > 0 ? "" : ABPackOutPutPath(folder);
  if (base.empty()) return "";
  std::error_code ignored;
  // Apple bundles may lie under either spelling, which matters on a case-sensitive disk. "/iOS" is
  // also the answer while neither folder exists, so a prefix taken before unpacking can differ
  // from one taken after it.
  return base + (!IsApple() ? "/Android" : fs::is_directory(base + "/IOS", ignored) ? "/IOS" : "/iOS") + "/spine.";
}

std::string UrlPrefix(const std::string& folder) {
  return host::platform() == Platform::WindowsEditor ? PlainPrefix(folder) : AsUrl(PlainPrefix(folder));
}

}  // namespace

std::string DetermineDeviceType() {
  switch (host::platform()) {
    case Platform::Android:
    case Platform::WindowsEditor:
      return "/Android";
    case Platform::IOS:
    case Platform::MacEditor:
      return "/IOS";
    case Platform::Other:
      break;
  }
  return "";
}

std::string BlindBoxABPath() {
  return Engine::Current().config().packagedFolder.string() + "/Spine" + DetermineDeviceType() + "/";
}

std::string PersistentDataFolder() { return Engine::Current().config().dataFolder; }

std::string StreamingAssetsFolder() {
  if (host::platform() == Platform::Android) return std::string(kPackagedUrl);
  return Engine::Current().config().packagedFolder;
}

// The configured folder must not end in a slash, or parent_path would strip only that slash and
// stay in the same folder.
std::string EngineDataFolder() { return Engine::Current().config().packagedFolder.parent_path(); }

std::string path(std::string_view pathName) { return Under(DownloadRoot() + "/Download", pathName); }

std::string BookPath(std::string_view path) { return Under(DownloadRoot() + "/Books", path); }

std::string ABPackOutPutPath(std::string_view folderName) {
  return Under(host::IsEditor() ? EngineDataFolder() : PersistentDataFolder(), folderName);
}

std::string DownloadDataPath(std::string_view pathName) {
  const std::string folder = Under(DownloadRoot(), pathName);
  // A failure to create the folder goes unreported; the caller gets the path all the same and
  // notices when it writes there.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

std::string DownloadedDataPath(std::string_view pathName) { return AsUrl(Under(DownloadRoot(), pathName)); }

std::string StreamingAssetsPath(std::string_view pathName) {
  const std::string file = Under(StreamingAssetsFolder(), pathName);
  // On Android the root is an address already, so a second scheme in front would spoil it.
  return host::platform() == Platform::Android ? file : AsUrl(file);
}

std::string ABPackFilePath(std::string_view fileName) {
  return Under(StreamingAssetsFolder() + "/AssetBundle", fileName);
}

// The "Android" that Platform::Other would get here does no harm, since Under empties the whole
// path.
std::string SpinePath(std::string_view pathName) {
  return StreamingAssetsPath(fmt::format("Spine/{}/{}", IsApple() ? "IOS" : "Android", pathName));
}

std::string ThemeSpinePath(std::string_view pathName, std::string_view spineName) {
  return StreamingAssetsPath(
      fmt::format("Download/themelist/{}/{}/{}", pathName, IsApple() ? "IOS" : "Android", spineName));
}

// The question is read at the time of the call; a prefix that was kept goes on pointing at the
// earlier question.
std::string ABSpinePath() { return ABSpinePath(Question()); }

std::string ABSpinePath(int levelindex) { return UrlPrefix(fmt::format("AssetBundle/{}", levelindex)); }

std::string ABSpinePaths(int index) { return UrlPrefix(fmt::format("AssetBundle/{}/{}", Question(), index)); }

// An empty month selects the shared "BdageRes" folder: version "3" and theme "7" give
// "ChineseCharacter/3/7/BdageRes", or the same below "AssetBundle" in the Windows editor.
std::string ABSpinePath(std::string_view versionName, std::string_view themeID, std::string_view month) {
  const auto root = host::platform() == Platform::WindowsEditor ? "AssetBundle" : "ChineseCharacter";
  return UrlPrefix(fmt::format("{}/{}/{}/{}", root, versionName, themeID, month.empty() ? "BdageRes" : month));
}

std::string PictureABPath(std::string_view versionName, std::string_view themeID, std::string_view bookID, int page,
                          int hotRes) {
  return UrlPrefix(fmt::format("BookShelf/{}/{}/Books_{}/Page_{}/{}", versionName, themeID, bookID, page, hotRes));
}

std::string ABSpinePathNoFile(std::string_view filePath) { return ABSpinePathNoFile(Question(), filePath); }

// No slash is put between the two values: "a/" and 2 give "AssetBundle/a/2", but "a" and 2 give
// "AssetBundle/a2".
std::string ABSpinePathNoFile(int levelindex, std::string_view filePath) {
  return PlainPrefix(fmt::format("AssetBundle/{}{}", filePath, levelindex));
}

std::string ABSpinePathNoFileList(int index) {
  return PlainPrefix(fmt::format("AssetBundle/{}/{}", Question(), index));
}

// A new download or unpacking root must be added to this list, or DeleteCached will leave its
// files alone. Roots that are empty on this platform are passed over.
bool IsInCache(const fs::path& file) {
  const std::string folders[] = {path(""), BookPath(""), ABPackOutPutPath("AssetBundle"), ABPackOutPutPath("BookShelf"),
                                 ABPackOutPutPath("ChineseCharacter")};
  return std::ranges::any_of(folders, [&](const auto& folder) { return !folder.empty() && IsInside(folder, file); });
}

void DeleteCached(std::string_view url) {
  const auto path = url.starts_with("file://") ? LocalPathOf(url) : std::nullopt;
  std::error_code error;
  // Removing a file that is already gone sets no error, so the log line means a real failure.
  if (path && Tools::IsInCache(*path)) fs::remove(*path, error);
  if (error) Log("网络数据异常028-5 = {}", error.message());
}

void Test_UnZip(const std::string& zipFilePath, const std::string& zipOutputPath,
                const std::function<void(bool)>& result) {
  // The callback lives on this stack frame, so UnzipFile must be done with the pointer when it
  // returns.
  LoggingUnzipCallback callback;
  ZipWrapper::UnzipFile(zipFilePath, zipOutputPath, "", &callback, result);
}

bool DeleteAllFile(const std::string& fullPath) {
  std::error_code ignored;
  if (!fs::is_directory(fullPath, ignored)) return false;
  // The files are gathered first and deleted afterwards, because deleting during the walk leaves
  // it unspecified what the iterator still visits. The logged count includes the ".meta" files
  // that are then spared.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(fullPath, ignored)) {
    if (!entry.is_directory(ignored)) files.push_back(entry.path());
  }
  Log("{}", files.size());
  for (const fs::path& file : files) {
    if (file.native().ends_with(".meta")) continue;
    Log("删除文件{}", file.string());
    fs::remove(file, ignored);
  }
  // True means that the folder was there, not that each file went: errors of single removals are
  // dropped.
  return true;
}

void DeleteDictory(const std::string& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return;
  // On POSIX systems a folder must be writable before its entries can be removed. Only the top
  // folder gets the permission here.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
  RemoveFolder(path, error);
  if (error) Log("AB包文件夹清理错误:{}", error.message());
}

int64_t GetFileSize(const std::string& path) { return static_cast<int64_t>(fs::file_size(path)); }

std::string FormatBytes(int64_t bytes) {
  constexpr std::string_view kUnits[] = {"KB", "MB", "GB", "TB"};
  if (bytes <= 1024) return fmt::format("{}Byte", bytes);
  size_t unit = 0;
  // Divides until less than 1024 KB of the current unit is left, stopping at TB; the last division
  // by 1024 is done in floating point to keep two decimals. So 1536 skips the loop and gives
  // "1.5KB", and 1572864 becomes 1536 after one round and gives "1.5MB". Exactly 1024 has already
  // left as "1024Byte".
  for (; bytes >= 1024 * 1024 && unit + 1 < std::size(kUnits); ++unit) bytes /= 1024;
  return fmt::format("{:g}{}", std::round(static_cast<double>(bytes) / 1024 * 100) / 100, kUnits[unit]);
}

Sprite CreateSprite(TextureRef texture, bool border) {
  // The top inset is 42, not 40 like the others, so the frame cannot be treated as symmetric.
  constexpr Insets kFrame{.left = 40, .bottom = 40, .right = 40, .top = 42};
  return {std::move(texture), border ? kFrame : Insets{}};
}

void TransformRemoveChildren(Node& transform) { transform.DestroyChildren(); }

}  // namespace tumbo::Tools
