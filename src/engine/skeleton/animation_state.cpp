/*
 * Each tick moves a track's clock, fires the events it passed, counts finished passes and then may
 * start the next queued entry. Poses are worked out separately, on demand, by laying the tracks in
 * number order over the setup pose and blending in whatever is still fading out. An entry that is
 * replaced or cleared is marked dropped, which silences its own listeners, but it can live on in a
 * fadingOut chain. Listeners run in the middle of a tick, so the state is checked again after they
 * return.
 */
#include "engine/skeleton/animation_state.h"

#include <cmath>

#include "engine/base/log.h"

namespace tumbo {
namespace {

// Frame times do not add up exactly, yet an animation of 1 s should not take sixty-one frames, nor an event keyed at
// 0.5 s wait for the thirty-first. The slack is for counting passes and firing events only: poses are at the clock's
// own time.
constexpr double kSlack = 1e-5;
// A loop shorter than this is a still pose. It completes once, not many times a frame.
constexpr float kShortestLoop = 1e-3f;

// An entry without an animation has duration 0, so it does not repeat even when `loops` is set.
bool Repeats(const TrackEntry& entry) { return entry.loops && entry.duration() >= kShortestLoop; }

// A pass that was counted as complete shows its end, even while the clock is a hair short of it.
float TimeInPass(const TrackEntry& entry) {
  if (!Repeats(entry)) return static_cast<float>(std::min<double>(entry.time, entry.duration()));
  const double start = static_cast<double>(entry.passes) * entry.duration();
  if (entry.time < start) return entry.duration();
  return static_cast<float>(std::fmod(entry.time, entry.duration()));
}

// Moves the whole chain on, since an entry that is fading out may itself still be fading in. These
// clocks run without firing events or counting passes.
void AdvanceFades(TrackEntry& entry, float seconds) {
  if (!entry.fadingOut) return;
  entry.mixed += seconds;
  if (entry.mixed + kSlack >= *entry.mix) return entry.fadingOut.reset();
  entry.fadingOut->time += seconds * entry.fadingOut->speed;
  AdvanceFades(*entry.fadingOut, seconds);
}

// Playback handles to the entry turn false from here on, and a tick that is busy with it stops at
// its next check.
void Drop(TrackEntry& entry) {
  entry.dropped = true;
  entry.completed.Clear();
}

std::shared_ptr<TrackEntry> EmptyEntry(float mixSeconds) {
  auto entry = std::make_shared<TrackEntry>();
  entry->mix = mixSeconds;
  return entry;
}

}  // namespace

Playback Playback::OnComplete(const Object& owner, std::function<void()> call) const {
  if (*this) entry->completed.Connect(owner, std::move(call));
  return *this;
}

Playback Playback::Speed(float speed) const {
  if (*this) entry->speed = std::max(speed, 0.f);
  return *this;
}

Playback Playback::Seek(float seconds) const {
  if (!*this) return *this;
  entry->time = std::max(seconds, 0.f);
  // Keeps the count in step with the clock: 2.5 s into a 1 s loop gives 2 passes, so the next one
  // completes at 3 s. For a one-shot it returns to 0, so it can complete again.
  entry->passes = Repeats(*entry) ? static_cast<int64_t>(entry->time / entry->duration()) : 0;
  return *this;
}

Playback Playback::Mix(float seconds) const {
  if (*this) entry->mix = seconds;
  return *this;
}

float Playback::time() const { return entry ? TimeInPass(*entry) : 0; }

AnimationState::Entry AnimationState::MakeEntry(const NameOrIndex& animation, bool loop) const {
  auto entry = std::make_shared<TrackEntry>();
  const SkeletonAnimation* found = skeleton ? animation.In(skeleton->animations) : nullptr;
  if (!found) LogError("skeleton {} has no animation {}", skeleton ? skeleton->name : "(none)", animation.name);
  entry->name = found ? found->name : animation.name;
  // Points at the animation but shares ownership of the skeleton that contains it, so the entry
  // stays valid after the state moves to another skeleton.
  if (found) entry->animation = {skeleton, found};
  entry->loops = loop;
  return entry;
}

Playback AnimationState::Set(const NameOrIndex& animation, bool loop, int track) {
  return Replace(track, MakeEntry(animation, loop));
}

Playback AnimationState::PlayEmpty(float mixSeconds, int track) { return Replace(track, EmptyEntry(mixSeconds)); }

Playback AnimationState::Queue(const NameOrIndex& animation, bool loop, float delay, int track) {
  return Enqueue(track, MakeEntry(animation, loop), delay);
}

Playback AnimationState::QueueEmpty(float mixSeconds, float delay, int track) {
  return Enqueue(track, EmptyEntry(mixSeconds), delay);
}

Playback AnimationState::PlayThenLoop(const NameOrIndex& animation, const NameOrIndex& rest, int track) {
  const Playback first = Play(animation, track);
  Queue(rest, true, 0, track);
  return first;
}

Playback AnimationState::Replace(int track, Entry entry) {
  // The subscript creates the track if there is none yet. Queued entries are dropped too, so
  // whoever awaits one of them is released.
  for (const Entry& queued : std::exchange(tracks[track].queue, {})) Drop(*queued);
  Start(tracks[track], entry);
  return Playback(entry);
}

Playback AnimationState::Enqueue(int track, Entry entry, float delay) {
  // With nothing to wait for, the entry starts at once and its delay is ignored.
  if (!tracks.contains(track)) return Replace(track, entry);
  entry->delay = delay;
  tracks[track].queue.push_back(entry);
  return Playback(entry);
}

void AnimationState::Start(Track& track, Entry entry) const {
  if (const Entry old = track.current) {
    Drop(*old);
    // An animation that was never seen is nothing to fade from.
    entry->fadingOut = old->ticked ? old : old->fadingOut;
  }
  // From here on an entry with something to fade from has a mix time, which AdvanceFades and Apply
  // rely on when they dereference it. A mix that was set earlier, as for the empty animation, wins
  // over the table.
  if (entry->fadingOut && !entry->mix) {
    const auto found = mixes.find({entry->fadingOut->animation.get(), entry->animation.get()});
    entry->mix = found == mixes.end() ? defaultMix : found->second;
  }
  track.current = std::move(entry);
}

void AnimationState::ClearTrack(int track) {
  if (!tracks.contains(track)) return;
  // The pose has to be taken while the last track is still there, or only the setup pose would be
  // left to freeze.
  if (tracks.size() == 1) frozen = CurrentPose();
  Drop(*tracks[track].current);
  for (const Entry& queued : tracks[track].queue) Drop(*queued);
  tracks.erase(track);
}

void AnimationState::ClearTracks() {
  if (tracks.empty()) return;
  // Taken with all tracks in place. ClearTrack removes them one by one and would freeze the pose
  // of the last one alone, so its result is overwritten below.
  Pose pose = CurrentPose();
  while (!tracks.empty()) ClearTrack(tracks.begin()->first);
  frozen = std::move(pose);
}

void AnimationState::Reset(SkeletonRef data) {
  ClearTracks();
  // ClearTracks has just frozen the old skeleton's pose, whose attachment names point into that
  // skeleton's data.
  frozen.reset();
  completed.Clear();
  eventFired.Clear();
  // The keys are pointers into the old skeleton's animations and mean nothing for another one.
  if (data != skeleton) mixes.clear();
  skeleton = std::move(data);
}

Playback AnimationState::Current(int track) const {
  return tracks.contains(track) ? Playback(tracks.at(track).current) : Playback();
}

bool AnimationState::loops() const {
  const auto loops = [](const Entry& entry) { return entry && entry->loops && !entry->dropped; };
  return std::ranges::any_of(tracks, [&](const auto& track) {
    return loops(track.second.current) || std::ranges::any_of(track.second.queue, loops);
  });
}

void AnimationState::SetMix(const NameOrIndex& from, const NameOrIndex& to, float seconds) {
  if (!skeleton || !skeleton->Has(from) || !skeleton->Has(to)) return;
  mixes[{from.In(skeleton->animations), to.In(skeleton->animations)}] = seconds;
}

void AnimationState::Advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps. An entry
  // does not count as ticked while time stands still.
  if (!(seconds * timeScale > 0)) return;
  // Listeners may add and clear tracks, so each step looks the next one up afresh.
  for (auto next = tracks.begin(); next != tracks.end();) {
    const int track = next->first;
    AdvanceTrack(track, seconds * timeScale);
    next = tracks.upper_bound(track);
  }
}

