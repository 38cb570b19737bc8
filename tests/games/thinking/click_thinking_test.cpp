#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/renderer.h"
#include "engine/io/json.h"
#include "engine/scene/clock.h"
#include "games/thinking/click_thinking_game.h"
#include "games/thinking/month_map.h"
#include "games/thinking/think_v2_end.h"
#include "tests/support/module/lesson_test.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;

// Level 2_2 of the lesson, the fifth on the map. Its first page asks for two things of one colour: apple and
// strawberry, or banana and lemon; grapes and the frog belong to no group.
constexpr int kLevel = 5;
constexpr int kApple = 10, kBanana = 11, kStrawberry = 12, kLemon = 13, kFrog = 15;

class ClickThinking : public LessonTest {
 protected:
  // Opens level 2_2 from the map, or 1_1; `edit` may change the content of 2_2 before its scene opens.
  Handle<ClickThinkingGameV2> Open(std::function<void(QuesContent&)> edit = {}, int month = 1, int sub = 1) {
    Get<Scenes>().onUnloaded.Connect(owner, [this, edit](const std::string& left) {
      if (edit && left == "LoadScene" && Question() == kLevel && main().HasQuestion(kLevel - 1) &&
          !main().testDetails[kLevel - 1].quesContents->pageList.empty()) {
        edit(main().testDetails[kLevel - 1].quesContents);
      }
    });
    StartLesson("thinking-v2");
    if (!RunUntil([] { return !demo::Visible<ThinkingGameListV2>().empty(); })) throw std::runtime_error("no map");
    const auto map = demo::Visible<ThinkingGameListV2>().front();
    if (!RunUntil([map] { return map && map->length > 0 && !map->raycastStatus; })) throw std::runtime_error("map");
    Tap(map->nodes[month]->buttons[sub]->node());
    if (!RunUntil([] { return !demo::Visible<ClickThinkingGameV2>().empty(); }, 30)) return nullptr;
    return demo::Visible<ClickThinkingGameV2>().front();
  }
  void Tap(Node& node) {
    if (const auto tapped = Do(demo::Tap(node)); !tapped) throw std::runtime_error(tapped.message());
  }
  // Until the child may pick.
  bool Playable(const Handle<ClickThinkingGameV2>& game) {
    return RunUntil([game] {
      return game && !game->optionshowkeylist.empty() && !game->RayCastMask->active() &&
             !game->openshowMask->active() && !game->isclickend;
    });
  }
  Node& Slot(const ClickThinkingGameV2& game, int key) {
    const auto& options = game.totalpage().optionPicList;
    for (size_t slot = 0; slot < options.size(); ++slot) {
      if (options[slot].key == key) return game.optionlist.at(slot)->node();
    }
    throw std::runtime_error("no such option");
  }
  // Picks a page's first group right, after a wrong pick when `erring`.
  void PlayPage(const Handle<ClickThinkingGameV2>& game, bool erring = false) {
    ASSERT_TRUE(Playable(game));
    const int page = game->questotalnum;
    if (erring) {
      const auto& groups = game->optionshowkeylist;
      for (const auto& option : game->totalpage().optionPicList) {
        if (std::ranges::none_of(groups, [&](const auto& keys) { return std::ranges::count(keys, option.key) > 0; })) {
          Tap(Slot(*game, option.key));
          break;
        }
      }
      ASSERT_TRUE(Playable(game));
    }
    const std::vector<int> keys = game->optionshowkeylist.front();
    for (const int key : keys) {
      ASSERT_TRUE(Playable(game));
      Tap(Slot(*game, key));
    }
    ASSERT_TRUE(RunUntil([game, page] { return !game || game->questotalnum > page; }));
  }
  // Counts the idle prompts that start within `seconds`.
  int Prompts(double seconds, std::vector<double>* at = nullptr) {
    int count = 0;
    bool was = IsPlaying("ChoiceRemind");
    for (int frame = 0; frame < seconds * 60; ++frame) {
      RunFrames(1);
      const bool now = IsPlaying("ChoiceRemind");
      if (now && !was) {
        ++count;
        if (at) at->push_back(frame / 60.0);
      }
      was = now;
    }
    return count;
  }
};

