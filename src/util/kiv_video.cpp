/*
 * Brings a clip, a packaged file or a file path to FirstPlayVideoClip, which prepares the player
 * and starts VideoPlayerPlay as a routine on it. That routine shows the player's texture, starts
 * playback and waits in WaitUntilVideoEnd, whose callback closes the player.
 */
#include "util/kiv_video.h"

#include "engine/io/files.h"
#include "engine/scene/engine.h"
#include "util/kiv_tool.h"

namespace tumbo::KivTool {
namespace {

constexpr char kShowing[] = "VideoPlayerPlay";

// Reuses the image that an earlier video left on the node, and blanks it until VideoPlayerPlay
// puts the texture in.
Image& OwnImage(VideoPlayer& player) {
  auto& image = player.node().GetOrAdd<Image>();
  image.SetSprite(Art("KivUtility/Images/kivblank"));
  return image;
}

// CloseVideo leaves the picture as it is, so a file that cannot be opened blanks the image first.
void PlayFile(VideoPlayer& player, const fs::path& file) {
  const auto video = MediaFile::Open(file);
  if (video) return FirstPlayVideoClip(player, *video);
  OwnImage(player);
  LogError("视频文件不存在");
  CloseVideo(player);
}

}  // namespace

void FirstPlayVideoClip(Handle<VideoPlayer> videoPlayer, const MediaFileRef& videoClip, Handle<Image> rawImage) {
  if (!videoPlayer || !videoClip) return;
  if (!rawImage) rawImage = OwnImage(*videoPlayer);
  Log("准备播放");
  // Preparing comes first because VideoPlayerPlay ends at once on an unprepared player.
  if (videoPlayer->Prepare(videoClip)) videoPlayer->RestartRoutine(VideoPlayerPlay(videoPlayer, rawImage), kShowing);
}

void FirstPlayVideoResPath(Handle<VideoPlayer> videoPlayer, const std::string& path) {
  if (videoPlayer) PlayFile(*videoPlayer, Engine::Current().config().packagedFolder / "Resources" / (path + ".mp4"));
}

void FirstPlayVideoPath(Handle<VideoPlayer> videoPlayer, const std::string& url, bool isPathCanWrite) {
  if (!videoPlayer) return;
  const std::string file = isPathCanWrite ? CanWritePath(url) : OnlyReadPath(url);
  Log("视频路径={}", file);
  PlayFile(*videoPlayer, file);
}

Routine VideoPlayerPlay(Handle<VideoPlayer> videoPlayer, Handle<Image> rawImage) {
  if (!videoPlayer || !videoPlayer->isPrepared()) co_return;
  const Vec2 size = videoPlayer->texture()->size();
  Log("视频原始分辨率为:  {}+{}", size.x, size.y);
  rawImage->SetEnabled(true);
  rawImage->SetSprite(videoPlayer->texture());
  // Only an image on the player's own node takes the video's size; one elsewhere keeps its layout.
  if (&rawImage->node() == &videoPlayer->node()) rawImage->node().size = size;
  Log("准备完毕,开始播放");
  videoPlayer->loop = false;
  videoPlayer->Play();
  co_await WaitUntilVideoEnd(videoPlayer, {*videoPlayer, [videoPlayer] { CloseVideo(videoPlayer); }});
}

Routine WaitUntilVideoEnd(Handle<VideoPlayer> videoPlayer, Callback<> action) {
  // Play must have been called before this wait, or the condition holds at once. A player that is
  // gone also ends it.
  co_await Until([&] { return !videoPlayer || !(videoPlayer->isPlaying() || videoPlayer->isPaused()); });
  Log("播放完毕");
  action();
}

void CloseVideo(Handle<VideoPlayer> videoPlayer) {
  if (videoPlayer) videoPlayer->Close();
}

void PauseVideo(Handle<VideoPlayer> videoPlayer) {
  if (videoPlayer) videoPlayer->Pause();
}

void PlayVideo(Handle<VideoPlayer> videoPlayer) {
  if (videoPlayer) videoPlayer->Play();
}

void StopVideo(Handle<VideoPlayer> videoPlayer) {
  if (videoPlayer) videoPlayer->Stop();
}

}  // namespace tumbo::KivTool
