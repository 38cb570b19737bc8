/*
 * Plays the challenge race from its list to the end scene against a demo server, with taps as a
 * child makes them, and checks what is shown, stored and sent. `OpenList` starts a lesson,
 * `OpenRace` goes on through the list's start button, and `Answer` and `Play` tap options once a
 * question is open. Results are read from the race's own fields, the stored preferences and the
 * requests and events the server has kept. The server keeps these across `Reopen`, so tests with
 * several cases remember earlier counts or depend on the order of the cases. Some tests compare
 * screen captures taken with and without one node.
 */
#include "assets/load_resources.h"
#include "demo/players/hands.h"
#include "engine/base/strings.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/tween/tween.h"
#include "games/challenge/challenge_game.h"
#include "games/challenge/challenge_list.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"
#include "ui/challenge_submit.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;

// Prefix of stored keys such as "videoGuide" and "tiphandList"; the draw count and the all-right
// mark use the shorter prefix 10001.
constexpr char kCommonKey[] = "10001512";
// The `?` matches the one character that differs between modes, so that the same path finds
// /gameV3/saveSynthRecord.
constexpr char kDetails[] = "/gameV?/saveSynthDetailRecord", kResult[] = "/gameV?/saveSynthRecord";
constexpr char kRecords[] = "/api/v1.0/lms/behavior/record";

class ChallengeRace : public LessonTest {
 protected:
  using Settings = std::function<void(Main&)>;

  // Throws when the list doesn't come, since ASSERT can't be used in a function that returns a
  // handle.
  Handle<challengeGameList> OpenList(std::string_view lesson = "challenge-race", const demo::Fields& changes = {}) {
    StartLesson(lesson, changes);
    if (!RunUntil([] { return !demo::Visible<challengeGameList>().empty(); })) throw std::runtime_error("no list");
    return demo::Visible<challengeGameList>().front();
  }

  // The race, as the list's start button opens it; `edit` changes the day's settings and questions before it shows.
  Handle<challengeGame> OpenRace(std::string_view lesson = "challenge-race", Settings edit = {},
                                 const demo::Fields& changes = {}, bool guideSeen = true) {
    const auto list = OpenList(lesson, changes);
    // The settings can be changed only after the loading scene has filled `Main` and before the
    // race reads it, so the edit hangs on the moment LoadScene is unloaded. The slot stays
    // connected to `owner` after this function returns; that is why `edit` and `guideSeen` are
    // captured by value.
    Get<Scenes>().onUnloaded.Connect(owner, [this, edit, guideSeen](const std::string& left) {
      if (left != "LoadScene" || scene() != "LoadScene") return;
      // Without this mark the race would play its guide video first and start only after it.
      if (guideSeen) Prefs().SetInt(std::string(kCommonKey) + "videoGuide", 1);
      if (edit) edit(main());
    });
    if (!Do(demo::Tap(list->stargameBtn->node()))) throw std::runtime_error("the start button took no tap");
    if (!RunUntil([] { return !demo::Visible<challengeGame>().empty(); })) throw std::runtime_error("no race");
    const auto race = demo::Visible<challengeGame>().front();
    RunFrames(2);
    return race;
  }

  // True when a tap on an option will count: the race has started, no earlier answer is being
  // judged, and no mask lies over it. `shownTemplate` is tested before it is used as an index,
  // because it is negative while no panel is shown.
  static bool Open(const challengeGame& race) {
    if (!race.isgameload || race.isclickfeek || race.RayCastMask->active() || race.transitionMask->active())
      return false;
    return !race.option.empty() && race.shownTemplate >= 0 && race.panels[race.shownTemplate].optionParent->active();
  }

  // Taps a right or a wrong option of the open question.
  [[nodiscard]] AssertionResult Answer(Handle<challengeGame> race, bool right) {
    if (!RunUntil([race] { return Open(*race); })) return AssertionFailure() << "no open question";
    // The options are shuffled, so the right one is known by its node name "trueanswer" and not by
    // its place. For a wrong answer the first node with another name is taken.
    const auto chosen = std::ranges::find_if(
        race->option, [&](const Handle<Node>& option) { return (option->name == "trueanswer") == right; });
    if (chosen == race->option.end()) return AssertionFailure() << "no such option";
    return Do(demo::Tap(*chosen));
  }

  // One character for each tap: 'r' is right, anything else wrong. In the retry modes a wrong tap
  // doesn't end the question, so "ww" there stays on the first one. Stops at the first tap that
  // fails and returns why.
  [[nodiscard]] AssertionResult Play(Handle<challengeGame> race, std::string_view answers) {
    for (const char answer : answers) {
      if (auto done = Answer(race, answer == 'r'); !done) return done;
    }
    return AssertionSuccess();
  }

  // The field of the newest such event, once there are more than `seen` of them.
  std::string Event(std::string_view name, std::string_view field, size_t seen = 0) {
    // Events arrive some time after the action, so this waits up to 5 seconds. To see a new event
    // of a name already sent, pass the earlier count as `seen`: with 1, the second event is
    // awaited. "none" makes the caller's comparison fail without reading an empty list.
    if (!RunUntil([&] { return server.Events(name).size() > seen; }, 5)) return "none";
    return server.Events(name).back()[field];
  }
};

TEST_F(ChallengeRace, TheListCountsTheDrawsOfTheWholeHistoryAndItsStartButtonLeadsToTheRace) {
  const auto list = OpenList();
  ASSERT_TRUE(RunUntil([&] { return server.Count("/CommonGameCard/lotteryNumber") > 0; }));
  // The request names both months of the history, newest first, each with its basic id.
  EXPECT_EQ(server.Last("/CommonGameCard/lotteryNumber").body,
            R"({"gameVersionDTOList":[{"version":"5","month":"202409","basicId":"12"},)"
            R"({"version":"4","month":"202408","basicId":"11"}]})");
  // The server's answer has to be in before the button's tween and the pointing hand are looked
  // at.
  ASSERT_TRUE(RunUntil([] { return Prefs().GetInt("10001DrawNumber") == 5; }));
  RunFrames(10);
  EXPECT_TRUE(tween::IsTweening(list->Blindboximg));
  EXPECT_TRUE(list->handHandle->active());
  EXPECT_TRUE(IsPlaying(fs::path(std::string(main().quesContents->countAudio.localPath)).stem().string()));
  EXPECT_EQ(Event("bigchallengegame_getintolist", "period"), "2");

  ASSERT_TRUE(Do(demo::Tap(list->stargameBtn->node())));
  EXPECT_EQ(Event("bigchallengegame_listclickstar", "period"), "2");
  const demo::Request record = server.Last(kRecords);
  EXPECT_EQ(record.Field("element4"), "开始游戏");
  EXPECT_EQ(record.Field("operaName"), "3");
  // The tap on the start button marks the hand hint as seen.
  EXPECT_EQ(Prefs().GetInt(std::string(kCommonKey) + "tiphandList"), 1);
  ASSERT_TRUE(RunUntilScene("BigChallengeFive"));
  EXPECT_EQ(Event("bigchallengegame_geiintogame", "period"), "2");
}