// The board's yellow frame on the page's picture and the persona stand 40 px or more above a phone's bottom edge.
TEST_F(ClickThinking, TheBoardsFrameAndThePersonaStandClearOfAPhonesBottomEdge) {
  constexpr float kMargin = 40;
  const auto game = Open();
  ASSERT_TRUE(game);
  ASSERT_TRUE(Playable(game));
  RunFor(0.5);
  const auto frame = [](const Rect& strip) {
    const Bitmap shown = Get<Renderer>().CaptureScreen(strip);
    int yellow = 0;
    for (size_t at = 0; at < shown.rgba.size(); at += 4) {
      yellow += std::abs(shown.rgba[at] - 0xff) < 30 && std::abs(shown.rgba[at + 1] - 0xcf) < 30 &&
                std::abs(shown.rgba[at + 2] - 0x3f) < 40;
    }
    return yellow;
  };
  // The frame is seen above the strip, and not in it.
  EXPECT_GT(frame({{100, kMargin}, {1100, 200}}), 1000);
  EXPECT_EQ(frame({{100, 0}, {1100, kMargin}}), 0);
  // Nor do the persona's feet come nearer the edge.
  DrawList list;
  game->Skeleton_persona->Draw(list, {});
  float lowest = INFINITY;
  for (const auto& corner : list.vertices()) {
    if (corner.color[3] >= 8) {
      lowest = std::min(lowest, game->Skeleton_persona->node().ToWorld({corner.x, corner.y}).y);
    }
  }
  EXPECT_GE(lowest, kMargin);
}

TEST_F(ClickThinking, ACleanLevelReportsThreeStarsAndReturnsToTheMapPage) {
  const auto game = Open();
  ASSERT_TRUE(game);
  EXPECT_TRUE(std::filesystem::is_directory(data / "Download/ThinkingGameV2/5"));
  EXPECT_TRUE(game->GameCanvas->active());
  server.ClearRecord();
  for (int page = 0; page < 5; ++page) PlayPage(game);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow));
  EXPECT_EQ(main().starNums, 3);
  const double back = Time([this] { return scene() == "LoadScene"; });
  EXPECT_NEAR(back, 3.7, 0.1);
  EXPECT_THAT(server.Events("thinkinggame_level1toend_finish"), SizeIs(1));
  EXPECT_EQ(server.Events("thinkinggame_level1toend_finish").front()["game"], "5");
  const auto posts = server.Requests("*/commonGameThinkV2/saveThinkV2Game");
  ASSERT_THAT(posts, SizeIs(1));
  const Json body = *Json::Parse(posts.front().body);
  EXPECT_EQ(body["version"].integer(), 4);
  EXPECT_EQ(body["themeId"].integer(), 151);
  EXPECT_EQ(body["reportLevel"].text(), "2_3");
  EXPECT_EQ(body["obtainStar"]["finishLevel"].text(), "2_2");
  EXPECT_EQ(body["obtainStar"]["starOwn"].integer(), 3);
  const auto finished = std::ranges::count_if(server.Requests("/api/v1.0/lms/behavior/record"), [](const auto& record) {
    return record.Field("operaElement") == "新版思维游戏关卡5" && record.Field("operaDesc") == "完成";
  });
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(RunUntilScene("ThinkingGameListV2"));
  EXPECT_EQ(TinkingV2Control::Instance().curr_page, 1);
}

