// The module's request service: reads of the course API, downloads, and sounds, bundles and pictures by address.
// Every operation returns at once and calls back later, unless the callback's owner is gone by then.
#pragma once

#include "core/requests.h"
#include "core/texture_cache.h"
#include "engine/audio/sound_source.h"
#include "engine/io/bundle.h"

namespace tumbo {

using ClipCallback = Callback<const ClipRef&>;
// The bundle is null after a failure.
using BundleCallback = Callback<const std::shared_ptr<Bundle>&>;

// The sound at an address, named after its file. A downloaded file that holds none is deleted.
Task<Result<ClipRef>> FetchClip(std::string url);

class HttpRequest : public Component {
 public:
  static HttpRequest& Instance();

  // An answer of 401 gets one fresh token and one more try. When the token cannot be had either, the error dialog
  // takes over and this never ends.
  static Task<HttpReply> Get(std::string url, std::string token);
  void Get(std::string url, std::string token, ReplyCallback callback);

  // A failure raises NetErrorQuit before it calls back.
  Transfer DownloadFile(std::string url, std::string downloadFilePathAndName, ReplyCallback callback = {});
  // What DownloadFile does about a failure.
  static void ReportFailedDownload(const HttpReply& reply);

  // GetAudio calls back on success only, and raises NetErrorQuit otherwise.
  void GetAudio(std::string url, ClipCallback callback);
  // Calls back with null after a failure: a sound that cannot be had is one that is over at once.
  void GetAudioClip(std::string url, ClipCallback callback);
  // Unless the source loops, calls back as it starts to play, with null when the sound cannot be had, and destroys
  // the source when it has finished.
  void PlayLocalAudio(std::string url, Handle<SoundSource> source, ClipCallback callback = {});
  void AudioPlayFinished(float time, Callback<> callback);

  static Task<std::shared_ptr<Bundle>> GetAssetBundle(std::string url);
  // The same, with the request's or the bundle's error when it fails.
  static Task<Result<std::shared_ptr<Bundle>>> FetchAssetBundle(std::string url);
  void GetAssetBundle(std::string url, BundleCallback callback);

  void Post(std::string serverURL, std::vector<FormPart> sections, ReplyCallback callback);
  void UploadByPut(std::string url, std::string contentBytes, Callback<bool> callback);

  // A downloaded picture, which has to be `size` bytes long. A bad file is deleted, and NetErrorQuit raised.
  void GetLocalTexture2D(std::string url, int64_t size, TextureCallback callback, std::string mark = kPrivate);
  // These two raise NetErrorQuit on a failure, and call back with null.
  void GetLocalTexture2D(std::string url, TextureCallback callback, std::string mark = kPrivate);
  void GetCurrMonthTexture(std::string url, TextureCallback callback, std::string mark = kPrivate);
  // The same, without the call after a failure.
  void GetBigAgeTexture(std::string url, TextureCallback callback, std::string mark = kPrivate);
  // An avatar, which the child may never have uploaded.
  void GetLocalTexture2DLogicFour(std::string url, TextureCallback callback, std::string mark = kPrivate);
  // Only logs a failure, and calls back with null.
  void GetTexture(std::string url, TextureCallback callback, std::string mark = kPrivate);

 private:
  void LoadClip(std::string url, Callback<const Result<ClipRef>&> callback);
};

}  // namespace tumbo
