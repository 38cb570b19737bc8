#include "games/cnword/word_drive.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/base/limits.h"
#include "engine/base/strings.h"
#include "engine/graphics/text.h"
#include "engine/physics/collider.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/video/video_player.h"
#include "games/cnword/park_rules.h"
#include "games/cnword/three_tile_board.h"
#include "games/cnword/word_submit_results.h"
#include "ui/palette.h"
#include "ui/theme_adaptation.h"

namespace tumbo {
namespace {

using enum UIEventCode;

// The road's four panels, the end picture and the intro picture.
constexpr int kRoadPanels = 4, kEndBackground = 4, kIntroBackground = 5, kBackgrounds = 6;
constexpr float kIntroDelay = 0.2f, kCardGrow = 1.6f, kCardSeconds = 1, kCountStep = 1;
constexpr float kEntryX = 900, kEntrySeconds = 3, kExitBeyond = 600, kExitSeconds = 3;
// The car waits this many pixels inside the screen's left edge while the word is presented, so that the child sees
// what they will steer from the first moment; from there it drives to its place on the road.
constexpr float kCarWaitsIn = 60;
constexpr float kSpeedUp = 2, kSpeedUpSeconds = 1.5f, kLaneSeconds = 0.8f;
constexpr float kPanelPassed[] = {3000, 6000};
constexpr float kEndWait = 3;

bool FileThere(const std::string& file) {
  std::error_code ignored;
  return !file.empty() && std::filesystem::exists(file, ignored);
}

}  // namespace

namespace cnword {

bool DrivePlayable(const QuesContent& question, const QuesContent& level) {
  // A road driven at no speed, or backwards, would never end, and a count of rows in the millions would not even fit
  // in memory.
  return question.speed > 0 && question.quantity <= limits::kMostRoadRows && !question.trueList.empty() &&
         !question.falseList.empty() && !question.AudioList.empty() && level.trueAudioList.size() >= 2 &&
         level.falseAudioList.size() >= 2 && level.backgroundList.size() >= kBackgrounds;
}

}  // namespace cnword

void TriggerCarDrive::OnCreate() {
  node().Get<Collider>()->onEnter.Connect(*this, [this](Collider&) { DispatchUIEvent(WordDriveTrigger, node()); });
}

void TriggerCarDrive::OnStart() {
  if (worddrive) worddrive->getABPack("action_wordcoins", "feedback2_SkeletonData", *Skeleton_coins);
}

void MainGameWordDrive::OnCreate() {
  GetMainInfo();
  playing = levelProgress.CurrQuesIndex;
  BindUIEvent({WordDriveTrigger});
  AdaptationPhoneAndPad();
  SetTimeScale(1);
}

void MainGameWordDrive::AdaptationPhoneAndPad() {
  Node& canvas = node().parent() ? *node().parent() : node();
  const ThemeFit fit =
      AdaptThemeScreen(canvas,
                       {&*bgparent, &Skeleton_settlement->node(), &Skeleton_feedback->node(), &initialbg->node(),
                        &*gameparent, &ReturnBtn->node(), &initialpage->child(0)},
                       {.topmask = topmask, .belowmask = belowmask, .leftmask = leftmask, .rightmask = rightmask});
  ratio = fit.ratio;
  // The car drives a little further left and lower on a wide screen; the road's middle lane runs where it does.
  const Vec2 anchor = fit.phone ? Vec2(0.11f, 0.39f) : Vec2(0.14f, 0.42f);
  Node& car = Skeleton_feedback->node();
  car.anchorMin = car.anchorMax = anchor;
  car.position = {-anchor.x * Tools::ScreenWidth() + kCarWaitsIn + car.size.x * ratio / 2, 0};
  // The word, at its largest, begins a little right of the waiting car, in the board's units from the screen's middle.
  const float carEnds = kCarWaitsIn + car.size.x * ratio + kCarWaitsIn;
  wordcard->position.x = (carEnds - Tools::ScreenWidth() / 2) / ratio + kCardGrow * wordcard->size.x / 2;
  bgparent->anchorMin = bgparent->anchorMax = {0, anchor.y};
}

void MainGameWordDrive::OnStart() {
  if (!cnword::DrivePlayable(testDetail().quesContents, main.quesContents)) return QuitWithError("网络数据异常");
  // The road scrolls at the content's speed until its whole length has gone by: a speed of a few pixels a second,
  // which only a service gone wrong sends, would keep the child driving for hours. The same bound as the bridge's road.
  if (RoadLength() / static_cast<float>(testDetail().quesContents->speed) > limits::kLongestContentWaitSeconds) {
    return QuitWithError("网络数据异常");
  }
  btn_Upward->node().SetActive(false);
  btn_down->node().SetActive(false);
  StartRoutine(Resgamefile());
  Initdata();
  if (park.revamped) {
    UnlockNextRevampedLevel();
    Log("当前第几题====={}", levelProgress.CurrQuesIndex);
  }
}

float MainGameWordDrive::RoadLength() const {
  return bgparent->rect().size.x * kRoadPanels * ratio - Tools::ScreenWidth() - 10;
}

void MainGameWordDrive::Initdata() {
  const QuesContent& question = testDetail().quesContents;
  RayCastMask->SetActive(false);
  movex = RoadLength();
  Log("移动距离===={}", movex);
  road = {.lanes = cnword::LanesOf(std::string(question.track)),
          .quantity = question.quantity,
          .offsetMin = main.quesContents->deviationMIN,
          .offsetMax = main.quesContents->deviationMAX};
  lanes = cnword::HeightsOf(cnword::Lanes::Three, ratio);
  Lanetime = kLaneSeconds * ratio;
  target = question.trueList.front();
  cardtext->text = target.contest;
  drivespeed = static_cast<float>(question.speed);
  if (!park.revamped) WordSubmitResults::Instance().integraltime();
  Log("显示视频按钮-安卓设备,非小米手机{}", std::string_view(main.upLoadBI.deviceBrand));
  // The start button stays hidden: the intro ends with its voice.
  btn_letgo->node().SetActive(false);
}

bool MainGameWordDrive::getABPack(std::string_view bundle, std::string_view asset, SkeletonView& view) {
  const std::string file = Tools::ABSpinePathNoFile(playing, "wordgame/") + std::string(bundle);
  if (FileThere(file)) ThreeTileBoard::getABPack(file, asset, view);
  if (view.data()) return true;
  LogError("驾驶游戏缺少动画{}", bundle);
  // Every card asks for the same coins: the dialog comes once.
  if (!std::exchange(quitting, true)) QuitWithError(*this, "网络数据异常");
  return false;
}

void MainGameWordDrive::ShowBackground(const Handle<Image>& image, int index, bool border) {
  const auto& pictures = main.quesContents->backgroundList;
  if (std::ssize(pictures) >= kBackgrounds) ShowPicture(image, pictures[index], border);
}

Routine MainGameWordDrive::Resgamefile() {
  auto& art = LoadResources::ins();
  const QuesContent& level = main.quesContents;
  const Sprite blank = Art("Common/Images/blank");
  for (Image* picture : {ReturnBtn->node().Get<Image>(), btn_letgo->node().Get<Image>(), &*countimg}) {
    picture->SetSprite(blank);
  }
  co_await Loaded(art.returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  ShowBackground(initialbg, kIntroBackground, true);
  co_await Until([this] { return static_cast<bool>(initialbg->sprite().texture); });
  if (const std::string& video = level.video.localPath; video.size() > 6) {
    const std::string file = video.starts_with("file://") ? video.substr(7) : video;
    if (VideoplayRawImg->Prepare(file)) VideoplayRawImg->Play();
  }
  Skeleton_sounds->SetEnabled(false);
  co_await Loaded(art.volume);
  Skeleton_sounds->SetData(art.volume);
  ShowBackground(bg1, 0);
  co_await Until([this] { return static_cast<bool>(bg1->sprite().texture); });
  if (!getABPack("action_wordbg1", "BGanimation1_SkeletonData", *Skeleton_bg1)) co_return;
  Skeleton_bg1->Loop(0);
  co_await Loaded(art.YellowBack);
  ReturnBtn->node().Get<Image>()->SetSprite(art.YellowBack);
  ReturnBtn->onClick.Connect(*this, [] { DispatchUIEvent(LogicFourShowPauseWindow, false); });
  co_await Loaded(art.whiteMask);
  bg4Mask->SetSprite(art.whiteMask);
  co_await Loaded(art.btndown);
  btn_down->node().Get<Image>()->SetSprite(art.btndown);
  co_await Loaded(art.btnup);
  btn_Upward->node().Get<Image>()->SetSprite(art.btnup);
  co_await Loaded(art.ButtonStart);
  btn_letgo->node().Get<Image>()->SetSprite(art.ButtonStart);
  co_await Loaded(art.BgNumber);
  countimg->SetSprite(art.BgNumber);
  if (!level.themeWorld.empty()) {
    main.quesContents->themeWorld = ReplaceAll(level.themeWorld, " ", "\u00a0");
    describeText->text = level.themeWorld;
  }
  ShowPicture(thumkuang, level.chooseListList, true);
  ShowPicture(wordcardImage, level.subjectBackground, true);
  Skeleton_feedback->SetEnabled(false);
  if (!getABPack("action_wordjwdrive", "feedback1_SkeletonData", *Skeleton_feedback)) co_return;
  Skeleton_feedback->Loop("idle1");
  if (!getABPack("action_wordsettlement", "feedback3_SkeletonData", *Skeleton_settlement)) co_return;
  soundButton->onClick.Connect(*this, [this] {
    audioManager.StopClipsWithoutBGM();
    Skeleton_sounds->Loop("animation");
    audioManager.PlayAudio(testDetail().quesContents->AudioList[0].localPath);
  });
  ShowBackground(bg2, 1);
  ShowBackground(bg3, 2);
  ShowBackground(bg4, 3);
  if (!getABPack("action_wordbg2", "BGanimation2_SkeletonData", *Skeleton_bg2) ||
      !getABPack("action_wordbg3", "BGanimation3_SkeletonData", *Skeleton_bg3) ||
      !getABPack("action_wordbg4", "BGanimation4_SkeletonData", *Skeleton_bg4)) {
    co_return;
  }
  for (const Handle<SkeletonView>& scenery : {Skeleton_bg2, Skeleton_bg3, Skeleton_bg4}) scenery->Loop(0);
  PlaytitltSound();
}

void MainGameWordDrive::PlaytitltSound() {
  initialpage->SetActive(true);
  initialbg->node().SetActive(true);
  mainpage->SetActive(false);
  btn_letgo->onClick.Connect(*this, [this] { InitCountEnd(); });
  StartRoutine([](MainGameWordDrive* self) -> Routine {
    co_await Seconds(kIntroDelay);
    // A voice that cannot be loaded counts as over at once.
    self->audioManager.PlayAudio(self->main.quesContents->subjectAudio.localPath,
                                 {*self, [self](const ClipRef& clip) {
                                    self->StopRoutine("CountTime");
                                    self->StartRoutine(self->CountTime(LengthOf(clip)), "CountTime");
                                  }});
  }(this));
}

Routine MainGameWordDrive::CountTime(float seconds) {
  co_await Seconds(seconds);
  Log("情景语音播放完成==");
  InitCountEnd();
}

void MainGameWordDrive::InitCountEnd() {
  if (introOver) return;
  introOver = true;
  Log("初始界面结束=====");
  audioManager.StopClipsWithoutBGM();
  StopRoutine("CountTime");
  initialbg->node().SetActive(false);
  mainpage->SetActive(true);
  VideoplayRawImg->Stop();
  StartRoutine(StartGameInits());
  if (road.lanes == cnword::Lanes::MiddleAndLower) lanes.upper = 0;
  if (road.lanes == cnword::Lanes::MiddleAndUpper) lanes.lower = 0;
  InsOptions();
}

void MainGameWordDrive::InsOptions() {
  const QuesContent& question = testDetail().quesContents;
  const std::vector<model::Wordoptionlist> others(question.falseList.begin(), question.falseList.end());
  const std::string_view tile = park.revamped ? "WordGame/WordoptiondriveV2" : "WordGame/Wordoptiondrive";
  for (const cnword::DriveCard& card : cnword::LayOutCards(road, target, others)) {
    Node* made = Instantiate(tile, *optionParent);
    TriggerCarDrive* each = made ? made->GetBelow<TriggerCarDrive>() : nullptr;
    if (!each) return QuitAsTooOld();
    each->worddrive = *this;
    made->position = card.at;
    each->wordtxt->text = card.word.contest;
    each->key = card.word.key;
    each->picture->SetSprite(wordcardImage->sprite());
    option.push_back(*each);
  }
}

Routine MainGameWordDrive::PlayToEnd(std::string path) {
  auto length = std::make_shared<std::optional<float>>();
  audioManager.PlayAudio(std::move(path), {*this, [length](const ClipRef& clip) { *length = LengthOf(clip); }});
  co_await Until([length] { return length->has_value(); });
  co_await Seconds(**length);
}

Routine MainGameWordDrive::StartGameInits() {
  const QuesContent& level = main.quesContents;
  RayCastMask->SetActive(true);
  initialpage->Destroy();
  if (!level.backgroundAudio.localPath.empty()) audioManager.PlayAudio(level.backgroundAudio.localPath, {}, true);
  btn_Upward->node().SetActive(true);
  btn_down->node().SetActive(true);
  Skeleton_feedback->SetEnabled(true);
  Skeleton_sounds->SetEnabled(true);
  Skeleton_sounds->Loop("animation");
  tween::Scale(wordcard, kCardGrow, kCardSeconds);
  co_await PlayToEnd(testDetail().quesContents->AudioList[0].localPath);
  // The cards' picture has come in by now, even if it was still on its way when they were made.
  for (const Handle<TriggerCarDrive>& card : option) card->picture->SetSprite(wordcardImage->sprite());
  Skeleton_sounds->PlayEmpty();
  tween::Scale(wordcard, 0, kCardSeconds).OnComplete(*this, [this] { wordcard->SetActive(false); });
  co_await PlayToEnd(level.audioUp.localPath);
  StartRoutine(CountDown());
  co_await PlayToEnd(level.audioStart.localPath);
  Log("游戏开始=======");
  StartGame();
}

Routine MainGameWordDrive::CountDown() {
  countimg->node().SetActive(true);
  for (const char* number : {"3", "2", "1"}) {
    counttime->text = number;
    co_await Seconds(kCountStep);
  }
  countimg->node().SetActive(false);
}

void MainGameWordDrive::StartGame() {
  RayCastMask->SetActive(false);
  tween::MoveX(Skeleton_feedback->node(), kEntryX * ratio, kEntrySeconds * ratio)
      .Ease(Ease::InSine)
      .OnComplete(*this, [this] { ismove = true; });
  btn_Upward->onClick.Connect(*this, [this] { Steer(true); });
  btn_down->onClick.Connect(*this, [this] { Steer(false); });
}

void MainGameWordDrive::Steer(bool up) {
  const float next = cnword::NextLane(laneTarget, up, lanes);
  if (next == laneTarget) return;
  laneTarget = next;
  tween::MoveY(Skeleton_feedback->node(), laneTarget, Lanetime);
}

void MainGameWordDrive::OnUpdate() {
  if (!ismove) return;
  bgparent->position.x -= drivespeed * DeltaTime();
  const float x = bgparent->position.x;
  if (x <= -movex) return RoadEnd();
  if (x <= -kPanelPassed[0] * ratio && !isDestroy1) {
    isDestroy1 = true;
    bg1->node().Destroy();
  } else if (x <= -kPanelPassed[1] * ratio && !isDestroy2) {
    isDestroy2 = true;
    bg2->node().Destroy();
  }
}

void MainGameWordDrive::RoadEnd() {
  ismove = false;
  bg3->node().Destroy();
  ShowBackground(initialbg, kEndBackground, true);
  tween::MoveX(Skeleton_feedback->node(), Tools::ScreenWidth() + kExitBeyond, kExitSeconds).OnComplete(*this, [this] {
    DriveGameEnd();
    bg4->node().Destroy();
  });
}

void MainGameWordDrive::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode != WordDriveTrigger) return;
  const Node* hit = data.If<Node>();
  TriggerCarDrive* card = hit ? hit->Get<TriggerCarDrive>() : nullptr;
  if (card && !ended) StartRoutine(ChoiceTrigger(*card));
}