// The end animation's rays die away inside their picture, so that no straight end of a ray nor edge of the picture
// shows as they turn.
TEST_F(ClickThinking, TheEndRaysFadeOutWithNoEdge) {
  const auto game = Open();
  ASSERT_TRUE(game);
  for (int page = 0; page < 5; ++page) PlayPage(game);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow));
  const auto end = ThinkGmaeEnd::Instance();
  ASSERT_TRUE(RunUntil([end] { return end->Skeleton_jwend->node().activeInTree(); }, 5));
  RunFor(0.6);
  // The rays are the end's one square picture of its largest size.
  DrawList list;
  end->Skeleton_jwend->Draw(list, {});
  const auto& drawn = list.vertices();
  Vec2 centre{};
  float side = 0;
  for (size_t quad = 0; quad + 6 <= drawn.size(); quad += 6) {
    std::array<Vec2, 3> corners;
    for (size_t corner = 0; corner < 3; ++corner) {
      corners[corner] = end->Skeleton_jwend->node().ToWorld({drawn[quad + corner].x, drawn[quad + corner].y});
    }
    const float a = glm::distance(corners[0], corners[1]), b = glm::distance(corners[1], corners[2]),
                c = glm::distance(corners[0], corners[2]);
    const float shorter = std::min({a, b, c}), longer = std::max({a, b, c});
    const float other = a + b + c - shorter - longer;
    // Two sides of one length and the diagonal: a square.
    if (std::abs(shorter - other) < 0.05f * other && shorter > side) {
      side = shorter;
      centre = longer == a   ? (corners[0] + corners[1]) / 2.f
               : longer == b ? (corners[1] + corners[2]) / 2.f
                             : (corners[0] + corners[2]) / 2.f;
    }
  }
  ASSERT_GT(side, 500);
  // Just inside the square's edge, on the upper half of a circle clear of the mascot and the hill, the screen shows
  // the backdrop's own colour.
  const float radius = 0.47f * side;
  const Bitmap shown = Get<Renderer>().CaptureScreen({{0, 0}, {Tools::ScreenWidth(), Tools::ScreenHeight()}});
  const auto pixel = [&](Vec2 at) {
    const int column = std::clamp(static_cast<int>(at.x), 0, shown.width - 1),
              row = std::clamp(shown.height - 1 - static_cast<int>(at.y), 0, shown.height - 1);
    const uint8_t* rgb = &shown.rgba[(static_cast<size_t>(row) * shown.width + column) * 4];
    return glm::ivec3(rgb[0], rgb[1], rgb[2]);
  };
  const glm::ivec3 backdrop = pixel({20, Tools::ScreenHeight() - 20});
  std::vector<int> tints;
  for (int degree = 10; degree <= 170; ++degree) {
    const float angle = glm::radians(static_cast<float>(degree));
    const glm::ivec3 seen = pixel(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    tints.push_back(std::abs(seen.x - backdrop.x) + std::abs(seen.y - backdrop.y) + std::abs(seen.z - backdrop.z));
  }
  // Confetti passes by, over a few of the points.
  std::ranges::nth_element(tints, tints.begin() + tints.size() / 2);
  EXPECT_LE(tints[tints.size() / 2], 6);
}

// The page that brings a new persona brings Tumbo again, in its own orange: the mascot does not turn another colour.
TEST_F(ClickThinking, EveryPersonaIsTumboInItsOwnOrange) {
  const auto game = Open();
  ASSERT_TRUE(game);
  // Orange and blue pixels of the persona as it asks its question.
  const auto colours = [game] {
    DrawList list;
    game->Skeleton_persona->Draw(list, {});
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (const auto& corner : list.vertices()) {
      const Vec2 at = game->Skeleton_persona->node().ToWorld({corner.x, corner.y});
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    const Bitmap shown = Get<Renderer>().CaptureScreen({low, high - low});
    std::pair<int, int> counted;
    for (size_t at = 0; at + 4 <= shown.rgba.size(); at += 4) {
      const int red = shown.rgba[at], green = shown.rgba[at + 1], blue = shown.rgba[at + 2];
      counted.first += red > 200 && green > 100 && green < 200 && blue < 120;
      counted.second += blue > 180 && red < 150;
    }
    return counted;
  };
  for (int page = 1; page <= 4; ++page) {
    ASSERT_TRUE(Playable(game));
    ASSERT_TRUE(RunUntil([game] { return game->Skeleton_persona->node().activeInTree(); }, 5));
    RunFor(0.5);
    const auto [orange, blue] = colours();
    EXPECT_GT(orange, 2000) << page;
    EXPECT_LT(blue, orange / 10) << page;
    if (page < 4) PlayPage(game);
  }
}

TEST_F(ClickThinking, OneWrongPickOnTheLastPageCostsAStarOnACreamPanel) {
  const auto game = Open();
  ASSERT_TRUE(game);
  for (int page = 0; page < 5; ++page) PlayPage(game, page == 4);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow));
  EXPECT_EQ(main().starNums, 2);
  const auto panel = demo::Visible<ThinkGmaeEnd>().front();
  ASSERT_TRUE(RunUntil([panel] { return panel->stars[2]->node().active(); }));
  const LoadResources& art = LoadResources::ins();
  EXPECT_EQ(panel->stars[0]->sprite(), art.SolidStar);
  EXPECT_EQ(panel->stars[1]->sprite(), art.SolidStar);
  EXPECT_EQ(panel->stars[2]->sprite(), art.StarFrame);
  // This level has an end animation but no end picture.
  EXPECT_EQ(panel->gameOverPanel->Get<Image>()->color, (Color{1, 0.98039216f, 0.9019608f, 1}));
  EXPECT_FALSE(panel->bg->node().active());
  EXPECT_TRUE(panel->Skeleton_jwend->node().active());
  EXPECT_FALSE(panel->tumboImg->node().active());
  ASSERT_TRUE(RunUntil([this] { return !server.Requests("*/saveThinkV2Game").empty(); }));
  EXPECT_EQ((*Json::Parse(server.Requests("*/saveThinkV2Game").front().body))["obtainStar"]["starOwn"].integer(), 2);
}

TEST_F(ClickThinking, AnEndPictureDarkensThePanelAndTheMascotStaysWithoutAnEndAnimation) {
  const auto game = Open({}, 0, 0);
  ASSERT_TRUE(game);
  for (int page = 0; page < 5; ++page) PlayPage(game);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow));
  const auto panel = demo::Visible<ThinkGmaeEnd>().front();
  EXPECT_EQ(panel->gameOverPanel->Get<Image>()->color, (Color{0, 0, 0, 1}));
  EXPECT_TRUE(panel->bg->node().active());
  ASSERT_TRUE(RunUntil([panel] { return panel->bg->sprite().texture != nullptr; }, 1));
  // The picture keeps its rounded frame.
  EXPECT_EQ(panel->bg->sprite().border, (Insets{40, 40, 40, 42}));
  EXPECT_TRUE(panel->tumboImg->node().active());
  EXPECT_FALSE(panel->Skeleton_jwend->node().active());
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("end"); }, 2));
  const Json body = *Json::Parse(server.Last("*/saveThinkV2Game").body);
  EXPECT_EQ(body["obtainStar"]["finishLevel"].text(), "1_1");
  // A month that is done stays done.
  EXPECT_EQ(body["reportLevel"].text(), "1_4");
}

TEST_F(ClickThinking, TheEndPanelScalesByHeightOnlyFromSixteenByNine) {
  const struct {
    Vec2 screen;
    float ratio, mascot;
  } cases[] = {
      {{2340, 1080}, 1080 / 1284.f, 1},
      // Wider than 1.7 but narrower than 16:9: the pad's scale with the phone's mascot.
      {{2000, 1160}, 2000 / 2284.f, 1},
      {{2048, 1536}, 2048 / 2284.f, 1.35f},
  };
  for (const auto& c : cases) {
    settings.screen = {static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)};
    Reopen();
    ASSERT_TRUE(Open());
    const auto panel = demo::Visible<ThinkGmaeEnd>().front();
    EXPECT_NEAR(panel->Skeleton_jwend->node().scale.x, 1.3f * c.ratio, 1e-4) << c.screen.x;
    EXPECT_NEAR(panel->bg->node().scale.x, c.ratio, 1e-4) << c.screen.x;
    EXPECT_FLOAT_EQ(panel->tumboImg->node().scale.x, c.mascot) << c.screen.x;
  }
}

TEST_F(ClickThinking, LeavingMidLevelReopensTheMapAndReportsNothing) {
  const auto game = Open();
  ASSERT_TRUE(game && Playable(game));
  Tap(game->ReturnBtn->node());
  const auto window = PauseWindow::Instance();
  ASSERT_TRUE(window && RunUntil([window] { return window->isShown(); }));
  Tap(window->confirmBtn->node());
  ASSERT_TRUE(RunUntilScene("ThinkingGameListV2"));
  EXPECT_EQ(server.Count("*/saveThinkV2Game"), 0u);
  EXPECT_THAT(server.Events("thinkinggame_level1toend_finish"), IsEmpty());
}

TEST_F(ClickThinking, AReportRefusedForItsTokenEndsTheRunButOtherFailuresAreSilent) {
  for (const int status : {500, 401}) {
    Reopen();
    server.Override("*/commonGameThinkV2/saveThinkV2Game", demo::Reply::Error(status, ""));
    const auto game = Open();
    ASSERT_TRUE(game);
    for (int page = 0; page < 5; ++page) PlayPage(game);
    ASSERT_TRUE(RunUntilScene("ThinkingGameListV2")) << status;
    EXPECT_EQ(Texts(UIEventCode::NetErrorQuit),
              status == 401 ? std::vector<std::string>{"网络数据异常090"} : std::vector<std::string>{})
        << status;
  }
}

TEST_F(ClickThinking, TheFirstRightPickChoosesTheGroupAndEachRightPickFliesIntoTheBoard) {
  const auto game = Open();
  ASSERT_TRUE(game && Playable(game));
  Node& banana = Slot(*game, kBanana);
  Tap(banana);
  EXPECT_TRUE(game->RayCastMask->active());
  EXPECT_TRUE(game->Right_star->node().active());
  EXPECT_EQ(game->Right_star->node().parent(), &banana);
  ASSERT_TRUE(RunUntil([game] { return !game->Right_star->node().active(); }));
  // The flight takes 1.5 s; then the banana's own picture shows in the board.
  const double flight = Time([&banana] { return !banana.active(); });
  EXPECT_NEAR(flight, 1.5, 0.05);
  ASSERT_THAT(game->showanswerlist, SizeIs(1));
  EXPECT_TRUE(game->showanswerlist.front()->node().active());
  EXPECT_EQ(game->choiceanswerKey, (std::vector<int>{kBanana}));

  // The apple belongs to the other group, so it is wrong now; the lemon completes the page.
  ASSERT_TRUE(Playable(game));
  Tap(Slot(*game, kApple));
  EXPECT_FALSE(game->questrueonce);
  EXPECT_NEAR(Time([game] { return !game->RayCastMask->active(); }), 1, 0.05);
  EXPECT_TRUE(Slot(*game, kApple).active());
  Tap(Slot(*game, kLemon));
  ASSERT_TRUE(RunUntil([game] { return game->showanswerlist.size() == 2; }));
  const std::vector<Handle<Image>> revealed = game->showanswerlist;
  ASSERT_TRUE(RunUntil([game] { return game->questotalnum == 1; }));
  EXPECT_EQ(game->questruenum, 0);
  RunFor(2.85);
  for (const auto& picture : revealed) EXPECT_TRUE(!picture || !picture->node().active());
  EXPECT_EQ(game->trueindex, 0);
  EXPECT_TRUE(game->choiceanswerKey.empty());
}

