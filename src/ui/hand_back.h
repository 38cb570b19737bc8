// The one way out to the host, and the steps that several exits share on the way there.
#pragma once

#include "engine/graphics/image.h"
#include "engine/ui/builder.h"
#include "ui/result_list.h"

namespace tumbo {

// The sorting orders of what lies over a game.
namespace overlay {
inline constexpr int kReturnButton = 10, kHand = 20, kTutorial = 30, kEndPanel = 40, kWaiting = 50, kDialog = 60,
                     kToast = 70, kEndMask = 80;
}  // namespace overlay

// The hidden sheet that HandBack puts over everything, so that the host's own screen does not flash.
Handle<Image> BuildEndMask(Builder parent, std::string name = "EndMask");
// Shows it in the host's colour.
void CoverWithEndMask(Handle<Image> mask);
bool HostWantsEndMask();

// Lets go of the cached pictures and gives the host `message`, behind the end mask where the host wants one. Only
// Android has a host to call. The message is logged after `logPrefix`, when there is one.
void HandBack(const std::string& message, Handle<Image> endMask, std::string_view logPrefix = {});

// The keys from `courseVersion` to `subType`, with which most records start.
Json ModuleRecord();
void AddPlayTimes(Json& record);
// Adds `isPromotion` when this run has earned promotion points.
void AddPromotion(Json& record);

// Joins `exit` to the pending list by `merge`, and clears that list. One that cannot be read is left as it is.
ResultList TakePendingWith(Json exit, decltype(MergeAlertExit)& merge);

// Main::download, once a file of a theme could not be fetched.
inline constexpr int kDownloadFailed = 2;

// After a level of a theme failed to download, opens the theme's list, and says so: the child stays in the module.
bool ReturnToThemeList();

// For the parts of a course flow that count: the task, and whatever has a third part.
void ReportFlowFinish(bool isDropOut);
void ReportAbandonedBookDownload();

}  // namespace tumbo
