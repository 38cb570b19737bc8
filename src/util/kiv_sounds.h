// Effects and music on sources that the caller owns: `KivTool::sounds().PlayDownloadSEPath(voice, url)`.
#pragma once

#include "core/http_request.h"

namespace tumbo {

// With a source that is gone, nothing plays and nobody is called back. Neither is anybody after a failed load, which
// is only logged. The finish timers wait one second longer than the clip.
class KivSounds : public Component {
 public:
  using Source = Handle<SoundSource>;

  // A source that is playing keeps its own clip, and is stopped all the same when this clip's timer runs out.
  void PlaySEClip(Source audioSource, ClipRef ac);
  void PlaySEResPath(Source audioSource, std::string_view path) { PlaySEClip(audioSource, PackagedClip(path)); }
  // A file in the writable folder, or else a packaged one.
  void PlayLocalSEPath(Source audioSource, const std::string& url, bool isPathCanWrite, ClipCallback action = {});
  void PlayDownloadSEPath(Source audioSource, std::string url, ClipCallback action = {});
  void PlayWebSEPath(Source audioSource, std::string url, ClipCallback action = {});
  // `action` runs as the clip starts.
  Routine _PlaySEPath(Source audioSource, std::string url, ClipCallback action = {});
  // `Finish` runs once, by the timer, even while the clip loops. The routine itself ends when the clip starts.
  // `Failed` is told of a clip that could not be read, for which nothing else is called.
  Routine _PlaySEPathFinish(Source audioSource, std::string url, ClipCallback Finish, bool isLoop = false,
                            ClipCallback Start = {}, Callback<> Failed = {});
  static Routine AudioPlayFinished(float time, Callback<> callback);

  static void PlayBGMClip(Source audioSource, ClipRef ac);
  static void PlayBGMResPath(Source audioSource, std::string_view path) {
    PlayBGMClip(audioSource, PackagedClip(path));
  }
  void PlayLocalBGMPath(Source audioSource, const std::string& url);
  void PlayWebBGMPath(Source audioSource, std::string url);
  static Routine _PlayBGMPath(Source audioSource, std::string url);

  void GetAudioClipFromFile(std::string path, ClipCallback action);

  // These reach every source on an active node. Unmuting sets every volume to 1, and stopping destroys the sources.
  static void PauseAllAudio();
  static void UnPauseAllAudio();
  static void MuteAllAudio();
  static void UnMuteAllAudio();
  static void StopAllAudioWithoutBGM();
  static void StopAllAudio();
};

namespace KivTool {
KivSounds& sounds();
}

}  // namespace tumbo
