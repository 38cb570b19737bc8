// The board of a three-tile choice about Chinese characters: a question picture that speaks, a speaker, three tiles,
// a mark for each of a level's three questions, and a main figure that answers every tap. The games that play on it
// differ only in where their questions and progress come from and what a verdict leads to, so each is a row of
// `BoardRow` and a controller derived from `ThreeTileBoard`.
//
//   struct MyChoice : ThreeTileBoard {
//     MyChoice() : ThreeTileBoard(cnword::kWordChoice) {}
//   };
//   BuildThreeTileBoard(canvas.Child("threeWordGame", kFill), canvas.node().Add<MyChoice>());
#pragma once

#include <array>

#include "core/cn_data.h"
#include "core/event_codes.h"
#include "core/model/ques_content.h"
#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/cnword/word_rules.h"

namespace tumbo {

class Button;
class Text;
class ThreeTileBoard;

namespace cnword {

// How one game on the board differs from the others.
struct BoardRow {
  std::string_view tileTemplate;    // Made three times under `optionParent`.
  bool backgroundAnimation = true;  // The looping scenery of "action_wordbg" behind the board.
  bool pictureTiles = false;        // A tile shows a picture of its choice in place of a word.
  UIEventCode returnEvent = UIEventCode::LogicFourShowPauseWindow;  // What the return button asks for.
  bool returnData = false;                                          // Sent with it; false opens the word pause window.
  // An answer pauses every source, the music too, rather than stopping them all.
  bool pausesSources = false;
};

inline constexpr BoardRow kWordChoice{.tileTemplate = "WordGame/Wordoption"};
inline constexpr BoardRow kWordChoiceV2{.tileTemplate = "WordGame/WordoptionV2"};
// The course's character choice: picture tiles, no scenery, and the course's quit dialog.
inline constexpr BoardRow kCourseChoice{.tileTemplate = "WordGame/WordoptionCourse",
                                        .backgroundAnimation = false,
                                        .pictureTiles = true,
                                        .returnEvent = UIEventCode::QuitShowAni,
                                        .pausesSources = true};

// The bundles and the skeleton in each, for the scenery and the four feedback figures.
inline constexpr std::string_view kBackgroundBundle = "action_wordbg", kBackgroundSkeleton = "BGanimation_SkeletonData";
inline constexpr std::array<std::string_view, 4> kFeedbackBundles = {"action_wordfbmain", "action_wordfb1",
                                                                     "action_wordfb2", "action_wordfb3"};
inline constexpr std::string_view kFeedbackSkeleton = "feedback1_SkeletonData";

}  // namespace cnword

// One tile: its own picture, the word or picture of its choice, and the mark that a tap reveals. The right tile's
// object is named "trueanswer".
class WordOptions : public ScreenBase {
 public:
  static constexpr std::string_view kRightName = "trueanswer";

  Handle<Button> button;
  Handle<Image> picture, choice, wordfeed;
  Handle<Text> wordtext;
  Handle<ThreeTileBoard> board;

  // Gives the mark the wrong sign until the game says otherwise.
  void LoadSource();
  Routine ClickEnd();
  bool isRight() const { return node().name == kRightName; }

 protected:
  void OnCreate() override;
  void OnStart() override;
};

class ThreeTileBoard : public ScreenBase {
 public:
  Handle<Node> loadpage, gameparent, optionParent, RayCastMask, topmask, belowmask, leftmask, rightmask;
  Handle<Image> bg, titlemapimg, titkuang;
  Handle<Button> titlemapimgkuang, ReturnBtn, speaker;
  Handle<SkeletonView> Skeleton_jw, Skeleton_bg, Skeleton_feedback4, Skeleton_sounds;
  std::array<Handle<SkeletonView>, 3> marks;  // The first, second and third question's.

  std::vector<std::string> choiceList;
  std::string answer;
  std::vector<Handle<WordOptions>> option;
  Sprite optiontrue, optionfalse;
  float ratio = 1;

  const cnword::BoardRow& row;

  // Gives `view` the skeleton `asset` of the bundle `file`, which is closed at once. Logs and leaves the view empty
  // when the bundle cannot be read.
  static void getABPack(const std::string& file, std::string_view asset, SkeletonView& view);
  // Waits for the unpacked bundle `file`, a few seconds at most, and gives `view` its skeleton `asset`. A bundle that
  // does not come, or that lacks the skeleton, stops `game` behind the data dialog, and the routine gives false.
  static Task<bool> LoadFigure(Handle<ScreenBase> game, std::string file, std::string asset, Handle<SkeletonView> view);

  // What the level shares: the tiles' own picture, the tap's sound and the feedback voices.
  virtual const QuesContent& LevelContent() const { return main.quesContents; }
  // The current question.
  virtual const QuesContent& Question() const { return testDetail().quesContents; }

 protected:
  explicit ThreeTileBoard(const cnword::BoardRow& row) : row(row) {}

  // Scales the board by `ratio` and sizes the four masks around it.
  void AdaptationPhoneAndPad();
  // The return button, the speaker and the picture frame, once their art is in.
  Routine WireButtons();

  // Shows the question's picture frames or hides them; the speaker stays where it stands.
  void ShowTitle(bool titled);
  // The question's voice, after `intro` when there is one. The speaker moves while it speaks.
  void PlaytitltSound(std::string intro = {});
  Routine timuSound(float seconds);
  Routine stopdoundsAnim(float seconds);
  // A tap on the picture or the speaker: the voice again, at once, and only once.
  void ReplayQuestion();

  // Every figure idles, and the marks of the questions already played show how they went.
  void RestoreMarks(const WordLevelProgress& progress);
  // The verdict on the current question: the feedback voices, its mark and the main figure. Gives the main figure's
  // playback, whose end leads on.
  Playback ShowVerdict(bool right, WordLevelProgress& progress);

  // Makes the three tiles and gives them `choiceList`; the one that shows `answer` is the right one.
  Routine InsOptions();
  void optionassignment();

  // Where to put the picture when a failure leaves the board.
  void ShowReturnPicture();

 private:
  void PlayVoices(const JsonList<model::SoundData>& voices);
};

// Builds the board under `root`, a full-screen child of a canvas, and hands its parts to `board`.
void BuildThreeTileBoard(Builder root, ThreeTileBoard& board);

// The tile template of a row, for the registry.
void BuildWordOption(Builder root);

}  // namespace tumbo
