// Plays a video with its sound into a texture. An Image on the same node is given that texture.
#pragma once

#include <filesystem>

#include "engine/audio/sound_source.h"
#include "engine/graphics/texture.h"
#include "engine/scene/engine.h"

namespace tumbo {

class FrameReader;

// Its clock is unscaled. Pictures are only decoded when they are drawn.
class VideoPlayer : public Component {
 public:
  bool loop = false;
  // At the end of every pass.
  Signal<> onEnd;

  // Opens the file and shows its first picture. A failure is logged, and leaves nothing to play.
  Result<> Prepare(const std::filesystem::path& file);
  // The same for a file that was fetched into memory.
  Result<> PrepareBytes(std::string bytes);
  bool isPrepared() const { return reader != nullptr; }

  // From where it stands, or from the start once it has ended.
  void Play();
  void Pause();
  // Pauses and rewinds.
  void Stop();
  void Seek(double seconds);
  void SetVolume(float volume);

  bool isPlaying() const { return playing; }
  double time() const { return position; }
  double length() const { return seconds; }
  float frameRate() const { return rate; }
  int frame() const { return static_cast<int>(position * rate + 1e-3); }
  int frameCount() const { return static_cast<int>(seconds * rate + 0.5); }
  const TextureRef& texture() const { return screen; }

 protected:
  void OnDisable() override { Pause(); }

 private:
  friend class VideoClocks;

  void Advance(double elapsed);
  void ShowFrame();

  std::shared_ptr<FrameReader> reader;
  TextureRef screen = std::make_shared<Texture>();
  Handle<SoundSource> sound;
  double position = 0, seconds = 0;
  float rate = 0;
  int shownFrame = -1;
  bool playing = false;
};

}  // namespace tumbo
