/*
 * Loads art from the unpacked download folders instead of the files shipped with the app. The rows
 * of the preload table say which file fills which field; pictures are only asked for, while
 * skeletons are fetched one after another and awaited. The two game loaders lower their flag first
 * and raise it at the end, so a scene that waits for the flag finds the table's skeletons in
 * place. A skeleton row that yields nothing sends NetErrorQuit and leaves the flag down.
 */
#include "assets/load_resources.h"
#include "assets/preload_table.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "engine/skeleton/skeleton_reader.h"

namespace tumbo {
namespace {

// Far more than fit on the screen; the count comes from the server.
constexpr int kMostRouteSteps = 100;

// The Mac editor reads the iOS bundles, and every other platform gets the Android ones. Both
// slashes matter, since callers join this between two names.
std::string SkeletonFolder() {
  return host::platform() == Platform::IOS || host::platform() == Platform::MacEditor ? "/spine/IOS/"
                                                                                      : "/spine/Android/";
}

void QuitForMissingArt() { DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常027"); }

struct Animation {
  SkeletonRef skeleton;
  PreloadedArt::Clips clips;
};

// Empty when the bundle cannot be loaded.
Task<Animation> FetchAnimation(std::string url) {
  const auto bundle = co_await HttpRequest::GetAssetBundle(std::move(url));
  if (!bundle) co_return {};
  // Downloaded skeletons are looked up by kActionSkeleton alone, so an asset named in a table row
  // has no effect here.
  co_return {LoadSkeleton(*bundle, kActionSkeleton), LoadClips(*bundle)};
}

}  // namespace

bool LoadResources::FindUnpacked(const std::string& folder) {
  Log("本地文件路径==>{}", folder);
  std::error_code ignored;
  // The error_code form does not throw: a folder that cannot be examined counts as missing.
  if (std::filesystem::is_directory(folder, ignored)) return true;
  Log("{}路径不存在", folder);
  return false;
}

void LoadResources::LoadlogicthinklistRes() {
  StartRoutine(LoadShipped(PreloadSet::LogicalThinkingReturn));
  const std::string folder = Tools::path("themelist/");
  if (FindUnpacked(folder)) LoadDownloadedPictures(PreloadSet::LogicalThinkingList, folder);
}

Routine LoadResources::LoadlogicthinkGameRes() {
  logicThinking_loadres = false;
  // LoadRouteEnds appends to these lists, so leftovers of the last level would shift every step.
  logicThinking_route1endList = logicThinking_route2endList = {};
  logicThinking_route1endClipList = logicThinking_route2endClipList = {};
  logicThinking_isroute1endList = logicThinking_isroute2endList = {};
  StartRoutine(LoadShipped(PreloadSet::LogicalThinkingReturn));

  const std::string question = Tools::path(fmt::format("themegame/{}/", levelProgress.CurrQuesIndex));
  if (!FindUnpacked(question)) co_return QuitForMissingArt();
  // Not awaited: logicThinking_loadres says nothing about these pictures, so a reader must wait
  // for the field itself.
  LoadDownloadedPictures(PreloadSet::LogicalThinkingGame, question + "logicthinkGame/");

  const std::string root = "file://" + question + "logicthinkGame" + SkeletonFolder();
  if (!co_await LoadDownloadedSkeletons(PreloadSet::LogicalThinkingGame, root)) co_return;
  co_await LoadRouteEnds(1, main.quesContents->routeNum1, root);
  co_await LoadRouteEnds(2, main.quesContents->routeNum2, root);
  logicThinking_loadres = true;
}

Routine LoadResources::LoadChineseCharacterRes() {
  ChineseCharacter_loadres = false;
  const std::string root =
      "file://" + Tools::path("ChineseCharactertest/res/") + "chinesecharacter2" + SkeletonFolder();
  ChineseCharacter_loadres = co_await LoadDownloadedSkeletons(PreloadSet::CharacterTest, root);
}

// A group's when test is not looked at here, nor in the skeleton loader below.
void LoadResources::LoadDownloadedPictures(PreloadSet set, const std::string& folder) {
  for (const PreloadGroup& group : PreloadTable()) {
    if (group.set != set) continue;
    for (const PictureRow& row : group.pictures) LoadPicture("file://" + folder, row);
  }
}

// Waits for the loads rather than for the fields, which may still hold the previous level's skeletons.
Task<bool> LoadResources::LoadDownloadedSkeletons(PreloadSet set, std::string root) {
  for (const PreloadGroup& group : PreloadTable()) {
    if (group.set != set) continue;
    for (const SkeletonRow& row : group.skeletons) {
      if (row.field == &PreloadedArt::logicThinking_stagebg2) Log("动画路径===={}", root + row.file);
      Animation animation = co_await FetchAnimation(root + row.file);
      if (!animation.skeleton) {
        QuitForMissingArt();
        co_return false;
      }
      // Stored row by row, so a later failure leaves the earlier fields already replaced.
      this->*row.field = animation.skeleton;
      if (row.clips) this->*row.clips = std::move(animation.clips);
    }
  }
  co_return true;
}

Routine LoadResources::LoadRouteEnds(int route, int steps, std::string root) {
  auto& skeletons = route == 1 ? logicThinking_route1endList : logicThinking_route2endList;
  auto& clips = route == 1 ? logicThinking_route1endClipList : logicThinking_route2endClipList;
  auto& answered = route == 1 ? logicThinking_isroute1endList : logicThinking_isroute2endList;

  Log("路线{}的题目数量==={}", route, steps);
  // A count of -1 gives no steps, and 250 gives 100.
  steps = std::clamp(steps, 0, kMostRouteSteps);
  answered.assign(steps, false);
  for (int step = 1; step <= steps; ++step) {
    // Route 2, step 3 gives route2end3Anim/spine.route2end3anim under the root.
    const std::string url = fmt::format("{0}route{1}end{2}Anim/spine.route{1}end{2}anim", root, route, step);
    Log("阶段{}动画路径===={}", route, url);
    Animation animation = co_await FetchAnimation(url);
    // A step whose bundle is missing keeps its place, empty: leaving it out would move every later step's end
    // animation and sounds up one place, so that each of those steps would play the ending of the next.
    skeletons.push_back(animation.skeleton);
    clips.push_back(std::move(animation.clips));
    // Set once the fetch has ended, with or without a skeleton, so true does not promise an
    // animation.
    answered.at(step - 1) = true;
  }
}

}  // namespace tumbo