// The page's background, the option cards and the pictures revealed on the board keep the downloaded pictures'
// rounded frame, as every picture of these games does.
TEST_F(ClickThinking, ThePagesPicturesKeepTheirRoundedFrame) {
  constexpr Insets kFrame{40, 40, 40, 42};
  const auto game = Open();
  ASSERT_TRUE(game && Playable(game));
  EXPECT_EQ(game->bg->sprite().border, kFrame);
  for (const auto& slot : game->optionlist) EXPECT_EQ(slot->node().Get<Image>()->sprite().border, kFrame);
  Tap(Slot(*game, kBanana));
  ASSERT_TRUE(RunUntil([game] { return game->showanswerlist.size() == 1; }));
  EXPECT_TRUE(game->showanswerlist.front()->sprite().texture);
  EXPECT_EQ(game->showanswerlist.front()->sprite().border, kFrame);
}

TEST_F(ClickThinking, APictureOfNoGroupIsWrongAndLeavesEitherGroupOpen) {
  const auto game = Open();
  ASSERT_TRUE(game && Playable(game));
  Tap(Slot(*game, kFrog));
  EXPECT_TRUE(game->choiceanswerKey.empty());
  ASSERT_TRUE(Playable(game));
  Tap(Slot(*game, kStrawberry));
  ASSERT_TRUE(Playable(game));
  EXPECT_EQ(game->choiceanswerKey, (std::vector<int>{kStrawberry}));
}

TEST_F(ClickThinking, TwoPromptsAPageAndTheReturnButtonPutsTheNextOneOff) {
  const auto game = Open();
  ASSERT_TRUE(game && Playable(game));
  // The question is still being asked.
  ASSERT_TRUE(RunUntil([game] { return !game->Skeleton_sounds->Current(); }));
  std::vector<double> at;
  EXPECT_EQ(Prompts(40, &at), 2);
  ASSERT_THAT(at, SizeIs(2));
  EXPECT_NEAR(at[0], 11, 0.1);
  EXPECT_NEAR(at[1], 24, 0.1);

  // On the next page: the return button at 5 s into the countdown, a second in the dialog, then back.
  Tap(Slot(*game, game->optionshowkeylist.front().front()));
  for (const int key :
       std::vector(game->optionshowkeylist.front().begin() + 1, game->optionshowkeylist.front().end())) {
    ASSERT_TRUE(Playable(game));
    Tap(Slot(*game, key));
  }
  ASSERT_TRUE(RunUntil([game] { return game->questotalnum == 1; }));
  ASSERT_TRUE(Playable(game));
  ASSERT_TRUE(RunUntil([game] { return !game->Skeleton_sounds->Current(); }));
  RunFor(5);
  const double tapped = Get<Clock>().time(), tappedReal = Get<Clock>().realTime();
  Tap(game->ReturnBtn->node());
  const auto window = PauseWindow::Instance();
  ASSERT_TRUE(window && RunUntil([window] { return window->isShown(); }));
  RunFor(1);
  Tap(window->cancelBtn->node());
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("ChoiceRemind"); }, 20));
  // The countdown started again from 11, and the open dialog stopped it.
  EXPECT_NEAR(Get<Clock>().time() - tapped, 12, 0.1);
  EXPECT_GT(Get<Clock>().realTime() - tappedReal, Get<Clock>().time() - tapped);
}

TEST_F(ClickThinking, TheSpeakerAsksAgainWithoutOpeningInputDuringAFlight) {
  const auto game = Open();
  ASSERT_TRUE(game && Playable(game));
  Tap(Slot(*game, kApple));
  ASSERT_TRUE(game->RayCastMask->active());
  Tap(game->Skeleton_sounds->node());
  RunFrames(30);
  EXPECT_TRUE(IsPlaying("question"));
  EXPECT_TRUE(game->RayCastMask->active());
  EXPECT_TRUE(game->isclickend);
}