Routine MainGameWordDrive::ChoiceTrigger(Handle<TriggerCarDrive> card) {
  // The sign goes with its word: what is left is the coins or the puff.
  card->wordtxt->node().SetActive(false);
  card->picture->node().SetActive(false);
  // A card answers the first contact only.
  card->node().Get<Collider>()->SetEnabled(false);
  const bool right = card->key == std::string_view(target.key);
  audioManager.StopClipsWithoutBGM();
  const QuesContent& level = main.quesContents;
  const int speed = testDetail().quesContents->speed;
  if (right) {
    Log("回答正确==={}", ++Progress().correcttopicindex);
    card->Skeleton_coins->Play("rightchange1");
    drivespeed += kSpeedUp;
    Skeleton_feedback->Play("rightchange1").OnComplete(*this, [this, speed] {
      drivespeed = static_cast<float>(speed);
      Skeleton_feedback->Loop("idle1");
    });
    co_await PlayToEnd(level.trueAudioList[0].localPath);
    audioManager.PlayAudio(level.trueAudioList[1].localPath);
    audioManager.PlayAudio(level.audioSpeedUp.localPath);
    co_await Seconds(kSpeedUpSeconds);
    drivespeed = static_cast<float>(speed);
    co_return;
  }
  card->Skeleton_coins->Play("wrongchange1");
  Skeleton_feedback->Play("wrongchange1").OnComplete(*this, [this] { Skeleton_feedback->Loop("idle1"); });
  co_await PlayToEnd(level.falseAudioList[0].localPath);
  audioManager.PlayAudio(level.falseAudioList[1].localPath);
}

