/*
 * Fetches and sends data over HTTP and turns the replies into clips, bundles and textures.
 * Operations come as tasks to await or as calls that take a callback, and Relay joins the two
 * forms where both exist. Sounds pass through a worker that decodes them before the result returns
 * to the caller, and pictures are handed to the texture cache with a description of how to treat a
 * failure. The public sound methods share one loader and differ in what they do when no clip can
 * be had. Reads of the API can also change the download switches in Main.
 */
#include "core/http_request.h"

#include "core/event_bus.h"
#include "core/main.h"
#include "core/paths.h"
#include "engine/audio/media_file.h"
#include "engine/base/strings.h"
#include "engine/io/worker.h"
#include "engine/scene/registry.h"

namespace tumbo {
namespace {

constexpr TextureLoad kPlainTexture{
    .logPrefix = "GetLocalTexture www.error = ", .failureMessage = "网络数据异常027", .callsBackOnFailure = true};

// An empty token sends the bare address, without the Referer, content type or Authorization
// headers.
Transfer SendGet(const std::string& url, const std::string& token) {
  if (token.empty()) return Send({.url = url});
  return Send(WithHeaders(Headers::Referer,
                          {.url = url, .headers = {{"Content-Type", "application/json"}, {"Authorization", token}}}));
}

void LogFailedGet(const HttpReply& reply) {
  LogError("_Get 错误:  {}", reply.error);
  LogError("_Get 错误url:  {}", reply.url);
}

// Takes both arguments by value, so the coroutine owns them after the caller has returned. The
// callback receives a reference to a local, which ends with this routine.
template <class T, class Listener>
Routine Relay(Task<T> task, Listener callback) {
  T outcome = co_await std::move(task);
  callback(outcome);
}

}  // namespace

HttpRequest& HttpRequest::Instance() { return RunLong<HttpRequest>("HttpRequest"); }

// Sends at most two requests: a second 401 is not refreshed again but logged and returned like
// other failures. The caller therefore has to check ok() on what it gets.
Task<HttpReply> HttpRequest::Get(std::string url, std::string token) {
  Main& main = Main::Instance();
  HttpReply reply = co_await SendGet(url, token);
  if (reply.status == 401) {
    LogFailedGet(reply);
    main.tokenRefreshed = false;
    Log("_Get 获取游戏参数,Token过期,刷新Token");
    const auto fresh = co_await RefreshToken();
    // The condition never becomes true, so the coroutine stays suspended here and a callback
    // waiting on it is not called.
    if (!fresh) co_await Until([] { return false; });
    Log("_Get 二次请求");
    reply = co_await SendGet(url, *fresh);
  }
  if (reply.ok()) co_return reply;
  LogFailedGet(reply);
  // Only before the loader has decided: on later visits it does not wait for the configuration, and a failed
  // reply arriving after that would switch a running lesson to one-by-one downloads that nobody starts.
  if (!main.isQueryConfigure && url == Defines::BaseUrl() + Defines::QueryConfigure) {
    // Setting this first closes the branch, so a later failure does not change the switches again
    // while it stays set.
    main.isQueryConfigure = true;
    main.isEveryLevelDownload = main.everyLevelDownloadConfigured = false;
    main.isThemeGameDownloadFixed = main.isThemeGameDownloadFixedTest;
  }
  co_return reply;
}

void HttpRequest::Get(std::string url, std::string token, ReplyCallback callback) {
  StartRoutine(Relay(Get(std::move(url), std::move(token)), std::move(callback)));
}

Transfer HttpRequest::DownloadFile(std::string url, std::string downloadFilePathAndName, ReplyCallback callback) {
  // Reports before calling back, so the caller already finds main.download changed when its
  // callback runs.
  const auto finish = [callback](HttpReply& reply) {
    if (!reply.ok()) ReportFailedDownload(reply);
    callback(reply);
  };
  return Send(WithHeaders(Headers::Referer, {.url = std::move(url), .saveTo = downloadFilePathAndName}),
              {*this, finish});
}

void HttpRequest::ReportFailedDownload(const HttpReply& reply) {
  Log("{}", reply.error);
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常,请重新登录036");
  if (Main& main = Main::Instance(); IsOneOf(main.isSpecialTheme, "1", "2")) main.download = 2;
}

namespace {

// Measuring a sound walks all of it, which a worker does: the frame that the reply arrives in has other work.
Task<Result<ClipRef>> ClipOf(HttpReply reply) {
  if (!reply.ok()) co_return Failure{reply.error};
  const std::string name = fs::path(reply.url).stem();
  // The shared pointer lets the job be copied without copying the sound, and lets a lambda that is
  // const inside still move the bytes out.
  auto clip = co_await OnWorker([bytes = std::make_shared<std::string>(std::move(reply.body)), name] {
    return AudioClip::FromMedia(MediaFile::FromBytes(std::move(*bytes)), name);
  });
  if (!clip) {
    LogError("cannot read the sound {}: {}", name, clip.failure().reason);
    // Reached only when the transfer succeeded but its content could not be read; a failed
    // transfer has returned above and deletes nothing.
    Tools::DeleteCached(reply.url);
  }
  co_return clip;
}

}  // namespace

Task<Result<ClipRef>> FetchClip(std::string url) {
  co_return co_await ClipOf(co_await Send(WithHeaders(Headers::Referer, {.url = std::move(url)})));
}

void HttpRequest::LoadClip(std::string url, Callback<const Result<ClipRef>&> callback) {
  // Measured as the reply comes in and handed over at the start of the next frame, which is as soon as a routine could.
  const auto measure = [callback](HttpReply& reply) {
    if (!reply.ok()) return callback(Failure{reply.error});
    // Shared by the job that writes it and the completion that reads it, since this callback has
    // returned by then. It stays empty if the job leaves no result, which the completion turns
    // into a failure.
    auto outcome = std::make_shared<std::optional<Result<ClipRef>>>();
    const std::string name = fs::path(reply.url).stem();
    detail::SubmitWork([outcome, bytes = std::make_shared<std::string>(std::move(reply.body)),
                        name] { *outcome = AudioClip::FromMedia(MediaFile::FromBytes(std::move(*bytes)), name); },
                       [outcome, callback, name, url = reply.url] {
                         if (!*outcome) *outcome = Failure{"it could not be measured"};
                         const Result<ClipRef>& clip = **outcome;
                         if (!clip) {
                           LogError("cannot read the sound {}: {}", name, clip.failure().reason);
                           Tools::DeleteCached(url);
                         }
                         callback(clip);
                       });
  };
  Send(WithHeaders(Headers::Referer, {.url = std::move(url)}), {*this, measure});
}

void HttpRequest::GetAudio(std::string url, ClipCallback callback) {
  const auto finish = [callback](const Result<ClipRef>& clip) {
    if (clip) return callback(*clip);
    Log("音频获取错误:   {}", clip.failure().reason);
    DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常026");
  };
  // The wrapper is tied to this service, while the caller's callback inside it keeps its own
  // owner.
  LoadClip(std::move(url), {*this, finish});
}

void HttpRequest::GetAudioClip(std::string url, ClipCallback callback) {
  // A failed clip still calls back, empty: the games wait on this callback to go on, and without it a sound that
  // cannot be read would hold the question for ever.
  const auto finish = [callback](const Result<ClipRef>& clip) {
    if (!clip) Log("{}", clip.failure().reason);
    callback(clip ? *clip : nullptr);
  };
  LoadClip(std::move(url), {*this, finish});
}

// For a clip of 2.5 seconds on a source that does not loop, the callback comes as playback starts
// and the source is destroyed 2.5 seconds later. A looping source gets no callback and plays on
// until something else ends it.
void HttpRequest::PlayLocalAudio(std::string url, Handle<SoundSource> source, ClipCallback callback) {
  const auto play = [this, source, callback](const Result<ClipRef>& clip) {
    // The source may have been destroyed while the sound was loading. Nothing is played then, and
    // the callback is not called either.
    if (!source || source->isDoomed()) return;
    if (!clip) {
      // As for a clip that is only loaded: the caller waits for the start of playback to go on, so a sound that
      // cannot be played calls back empty rather than never; the unused source goes.
      Log("音频播放错误:   {}", clip.failure().reason);
      if (!source->loop) callback(nullptr);
      return source->Destroy();
    }
    source->Play(*clip);
    if (source->loop) return;
    // The timer belongs to the source, so it is dropped if the source goes before the clip has
    // ended.
    AudioPlayFinished((*clip)->length(), {*source, [source] { source->Destroy(); }});
    callback(*clip);
  };
  LoadClip(std::move(url), {*this, play});
}

void HttpRequest::AudioPlayFinished(float time, Callback<> callback) { After(time, std::move(callback)); }

Task<Result<std::shared_ptr<Bundle>>> HttpRequest::FetchAssetBundle(std::string url) {
  Transfer transfer = Send(WithHeaders(Headers::Referer, {.url = url}));
  // The lambda may refer to transfer because the local lives in the coroutine frame across the
  // wait. The reply is taken only once the transfer is done.
  co_await Until([&] { return transfer.IsDone(); });
  HttpReply reply = transfer.TakeReply();
  auto bundle = reply.ok() ? Bundle::FromBytes(std::move(reply.body)) : Failure{reply.error};
  if (bundle) co_return std::make_shared<Bundle>(*std::move(bundle));
  co_return bundle.failure();
}

// Reduces the error to a log line and a null; callers that need the reason use FetchAssetBundle.
Task<std::shared_ptr<Bundle>> HttpRequest::GetAssetBundle(std::string url) {
  auto bundle = co_await FetchAssetBundle(url);
  if (bundle) co_return *std::move(bundle);
  Log("{} {}", url, bundle.failure().reason);
  co_return nullptr;
}

void HttpRequest::GetAssetBundle(std::string url, BundleCallback callback) {
  StartRoutine(Relay(GetAssetBundle(std::move(url)), std::move(callback)));
}

// Raises no dialog of its own: a failure reaches the callback inside the reply.
void HttpRequest::Post(std::string serverURL, std::vector<FormPart> sections, ReplyCallback callback) {
  Send(WithHeaders(Headers::Referer, {.method = "POST", .url = std::move(serverURL), .parts = std::move(sections)}),
       std::move(callback));
}

void HttpRequest::UploadByPut(std::string url, std::string contentBytes, Callback<bool> callback) {
  HttpCall call{
      .method = "PUT", .url = std::move(url), .headers = {{"Content-Type", ""}}, .body = std::move(contentBytes)};
  Send(WithHeaders(Headers::Referer, std::move(call)),
       {*this, [callback](const HttpReply& reply) { callback(reply.ok()); }});
}

void HttpRequest::GetLocalTexture2D(std::string url, int64_t size, TextureCallback callback, std::string mark) {
  const TextureLoad sized{.logPrefix = "网络数据异常028-1 = ",
                          .failureMessage = "网络不稳定，请更换网络再试试！",
                          .emptyFileMessage = "文件损坏044",
                          .expectedSize = size};
  Textures().Load(std::move(url), std::move(mark), sized, std::move(callback));
}

void HttpRequest::GetLocalTexture2D(std::string url, TextureCallback callback, std::string mark) {
  Textures().Load(std::move(url), std::move(mark), kPlainTexture, std::move(callback));
}

void HttpRequest::GetCurrMonthTexture(std::string url, TextureCallback callback, std::string mark) {
  GetLocalTexture2D(std::move(url), std::move(callback), std::move(mark));
}

void HttpRequest::GetBigAgeTexture(std::string url, TextureCallback callback, std::string mark) {
  // A copy of the shared settings, so switching off the callback here does not affect the other
  // picture loads.
  TextureLoad load = kPlainTexture;
  load.callsBackOnFailure = false;
  Textures().Load(std::move(url), std::move(mark), load, std::move(callback));
}

void HttpRequest::GetLocalTexture2DLogicFour(std::string url, TextureCallback callback, std::string mark) {
  constexpr TextureLoad kAvatar{
      .logPrefix = "获取头像出错，这里有可能是客户没有上传头像的图片，GetLocalTextureLogicFour www.error",
      .emptyFileMessage = "文件损坏045"};
  Textures().Load(std::move(url), std::move(mark), kAvatar, std::move(callback));
}

void HttpRequest::GetTexture(std::string url, TextureCallback callback, std::string mark) {
  Textures().Load(std::move(url), std::move(mark), {.callsBackOnFailure = true}, std::move(callback));
}

}  // namespace tumbo
