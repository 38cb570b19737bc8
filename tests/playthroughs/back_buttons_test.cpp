#include <functional>

#include "books/reader/new_picture_manager.h"
#include "books/reader/picture_manager.h"
#include "games/cnchar/park/achievement.h"
#include "games/cnchar/park/select_level.h"
#include "games/cnchar/test/newer_test.h"
#include "games/cnchar/test/older_test.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

class BackButtons : public ModuleTest {};

struct BackCase {
  const char* lesson;
  const char* scene;
  std::function<Handle<Node>()> button;
  // The screen to go on to from the lesson's first.
  std::function<void()> goOn = {};
};

// The games' return button is some 135 pixels wide on a phone and on a pad; the screens around them that scale their
// own back button to the screen's width are given a base size that makes theirs as large on a pad.
TEST_F(BackButtons, EachScreensBackButtonIsAsLargeAsTheGamesOnAPhoneAndAPad) {
  const BackCase cases[] = {
      {"cnchar-park", "ChineseCharacterSelectLevel",
       []() -> Handle<Node> { return ChineseCharacterSelectLevelManager::Instance()->returnButton->node(); }},
      {"cnchar-park", "ChineseCharacterAchievement_2409",
       []() -> Handle<Node> { return ChineseCharacterAchievementManager::Instance()->returnBtn->node(); },
       [] { ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit(); }},
      {"cnchar-test", "ChineseCharacterTestGame2",
       []() -> Handle<Node> { return ChineseCharacterGame2::Instance()->returnBtnNode; }},
      {"cnchar-test-older", "ChineseCharacterTestGame",
       []() -> Handle<Node> { return ChineseCharacterGame::Instance()->returnBtnNode; }},
      {"book-flow1", "NewPictureBook",
       []() -> Handle<Node> { return NewPictureManager::Instance()->returnBtn->node(); }},
      {"book-older", "PictureBook", []() -> Handle<Node> { return PictureManager::Instance()->returnBtn->node(); }},
  };
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    for (const BackCase& c : cases) {
      SCOPED_TRACE(fmt::format("{} {}", c.scene, screen.width));
      settings.screen = screen;
      Reopen();
      StartLesson(c.lesson);
      if (c.goOn) {
        ASSERT_TRUE(RunUntilScene("ChineseCharacterSelectLevel", 30));
        RunFor(1);
        c.goOn();
      }
      ASSERT_TRUE(RunUntilScene(c.scene, 30));
      RunFor(2);
      const Handle<Node> back = c.button();
      ASSERT_TRUE(back && back->activeInTree());
      const Rect drawn = back->worldBounds();
      // As large as the games' on a pad, a little larger on a phone, and clear of the screen's corner.
      const auto [least, most] = screen.width == 2048 ? std::pair{131.f, 140.f} : std::pair{131.f, 160.f};
      EXPECT_GE(drawn.size.x, least);
      EXPECT_LE(drawn.size.x, most);
      EXPECT_FLOAT_EQ(drawn.size.y, drawn.size.x);
      EXPECT_GE(drawn.min.x, 40);
      EXPECT_LE(drawn.max().y, screen.height - 40);
    }
  }
}

}  // namespace
}  // namespace tumbo
