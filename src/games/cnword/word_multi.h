// The multi-select word game of both parks: five turns on one question, in each of which the child switches on every
// tile that shows a right word. A progress character walks one step on for each right turn. The first park fetches
// each next turn while one is played; the revamped park plays on from what is on disk and records the learned word.
#pragma once

#include "core/model/content_records.h"
#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/cnword/word_park.h"
#include "games/cnword/word_rules.h"

namespace tumbo {

class Button;
class Text;
class Toggle;
class MainGameWordMulti;

namespace cnword {

inline constexpr int kMultiTurns = 5;

// The turn's options: every right one and `quantity` minus as many wrong ones drawn from `wrong`, shuffled.
std::vector<model::Wordoptionlist> DrawTurn(const std::vector<model::Wordoptionlist>& right,
                                            std::vector<model::Wordoptionlist> wrong, int quantity);

// Whether the question and level hold enough to play five turns.
bool MultiPlayable(const QuesContent& question, const QuesContent& level);

// The tip that comes 20 s after the question voice, once a screen. Stopped during its wait, it plays at once when it
// is started again; a verdict before it has begun cancels it.
class MultiTip {
 public:
  static constexpr float kWait = 20;
  enum class State { Idle, Waiting, Interrupted, Ended };

  void Start();
  void Stop() {
    if (state == State::Waiting) state = State::Interrupted;
  }
  // A verdict: the tip is no longer wanted, unless it has been waiting already.
  void Cancel() {
    cancelled = true;
    Stop();
  }
  // Gives true in the step in which the tip is to play.
  bool Advance(float seconds);
  State state = State::Idle;

 private:
  bool cancelled = false, due = false;
  float left = kWait;
};

}  // namespace cnword

// A tile of the multi-select game: a word to switch on and off, and the verdict it shows once the turn is judged.
class WordOptionsMulti : public ScreenBase {
 public:
  Handle<Toggle> toggle;
  Handle<Image> bg, resultImg;
  Handle<Text> wordtext;
  Handle<SkeletonView> rightStar;
  Handle<MainGameWordMulti> mainwordmulti;
  std::string key;
  bool rightKey = false, beSelected = false;

  void Init(int index);
  void ChangeState(bool isOn);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;
  Routine Answerjudgment(std::vector<std::string> right);
  Routine GameOverAni(bool answerRight);

 protected:
  void OnCreate() override;

 private:
  Routine WaitBg(bool isOn);
};

class MainGameWordMulti : public ScreenBase {
 public:
  const cnword::WordPark& park;

  Handle<Node> loadpage, initialpage, mainpage, gameparent, optionParent, RayCastMask, countimg, countkuang;
  Handle<Node> topmask, belowmask, leftmask, rightmask;
  Handle<Image> bg, initialbg, thumkuang, thumbnailimg, wordcardImage;
  Handle<Button> btn_letgo, wordcard, ReturnBtn, soundButton;
  Handle<Text> letgo_text, describeText, cardtext, countText;
  Handle<SkeletonView> Skeleton_jw, Skeleton_bg, Skeleton_feedback, Skeleton_sounds;

  std::vector<model::Wordoptionlist> choiceList;
  std::vector<std::string> answerList, alreadySelectList;
  std::vector<Handle<WordOptionsMulti>> option;
  int trueindex = 0;
  bool isanswfalse = false;
  // Set by the first judgement of a turn, after which neither tiles nor countdown judge again.
  bool judged = false, verdictTaken = false;
  // The turn's tiles are there to hear its judgement.
  bool tilesMade = false;
  int counttime = 0, initcounttime = 3;
  float downtime = 0, initdowntime = 0;
  bool iscount = false, isinitcount = false, isquecount = false;
  cnword::MultiTip tip;
  SkeletonRef skeletonDataAsset;
  float ratio = 1;

  WordLevelProgress& Progress() const { return park.Progress(); }
  // Sends the turn's answer to the tiles, once a turn.
  void Judge();
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  explicit MainGameWordMulti(const cnword::WordPark& park) : park(park) {}
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool wired = false;
  int playing = 0;

  void gameInits();
  Routine gamefileFirst();
  Routine Resgamefile();
  void PlaytitltSound();
  Routine CountTime(float seconds);
  void InitCountEnd();
  Routine InsOptions();
  Routine timuSound(float delay);
  Routine stopdoundsAnim(float delay);
  void ReplayQuestion();
  void LoadNextRes();
  Routine ChoiceAnsw();
  Routine ChoiceFalse();
  void ChoiceAudio(const JsonList<model::SoundData>& voices, const std::string& followUp);
  void CurrQuestopic();
  Routine jumpacene();
  void Inits();
  void EndLevel();
  Routine GetStarNum();
  void StopCountdown();
  void StartCountdown();
  std::string BundleFile(std::string_view bundle) const;
};

class MainGameWordMulti1 : public MainGameWordMulti {
 public:
  MainGameWordMulti1() : MainGameWordMulti(cnword::kFirstPark) {}
};

class MainGameWordMultiV2 : public MainGameWordMulti {
 public:
  MainGameWordMultiV2() : MainGameWordMulti(cnword::kRevampedPark) {}
};

// The canvas of the game, for the word-game scene of `park`.
Handle<Node> BuildMultiCanvas(Builder scene, const cnword::WordPark& park);
void BuildWordOptionMulti(Builder root);

}  // namespace tumbo
