#include "games/cnword/word_multi.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/cn_data.h"
#include "core/paths.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "tests/support/module/lesson_test.h"
#include "tests/support/module/package_faults.h"

namespace tumbo {
namespace {

using namespace testing;

class MultiDraw : public EngineTest {};

TEST_F(MultiDraw, ATurnHasEveryRightWordAndDrawsEachWrongOneOnce) {
  const auto option = [](const char* key) {
    model::Wordoptionlist each;
    each.key = key;
    each.contest = key;
    return each;
  };
  const std::vector right{option("a"), option("b")};
  const std::vector wrong{option("x"), option("y"), option("z"), option("w")};
  for (int round = 0; round < 20; ++round) {
    const auto turn = cnword::DrawTurn(right, wrong, 5);
    ASSERT_EQ(turn.size(), 5u);
    std::set<std::string> keys;
    for (const auto& each : turn) keys.insert(each.key);
    EXPECT_EQ(keys.size(), 5u);
    EXPECT_TRUE(keys.contains("a") && keys.contains("b"));
  }
  EXPECT_EQ(cnword::DrawTurn(right, wrong, 2).size(), 2u) << "no wrong tile when all are right";
}

TEST(MultiRules, TheTipComesOnceTwentySecondsAfterTheVoiceOrAtOnceWhenResumed) {
  cnword::MultiTip tip;
  tip.Start();
  EXPECT_FALSE(tip.Advance(19.9f));
  EXPECT_TRUE(tip.Advance(0.2f));
  tip.Start();
  EXPECT_FALSE(tip.Advance(30)) << "once a screen";

  cnword::MultiTip stopped;
  stopped.Start();
  stopped.Advance(5);
  stopped.Stop();
  EXPECT_FALSE(stopped.Advance(30));
  stopped.Start();
  EXPECT_TRUE(stopped.Advance(0.01f)) << "started again, it plays at once";

  cnword::MultiTip cancelled;
  cancelled.Cancel();
  cancelled.Start();
  EXPECT_FALSE(cancelled.Advance(30)) << "a verdict before it began";
}

TEST(MultiRules, ContentWithoutRightWordsWrongWordsOrSoundsEnoughIsNotPlayed) {
  QuesContent question, level;
  question.quantity = 5;
  question.trueList.resize(2);
  question.falseList.resize(3);
  question.AudioList.resize(1);
  level.trueAudioList.resize(2);
  level.falseAudioList.resize(2);
  EXPECT_TRUE(cnword::MultiPlayable(question, level));
  const std::pair<const char*, std::function<void(QuesContent&, QuesContent&)>> faults[] = {
      {"no right word", [](QuesContent& q, QuesContent&) { q.trueList.clear(); }},
      {"too few wrong words", [](QuesContent& q, QuesContent&) { q.falseList.resize(2); }},
      {"no voice", [](QuesContent& q, QuesContent&) { q.AudioList.clear(); }},
      {"one sound for right", [](QuesContent&, QuesContent& l) { l.trueAudioList.resize(1); }},
      {"one sound for wrong", [](QuesContent&, QuesContent& l) { l.falseAudioList.resize(1); }},
  };
  for (const auto& [fault, edit] : faults) {
    QuesContent q = question, l = level;
    edit(q, l);
    EXPECT_FALSE(cnword::MultiPlayable(q, l)) << fault;
  }
}

// The share of a picture's pixels in strong or dark colours, which a pale sky and lawn have not.
float StrongShare(const Bitmap& shown) {
  int strong = 0;
  for (size_t at = 0; at < shown.rgba.size(); at += 4) {
    const auto [low, high] = std::minmax({shown.rgba[at], shown.rgba[at + 1], shown.rgba[at + 2]});
    const float light = (0.299f * shown.rgba[at] + 0.587f * shown.rgba[at + 1] + 0.114f * shown.rgba[at + 2]) / 255;
    strong += (high - low) / 255.f > 0.3f || light < 0.5f;
  }
  return float(strong) / float(std::max(1, shown.width * shown.height));
}

class WordMulti : public LessonTest {
 protected:
  // `edit` may change the downloaded level just before its game opens.
  Handle<MainGameWordMulti> StartLevel(std::function<void()> edit = {}) {
    AddScene("CNWordList");
    StartLesson("park-first-7");
    if (!RunUntilScene("CNWordList")) throw std::runtime_error("no list");
    if (edit) {
      Get<Scenes>().onUnloaded.Connect(owner, [this, edit](const std::string& left) {
        if (left == "LoadScene" && !main().testDetails.empty()) edit();
      });
    }
    CNData& park = CNData::Instance();
    park.ThirdGameData = {0, 1, 2};
    park.LevelKey = "1";
    main().themeId = "102";
    main().download = 1;
    LoadScene("LoadScene");
    if (!RunUntilScene("ThreeWordGame1")) throw std::runtime_error("no game");
    RunFor(0.1);
    return demo::Visible<MainGameWordMulti>().at(0);
  }
  void Go(const MainGameWordMulti& game) {
    ASSERT_TRUE(RunUntil([&] { return !game.loadpage->active() && demo::CanTouch(game.btn_letgo->node()); }));
    ASSERT_TRUE(Do(demo::Tap(game.btn_letgo->node())));
  }
  void AwaitTiles(const MainGameWordMulti& game) {
    ASSERT_TRUE(RunUntil(
        [&] {
          return !game.RayCastMask->active() && !game.option.empty() && std::abs(game.optionParent->position.x) < 1 &&
                 !game.option[0]->wordtext->text.empty();
        },
        30))
        << "mask " << game.RayCastMask->active() << " tiles " << game.option.size() << " row "
        << game.optionParent->position.x;
  }
  Handle<WordOptionsMulti> Tile(const MainGameWordMulti& game, bool right, int skip = 0) {
    for (const auto& tile : game.option) {
      if (tile->rightKey == right && skip-- == 0) return tile;
    }
    return {};
  }
  void Pick(const Handle<WordOptionsMulti>& tile) { ASSERT_TRUE(Do(demo::Tap(tile->node()))); }
};

TEST_F(WordMulti, TheIntroCountsDownOrEndsAtGoAndTheQuestionIsSpokenHalfASecondLater) {
  for (const bool go : {false, true}) {
    Reopen();
    const auto game = StartLevel();
    const std::string voice =
        std::filesystem::path(std::string(game->testDetail().quesContents->AudioList.at(0).localPath)).stem();
    ASSERT_TRUE(RunUntil([&] { return game->countkuang->active(); }, 20)) << "after the scenario's voice";
    if (go) {
      ASSERT_TRUE(Do(demo::Tap(game->btn_letgo->node())));
      EXPECT_FALSE(game->initialpage->active());
    } else {
      std::vector<std::string> shown;
      const double counted = Time([&] {
        if (shown.empty() || shown.back() != game->letgo_text->text) shown.emplace_back(game->letgo_text->text);
        return !game->initialpage->active();
      });
      EXPECT_NEAR(counted, 3, 0.1);
      EXPECT_THAT(shown, IsSupersetOf({"2", "1", "0"}));
    }
    EXPECT_FALSE(IsPlaying(voice));
    EXPECT_NEAR(Time([&] { return IsPlaying(voice); }), 0.5, 0.05) << go;
  }

  // The pause window, once in, holds the turn's countdown.
  const auto game = demo::Visible<MainGameWordMulti>().at(0);
  AwaitTiles(*game);
  ASSERT_TRUE(Do(demo::Tap(game->ReturnBtn->node())));
  RunFor(1.5);
  const int left = game->counttime;
  RunFor(3);
  EXPECT_EQ(game->counttime, left);
  EXPECT_TRUE(Sent(UIEventCode::ThreeWordMultiResult).empty());
  SetTimeScale(1);
}

// A voice that cannot be loaded never starts, and what waits for its end waits on: the intro for the go button, the
// word card and the tip for the question voice, the follow-up voice for the answer voice.
TEST_F(WordMulti, AVoiceThatCannotBeLoadedLeavesWhatFollowsItUndone) {
  constexpr const char* kGone = "file:///nothing.mp3";
  // The next turn's fetch, held back, would bring the level's voices again.
  const auto spoil = [this](std::function<void()> edit) {
    return [this, edit] {
      server.Inject({demo::Fault::Stall, "*/CommonGameCheckpoints/*"});
      Get<Http>().ExpectStall("CommonGameCheckpoints");
      edit();
    };
  };
  const auto release = [this] {
    server.ClearFaults();
    server.Release();
    Get<Http>().ExpectNoStalls();
    Reopen();
  };
  {
    const auto game = StartLevel(spoil([this] { main().quesContents->subjectAudio.localPath = kGone; }));
    ASSERT_TRUE(RunUntil([&] { return !game->loadpage->active(); }, 20));
    RunFor(10);
    EXPECT_TRUE(game->initialpage->active()) << "the intro waits for the go button";
    EXPECT_FALSE(game->countkuang->active()) << "and counts nothing down";
    EXPECT_FALSE(game->mainpage->active());
    Go(*game);
    EXPECT_FALSE(game->initialpage->active());
    AwaitTiles(*game);
    release();
  }
  {
    const auto game = StartLevel();
    // The next turn's fetch reads the list again as the game opens.
    ASSERT_TRUE(RunUntil([&] { return !game->loadpage->active(); }));
    game->testDetail().quesContents->AudioList.at(0).localPath = kGone;
    game->testDetail().quesContents->isShow = "0";
    Go(*game);
    AwaitTiles(*game);
    RunFor(cnword::MultiTip::kWait + 5);
    EXPECT_TRUE(game->wordcard->node().active()) << "the card stays up";
    EXPECT_NEAR(game->wordcard->node().scale.x, 1.6f, 0.01f);
    EXPECT_EQ(game->Skeleton_sounds->Current().name(), "animation");
    EXPECT_EQ(game->tip.state, cnword::MultiTip::State::Idle) << "no tip was due";
    release();
  }
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    std::string followUp;
    const auto game = StartLevel(spoil([this, right, &followUp] {
      auto& voices = right ? main().quesContents->trueAudioList : main().quesContents->falseAudioList;
      voices.at(0).localPath = kGone;
      followUp = std::filesystem::path(std::string(voices.at(1).localPath)).stem();
    }));
    Go(*game);
    AwaitTiles(*game);
    for (int pick = 0; pick < 2; ++pick) Pick(Tile(*game, right, pick));
    bool heard = false;
    (void)RunUntil([&] { return (heard = heard || IsPlaying(followUp)), CNData::Instance().topicindex == 1; }, 20);
    EXPECT_EQ(CNData::Instance().topicindex, 1) << "the verdict played to its end";
    EXPECT_FALSE(heard) << "no follow-up after an answer voice that never started";
    release();
  }
}

TEST_F(WordMulti, TheSpeakerFallsStillWithTheQuestionVoiceWhileTheCardShrinks) {
  const auto game = StartLevel();
  Go(*game);
  const std::string voice =
      std::filesystem::path(std::string(game->testDetail().quesContents->AudioList.at(0).localPath)).stem();
  ASSERT_TRUE(RunUntil([&] { return IsPlaying(voice); }, 5));
  EXPECT_EQ(game->Skeleton_sounds->Current().name(), "animation");
  ASSERT_TRUE(RunUntil([&] { return !IsPlaying(voice); }, 20));
  RunFor(0.2);
  EXPECT_NE(game->Skeleton_sounds->Current().name(), "animation");
  EXPECT_TRUE(game->wordcard->node().active()) << "the card is still shrinking";
  EXPECT_TRUE(RunUntil([&] { return !game->wordcard->node().active(); }, 1.5));
}

TEST_F(WordMulti, ATapOnTheWordCardStillsTheSpeakerAndTheTipStillComes) {
  const auto game = StartLevel();
  // No countdown, whose verdict would stop the tip before its 20 s.
  for (auto& question : main().testDetails) question.quesContents->isShow = "0";
  Go(*game);
  const std::string voice =
      std::filesystem::path(std::string(game->testDetail().quesContents->AudioList.at(0).localPath)).stem();
  ASSERT_TRUE(RunUntil([&] { return game->wordcard->interactable && IsPlaying(voice); }, 5));
  ASSERT_TRUE(Do(demo::Tap(game->wordcard->node())));
  RunFor(0.1);
  EXPECT_NE(game->Skeleton_sounds->Current().name(), "animation");
  ASSERT_TRUE(RunUntil([&] { return !IsPlaying(voice); }, 20));
  EXPECT_NEAR(Time([&] { return IsPlaying("WordMulti_tip"); }), cnword::MultiTip::kWait, 0.2);
}

TEST_F(WordMulti, OneRightAndOneWrongChoiceJudgesTheTurnOnce) {
  const auto game = StartLevel();
  Go(*game);
  AwaitTiles(*game);
  ASSERT_EQ(game->option.size(), 5u);
  ASSERT_EQ(game->answerList.size(), 2u);
  const auto right = Tile(*game, true), missed = Tile(*game, true, 1), wrong = Tile(*game, false);
  Pick(right);
  Pick(wrong);
  EXPECT_TRUE(game->judged);
  // A quick third tap changes nothing while the verdict is on its way.
  const auto other = Tile(*game, false, 1);
  other->ChangeState(true);
  EXPECT_FALSE(other->beSelected);
  EXPECT_NEAR(Time([this] { return !Sent(UIEventCode::ThreeWordmultifalse).empty(); }), 0.4, 0.05);
  RunFor(0.5);
  EXPECT_EQ(Sent(UIEventCode::ThreeWordmultifalse).size(), 1u);
  EXPECT_TRUE(Sent(UIEventCode::ThreeWordmultitrue).empty());
  EXPECT_EQ(Sent(UIEventCode::ThreeWordMultiResult).size(), 1u);
  const auto& art = LoadResources::ins();
  EXPECT_EQ(right->resultImg->sprite().texture, art.optiontrue.texture);
  EXPECT_EQ(wrong->resultImg->sprite().texture, art.optionfalse.texture);
  EXPECT_EQ(missed->resultImg->sprite().texture, art.optionfalseT.texture);

  // The next turn starts its countdown from the top, and a right turn moves the character on.
  ASSERT_TRUE(RunUntil([] { return CNData::Instance().topicindex == 1; }, 20));
  AwaitTiles(*game);
  EXPECT_GE(game->counttime, game->testDetail().quesContents->countDown - 2) << "not what the turn before left";
  for (int pick = 0; pick < 2; ++pick) Pick(Tile(*game, true, pick));
  ASSERT_TRUE(RunUntil([] { return CNData::Instance().topicindex == 2; }, 20));
  EXPECT_EQ(CNData::Instance().correcttopicindex, 1);
}

TEST_F(WordMulti, ACountdownThatRunsOutMarksEveryRightTileMissed) {
  const auto game = StartLevel();
  Go(*game);
  AwaitTiles(*game);
  RunFor(game->testDetail().quesContents->countDown + 1);
  ASSERT_EQ(Sent(UIEventCode::ThreeWordmultifalse).size(), 1u);
  EXPECT_EQ(Tile(*game, true)->resultImg->sprite().texture, LoadResources::ins().optionfalseT.texture);
}

// A countdown shorter than the making of the tiles still ends in its verdict; one of no time at all is no question.
TEST_F(WordMulti, ACountdownOfASecondIsJudgedOnceTheTilesAreThereAndOneBelowThatEndsInTheErrorDialog) {
  const auto game = StartLevel();
  // The next turn's fetch reads the list again as the game opens.
  ASSERT_TRUE(RunUntil([&] { return !game->loadpage->active(); }));
  game->testDetail().quesContents->countDown = 1;
  Go(*game);
  EXPECT_TRUE(RunUntil([this] { return !Sent(UIEventCode::ThreeWordmultifalse).empty(); }, 10));
  EXPECT_EQ(Tile(*game, true)->resultImg->sprite().texture, LoadResources::ins().optionfalseT.texture);
  Reopen();

  StartLevel([this] { main().testDetails.at(0).quesContents->countDown = -1; });
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 10));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
}

