/*
 * Loads pictures, bundles, packaged resources and archives, and keeps no state of its own between
 * calls. The picture functions end in _GetTexture, which asks the shared cache, and differ in how
 * they form the address and in who shows the result. Bundles are either requested by address
 * through _GetABFiles or opened straight from disk. The resource loaders try a list of extensions
 * and turn a failure into an empty value, so their callers must test for that.
 */
#include "util/kiv_assets.h"

#include "core/host.h"
#include "core/paths.h"
#include "engine/graphics/image.h"
#include "util/kiv_storage.h"

namespace tumbo {

bool KivZipWrapper::UnzipFile(std::span<const std::byte> fileBytes, const std::string& outputPath,
                              const std::string& password, UnzipCallback* callback) {
  const bool unpacked = ZipWrapper::UnzipFile(fileBytes, outputPath, password, callback);
  // The base class was given the same callback, so its OnFinished must bear a repeat. An empty
  // output path gets no call from here, only the false result.
  if (!unpacked && callback && !outputPath.empty()) callback->OnFinished(false);
  return unpacked;
}

}  // namespace tumbo

namespace tumbo::KivTool {
namespace {

// ReadResource tries these from left to right, so where both a .png and a .jpg exist under one
// name, the .png is taken.
const Bundle::Extensions kPictures = {".png", ".jpg"}, kTexts = {".txt", ".json"}, kVideos = {".mp4"};

// A packaged file takes its platform's own address form: on Android the packaged folder is itself an address inside
// the app, and "file://" put before it would name no file, so no packaged picture would ever load.
std::string LocalUrl(std::string_view path, bool isPathCanWrite) {
  return isPathCanWrite ? "file://" + CanWritePath(path) : StreamingAssetsPathSet(path);
}

// The folder ends in a slash because the bundle's name is put right after it: "ui" becomes
// "KivUtility/AssetBundles/iOS/ui" on iOS and in the Mac editor. Platform::Other must be tested
// first, or it would fall through to the Android folder.
std::string_view BundleFolder() {
  if (host::platform() == Platform::Other) return "";
  const bool apple = host::platform() == Platform::IOS || host::platform() == Platform::MacEditor;
  return apple ? "KivUtility/AssetBundles/iOS/" : "KivUtility/AssetBundles/Android/";
}

Result<std::string> ReadResource(std::string_view path, Bundle::Extensions extensions) {
  for (const auto extension : extensions) {
    auto bytes = ReadFile(Engine::Current().config().packagedFolder / fmt::format("Resources/{}{}", path, extension));
    // Whatever the reason a read failed, the next extension is tried, and the caller learns only
    // that none could be read.
    if (bytes) return bytes;
  }
  return Failure{"no such resource"};
}

std::string OrEmpty(Result<std::string> bytes) { return bytes ? *std::move(bytes) : ""; }

Sprite SpriteOf(Result<std::string> bytes) {
  // A failed read is passed on as a failed texture, so a missing file and one that cannot be
  // decoded both end as an empty sprite.
  const auto texture = bytes ? Texture::FromFileBytes(*std::move(bytes)) : bytes.failure();
  return texture ? Sprite(*texture) : Sprite();
}

struct LoggingZipCallback : ZipWrapper::ZipCallback {
  void OnFinished(bool result) override { Log("压缩结果 _result： {}", result ? "True" : "False"); }
};

}  // namespace

void _GetTexture(std::string url, TextureCallback action, std::string publicOrPrivate) {
  constexpr TextureLoad kQuiet{.logPrefix = "GetLocalTexture error = ", .logsHits = true};
  Textures().Load(std::move(url), std::move(publicOrPrivate), kQuiet, std::move(action));
}

void GetTexture(std::string path, TextureCallback action) { _GetTexture(std::move(path), std::move(action), kPrivate); }

void GetLocalTexture(Node& image, std::string_view path, bool isPathCanWrite, TextureCallback action) {
  GetDownloadTexture(image, LocalUrl(path, isPathCanWrite), std::move(action));
}

void GetDownloadTexture(Node& image, std::string path, TextureCallback action) {
  // The blank goes in before the request: set afterwards, it could cover a picture that arrived at
  // once. It stays if the load fails.
  image.GetOrAdd<Image>().SetSprite(Art("KivUtility/Images/kivblank"));
  GetTexture(std::move(path), std::move(action));
}

void GetWebTexture(Node& image, std::string path, bool, TextureCallback action) {
  GetDownloadTexture(image, std::move(path), std::move(action));
}

void GetSAImage(Node& myobject, std::string_view path) { GetOLImage(myobject, StreamingAssetsPathSet(path)); }

void GetOLImage(Node& myobject, std::string path) {
  Image& image = myobject.GetOrAdd<Image>();
  const auto show = [&image](const TextureRef& texture) { image.SetSprite(GetSpriteFromTexture(texture, true)); };
  // The image is the callback's owner, since `show` holds a bare reference to it and must not run
  // once it is gone.
  GetDownloadTexture(myobject, std::move(path), {image, show});
}

Sprite GetSpriteFromTexture(TextureRef texture, bool border) { return Tools::CreateSprite(std::move(texture), border); }

Sprite GetSpriteFromTexture(TextureRef texture, Insets vector4) { return {std::move(texture), vector4}; }

void _GetgifTexture(std::string url, Callback<const std::string&> action) {
  const auto finish = [action](const HttpReply& reply) {
    if (!reply.ok()) return LogError("GetLocalTexture error = {}", reply.error);
    // A successful reply with no body neither calls back nor logs anything.
    if (!reply.body.empty()) action(reply.body);
  };
  Send(WithHeaders(Headers::Referer, {.url = std::move(url)}), {HttpRequest::Instance(), finish});
}

void GetLocalABFiles(std::string_view url, bool isPathCanWrite, int type, BundleCallback action) {
  const std::string name = fmt::format("{}{}", BundleFolder(), url);
  if (type == 0) return _GetABFiles(LocalUrl(name, isPathCanWrite), std::move(action));
  // Bundle::Open reads from disk, so it is given a plain path here and not the address that
  // LocalUrl makes for a request.
  auto bundle = Bundle::Open(isPathCanWrite ? CanWritePath(name) : OnlyReadPath(name));
  action(bundle ? std::make_shared<Bundle>(*std::move(bundle)) : nullptr);
}

// The flag and the type have no effect here: `url` is requested as it stands, without the
// platform's bundle folder.
void GetWebABFiles(std::string url, bool, int, BundleCallback action) {
  _GetABFiles(std::move(url), std::move(action));
}

void _GetABFiles(std::string url, BundleCallback action) {
  Log("url = {}", url);
  const auto finish = [action](const std::shared_ptr<Bundle>& bundle) {
    if (bundle) action(bundle);
  };
  HttpRequest::Instance().GetAssetBundle(std::move(url), {HttpRequest::Instance(), finish});
}

Sprite ResourcesLoadSprite(std::string_view path) { return SpriteOf(ReadResource(path, kPictures)); }
std::string ResourcesLoadTxt(std::string_view path) { return OrEmpty(ReadResource(path, kTexts)); }
ClipRef ResourcesLoadAudio(std::string_view path) { return PackagedClip(path); }
std::string ResourcesLoadVideo(std::string_view path) { return OrEmpty(ReadResource(path, kVideos)); }

Sprite ResourcesLoadSprite(const Bundle& assetBundle, std::string_view path) {
  return SpriteOf(assetBundle.ReadAsset(path, kPictures));
}

std::string ResourcesLoadTxt(const Bundle& assetBundle, std::string_view path) {
  return OrEmpty(assetBundle.ReadAsset(path, kTexts));
}

ClipRef ResourcesLoadAudio(const Bundle& assetBundle, std::string_view path) {
  const auto clip = LoadClip(assetBundle, path);
  return clip ? *clip : nullptr;
}

std::string ResourcesLoadVideo(const Bundle& assetBundle, std::string_view path) {
  return OrEmpty(assetBundle.ReadAsset(path, kVideos));
}

void ZipFile(const std::vector<std::string>& zipFilePaths, const std::string& zipOutputPath,
             const std::function<void(bool)>& action) {
  // Living on the stack is enough for this callback, because Zip blocks until the archive is done.
  LoggingZipCallback callback;
  KivZipWrapper::Zip(zipFilePaths, zipOutputPath, "", &callback, action);
}

void UnZipFile(const std::string& zipFilePath, const std::string& zipOutputPath,
               const std::function<void(bool)>& action) {
  Tools::Test_UnZip(zipFilePath, zipOutputPath, action);
}

}  // namespace tumbo::KivTool
