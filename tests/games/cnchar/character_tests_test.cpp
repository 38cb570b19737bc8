#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "core/paths.h"
#include "demo/server/lesson.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/net/http_call.h"
#include "games/cnchar/test/newer_test.h"
#include "games/cnchar/test/older_test.h"
#include "tests/support/module/lesson_test.h"
#include "tests/support/module/scenery.h"

namespace tumbo {
namespace {

using namespace testing;

constexpr char kSave[] = "/api/v2.0/commonGame/saveCharacterGame";

class CharacterTests : public LessonTest {
 protected:
  Json Posted() {
    const demo::Request post = server.Last(kSave);
    return *Json::Parse(post.body);
  }
  static std::vector<std::string> Characters(const Json& body) {
    std::vector<std::string> characters;
    const Json list = *Json::Parse(body["finishCharact"].text());
    for (const Json& entry : list.items()) {
      characters.push_back(entry["character"].text());
    }
    return characters;
  }
  // Each report travels on a request of its own, so the stand-in may receive them in any order.
  std::vector<std::string> Stages() {
    std::vector<std::string> stages;
    for (const auto& item : server.Events("chinesecharacter_intoandfinish")) {
      stages.push_back(item["stagegame"] + "|" + item["wordinterval"] + "|" + item["gametemplates"]);
    }
    return stages;
  }
};

// The stage backgrounds cover the screen, so a pad sees less of their width than a phone: the trees at their sides
// stand whole where a phone sees them and wholly outside what a pad sees, never cut by a pad's edge.
TEST_F(CharacterTests, EachTestsTreesStandWholeOnAPhoneAndNoneIsCutAtAPadsEdge) {
  for (const auto& [lesson, scene] : {std::pair{"cnchar-test", "ChineseCharacterTestGame2"},
                                      std::pair{"cnchar-test-older", "ChineseCharacterTestGame"}}) {
    for (const Vec2& screen : {Vec2(2048, 1536), Vec2(2340, 1080)}) {
      SCOPED_TRACE(std::string(lesson) + " " + std::to_string(int(screen.x)));
      Reopen();
      engine().SetScreenSize(screen);
      StartLesson(lesson);
      ASSERT_TRUE(RunUntilScene(scene));
      const Handle<Image> background = std::string(scene) == "ChineseCharacterTestGame"
                                           ? ChineseCharacterGame::Instance()->gamebg
                                           : ChineseCharacterGame2::Instance()->gamebg;
      ASSERT_TRUE(RunUntil([&] { return background->sprite() && background->node().activeInTree(); }));
      if (screen.x > 2 * screen.y) EXPECT_GT(LeavesShown(*background, -1), 10000) << "a phone shows the trees";
      EXPECT_LT(LeavesShown(*background, 0), 5) << "the left edge";
      EXPECT_LT(LeavesShown(*background, int(screen.x) - 1), 5) << "the right edge";
    }
  }
}

TEST_F(CharacterTests, TheNewerTestPostsItsFiveCharactersAfterTheFifthRewardAndHandsBackNothing) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(Autoplay("r"));
  EXPECT_THAT(handBacks, ElementsAre("[]"));
  ASSERT_EQ(server.Count(kSave), 1u);
  const Json body = Posted();
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.members()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("gameId", "finishCount", "finishCharact"));
  EXPECT_EQ(body["gameId"].integer(), 2906);
  EXPECT_EQ(body["finishCount"].integer(), 5);
  EXPECT_EQ(Characters(body).size(), 5u);
  EXPECT_THAT(Stages(), UnorderedElementsAre("第一阶段||模版2", "第二阶段||模版2", "第三阶段||模版2", "第四阶段||模版2",
                                             "第五阶段||模版2", "|学会少于10字|模版2"));
  const demo::Request record = server.Last("/api/v1.0/lms/behavior/record");
  EXPECT_EQ(record.Field("element3"), "汉字大测试");
  EXPECT_EQ(record.Field("element4"), "5");
  EXPECT_EQ(record.Field("operaName"), "36");
  EXPECT_EQ(record.Field("blockName"), "玩具课");
  EXPECT_EQ(record.Field("operaDesc"), "完成");
}

