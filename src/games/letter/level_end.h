// How every letter and pinyin game ends its level: the map's progress keys, the level record, the reports and the way
// back to the map. Each game calls these in its own order.
#pragma once

#include "core/screen.h"
#include "games/letter/letter_theme.h"

namespace tumbo::level_end {

// The theme's key for `name`: webID + versionName + themeId + name.
std::string Key(std::string_view name);

// Marks the level as played and raises the stored count of passed levels, never lowering it. The pinyin games log
// the level first, unless `logsLevel` is off.
void TumboPos(bool logsLevel = true);
// Works out where the mascot stands next and posts the level record from `owner`, whose scene ends the wait for the
// answer. A failure is shown as a toast, and also logged when `logFailure` is set.
void CalculateResults(Component& owner, bool logFailure = false);
// The usage event and the behaviour record of a finished level. `level` is what the usage event names.
void ReportFinish(std::string level);
// The promotion activity's report.
void ReportActivity();
// The map, 0.3 s from now.
Routine ChangeScene();

}  // namespace tumbo::level_end
