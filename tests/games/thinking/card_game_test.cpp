#include "games/thinking/card_game.h"

#include <cmath>

#include "core/sound_enum.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/thinking/month_map.h"
#include "tests/support/module/lesson_test.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;

// The lessons' card levels: memory at 1-2, pairs face up at 1-3 and face down at 2-1.
struct Level {
  std::string_view lesson;
  int month, sub;
};
constexpr Level kMemory{"thinking-v2-memory", 0, 1}, kFaceUp{"thinking-v2-pairs", 0, 2},
    kFaceDown{"thinking-v2-pairs-hidden", 1, 0};

class CardGames : public LessonTest {
 protected:
  using Change = std::function<void(model::QuesContent&)>;

  // Opens the level from the map; `change` edits its content just before the game scene opens.
  Handle<ThinkCardGameV2> Open(const Level& level, Change change = {}) {
    // Armed by the tap on the map, so that it changes the level as the loader left it.
    auto armed = std::make_shared<bool>(false);
    Get<Scenes>().onUnloaded.Connect(owner, [this, change, armed](const std::string& left) {
      const int index = Question() - 1;
      if (!change || left != "LoadScene" || !std::exchange(*armed, false) || !main().HasQuestion(index)) return;
      change(main().testDetails[index].quesContents);
    });
    StartLesson(level.lesson);
    if (!RunUntil([] { return !demo::Visible<ThinkingGameListV2>().empty(); })) throw std::runtime_error("no map");
    const auto map = demo::Visible<ThinkingGameListV2>().front();
    if (!RunUntil([map] { return map->length > 0 && !map->raycastStatus; })) throw std::runtime_error("unsettled");
    RunFrames(2);
    *armed = true;
    Tap(map->nodes[level.month]->buttons[level.sub]->node());
    if (!RunUntil([] { return !demo::Visible<ThinkCardGameV2>().empty(); }, 30)) return nullptr;
    RunFrames(2);
    return demo::Visible<ThinkCardGameV2>().front();
  }

  void Tap(Node& node) {
    if (const auto tapped = Do(demo::Tap(node)); !tapped) throw std::runtime_error(tapped.message());
  }
  // A touch where the card is, whatever lies over it.
  void Touch(const ThinkV2Card& card) { (void)Do(demo::TapAt(demo::CenterOf(card.node()))); }

  bool RunUntilChoosing(const Handle<ThinkCardGameV2>& game) {
    return RunUntil([game] { return game->isChoosing(); }, 30);
  }
  static bool Speaks(const ThinkCardGameV2& game) { return bool(game.Skeleton_sounds->Current()); }
  static const model::ThinkConnectList& Entry(const ThinkCardGameV2& game, size_t card) {
    return game.totalpage().connectList.at(card);
  }
  // The cards of the page that answer (or, with `right` false, do not answer) the memory question.
  static std::vector<size_t> Targets(const ThinkCardGameV2& game, bool right = true) {
    std::vector<size_t> found;
    for (size_t i = 0; i < game.choicelist.size(); ++i) {
      if (Entry(game, i).isTransition == right) found.push_back(i);
    }
    return found;
  }
  // The partner of a card, or of none: a card of another pair.
  static size_t PartnerOf(const ThinkCardGameV2& game, size_t card, bool same = true) {
    for (size_t i = 0; i < game.choicelist.size(); ++i) {
      const bool open = game.choicelist[i]->button->interactable;
      if (i != card && open && (Entry(game, i).connectNum == Entry(game, card).connectNum) == same) return i;
    }
    throw std::runtime_error("no such card");
  }

