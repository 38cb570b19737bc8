// The games in which the child speaks: picture talk, video and record, and the paged read-aloud.
#pragma once

#include "engine/ui/builder.h"

namespace tumbo {

void BuildPictureTalkScene(Builder scene);
void BuildSoundRecScene(Builder scene);
void BuildReadAloudScene(Builder scene);

void RegisterRecordGames();

}  // namespace tumbo
