/*
 * Keeps the list of sources, advances them on each media tick and carries out holds. A source
 * marked as waiting stays so until StartWaiting begins it, called by Release or by a tick that
 * finds no hold.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace tumbo {

Audio::Audio(std::unique_ptr<Speaker> output) : mix(std::make_unique<Mixer>()), speaker(std::move(output)) {
  if (!speaker->Start(*mix)) mix.reset();
}

Audio::~Audio() = default;

std::vector<Handle<SoundSource>> Audio::sources() const {
  // Handles of destroyed sources stay in `all` until the next media tick, so they are dropped from
  // the copy here.
  auto active = all;
  std::erase_if(active, [](const auto& source) { return !source || !source->node().activeInTree(); });
  return active;
}

void Audio::PauseAll() {
  for (const auto& source : sources()) source->Pause();
}

void Audio::ResumeAll() {
  for (const auto& source : sources()) source->Resume();
}

void Audio::Hold() {
  held = true;
  PauseAll();
}

void Audio::Release(bool resumePaused) {
  held = false;
  if (resumePaused) ResumeAll();
  StartWaiting();
}

bool Audio::isHolding() const { return held && Get<Clock>().timeScale == 0; }

void Audio::StartWaiting() {
  // Walks a copy, since a listener of onPlay may change `all` during the loop.
  for (const auto& source : std::vector(all)) {
    // Clearing the mark while testing it lets each waiting source begin just once.
    if (!source || !std::exchange(source->waiting, false)) continue;
    if (source->isPaused()) source->playhead.Play();
    onPlay.Emit(*source);
  }
}

void Audio::SetAllVolumes(float volume) {
  for (const auto& source : sources()) source->volume = volume;
}

void Audio::Tick(Phase phase) {
  if (phase != Phase::Media) return;
  std::erase_if(all, [](const auto& source) { return !source; });
  // A hold lasts while the time stands still, so that one left behind by a screen that is gone holds nothing later.
  if (held && Get<Clock>().timeScale != 0) held = false;
  if (!held) StartWaiting();
  for (const auto& source : all) source->Advance();
}

}  // namespace tumbo
