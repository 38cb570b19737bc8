#include <span>

#include "assets/load_resources.h"
#include "assets/preload_table.h"
#include "core/paths.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

using A = PreloadedArt;

constexpr int kLevelsPerPage = 10;
// Level 1 is the guide, which has pictures of its own.
constexpr int kFirstIconLevel = 2;

struct Page {
  std::string folder;
  A::LevelIcons A::* finished;
  A::LevelIcons A::* unfinished;
  std::vector<PictureRow> pictures;
};

const std::string kTexture = "Texture/LogicFour/";
const std::string kImage = "Image/logicfour/";

// clang-format off
const Page kEditionSixPages[] = {
  {"Page1_v6/", &A::cmp_levelList_1_11, &A::init_levelList_1_11,
   {{&A::path1_11, kTexture + "path1_11.png"}, {&A::BG1_11, kImage + "1_11BG.png"}}},
  {"Page2_v6/", &A::cmp_levelList_12_21, &A::init_levelList_12_21,
   {{&A::path12_21, kTexture + "path12_21.png"}, {&A::BG12_21, kImage + "12_21BG.png"}}},
  {"Page3_v6/", &A::cmp_levelList_22_31, &A::init_levelList_22_31,
   {{&A::path22_31, kTexture + "path22_31.png"}, {&A::BG22_31, kImage + "22_31BG.png"}}},
  {"Page4_v6/", &A::cmp_levelList_32_41, &A::init_levelList_32_41,
   {{&A::path32_41, kTexture + "path32_41.png"}, {&A::BG32_41, kImage + "32_41BG.png"}}},
  {"Page5_v6/", &A::cmp_levelList_42_51, &A::init_levelList_42_51,
   {{&A::path42_51, kTexture + "path42_51.png"}, {&A::BG42_51, kImage + "42_51BG.png"}}},
  {"Page6_v6/", &A::cmp_levelList_52_61, &A::init_levelList_52_61,
   {{&A::path52_61, kTexture + "path52_61.png"}, {&A::BG52_61, kImage + "52_61BG.png"}}},
};

const Page kLaterEditionPages[] = {
  {"Page1_v789/", &A::cmp_levelList_Month4, &A::init_levelList_Month4,
   {{&A::perarrow_Month4, kTexture + "arrow.png"},
    {&A::path_Month4, kTexture + "path_Month4.png"},
    {&A::BG_Month4, kImage + "BG_Month4.png"},
    {&A::level_init_guide, kImage + "level_init_guide.png"},
    {&A::level_finish_guideComplete, kImage + "level_finish_guideComplete.png"}}},
  {"Page2_v789/", &A::cmp_levelList_Month5, &A::init_levelList_Month5,
   {{&A::perarrow_Month5, kTexture + "arrow.png"},
    {&A::path_Month5, kTexture + "path_Month5.png"},
    {&A::BG_Month5, kImage + "BG_Month5.png"}}},
  {"Page3_v789/", &A::cmp_levelList_Month6, &A::init_levelList_Month6,
   {{&A::perarrow_Month6, kTexture + "arrow.png"},
    {&A::path_Month6, kTexture + "path_Month6.png"},
    {&A::BG_Month6, kImage + "BG_Month6.png"}}},
  {"Page4_v789/", &A::cmp_levelList_Month7, &A::init_levelList_Month7,
   {{&A::perarrow_Month7, kTexture + "arrow.png"},
    {&A::path_Month7, kTexture + "path_Month7.png"},
    {&A::BG_Month7, kImage + "BG_Month7.png"}}},
  {"Page5_v789/", &A::cmp_levelList_Month8, &A::init_levelList_Month8,
   {{&A::perarrow_Month8, kTexture + "arrow.png"},
    {&A::path_Month8, kTexture + "path_Month8.png"},
    {&A::BG_Month8, kImage + "BG_Month8.png"}}},
};
// clang-format on

// A further page comes once all its levels are out: the second with 21 levels, the third with 31. The month editions
// have no sixth page of their own, yet their level list shows a sixth page past sixty levels: without a set its
// levels would have no icon to draw or tap, so every edition takes the level-range one.
std::vector<const Page*> ReleasedPages(const std::string& edition, int levels) {
  std::span<const Page> pages;
  if (edition == "6") pages = kEditionSixPages;
  if (IsOneOf(edition, "7", "8", "9")) pages = kLaterEditionPages;
  const size_t released = (std::max(levels, kLevelsPerPage + 1) - 1) / kLevelsPerPage;
  std::vector<const Page*> chosen;
  for (const Page& page : pages.first(std::min(released, pages.size()))) chosen.push_back(&page);
  const size_t lastPage = std::size(kEditionSixPages);
  if (pages.size() < lastPage && released >= lastPage) chosen.push_back(&kEditionSixPages[lastPage - 1]);
  return chosen;
}

}  // namespace

// The page sprites of the later editions come first, then the icons level by level across the pages, then the page
// sprites of edition six. A page whose folder is missing is noted at each step that looks for it.
void LoadResources::LoadLogicFourRes() {
  if (hasLoad) LogError("逻辑four资源加载过了");
  const std::string folder = Tools::ABPackOutPutPath("LogicFourRes/");
  if (!FindUnpacked(folder)) return;

  const std::vector<const Page*> pages = ReleasedPages(main.versionName, main.levelNumber);
  const auto isThere = [&](const Page& page) {
    std::error_code ignored;
    if (std::filesystem::is_directory(folder + page.folder, ignored)) return true;
    Log("没有路径=={}{}", folder, page.folder);
    return false;
  };
  const auto loadPageSprites = [&](bool ofEditionSix) {
    for (const Page* page : pages) {
      const bool isEditionSix =
          std::ranges::find(kEditionSixPages, page->folder, &Page::folder) != std::end(kEditionSixPages);
      if (isEditionSix != ofEditionSix || !isThere(*page)) continue;
      for (const PictureRow& row : page->pictures) LoadPicture("file://" + folder + page->folder, row);
    }
  };

  logicFourPages.clear();
  for (size_t index = 0; index < pages.size(); ++index) {
    std::error_code ignored;
    if (std::filesystem::is_directory(folder + pages[index]->folder, ignored)) {
      logicFourPages.push_back(static_cast<int>(index) + 1);
    }
  }
  loadPageSprites(false);
  for (int key = 0; key < kLevelsPerPage; ++key) {
    for (size_t index = 0; index < pages.size(); ++index) {
      const Page& page = *pages[index];
      if (!isThere(page)) continue;
      const int level = kFirstIconLevel + kLevelsPerPage * static_cast<int>(index) + key;
      const auto loadIcon = [&](std::string_view kind, LevelIcons& icons) {
        LoadPicture(fmt::format("file://{}{}{}{}/{}_{}.png", folder, page.folder, kImage, kind, kind, level),
                    [&icons, key](TextureRef texture) { icons.try_emplace(key, texture, kStandardBorder); });
      };
      loadIcon("level_finish", this->*page.finished);
      loadIcon("level_init", this->*page.unfinished);
    }
  }
  loadPageSprites(true);
  hasLoad = true;
}

void LoadResources::ClearLogicfourDic() {
  for (const auto pages : {std::span<const Page>(kEditionSixPages), std::span<const Page>(kLaterEditionPages)}) {
    for (const Page& page : pages) this->*page.finished = this->*page.unfinished = {};
  }
}

}  // namespace tumbo