void AnimationState::AdvanceTrack(int track, float seconds) {
  const Entry entry = tracks[track].current;
  const bool fresh = !std::exchange(entry->ticked, true);
  // On the first tick the window opens just before the clock, so an event keyed at 0 fires. Later
  // it opens where the previous tick's closed, slack included, so an event on the seam is not
  // repeated.
  const double after = fresh ? entry->time - kSlack : entry->time + kSlack;
  entry->time += seconds * entry->speed;
  AdvanceFades(*entry, seconds);

  const double now = entry->time + kSlack;
  // The empty animation has no duration, so it completes when its fade is over.
  const double length = entry->name.empty() ? entry->mix.value_or(0) : entry->duration();
  bool passEnded = false;
  // One tick may cover several passes: a 1 s loop going from 0.9 to 2.1 completes two, with
  // windows, slack aside, of 0.9 to 2.1, then -0.1 to 1.1, then -1.1 to 0.1. An entry that does
  // not repeat gets in only while `passes` is 0.
  while (!entry->dropped && (entry->passes == 0 || Repeats(*entry))) {
    const double passStart = static_cast<double>(entry->passes) * length;
    FireEvents(*entry, after - passStart, now - passStart);
    // A listener may have replaced the entry, or sent it to another time.
    if (entry->dropped || now != entry->time + kSlack || now < passStart + length) break;
    ++entry->passes;
    passEnded = true;
    entry->completed.Emit();
    if (!entry->name.empty()) completed.Emit(entry->name);
  }

  // `dropped` must be tested first: a listener may have cleared the track, and the subscript would
  // then create one without a current entry.
  if (entry->dropped || tracks[track].queue.empty()) return;
  const Entry next = tracks[track].queue.front();
  const bool finished = passEnded || (entry->passes > 0 && !Repeats(*entry));
  // A delay is measured on the current entry's clock, so speed and Seek affect it. Without one, a
  // loop gives way only in a tick that ended a pass, but a one-shot that ended earlier gives way
  // at once.
  if (next->delay > 0 ? now < next->delay : !finished) return;
  tracks[track].queue.pop_front();
  Start(tracks[track], next);
}