// The picture on `image` is the file of `record`, pixel for pixel.
template <class Record>
bool Shows(const Handle<Image>& image, const Record& record) {
  std::string path(record.localPath);
  if (path.starts_with("file://")) path.erase(0, 7);
  const Result<std::string> bytes = ReadFile(path);
  const Result<Bitmap> picture = bytes ? DecodePicture(*bytes) : bytes.failure();
  const Sprite sprite = image ? image->sprite() : Sprite();
  // The order guards the reads: an unreadable file, a missing image or an empty sprite gives false
  // before the texture is touched.
  return picture && sprite && sprite.texture->ReadPixels().rgba == picture->rgba;
}

// The race starts at a start line, not on a bare meadow: a chequered flag stands in the grass at each side of the
// list, below the racers, on a phone and on a pad.
TEST_F(ChallengeRace, TheListStandsAtAStartWithAChequeredFlagAtEachSide) {
  // The least part of the area that must be near-black. On 2340x1080 each area is 780x360 = 280800
  // pixels, so at least 1404 of them.
  constexpr float kLeastShare = 0.005f;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    // Set before `Reopen`, so that the list is laid out for this size from the start.
    settings.screen = screen;
    Reopen();
    const auto list = OpenList();
    ASSERT_TRUE(RunUntil([&] { return list->starbg->sprite().texture != nullptr; }));
    RunFrames(10);
    // The lower third beside the start button, where the grass is: the flags' black squares are the only near-black.
    const float low = screen.height / 3.f, side = screen.width / 3.f;
    // The two areas begin at x 0 and at two thirds of the width, 1560 on the phone. The captured
    // rectangle counts y from the bottom.
    for (const float left : {0.f, screen.width - side}) {
      const Bitmap grass = Get<Renderer>().CaptureScreen(Rect{{left, 0}, {side, low}});
      int black = 0;
      for (size_t at = 0; at < grass.rgba.size(); at += 4) {
        // The largest of red, green and blue is below 80, so strong colours such as a pure green
        // don't count as black.
        black += std::max({grass.rgba[at], grass.rgba[at + 1], grass.rgba[at + 2]}) < 80;
      }
      EXPECT_GE(float(black) / float(grass.width * grass.height), kLeastShare)
          << screen.width << ": no flag in the grass from x " << left;
    }
  }
}

TEST_F(ChallengeRace, EachQuestionShowsItsOwnTitleAndChoices) {
  const auto race = OpenRace();
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE(question);
    // Both conditions are needed: right after an answer the old question may still be on show, or
    // the new index set before its options can be tapped.
    ASSERT_TRUE(RunUntil([&] { return Open(*race) && race->QuesNumindex == question; }));
    const QuesContent& content = main().testDetails.at(static_cast<size_t>(question)).quesContents;
    // The picture is allowed 2 seconds to reach the screen.
    EXPECT_TRUE(RunUntil([&] { return Shows(race->titleImg, content.explain); }, 2));
    ASSERT_EQ(race->option.size(), content.choiceList.size());
    for (size_t i = 0; i < race->option.size(); ++i) {
      const Handle<challengeOption> option(race->option[i]->Get<challengeOption>());
      EXPECT_TRUE(RunUntil([&] { return Shows(option->mainImg, content.choiceList[i]); }, 2)) << i;
    }
    // The speaker says this question, not the first one.
    const std::string narration = fs::path(std::string(content.subAudio.localPath)).stem();
    if (question > 0) {
      EXPECT_NE(narration, fs::path(std::string(main().testDetails.at(0).quesContents->subAudio.localPath)).stem());
    }
    // The question is read out by itself first. That must be over, or the sound heard after the
    // tap would prove nothing about the speaker.
    ASSERT_TRUE(RunUntil([&] { return !IsPlaying(narration); }));
    ASSERT_TRUE(Do(demo::Tap(race->Skeleton_sounds->node())));
    RunFrames(2);
    EXPECT_TRUE(IsPlaying(narration));
    // A right answer moves the race to the question of the next round.
    ASSERT_TRUE(Answer(race, true));
  }
}

TEST_F(ChallengeRace, TheBlindBoxButtonOpensTheCardsThroughTheLoadingScene) {
  const auto list = OpenList();
  ASSERT_TRUE(Do(demo::Tap(list->BlindboxBtn->node())));
  // These fields of `Main` carry the way to the cards through the loading scene, so they are read
  // before the scene changes.
  EXPECT_EQ(main().isSpecialTheme, "3");
  EXPECT_EQ(main().JumpPath, 1);
  EXPECT_EQ(main().InSpecialThemeType, "18");
  EXPECT_EQ(Event("bigchallengegame_listclickblindbox", "intotype"), "0");
  EXPECT_EQ(server.Last(kRecords).Field("elementPath"), "挑战卡");
  ASSERT_TRUE(RunUntilScene("BlindBox"));
}

TEST_F(ChallengeRace, AFestivalOrUpgradeListAsksForNoDrawsAndHasNoBlindBox) {
  // The server's count runs over all three cases, so a request in an earlier one would show in the
  // later ones too.
  for (const char* festival : {"2", "3", "4"}) {
    const auto list = OpenList("challenge-race", {{"isFestival", festival}});
    // Leaves time for a request that should not be made; a check right after opening could pass
    // too early.
    RunFrames(30);
    EXPECT_EQ(server.Count("/CommonGameCard/lotteryNumber"), 0u) << festival;
    EXPECT_FALSE(list->BlindboxBtn->node().active()) << festival;
    Reopen();
  }
}

TEST_F(ChallengeRace, SevenRightOfTenBeatTheMascotForThreeStarsAndACard) {
  const auto race =
      OpenRace("challenge-race", [](Main& main) { main.quesContents->trueMin = main.quesContents->trueMax = 5; });
  EXPECT_EQ(race->truenumJW, 5);
  ASSERT_TRUE(Play(race, "rrrwrrwrwr"));
  ASSERT_TRUE(RunUntilScene("EndScene"));

  std::string answered;
  for (int question = 1; question <= 10; ++question) {
    // The places of 'w' in "rrrwrrwrwr", counted from 1.
    const bool wrong = question == 4 || question == 7 || question == 9;
    // In the report 1 is right and 2 is wrong, so the fourth question is sent as
    // {"id":990004,"result":"2"}.
    answered +=
        fmt::format(R"({}{{"id":{},"result":"{}"}})", answered.empty() ? "" : ",", 990000 + question, wrong ? 2 : 1);
  }
  EXPECT_EQ(server.Last(kDetails).Field("resultList"), "[" + answered + "]");
  const demo::Request result = server.Last(kResult);
  EXPECT_TRUE(result.Matches("/gameV3/saveSynthRecord"));
  EXPECT_EQ(result.Field("bestNum"), "7");
  EXPECT_EQ(result.Field("synthStatus"), "2");
  EXPECT_EQ(result.Field("obtainStar"), "3");
  EXPECT_EQ(result.Field("hasChance"), "1");
  // The list had stored 5 draws, and the card won here adds one.
  EXPECT_EQ(Prefs().GetInt("10001DrawNumber"), 6);
  EXPECT_EQ(Event("cls_large_upgrade_challenge_accuracy", "accuracys"), "70");
  EXPECT_EQ(Event("bigchallengegame_successfullyuser", "gameresults"), "用户胜利");
  // The all-right mark needs ten right answers; three were wrong.
  EXPECT_FALSE(Prefs().Has("10001bigChallengeAllRight"));
  // The end scene need not wait for an answer that has come.
  EXPECT_TRUE(challengeSubmit::Instance().isCalculate);
  EXPECT_TRUE(RunUntil([&] { return main().isSpecialTheme == "3"; }));
}