TEST_F(WordMulti, ATurnWhoseNextFilesAreNotInEndsInTheErrorDialog) {
  // The prefetch of the next turn asks for its resources again, and has no answer.
  server.Inject({.kind = demo::Fault::Stall, .path = "*/CommonGameCheckpoints/resourceNew", .after = 1});
  Get<Http>().ExpectStall("resourceNew");
  const auto game = StartLevel();
  Go(*game);
  AwaitTiles(*game);
  EXPECT_FALSE(CNData::Instance().isdownloadfinsh) << "only the fetch under way may say so";
  for (int pick = 0; pick < 2; ++pick) Pick(Tile(*game, true, pick));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
  EXPECT_TRUE(game->loadpage->active());
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("数据异常"));
  server.Release();
  Get<Http>().ExpectNoStalls();
}

// The next turn's fetch brings the level's content again while this turn plays: a verdict whose voices it took away
// ends in the data dialog.
TEST_F(WordMulti, AVerdictWhoseVoicesTheNextFetchTookAwayEndsInTheErrorDialog) {
  for (const bool right : {true, false}) {
    for (const demo::Spoil::Way way : {demo::Spoil::OneItem, demo::Spoil::EmptyList}) {
      SCOPED_TRACE(fmt::format("{} verdict, list {}", right ? "right" : "wrong", int(way)));
      const std::string list = right ? "trueAudioList" : "falseAudioList";
      server.Inject({.kind = demo::Fault::Spoiled,
                     .path = "*/CommonGameCheckpoints/resourceNew",
                     .after = 1,
                     .times = 1,
                     .spoil = {.way = way, .place = "/data/resourceContent/" + list}});
      const auto game = StartLevel();
      Go(*game);
      AwaitTiles(*game);
      ASSERT_TRUE(RunUntil([] { return CNData::Instance().isdownloadfinsh; }, 20)) << "the next turn's content";
      for (int pick = 0; pick < 2; ++pick) Pick(Tile(*game, right, pick));
      ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
      EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
      server.ClearFaults();
      Reopen();
    }
  }
}

