/*
 * Loads skeletons from bundle files and puts them on views. Both lookups go through OpenSkeleton,
 * which turns a failed load into a logged error and an empty reference, and ShowLevelSkeleton
 * hands even that to the view. AnimMix reads the view's data, so it has to run after the skeleton
 * is set.
 */
#include "games/letter/letter_bundles.h"

#include "core/paths.h"
#include "engine/base/log.h"
#include "engine/skeleton/skeleton_reader.h"

namespace tumbo {

namespace {

SkeletonRef OpenSkeleton(const std::string& file, std::string_view asset) {
  const auto skeleton = LoadSkeleton(fs::path(file), std::string(asset));
  if (!skeleton) {
    LogError("动画资源包不存在: {}", file);
    return {};
  }
  return *skeleton;
}

}  // namespace

SkeletonRef LevelSkeleton(std::string_view bundle, std::string_view asset, int folder) {
  return OpenSkeleton(
      (folder == 0 ? Tools::ABSpinePathNoFile() : Tools::ABSpinePathNoFileList(folder)) + std::string(bundle), asset);
}

SkeletonRef QuestionSkeleton(int question, std::string_view bundle, std::string_view asset) {
  return OpenSkeleton(Tools::ABSpinePathNoFile(question, "") + std::string(bundle), asset);
}

SkeletonView& ShowLevelSkeleton(SkeletonView& view, std::string_view bundle, std::string_view asset, Vec2 at,
                                int folder) {
  view.SetData(LevelSkeleton(bundle, asset, folder));
  view.node().position = at;
  return view;
}

std::vector<std::string> AnimMix(SkeletonView& view) {
  std::vector<std::string> names;
  if (!view.data()) return names;
  for (const auto& animation : view.data()->animations) names.push_back(animation.name);
  // Adding 1 to i, not taking it from size(), keeps an empty list from wrapping the unsigned bound
  // round.
  for (size_t i = 0; i + 1 < names.size(); ++i) view.SetMix(names[i], names[i + 1], 0);
  return names;
}

}  // namespace tumbo