void MainGameWordDrive::DriveGameEnd() {
  ended = true;
  if (park.revamped) {
    levelProgress.chinesefinshgame = levelProgress.chinesefinshgameAnim = true;
    if (Progress().correcttopicindex >= 3) {
      model::wordRecordList record;
      record.gameId = testDetail().id;
      record.finishedWord = target.contest;
      levelProgress.wordRecordlist.push_back(record);
      Log("上报的汉字id===={},上报的汉字=={}", record.gameId, std::string_view(target.contest));
      auto& service = WordSubmitResultsv2::Instance();
      service.StartRoutine(service.UploadLearnedChinesecharacters());
    }
  }
  audioManager.StopAllClips();
  mainpage->Destroy();
  initialbg->node().SetActive(true);
  Skeleton_settlement->node().SetActive(true);
  if (!main.quesContents->audioEnding.localPath.empty())
    audioManager.PlayAudio(main.quesContents->audioEnding.localPath);
  const Playback settlement = Skeleton_settlement->Play("idle1");
  const int right = Progress().correcttopicindex;
  main.starNums = cnword::DrivingStars(right, road.quantity);
  Log("答题总正确率{}", road.quantity > 0 ? static_cast<int>(static_cast<float>(right) / road.quantity * 100.f) : 0);
  Log("游戏结束星星数量=============={}", main.starNums);
  StartRoutine(GetStarNum(settlement));
  ReportWordLevelFinish(park.revamped);
}

