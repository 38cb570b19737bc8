/*
 * Puts one question on screen and judges the tap on it. LoadGametemplate picks the panel by the
 * question's subtype and starts InsOptions, which shuffles the choices, builds an option for each,
 * waits for their pictures and then connects the taps. OnOptionTap marks the tapped option and,
 * once its tween has ended, hands over to answerCorrect or answerWrong. QuesNumindex chooses the
 * question and shownTemplate the panel throughout, and the option list has to be empty before
 * LoadGametemplate runs, which QuesInits sees to.
 */
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "games/challenge/challenge_game.h"

namespace tumbo {

using namespace challenge;

namespace {

constexpr float kGrow = 1.1f, kGrowHalf = 0.5f;
constexpr Vec2 kShake{30, 0};
constexpr float kShakeSeconds = 1;
constexpr int kShakeVibrato = 6;
constexpr size_t kFewestForWrongStar = 5;
// Compared with > against an index that starts at 0, so the "last" look begins at index 9, the
// tenth question.
constexpr int kLastQuestions = 8;
constexpr Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

size_t AnimationCount(const SkeletonView& view) { return view.data() ? view.data()->animations.size() : 0; }

}  // namespace

void challengeGame::LoadGametemplate() {
  for (const Panel& panel : panels) {
    panel.panel->SetActive(false);
    if (panel.mainImg) panel.mainImg->SetSprite(Art("Common/Images/blank"));
  }
  if (!main.HasQuestion(QuesNumindex)) return;
  const TestDetails& question = main.testDetails[QuesNumindex];
  Log("模板类型====={}", std::string_view(question.subType));
  const Template* look = TemplateOf(question.subType);
  if (!look) return;
  // The place in kTemplates is also the place in panels, so both have to keep the same order.
  shownTemplate = static_cast<int>(look - std::begin(kTemplates));
  const Panel& panel = panels[shownTemplate];
  panel.panel->SetActive(true);
  // The tap on the previous question switched the layout off; without this the new options would
  // not be laid out.
  panel.layout->SetEnabled(true);
  StartRoutine(InsOptions(*look, panel), "InsOptions");
}

void challengeGame::topicResDownload(Handle<Image> mainPicture) {
  TestDetails& question = main.testDetails[QuesNumindex];
  topicId = std::to_string(question.id);
  Log("题目id========={}", topicId);
  QuesContent& content = question.quesContents;
  if (mainPicture && content.isAnswer == "1") LoadPicture(content.subpic, mainPicture);
  LoadPicture(content.explain, titleImg);
  // The shuffle reorders the question itself, so that what is shown and what is judged agree.
  auto& choices = content.choiceList;
  // Each place swaps with a random one from itself to the end. The upper bound passed is one past
  // the last index, so RandomInt has to exclude it.
  for (int i = 0; i < std::ssize(choices); ++i) std::swap(choices[i], choices[RandomInt(i, std::ssize(choices))]);
}

// The panel is copied because the routine runs on after LoadGametemplate has returned; the look
// may stay a reference, since it points into the constant template table.
Routine challengeGame::InsOptions(const Template& look, Panel panel) {
  topicResDownload(panel.mainImg);
  // Hidden until the last picture has come, so that the options appear together.
  panel.optionParent->SetActive(false);
  if (QuesNumindex > 0) PlayNarration();
  const QuesContent& content = main.testDetails[QuesNumindex].quesContents;
  Log("===========选项数量{}", content.choiceList.size());
  for (size_t i = 0; i < content.choiceList.size(); ++i) {
    if (Node* made = Instantiate(look.option, *panel.optionParent)) option.push_back(*made);
  }
  co_await NextFrame();
  // An answer that is no number becomes -1, which marks no option unless a choice has that key.
  const int answer = ParseInt(content.answer).value_or(-1);
  for (size_t i = 0; i < option.size() && i < ischoicesprlist.size(); ++i) {
    const model::ChoiceObj& choice = main.testDetails[QuesNumindex].quesContents->choiceList[i];
    auto* item = option[i]->Get<challengeOption>();
    HttpRequest::Instance().GetLocalTexture2D(choice.localPath, choice.size,
                                              {*item, [this, item, i](const TextureRef& texture) {
                                                 item->mainImg->SetSprite(Tools::CreateSprite(texture, true));
                                                 ischoicesprlist[i] = true;
                                               }});
    // OnOptionTap reads this name to tell the right option, so it is set before any tap is
    // connected.
    if (choice.key == answer) option[i]->name = "trueanswer";
    // Pictures are loaded one after another: the next request waits for the callback to raise this
    // flag.
    co_await Until([this, i] { return ischoicesprlist[i]; });
  }
  panel.optionParent->SetActive(true);
  for (int i = 0; i < std::ssize(option); ++i) {
    option[i]->Get<Button>()->onClick.Connect(*this, [this, i] { OnOptionTap(i); });
  }
}

void challengeGame::OnOptionTap(int index) {
  if (index >= std::ssize(option) || !option[index] || shownTemplate < 0) return;
  // The options keep their places while one of them moves, until the next question.
  panels[shownTemplate].layout->SetEnabled(false);
  starappear();
  audioManager.StopClipsWithoutBGM();
  StopRoutine("AudioOver");
  Skeleton_sounds->PlayEmpty();
  istitleCount = true;
  RayCastMask->SetActive(true);
  optionSrc = option[index]->Get<challengeOption>();
  // Further taps stop here until Reopen or QuesInits clears the flag, so that one answer is not
  // judged twice.
  if (isclickfeek) return;
  isclickfeek = true;
  const Handle<Node> tapped = option[index];
  challengeOption& item = *optionSrc;
  item.resultImg->node().SetActive(true);
  if (tapped->name == "trueanswer") {
    // Has to come before the colour, because it points Userprogres at this question's cell.
    ProgressChange();
    Userprogres->color = kGreen;
    item.resultImg->SetSprite(right);
    item.checkmarkImg->color = right_Color;
    audioManager.PlayAudio(SoundEnum::bigchallenge_correct);
    tween::Scale(tapped, kGrow, kGrowHalf).Ease(Ease::InOutQuad).Loops(2, Yoyo).OnComplete(*this, [this] {
      StartRoutine(answerCorrect(), "answerCorrect");
    });
    return;
  }
  // In the other modes the child may try again, so the cell is left uncoloured.
  if (ModeOf(ischangeques) == Mode::EndsQuestion) {
    ProgressChange();
    Userprogres->color = kRed;
  }
  item.resultImg->SetSprite(wrong);
  item.checkmarkImg->color = wrong_Color;
  audioManager.PlayAudio(SoundEnum::bigchallenge_wrong);
  wrongShake = tween::PunchPosition(tapped, kShake, kShakeSeconds, kShakeVibrato, 1).OnComplete(*this, [this] {
    answerWrong();
  });
  if (AnimationCount(*Skeleton_starUser) >= kFewestForWrongStar) {
    Skeleton_starUser->Play(QuesNumindex > kLastQuestions ? "wronglast" : "wrong");
  }
}

}  // namespace tumbo
