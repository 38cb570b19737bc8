// A sound that can be played. One that came from a file is only measured when it is loaded: it stays compressed, and
// is decoded piece by piece while a speaker plays it, or whole when its samples are asked for. A packaged sound is
// measured on a worker, and waited for only if it is asked about before the worker is done.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace tumbo {

class Bundle;
class MediaFile;
class AudioClip;
using ClipRef = std::shared_ptr<AudioClip>;

struct SoundFormat {
  int channels = 1;
  int rate = 16000;  // Hz.
};

// A sound as it is at one moment, for another thread to read: one of the two pointers is set.
struct SoundData {
  SoundFormat format;
  std::shared_ptr<const MediaFile> file;
  std::shared_ptr<const std::vector<float>> samples;
};

class AudioClip {
 public:
  // MP3, WAV or Ogg, told by the content. A failure is logged.
  static Result<ClipRef> FromFileBytes(std::string bytes, std::string name = {});
  // The sound track of any media file. Logs nothing, and may be called on a worker.
  static Result<ClipRef> FromMedia(std::shared_ptr<const MediaFile> file, std::string name = {});
  // The same, measured on a worker as a packaged sound is, so that opening a film does not wait for its sound to be
  // walked. A file with no sound that can be read gives a clip that lasts none, and logs nothing.
  static ClipRef SoundTrackOf(std::shared_ptr<const MediaFile> file);
  // Values from -1 to 1, the channels taking turns.
  static ClipRef FromSamples(std::vector<float> samples, int channels, int rate, std::string name = {});

  std::string name;

  // Seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames()) / rate()); }
  // Samples per channel.
  int frames() const { return Settle().frameCount; }
  int channels() const { return Settle().format.channels; }
  int rate() const { return Settle().format.rate; }

  // All of it, the channels taking turns. Valid until the next Write.
  const std::vector<float>& samples();
  // Both wrap round the end of the clip, as a microphone's ring does. A source that is playing the clip hears a
  // change from its next Play.
  void Read(std::span<float> into, int firstFrame);
  void Write(std::span<const float> from, int firstFrame);

  // How a clip from a file is measured off the thread that asked for it.
  struct Measuring;

  SoundData data() const {
    Settle();
    return {format, file, decoded};
  }

 private:
  friend ClipRef PackagedClip(std::string_view name);

  // A clip whose file is measured on a worker meanwhile.
  static ClipRef Measured(std::shared_ptr<const MediaFile> file, std::string name, bool quiet = false);
  // The clip once it is measured: an unreadable sound is logged and lasts none.
  const AudioClip& Settle() const {
    if (measuring) TakeMeasure();
    return *this;
  }
  void TakeMeasure() const;

  // Mutable for Settle, which finishes what the clip already is.
  mutable std::shared_ptr<Measuring> measuring;
  mutable SoundFormat format;
  mutable int frameCount = 0;
  mutable std::shared_ptr<const MediaFile> file;
  mutable std::shared_ptr<std::vector<float>> decoded;
};

// FFmpeg is opened, and builds a decoder's tables when one is first opened, which would cost the frame that reads the
// run's first sound or film. This does both beforehand, on any thread.
void PrepareDecoders();

// Seconds. A sound that could not be had lasts none.
inline float LengthOf(const ClipRef& clip) { return clip ? clip->length() : 0; }

// A sound that is built into the scenes: "sounds/ClickAudio" is the packaged file Resources/sounds/ClickAudio.mp3, .ogg
// or .wav. Null when there is none.
ClipRef PackagedClip(std::string_view name);

// The bundle's sound asset of that name, and the names of all of them in entry order.
Result<ClipRef> LoadClip(const Bundle& bundle, std::string_view name);
std::vector<std::string> ClipNames(const Bundle& bundle);
// All of them that can be read.
std::vector<ClipRef> LoadClips(const Bundle& bundle);

}  // namespace tumbo
