// A sound: a file that stays compressed until it is heard or read, or samples that the game writes.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace tumbo {

class AudioClip;
class SampleStream;
using ClipRef = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  // MP3, WAV, Ogg or the sound of an MP4, told apart by content.
  static Result<ClipRef> FromFileBytes(std::string bytes, std::string name);
  static Result<ClipRef> FromFileBytes(std::shared_ptr<const std::string> bytes, std::string name);
  // `samples` are interleaved, from -1 to 1.
  static ClipRef FromSamples(std::vector<float> samples, int channels, int rate, std::string name = {});

  std::string name;

  int channels() const { return channelCount; }
  int rate() const { return sampleRate; }
  // Samples per channel.
  int frames() const { return frameCount; }
  float length() const { return static_cast<float>(frameCount) / static_cast<float>(sampleRate); }

  // All of it, interleaved.
  const std::vector<float>& samples();
  // Both wrap round the end of the clip, as a microphone's ring does.
  void Read(std::span<float> into, int firstFrame);
  void Write(std::span<const float> from, int firstFrame);

  // For the mixer: plays without unpacking the whole file.
  std::unique_ptr<SampleStream> OpenStream() const;

 private:
  int channelCount = 1, sampleRate = 1, frameCount = 0;
  std::shared_ptr<const std::string> file;
  std::shared_ptr<std::vector<float>> unpacked;
};

// A sound that is built into the scenes: "sounds/ClickAudio" is the packaged file Resources/sounds/ClickAudio.mp3,
// .ogg or .wav. Null when there is none.
ClipRef PackagedClip(std::string_view name);

// Interleaved samples, piece by piece.
class SampleStream {
 public:
  virtual ~SampleStream() = default;
  // Appends some more; false at the end.
  virtual bool Pull(std::vector<float>& samples) = 0;
};

}  // namespace tumbo
