/*
 * Takes one arithmetic question from entrance to exit. OnCreate hides both halves and has the
 * derived board read its question in SetUp; OnStart then refuses the question or brings the halves
 * in and asks it. Key events go to the derived Press until the shell counts the question as
 * answered. The derived board ends it by starting GameOver, which records the verdict, waits for
 * its sound and moves the halves out before the shell advances.
 */
#include "games/arithmetic/arithmetic_board.h"

#include "core/texture_cache.h"
#include "games/arithmetic/sum_field.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

constexpr float kOffStageX = 1500;
constexpr float kExitSeconds = 0.75f;

}  // namespace

void ArithmeticBoard::OnCreate() {
  GetMainInfo();
  main.currentScene = SceneIndex::GreatageTapGame;
  left->scale = {0, 0};
  inputBoard->position.x = kOffStageX;
  playable = SetUp();
  // A refused board binds nothing, so no key reaches Press and no audio event starts the entrance.
  if (playable) BindUIEvent({UIEventCode::ArithmeticSendMessage, UIEventCode::StartAudioPlayEnd});
}

void ArithmeticBoard::OnStart() {
  if (!playable) return RefuseQuestion();
  if (mainImg) ShowPicture(mainImg, testDetail().quesContents->topic, true);
  DispatchUIEvent(UIEventCode::Game_startAni);
  StartRoutine(MoveToScene());
}

void ArithmeticBoard::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == UIEventCode::StartAudioPlayEnd) {
    StartRoutine(StartAudioPlayEnd());
  } else if (!shell.isAnswered()) {
    Press(data.As<KeyModule>());
  }
}

Routine ArithmeticBoard::MoveToScene() {
  const Entrance way = entrance();
  if (main.bigAgeAniStop) {
    left->scale = {1, 1};
    inputBoard->position.x = way.keypadX;
  } else {
    tween::Scale(left, 1, way.growSeconds);
    // The scaling is not awaited and runs beside the slide, so Ask starts when the slide ends,
    // even if growSeconds is longer.
    co_await tween::MoveX(inputBoard, way.keypadX, way.slideSeconds);
  }
  co_await Ask();
}

Routine ArithmeticBoard::StartAudioPlayEnd() {
  co_await shell.alertPanel->BoardMoveUp();
  shell.alertPanel->alertMask->node().SetActive(false);
  co_await MoveToScene();
}

void ArithmeticBoard::Edit(LineEditor& line, const KeyModule& key, Text& shown) {
  if (key.toolType == ToolType::Delete) {
    line.Undo();
  } else if (const std::string_view complaint = line.InputText(key); !complaint.empty()) {
    DispatchUIEvent(UIEventCode::ShowErrorText, complaint);
  }
  shown.text = AsShown(line.text());
}

float ArithmeticBoard::PlayVerdict(bool right, float volume) {
  const SoundEnum sound = right ? SoundEnum::AnswerCorrect : SoundEnum::AnswerWrong;
  audioManager.PlayAudio(sound, false, volume);
  return audioManager.GetAudioPlayTime(sound);
}

Routine ArithmeticBoard::GameOver(bool right) {
  const QuesContent& content = testDetail().quesContents;
  if (right && mainImg && content.isAnswer == "1") ShowPicture(mainImg, content.answerTopic, true);
  shell.RecordAnswer(right);
  shell.BlockTouches(true);
  co_await Seconds(PlayVerdict(right));
  co_await MoveBackScene();
}

Routine ArithmeticBoard::MoveBackScene() {
  if (!main.bigAgeAniStop) {
    DispatchUIEvent(UIEventCode::CurrentGameEndAni);
    tween::Scale(left, 0, kExitSeconds);
    co_await tween::MoveX(inputBoard, kOffStageX, kExitSeconds);
  }
  // With bigAgeAniStop set nothing moves, and the shell advances at once.
  shell.Advance();
}

}  // namespace tumbo