TEST_F(CharacterTests, TheShowsPlayTheirAnimationsInOrderAndTheMusicChangesAfterTheRewards) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  StartChildren("r");
  std::vector<std::string> music, shows;
  const auto note = [](std::vector<std::string>& seen, const std::string& name) {
    if (!name.empty() && (seen.empty() || seen.back() != name)) seen.push_back(name);
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!game) return true;
        if (game->audiobgm->clip && game->audiobgm->isPlaying()) note(music, game->audiobgm->clip->name);
        if (game->Skeleton_openshow->node().active() && game->stageNum == 0) {
          note(shows, game->Skeleton_openshow->Current().name());
        }
        return !handBacks.empty();
      },
      300));
  EXPECT_THAT(music, ElementsAre("bgm1", "bgm2", "bgm1", "bgm2", "bgm1"));
  EXPECT_THAT(shows, ElementsAre("show0", "show3", "show1")) << "a four-animation show skips position 2";
}

// Each stage asks a character of its own: the right card shows it and the question speaks it, and the five asked
// are the five posted.
TEST_F(CharacterTests, EveryStageShowsAndSpeaksItsOwnCharacter) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  StartChildren("r");
  std::vector<std::string> asked;
  int seen = -1;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!game || !handBacks.empty()) return true;
        if (game->stagetrueindex == seen || game->rayCastMask->active() || !game->answerOptionobj) return false;
        const std::string voice =
            std::filesystem::path(std::string(game->answerOption.charactAudio.localPath)).stem().string();
        if (!IsPlaying(voice)) return false;
        seen = game->stagetrueindex;
        asked.push_back(game->answerOption.character);
        EXPECT_EQ(std::string_view(game->answerOptionobj->wordtesttxt->text), asked.back()) << seen;
        EXPECT_EQ(game->answerOptionobj->node().name, "trueoption") << seen;
        return false;
      },
      300));
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 5u) << "five different characters";
  const std::vector<std::string> posted = Characters(Posted());
  EXPECT_EQ(std::set<std::string>(posted.begin(), posted.end()), std::set<std::string>(asked.begin(), asked.end()));
}

// After a reward the speaker stays away through the transition and the opening show, and comes back with the next
// question's voice.
TEST_F(CharacterTests, AfterARewardTheSpeakerReturnsWithTheNextQuestion) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  StartChildren("r");
  std::set<int> hiddenBetween, shownWithVoice;
  int shownBetween = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!game || !handBacks.empty()) return true;
        const bool speaker = game->speaker->node().active();
        const bool between = game->Skeleton_connect->node().active() || game->Skeleton_openshow->node().active();
        if (game->stageNum >= 1 && between) {
          shownBetween += speaker;
          if (!speaker) hiddenBetween.insert(game->stageNum);
        }
        const std::string voice =
            std::filesystem::path(std::string(game->CurrentQuestion().charactAudio.localPath)).stem().string();
        if (game->stageNum >= 1 && !between && IsPlaying(voice) && speaker) shownWithVoice.insert(game->stageNum);
        return false;
      },
      300));
  EXPECT_EQ(shownBetween, 0) << "frames with the speaker up between the stages";
  EXPECT_THAT(hiddenBetween, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(shownWithVoice, ElementsAre(1, 2, 3, 4));
}

// Above the design's size the overlays grow with the scale rather than shrink by it.
TEST_F(CharacterTests, OnALargeScreenTheOverlaysGrowWithTheScale) {
  engine().SetScreenSize({2732, 2048});
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  const float ratio = 2732.f / 2284;
  EXPECT_FLOAT_EQ(game->gameparent->scale.x, ratio);
  for (const auto& overlay : {game->optionMask, game->stagerewardMask}) {
    EXPECT_EQ(overlay->rect().size, Vec2(2732, 2048) * ratio + Vec2(100)) << overlay->name;
  }
}

TEST_F(CharacterTests, EachRunAsksNewCharactersUntilAllAreLearned) {
  std::vector<std::string> before;
  for (const size_t expected : {5u, 10u, 15u, 20u, 20u}) {
    StartLesson("cnchar-test");
    ASSERT_TRUE(Autoplay(expected == 5 ? "w" : "r")) << expected;
    const std::vector<std::string> learned = Characters(Posted());
    EXPECT_EQ(learned.size(), expected);
    if (expected == 20 && before.size() == 20) EXPECT_EQ(learned, before) << "posted unchanged";
    std::set<std::string> distinct(learned.begin(), learned.end());
    EXPECT_EQ(distinct.size(), learned.size());
    before = learned;
    Reopen();
  }
}

TEST_F(CharacterTests, ABankOneShortShowsTheDataErrorAndPostsNothing) {
  StartLesson("error-cnchar-bank");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
  RunFor(2);
  const auto game = ChineseCharacterGame2::Instance();
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->optionlist.empty());
  EXPECT_EQ(server.Count(kSave), 0u);
}

// A show that cannot be read stops the test behind its dialog: no question is asked and no reminder speaks.
TEST_F(CharacterTests, AShowThatCannotBeReadStopsTheTestBehindItsDialog) {
  Begin("cnchar-test", [](TestDetails&) {
    const std::string folder = Tools::ABSpinePath();
    std::filesystem::remove(folder.substr(folder.find("//") + 2) + "action_winfeedback1");
  });
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  RunFor(20);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("资源加载错误002"));
  const auto game = ChineseCharacterGame2::Instance();
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->rayCastMask->active());
  EXPECT_FALSE(game->reminded);
}

// While a found card shows, the veil behind it only lightens the scene: its trees and hills keep their colours.
TEST_F(CharacterTests, TheVeilBehindAFoundCardLeavesTheSceneInItsColours) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  ASSERT_TRUE(RunUntil([&] { return game->built && !game->rayCastMask->active(); }));
  const Vec2 screen = engine().screenSize(), tree{screen.x * 0.06f, screen.y * 0.2f};
  const Color before = Get<Renderer>().CaptureScreen().Sample(tree);
  const auto right =
      std::ranges::find_if(game->optionlist, [](const auto& card) { return card->node().name == "trueoption"; });
  ASSERT_TRUE(Do(demo::Tap((*right)->node())));
  ASSERT_TRUE(RunUntil([&] { return game->optionMask->active(); }));
  RunFrames(2);
  const Color after = Get<Renderer>().CaptureScreen().Sample(tree);
  for (const auto& [was, is] : {std::pair{before.r, after.r}, {before.g, after.g}, {before.b, after.b}}) {
    EXPECT_LE(std::abs(is - was), 0.12f) << "washed out from " << before.r * 255 << "," << before.g * 255 << ","
                                         << before.b * 255 << " to " << after.r * 255 << "," << after.g * 255 << ","
                                         << after.b * 255;
  }
}

// A card shows the lesson's front picture as it is drawn: the paper between its border and its character keeps the
// picture's cream, in both tests.
TEST_F(CharacterTests, ACardShowsItsFrontPictureInThePicturesOwnColours) {
  constexpr Color kPaper = Color::Hex(0xfff7da);
  for (const char* lesson : {"cnchar-test", "cnchar-test-older"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    StartLesson(lesson);
    ASSERT_TRUE(
        RunUntilScene(std::string(lesson) == "cnchar-test" ? "ChineseCharacterTestGame2" : "ChineseCharacterTestGame"));
    const Handle<CharacterTest> game = ChineseCharacterGame2::Instance()
                                           ? Handle<CharacterTest>(ChineseCharacterGame2::Instance())
                                           : Handle<CharacterTest>(ChineseCharacterGame::Instance());
    ASSERT_TRUE(RunUntil([&] {
      return game->built && !game->optionlist.empty() && game->optionlist[0]->front->sprite().texture &&
             game->optionParent->scale.x == 1 && game->optionlist[0]->node().scale.x == 1 &&
             !game->optionlist[0]->cardBackImg->node().active();
    }));
    RunFrames(2);
    const Node& card = game->optionlist[0]->node();
    const Vec2 paper = card.worldBounds().At({0.5f, 0.9f});
    const Color seen = Get<Renderer>().CaptureScreen().Sample(paper);
    EXPECT_NEAR(seen.r, kPaper.r, 0.03f);
    EXPECT_NEAR(seen.g, kPaper.g, 0.03f);
    EXPECT_NEAR(seen.b, kPaper.b, 0.03f) << "the front picture is tinted";
  }
}

// The lesson's first background covers the screen in the picture's own colours: the top of the screen shows the
// pixels of the picture's top middle, in both tests.
TEST_F(CharacterTests, TheFirstBackgroundShowsInThePicturesOwnColours) {
  for (const char* lesson : {"cnchar-test", "cnchar-test-older"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    StartLesson(lesson);
    const bool newer = std::string(lesson) == "cnchar-test";
    ASSERT_TRUE(RunUntilScene(newer ? "ChineseCharacterTestGame2" : "ChineseCharacterTestGame"));
    const Handle<CharacterTest> game = newer ? Handle<CharacterTest>(ChineseCharacterGame2::Instance())
                                             : Handle<CharacterTest>(ChineseCharacterGame::Instance());
    ASSERT_TRUE(RunUntil([&] { return bool(game->gamebg->sprite().texture); }));
    RunFrames(2);
    const QuesContent& content = main().quesContents;
    const auto path = LocalPathOf(std::string(newer ? content.backPicList[0].localPath : content.backPic[0].localPath));
    ASSERT_TRUE(path);
    const auto file = ReadFile(*path);
    ASSERT_TRUE(file);
    const auto picture = DecodePicture(*file);
    ASSERT_TRUE(picture);
    const Vec2 screen = engine().screenSize(), pictureSize(picture->width, picture->height);
    const float cover = std::max(screen.x / pictureSize.x, screen.y / pictureSize.y);
    const Vec2 seen{screen.x / 2, screen.y - 3};
    const Color shown = Get<Renderer>().CaptureScreen().Sample(seen);
    const Color drawn = picture->Sample(pictureSize / 2.f + (seen - screen / 2.f) / cover);
    EXPECT_NEAR(shown.r, drawn.r, 0.03f);
    EXPECT_NEAR(shown.g, drawn.g, 0.03f);
    EXPECT_NEAR(shown.b, drawn.b, 0.03f) << "the background is tinted";
  }
}

TEST_F(CharacterTests, AWrongTapShowsTheRightCardReshufflesAndAsksTheSameCharacterAgain) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  ASSERT_TRUE(RunUntil([&] { return game->built && !game->rayCastMask->active(); }));
  const std::string asked = game->CurrentQuestion().character;
  const auto wrong =
      std::ranges::find_if(game->optionlist, [](const auto& card) { return card->node().name == "falseoption"; });
  ASSERT_TRUE(Do(demo::Tap((*wrong)->node())));
  EXPECT_TRUE(game->rayCastMask->active());
  // The cards turn down 3.5 s after the short wrong sound starts, and are face up again before a tap is taken.
  EXPECT_NEAR(Time([&] { return game->isCardBack; }), 3.5, 0.1);
  ASSERT_TRUE(RunUntil([&] { return !game->rayCastMask->active(); }, 5));
  EXPECT_FALSE(game->isCardBack);
  EXPECT_EQ(game->CurrentQuestion().character, asked);
  EXPECT_EQ(game->stageNum, 0);
  // Left alone, the reminder speaks once, 21 s after the cards became clickable.
  RunFor(20);
  EXPECT_FALSE(game->reminded);
  RunFor(2);
  EXPECT_TRUE(game->reminded);
}

// Face down, the four cards gather at one point, (1000, -450) from the grid's top-left corner, and spread out to
// their own places again.
TEST_F(CharacterTests, TheReshuffleGathersTheCardsAndSpreadsThemAgain) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  ASSERT_TRUE(RunUntil([&] { return game->built && !game->rayCastMask->active(); }));
  std::vector<Vec2> seats;
  for (const auto& card : game->optionlist) seats.push_back(card->node().position);
  ASSERT_EQ(std::set<float>({seats[0].x, seats[1].x, seats[2].x, seats[3].x}).size(), 4u);
  const Rect area = game->optionParent->rect();
  const auto fromCorner = [&](const Node& card) {
    return card.position + area.center() - Vec2{area.min.x, area.max().y};
  };
  const auto gathered = [&] {
    return std::ranges::all_of(game->optionlist, [&](const auto& card) {
      return glm::distance(card->node().position, game->optionlist[0]->node().position) < 0.5f;
    });
  };
  const auto wrong =
      std::ranges::find_if(game->optionlist, [](const auto& card) { return card->node().name == "falseoption"; });
  ASSERT_TRUE(Do(demo::Tap((*wrong)->node())));
  ASSERT_TRUE(RunUntil([&] { return Logged("翻拍动画播放完成===="); }, 10));
  // 0.08 s of delay and 0.2 s on the way.
  EXPECT_NEAR(Time(gathered), 0.28, 0.05);
  for (const auto& card : game->optionlist) {
    EXPECT_LT(glm::distance(fromCorner(card->node()), Vec2(1000, -450)), 1) << PrintToString(fromCorner(card->node()));
  }
  ASSERT_TRUE(RunUntil([&] { return !game->isCardBack; }, 5));
  for (size_t i = 0; i < seats.size(); ++i) {
    EXPECT_THAT(game->optionlist[i]->node().position, IsAt(seats[i].x, seats[i].y)) << i;
  }
}

TEST_F(CharacterTests, TheSpeakerCutsTheReminderShort) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  ASSERT_TRUE(RunUntil([&] { return game->built && !game->rayCastMask->active(); }));
  ASSERT_TRUE(Do(demo::Tap(game->speaker->node())));
  EXPECT_TRUE(game->cutRemind);
  RunFor(25);
  EXPECT_FALSE(game->reminded);
}

// A learned character comes back with the sound that the service kept: one at the service's address is heard as any
// other, and a file outside the module's own cache is not opened, which the log tells.
TEST_F(CharacterTests, TheSpeakerPlaysAVoiceAtAnAddressAndRefusesAFileOutsideTheCache) {
  StartLesson("cnchar-test");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame2"));
  const auto game = ChineseCharacterGame2::Instance();
  ASSERT_TRUE(RunUntil([&] { return game->built && !game->rayCastMask->active(); }));
  auto& asked = const_cast<cnchar::Character&>(game->CurrentQuestion());
  const std::string own(asked.charactAudio.localPath);
  const auto bytes = ReadFile(std::string_view(own).substr(std::string_view("file://").size()));
  ASSERT_TRUE(bytes);
  asked.charactAudio.localPath = server.AddFile("kept_voice.mp3", *bytes);
  ASSERT_TRUE(Do(demo::Tap(game->speaker->node())));
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("kept_voice"); }, 3));

  asked.charactAudio.localPath = "file:///etc/hostname";
  RunFor(3);
  ASSERT_TRUE(Do(demo::Tap(game->speaker->node())));
  RunFor(0.5);
  EXPECT_TRUE(Logged("音频播放错误:   "));
}

TEST_F(CharacterTests, TheOlderTestsSecondStageOpensOnTheCharacterFirstMissed) {
  StartLesson("cnchar-test-older");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame"));
  const auto game = ChineseCharacterGame::Instance();
  ASSERT_TRUE(RunUntil([&] { return game->built; }));
  const int missed = game->CurrentQuestion().key;
  EXPECT_EQ(game->optionlist.size(), 3u);
  StartChildren("w");
  ASSERT_TRUE(RunUntil([&] { return game->stageNum == 2 && game->optionlist.size() == 6; }, 200));
  EXPECT_EQ(game->CurrentQuestion().key, missed);
  ASSERT_EQ(game->stage1wrongOptionList.size(), 1u);
  EXPECT_EQ(game->stage1correctOptionList.size(), 3u);
  // Dark-card mode: the six turn down before the child may tap, and up again before a tap is judged.
  ASSERT_TRUE(RunUntil([&] { return game->isCardBack && !game->rayCastMask->active(); }, 20));
  ASSERT_TRUE(RunUntilHandBack(200));
  EXPECT_EQ(Posted()["finishCount"].integer(), 4);
}

// Every question of both stages asks its own character: its right card shows it and the voice speaks it; the
// second stage asks the first stage's characters again, the one first missed leading.
TEST_F(CharacterTests, EveryOlderQuestionShowsAndSpeaksItsOwnCharacter) {
  StartLesson("cnchar-test-older");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame"));
  const auto game = ChineseCharacterGame::Instance();
  StartChildren("w");
  std::vector<std::string> stage1, stage2;
  std::set<std::pair<int, int>> seen;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!game || !handBacks.empty()) return true;
        if (!game->built || !game->answerOptionobj) return false;
        const int index = game->stageNum == 1 ? game->stage1trueindex : game->stage2trueindex;
        const cnchar::Character& asked = game->CurrentQuestion();
        const std::string voice = std::filesystem::path(std::string(asked.charactAudio.localPath)).stem().string();
        if (seen.contains({game->stageNum, index}) || game->answerOption.key != asked.key || !IsPlaying(voice)) {
          return false;
        }
        seen.insert({game->stageNum, index});
        (game->stageNum == 1 ? stage1 : stage2).push_back(asked.character);
        EXPECT_EQ(std::string_view(game->answerOptionobj->wordtesttxt->text), std::string_view(asked.character));
        EXPECT_EQ(game->answerOptionobj->node().name, "trueoption");
        EXPECT_EQ(game->optionlist.size(), game->stageNum == 1 ? 3u : 6u);
        const auto shown = std::ranges::count_if(game->optionlist, [&](const auto& card) {
          return std::string_view(card->wordtesttxt->text) == std::string_view(asked.character);
        });
        EXPECT_EQ(shown, 1) << "the character stands on one card only";
        return false;
      },
      300));
  ASSERT_EQ(stage1.size(), 4u);
  EXPECT_EQ(std::set<std::string>(stage1.begin(), stage1.end()).size(), 4u) << "four different characters";
  ASSERT_EQ(stage2.size(), 2u);
  EXPECT_EQ(stage2[0], stage1[0]) << "the character first missed comes first";
  EXPECT_NE(stage2[1], stage2[0]);
  EXPECT_THAT(stage1, testing::Contains(stage2[1]));
}

// The rewards come where they belong: the paired one after the third right answer only, the stage one between the
// stages. A wrong tap in the dark second stage shows the cards again, shuffles them, and has the child remember
// them once more: the character speaks, and after the count-down the six turn down again.
TEST_F(CharacterTests, TheOlderTestsRewardsAndTheMemoryPhaseAfterAMiss) {
  StartLesson("cnchar-test-older");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame"));
  const auto game = ChineseCharacterGame::Instance();
  const auto clickable = [&] {
    return game->built && !game->rayCastMask->active() && !game->optionlist.empty() &&
           std::ranges::all_of(game->optionlist, [](const auto& card) { return demo::CanTouch(card->node()); });
  };
  const auto tap = [&](const char* name) {
    const auto card =
        std::ranges::find_if(game->optionlist, [&](const auto& option) { return option->node().name == name; });
    return Do(demo::Tap((*card)->node()));
  };
  std::vector<int> pairedAfter;
  for (int question = 0; question < 4; ++question) {
    ASSERT_TRUE(RunUntil(clickable, 60)) << question;
    ASSERT_TRUE(tap("trueoption"));
    ASSERT_TRUE(RunUntil(
        [&] {
          if (game->Skeleton_stage1feedback->node().active() &&
              (pairedAfter.empty() || pairedAfter.back() != game->stage1trueindex)) {
            pairedAfter.push_back(game->stage1trueindex);
          }
          return game->stageNum == 2 || (clickable() && game->stage1trueindex == question + 1);
        },
        60));
  }
  EXPECT_THAT(pairedAfter, ElementsAre(3));
  EXPECT_TRUE(game->Skeleton_stage1reward->node().active());

  bool chimed = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        chimed |= game->stageNum == 2 && game->stageSound->isPlaying() && game->rayCastMask->active();
        return clickable() && game->optionlist.size() == 6u && game->isCardBack;
      },
      60));
  EXPECT_TRUE(chimed) << "the second stage opens with its sound, the cards locked meanwhile";
  const std::string asked = game->CurrentQuestion().character;
  const std::string voice =
      std::filesystem::path(std::string(game->CurrentQuestion().charactAudio.localPath)).stem().string();
  ASSERT_TRUE(tap("falseoption"));
  ASSERT_TRUE(RunUntil([&] { return !game->isCardBack; }, 2)) << "the cards show their faces before the verdict";
  // After the reshuffle the memory phase comes again: the character speaks while the cards are up and locked.
  ASSERT_TRUE(RunUntil([&] { return game->isCardBack; }, 10));
  ASSERT_TRUE(RunUntil([&] { return !game->isCardBack && game->rayCastMask->active() && IsPlaying(voice); }, 10));
  EXPECT_NEAR(Time([&] { return game->isCardBack; }), Main::Instance().quesContents->countDown, 0.3);
  ASSERT_TRUE(RunUntil(clickable, 5));
  EXPECT_EQ(std::string(game->CurrentQuestion().character), asked);
}

// A card mode that is neither face-up nor dark would leave the cards under their mask after the first question.
TEST_F(CharacterTests, AnOlderTestWithAnUnknownCardModeShowsTheDataError) {
  const std::pair<std::string, demo::Spoil::Way> cases[] = {{"cardType1", demo::Spoil::MinusOne},
                                                            {"cardType2", demo::Spoil::EmptyText}};
  for (const auto& [field, way] : cases) {
    Reopen();
    server.ClearFaults();
    server.Inject({.kind = demo::Fault::Spoiled,
                   .path = "/api/v2.0/CommonGameCheckpoints/queryResourceV3",
                   .spoil = {.way = way, .place = "/data/thinkResList/0/resourceContent/" + field}});
    StartLesson("cnchar-test-older");
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit)) << field;
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常")) << field;
    RunFor(5);
    const auto game = ChineseCharacterGame::Instance();
    ASSERT_TRUE(game) << field;
    EXPECT_TRUE(game->optionlist.empty()) << field;
    EXPECT_EQ(server.Count(kSave), 0u) << field;
  }
}

// However long the dark cards are to stay up, they do, and the return button still leads out meanwhile.
TEST_F(CharacterTests, AnOlderTestsLongMemoryPhaseIsPlayedWithItsReturnButton) {
  // Half an hour to remember the cards: long, but a lesson's own.
  Json lesson = *Json::Parse(*ReadFile(demo::GeneratedContent() / "lessons/cnchar-test-older.json"));
  Json tests = lesson["characterTest"];
  Json question = tests["5"];
  Json content = question["resourceContent.json"];
  content.Set("countDown", 30 * 60);
  question.Set("resourceContent.json", std::move(content));
  tests.Set("5", std::move(question));
  lesson.Set("characterTest", std::move(tests));
  server.AddLesson("cnchar-test-older-long", lesson.Dump());
  StartLesson("cnchar-test-older-long");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame"));
  const auto game = ChineseCharacterGame::Instance();
  ASSERT_TRUE(game);
  const auto clickable = [&] {
    return game->built && !game->rayCastMask->active() && !game->optionlist.empty() &&
           std::ranges::all_of(game->optionlist, [](const auto& card) { return demo::CanTouch(card->node()); });
  };
  // The face-up first stage, right through, to the dark second one.
  for (int question = 0; question < 4; ++question) {
    ASSERT_TRUE(RunUntil(clickable, 60)) << question;
    const auto right =
        std::ranges::find_if(game->optionlist, [](const auto& option) { return option->node().name == "trueoption"; });
    ASSERT_TRUE(Do(demo::Tap((*right)->node())));
    ASSERT_TRUE(RunUntil([&] { return game->stageNum == 2 || game->stage1trueindex == question + 1; }, 60));
  }
  ASSERT_TRUE(RunUntil([&] { return game->stageNum == 2 && game->optionlist.size() == 6u; }, 60));
  RunFor(90);
  EXPECT_TRUE(Sent(UIEventCode::NetErrorQuit).empty());
  EXPECT_FALSE(game->isCardBack) << "the cards are still to be remembered";
  EXPECT_TRUE(game->rayCastMask->active());
  ASSERT_TRUE(Do(demo::Tap(game->returnBtnNode)));
  EXPECT_EQ(Sent(UIEventCode::QuitShowAni).size(), 1u);
}

// A memory phase of days comes only from a broken service: the child is told so and can leave.
TEST_F(CharacterTests, AnOlderTestsMemoryPhaseOfDaysEndsInTheDataDialog) {
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/CommonGameCheckpoints/queryResourceV3",
                 .spoil = {.way = demo::Spoil::Huge, .place = "/data/thinkResList/0/resourceContent/countDown"}});
  StartLesson("cnchar-test-older");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 60));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::ElementsAre("网络数据异常"));
}

TEST_F(CharacterTests, TheOlderTestAsksTwoStagesAndPostsItsFirstStagesCharacters) {
  StartLesson("cnchar-test-older");
  ASSERT_TRUE(RunUntilScene("ChineseCharacterTestGame"));
  const auto game = ChineseCharacterGame::Instance();
  ASSERT_TRUE(game);
  ASSERT_TRUE(Autoplay("rwrrrr"));
  EXPECT_THAT(handBacks, ElementsAre("[]"));
  EXPECT_EQ(Posted()["finishCount"].integer(), 4);
  EXPECT_THAT(Stages(), UnorderedElementsAre("第一阶段||模版1", "第二阶段||模版1", "|学会少于10字|模版1"));
}

// The older test's way out leads out as soon as it shows, while the figures are still loading.
TEST_F(CharacterTests, TheOlderTestsReturnButtonLeadsOutBeforeItsFiguresHaveLoaded) {
  StartLesson("cnchar-test-older");
  ASSERT_TRUE(RunUntil([] {
    const auto game = ChineseCharacterGame::Instance();
    return game && game->returnBtn->sprite().texture;
  }));
  const auto game = ChineseCharacterGame::Instance();
  ASSERT_FALSE(game->Skeleton_stage2reward->data()) << "the figures have loaded already";
  game->returnBtnNode->Get<Button>()->onClick.Emit();
  EXPECT_THAT(Sent(UIEventCode::QuitShowAni), SizeIs(1));
}

// A figure that cannot be read once the older test's looping music has begun stops that music behind its dialog.
TEST_F(CharacterTests, AnOlderTestsFigureThatCannotBeReadStopsItsMusicBehindTheDialog) {
  Begin("cnchar-test-older", [](TestDetails&) {
    const std::string folder = Tools::ABSpinePath();
    std::filesystem::remove(folder.substr(folder.find("//") + 2) + "action_stage2rewards");
  });
  ASSERT_TRUE(RunUntil([&] { return IsPlaying("older_music") || !Sent(UIEventCode::NetErrorQuit).empty(); }));
  ASSERT_TRUE(IsPlaying("older_music")) << "the music never started";
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("资源加载错误002"));
  RunFor(2);
  EXPECT_FALSE(IsPlaying("older_music")) << "the looping music plays on behind the dialog";
}

}  // namespace
}  // namespace tumbo
