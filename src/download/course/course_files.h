// Which files and packages each course loader takes from a question. `index` goes into the keys, and counts from 0.
#pragma once

#include "core/model/game_json_model.h"
#include "download/manifest.h"

namespace tumbo::download {

void ExpandEveryLevel(TestDetails& question, int index, bool withAward, Manifest& manifest);
void ExpandWholeLesson(TestDetails& question, int index, Manifest& manifest);
// The three questions share the scenery, sounds and packages of the first.
void ExpandFlow3(TestDetails& question, int index, Manifest& manifest);
void ExpandChallenge(TestDetails& question, int index, Manifest& manifest);

// The award has a local path, and so is unpacked, only when it was expanded.
inline constexpr std::string_view kEveryLevelPackages =
    "resource startResource gameResource topicResource posterResource StandbyAnimation punchesAnimation "
    "resultAnimation awardAnimation";

inline constexpr std::string_view kWholeLessonPackages =
    "resource startResource gameResource topicResource posterResource scoreRes avatarBorderRes successRes failRes "
    "doctorRes personResList smallTreeRes meteoriteRes shipFlightRes flightLandResList microphoneRes tigerLandRes "
    "tigerAlienRes zrAlienRes pndSceneRes pndAlienRes driverRes bridgeBackRes mutualBackRes waveHandRes fishRes "
    "waterGrassRes highFiveRes";

inline constexpr std::string_view kFlow3Packages =
    "fkAnimation1 fkAnimation2 fkAnimation3 majorAnimation driverRes bridgeBackRes mutualBackRes waveHandRes fishRes "
    "bubbleRes waterGrassRes highFiveRes";

}  // namespace tumbo::download