// A pad shows a third more of the design's height than a phone, at the same share of its width; the story's line
// and the row of words stand as near its top and bottom edges as on a phone, so that no empty band lies above or
// below them, and the picture and the words are bigger for it.
TEST_F(WordMulti, OnAPadTheStoryAndTheWordsReachAsNearTheEdgesAsOnAPhone) {
  struct Margins {
    float above, below, picture, tile;
  };
  std::vector<Margins> seen;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    settings.screen = screen;
    Reopen();
    const auto game = StartLevel();
    Go(*game);
    AwaitTiles(*game);
    const float height = float(screen.height);
    const Rect story = game->describeText->node().worldBounds(), row = game->option.front()->node().worldBounds();
    const Rect picture = game->thumkuang->node().worldBounds();
    for (const Rect& shown : {story, row, picture, game->option.back()->node().worldBounds()}) {
      EXPECT_GE(shown.min.x, 0) << screen.width;
      EXPECT_LE(shown.max().x, float(screen.width)) << screen.width;
    }
    seen.push_back({(height - story.max().y) / height, row.min.y / height, picture.size.y / height,
                    row.size.x / float(screen.width)});
  }
  const Margins phone = seen[0], pad = seen[1];
  EXPECT_NEAR(pad.above, phone.above, 0.04);
  EXPECT_NEAR(pad.below, phone.below, 0.04);
  EXPECT_GT(pad.picture, 0.8f * phone.picture) << "the picture keeps most of its share of the screen";
  EXPECT_GE(pad.tile, phone.tile) << "a pad shows its words at least as large as a phone, for its width";
}