TEST_F(ChallengeRace, WithNoDrawLeftTheEndSceneHandsBackWithoutASecondWait) {
  // With no cards left to win, even seven right answers send "0" for the chance of a draw.
  const auto race = OpenRace("challenge-race", [](Main& main) { main.bigchallengemaxCardNum = 0; });
  ASSERT_TRUE(Play(race, "rrrrrrrwww"));
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_EQ(server.Last(kResult).Field("hasChance"), "0");
  // The answer is in, so the end scene's way out does not wait for it.
  EXPECT_TRUE(challengeSubmit::Instance().isCalculate);
  ASSERT_TRUE(RunUntilHandBack());
  EXPECT_THAT(handBacks.back(), HasSubstr(R"("info":"challengeHome")"));
}

TEST_F(ChallengeRace, TenRightAgainstAMascotWithTenIsADrawThatEarnsTheAllRightCard) {
  const auto race =
      OpenRace("challenge-race", [](Main& main) { main.quesContents->trueMin = main.quesContents->trueMax = 10; });
  // In the mascot's list "0" means right: with ten right answers all entries are "0". The child's
  // results use "1" for right, so the two lists can't be compared directly.
  EXPECT_THAT(race->JWanswerList, Each("0"));
  ASSERT_TRUE(Play(race, "rrrrrrrrrr"));
  // The test on `race` comes first because the race goes away with its scene.
  ASSERT_TRUE(RunUntil([&] { return !race || race->Skeleton_gameend->node().active(); }));
  EXPECT_EQ(race->Skeleton_gameend->Current().name(), "pingshouappear");
  // The outcome has been told, and the back button takes no more taps.
  EXPECT_FALSE(demo::CanTouch(race->returnButton->node()));
  // The mark names the edition and month of the day, and is set although the race ended in a draw.
  EXPECT_EQ(Prefs().GetString("10001bigChallengeAllRight"), "5_202409");
  ASSERT_TRUE(RunUntilScene("EndScene"));
}

TEST_F(ChallengeRace, EachOutcomeShowsItsOwnShipsRibbonAndClosingAndIsReported) {
  struct Case {
    int mascot;
    std::string_view answers, mascotShip, childShip, ribbon;
    float ribbonAnchor;
    std::string_view closing, usage, path, stars;
  };
  // The child wins 1 to 0, loses 0 to 5 and draws 4 to 4. Here a win with one right answer earns
  // one star, the same as a defeat, while the draw with four earns two. A draw has no ribbon, so
  // its anchor is not read.
  const Case cases[] = {
      {0, "rwwwwwwwww", "lose", "win", "you", 1, "winappear", "用户胜利", "对战胜利", "1"},
      {5, "wwwwwwwwww", "win", "lose", "zuo", 0, "loseappear", "用户失败", "对战失败", "1"},
      {4, "rrrrwwwwww", "draw", "draw", "", 0, "pingshouappear", "平局", "平局", "2"},
  };
  constexpr char kOutcome[] = "bigchallengegame_successfullyuser";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closing);
    // The server keeps what earlier cases sent.
    const size_t outcomesSeen = server.Events(kOutcome).size(), recordsSeen = server.Count(kRecords),
                 resultsSeen = server.Count(kResult);
    // The mascot's count is fixed for each case in the same way, through equal limits.
    const auto race = OpenRace("challenge-race",
                               [&](Main& main) { main.quesContents->trueMin = main.quesContents->trueMax = c.mascot; });
    ASSERT_TRUE(Play(race, c.answers));
    ASSERT_TRUE(RunUntil([&] { return race->bgmask->active(); }));
    RunFrames(2);
    EXPECT_EQ(race->Skeleton_JW->Current().name(), c.mascotShip);
    EXPECT_EQ(race->Skeleton_User->Current().name(), c.childShip);
    const Node& ribbon = race->Skeleton_ribbon->node();
    EXPECT_EQ(ribbon.active(), !c.ribbon.empty());
    EXPECT_EQ(race->Skeleton_fireworks->node().active(), !c.ribbon.empty());
    if (!c.ribbon.empty()) {
      EXPECT_EQ(race->Skeleton_ribbon->Current().name(), c.ribbon);
      // An anchor x of 1 ties the ribbon to the right edge of its parent and 0 to the left edge;
      // 0.5 keeps it at half the height.
      EXPECT_EQ(ribbon.anchorMin, Vec2(c.ribbonAnchor, 0.5f));
    }
    EXPECT_EQ(Event(kOutcome, "gameresults", outcomesSeen), c.usage);
    // The race's closing record: done, and named by no question.
    std::optional<demo::Request> record;
    ASSERT_TRUE(RunUntil(
        [&] {
          const std::vector<demo::Request> records = server.Requests(kRecords);
          // Starts behind the records of earlier cases, which would otherwise match at once.
          // Records of single questions carry a name such as 关卡1 in element4; the closing one
          // leaves it empty.
          for (size_t i = recordsSeen; i < records.size() && !record; ++i) {
            if (records[i].Field("operaDesc") == "完成" && records[i].Field("element4").empty()) record = records[i];
          }
          return record.has_value();
        },
        5));
    EXPECT_EQ(record->Field("elementPath"), c.path);
    EXPECT_EQ(record->Field("operaElement"), "大挑战");
    ASSERT_TRUE(RunUntil([&] { return !race || race->Skeleton_gameend->node().active(); }));
    EXPECT_EQ(race->Skeleton_gameend->Current().name(), c.closing);
    ASSERT_TRUE(RunUntilScene("EndScene"));
    // The end scene can open before the result has reached the server, so the count must grow
    // before the last request is read.
    ASSERT_TRUE(RunUntil([&] { return server.Count(kResult) > resultsSeen; }, 5));
    EXPECT_EQ(server.Last(kResult).Field("obtainStar"), c.stars);
    Reopen();
  }
}

// The closing is the outcome's ships, fireworks, ribbon and closing animation; the stars of the day are the end
// scene's to give, so no star of the race's own stands over it.
TEST_F(ChallengeRace, TheClosingShowsNoStarsOfItsOwn) {
  const auto race = OpenRace();
  ASSERT_TRUE(Play(race, "rrrwrrwrwr"));
  ASSERT_TRUE(RunUntil([&] { return !race || race->Skeleton_gameend->node().active(); }));
  RunFrames(30);
  const auto& art = LoadResources::ins();
  for (const Image* image : SceneRoot().AllBelow<Image>()) {
    // Star images may exist in the tree; only those that are drawn break the rule.
    if (!image->isLive() || !image->node().activeInTree()) continue;
    EXPECT_FALSE(image->sprite() == art.SolidStar || image->sprite() == art.StarFrame) << image->node().name;
  }
  ASSERT_TRUE(RunUntilScene("EndScene"));
}

