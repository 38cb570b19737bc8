#include "games/cnword/cnword_list.h"
#include <filesystem>

#include "core/cn_data.h"
#include "core/paths.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text.h"
#include "engine/io/store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using namespace testing;

constexpr char kPrefix[] = "10017101";

class LevelList : public LessonTest {
 protected:
  // The list of edition 7 for a child who has this much of the month already.
  Handle<CNWordListMain> Open(int monthStars = 0, int stage = 0) {
    if (monthStars || stage) {
      server.MergeProgress(fmt::format(R"({{"park":{{"1001/7":{{"months":{{"202409":{}}},"stages":{{"101":{}}}}}}}}})",
                                       monthStars, stage));
    }
    AddScene("ThreeWordGame1");
    StartLesson("park-first-7");
    if (!RunUntilScene("CNWordList")) throw std::runtime_error("no list");
    RunFor(0.1);
    return CNWordListMain::Instance();
  }
  void Revisit() {
    LoadScene("LoadScene");
    ASSERT_TRUE(RunUntil([this] { return scene() == "LoadScene"; }));
    ASSERT_TRUE(RunUntilScene("CNWordList"));
    RunFor(0.1);
  }
};

TEST_F(LevelList, TheFirstVisitGuidesTheChildToTheFirstLevel) {
  const std::string unpacked = Tools::ABPackOutPutPath("AssetBundle/wordgame/"), downloaded = Tools::path("wordgame/");
  for (const auto& folder : {unpacked, downloaded}) std::filesystem::create_directories(folder + "1");
  // Without the configuration the theme games' downloads are not kept.
  server.Inject({demo::Fault::Status, "*/queryConfigure"});
  const auto list = Open();
  EXPECT_FALSE(main().isThemeGameDownloadFixed);
  EXPECT_FALSE(std::filesystem::exists(unpacked)) << "the unpacked word-game bundles go at once";
  EXPECT_TRUE(std::filesystem::exists(downloaded));
  EXPECT_TRUE(RunUntil([&] { return !std::filesystem::exists(downloaded); }, 0.15)) << "0.2 s after the opening";
  EXPECT_EQ(list->DateText->text, "7月1日");
  ASSERT_TRUE(RunUntil([&] { return list->DateText->text != "7月1日"; }, 2));
  const double typing = Time([&] { return list->DateText->text == "9月3日"; });
  // Letter by letter over 2 s, so the last one comes within its final share.
  EXPECT_GT(typing, 1.4);
  EXPECT_LE(typing, 2.05);
  EXPECT_TRUE(list->GuideHand->active());
  EXPECT_TRUE(IsPlaying("LevelTutorialsAudio"));
  ASSERT_TRUE(Do(demo::TapAt({10, 10})));
  EXPECT_FALSE(list->GuideHand->active());
  RunFor(0.1);
  EXPECT_FALSE(IsPlaying("LevelTutorialsAudio"));

  // Every level has its slices for today and tomorrow, each question once.
  for (int level = 0; level < 3; ++level) {
    std::vector<int> seen;
    for (const int date : {20240903, 20240904}) {
      for (int question = 0; question < 5; ++question) {
        const std::string key = fmt::format("{}RandomQuestionsBank{}_10_5_3_{}_{}", kPrefix, level, date, question);
        ASSERT_TRUE(Prefs().Has(key)) << key;
        seen.push_back(Prefs().GetInt(key));
      }
    }
    std::ranges::sort(seen);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
  EXPECT_EQ(server.Events("cnword_list_list").size(), 1u);
  EXPECT_FALSE(list->LevelButton[1]->interactable) << "a new child has one level open";

  // A same-day revisit plays no prompt and pops nothing.
  Revisit();
  const auto again = CNWordListMain::Instance();
  EXPECT_EQ(again->DateText->text, "9月3日");
  RunFor(0.5);
  EXPECT_FALSE(IsPlaying("UpdatePromptsAudio") || IsPlaying("LevelTutorialsAudio"));
  EXPECT_EQ(server.Events("cnword_list_list").size(), 1u) << "once a run";
}

// The design is wider than a pad, so what stands near its right and left ends must stay inside the part a pad shows.
TEST_F(LevelList, OnAPadAndAPhoneTheTrophyItsBadgeAndTheCalendarStandWhole) {
  for (const ScreenPixels screen : {ScreenPixels{2048, 1536}, ScreenPixels{2340, 1080}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto list = Open();
    RunFor(1);
    for (const Node* shown : {&list->AchievementButton->node(), &list->label->node(), &list->SterVfx->node(),
                              list->Calendar.get(), &list->ReturnButton->node()}) {
      const Rect bounds = shown->worldBounds();
      EXPECT_GE(bounds.min.x, 0) << shown->name;
      EXPECT_LE(bounds.max().x, screen.width) << shown->name;
      EXPECT_LE(bounds.max().y, screen.height) << shown->name;
    }
  }
}

// The month's picture covers the screen edge to edge, and goes up to the GPU no larger than the screen shows it.
TEST_F(LevelList, TheMonthsPictureCoversTheScreenAndNoMore) {
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}, ScreenPixels{1600, 900}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto list = Open();
    ASSERT_TRUE(RunUntil([&] { return list->BGImage->sprite().texture != nullptr; }));
    RunFor(0.2);
    Get<Renderer>().CaptureScreen();
    const Rect shown = list->BG->worldBounds();
    EXPECT_NEAR(shown.min.x, 0, 1);
    EXPECT_NEAR(shown.min.y, 0, 1);
    EXPECT_NEAR(shown.max().x, screen.width, 2);
    EXPECT_NEAR(shown.max().y, screen.height, 2);
    // Covering the screen, the picture is shown no more than a little larger than the screen is wide or high.
    const Vec2 art = list->BGImage->sprite().texture->gpuSize();
    EXPECT_LE(std::min(art.x / screen.width, art.y / screen.height), 1.15f);
  }
}

