#include "games/letter/bridge_game.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_games.h"
#include "games/letter/letter_theme.h"
#include "games/letter/level_end.h"
#include "ui/letter_audio.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

// The scenery is laid out for this much scroll: it starts this far right and stops where the bridge meets the gaps.
constexpr float kScrollFrom = 3031;
constexpr float kRightWidth = 1531;
constexpr float kBridgeX = -(kScrollFrom - kRightWidth);
constexpr float kRoadTop = -132, kCloudY = -160, kBankGap = 400;
constexpr Vec2 kPlankSize{260, 200};
constexpr Vec2 kGapsAt{0, 40};
constexpr float kPlankGap = 70, kRowY = 230;
constexpr Vec2 kPhoneCar{0.08265958f, 0.3977601f}, kPadCar{0.08265958f, 0.413f};
constexpr Vec2 kPhoneGaps{0.501f, 0.2795483f}, kPadGaps{0.501f, 0.3288888f};
constexpr int kPhonePlants = 575, kPadPlants = 450;
constexpr float kCarScale = 1.2f, kCarHome = 1000;
constexpr float kScrollDelay = 1.5f, kScrollSeconds = 7, kHomeSeconds = 4, kCarSeconds = 1.2f, kCarLead = 0.8f;
constexpr float kFirstPlankWait = 0.5f, kPlankEvery = 0.1f, kGrowWait = 0.35f, kGrowSeconds = 1;
constexpr float kFlySeconds = 1.2f, kShakeSeconds = 1, kShrinkSeconds = 1;
constexpr Vec2 kShake{30, 0};
constexpr int kShakeVibrato = 6;
constexpr float kNextStageWait = 1, kPlanksAfterPrompt = 0.2f, kCheerWait = 2, kHighFiveWait = 1;
constexpr float kRemindAfter = 20;
// Where the water's creatures live: in the river under the bridge.
constexpr Vec2 kFishAt{-66, -420}, kBubblesAt{0, -380}, kPlantsAt{40, -560};
constexpr Vec2 kFishGiven{-66, 705}, kBubblesGiven{0, 666};

constexpr Color kSoil = Color::Hex(0xc98d55), kGrass = Color::Hex(0x7ccb5a);
constexpr float kGrassDepth = 96;

}  // namespace

float MainGameBirdge::ScrollStart() const { return ratio * kScrollFrom; }

void MainGameBirdge::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::BirdgeChoice});
  globalletter = &GlobalControlLetter::Instance();
  letteraudios = LetterAudio::Instances();
  // A bridge that was left half built starts again from its first gap.
  globalletter->trueindex = 0;
  AdaptationPhoneAndPad();
  StartRoutine(LoadSource());
}

void MainGameBirdge::AdaptationPhoneAndPad() {
  ratio = FrameRatio();
  const bool phone = Tools::IsPhone();
  Node& car = Skeleton_qiche->node();
  car.anchorMin = car.anchorMax = phone ? kPhoneCar : kPadCar;
  targetPosParent->anchorMin = targetPosParent->anchorMax = phone ? kPhoneGaps : kPadGaps;
  shuicaoY = phone ? kPhonePlants : kPadPlants;
  for (Node* scaled : {bgparent.get(), &Skeleton_bridgetitle->node(), &Skeleton_jizhang->node(), optionParent.get(),
                       targetPosParent.get(), shuimianxia.get(), &yunimg->node(), &yunimg2->node()}) {
    scaled->scale = Vec2(ratio);
  }
  car.scale = Vec2(kCarScale * ratio);
  yunimg->node().position = {0, kCloudY * ratio};
  yunimg2->node().position = {yunwidth * ratio, kCloudY * ratio};
  optionParent->position = {0, kRowY * ratio};
  shanimg->node().position = {0, 300 * ratio};
  shanimg->node().size = {0, 520 * ratio};
  // The creatures' views stand where the art puts them; their holders bring that into the river.
  fishSlot->position = kFishAt - kFishGiven;
  bubbleSlot->position = kBubblesAt - kBubblesGiven;
  plantSlot->position = kPlantsAt - Vec2{40, static_cast<float>(shuicaoY)};
}

Routine MainGameBirdge::LoadSource() {
  auto& art = LoadResources::ins();
  co_await Loaded(art.LetterAirshrecord_kuang);
  for (auto gap : targetpos) gap->Get<Image>()->SetSprite(art.LetterAirshrecord_kuang);
  co_await Loaded(art.xiang);
  for (auto laid : targetfin) laid->Get<Image>()->SetSprite(art.xiang);
  for (int i = 0; i < bgxiangzi->childCount(); ++i) bgxiangzi->child(i).Get<Image>()->SetSprite(art.xiang);
  co_await Loaded(art.xiashui);
  xiashui->SetSprite(art.xiashui);
  co_await Loaded(art.dimian);
  dimianimg->SetSprite(art.dimian);
  co_await Loaded(art.beijceng);
  changtian->SetSprite(art.beijceng);
  co_await Loaded(art.fangzi);
  fangzi->SetSprite(art.fangzi);
  co_await Loaded(art.yun);
  yunimg->SetSprite(art.yun);
  yunimg2->SetSprite(art.yun);
  co_await Loaded(art.ys);
  shanimg->SetSprite(art.ys);
}

void MainGameBirdge::OnStart() {
  if (!Inits()) return QuitWithError("网络数据异常");
  globalletter->onLeave.Connect(*this, [this] { EndMusic(); });
  globalletter->Globalnum = 1;
  optionAndtarget->SetActive(false);
  Node* right = bgparent->Find("Right");
  moveX = ratio * (kScrollFrom - (right ? right->size.x : 0));
  PlayMusic();
  bgparent->position = {ScrollStart(), 0};
  StartRoutine(InsOptions());
  StartRoutine(Opening());
  const QuesContent& content = testDetail().quesContents;
  if (content.bridgeAudioList.size() > 1 && !content.bridgeAudioList[1].localPath.empty()) {
    letteraudios->PlayAudio(std::string(content.bridgeAudioList[1].localPath));
  } else {
    letteraudios->StopAllClips();
  }
  tween::MoveX(bgparent, moveX, kScrollSeconds).Delay(kScrollDelay).Ease(Ease::Linear).OnComplete(*this, [this] {
    Arrive();
  });
}

bool MainGameBirdge::Inits() {
  bgparent->rotation = {};
  raycast = FindNode("RayCastMask");
  if (raycast) raycast->SetActive(false);
  glabalindex = globalletter->trueindex;
  FillPool();
  const bool hubLetters = !kind->levelPool;
  if (!bridge::EnoughPlanks(pool, hubLetters ? globalletter : nullptr)) {
    LogError("搭桥题目数量不足: {}", pool.size());
    return false;
  }
  tip->delay = kRemindAfter;
  tip->speech = [this] { return Timu2Sound(); };
  return LoadSkeletons();
}

void MainGameBirdge::FillPool() {
  const QuesContent& content = testDetail().quesContents;
  pool = bridge::PlankPool::Of(content.bridgeLetterList, content.*(kind->sounds));
  for (size_t i = 0; i < pool.pictures.size(); ++i) Log("字母列表==================={}", i + 1);
}

bool MainGameBirdge::LoadSkeletons() {
  struct Load {
    Handle<SkeletonView> view;
    std::string_view bundle, asset;
    Vec2 at;
  };
  const Load loads[] = {
      {Skeleton_transition, "action_transition", "zhuan_SkeletonData", {}},
      {Skeleton_bridgetitle, "action_bridgetitle", "daqiao_SkeletonData", {}},
      {Skeleton_longbg, "action_blongbg", "huacong_SkeletonData", {15, 26}},
      {Skeleton_interbg, "action_binterbg", "beijing_SkeletonData", {}},
      {Skeleton_qiche, "action_bcar", "che_SkeletonData", {}},
      {Skeleton_mama, "action_bmomwave", "mama_SkeletonData", {}},
      {Skeleton_fish, "action_bfish", "yu_SkeletonData", kFishGiven},
      {Skeleton_paopao, "action_bbubble", "paopap_SkeletonData", kBubblesGiven},
      {Skeleton_shuicao, "action_bplants", "shuicao_SkeletonData", {40, static_cast<float>(shuicaoY)}},
      {Skeleton_jizhang, "action_bhighfive", "jizhang_SkeletonData", {0, 145}},
  };
  for (const Load& load : loads) {
    SkeletonView& view = ShowLevelSkeleton(*load.view, load.bundle, load.asset, load.at);
    if (!view.data()) return false;
    view.hitTarget = false;
  }
  Skeleton_longbg->Loop("animation");
  Skeleton_interbg->Loop("idle");
  Skeleton_qiche->Loop("run");
  Skeleton_shuicao->Loop("idle");
  return true;
}

void MainGameBirdge::PlayMusic() {
  const QuesContent& content = testDetail().quesContents;
  if (content.bridgeAudioList.empty()) return;
  HttpRequest::Instance().GetAudioClip(std::string(content.bridgeAudioList[0].localPath),
                                       {*bgaudio, [this](const ClipRef& clip) {
                                          bgaudio->loop = true;
                                          bgaudio->Play(clip);
                                        }});
}

Routine MainGameBirdge::Opening() {
  co_await PlayOpening(Skeleton_transition, Skeleton_bridgetitle, titlemask);
  letteraudios->PlayAudio(SoundEnum::Birdge_gohome);
}

// The road has scrolled to the bridge: the planks show and the first letter is asked.
void MainGameBirdge::Arrive() {
  optionAndtarget->SetActive(true);
  stopGlabalJieDuan = StartRoutine(GlabalJieDuan());
  Skeleton_paopao->node().SetActive(true);
  Skeleton_paopao->Loop("idle");
  Skeleton_fish->node().SetActive(true);
  Skeleton_fish->Play("back").OnComplete(*this, [this] { Skeleton_fish->Loop("idle"); });
  Skeleton_qiche->Play("stop");
  bgaudio->node().KeepAcrossScenes();
}

void MainGameBirdge::OnUpdate() {
  const float reset = yunwidth * ratio;
  for (Handle<Image> cloud : {yunimg, yunimg2}) {
    Node& strip = cloud->node();
    strip.SetWorldPosition(strip.worldPosition() - Vec2{yunspeed * DeltaTime(), 0});
    if (strip.position.x <= -reset) strip.position = {reset, kCloudY * ratio};
  }
  // The water's creatures live under the bridge and go with the scenery, mirrored with it.
  const float side = bgparent->rotation.y == 0 ? 1 : -1;
  shuimianxia->position = {bgparent->position.x + side * kBridgeX * ratio, bgparent->position.y};
}

Routine MainGameBirdge::GlabalJieDuan() {
  if (glabalindex == 0) {
    letteraudios->PlayAudio(SoundEnum::Bridge_timu1);
    co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::Bridge_timu1));
    co_await Until([this] { return letterReady; });
    letteraudio->Play();
  } else {
    StartTimu2Sound();
  }
  tip->Arm();
}

void MainGameBirdge::StartTimu2Sound() {
  timu2.Stop();
  timu2 = StartRoutine(Timu2Sound());
}

Routine MainGameBirdge::Timu2Sound() {
  letteraudios->PlayAudio(kind->askBefore);
  co_await Seconds(LetterAudio::GetAudioPlayTime(kind->askBefore));
  // The stage's letter is asked, never the one before it.
  co_await Until([this] { return letterReady; });
  letteraudio->Play();
  co_await Seconds(letteraudio->clip ? letteraudio->clip->length() : 0);
  letteraudios->PlayAudio(kind->askAfter);
  co_await Seconds(LetterAudio::GetAudioPlayTime(kind->askAfter));
}

void MainGameBirdge::StopSoundIE() {
  tip->Disarm();
  stopGlabalJieDuan.Stop();
  timu2.Stop();
  optionRow->SetEnabled(false);
  raycast->SetActive(true);
}

std::optional<LetterPick> MainGameBirdge::DrawAnswer() {
  if (kind->levelPool) return pool.Draw();
  Log("未学习的数量=========={}", globalletter->airnoletterlist.size());
  const bool said = globalletter->airnoletterlist.empty();
  auto pick = TakeLetter(*globalletter);
  if (!pick) return std::nullopt;
  if (said) {
    Log("正确答案====={}", std::string_view(pick->picture.localPath));
    Log("移除正确答案====={}", std::string_view(pick->picture.localPath));
  }
  pool.Remove(*pick);
  return pick;
}

Routine MainGameBirdge::InsOptions() {
  co_await Seconds(kFirstPlankWait);
  if (kind->levelPool && pool.size() <= bridge::kRefillAt) {
    LogError("数据异常");
    FillPool();
  }
  const auto answer = DrawAnswer();
  if (!answer) co_return QuitWithError("网络数据异常");
  letterReady = false;
  HttpRequest::Instance().GetAudioClip(answer->sound, {*letteraudio, [this](const ClipRef& clip) {
                                                         letteraudio->clip = clip;
                                                         letterReady = true;
                                                       }});
  const int stage = glabalindex;
  for (int k = 0; k < bridge::kPlanks; ++k) {
    if (k > 0) co_await Seconds(kPlankEvery);
    Node* made = Instantiate(kind->optionTemplate, *optionParent);
    if (!made) co_return QuitWithError("网络数据异常");
    OptionBirdge& plank = *made->Get<OptionBirdge>();
    // The gap as the new plank sees it, before the row moves the plank to its place.
    optionMovePos[k] = made->ToLocal(targetpos[k]->worldPosition());
    if (k == bridge::kRightSlots[stage]) {
      made->name = OptionBirdge::kRight;
      ShowQuestionPicture(plank.option, answer->picture);
      plank.optionaudio = letteraudio;
    } else if (const auto wrong = pool.Draw()) {
      ShowQuestionPicture(plank.option, wrong->picture);
      const Handle<SoundSource> voice = plank.optionaudio;
      HttpRequest::Instance().GetAudioClip(wrong->sound,
                                           {*voice, [voice](const ClipRef& clip) { voice->clip = clip; }});
    }
    if (stage > 0) made->scale = {};
    optionlist.push_back(*made);
  }
  co_await Seconds(kGrowWait);
  for (Handle<Node> plank : optionlist) tween::Scale(plank, 1, kGrowSeconds);
}

void MainGameBirdge::ExecuteUIEvent(UIEventCode code, const EventData&) {
  if (code == UIEventCode::BirdgeChoice) StartRoutine(ChoiceAnsw());
}

Routine MainGameBirdge::ChoiceAnsw() {
  Soundaudio->Play(answright);
  Skeleton_fish->Play("escape");
  for (Handle<Node> plank : optionlist) {
    if (!plank) continue;
    if (plank->name == OptionBirdge::kRight) {
      plank->SetActive(false);
    } else {
      tween::Scale(plank, 0, kShrinkSeconds);
    }
  }
  targetpos[glabalindex]->SetActive(false);
  targetfin[glabalindex]->SetActive(true);
  if (glabalindex == bridge::kStages - 1) co_return co_await DriveHome();

  glabalindex = ++globalletter->trueindex;
  co_await Seconds(kNextStageWait);
  if (!kind->levelPool) FillPool();
  optionlist.clear();
  optionParent->DestroyChildren();
  Log("glabalindex{}", glabalindex);
  raycast->SetActive(false);
  optionRow->SetEnabled(true);
  StartRoutine(InitializationGame());
}

Routine MainGameBirdge::InitializationGame() {
  bgparent->position = {moveX, 0};
  optionAndtarget->SetActive(true);
  Skeleton_fish->node().SetActive(true);
  Skeleton_fish->Play("back").OnComplete(*this, [this] { Skeleton_fish->Loop("idle"); });
  Skeleton_qiche->Play("stop");
  Log("glabalindex========={}", glabalindex);
  stopGlabalJieDuan = StartRoutine(GlabalJieDuan());
  co_await Seconds(kPlanksAfterPrompt);
  StartRoutine(InsOptions());
}

Routine MainGameBirdge::DriveHome() {
  raycast->SetActive(false);
  letteraudios->PlayAudio(SoundEnum::Bridge_dahao);
  Skeleton_qiche->Loop("stopxiao");
  co_await Seconds(kCheerWait);
  Skeleton_qiche->Loop("run");
  bgparent->position = {ScrollStart(), 0};
  bgparent->rotation = {0, 180, 0};
  endjia->SetActive(true);
  optionAndtarget->SetActive(false);
  bgxiangzi->SetActive(true);
  movebggg->rotation = {};
  Skeleton_paopao->node().SetActive(false);
  tween::MoveX(Skeleton_qiche->node(), kCarHome * ratio, kCarSeconds);
  co_await Seconds(kCarLead);
  co_await tween::MoveX(bgparent, moveX, kHomeSeconds).Ease(Ease::Linear);
  Skeleton_qiche->Play("stop1");
  StartRoutine(GameEndAnim());
}

Routine MainGameBirdge::GameEndAnim() {
  letteraudios->PlayAudio(SoundEnum::Bridge_Seeyou);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::Bridge_Seeyou));
  letteraudios->PlayAudio(SoundEnum::Bridge_Highfive);
  co_await Seconds(kHighFiveWait);
  Skeleton_qiche->node().SetActive(false);
  jizhangmask->SetActive(true);
  co_await Skeleton_jizhang->Play("high five");
  co_await Skeleton_jizhang->Play("idle");
  GameFinish();
  jizhangmask->SetActive(false);
  StartRoutine(level_end::ChangeScene());
}

void MainGameBirdge::EndMusic() {
  if (Node* music = FindNode("bgaudio")) music->Destroy();
  if (letteraudios) letteraudios->StopAllClips();
}

void MainGameBirdge::GameFinish() {
  EndMusic();
  globalletter->trueindex = 0;
  globalletter->isglobalendgame = true;
  globalletter->Globalnum = 0;
  level_end::ReportFinish("2");
  level_end::ReportActivity();
  letteraudios->StopAllClips();
  level_end::TumboPos();
  level_end::CalculateResults(*this);
}

// The music outlives the scene only for the bridge's own reloads, which it has none of; whatever way the child
// leaves, it goes.
void MainGameBirdge::OnDestroy() {
  if (bgaudio) bgaudio->node().Destroy();
  ScreenBase::OnDestroy();
}

void OptionBirdge::OnCreate() {
  GetMainInfo();
  StartRoutine([](OptionBirdge* self) -> Routine {
    auto& art = LoadResources::ins();
    co_await Loaded(art.xiang);
    self->plank->SetSprite(art.xiang);
  }(this));
  maingame = MainGameBirdge::Instance();
  optionsBirdge->onClick.Connect(*this, [this] { Tapped(); });
}

void OptionBirdge::Tapped() {
  if (!maingame) return;
  maingame->StopSoundIE();
  if (const auto player = LetterAudio::Instances()) player->StopClipsWithoutBGM();
  if (right()) return ChoiceAnsw();
  ChoiceFalseAnsw();
}

void OptionBirdge::ChoiceAnsw() {
  Log("正确");
  targetPos = maingame->optionMovePos;
  node().BringToFront();
  optionaudio->Play();
  tween::MoveLocal(node(), targetPos.at(maingame->glabalindex), kFlySeconds).OnComplete(*this, [] {
    DispatchUIEvent(UIEventCode::BirdgeChoice);
  });
}

void OptionBirdge::ChoiceFalseAnsw() {
  Log("错误");
  maingame->Soundaudio->Play(maingame->answwrong);
  optionaudio->Play();
  tween::PunchPosition(node(), kShake, kShakeSeconds, kShakeVibrato, 1).OnComplete(*this, [this] {
    maingame->StartTimu2Sound();
    node().scale = {};
    maingame->raycast->SetActive(false);
    maingame->tip->Arm();
  });
}

namespace {

template <class Option>
void BuildPlank(Node& root) {
  Builder(root).Put({.size = kPlankSize});
  auto& face = root.Add<Image>();
  face.hitTarget = true;
  auto& option = root.Add<Option>();
  option.plank = face;
  option.optionsBirdge = root.Add<Button>();
  option.option = Builder(root).Image("option", {.size = {170, 150}});
  option.optionaudio = root.Add<SoundSource>();
}

Handle<SkeletonView> View(Builder parent, std::string name, bool hidden = false) {
  return parent.With<SkeletonView>(std::move(name), {.hidden = hidden});
}

Handle<Image> Ground(Builder parent, std::string name, float left, float right) {
  const float width = right - left, depth = 800;
  const auto soil = parent.Image(
      std::move(name), {.at = {(left + right) / 2, kRoadTop - depth / 2}, .size = {width, depth}}, {.color = kSoil});
  soil.Image("Grass", {.anchor = Anchor::TopEdge, .size = {0, kGrassDepth}}, {.color = kGrass});
  return soil;
}

}  // namespace