// Until the race starts, its plate is the yellow base of the shared sprites and nothing else.
TEST_F(ChallengeRace, TheStartPlateIsTheYellowBaseWithNoWordsOnIt) {
  const auto race = OpenRace();
  ASSERT_TRUE(RunUntil([&] { return race->starcountImage->sprite() == LoadResources::ins().challengeYellowbase; }));
  ASSERT_TRUE(race->starcountImg->activeInTree());
  // Over nothing of the question.
  const Rect plate = race->starcountImg->worldBounds(), card = race->titleImg->node().worldBounds();
  // y grows upwards, so the plate's lower edge must be at or above the card's upper edge.
  EXPECT_GE(plate.min.y, card.max().y);
  for (const Text* text : race->starcountImg->AllBelow<Text>()) {
    EXPECT_FALSE(text->isLive() && text->node().activeInTree()) << text->node().name << ": " << text->text;
  }
  ASSERT_TRUE(RunUntil([&] { return race->isgameload; }));
  EXPECT_FALSE(race->starcountImg->activeInTree());
}

TEST_F(ChallengeRace, InAModeWhereNothingCountsAWrongTapKeepsItsMarkAndOnlyTheRightOneEndsTheQuestion) {
  // Mode 3: wrong taps are marked but not recorded.
  const auto race = OpenRace("challenge-race", [](Main& main) { main.quesContents->ruler = 3; });
  ASSERT_TRUE(Play(race, "ww"));
  // After a wrong tap the same question opens again, and only then is its lasting mark looked at.
  ASSERT_TRUE(RunUntil([&] { return Open(*race); }));
  EXPECT_EQ(race->QuesNumindex, 0);
  EXPECT_TRUE(race->optionSrc->resultImg->node().active());
  EXPECT_EQ(race->optionSrc->checkmarkImg->color, Color::Hex(0xff8c82));
  // Two wrong taps have left no entry, so the list gets its first one, a "1", from the right
  // answer below.
  EXPECT_THAT(race->challengeresultList, IsEmpty());
  ASSERT_TRUE(Answer(race, true));
  ASSERT_TRUE(RunUntil([&] { return race->QuesNumindex == 1; }));
  ASSERT_EQ(race->challengeresultList.size(), 1u);
  EXPECT_EQ(race->challengeresultList[0].result, "1");
  EXPECT_EQ(race->Questrueindex, 1);
}

TEST_F(ChallengeRace, AStreakRewardIsPreferredHoldsTheRaceForItsVoiceAndKeepsItsOwnEntry) {
  const auto race = OpenRace("challenge-race", [](Main& main) {
    QuesContent& settings = main.quesContents;
    // The progress reward now falls due at the third right answer, together with the streak
    // reward, and only one of them may be shown.
    settings.stepList.at(0).stepNum = 3;
    // An entry without a package before the real one.
    auto bare = settings.connectList.at(0);
    // The entry put in front has no package but does have a sound. It must not become a reward,
    // and must not lend its sound to the real entry, which moves to index 1. That is why the clip
    // is compared with `connectList.at(1)`.
    bare.connectZip = {};
    bare.connectNum = 2;
    bare.connectAudio.localPath = settings.victoryAudio.localPath;
    settings.connectList.insert(settings.connectList.begin(), bare);
  });
  // Two entries stand in the list, yet only one streak reward may come of them. The race builds
  // its rewards after it has opened, hence the wait.
  ASSERT_TRUE(RunUntil([&] { return race->streakRewards.size() == 1 && race->progressRewards.size() == 1; }));
  EXPECT_EQ(race->streakRewards[0].trigger, 3);
  EXPECT_EQ(race->streakRewards[0].clip, main().quesContents->connectList.at(1).connectAudio.localPath);
  ASSERT_TRUE(Play(race, "rrr"));
  ASSERT_TRUE(RunUntil([&] { return race->transitionMask->active(); }));
  const Handle<SkeletonView> streak = race->streakRewards[0].view, progress = race->progressRewards[0].view;
  EXPECT_TRUE(streak->node().active());
  EXPECT_EQ(streak->Current().name(), "lianduijiangli");
  EXPECT_FALSE(progress->node().active());
  const double animation = streak->Current().duration();
  // Measures how long the mask stays from here on. It must outlast the animation by more than 0.2
  // seconds, because the reward also waits for its voice.
  const double held = Time([&] { return !race->transitionMask->active(); });
  EXPECT_GT(held, animation + 0.2);
  EXPECT_FALSE(streak->node().active());
  // The index counts from 0: after three right answers the fourth question is up.
  EXPECT_EQ(race->QuesNumindex, 3);
}

// A reward holds the race's taps, not the way back: the back button stays as bright as ever and opens the pause
// dialog, which holds the reward with the rest of the game until the child goes on.
TEST_F(ChallengeRace, DuringARewardTheBackButtonStaysAsItIsAndPausesTheReward) {
  const auto race = OpenRace();
  ASSERT_TRUE(RunUntil([&] { return !race->streakRewards.empty(); }));
  // As many right answers in a row as the reward asks for; with a trigger of 3 this plays "rrr".
  ASSERT_TRUE(Play(race, std::string(race->streakRewards[0].trigger, 'r')));
  ASSERT_TRUE(RunUntil([&] { return race->transitionMask->active(); }));
  EXPECT_TRUE(demo::CanTouch(race->returnButton->node()));
  EXPECT_EQ(race->ReturnBtn->shade, 1);
  ASSERT_TRUE(Do(demo::Tap(race->returnButton->node())));
  const auto window = PauseWindow::Instance();
  ASSERT_TRUE(RunUntil([&] { return window->isShown() && window->cancelBtn->interactable; }));
  // Game time goes by with the dialog open. The mask must still be there afterwards, so the reward
  // stands still with the race.
  RunFor(5);
  EXPECT_TRUE(race->transitionMask->active());
  ASSERT_TRUE(Do(demo::Tap(window->cancelBtn->node())));
  ASSERT_TRUE(RunUntil([&] { return !race->transitionMask->active(); }));
  EXPECT_EQ(scene(), "BigChallengeFive");
  // Going on must not only end the reward but also leave a question that takes taps.
  ASSERT_TRUE(RunUntil([&] { return Open(*race); }));
}

// The reward stands over the race in its own colours: the answer that earned it, with its tick, is not dimmed.
TEST_F(ChallengeRace, ARewardLeavesTheChosenAnswerInItsOwnColours) {
  const auto race = OpenRace();
  ASSERT_TRUE(RunUntil([&] { return !race->streakRewards.empty(); }));
  ASSERT_TRUE(Play(race, std::string(race->streakRewards[0].trigger, 'r')));
  ASSERT_TRUE(RunUntil([&] { return race->transitionMask->active(); }));
  RunFor(0.5);
  // Stops the game so that the two captures show the same moment and can differ only by the mask
  // and what it holds. The frame after each change lets it reach the screen.
  SetTimeScale(0);
  RunFrames(1);
  // The area of the option chosen last, which `optionSrc` still points to.
  const Rect chosen = race->optionSrc->node().worldBounds();
  const Bitmap underTheReward = Get<Renderer>().CaptureScreen(chosen);
  race->transitionMask->SetActive(false);
  RunFrames(1);
  EXPECT_TRUE(Get<Renderer>().CaptureScreen(chosen).rgba == underTheReward.rgba);
}