  // Plays the page through: each target, or each pair. A slip first picks a wrong card, or two of different pairs.
  void PlayPage(const Handle<ThinkCardGameV2>& game, bool slip = false) {
    const int page = game->questotalnum;
    while (game->questotalnum == page) {
      ASSERT_TRUE(RunUntil([game, page] { return game->isChoosing() || game->questotalnum != page; }, 30));
      if (game->questotalnum != page) break;
      const auto open = [game](size_t i) { return bool(game->choicelist[i]->button->interactable); };
      if (!game->judgesPairs()) {
        const auto wanted = Targets(*game, !std::exchange(slip, false));
        Tap(game->choicelist[*std::ranges::find_if(wanted, open)]->node());
        continue;
      }
      size_t first = 0;
      while (!open(first)) ++first;
      const size_t second = PartnerOf(*game, first, !std::exchange(slip, false));
      Tap(game->choicelist[first]->node());
      ASSERT_TRUE(RunUntilChoosing(game));
      Tap(game->choicelist[second]->node());
    }
  }
};

TEST_F(CardGames, MemoryCardsAppearInColumnsTurnDownOnceAndFindTheTargets) {
  const auto game = Open(kMemory);
  ASSERT_TRUE(game);
  ASSERT_TRUE(RunUntil([game] { return game->choicelist.size() == 4; }));
  // Four cards: two columns 200 apart, two rows 100 apart, shown column by column at half a second a card.
  std::vector<int> order;
  std::vector<double> at;
  double now = 0;
  while (order.size() < 4 && now < 20) {
    RunFrames(1);
    now += 1 / 60.0;
    for (int i = 0; i < 4; ++i) {
      if (game->choicelist[i]->node().scale.x >= 1 && std::ranges::find(order, i) == order.end()) {
        order.push_back(i);
        at.push_back(now);
      }
    }
  }
  EXPECT_THAT(order, ElementsAre(0, 2, 1, 3));
  for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.5, 0.02);
  const auto place = [game](int i) { return game->choicelist[i]->node().localPosition(); };
  EXPECT_FLOAT_EQ(place(1).x - place(0).x, 380 + 200);
  EXPECT_FLOAT_EQ(place(0).y - place(2).y, 380 + 100);
  EXPECT_FLOAT_EQ(place(2).x, place(0).x);
  EXPECT_TRUE(game->RayCastMask->active());

  // The first voice speaks over the faces; a replay of it holds the turn back until 3 s after it ends.
  ASSERT_TRUE(RunUntil([game] { return Speaks(*game); }));
  ASSERT_TRUE(RunUntil([game] { return !Speaks(*game); }, 20));
  RunFor(1.5);
  Tap(game->Skeleton_sounds->node());
  EXPECT_TRUE(game->RayCastMask->active());
  ASSERT_TRUE(RunUntil([game] { return Speaks(*game); }));
  ASSERT_TRUE(RunUntil([game] { return !Speaks(*game); }, 20));
  const auto back = [game] { return game->choicelist[3]->cardBackImg->node().active(); };
  EXPECT_NEAR(Time(back), 3, 0.05);
  ASSERT_TRUE(RunUntilChoosing(game));
  EXPECT_TRUE(Speaks(*game));
  // Face down, the speaker says the second question, and the cards stay down.
  ASSERT_TRUE(RunUntil([game] { return !Speaks(*game); }, 20));
  Tap(game->Skeleton_sounds->node());
  RunFor(5);
  EXPECT_FALSE(std::ranges::any_of(game->choicelist, [](const auto& card) { return tween::IsTweening(card->node()); }));
  EXPECT_TRUE(
      std::ranges::all_of(game->choicelist, [](const auto& card) { return card->cardBackImg->node().active(); }));

  // A wrong card turns back after a second and can be picked again; the page has lost its first try.
  const Handle<ThinkV2Card> wrong = game->choicelist[Targets(*game, false).front()];
  Tap(wrong->node());
  EXPECT_FALSE(wrong->cardBackImg->node().active());
  EXPECT_NEAR(Time([wrong] { return wrong->cardBackImg->node().active(); }), 0.6 + 1, 0.05);
  ASSERT_TRUE(RunUntilChoosing(game));
  EXPECT_TRUE(wrong->button->interactable);
  EXPECT_FALSE(game->questrueonce);

  // A target stays up, starred and closed to taps.
  const Handle<ThinkV2Card> target = game->choicelist[Targets(*game).front()];
  Tap(target->node());
  // The speaker answers, but leaves the cards closed while the pick is judged.
  Tap(game->Skeleton_sounds->node());
  EXPECT_TRUE(game->RayCastMask->active());
  EXPECT_TRUE(Speaks(*game));
  ASSERT_TRUE(RunUntilChoosing(game));
  EXPECT_FALSE(target->cardBackImg->node().active());
  EXPECT_TRUE(target->Right_star->node().active());
  EXPECT_FALSE(target->button->interactable);
  Touch(*target);
  EXPECT_TRUE(game->isChoosing());
  EXPECT_FALSE(target->cardBackImg->node().active());

  // The last target ends the page: the next one has six cards in three columns 150 apart.
  Tap(game->choicelist[Targets(*game).back()]->node());
  ASSERT_TRUE(RunUntil([game] { return game->questotalnum == 1 && game->choicelist.size() == 6; }, 10));
  EXPECT_EQ(game->questruenum, 0);
  RunFor(1);
  EXPECT_FLOAT_EQ(game->choicelist[1]->node().localPosition().x - game->choicelist[0]->node().localPosition().x,
                  380 + 150);
}

