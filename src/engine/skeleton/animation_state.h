// What a skeleton is playing: tracks, each with a current animation and a queue. Higher tracks override lower ones.
#pragma once

#include <deque>
#include <map>
#include <memory>

#include "engine/scene/signal.h"
#include "engine/skeleton/pose.h"

namespace tumbo {

// One playing of one animation.
struct TrackEntry {
  std::string name;                                    // Empty for the empty animation.
  std::shared_ptr<const SkeletonAnimation> animation;  // Null when there is nothing to show.
  bool loops = false;
  float speed = 1;
  float delay = 0;
  std::optional<float> mix;  // Seconds of cross-fade from the animation before.
  Signal<> completed;

  double time = 0;  // Counts on through every pass.
  int64_t passes = 0;
  bool ticked = false, dropped = false;
  double mixed = 0;
  std::shared_ptr<TrackEntry> fadingOut;

  float duration() const { return animation ? animation->duration : 0; }
};

// An animation that was set or queued. Awaiting it goes on when its first pass completes, which gives true, or when it
// is replaced or its skeleton is gone, which gives false.
class Playback {
 public:
  Playback() = default;
  explicit Playback(std::shared_ptr<TrackEntry> entry) : entry(std::move(entry)) {}

  // Called at the end of every pass, and never once the animation was replaced.
  Playback OnComplete(const Object& owner, std::function<void()> call) const;
  Playback Speed(float speed) const;
  // Jumps, without firing the events in between.
  Playback Seek(float seconds) const;
  // Seconds of cross-fade from the animation before, whatever the state's mix times say.
  Playback Mix(float seconds) const;

  // False when nothing was playing, or once it was replaced.
  explicit operator bool() const { return entry && !entry->dropped; }
  std::string name() const { return entry ? entry->name : ""; }
  float duration() const { return entry ? entry->duration() : 0; }
  // Seconds into the current pass.
  float time() const;

  bool IsDone() const { return !*this || Outcome(); }
  bool Outcome() const { return entry && entry->passes > 0; }

 private:
  std::shared_ptr<TrackEntry> entry;
};

class AnimationState {
 public:
  static constexpr float kDefaultMix = 0.2f;

  AnimationState() = default;
  ~AnimationState() { ClearTracks(); }

  float timeScale = 1;
  float defaultMix = kDefaultMix;
  // Listeners may change anything from inside.
  Signal<const std::string&> completed;  // With the animation's name, at the end of every pass.
  Signal<const SkeletonEvent&> eventFired;

  // These replace what the track plays and has queued. A one-shot holds its last pose. An animation that the skeleton
  // lacks is logged as an error and completes on the next tick, so that nobody waits for ever.
  Playback Play(const NameOrIndex& animation, int track = 0) { return Set(animation, false, track); }
  Playback Loop(const NameOrIndex& animation, int track = 0) { return Set(animation, true, track); }
  Playback Set(const NameOrIndex& animation, bool loop, int track = 0);
  // Eases back to the setup pose. The state's listeners hear nothing of it.
  Playback PlayEmpty(float mixSeconds = 0, int track = 0);

  // These start when the animation before them next completes or, with a delay, that long after it began.
  Playback Queue(const NameOrIndex& animation, bool loop = false, float delay = 0, int track = 0);
  Playback QueueEmpty(float mixSeconds = 0, float delay = 0, int track = 0);
  // The common pair: `animation` once, then `rest` for ever. Gives the playback of the first.
  Playback PlayThenLoop(const NameOrIndex& animation, const NameOrIndex& rest, int track = 0);

  // Stops without a word to any listener. When no track is left, the skeleton stays as it stands.
  void ClearTrack(int track = 0);
  void ClearTracks();

  Playback Current(int track = 0) const;
  // Some track plays an animation that loops, or will once what it plays now has ended.
  bool loops() const;
  // Seconds of cross-fade between two animations. It holds until the skeleton is another one.
  void SetMix(const NameOrIndex& from, const NameOrIndex& to, float seconds);

  // Null until a skeleton is given.
  const SkeletonRef& data() const { return skeleton; }
  // Worked out only when asked for, so a skeleton that nobody draws costs next to nothing.
  Pose CurrentPose() const;
  // The same in the room that `pose` already has, so that a frame that draws it allocates nothing.
  void CurrentPose(Pose& pose) const;
  void Advance(float seconds);

 protected:
  // Back to the setup pose of `data`, with nothing playing and no listeners.
  void Reset(SkeletonRef data);

 private:
  using Entry = std::shared_ptr<TrackEntry>;

  struct Track {
    Entry current;
    std::deque<Entry> queue;
  };

  Entry MakeEntry(const NameOrIndex& animation, bool loop) const;
  Playback Replace(int track, Entry entry);
  Playback Enqueue(int track, Entry entry, float delay);
  void Start(Track& track, Entry entry) const;
  void AdvanceTrack(int track, float seconds);
  void FireEvents(const TrackEntry& entry, double after, double upTo) const;
  void Apply(const TrackEntry& entry, Pose& pose) const;

  SkeletonRef skeleton;
  std::map<int, Track> tracks;
  std::map<std::pair<const SkeletonAnimation*, const SkeletonAnimation*>, float> mixes;
  std::optional<Pose> frozen;
};

}  // namespace tumbo
