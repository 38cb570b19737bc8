// Plays a video once into an image, on a player that the caller owns. With a player that is gone nothing happens.
#pragma once

#include "engine/graphics/image.h"
#include "engine/video/video_player.h"

namespace tumbo::KivTool {

// Without an image the player's own node gets one, and takes the video's size.
void FirstPlayVideoClip(Handle<VideoPlayer> videoPlayer, const MediaFileRef& videoClip, Handle<Image> rawImage = {});
// The packaged file Resources/<path>.mp4.
void FirstPlayVideoResPath(Handle<VideoPlayer> videoPlayer, const std::string& path);
// A file in the writable folder, or else a packaged one.
void FirstPlayVideoPath(Handle<VideoPlayer> videoPlayer, const std::string& url, bool isPathCanWrite);

// Shows and plays what the player has been prepared with, and closes it at the end.
Routine VideoPlayerPlay(Handle<VideoPlayer> videoPlayer, Handle<Image> rawImage);
// A pause is not the end.
Routine WaitUntilVideoEnd(Handle<VideoPlayer> videoPlayer, Callback<> action);

// The image keeps the picture that it has.
void CloseVideo(Handle<VideoPlayer> videoPlayer);
void PauseVideo(Handle<VideoPlayer> videoPlayer);
void PlayVideo(Handle<VideoPlayer> videoPlayer);
void StopVideo(Handle<VideoPlayer> videoPlayer);

}  // namespace tumbo::KivTool
