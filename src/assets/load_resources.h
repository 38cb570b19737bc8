// The preload cache: the pictures and skeletons that many screens share, loaded in sets ahead of need and never let go.
//
//   auto& art = LoadResources::ins();
//   ShowWhenLoaded(star, art.StarFrame);
//   co_await Loaded(art.bigage, art.volume);
//
// Its sprites have a nine-slice border, which shows only in an image whose mode is Sliced.
#pragma once

#include <algorithm>
#include <vector>

#include "assets/preloaded_art.h"
#include "core/screen.h"

namespace tumbo {

class Image;
enum class PreloadSet;
struct PictureRow;
struct SkeletonRow;

class LoadResources : public SingletonBaseUI<LoadResources>, public PreloadedArt {
 public:
  // Made on first use, and kept for the run. It starts loading by itself once the host's message is in.
  static LoadResources& ins();

  // Every set reads Main as it starts, and loads everything again when it is repeated. A field keeps what it has until
  // the replacement arrives.
  void LoadingCommonResources();
  void BookShelf();
  void PictureLoadMemory();
  void thinkgameV2();
  // The caller starts these. Its end cuts a chain of bundles short, but not the loads under way.
  Routine LoadPhase_1();
  Routine LoadPhase_2();
  Routine LoadPhase_3();
  Routine LoadPhase_4();

  // The logic-four list's downloaded art. An icon does not replace an earlier one, so clear them first.
  void LoadLogicFourRes();
  void ClearLogicfourDic();
  bool hasLoad = false;
  // Whether the last LoadLogicFourRes asked for the icons of map page `page` (1 to 6): only pages that the service's
  // count of levels releases, and whose folder the bundle has, are ever loaded.
  bool LogicFourPageAsked(int page) const { return std::ranges::find(logicFourPages, page) != logicFourPages.end(); }

  void LoadlogicthinklistRes();
  // These two raise their flag when they are through, or NetErrorQuit when something that the game needs is missing.
  Routine LoadlogicthinkGameRes();
  Routine LoadChineseCharacterRes();
  bool logicThinking_loadres = false;
  bool ChineseCharacter_loadres = false;

  using PreloadedArt::home;

  // Whether the sets have been chosen by the theme's question type, and then whether one of them asked for the picture:
  // a scene that waits for a picture that none asked for would wait for ever.
  bool setsChosen = false;
  bool Asked(Sprite PreloadedArt::* field) const { return std::ranges::find(asked, field) != asked.end(); }
  // Waits until the sets are chosen, and tells whether the picture is among them.
  Task<bool> WillLoad(Sprite PreloadedArt::* field);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine StartUp();
  std::vector<Sprite PreloadedArt::*> asked;
  std::vector<int> logicFourPages;
  Routine LoadShipped(PreloadSet set);
  void LoadPicture(const std::string& url, std::function<void(TextureRef)> store);
  void LoadPicture(const std::string& root, const PictureRow& row);
  void LoadShippedSkeleton(const SkeletonRow& row);

  // Logs the folder, and whether it is missing.
  static bool FindUnpacked(const std::string& folder);
  void LoadDownloadedPictures(PreloadSet set, const std::string& folder);
  Task<bool> LoadDownloadedSkeletons(PreloadSet set, std::string root);
  Routine LoadRouteEnds(int route, int steps, std::string root);
};

// Waits until each of these fields of the cache is filled.
template <class... Fields>
auto Loaded(const Fields&... fields) {
  return Until([&fields...] { return (static_cast<bool>(fields) && ...); });
}

// Gives the image a field of the cache: at once, or as soon as it is filled.
void ShowWhenLoaded(Handle<Image> image, const Sprite& field);

}  // namespace tumbo