// On a phone and a pad the race stands well inside the screen, and a streak reward, all the way through its
// animation, draws nothing over the question's line or its speaker and keeps as far from the screen's edges.
TEST_F(ChallengeRace, TheRaceAndItsRewardStandInsideTheScreenAndClearOfTheQuestionLine) {
  constexpr float kMargin = 40;
  for (const Vec2& size : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    SCOPED_TRACE(size.x);
    Reopen();
    engine().SetScreenSize(size);
    const auto race = OpenRace();
    ASSERT_TRUE(RunUntil([&] { return !race->streakRewards.empty() && race->isgameload; }));
    // The second value is a size, not a corner: on 2340x1080 the area starts at (40, 40), is
    // 2260x1000 and ends at (2300, 1040).
    const Rect inside{Vec2(kMargin), size - Vec2(2 * kMargin)};
    const auto within = [&](const Rect& at) { return inside.Contains(at.min) && inside.Contains(at.max()); };
    // Boxes that only touch count as apart.
    const auto apart = [](const Rect& a, const Rect& b) {
      return a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
    };
    for (const Node* node :
         {race->VSbg.get(), race->Subjectbg.get(), &race->JWprogressbg->node(), &race->Userprogressbg->node(),
          &race->nickbgjw->node(), &race->nickbgUser->node(), &race->JWmask->node(), &race->UserHeadframe->node()}) {
      EXPECT_TRUE(within(node->worldBounds()))
          << node->name << " " << node->worldBounds().min.x << " " << node->worldBounds().max().x;
    }
    ASSERT_TRUE(Play(race, std::string(race->streakRewards[0].trigger, 'r')));
    ASSERT_TRUE(RunUntil([&] { return race->transitionMask->active(); }));
    const Handle<SkeletonView> reward = race->streakRewards[0].view;
    const Rect speaker = race->Skeleton_sounds->node().worldBounds(), line = race->titleImg->node().worldBounds();
    const double length = reward->Current().duration();
    // Samples the animation every quarter of a second: one of 1 second is looked at four times.
    // Time runs between the samples and stands during the two captures, so what differs between
    // them is the reward alone.
    for (double at = 0.1; at < length; at += 0.25) {
      SCOPED_TRACE(at);
      SetTimeScale(1);
      RunFor(0.25);
      SetTimeScale(0);
      RunFrames(1);
      const Bitmap with = Get<Renderer>().CaptureScreen();
      reward->node().SetActive(false);
      RunFrames(1);
      const Bitmap without = Get<Renderer>().CaptureScreen();
      reward->node().SetActive(true);
      // The box round every pixel that the reward changes, from the bottom left.
      Vec2 low(size), high(0);
      for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
          if (std::equal(with.At(x, y), with.At(x, y) + 4, without.At(x, y))) continue;
          // Bitmap rows run from the top and world coordinates from the bottom: on a screen 1080
          // high, row 0 becomes y 1079. The 1 added to the high corner takes in the whole pixel.
          const Vec2 point(x, with.height - 1 - y);
          low = glm::min(low, point);
          high = glm::max(high, point + Vec2(1));
        }
      }
      // Nothing was drawn at this moment, so the box is still inside out and has nothing to check.
      if (high.x <= low.x) continue;
      const Rect drawn{low, high - low};
      EXPECT_TRUE(within(drawn)) << drawn.min.x << "," << drawn.min.y << " " << drawn.size.x << "x" << drawn.size.y;
      EXPECT_TRUE(apart(drawn, speaker)) << "over the speaker";
      EXPECT_TRUE(apart(drawn, line)) << "over the question's line";
    }
    // Time was left standing by the last sample; the race of the next size needs it to run.
    SetTimeScale(1);
  }
}

TEST_F(ChallengeRace, InModeTwoOnlyTheFirstWrongAnswerOfAQuestionCountsAndItsMarkIsCleared) {
  const auto race = OpenRace("challenge-retry");
  const int topic = main().testDetails.at(0).id;
  // Two wrong taps on the first question; the right one further down ends it.
  ASSERT_TRUE(Play(race, "ww"));
  ASSERT_TRUE(RunUntil([&] { return Open(*race); }));
  // The mark of a wrong tap goes away here, unlike in mode 3, where it stays.
  EXPECT_EQ(race->optionSrc->checkmarkImg->color, Color::Hex(0xfff5c4));
  EXPECT_FALSE(race->optionSrc->resultImg->node().active());
  // The question's part of the progress bar has not turned red, though a wrong answer was
  // recorded.
  EXPECT_EQ(race->Userprogressbg->node().child(0).Get<Image>()->color, Color::Hex(0xc9e6f5));
  ASSERT_TRUE(Answer(race, true));
  ASSERT_TRUE(RunUntil([&] { return race->QuesNumindex == 1; }));
  // Three taps leave two entries: the first wrong one and the right one. The second wrong tap adds
  // none, so the list can be longer than the number of questions done, but not by one for each
  // tap.
  ASSERT_EQ(race->challengeresultList.size(), 2u);
  EXPECT_EQ(race->challengeresultList[0].id, topic);
  EXPECT_EQ(race->challengeresultList[0].result, "2");
  EXPECT_EQ(race->challengeresultList[1].result, "1");
  // The wrong answer before it does not spoil the question: it counts as right and starts a
  // streak.
  EXPECT_EQ(race->Questrueindex, 1);
  EXPECT_EQ(race->Continuouscorrectindex, 1);
  int questionRecords = 0;
  for (const demo::Request& record : server.Requests(kRecords)) questionRecords += record.Field("element4") == "关卡1";
  // The behaviour records follow the same rule, with two for this question.
  EXPECT_EQ(questionRecords, 2);
}

// A child who answers while the ships still fly in sees the answer played to its end: the end of the flight does
// not cut it back to the flight's rest.
TEST_F(ChallengeRace, AnAnswerDuringTheOpeningFlightIsPlayedToItsEnd) {
  const auto race = OpenRace();
  ASSERT_TRUE(RunUntil([&] { return Open(*race); }));
  // Makes sure that the answer really falls into the opening flight; later the test would prove
  // nothing.
  ASSERT_EQ(race->Skeleton_User->Current().name(), "fly");
  ASSERT_TRUE(Answer(race, false));
  ASSERT_TRUE(RunUntil([&] { return race->Skeleton_User->Current().name() != "fly"; }));
  ASSERT_EQ(race->Skeleton_User->Current().name(), "wrong");
  // Frames in which the end of the flight could still replace the answer's animation.
  RunFrames(10);
  EXPECT_EQ(race->Skeleton_User->Current().name(), "wrong");
  // The mascot answers at the same time, and its animation must not be cut back either.
  EXPECT_TRUE(IsOneOf(race->Skeleton_JW->Current().name(), "speedup", "wrong"));
}