TEST_F(CardGames, FaceUpPairsArePickedFromTheFirstWordAndShrinkAway) {
  const auto game = Open(kFaceUp);
  ASSERT_TRUE(game);
  EXPECT_FALSE(game->playsFaceDown());
  EXPECT_TRUE(game->RayCastMask->active());
  ASSERT_TRUE(RunUntil([game] { return Speaks(*game); }, 20));
  EXPECT_TRUE(game->isChoosing());
  const size_t first = 0, second = PartnerOf(*game, first);
  std::vector<Vec2> places;
  for (const auto& card : game->choicelist) places.push_back(card->node().localPosition());

  // The first pick stops the voice; the card cannot pair with itself, not even after the speaker spoke again.
  Tap(game->Skeleton_sounds->node());
  EXPECT_TRUE(game->isChoosing());
  Tap(game->choicelist[first]->node());
  EXPECT_FALSE(Speaks(*game));
  EXPECT_TRUE(game->choicelist[first]->optionselect->node().active());
  RunFrames(2);
  Touch(*game->choicelist[first]);
  RunFor(2);
  EXPECT_EQ(game->choicelist[first]->node().scale.x, 1);
  EXPECT_FALSE(game->choicelist[first]->Right_star->node().active());
  EXPECT_TRUE(game->isChoosing());

  Tap(game->choicelist[second]->node());
  EXPECT_TRUE(game->RayCastMask->active());
  EXPECT_TRUE(game->choicelist[second]->Right_star->node().active());
  EXPECT_NEAR(Time([game, second] { return game->choicelist[second]->node().scale.x == 0; }), 2, 0.05);
  ASSERT_TRUE(RunUntilChoosing(game));
  for (size_t i = 0; i < places.size(); ++i) {
    if (i == first || i == second) continue;
    EXPECT_EQ(game->choicelist[i]->node().localPosition(), places[i]) << i;
  }
}

