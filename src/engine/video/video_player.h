// Plays a video with its sound into a texture. An Image on the same node is given that texture.
#pragma once

#include <filesystem>
#include <variant>

#include "engine/audio/media_file.h"
#include "engine/audio/playhead.h"
#include "engine/graphics/texture.h"
#include "engine/io/worker.h"
#include "engine/scene/component.h"

namespace tumbo {

class FrameReader;

// Its clock is unscaled, and stands still while the app is in the background. Its sound belongs to no SoundSource, so
// what is done to all of those passes it by. Pictures are decoded on a worker; under the virtual clock, when drawn.
class VideoPlayer : public Component {
 public:
  VideoPlayer();

  bool loop = false;
  // At the end of every pass.
  Signal<> onEnd;

  // Opens the file and shows its first picture. A failure is logged, and leaves nothing to play.
  Result<> Prepare(const std::filesystem::path& file);
  Result<> Prepare(const MediaFileRef& file) { return Open(file); }
  // The same for a file that was fetched into memory.
  Result<> PrepareBytes(std::string bytes);
  // Lets go of the video. The texture keeps its picture, and the next video gets a new one.
  void Close();
  bool isPrepared() const { return reader != nullptr; }

  // From where it stands, or from the start once it has ended.
  void Play();
  void Pause();
  // Goes back to the first picture.
  void Stop();
  void Seek(double time);
  // 0 to 1. It holds for later videos too.
  void SetVolume(float level) { volume = level; }

  bool isPlaying() const { return playhead.state() == Playhead::State::Playing || heldInBackground || heldByHold; }
  bool isPaused() const { return !isPlaying() && playhead.state() == Playhead::State::Paused; }
  double time() const { return playhead.position(); }
  double length() const { return seconds; }
  float frameRate() const { return rate; }
  int frame() const { return std::clamp(static_cast<int>(time() * rate + 1e-3), 0, std::max(frameCount() - 1, 0)); }
  int frameCount() const { return static_cast<int>(seconds * rate + 0.5); }
  const TextureRef& texture() const { return screen; }

 protected:
  void OnDisable() override { Pause(); }
  void OnFocus(bool focused) override;

 private:
  friend class VideoClocks;

  Result<> Open(const Result<MediaFileRef>& opened);
  void Unload();
  void Advance();
  void ShowFrame();

  std::shared_ptr<FrameReader> reader;
  MediaFileRef file;
  TextureRef screen = std::make_shared<Texture>();
  // A picture as the worker made it: planes where the video's frames have them.
  using Frame = std::variant<Planes, Bitmap>;
  std::optional<Work<Frame>> decoding;
  double decodingTime = 0;
  Playhead playhead;
  double seconds = 0;
  float rate = 0, volume = 1;
  int shownFrame = -1;
  bool heldInBackground = false, heldByHold = false;
};

// From a hold until its release, or until the time runs again, every video that plays stands still while the time
// does, and then goes on where it stood: what holds the game holds its videos, which count as still playing.
void HoldVideos();
void ReleaseVideos();

}  // namespace tumbo