// In the retry modes the child may answer again while the mascot still flies its last answer. Its new answer then
// plays on, and only its own end brings the ship back to its flight.
TEST_F(ChallengeRace, TheMascotsNewAnswerIsNotCutShortByTheEndOfItsLast) {
  const auto race = OpenRace("challenge-retry");
  const auto answering = [&] { return IsOneOf(race->Skeleton_JW->Current().name(), "speedup", "wrong"); };
  // The opening flight must be over, so that the only animation ending below is that of the
  // mascot's last answer.
  ASSERT_TRUE(RunUntil([&] { return race->Skeleton_JW->Current().name() == "flyidle"; }));
  ASSERT_TRUE(Answer(race, false));
  ASSERT_TRUE(RunUntil(answering));
  // A long answer, still flying when the child tries again.
  const Playback last = race->Skeleton_JW->Current().Speed(0.05f);
  ASSERT_TRUE(Answer(race, true));
  // `last` turns false when that playback is over. Whatever the ship plays from here on belongs to
  // the new answer.
  ASSERT_TRUE(RunUntil([&] { return !last; }));
  ASSERT_TRUE(answering());
  const std::string answer = race->Skeleton_JW->Current().name();
  RunFrames(10);
  EXPECT_EQ(race->Skeleton_JW->Current().name(), answer);
  // The new answer must also end in the flight, or the ship would stay in its answer for good.
  EXPECT_TRUE(RunUntil([&] { return race->Skeleton_JW->Current().name() == "flyidle"; }, 10));
}

TEST_F(ChallengeRace, ATimeOutIsAWrongAnswerAndNothingRunsWhileThePauseDialogIsOpen) {
  const auto race = OpenRace("challenge-race", [](Main& main) { main.quesContents->countDown = 3; });
  // One second of the three has gone, so the count is known to be running before it is paused.
  ASSERT_TRUE(RunUntil([&] { return race->isgameload && race->titltcounttime == 2; }));
  EXPECT_EQ(race->titlecountText->text, "2");
  EXPECT_TRUE(race->titlecountText->node().activeInTree());
  EXPECT_FALSE(race->VSimg->node().active());
  ASSERT_TRUE(Do(demo::Tap(race->returnButton->node())));
  const auto window = PauseWindow::Instance();
  ASSERT_TRUE(RunUntil([&] { return window->isShown() && window->cancelBtn->interactable; }));
  EXPECT_EQ(window->quitTtext->text, "真的要退出吗?");
  // The values at the pause. After 300 frames both the count and the sky strip must stand where
  // they were, and the strip must have moved on once the race goes on.
  const int count = race->titltcounttime;
  const Vec2 strip = race->bgMove->position;
  RunFrames(300);
  EXPECT_EQ(race->titltcounttime, count);
  EXPECT_EQ(race->bgMove->position, strip);
  ASSERT_TRUE(Do(demo::Tap(window->cancelBtn->node())));

  ASSERT_TRUE(RunUntil([&] { return race->QuesNumindex == 1; }));
  // Nobody tapped, so the red part and the result "2" come from the count running out.
  EXPECT_EQ(race->Userprogressbg->node().child(0).Get<Image>()->color, Color(1, 0, 0, 1));
  ASSERT_EQ(race->challengeresultList.size(), 1u);
  EXPECT_EQ(race->challengeresultList[0].result, "2");
  EXPECT_NE(race->bgMove->position, strip);
}

TEST_F(ChallengeRace, InModeTwoEveryTimeOutRestartsTheCountAndOnlyTheFirstCounts) {
  const auto race = OpenRace("challenge-retry", [](Main& main) {
    main.quesContents->isHave = "1";
    main.quesContents->countDown = 2;
  });
  int timeOuts = 0;
  // Each turn waits for `istitleCount` to change and takes over its new value. Only changes from
  // false to true are added, so the loop ends when it turns true for the third time.
  for (bool counting = false; timeOuts < 3;) {
    ASSERT_TRUE(RunUntil([&] { return race->isgameload && race->istitleCount != counting; }));
    counting = race->istitleCount;
    if (counting) ++timeOuts;
  }
  ASSERT_TRUE(RunUntil([&] { return Open(*race); }));
  // The count is back at its full value, and the race is still at the first question.
  EXPECT_EQ(race->titltcounttime, 2);
  EXPECT_EQ(race->QuesNumindex, 0);
  // The count has run out more than once, but a single wrong result is kept.
  ASSERT_EQ(race->challengeresultList.size(), 1u);
  EXPECT_EQ(race->challengeresultList[0].result, "2");
}

TEST_F(ChallengeRace, LeavingEarlySubmitsNoStarsAndReopensTheList) {
  const auto race = OpenRace();
  // One question done out of ten gives the progress 1 and the completion 10 reported below.
  ASSERT_TRUE(Play(race, "r"));
  ASSERT_TRUE(RunUntil([&] { return race->QuesNumindex == 1; }));
  ASSERT_TRUE(Do(demo::Tap(race->returnButton->node())));
  const auto window = PauseWindow::Instance();
  ASSERT_TRUE(RunUntil([&] { return window->isShown() && window->confirmBtn->interactable; }));
  ASSERT_TRUE(Do(demo::Tap(window->confirmBtn->node())));
  ASSERT_TRUE(RunUntil([&] { return server.Count(kResult) > 0; }));
  const demo::Request result = server.Last(kResult);
  // Status "1" belongs to a race that was left, "2" to one played to its end.
  EXPECT_EQ(result.Field("synthStatus"), "1");
  EXPECT_EQ(result.Field("obtainStar"), "0");
  EXPECT_EQ(result.Field("hasChance"), "0");
  EXPECT_EQ(Event("bigchallengegame_quesprogress", "quesnum"), "1");
  EXPECT_EQ(Event("cls_large_upgrade_challenge_completion", "completionrate"), "10");
  ASSERT_TRUE(RunUntilScene("BigChallengeFiveList"));

  // A second race left before its first question is done reports its progress from nothing, and the completion
  // that the first race left.
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<challengeGameList>().empty(); }));
  ASSERT_TRUE(Do(demo::Tap(demo::Visible<challengeGameList>().front()->stargameBtn->node())));
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<challengeGame>().empty(); }));
  const auto second = demo::Visible<challengeGame>().front();
  ASSERT_TRUE(RunUntil([&] { return Open(*second); }));
  ASSERT_TRUE(Do(demo::Tap(second->returnButton->node())));
  const auto again = PauseWindow::Instance();
  ASSERT_TRUE(RunUntil([&] { return again->isShown() && again->confirmBtn->interactable; }));
  ASSERT_TRUE(Do(demo::Tap(again->confirmBtn->node())));
  // One event of each name was sent by the first race, so the second is waited for.
  EXPECT_EQ(Event("bigchallengegame_quesprogress", "quesnum", 1), "0");
  EXPECT_EQ(Event("cls_large_upgrade_challenge_completion", "completionrate", 1), "10");
}