// The story's picture is small beside the words, so its things must be large to read at a glance: their strong and
// dark colours, which its pale sky and grass have not, cover a good share of it on a pad.
TEST_F(WordMulti, TheStorysThingsCoverAGoodShareOfItsPicture) {
  constexpr float kLeastShare = 0.3f;
  settings.screen = {2048, 1536};
  Reopen();
  const auto game = StartLevel();
  Go(*game);
  AwaitTiles(*game);
  const Bitmap shown = Get<Renderer>().CaptureScreen(game->thumbnailimg->node().worldBounds());
  ASSERT_GT(shown.width * shown.height, 0);
  EXPECT_GE(StrongShare(shown), kLeastShare)
      << "the picture of " << shown.width << "x" << shown.height << " px is mostly bare ground";
}

// The party's picture stays up while the child looks for the things in the sky, the sun and the moon: beside the sun,
// top left, its sky holds the yellow of a moon, top right of the bird and clear of the tree.
TEST_F(WordMulti, ThePartysSkyHoldsTheMoonBesideTheSun) {
  const auto game = StartLevel();
  Go(*game);
  AwaitTiles(*game);
  const Bitmap picture = game->thumbnailimg->sprite().texture->ReadPixels();
  const auto yellow = [&](float left, float right) {
    int count = 0;
    for (int y = int(picture.height * 0.02f); y < int(picture.height * 0.17f); ++y) {
      for (int x = int(picture.width * left); x < int(picture.width * right); ++x) {
        const uint8_t* pixel = picture.At(x, y);
        count += pixel[0] > 230 && pixel[1] > 170 && pixel[2] < 110;
      }
    }
    return count;
  };
  EXPECT_GT(yellow(0.02f, 0.25f), 0) << "no sun";
  EXPECT_GT(yellow(0.58f, 0.72f), 0) << "no moon";
}

