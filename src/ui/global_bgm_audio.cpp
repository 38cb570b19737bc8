/*
 * Keeps one looping music node alive across scenes: the first one created claims the shared slot,
 * and a later one destroys its own node.
 */
#include "ui/global_bgm_audio.h"

#include "engine/scene/registry.h"

namespace tumbo {

Handle<GlobalBgmAudio> GlobalBgmAudio::Instance() { return InstanceSlot<GlobalBgmAudio>(); }

void GlobalBgmAudio::OnCreate() {
  Handle<GlobalBgmAudio>& slot = InstanceSlot<GlobalBgmAudio>();
  if (slot && slot.get() != this) {
    node().Destroy();
    return;
  }
  slot = *this;
  node().KeepAcrossScenes();
  if (source && clip) {
    source->loop = true;
    source->Play(clip);
  }
}

}  // namespace tumbo