TEST_F(CardGames, AWrongPairShakesAndIsReleasedAndFaceDownFindsStayUp) {
  const auto game = Open(kFaceDown);
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->playsFaceDown());
  ASSERT_TRUE(RunUntilChoosing(game));
  EXPECT_TRUE(
      std::ranges::all_of(game->choicelist, [](const auto& card) { return card->cardBackImg->node().active(); }));

  const size_t first = 0, other = PartnerOf(*game, first, false);
  const Handle<ThinkV2Card> a = game->choicelist[first], b = game->choicelist[other];
  Tap(a->node());
  ASSERT_TRUE(RunUntilChoosing(game));
  Tap(b->node());
  EXPECT_FALSE(game->isChoosing());
  // Turned face up, then -20°, +20° and back within 0.4 s.
  ASSERT_TRUE(RunUntil([b] { return std::remainder(b->node().rotation.z, 360.f) != 0; }));
  float lowest = 0, highest = 0;
  const double shaking = Time([&] {
    const float z = std::remainder(b->node().rotation.z, 360.f);
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
    return z == 0;
  });
  EXPECT_NEAR(shaking, 0.4, 0.05);
  EXPECT_NEAR(lowest, -20, 0.5);
  EXPECT_NEAR(highest, 20, 0.5);
  ASSERT_TRUE(RunUntilChoosing(game));
  EXPECT_TRUE(a->cardBackImg->node().active());
  EXPECT_TRUE(b->button->interactable);
  EXPECT_TRUE(a->options->node().active());
  EXPECT_FALSE(game->questrueonce);

  const size_t partner = PartnerOf(*game, first);
  Tap(a->node());
  ASSERT_TRUE(RunUntilChoosing(game));
  Tap(game->choicelist[partner]->node());
  ASSERT_TRUE(RunUntilChoosing(game));
  EXPECT_FALSE(a->cardBackImg->node().active());
  EXPECT_EQ(a->node().scale.x, 1);
  EXPECT_TRUE(a->Right_star->node().active());
  EXPECT_FALSE(a->button->interactable);
}

// The file an image shows, by the name its picture was loaded under; empty while it shows none.
std::string FileOn(const Image& image) { return image.sprite() ? image.sprite().texture->name : ""; }
std::string FileOf(const model::ImageFile& picture) {
  return std::filesystem::path(std::string(picture.localPath)).filename();
}

TEST_F(CardGames, EachPageShowsItsOwnFacesAndItsFirstEntrysBackOnCardsWithoutOne) {
  // Only each page's first entry keeps a back picture, as it stands before the cards are shuffled.
  auto backs = std::make_shared<std::vector<model::ImageFile>>();
  const auto game = Open(kFaceDown, [backs](model::QuesContent& content) {
    for (auto& page : content.pageList) {
      backs->push_back(page.connectList.front().thinkV2CardPic);
      for (size_t i = 1; i < page.connectList.size(); ++i) page.connectList[i].thinkV2CardPic = {};
    }
  });
  ASSERT_TRUE(game);
  ASSERT_EQ(backs->size(), 5u);
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(RunUntilChoosing(game));
    ASSERT_EQ(game->questotalnum, page);
    const std::string back = FileOf((*backs)[static_cast<size_t>(page)]);
    ASSERT_FALSE(back.empty()) << page;
    for (size_t i = 0; i < game->choicelist.size(); ++i) {
      const ThinkV2Card& card = *game->choicelist[i];
      EXPECT_EQ(FileOn(*card.options), FileOf(Entry(*game, i).thinkV2OptionPic)) << page << " " << i;
      EXPECT_EQ(FileOn(*card.cardBackImg), back) << page << " " << i;
    }
    PlayPage(game);
  }
}

TEST_F(CardGames, AFirstVoiceThatCannotBeHeardStillTurnsTheCardsDown) {
  // Nonsense of the voice's own size, as a garbled download leaves it.
  const auto game = Open(kMemory, [](model::QuesContent& content) {
    const std::filesystem::path voice(WithoutPrefix(content.pageList[0].topicAudioList[0].localPath, "file://"));
    EXPECT_TRUE(WriteFile(voice, std::string(FileSize(voice).value_or(1), 'x')));
  });
  ASSERT_TRUE(game);
  ASSERT_TRUE(RunUntilChoosing(game));
  EXPECT_TRUE(
      std::ranges::all_of(game->choicelist, [](const auto& card) { return card->cardBackImg->node().active(); }));
  PlayPage(game);
  EXPECT_EQ(game->questotalnum, 1);
  EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
}

class EachCardLevel : public CardGames, public WithParamInterface<Level> {};