void AnimationState::FireEvents(const TrackEntry& entry, double after, double upTo) const {
  if (!entry.animation) return;
  for (const SkeletonEvent& event : entry.animation->events) {
    if (event.time > after && event.time <= upTo && !entry.dropped) eventFired.Emit(event);
  }
}

Pose AnimationState::CurrentPose() const {
  Pose pose;
  CurrentPose(pose);
  return pose;
}

void AnimationState::CurrentPose(Pose& pose) const {
  if (!skeleton) {
    pose.bones.clear(), pose.slots.clear(), pose.drawOrder.clear();
  } else if (tracks.empty() && frozen) {
    pose = *frozen;
  } else {
    pose.SetUp(*skeleton);
    for (const auto& [number, track] : tracks) Apply(*track.current, pose);
  }
}

void AnimationState::Apply(const TrackEntry& entry, Pose& pose) const {
  std::optional<Pose> earlier;
  // The older entry is applied to a copy that already holds the lower tracks, so both sides of the
  // blend share the same base. A mix of 0 skips the fade and avoids dividing by it below.
  if (entry.fadingOut && *entry.mix > 0) Apply(*entry.fadingOut, earlier.emplace(pose));
  if (entry.animation) pose.Apply(*skeleton, *entry.animation, TimeInPass(entry));
  // With a mix of 0.2 s and 0.05 s gone, the new pose has a share of 0.25. The cap matters when
  // Mix shortens a fade that is under way.
  if (earlier) pose.FadeInOver(*earlier, std::min(static_cast<float>(entry.mixed / *entry.mix), 1.f));
}

}  // namespace tumbo