// Today's levels lie in the park of their word games, on a phone and on a pad: its picket fence runs along the hill
// behind them at both sides, and a park lamp stands beside the first card and beside the last.
TEST_F(LevelList, TheLevelsStandInTheParkWithItsFenceAndALampAtEachSide) {
  const auto near = [](const uint8_t* p, std::array<int, 3> colour) {
    return std::abs(p[0] - colour[0]) < 7 && std::abs(p[1] - colour[1]) < 7 && std::abs(p[2] - colour[2]) < 7;
  };
  // The pickets' cream and the lanterns' yellow, as the list's background picture draws them.
  constexpr std::array<int, 3> kPicket{242, 226, 212}, kLantern{255, 229, 149};
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto list = Open();
    RunFor(1);
    const Bitmap shown = Get<Renderer>().CaptureScreen();
    const Rect first = list->LevelButton[0]->node().worldBounds(), last = list->LevelButton[2]->node().worldBounds();
    const auto count = [&](float left, float right, std::array<int, 3> colour) {
      int seen = 0;
      for (int y = shown.height / 2; y < shown.height; ++y) {
        for (int x = int(std::max(left, 0.f)); x < int(std::min(right, float(shown.width))); ++x) {
          seen += near(shown.At(x, y), colour);
        }
      }
      return seen;
    };
    EXPECT_GE(count(0, shown.width / 3.f, kPicket), 2000) << "no fence at the left";
    EXPECT_GE(count(shown.width * 2 / 3.f, shown.width, kPicket), 2000) << "no fence at the right";
    EXPECT_GE(count(0, first.min.x, kLantern), 300) << "no lamp left of the first level";
    EXPECT_GE(count(last.max().x, shown.width, kLantern), 300) << "no lamp right of the last level";
  }
}

TEST_F(LevelList, TheMonthsStarsBringTheirCupOnce) {
  const auto list = Open(36, 2);
  EXPECT_TRUE(RunUntil([] { return Prefs().GetInt(std::string(kPrefix) + "Silver7") == 1; }, 5));
  // As the cup flies off to its button, the dimmed screen behind it is clear at once.
  ASSERT_TRUE(list->CNWCupAnim);
  const float shown = list->CNWCupAnim->node().scale.x;
  ASSERT_TRUE(RunUntil([&] { return list->CNWCupAnim->node().scale.x < shown; }, 10));
  EXPECT_TRUE(list->CNWCupAnimF->active());
  EXPECT_EQ(list->CNWCupAnimF->Get<Image>()->color.a, 0);
  ASSERT_TRUE(RunUntil([this] { return !server.Events("cnword_list_trophy").empty(); }, 5));
  EXPECT_EQ(server.Events("cnword_list_trophy")[0]["trophy"], "2");
  EXPECT_EQ(Prefs().GetInt(std::string(kPrefix) + "Bronze7"), 0) << "only the cup reached is announced";
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveTrophyV2") > 0; }, 5));
  EXPECT_EQ(server.Last("*/saveTrophyV2").form,
            (demo::Fields{{"version", "7"}, {"themeId", "101"}, {"trophy", "2"}, {"monthInfo", "202409"}}));
  EXPECT_TRUE(list->LevelButton[1]->interactable);
  EXPECT_FALSE(list->LevelButton[2]->interactable);
  RunFor(6);
  EXPECT_FLOAT_EQ(list->Slider->value(), 0.5f);
  EXPECT_FALSE(list->CNWCupAnimF->active());

  ASSERT_TRUE(Do(demo::Tap(list->LevelButton[1]->node())));
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveStage") > 0; }, 5));
  EXPECT_EQ(server.Last("*/saveStage").form, (demo::Fields{{"version", "7"}, {"themeId", "101"}, {"stage", "3"}}));
  const CNData& park = CNData::Instance();
  EXPECT_EQ(park.ThirdGameData.size(), 3u);
  EXPECT_EQ(std::set<int>(park.ThirdGameData.begin(), park.ThirdGameData.end()).size(), 3u);
  EXPECT_EQ(park.LevelKey, "1");
  EXPECT_EQ(main().themeId, "102");
  ASSERT_TRUE(RunUntilScene("ThreeWordGame1"));
  EXPECT_EQ(server.Events("cnword_list_level_start").at(0)["level"], "2");
  EXPECT_THAT(server.Events("cnword_list_first_play"), IsEmpty()) << "only the first level counts";
}

TEST_F(LevelList, TheNextDayTypesItsDateAndShowsTheStarsEarnedSince) {
  // Yesterday's visit saw 30 of the month's stars and none on level 1, and the silver cup was announced before.
  Prefs().SetInt(std::string(kPrefix) + "OldDate7", 20240902);
  Prefs().SetFloat(std::string(kPrefix) + "OldStarTotal", 30);
  Prefs().SetInt(std::string(kPrefix) + "Silver7", 1);
  server.MergeProgress(
      R"({"park":{"1001/7":{"months":{"202409":36},"days":{"101":"20240903","103":"20240903"},"stars":{"101":2,"103":5}}}})");
  const auto list = Open();
  ASSERT_TRUE(RunUntil([&] { return list->StarImage[1][0]->sprite().texture != nullptr; }));
  EXPECT_EQ(list->DateText->text, "9月2日");
  EXPECT_LT(list->StarImage[0][0]->node().scale.x, 0.2f) << "a star earned since pops";
  EXPECT_EQ(list->StarImage[0][2]->sprite().texture, list->StarImage[1][0]->sprite().texture) << "two of three";
  EXPECT_NE(list->StarImage[0][1]->sprite().texture, list->StarImage[0][2]->sprite().texture);
  EXPECT_FLOAT_EQ(list->StarImage[1][0]->node().scale.x, 1);
  for (const auto& star : list->StarImage[2]) {
    EXPECT_EQ(star->sprite().texture, list->StarImage[0][0]->sprite().texture) << "more than three show as three";
  }
  EXPECT_FLOAT_EQ(list->Slider->value(), 30.f / 72);
  EXPECT_TRUE(IsPlaying("UpdatePromptsAudio"));
  EXPECT_FALSE(list->GuideHand->active());
  RunFor(1);
  EXPECT_FLOAT_EQ(list->StarImage[0][1]->node().scale.x, 1);
  // The bar fills from the old total at two stars a second.
  ASSERT_TRUE(RunUntil([&] { return list->Slider->value() >= 31.f / 72; }, 2));
  EXPECT_NEAR(Time([&] { return list->Slider->value() >= 35.f / 72; }), 2, 0.1);
  EXPECT_TRUE(RunUntil([&] { return list->DateText->text == "9月3日"; }, 1));
  EXPECT_THAT(list->AchievementButton->node().Get<Image>()->sprite().texture->name, HasSubstr("trophy1"));
  EXPECT_THAT(server.Events("cnword_list_trophy"), IsEmpty());

  ASSERT_TRUE(Do(demo::Tap(list->LevelButton[0]->node())));
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveStage") > 0; }, 5));
  EXPECT_EQ(server.Last("*/saveStage").form, (demo::Fields{{"version", "7"}, {"themeId", "101"}, {"stage", "2"}}));
  ASSERT_TRUE(RunUntilScene("ThreeWordGame1"));
  EXPECT_EQ(server.Events("cnword_list_level_start").at(0)["level"], "1");
  EXPECT_THAT(server.Events("cnword_list_first_play"), SizeIs(1)) << "the day's first level 1";
}

// A refused report is sent once more with the renewed token, and counts as tried; a refresh that fails sends nothing
// and leaves the report untried.
TEST_F(LevelList, ARefusedCupReportIsTriedOnceMoreAfterARefresh) {
  for (const bool refreshes : {true, false}) {
    Reopen();
    server.ClearFaults();
    server.ClearRecord();
    server.Inject({demo::Fault::Status, "*/saveTrophyV2", 401});
    if (!refreshes) server.Inject({.kind = demo::Fault::Status, .path = "*/oauth/token", .status = 500, .after = 1});
    const auto list = Open(9);
    RunFor(5);
    EXPECT_EQ(server.Count("*/saveTrophyV2"), refreshes ? 2u : 1u) << refreshes;
    EXPECT_EQ(server.Count("*/oauth/token"), 2u) << "the start's refresh and one more";
    EXPECT_EQ(list->CNWLretryCup, refreshes ? 1 : 0) << refreshes;
  }
}

TEST_F(LevelList, TheReturnButtonHandsBackToTheHost) {
  const auto list = Open();
  ASSERT_TRUE(Do(demo::Tap(list->ReturnButton->node())));
  ASSERT_TRUE(RunUntilHandBack(5));
  EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"bookExit"}])");
}

// The theme's first question chooses the list's art by its type; one of a type that no word game plays would leave the
// list blank for ever, and the data dialog leads out instead.
TEST_F(LevelList, AThemeWhoseFirstQuestionIsOfNoWordGamesTypeEndsInTheDataDialog) {
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "*/commonGame/queryCommonGame",
                 .times = 1,
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/gameDetailsVOList/0/quesType"}});
  Open();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
  RunFor(2);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
  EXPECT_EQ(scene(), "CNWordList");
}

}  // namespace
}  // namespace tumbo
