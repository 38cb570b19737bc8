/*
 * Registers the newest sound manager, keeps its node across scenes and supplies its sources on
 * demand.
 */
#include "util/kiv_audio_manager.h"

#include "engine/scene/registry.h"

namespace tumbo {

Handle<KivAudioManager> KivAudioManager::ins() { return InstanceSlot<KivAudioManager>(); }

void KivAudioManager::OnCreate() {
  InstanceSlot<KivAudioManager>() = *this;
  node().KeepAcrossScenes();
}

KivSounds::Source KivAudioManager::Own(Source& source) {
  // A doomed source can still test as set, so it is checked for separately.
  if (!source || source->isDoomed()) source = node().Add<SoundSource>();
  return source;
}

}  // namespace tumbo
