/*
 * Fetches clips and plays them on the callers' sources, with timers for what follows. Effects
 * given by address run through PlayWebSEPath to _PlaySEPathFinish, and music ends in PlayBGMClip.
 * A source can vanish during a fetch, so it is tested after the wait. The loop flag is what tells
 * music from effects when StopAllAudioWithoutBGM picks the sources to stop.
 */
#include "util/kiv_sounds.h"

#include "engine/audio/audio.h"
#include "util/kiv_tool.h"

namespace tumbo {
namespace {

constexpr float kTimerSlackSeconds = 1;

Routine LoadFor(std::string path, ClipCallback action) {
  // `path` is passed without a move because the log line below still needs it.
  const auto clip = co_await FetchClip(path);
  if (!clip) co_return Log("error = {}\n Load Path = {}", clip.failure().reason, path);
  action(*clip);
}

}  // namespace

KivSounds& KivTool::sounds() { return ins().node().GetOrAdd<KivSounds>(); }

void KivSounds::PlaySEClip(Source audioSource, ClipRef ac) {
  if (!audioSource || !ac) return;
  if (!audioSource->isPlaying()) {
    // A source that last played music still has the flag set, which would repeat the effect and
    // keep it from StopAllAudioWithoutBGM.
    audioSource->loop = false;
    audioSource->Play(ac);
  }
  // The callback is bound to the source because its lambda uses the source after the wait.
  StartRoutine(AudioPlayFinished(ac->length(), {*audioSource, [audioSource] { audioSource->Stop(); }}));
}

void KivSounds::PlayLocalSEPath(Source audioSource, const std::string& url, bool isPathCanWrite, ClipCallback action) {
  auto address = isPathCanWrite ? "file://" + KivTool::CanWritePath(url) : KivTool::StreamingAssetsPathSet(url);
  PlayWebSEPath(audioSource, std::move(address), std::move(action));
}

void KivSounds::PlayDownloadSEPath(Source audioSource, std::string url, ClipCallback action) {
  PlayWebSEPath(audioSource, std::move(url), std::move(action));
}

void KivSounds::PlayWebSEPath(Source audioSource, std::string url, ClipCallback action) {
  StartRoutine(_PlaySEPath(audioSource, std::move(url), std::move(action)));
}

Routine KivSounds::_PlaySEPath(Source audioSource, std::string url, ClipCallback action) {
  return _PlaySEPathFinish(audioSource, std::move(url), {}, false, std::move(action));
}

Routine KivSounds::_PlaySEPathFinish(Source audioSource, std::string url, ClipCallback Finish, bool isLoop,
                                     ClipCallback Start, Callback<> Failed) {
  const auto clip = co_await FetchClip(std::move(url));
  if (!clip) {
    LogError("_PlayLocalSE error = {}", clip.failure().reason);
    co_return Failed();
  }
  if (!audioSource) co_return;
  audioSource->loop = isLoop;
  audioSource->Play(*clip);
  if (Finish) StartRoutine(AudioPlayFinished((*clip)->length(), {*this, [Finish, clip] { Finish(*clip); }}));
  Start(*clip);
}

Routine KivSounds::AudioPlayFinished(float time, Callback<> callback) {
  // Counts time without asking the source, so pausing the sound does not hold the callback back. A
  // clip of 2.5 seconds gives 3.5.
  co_await Seconds(time + kTimerSlackSeconds);
  callback();
}

void KivSounds::PlayBGMClip(Source audioSource, ClipRef ac) {
  if (!audioSource) return;
  audioSource->loop = true;
  audioSource->Play(std::move(ac));
}

void KivSounds::PlayLocalBGMPath(Source audioSource, const std::string& url) {
  PlayWebBGMPath(audioSource, KivTool::StreamingAssetsPathSet(url));
}

void KivSounds::PlayWebBGMPath(Source audioSource, std::string url) {
  StartRoutine(_PlayBGMPath(audioSource, std::move(url)));
}

Routine KivSounds::_PlayBGMPath(Source audioSource, std::string url) {
  const auto clip = co_await FetchClip(std::move(url));
  if (!clip) co_return LogError("_PlayLocalBGM error = {}", clip.failure().reason);
  PlayBGMClip(audioSource, *clip);
}

void KivSounds::GetAudioClipFromFile(std::string path, ClipCallback action) {
  StartRoutine(LoadFor(std::move(path), std::move(action)));
}

void KivSounds::PauseAllAudio() { Get<Audio>().PauseAll(); }

void KivSounds::UnPauseAllAudio() { Get<Audio>().ResumeAll(); }

void KivSounds::MuteAllAudio() { Get<Audio>().SetAllVolumes(0); }

void KivSounds::UnMuteAllAudio() { Get<Audio>().SetAllVolumes(1); }

void KivSounds::StopAllAudioWithoutBGM() {
  for (const Source& source : Get<Audio>().sources()) {
    // A looping effect counts as music here and survives, while music that does not loop is
    // destroyed.
    if (!source->loop) source->StopAndDestroy();
  }
}

void KivSounds::StopAllAudio() {
  for (const Source& source : Get<Audio>().sources()) source->StopAndDestroy();
}

}  // namespace tumbo
