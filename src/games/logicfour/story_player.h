// What the level map and the story list know of the story player, which comes in its own family and registers itself
// under the name "StoryPanel". Without one, a map plays no story and the list's stories open the ordinary dialog of a
// name that nobody registered.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"

namespace tumbo {

inline constexpr char kStoryPlayer[] = "StoryPanel";

class StoryPlayer : public ScreenBase {
 public:
  // Plays the story of that number, its place in Main::logicFourStoryDetails from 1; an automatic play can only be
  // skipped. Each closing raises AutoPlayAudio once.
  virtual void Init(int sort, bool isAuto) = 0;

  // The page picture, which an automatic play makes untouchable.
  Handle<Image> storyImg;
};

// The key that says the child has seen the story of the page the map shows: by the page in a preview, else by the
// block of ten levels reached and that block's month. A block past the list has no month.
std::string StorySeenKey(const Main& main, int page, bool previewMode, int passLevel);

}  // namespace tumbo
