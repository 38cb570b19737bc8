// The paged read-aloud game. On each page the child hears a line and records it; a last page may join the recordings
// into one. On the first run a hand and a voice lead through every button. It reports no answer, and ends the lesson.
#pragma once

#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/record/page_recorder.h"

namespace tumbo {

class GameController : public ScreenBase {
 public:
  Handle<Image> gameBG, guideHand;
  Handle<Text> GuShitext;
  Handle<Button> backButton, ClickrecordButton, BoFangButton, NextButton, ButtonAngin;
  Handle<Button> Example1, Example;  // Both play the model reading: one by the horn, one by the volume sign.
  Handle<PageRecorder> recorder;
  Handle<Node> awardanimation, RecordRequest;

  int page() const { return numberPag; }
  // The first page is always shown as a reading page: with a page count below one it is no joining page, whose play
  // button would join no page and leave the first page's guide without its way on to next.
  bool isSynthesisPage() const { return numberPag > 0 && numberPag == QuestionNumber; }
  bool isPlayingBack() const { return IsRoutineRunning(kPlayback) && !playbackPaused; }

  // Scrolls a long line past its place, again and again, until the page is turned.
  Routine PaoMaDeng();
  // Announces the task with a title card, on the lesson's first question.
  Routine tryPanel();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  enum class Guide { FirstPage, Synthesis, Again };
  using Buttons = std::initializer_list<Handle<Button>>;

  static constexpr char kVoice[] = "Voice", kPlayback[] = "Playback";

  // Pages.
  bool initData();
  void BindButtons();
  Handle<SkeletonView> MakeHorn();
  void AnimationLoading();
  Routine Begin();
  Routine CheckRecordRight();
  bool ShowPage();
  void ImageLoad();
  Routine LearnRecordTime();
  Routine zujiankongzhi();
  void OnClickNextButton();
  void ShowSynthesisPage();
  void onClickAgain();
  Routine Leave(std::string scene);
  const model::PageList& CurrentPage() const { return testDetail().quesContents->pageList.at(numberPag); }

  // Voices, buttons and the guide.
  void Speak(Routine voice);
  void Hush();
  Routine Say(std::string url);
  Routine SayOnly(const JsonList<model::RecordSoundVLK>& sounds, std::string_view whenMissing);
  Routine ReadModel(Handle<SkeletonView> sign);
  static void AssemblyAvailable(bool enable, Buttons buttons);
  void ShowPlayButton();
  bool Needs(Guide guide) const;
  void MarkDone(Guide guide) const;
  bool IsGuiding() const { return numberPag == 0 && Needs(Guide::FirstPage); }
  void Point(const Button& target, int prompt);
  void GuideHandShow(const Node& target);
  void HideHand() { guideHand->node().SetActive(false); }

  // Recording and playback.
  void LyButton();
  void OnClickLyButton();
  Routine awardIE();
  void PressPlay();
  void PressHorn();
  void StopPlayback();
  Routine PlayPage();
  Routine JoinPages();
  Routine PlayAll();
  Routine PlaySEClipVLK(ClipRef clip);

  std::optional<PageFiles> files;
  Handle<SoundSource> audioSource, lyaudioSource;  // For what the game says, and for the child's recordings.
  Handle<SkeletonView> SuonaAnim1, SuonaAnim, AwardAnimation;
  int numberPag = 0, QuestionNumber = 0;
  bool hechengye = true;  // A synthesis page follows the reading pages.
  float recordTime = 0;   // Of the page's model reading.
  bool playbackPaused = false;
  RoutineHandle joining;
  ClipRef joined;
};

}  // namespace tumbo