TEST_P(EachCardLevel, OneSlipOnTheLastPageAloneGivesTwoStars) {
  const auto game = Open(GetParam());
  ASSERT_TRUE(game);
  for (int page = 0; page < 4; ++page) PlayPage(game);
  // Music that loops goes on past the memory game's end, which stops only the rest; the pair game ends in silence.
  AudioManager::Instance().BGMPlay(SoundEnum::GameBgm);
  const auto looping = [] {
    return std::ranges::any_of(demo::Visible<SoundSource>(),
                               [](const auto& each) { return each->loop && each->isPlaying(); });
  };
  ASSERT_TRUE(looping());
  PlayPage(game, true);
  // Before the end panel, which silences everything.
  ASSERT_TRUE(RunUntil([this] { return main().starNums != 0; }, 10));
  EXPECT_EQ(looping(), !game->judgesPairs());
  ASSERT_TRUE(RunUntil([this] { return !server.Requests("*/saveThinkV2Game").empty(); }, 10));
  EXPECT_EQ((*Json::Parse(server.Requests("*/saveThinkV2Game").front().body))["obtainStar"]["starOwn"].integer(), 2);
  EXPECT_EQ(game->questruenum, 4);
}

INSTANTIATE_TEST_SUITE_P(Levels, EachCardLevel, Values(kMemory, kFaceUp, kFaceDown), [](const auto& info) {
  return std::string(info.param.lesson == kMemory.lesson   ? "Memory"
                     : info.param.lesson == kFaceUp.lesson ? "FaceUp"
                                                           : "FaceDown");
});

TEST_F(CardGames, FivePairPagesWithoutASlipGiveThreeStars) {
  const auto game = Open(kFaceDown);
  ASSERT_TRUE(game);
  for (int page = 0; page < 5; ++page) PlayPage(game);
  ASSERT_TRUE(RunUntil([this] { return main().starNums != 0; }, 10));
  EXPECT_EQ(main().starNums, 3);
}

// A card game takes its buttons on once its opening show has loaded, with its first page: a tap on the return
// button while the show is still loading opens no dialog, one after it does.
TEST_F(CardGames, TheReturnButtonAnswersOnceTheOpeningShowHasLoaded) {
  StartLesson(kMemory.lesson);
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<ThinkingGameListV2>().empty(); }));
  const auto map = demo::Visible<ThinkingGameListV2>().front();
  ASSERT_TRUE(RunUntil([map] { return map->length > 0 && !map->raycastStatus; }));
  RunFrames(2);
  Tap(map->nodes[kMemory.month]->buttons[kMemory.sub]->node());
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<ThinkCardGameV2>().empty(); }, 30));
  const auto game = demo::Visible<ThinkCardGameV2>().front();
  // Its own pictures are there: the return button's and the speaker's.
  ASSERT_TRUE(RunUntil([game] { return bool(game->Skeleton_sounds->data()); }));
  ASSERT_TRUE(game->ReturnBtn->node().Get<Image>()->sprite());
  ASSERT_FALSE(game->Skeleton_openshow->data());
  // A quick tap, done before the show is there.
  Input& input = Get<Input>();
  const Vec2 button = demo::CenterOf(game->ReturnBtn->node());
  input.PointerDown(button);
  RunFrames(1);
  input.PointerUp(button);
  RunFrames(1);
  ASSERT_FALSE(game->Skeleton_openshow->data());
  const auto window = PauseWindow::Instance();
  ASSERT_TRUE(window);
  ASSERT_TRUE(RunUntil([game] { return bool(game->Skeleton_openshow->data()); }));
  RunFor(1);
  EXPECT_FALSE(window->isShown());
  Tap(game->ReturnBtn->node());
  EXPECT_TRUE(RunUntil([window] { return window->isShown(); }, 2));
}

// Each game is the component of its named object on its canvas, and each card knows it. The memory game logs the
// change of page alone, and only when another page follows; the pair game logs every pick, and every page's end with
// the pages done.
struct NamedGame {
  const char* object;
  const Level& level;
  const char* canvas;
};
const NamedGame kNamedGames[] = {{"MemoryThinkingGame", kMemory, "GameCanvasGame2"},
                                 {"PairThinkingGame", kFaceDown, "GameCanvasGame3"}};

