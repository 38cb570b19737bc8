#include "engine/graphics/image.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

class Backgrounds : public ModuleTest {};

// A screen stands in a plain colour until the lesson's picture comes; the picture then shows in its own colours,
// not tinted by the colour that stood in for it.
TEST_F(Backgrounds, TheLessonsPicturesShowInTheirOwnColoursOnceTheyCome) {
  const std::pair<const char*, const char*> cases[] = {
      {"cnchar-park", "GameCanvas/gamebg"},
      {"park-first-6", "Canvas/BG"},
      {"park-first-6", "GameCanvasGame1/threeWordGame/bg"},
      {"park-first-6", "GameCanvasGame2/WordGameMulti/bg"},
      {"park-first-6", "GameCanvasGame3/WordGameDrive/mainpage/bgparent/bg1"},
      {"cnchar-course", "GameCanvasGame/ChinesecharacterChoice/bg"},
      {"challenge-race", "GameCanvas/gameparent/gameArea/Subjectbg"},
      {"phone-call", "FingerGuess/bg"},
  };
  for (const auto& [lesson, path] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", lesson, path));
    Reopen();
    StartLesson(lesson);
    StartChildren();
    Handle<Image> image;
    ASSERT_TRUE(RunUntil(
        [&] {
          const Node* node = FindNode(path);
          image = node && node->activeInTree() ? node->Get<Image>() : nullptr;
          return image && image->sprite();
        },
        120));
    EXPECT_EQ(image->color, kWhite);
  }
}

}  // namespace
}  // namespace tumbo