TEST_F(ChallengeRace, BackInTheLastMomentsOfTheOutcomeSoundReportsTheRaceOnce) {
  // The back button takes taps until the outcome sound ends, and its dialog takes 1.7 s to come in: the race must not
  // submit its finish behind that dialog and then its early leaving as well.
  auto race = OpenRace();
  ASSERT_TRUE(Play(race, "rrrrrrrwww"));
  ASSERT_TRUE(RunUntil([&] { return race->isgameEndSpine; }));
  // The length of the sound is measured in a first race, up to the moment the back button is
  // switched off. The races below then aim their tap at a time before that end.
  const double sound = Time([&] { return !race->returnButton->interactable; });
  // The earliest tap comes 1.5 seconds before the end; a shorter sound would make the wait before
  // it negative.
  ASSERT_GT(sound, 1.5);
  struct Case {
    double beforeTheEnd;
    bool confirm;
    const char* status;
    const char* scene;
  };
  for (const Case& tap : {Case{1.5, true, "1", "BigChallengeFiveList"}, Case{0.5, true, "1", "BigChallengeFiveList"},
                          Case{0.1, true, "1", "BigChallengeFiveList"}, Case{0.5, false, "2", "EndScene"}}) {
    SCOPED_TRACE(testing::Message() << tap.beforeTheEnd << " s before the end, confirm " << tap.confirm);
    Reopen();
    race = OpenRace();
    ASSERT_TRUE(Play(race, "rrrrrrrwww"));
    ASSERT_TRUE(RunUntil([&] { return race->isgameEndSpine; }));
    // The game time is counted from the same moment as in the measured race, so the tap falls
    // `beforeTheEnd` seconds before the button goes dead.
    RunFor(sound - tap.beforeTheEnd);
    const size_t sent = server.Count(kResult);
    ASSERT_TRUE(Do(demo::Tap(race->returnButton->node())));
    const auto window = PauseWindow::Instance();
    ASSERT_TRUE(RunUntil([&] { return window->isShown() && window->confirmBtn->interactable; }));
    ASSERT_TRUE(Do(demo::Tap((tap.confirm ? window->confirmBtn : window->cancelBtn)->node())));
    ASSERT_TRUE(RunUntilScene(tap.scene));
    // Time for a second submission to arrive, if the finish were sent as well; only then does one
    // more request mean exactly one.
    RunFor(3);
    EXPECT_EQ(server.Count(kResult), sent + 1);
    EXPECT_EQ(server.Last(kResult).Field("synthStatus"), tap.status);
  }
}

TEST_F(ChallengeRace, ATurnedDownTokenShowsTheAlertPanelsQuitDialogOnlyWhenTheModuleIsSetToSayIt) {
  // The race has no alert panel, so its own submission that is turned down tells nobody.
  const auto race = OpenRace();
  main().isNetErrorToken = true;
  // The next answer to this path is a 401, given in place of the stored one.
  server.Inject({.path = kResult, .status = 401});
  ASSERT_TRUE(Play(race, "rrrrrrrwww"));
  // A refused submission still ends the calculation, so the race doesn't wait for it without end.
  ASSERT_TRUE(RunUntil([&] { return server.Count(kResult) > 0 && challengeSubmit::Instance().isCalculate; }));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
  // The draw count stays as the list had stored it.
  EXPECT_EQ(Prefs().GetInt("10001DrawNumber"), 5);

  // A lesson's scene has one, and only the panel itself is told, when the module is set to say it.
  for (const bool told : {true, false}) {
    SCOPED_TRACE(told);
    Reopen();
    StartLesson("flow-challenge");
    // The panel shows its dialog only where it exists, and its own intro has to be over first.
    ASSERT_TRUE(RunUntil([] { return AlertPanel::Instance() && AlertPanel::Instance()->introIsOver(); }));
    main().isNetErrorToken = told;
    // No race was opened in this lesson, so the fields that name the day are filled by hand before
    // the submission is started directly.
    main().courseVersion = "5", main().basicId = "12", main().synthId = "24", main().courseMonth = "202409";
    server.Inject({.path = kResult, .status = 401});
    challengeSubmit::Instance().CalculateResults(challengeSubmit::kLeftEarly);
    ASSERT_TRUE(RunUntil([&] { return challengeSubmit::Instance().isCalculate; }));
    RunFrames(2);
    const Handle<AlertPanel> panel = AlertPanel::Instance();
    EXPECT_EQ(panel->isShown(), told);
    if (told) {
      EXPECT_EQ(panel->quitTtext->text, "网络数据异常090");
      EXPECT_FALSE(panel->cancelBtn->node().active());
    }
    // The panel is told directly, so the event that a host would hear is not sent in either case.
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
  }
}

TEST_F(ChallengeRace, AFestivalRaceShowsNoGuideHandsBackAndSubmitsNothing) {
  // The helper is told not to set the guide mark, so the 1 read at the end was stored by the game
  // itself.
  const auto race = OpenRace("challenge-race", {}, {{"isFestival", "2"}}, false);
  EXPECT_EQ(race->JWanswerList.size(), 10u);
  ASSERT_TRUE(Play(race, "rrrrrrrrrr"));
  ASSERT_TRUE(RunUntilHandBack());
  // A festival goes back to its host without an end scene, and the whole message is this one
  // entry.
  EXPECT_EQ(handBacks.back(), R"([{"info":"Festival"}])");
  EXPECT_EQ(server.Count(kResult), 0u);
  EXPECT_EQ(Prefs().GetInt(std::string(kCommonKey) + "videoGuide"), 1);
}

TEST_F(ChallengeRace, PromotionRacesSendTheUpgradeReportOrNothingAndOpenTheEndScene) {
  // The "3" has to come first: the server keeps earlier requests, so the count of 0 upgrade
  // reports would fail after the "4".
  for (const char* festival : {"3", "4"}) {
    const auto race =
        OpenRace("challenge-race", {}, {{"isFestival", festival}, {"festivalTypeID", "31"}, {"festivalTaskID", "7"}});
    ASSERT_TRUE(Play(race, "rrrrrwrrrr"));
    ASSERT_TRUE(RunUntilScene("EndScene")) << festival;
    EXPECT_EQ(server.Count(kResult), 0u) << festival;
    if (festival == std::string_view("4")) {
      const demo::Request report = server.Last("/largeAgeUpgrade/send");
      // The two ids are the lesson's festivalTypeID and festivalTaskID, sent as strings.
      EXPECT_EQ(report.body, R"({"largeAgeId":"31","resId":"7"})");
    } else {
      EXPECT_EQ(server.Count("/largeAgeUpgrade/send"), 0u);
    }
    Reopen();
  }
}

TEST_F(ChallengeRace, ASecondTapWhileTheFirstIsJudgedCountsForNothing) {
  const auto race = OpenRace();
  ASSERT_TRUE(RunUntil([&] { return Open(*race); }));
  const auto right = std::ranges::find(race->option, std::string("trueanswer"),
                                       [](const Handle<Node>& option) { return option->name; });
  // Any option but the right one will do: 1 when the right one stands first, otherwise 0.
  const int wrong = right == race->option.begin() ? 1 : 0, second = static_cast<int>(right - race->option.begin());
  // The shuffle reorders the question itself, so the option marked right shows the choice of the answer's key.
  const QuesContent& question = main().testDetails.at(0).quesContents;
  EXPECT_EQ(std::to_string(question.choiceList.at(second).key), std::string(question.answer));
  // Called directly, because `Answer` waits until the question is open again and so could never
  // tap during the judging.
  race->OnOptionTap(wrong);
  race->OnOptionTap(second);
  // This is the first option of that name, but the point is what was judged: `challengeresultList`
  // below holds one wrong result and no right one, so the second tap changed nothing there.
  EXPECT_EQ(race->optionSrc->node().name, "trueanswer");
  ASSERT_TRUE(RunUntil([&] { return race->QuesNumindex == 1; }));
  ASSERT_EQ(race->challengeresultList.size(), 1u);
  EXPECT_EQ(race->challengeresultList[0].result, "2");
  EXPECT_EQ(race->Questrueindex, 0);
}

