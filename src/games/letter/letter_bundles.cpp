#include "games/letter/letter_bundles.h"

#include <map>

#include "core/paths.h"
#include "engine/base/log.h"
#include "engine/io/bundle.h"
#include "engine/scene/engine.h"
#include "engine/skeleton/skeleton_reader.h"

namespace tumbo {

namespace {

// Every balloon of a round, every pouch of a screen shows the same skeleton. One that something still shows is shared,
// pages and all, instead of being read and sent up to the GPU once for each of them; a bundle downloaded again since
// is read again.
class LevelSkeletons {
 public:
  SkeletonRef Open(const std::string& file, std::string_view asset) {
    std::error_code missing;
    const auto written = fs::last_write_time(file, missing);
    Shared& shared = opened[{file, std::string(asset)}];
    if (!missing && shared.written == written) {
      if (SkeletonRef kept = shared.skeleton.lock()) return kept;
    }
    std::erase_if(opened, [](const auto& entry) { return entry.second.skeleton.expired(); });
    const auto bundle = Bundle::Open(file);
    if (!bundle) {
      LogError("动画资源包不存在: {}", file);
      return {};
    }
    SkeletonRef skeleton = LoadSkeleton(*bundle, std::string(asset));
    if (skeleton && !missing) opened[{file, std::string(asset)}] = {written, skeleton};
    return skeleton;
  }

 private:
  struct Shared {
    fs::file_time_type written;
    std::weak_ptr<const SkeletonData> skeleton;
  };

  std::map<std::pair<std::string, std::string>, Shared> opened;
};

SkeletonRef OpenSkeleton(const std::string& file, std::string_view asset) {
  return Get<LevelSkeletons>().Open(file, asset);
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
  for (size_t i = 0; i + 1 < names.size(); ++i) view.SetMix(names[i], names[i + 1], 0);
  return names;
}

}  // namespace tumbo
