// The music that plays on from one letter or pinyin scene to the next. The first scene that holds it keeps it for the
// whole run; a copy in a later scene removes itself and leaves the running music alone.
#pragma once

#include "engine/audio/sound_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace tumbo {

class GlobalBgmAudio : public Component {
 public:
  // The music of the run. Empty until a scene holds one.
  static Handle<GlobalBgmAudio> Instance();

  // Both set in the scene; the source plays the clip, looped, once it is kept.
  Handle<SoundSource> source;
  ClipRef clip;

 protected:
  void OnCreate() override;
};

}  // namespace tumbo
