// Pictures through the shared cache, bundles, packaged resources and archives. A failed load is logged and does not
// call back, unless it says otherwise.
#pragma once

#include "core/http_request.h"
#include "core/zip_wrapper.h"

namespace tumbo {

// The one difference: after a failure the form that takes bytes calls OnFinished a second time.
struct KivZipWrapper : ZipWrapper {
  using ZipWrapper::UnzipFile;
  static bool UnzipFile(std::span<const std::byte> fileBytes, const std::string& outputPath,
                        const std::string& password = {}, UnzipCallback* callback = nullptr);
};

}  // namespace tumbo

namespace tumbo::KivTool {

void _GetTexture(std::string url, TextureCallback action, std::string publicOrPrivate);
void GetTexture(std::string path, TextureCallback action);

// These blank the node's image while the picture loads, and leave showing it to `action`.
void GetLocalTexture(Node& image, std::string_view path, bool isPathCanWrite, TextureCallback action);
void GetDownloadTexture(Node& image, std::string path, TextureCallback action);
void GetWebTexture(Node& image, std::string path, bool isPathCanWrite, TextureCallback action);
// These show it themselves, with a border: a packaged picture, and one from the web.
void GetSAImage(Node& myobject, std::string_view path);
void GetOLImage(Node& myobject, std::string path);

Sprite GetSpriteFromTexture(TextureRef texture, bool border);
Sprite GetSpriteFromTexture(TextureRef texture, Insets vector4);

// The file's bytes, uncached.
void _GetgifTexture(std::string url, Callback<const std::string&> action);

// From the platform's bundle folder. With a `type` other than 0 it calls back at once, with null after a failure.
void GetLocalABFiles(std::string_view url, bool isPathCanWrite, int type, BundleCallback action);
void GetWebABFiles(std::string url, bool isPathCanWrite, int type, BundleCallback action);
void _GetABFiles(std::string url, BundleCallback action);

// By path without extension; empty or null when there is none. A video comes as the bytes of its file.
Sprite ResourcesLoadSprite(std::string_view path);
std::string ResourcesLoadTxt(std::string_view path);
ClipRef ResourcesLoadAudio(std::string_view path);
std::string ResourcesLoadVideo(std::string_view path);
Sprite ResourcesLoadSprite(const Bundle& assetBundle, std::string_view path);
std::string ResourcesLoadTxt(const Bundle& assetBundle, std::string_view path);
ClipRef ResourcesLoadAudio(const Bundle& assetBundle, std::string_view path);
std::string ResourcesLoadVideo(const Bundle& assetBundle, std::string_view path);

// Both block the frame until they are done, and log the outcome.
void ZipFile(const std::vector<std::string>& zipFilePaths, const std::string& zipOutputPath,
             const std::function<void(bool)>& action = {});
void UnZipFile(const std::string& zipFilePath, const std::string& zipOutputPath,
               const std::function<void(bool)>& action = {});

}  // namespace tumbo::KivTool
