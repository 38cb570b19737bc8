// The animation bundles that come with a letter or pinyin level, unpacked under its question's folder.
#pragma once

#include "engine/skeleton/skeleton_view.h"

namespace tumbo {

// Folder 0 is the question's own folder; folder n its sub-folder n. Null, with an error in the log, when the bundle or
// the skeleton is missing.
SkeletonRef LevelSkeleton(std::string_view bundle, std::string_view asset, int folder = 0);

// The same from the folder of question `question` of the play, counted from 0, which is where a course keeps the
// bundles of its first question for the whole play.
SkeletonRef QuestionSkeleton(int question, std::string_view bundle, std::string_view asset);

// Gives `view` that skeleton at `at`, re-initialised, and returns it.
SkeletonView& ShowLevelSkeleton(SkeletonView& view, std::string_view bundle, std::string_view asset, Vec2 at,
                                int folder = 0);

// Sets no cross-fade between neighbours in the skeleton's list of animations, and gives their names.
std::vector<std::string> AnimMix(SkeletonView& view);

}  // namespace tumbo
