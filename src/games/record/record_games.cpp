/*
 * Ties the scene names to their builders and registers the panel templates, one of which
 * RecordManager::Prepare instantiates by topic count.
 */
#include "games/record/record_games.h"

#include "engine/scene/scenes.h"
#include "games/record/topic_panel.h"

namespace tumbo {

void RegisterRecordGames() {
  Scenes& scenes = Get<Scenes>();
  scenes.Register("RecordOldAge", BuildPictureTalkScene);
  scenes.Register("SoundRecGame", BuildSoundRecScene);
  scenes.Register("NewRecordGameVLK", BuildReadAloudScene);
  TopicPanel::RegisterTemplates();
}

}  // namespace tumbo