class CardGameObject : public CardGames, public WithParamInterface<NamedGame> {};

TEST_P(CardGameObject, IsNamedKnownToItsCardsAndLogsItsPicksAndPagesAsItsGameDoes) {
  const NamedGame& each = GetParam();
  const auto game = Open(each.level);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->node().name, each.object);
  ASSERT_NE(game->node().parent(), nullptr);
  EXPECT_EQ(game->node().parent()->name, each.canvas);
  EXPECT_EQ(FindNode(each.object), &game->node());
  ASSERT_TRUE(RunUntilChoosing(game));
  for (const auto& card : game->choicelist) {
    if (const auto* memory = card->node().Get<MemoryThinkingV2Option>()) {
      EXPECT_EQ(memory->memorythinkgame.get(), game.get());
    } else {
      const auto* pair = card->node().Get<PairThinkingV2Option>();
      ASSERT_NE(pair, nullptr);
      EXPECT_EQ(pair->pairthinkgame.get(), game.get());
    }
  }
  log.clear();
  for (int page = 0; page < 5; ++page) PlayPage(game);
  ASSERT_TRUE(RunUntil([this] { return main().starNums != 0; }, 10));
  const auto lines = [this](std::string_view text) { return std::ranges::count(log, std::string(text)); };
  if (!game->judgesPairs()) {
    EXPECT_EQ(lines("切换下一题"), 4);
    EXPECT_EQ(lines("点击选项"), 0);
    EXPECT_FALSE(Logged("切换下一题1"));
  } else {
    // Every pick of the five pages: two cards for each pair.
    int picks = 0;
    for (const auto& page : game->content().pageList) picks += static_cast<int>(page.connectList.size());
    EXPECT_EQ(lines("点击选项"), picks);
    for (int done = 1; done <= 5; ++done) EXPECT_EQ(lines(fmt::format("切换下一题{}", done)), 1) << done;
    EXPECT_EQ(lines("切换下一题"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, CardGameObject, ValuesIn(kNamedGames),
                         [](const auto& info) { return std::string(info.param.object); });

// Levels whose pages could never end.
struct Unplayable {
  const char* name;
  const Level& level;
  std::function<void(model::QuesContent&)> change;
};
const Unplayable kUnplayable[] = {
    {"MemoryPageWithoutTarget", kMemory,
     [](model::QuesContent& content) {
       for (auto& card : content.pageList[2].connectList) card.isTransition = false;
     }},
    {"OddPairPage", kFaceUp, [](model::QuesContent& content) { content.pageList[0].connectList.pop_back(); }},
    {"CardWithoutPartner", kFaceUp,
     [](model::QuesContent& content) { content.pageList[4].connectList[0].connectNum = 9; }},
    {"UnknownCardType", kFaceDown, [](model::QuesContent& content) { content.cardType = "3"; }},
    {"FaceDownPageWithOneVoice", kFaceDown,
     [](model::QuesContent& content) { content.pageList[1].topicAudioList.pop_back(); }},
};

class UnplayableCardLevel : public CardGames, public WithParamInterface<Unplayable> {};

TEST_P(UnplayableCardLevel, IsRefusedAtOnce) {
  ASSERT_TRUE(Open(GetParam().level, GetParam().change));
  RunFor(1);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
  const auto dialog = PauseWindow::Instance();
  ASSERT_TRUE(dialog && dialog->isShown());
  EXPECT_EQ(std::string(dialog->quitTtext->text), "网络数据异常");
  EXPECT_THAT(Sent(UIEventCode::GameOverUIShow), IsEmpty());
  EXPECT_TRUE(demo::Visible<ThinkCardGameV2>().front()->choicelist.empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, UnplayableCardLevel, ValuesIn(kUnplayable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumbo
