/*
 * Builds the nodes of the end screen and runs the behaviour its users share: revealing the panel,
 * popping up the stars, the button presses and the count-down that takes the next step by itself.
 * Build makes the tree hidden, and Show or Reveal turns it on. Two flags then steer it: a press
 * sets `chosen`, after which no count-down starts, and Leave sets `leaving`, after which presses
 * do nothing either. Restart and Replay both pass through Leave before the start message is sent
 * again.
 */
#include "ui/ending/end_stage.h"

#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/tween/tween.h"
#include "ui/hand_back.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

const ImageLook kFitted{.mode = ImageMode::Fit};

constexpr Place kStarPlaces[] = {
    {.at = {-370, 400}, .size = {270, 270}, .angle = 14, .hidden = true},
    {.at = {0, 465}, .size = {310, 310}, .hidden = true},
    {.at = {370, 400}, .size = {270, 270}, .angle = -14, .hidden = true},
};
constexpr float kStarSwell = 1.5f, kStarSwellSeconds = 0.2f;

constexpr Vec2 kMascotSize{560, 560};
constexpr Vec2 kMascotAnchor{0.5f, 0.45f};
constexpr float kPadMascotScale = 1.35f;

constexpr Place kButtonPlace{.size = {500, 156}};
constexpr Vec2 kButtonRowAnchor{0.52f, 0};
// The padding brings the pair back to the middle of the screen.
constexpr LayoutLook kButtonRow{.spacing = {90, 0}, .padding = {.right = 110}};
constexpr float kButtonRowScale = 1.1f;
constexpr Vec2 kReturnAnchor{0.06f, 0.88f};

// The last digit stays a moment longer.
constexpr float kFaceSeconds[] = {0, 1.2f, 1, 1};

// The row's y from its anchor, before valueAdapt: 150 on a phone and 200 elsewhere, or 250 and 320
// in a poster lesson whose unitMark is "4".
float ButtonRowHeight(const HostParams& lesson) {
  const bool underPoster = IsPosterLesson(lesson) && lesson.unitMark == "4";
  if (Tools::IsPhone()) return underPoster ? 250 : 150;
  return underPoster ? 320 : 200;
}

}  // namespace

Handle<EndStage> EndStage::Build(Builder root) {
  auto& stage = root.Add<EndStage>();
  stage.mask = root.Blocker("Mask", kFillHidden);
  const auto panel = root.Image("GameOver", kFillHidden, {.color = Color::Bytes(255, 250, 230)});
  stage.gameOverPanel = panel;
  stage.party = panel.Image("Party", kFill, {.art = "ending/party", .mode = ImageMode::Cover});

  const auto group = panel.Child("SmallAge", kFill);
  stage.smallAgeTrans = group;
  stage.tumboImg = group.Image("Tumbo", {.size = kMascotSize}, kFitted);
  for (size_t i = 0; i < stage.stars.size(); ++i) {
    stage.stars[i] = group.Image(fmt::format("Star{}", i + 1), kStarPlaces[i]);
  }
  const auto buttons =
      group.Row("Buttons", {.size = {1200, 160}, .scale = kButtonRowScale, .hidden = true}, kButtonRow);
  stage.btns = buttons;
  stage.restartBtn = buttons.Button("Restart", kButtonPlace, kFitted);
  stage.nextBtn = buttons.Button("Next", kButtonPlace, kFitted);
  stage.returnBtn = panel.Button("ReturnBtn", {.size = {170, 170}, .hidden = true}, kFitted);

  stage.endMask = BuildEndMask(root);
  // Comes after every button, star and row is made, since it works through the handles filled in
  // above.
  stage.FitToScreen();
  return stage;
}

void EndStage::FitToScreen() {
  for (const auto& star : stars) Tools::RectAndPositionAdapt(star->node());
  for (const auto& button : {restartBtn, nextBtn, returnBtn}) Tools::RectAdapt(button->node());
  AnchorAt(returnBtn->node(), kReturnAnchor);

  Tools::RectAdapt(*tumboImg);
  AnchorAt(*tumboImg, kMascotAnchor);
  // Assigned after RectAdapt, so this is the scale that stays on anything but a phone.
  if (!Tools::IsPhone()) tumboImg->scale = Vec2(kPadMascotScale);

  Tools::RectAdapt(*btns);
  Tools::LayoutAdapt(*btns);
  AnchorAt(*btns, kButtonRowAnchor);
  btns->position.y = Tools::valueAdapt(ButtonRowHeight(main));
}

// The next button gets no picture here. Its face changes with the situation and is set through
// ShowFace.
void EndStage::OnCreate() {
  const auto& art = LoadResources::ins();
  ShowWhenLoaded(tumboImg->Get<Image>(), art.BigAgeEnd);
  ShowWhenLoaded(restartBtn->node().Get<Image>(), art.restart);
  ShowWhenLoaded(returnBtn->node().Get<Image>(), art.CloseBack);
}

void AnnounceGameOver() {
  Main& main = Main::Instance();
  // Noted before the events go out, so that their listeners already find the end time in Main.
  main.gameEndTime = Tools::GetTimeStamp(false);
  Log("游戏结束时间戳={}", main.gameEndTime);
  DispatchUIEvent(UIEventCode::GameShowEndPanel);
  DispatchUIEvent(UIEventCode::CloseRemind);
  Log("停止所有音频");
  AudioManager::Instance().StopAllClips();
}

void EndStage::ShowCourseBackground() {
  gameOverPanel->color = kWhite;
  gameOverPanel->mode = ImageMode::Tiled;
  ShowWhenLoaded(gameOverPanel, LoadResources::ins().challengetaskPracticeBG);
}

void EndStage::Show() {
  AnnounceGameOver();
  Reveal();
}

void EndStage::Reveal() {
  mask->SetActive(true);
  gameOverPanel->node().SetActive(true);
}

Routine EndStage::ShowStars(int lit) {
  const auto& art = LoadResources::ins();
  // Waits for both pictures up front, so that no star pops up without its sprite.
  if (!art.SolidStar || !art.StarFrame) co_await Loaded(art.SolidStar, art.StarFrame);
  for (int i = 0; const auto& star : stars) {
    // With `lit` at 2 the first two stars are filled and the third is a frame; 0 gives three
    // frames. Each star takes 0.2 s to swell and 0.2 s to settle before the next one starts, about
    // 1.2 s in all.
    star->SetSprite(i++ < lit ? art.SolidStar : art.StarFrame);
    Node& node = star->node();
    node.SetActive(true);
    co_await tween::Sequence(node)
        .Append(tween::Scale(node, kStarSwell, kStarSwellSeconds).Ease(Ease::Linear))
        .Append(tween::Scale(node, 1, kStarSwellSeconds));
  }
}

// `leaving` is read at the moment of the press, not when the button is wired up. The count-down is
// stopped before the action runs, so the automatic step cannot follow the child's own. With RunsOn
// a running count-down goes on, but `chosen` is set all the same and no new one can start.
void EndStage::OnPress(Handle<Button> button, Action action, CountDown effect) {
  button->onClick.Connect(*this, [this, action = std::move(action), effect] {
    if (leaving) return;
    chosen = true;
    if (effect == CountDown::Stops) countDown.Stop();
    action();
  });
}

void EndStage::ShowFace(const Sprite& face) { ShowWhenLoaded(nextBtn->node().Get<Image>(), face); }

void EndStage::StartCountDown(const std::array<Sprite, 4>& faces, Action whenOver) {
  if (chosen || leaving || !nextBtn->node().active()) return;
  // The routine keeps only a pointer to `faces`, so the array has to outlive the count-down; a
  // temporary would dangle.
  countDown = StartRoutine(SwitchCountDownImg(&faces, std::move(whenOver)));
}

Routine EndStage::SwitchCountDownImg(const std::array<Sprite, 4>* faces, Action whenOver) {
  // Only the last face is waited for, as it is the first one shown.
  if (!faces->back()) co_await Loaded(faces->back());
  // Runs from face 3 down to face 1, which stay for 1, 1 and 1.2 s. After 3.2 s face 0 is shown
  // and `whenOver` is called at once, so the first entry of kFaceSeconds is not used for waiting.
  for (size_t face = faces->size() - 1; face > 0; --face) {
    ShowFace((*faces)[face]);
    co_await Seconds(kFaceSeconds[face]);
  }
  ShowFace(faces->front());
  Log("自动跳下一步");
  whenOver();
}

ResultList EndStage::TakeSubmittedList() {
  if (!IsPosterLesson(main)) returnBtn->node().SetActive(true);
  Log("获取到结束json表单,准备传给APP:\n{}", main.resultCache);
  auto pending = ParseResults(main.resultCache);
  // A cache that cannot be parsed yields an empty list, not an error. The cached text itself stays
  // until ForgetPendingList clears it.
  return pending ? *std::move(pending) : ResultList{};
}

void EndStage::ForgetPendingList() {
  audioManager.StopAllClips();
  main.resultCache.clear();
  Log("清理缓存");
}

void EndStage::Restart(const StartMessage& changes, std::string_view logPrefix) {
  Leave();
  main.ResendMessage(changes);
  // Written from main.paramApp after the message was sent again, and passed through WithoutTokens
  // so that tokens stay out of the log.
  if (!logPrefix.empty()) Log("{}{}", logPrefix, WithoutTokens(WriteStartMessage(main.paramApp)));
}

// All of this state has to be in place before Restart, which starts the module anew: the question
// index is back at 1 and `redoing` marks the run as a repeat.
void EndStage::Replay(const StartMessage& changes, std::string_view logPrefix) {
  audioManager.StopAllClips();
  DispatchUIEvent(UIEventCode::ResetResult);
  levelProgress.CurrQuesIndex = 1;
  main.redoing = true;
  Restart(changes, logPrefix);
}

// A count-down left running would take its automatic next step after the child has gone: a second hand-back, or a
// module chained after the child chose to leave.
void EndStage::Leave() {
  leaving = true;
  countDown.Stop();
}

}  // namespace tumbo
