/*
 * Checks how a game screen moves from one question to the next, and the event binding and theme
 * lookup that screens share. Begin registers scenes that each hold a Game, fills
 * main().testDetails with question types and opens the first scene. FinishQuestion then asks the
 * current Game to go on, and the test reads the scene name and the events sent. When questions are
 * loaded one by one, a loader stub is added and the test plays the downloader by setting flags in
 * main().
 */
#include "engine/io/store.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using namespace testing;
using enum UIEventCode;

struct Game : SingletonBaseUI<Game> {
  int heard = 0;

  // The main info is fetched before the routine starts.
  void OnStart() override {
    GetMainInfo();
    StartRoutine(NextLevelResLoad());
  }
  void ExecuteUIEvent(UIEventCode, const EventData&) override { ++heard; }
};

struct Loader : Component {};

class ScreenTest : public ModuleTest {
 protected:
  // Opens the first question of a lesson with these question types.
  void Begin(std::initializer_list<const char*> types, bool oneByOne = false) {
    // The same Game sits in each scene, so Game::Instance() can be used after a change of scene
    // without knowing which one is open.
    for (const char* name : {"DragGame", "SingleChoice", "EndScene"}) {
      AddScene(name, [](Node& root) { root.AddChild("Game").Add<Game>(); });
    }
    // The stub takes the name of the real loader, so nothing is downloaded and only its presence
    // on the node can be tested.
    Get<Registry>().AddComponent<Loader>("NetWorkLoadEveryLevel");
    main().isSpecialTheme = "0";
    main().isEveryLevelDownload = oneByOne;
    for (const char* type : types) main().testDetails.emplace_back().quesType = type;
    OpenScene("DragGame");
  }

  void FinishQuestion(double seconds = 0.1) {
    Game::Instance()->GameEndOrNextScene();
    RunFor(seconds);
  }
};

// With theme "0" the end of the second and last question shows the end panel in the same scene;
// with "4" the same step opens EndScene.
TEST_F(ScreenTest, QuestionsFollowEachOtherUpToTheEndPanelOrTheEndScene) {
  Begin({"1", "2"});
  FinishQuestion();
  EXPECT_EQ(scene(), "SingleChoice");
  EXPECT_EQ(Game::Instance()->testDetail().quesType, "2");
  EXPECT_EQ(main().upLoadBI.gameNo, "2");

  FinishQuestion();
  EXPECT_EQ(scene(), "SingleChoice");
  EXPECT_THAT(Sent(GameOverUIShow), SizeIs(1));

  main().isSpecialTheme = "4";
  FinishQuestion();
  EXPECT_EQ(scene(), "EndScene");
}

// The three questions after the first fail differently: a type that is no number, a type without a
// scene, and a type whose scene name is replaced by one that was not added. Each step sends one
// error, and the first scene stays open.
TEST_F(ScreenTest, AQuestionThatNoSceneCanPlayEndsInTheErrorDialog) {
  Begin({"1", "x", "99", "3"});
  main().sceneName[3] = "NobodyRegisteredThis";
  for (int i = 0; i < 3; ++i) FinishQuestion();
  EXPECT_EQ(scene(), "DragGame");
  EXPECT_THAT(Sent(NetErrorQuit), SizeIs(3));
}

TEST_F(ScreenTest, TheNextQuestionWaitsForItsFiles) {
  Begin({"1", "2"}, true);
  FinishQuestion(5);
  EXPECT_TRUE(Game::Instance()->node().Get<Loader>());
  EXPECT_EQ(main().downloadNum, 2);
  EXPECT_THAT(Sent(NextLevelLoadShow), SizeIs(1));

  main().downloadNextSucceedAndRight = true;
  // The success flag does not switch the scene at once: after 0.15 s the old one is still there,
  // and within another second the new one has opened without the loader.
  RunFor(0.15);
  EXPECT_EQ(scene(), "DragGame");
  RunFor(1);
  EXPECT_EQ(scene(), "SingleChoice");
  EXPECT_FALSE(Game::Instance()->node().Get<Loader>());

  // There is no question left to wait for, so the loading window is not shown a second time and
  // downloadNum is back at 1.
  FinishQuestion(0.3);
  EXPECT_THAT(Sent(NextLevelLoadShow), SizeIs(1));
  EXPECT_THAT(Sent(GameOverUIShow), SizeIs(1));
  EXPECT_EQ(main().downloadNum, 1);
}

TEST_F(ScreenTest, ADownloadThatFailsDuringTheWaitEndsTheRun) {
  Begin({"1", "2"}, true);
  FinishQuestion(5);
  main().isNextDownloadError = true;
  RunFor(1.1);
  EXPECT_THAT(Texts(ErrorForceQuit), ElementsAre("关卡数据加载异常"));
}

// The second binding is ignored as a whole, so StarMove is not heard and the count is 1. Only
// after RemoveUIEvent does a new binding take effect, which adds one more for StarMove.
TEST_F(ScreenTest, OnlyTheFirstBindingCounts) {
  Game& game = Spawn<Game>();
  game.BindUIEvent({NextQues});
  game.BindUIEvent({NextQues, StarMove});
  for (const UIEventCode code : {NextQues, StarMove}) DispatchUIEvent(code);
  EXPECT_EQ(game.heard, 1);

  game.RemoveUIEvent({NextQues});
  game.BindUIEvent({StarMove});
  for (const UIEventCode code : {NextQues, StarMove}) DispatchUIEvent(code);
  EXPECT_EQ(game.heard, 2);
}

TEST_F(ScreenTest, AnAnswerMarksItsTemplateAsPlayed) {
  Game& game = Spawn<Game>();
  main().curr_quesType = "5";
  // The order matters, since the mark stays in the preferences: subtype "1" must be tried while it
  // is still unset.
  for (const std::string subType : {"1", "2"}) {
    main().curr_subType = subType;
    game.UploadBI();
    EXPECT_EQ(Prefs().Has("ArithmeticGame"), subType == "2");
  }
}

// The edition is matched as text, so "07" is not "7". The other rows change the server or the
// table of a listed theme, which is enough to miss it.
TEST_F(ScreenTest, ThemesAreLookedUpByServerAndTable) {
  const struct {
    const char *family, *server, *table, *edition, *theme;
    bool listed;
  } cases[] = {
      {"bookGame", "2", "1", "7", "143", true},    {"bookGame", "0", "1", "7", "143", false},
      {"bookGame", "2", "2", "7", "143", false},   {"bookGame", "2", "1", "07", "143", false},
      {"wordGame", "5", "0", "5", "15", true},     {"logicFourGame", "5", "0", "6", "13", false},
      {"ThinkingGame", "1", "0", "3", "49", true}, {"ThinkingGame", "1", "3", "3", "49", false},
  };
  for (const auto& c : cases) {
    main().versionName = c.edition;
    main().themeId = c.theme;
    // The loop variable is a reference into the array, so the subtraction gives the row's index
    // for the message.
    EXPECT_EQ(GameThemeType(c.family, c.server, c.table), c.listed) << &c - cases;
  }
}

}  // namespace
}  // namespace tumbo