Routine MainGameWordDrive::GetStarNum(Playback settlement) {
  co_await settlement;
  co_await Seconds(kEndWait);
  park.ResetProgress();
  if (!park.revamped) WordSubmitResults::Instance().CalculateResults();
  tween::KillAll();
  SetTimeScale(1);
  Log("=================取消暂停");
  DispatchUIEvent(GameOverUIShow);
}

namespace {

constexpr Vec2 kDesign{2284, 1284}, kBackground{3400, 1900};
// A stretch of road as its picture has it: the picture is shown at its own proportions, so that its lane markings
// lie between the lanes.
constexpr Vec2 kPanel{3000, 1720};
// The road layer's middle lane runs this high up its panels, and its first row starts this far in, so that the car
// has stopped short of it when the road begins to move.
constexpr float kLaneLine = 0.42f, kCardsFrom = 1400;
constexpr Vec2 kCard = cnword::kDriveCard, kCar{340, 190};
// A card stands where its row puts it, on its lane's middle, but its plate rides as high as the car's body, which the
// car's picture carries above the lane so that its wheels stay on the screen: the plate then meets the car face on,
// and the lowest lane's plates stay well inside a phone's bottom edge.
constexpr float kPlateAboveLane = 60;
constexpr Color kInk = Color::Hex(0x7a4a1e);

}  // namespace

void BuildWordOptionDrive(Builder root) {
  root.Put({.size = kCard, .pivot = Vec2(0.5f, 0.5f - kPlateAboveLane / kCard.y)});
  root.Add<BoxCollider>();
  auto& card = root.Add<TriggerCarDrive>();
  card.picture = root.Image("picture", kFill, {.blank = palette::kCream, .mode = ImageMode::Sliced});
  card.wordtxt = root.Text("wordtxt", kFill, {.size = 96, .color = kInk, .wraps = false, .shrinksToFit = true});
  card.Skeleton_coins = root.With<SkeletonView>("Skeleton_coins", {.size = {320, 320}});
  card.Skeleton_coins->hitTarget = false;
}

Handle<Node> BuildDriveCanvas(Builder scene, const cnword::WordPark& park) {
  const auto canvas = scene.Canvas("GameCanvasGame3");
  canvas.node().SetActive(false);
  const auto root = canvas.Child("WordGameDrive", kFill);
  MainGameWordDrive& game =
      park.revamped ? static_cast<MainGameWordDrive&>(root.Add<MainGameWordDriveV2>()) : root.Add<MainGameWordDrive1>();
  game.initialbg = root.Image("initialbg", {.size = kBackground}, {.blank = palette::kCream, .mode = ImageMode::Cover});

  const auto mainpage = root.Child("mainpage", kFill);
  game.mainpage = mainpage;
  const auto road = mainpage.Child("bgparent", {.anchor = Anchor::Left, .size = kPanel, .pivot = Vec2(0, kLaneLine)});
  game.bgparent = road;
  Handle<Image>* panels[] = {&game.bg1, &game.bg2, &game.bg3, &game.bg4};
  Handle<SkeletonView>* sceneries[] = {&game.Skeleton_bg1, &game.Skeleton_bg2, &game.Skeleton_bg3, &game.Skeleton_bg4};
  for (int panel = 0; panel < kRoadPanels; ++panel) {
    const auto picture =
        road.Image(fmt::format("bg{}", panel + 1),
                   {.anchor = Anchor::Left, .at = {panel * kPanel.x, 0}, .size = kPanel}, {.blank = palette::kCream});
    *panels[panel] = picture;
    *sceneries[panel] = picture.With<SkeletonView>(fmt::format("Skeleton_bg{}", panel + 1));
    (*sceneries[panel])->hitTarget = false;
  }
  // A bright haze over the far end of the road, where the car drives out of the picture.
  game.bg4Mask =
      Builder(game.bg4->node())
          .Image("bg4Mask", {.anchor = Anchor::RightEdge, .size = {900, 0}}, {.color = kWhite.WithAlpha(0.3f)});
  game.bg4Mask->hitTarget = false;
  const auto cards = road.Child("optionParent", {.at = {kCardsFrom, 0}});
  cards.node().anchorMin = cards.node().anchorMax = {0, kLaneLine};
  game.optionParent = cards;

  game.Skeleton_feedback = mainpage.With<SkeletonView>("Skeleton_feedback", {.size = kCar});
  game.Skeleton_feedback->hitTarget = false;
  game.Skeleton_feedback->node().Add<BoxCollider>();

  const auto board = mainpage.Child("gameparent", {.size = kDesign});
  game.gameparent = board;
  // Left of the middle, clear of the first row of cards, which stands on the road already; the screen's adaptation
  // stands it just right of the waiting car.
  const auto card = board.Image("wordcard", {.at = {-480, 160}, .size = {420, 260}}, {.mode = ImageMode::Sliced});
  game.wordcard = card;
  game.wordcardImage = card;
  game.cardtext = card.Text("cardtext", kFill, {.size = 110, .color = kInk, .wraps = false, .shrinksToFit = true});
  const auto sound = board.Button("soundButton", {.at = {940, 440}, .size = {190, 190}}, {.color = kClear});
  game.soundButton = sound;
  game.Skeleton_sounds = sound.With<SkeletonView>("Skeleton_sounds", kFill);
  game.Skeleton_sounds->hitTarget = false;
  game.btn_Upward = board.Button("btn_Upward", {.at = {940, 40}, .size = {220, 220}}, {.mode = ImageMode::Fit});
  game.btn_down = board.Button("btn_down", {.at = {940, -260}, .size = {220, 220}}, {.mode = ImageMode::Fit});
  const auto count =
      board.Image("countimg", {.at = {0, 120}, .size = {300, 300}, .hidden = true}, {.mode = ImageMode::Fit});
  game.countimg = count;
  game.counttime = count.Text("counttime", kFill, {.text = "3", .size = 160, .color = kInk});
  const EdgeMasks masks = BuildEdgeMasks(board, kDesign, kClear);
  game.topmask = masks.topmask;
  game.belowmask = masks.belowmask;
  game.leftmask = masks.leftmask;
  game.rightmask = masks.rightmask;

  game.Skeleton_settlement = root.With<SkeletonView>("Skeleton_settlement", {.size = {900, 900}, .hidden = true});
  game.Skeleton_settlement->hitTarget = false;

  const auto intro = root.Child("initialpage", kFill);
  game.initialpage = intro;
  const auto story = intro.Child("introboard", {.size = kDesign});
  game.describeText = story.Text("describeText", {.at = {0, 500}, .size = {1800, 140}},
                                 {.size = 80, .color = kInk, .wraps = false, .shrinksToFit = true});
  const auto screen =
      story.Image("VideoplayRawImg", {.at = {-300, -40}, .size = {1120, 630}}, {.mode = ImageMode::Fit});
  game.VideoplayRawImg = screen.Add<VideoPlayer>();
  // As tall as the film beside it, so that the two pictures line up at the top and at the bottom.
  game.thumkuang = story.Image("thumkuang", {.at = {635, -40}, .size = {630, 630}}, {.mode = ImageMode::Sliced});
  game.btn_letgo = story.Button("btn_letgo", {.at = {0, -480}, .size = {420, 180}}, {.mode = ImageMode::Fit});

  game.ReturnBtn =
      root.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {40, -40}, .size = {150, 150}, .pivot = Vec2(0, 1)},
                  {.mode = ImageMode::Fit});
  game.RayCastMask = root.Blocker("RayCastMask", kFillHidden);
  return canvas.node();
}

}  // namespace tumbo