TEST_F(ChallengeRace, TheFirstRaceShowsTheGuideVideoOnceAndARaceWithoutItsSoundsAndPackagesStillEnds) {
  auto race = OpenRace("challenge-race", {}, {}, false);
  // `GuideVideoMask` can be empty until the guide is made, so it is tested before it is used.
  ASSERT_TRUE(RunUntil([&] { return race->GuideVideoMask && race->GuideVideoMask->active(); }));
  EXPECT_FALSE(race->isgameload);
  ASSERT_TRUE(RunUntil([&] { return race->isgameload; }));
  // Stored by the race, as the helper left it out here; the next race then starts without the
  // video.
  EXPECT_EQ(Prefs().GetInt(std::string(kCommonKey) + "videoGuide"), 1);
  Reopen();

  // The second race has sounds whose files don't exist, no reward entries and no packages on disk.
  // It must still come to its end, which shows that no step waits for a sound or an animation that
  // can't play.
  race = OpenRace("challenge-race", [this](Main& main) {
    const std::string missing = "file://" + (data / "missing.mp3").string();
    QuesContent& settings = main.quesContents;
    for (FileRecord* sound :
         std::initializer_list<FileRecord*>{&settings.guideAudio, &settings.victoryAudio, &settings.tieAudio,
                                            &settings.failAudio, &settings.trueAudio})
      sound->localPath = missing;
    main.quesContents->connectList.clear();
    main.quesContents->stepList.clear();
    fs::remove_all(data / "AssetBundle/1");
  });
  ASSERT_TRUE(Play(race, "rrrrrrrrrr"));
  ASSERT_TRUE(RunUntilScene("EndScene"));
}

TEST_F(ChallengeRace, NamesAreCutToTheirPlatesAndTheSpeakerSaysTheQuestionAgain) {
  const auto race = OpenRace("challenge-race", [](Main& main) {
    main.nickName = "豆豆宝贝";
    main.quesContents->NpcName = "TumboTumbo";
  });
  ASSERT_TRUE(RunUntil([&] { return Open(*race); }));
  // Cut by characters, not bytes: four Chinese characters become three and dots, and ten letters
  // become six and dots.
  EXPECT_EQ(race->Usernicknametxt->text, "豆豆宝...");
  EXPECT_EQ(race->JWnicknametxt->text, "TumboT...");
  const std::string narration = fs::path(std::string(main().testDetails.at(0).quesContents->subAudio.localPath)).stem();
  // As in the test of the questions, the first reading must be over before the tap can be shown to
  // start it again.
  ASSERT_TRUE(RunUntil([&] { return !IsPlaying(narration); }));
  ASSERT_TRUE(Do(demo::Tap(race->Skeleton_sounds->node())));
  RunFrames(2);
  EXPECT_TRUE(IsPlaying(narration));
  EXPECT_EQ(race->Skeleton_sounds->Current().name(), "animation");
  Reopen();

  const auto unnamed = OpenRace("challenge-race", [](Main& main) { main.nickName.clear(); });
  ASSERT_TRUE(RunUntil([&] { return Open(*unnamed); }));
  // An empty name is replaced by 宝宝.
  EXPECT_EQ(unnamed->Usernicknametxt->text, "宝宝");
}

TEST_F(ChallengeRace, ADayWithAQuestionThatCannotBeShownEndsInTheErrorDialog) {
  // The fifth question is the bad one, and no answer is given here: the dialog comes long before
  // the child would reach it.
  OpenRace("challenge-race", [](Main& main) { main.testDetails.at(4).subType = "7"; });
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
}

// Where the race's screens settle, as the children's pictures catch them, nothing on the scrolling sky is cut by the
// bottom edge: a bird, a balloon or a plane there stands whole, and only clouds may run off it. What the strip draws
// is told from what lies over it by drawing the screen once more without it.
TEST_F(ChallengeRace, NothingOnTheSkyIsCutByTheBottomEdgeWhereTheScreensSettle) {
  struct Run {
    const char* lesson;
    ScreenPixels screen;
    const char* answers;
  };
  // Each lesson runs on a phone and on a pad; the runs on the pad have the children answer by the
  // given pattern of wrong and right.
  for (const auto& [lesson, screen, answers] :
       {Run{"challenge-race", {2340, 1080}, ""}, Run{"challenge-race", {2048, 1536}, "wrwrwrwrwrwrwr"},
        Run{"flow-race", {2340, 1080}, ""}, Run{"flow-race", {2048, 1536}, "wrwrwrwrwrwrwr"},
        Run{"challenge-retry", {2340, 1080}, ""}, Run{"challenge-retry", {2048, 1536}, "wrwrwrwrwrwrwr"}}) {
    SCOPED_TRACE(fmt::format("{} on {}x{}", lesson, screen.width, screen.height));
    settings.screen = screen;
    Reopen();
    StartLesson(lesson);
    std::vector<std::string> cut;
    int seen = 0;
    StartChildren(answers);
    // Runs whenever the script takes a picture, which is when a screen has settled. Pictures
    // without a race or with a hidden strip are passed over.
    Get<demo::Script>().onSnapshot.Connect(owner, [&](std::string_view label) {
      const auto races = demo::Visible<challengeGame>();
      if (races.empty() || !races.front()->bgMove->activeInTree()) return;
      Node& strip = *races.front()->bgMove;
      constexpr int kRows = 4;
      // Four rows at the very bottom, over the whole width.
      const Rect edge{{0, 0}, {float(screen.width), float(kRows)}};
      const Bitmap with = Get<Renderer>().CaptureScreen(edge);
      strip.SetActive(false);
      const Bitmap without = Get<Renderer>().CaptureScreen(edge);
      // Must be put back before returning, since the same race plays on and later pictures look at
      // the strip again.
      strip.SetActive(true);
      ++seen;
      int things = 0;
      for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
          const uint8_t *drawn = with.At(x, y), *under = without.At(x, y);
          const int apart =
              std::abs(drawn[0] - under[0]) + std::abs(drawn[1] - under[1]) + std::abs(drawn[2] - under[2]);
          // The sky and its clouds are pale in every channel; what stands in the sky is not.
          things += apart > 40 && std::min({drawn[0], drawn[1], drawn[2]}) < 205;
        }
      }
      // With four rows the limit is 16 pixels, so a few stray ones at a cloud's edge are let
      // through.
      if (things > with.height * 4) cut.push_back(fmt::format("{} ({} pixels)", label, things));
    });
    const auto played = driver().RunToHandBack();
    ASSERT_TRUE(played) << played.failure().reason;
    // At least three pictures must have been checked, or an empty `cut` would say nothing.
    EXPECT_GT(seen, 2);
    EXPECT_THAT(cut, IsEmpty());
  }
}

}  // namespace
}  // namespace tumbo