TEST_F(ClickThinking, BadPagesEndInTheErrorDialog) {
  const struct {
    std::function<void(QuesContent&)> edit;
    const char* message;
  } cases[] = {
      {[](QuesContent& content) { content.pageList[0].optionPicList.resize(4); }, "网络异常092"},
      {[](QuesContent& content) { content.pageList[0].answerOptionPicList[1].answerPic.resize(1); }, "网络异常092"},
      // A group that asks for a picture no card shows could never be finished.
      {[](QuesContent& content) { content.pageList[0].answerOptionPicList[0].answerPic[0].key = 1000000; },
       "网络异常092"},
      {[](QuesContent& content) { content.pageList.resize(3); }, "网络数据异常"},
  };
  for (const auto& c : cases) {
    Reopen();
    Open(c.edit);
    ASSERT_TRUE(RunUntil([this] { return !Texts(UIEventCode::NetErrorQuit).empty(); })) << c.message;
    EXPECT_EQ(Texts(UIEventCode::NetErrorQuit).front(), c.message);
  }
}

// A page that cannot be set up stops before its opening show: the cover that waits for the show stays behind the
// dialog, and it is the game's own drawn room, not a plain sheet.
TEST_F(ClickThinking, BehindTheErrorDialogTheOpeningCoverShowsTheGamesRoom) {
  const auto game = Open([](QuesContent& content) { content.pageList[0].optionPicList.resize(4); });
  ASSERT_TRUE(game);
  ASSERT_TRUE(RunUntil([this] { return !Texts(UIEventCode::NetErrorQuit).empty(); }));
  RunFor(1.5);
  ASSERT_TRUE(game->openshowMask->activeInTree());
  const Image& cover = *game->openshowMask->Get<Image>();
  EXPECT_TRUE(cover.sprite()) << "the cover is a plain sheet";
  EXPECT_EQ(cover.color, kWhite);
}

TEST_F(ClickThinking, AQuestionThatCannotBeHeardStillLetsTheChildPlay) {
  const auto game = Open([](QuesContent& content) { content.pageList[0].topicAudioList[0].localPath += ".gone"; });
  ASSERT_TRUE(game && Playable(game));
  EXPECT_EQ(game->Skeleton_persona->Current().name(), "speak");
  EXPECT_EQ(Prompts(15), 0);
  PlayPage(game);
  EXPECT_EQ(game->questotalnum, 1);
}

TEST_F(ClickThinking, TheShowStaysWhereItEndsAndAPageWithoutItsFigureHasNone) {
  // The fourth page brings a figure of its own, which cannot be read.
  const auto game = Open([](QuesContent&) {
    std::filesystem::remove(Tools::ABSpinePaths(4).substr(std::strlen("file://")) + "action_persona");
  });
  ASSERT_TRUE(game && Playable(game));
  EXPECT_FALSE(game->openshowMask->active());
  EXPECT_TRUE(game->Skeleton_openshow->node().active());
  EXPECT_TRUE(game->Skeleton_persona->node().active());
  for (int page = 0; page < 3; ++page) PlayPage(game);
  ASSERT_TRUE(Playable(game));
  EXPECT_EQ(game->questotalnum, 3);
  EXPECT_FALSE(game->Skeleton_persona->node().active());
  EXPECT_FALSE(game->Skeleton_persona->data());
  PlayPage(game);
  EXPECT_EQ(game->questotalnum, 4);
}

TEST_F(ClickThinking, ALevelOfAnUnknownKindSaysTheDataIsBad) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left == "LoadScene" && main().HasQuestion(kLevel - 1)) main().testDetails[kLevel - 1].subType = "9";
  });
  StartLesson("thinking-v2");
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<ThinkingGameListV2>().empty(); }));
  const auto map = demo::Visible<ThinkingGameListV2>().front();
  ASSERT_TRUE(RunUntil([map] { return map->length > 0 && !map->raycastStatus; }));
  Tap(map->nodes[1]->buttons[1]->node());
  ASSERT_TRUE(RunUntil([this] { return !Texts(UIEventCode::NetErrorQuit).empty(); }));
  EXPECT_EQ(Texts(UIEventCode::NetErrorQuit).front(), "网络数据异常");
  EXPECT_THAT(demo::Visible<ClickThinkingGameV2>(), IsEmpty());
}

}  // namespace
}  // namespace tumbo
