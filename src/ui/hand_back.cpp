/*
 * Builds the pieces of an exit and hands the message to the host. An exit puts its record together
 * with ModuleRecord, AddPlayTimes or AddPromotion, joins it to the pending results through
 * TakePendingWith, and ends in HandBack. ReturnToThemeList is the way round that: after a failed
 * theme download it opens a level list instead. The reporting functions at the end read the run's
 * state and change nothing in Main.
 */
#include "ui/hand_back.h"

#include "core/host.h"
#include "core/screen.h"
#include "core/texture_cache.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {
namespace {

constexpr int kMaskAlways = 1, kMaskOnHarmony = 2;

// Each theme goes back to its own level list: the word-game list would show another theme's levels to a child of the
// phonics or the logic theme. Logic four reopens its map through its loader; when its list itself failed, there is no
// list to go back to, and the host takes over.
const char* ThemeListScene(const Main& main) {
  if (IsTheme(ThemeFamily::phoneticGame)) return "PhoneticLevelList";
  if (!IsTheme(ThemeFamily::logicFourGame)) return "GameLevelListNew";
  // Before a level has been chosen, what failed was the list itself.
  return main.currentgamedown.quesType.empty() ? nullptr : "LoadScene";
}

}  // namespace

Handle<Image> BuildEndMask(Builder parent, std::string name) {
  const auto mask = parent.Blocker(std::move(name), kFillHidden, Main::Instance().androidRGB);
  mask.Add<Canvas>().sortingOrder = overlay::kEndMask;
  return mask;
}

void CoverWithEndMask(Handle<Image> mask) {
  // An exit without a mask may pass an empty handle.
  if (!mask) return;
  // The colour is read again here, since the one used when the mask was built may be out of date.
  mask->color = Main::Instance().androidRGB;
  mask->node().SetActive(true);
}

bool HostWantsEndMask() {
  const Main& main = Main::Instance();
  // Value 1 asks for the mask on any system, value 2 only when isHongmengsys is set; other values
  // go without.
  return main.isandroidBlack == kMaskAlways || (main.isandroidBlack == kMaskOnHarmony && main.isHongmengsys);
}

void HandBack(const std::string& message, Handle<Image> endMask, std::string_view logPrefix) {
  Textures().ClearMemory();
  // The editor shows the mask whatever the host setting says, and makes no host call.
  if (host::IsEditor()) {
    Log("退出APP {}", message);
    return CoverWithEndMask(endMask);
  }
  if (host::platform() != Platform::Android) return;
  // The mask goes up before the host is called, so it is already in place when the host takes
  // over.
  if (HostWantsEndMask()) CoverWithEndMask(endMask);
  if (!logPrefix.empty()) Log("{}{}", logPrefix, message);
  host::finishVortaGame(message);
}

Json ModuleRecord() {
  const Main& main = Main::Instance();
  return Json::Object{{"courseVersion", main.courseVersion},
                      {"courseMonth", main.courseMonth},
                      {"unitMark", main.unitMark},
                      {"gameType", main.gameType},
                      {"gameId", std::to_string(main.curr_testId)},
                      {"quesType", main.curr_quesType},
                      {"subType", main.curr_subType}};
}

void AddPlayTimes(Json& record) {
  record.Set("gameStartTime", std::to_string(Main::Instance().gameStartTime));
  record.Set("gameEndTime", std::to_string(Main::Instance().gameEndTime));
}

void AddPromotion(Json& record) {
  const auto promotion = UpLoadActive::ins().HandBackPromotion();
  // Without a promotion the record stays untouched and has no isPromotion key.
  if (!promotion) return;
  record.Set("isPromotion", *promotion);
  Log("促活返回APP参数添加 - 游戏类型代表数字为{}", UpLoadActive::ins().gameType);
  Log("促活返回APP参数添加 - 完成信息{}", *promotion);
}

// Three outcomes: with no cache, `exit` alone; with a readable cache, whatever `merge` makes of
// both; with an unreadable one, an empty list, so `exit` is not in the result either.
ResultList TakePendingWith(Json exit, decltype(MergeAlertExit)& merge) {
  Main& main = Main::Instance();
  if (main.resultCache.empty()) {
    Log("中途退出-没有缓存");
    if (main.redoing) Log("重做且没有缓存");
    return ResultList(1, exit);
  }
  Log("中途退出-有缓存");
  auto pending = ParseResults(main.resultCache);
  if (!pending) {
    LogError("中途退出报错={}", pending.failure().reason);
    return {};
  }
  const ResultList results = merge(*std::move(pending), std::move(exit), main.redoing, main.isSpecialTheme);
  Log("有缓存:{}", WriteResults(results));
  // Cleared after the merge, so a second exit does not hand over the same results again.
  main.resultCache.clear();
  Log("清理缓存");
  return results;
}

bool ReturnToThemeList() {
  Main& main = Main::Instance();
  if (main.isSpecialTheme != "1" || main.download != kDownloadFailed) return false;
  // Reset even when no list can be opened, so the failure is acted on once.
  main.download = 0;
  const char* scene = ThemeListScene(main);
  if (scene) LoadScene(scene);
  // A null scene turns into false, which tells the caller to leave for the host.
  return scene;
}

void ReportFlowFinish(bool isDropOut) {
  const Main& main = Main::Instance();
  // Either condition is enough to report: game type "2", or a gameTogether2309 that is not empty.
  if (main.gameType != "2" && main.gameTogether2309.empty()) return;
  UpLoadBILog::FlowFinish(UpLoadBILog::CurrentFlow(), isDropOut);
}

void ReportAbandonedBookDownload() {
  const Main& main = Main::Instance();
  // Without a download under way there is nothing to report.
  if (!LevelProgress::Instance().PicIsDownlaod) return;
  if (!main.isNewBook) UpLoadBILog::PictureDownloadTimesMoudle(main.bookID, "False", main.isPeripheryBook);
  UpLoadBILog::NewPictureDownloadTimesMoudle(main.bookID, "False", main.isPeripheryBook);
}

}  // namespace tumbo