// The words are learnt in a park, not on a bare lawn: below the row of words a pad shows the path, flowerbeds, a
// bench and a pond, in colours that are not the grass's.
TEST_F(WordMulti, BelowTheWordsAPadShowsThePark) {
  constexpr float kLeastShare = 0.1f;
  settings.screen = {2048, 1536};
  Reopen();
  const auto game = StartLevel();
  Go(*game);
  AwaitTiles(*game);
  const Rect row = game->optionParent->worldBounds();
  const Bitmap lawn = Get<Renderer>().CaptureScreen(Rect{{0, 0}, {2048, row.min.y}});
  ASSERT_GT(lawn.width * lawn.height, 0);
  int other = 0;
  for (size_t at = 0; at < lawn.rgba.size(); at += 4) {
    const float r = lawn.rgba[at] / 255.f, g = lawn.rgba[at + 1] / 255.f, b = lawn.rgba[at + 2] / 255.f;
    const float high = std::max({r, g, b}), spread = high - std::min({r, g, b});
    if (spread < 0.25f) continue;
    // The hue, in degrees: the grass's greens lie between yellow-green and cyan.
    float hue = high == r   ? 60 * std::fmod((g - b) / spread + 6, 6.f)
                : high == g ? 60 * ((b - r) / spread + 2)
                            : 60 * ((r - g) / spread + 4);
    other += hue < 75 || hue > 165;
  }
  EXPECT_GE(float(other) / float(lawn.width * lawn.height), kLeastShare) << "the lawn below the words is bare grass";
}