void BuildBridgeScene(Builder scene, const BridgeKind& kind) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  canvas.Add<LetterAudio>();
  const bool pinyin = &kind == &kPinyinBridge;
  const auto holder = canvas.Child(std::string(kind.gameObject), kFill);
  MainGameBirdge& game =
      pinyin ? static_cast<MainGameBirdge&>(holder.Add<PhoneticBirdgeGame>()) : holder.Add<MainGameBirdge>();
  game.kind = &kind;
  game.tip = holder.Add<GameTipSound>();

  game.changtian = holder.Image("changtian", kFill, {.mode = ImageMode::Cover});
  game.shanimg = holder.Image("shanimg", {.anchor = Anchor::BottomEdge});
  game.yunimg = holder.Image("yunimg", {.anchor = Anchor::Top, .size = {2650, 530}});
  game.yunimg2 = holder.Image("yunimg2", {.anchor = Anchor::Top, .size = {2650, 530}});

  const auto scenery = holder.Child("bgparent", {.size = {2 * kScrollFrom, 1284}});
  game.bgparent = scenery;
  const auto back = scenery.Child("movebggg");
  game.movebggg = back;
  game.Skeleton_longbg =
      View(back.Child("longbgSlot", {.at = Vec2{-3300, kRoadTop} - Vec2{15, 26}}), "Skeleton_longbg");
  game.Skeleton_interbg = View(back.Child("interbgSlot", {.at = {kBridgeX + 1050, kRoadTop}}), "Skeleton_interbg");
  game.xiashui = scenery.Image("xiashui", {.at = {kBridgeX, kRoadTop - 430}, .size = {2 * kBankGap, 640}});
  // The banks hold the river, and the roads go on from under them.
  Ground(scenery, "Left", -2 * kScrollFrom, kBridgeX - kBankGap);
  Ground(scenery, "Right", kBridgeX + kBankGap, kBridgeX + kBankGap + kRightWidth);
  Ground(scenery, "Home", kBridgeX + kBankGap + kRightWidth - 10, 2 * kScrollFrom);
  game.dimianimg = scenery.Image("dimianimg", {.at = {kBridgeX, kRoadTop - 192}, .size = {1800, 384}});
  game.fangzi = scenery.Image("fangzi", {.at = {950, kRoadTop + 190}, .size = {400, 400}});
  const auto home = scenery.Child("endjia", {.hidden = true});
  game.endjia = home;
  game.Skeleton_mama = View(home.Child("mamaSlot", {.at = {620, kRoadTop}}), "Skeleton_mama");
  const auto laid = scenery.Child("bgxiangzi", {.at = {kBridgeX, kRoadTop - kPlankSize.y / 2}, .hidden = true});
  game.bgxiangzi = laid;
  for (int k = 0; k < bridge::kStages; ++k) {
    laid.Image(fmt::format("xiangzi{}", k), {.at = {(k - 1) * kPlankSize.x, 0}, .size = kPlankSize});
  }

  const auto water = holder.Child("shuimianxia");
  game.shuimianxia = water;
  game.plantSlot = water.Child("plantSlot");
  game.Skeleton_shuicao = View(*game.plantSlot, "Skeleton_shuicao");
  game.fishSlot = water.Child("fishSlot");
  game.Skeleton_fish = View(*game.fishSlot, "Skeleton_fish", true);
  game.bubbleSlot = water.Child("bubbleSlot");
  game.Skeleton_paopao = View(*game.bubbleSlot, "Skeleton_paopao", true);

  const auto group = holder.Child("optionAndtarget", kFill);
  game.optionAndtarget = group;
  const auto gaps = group.Child("targetPosParent", {.size = {3 * kPlankSize.x, kPlankSize.y}});
  game.targetPosParent = gaps;
  for (int k = 0; k < bridge::kStages; ++k) {
    const Place at{.at = kGapsAt + Vec2{(k - 1) * kPlankSize.x, 0}, .size = kPlankSize};
    game.targetpos[k] = gaps.Image(fmt::format("targetpos{}", k), at);
    Place laidAt = at;
    laidAt.hidden = true;
    game.targetfin[k] = gaps.Image(fmt::format("targetfin{}", k), laidAt);
  }
  const auto row = group.Row("optionParent", {.size = {3 * kPlankSize.x + 2 * kPlankGap, kPlankSize.y}},
                             {.spacing = {kPlankGap, 0}});
  game.optionParent = row;
  game.optionRow = row;

  game.Skeleton_qiche = View(holder, "Skeleton_qiche");
  game.titlemask = holder.Blocker("titlemask", kFillHidden, palette::kDim);
  game.Skeleton_bridgetitle = View(holder, "Skeleton_bridgetitle", true);
  const auto cheer = holder.Blocker("jizhangmask", kFillHidden, palette::kDim);
  game.jizhangmask = cheer;
  game.Skeleton_jizhang = View(cheer, "Skeleton_jizhang");
  // Found by its name, as the plank template cannot be handed it; the set-up hides it.
  holder.Blocker("RayCastMask", kFill);
  game.Skeleton_transition = View(holder, "Skeleton_transition", true);

  game.Soundaudio = holder.With<SoundSource>("Soundaudio");
  game.letteraudio = holder.With<SoundSource>("letteraudio");
  game.bgaudio = holder.With<SoundSource>("bgaudio");
  game.answright = PackagedClip("letterbridge/answright");
  game.answwrong = PackagedClip("letterbridge/answwrong");

  AddLetterReturnButton(canvas);
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

void RegisterBridgeTemplates() {
  Registry& registry = Get<Registry>();
  registry.AddTemplate(std::string(kLetterBridge.optionTemplate), BuildPlank<OptionBirdge>);
  registry.AddTemplate(std::string(kPinyinBridge.optionTemplate), BuildPlank<PhoneticBirdgeOption>);
}

}  // namespace tumbo