TEST_F(WordMulti, FiveRightTurnsGiveThreeStars) {
  const auto game = StartLevel();
  Go(*game);
  for (int turn = 0; turn < 5; ++turn) {
    AwaitTiles(*game);
    for (int pick = 0; pick < 2; ++pick) Pick(Tile(*game, true, pick));
    if (turn < 4) ASSERT_TRUE(RunUntil([turn] { return CNData::Instance().topicindex == turn + 1; }, 20));
  }
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 20));
  EXPECT_EQ(main().starNums, 3);
  EXPECT_EQ(game->Skeleton_feedback->Current().name(), "rightchange5");
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveStars") > 0; }, 5));
  EXPECT_EQ(server.Last("*/saveStars").form, (demo::Fields{{"version", "7"}, {"themeId", "102"}, {"stars", "3"}}));
  EXPECT_EQ(server.Events("cnword_list_level_finish").at(0)["level"], "2");
}

// A figure that the level's package lacks, as a file or as the skeleton in its bundle, ends in the data dialog
// before the child is asked to start.
TEST_F(WordMulti, AFigureThatCannotBeLoadedEndsInTheErrorDialog) {
  const std::function<void(const std::string&)> spoils[] = {
      [](const std::string& bundles) { std::filesystem::remove(bundles + "action_wordfbmain"); },
      [](const std::string& bundles) { DropSkeleton(bundles + "action_wordbg", "BGanimation_SkeletonData"); },
  };
  for (const auto& spoil : spoils) {
    const auto game = StartLevel([this, spoil] {
      // The next question's fetch, held back, would unpack the level's bundles again.
      server.Inject({demo::Fault::Stall, "*/CommonGameCheckpoints/*"});
      Get<Http>().ExpectStall("CommonGameCheckpoints");
      spoil(Tools::ABSpinePathNoFile(LevelProgress::Instance().CurrQuesIndex, "wordgame/"));
    });
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
    RunFor(5);
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
    EXPECT_TRUE(game->option.empty());
    server.ClearFaults();
    Reopen();
  }
}

}  // namespace
}  // namespace tumbo
