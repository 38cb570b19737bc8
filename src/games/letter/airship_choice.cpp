/*
 * Takes the child from the title animation to the chosen companion's walk off the stage, then
 * loads the theme's hub scene. OnStart begins it, and routines and animation callbacks carry it on
 * in a fixed order: title, spoken question, tap, spoken answer, walk. Two flags gate that chain:
 * isRecord holds the question back until recording is allowed, and chosen lets a single tap
 * through. The companion table, the figures and the arrows share one index, which also goes to the
 * hub through GlobalControlLetter.
 */
#include "games/letter/airship_choice.h"

#include "assets/load_resources.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_theme.h"
#include "ui/letter_audio.h"
#include "ui/mic_permission.h"
#include "util/recorder.h"

namespace tumbo {
namespace {

struct Companion {
  const char* bundle;
  const char* asset;
  int folder;
  Vec2 at;
  const char* skin;
  SoundEnum answer;
  float walkShorter;  // Seconds less than the mascot's walk, since each starts nearer the edge.
};

// The row order must match persons and the AirshipPerson values, because PersonOnclick casts the
// row number to that type. A null skin leaves the skeleton as it was loaded.
constexpr Companion kCompanions[] = {
    {"action_jwwalk", "tumboxin_SkeletonData", 1, {-64, -350}, "lv", SoundEnum::Choice_tumbo, 0},
    {"action_zrwalk", "zr_SkeletonData", 2, {260, -350}, "lvyin", SoundEnum::Choice_zr, 1},
    {"action_pndwalk", "pindle1_SkeletonData", 3, {650, -350}, nullptr, SoundEnum::Choice_pnd, 2},
};

constexpr float kArrowDip = -40, kArrowSeconds = 0.5f, kStepDownSeconds = 0.2f, kWalkY = -420;
constexpr char kRefusal[] = "录音权限未授权，请在设置画面开启录音权限";

}  // namespace

void AirshipChoice::OnCreate() {
  GetMainInfo();
  ratio = FrameRatio();
  node().scale = Vec2(ratio);
  titlemask->SetRectSize({Tools::ScreenWidth(), Tools::ScreenHeight()});
  // The mask hangs under the node scaled above, so the inverse scale cancels the ratio and the
  // mask keeps the size of the screen: a ratio of 0.8 gives it 1.25.
  titlemask->scale = Vec2(1 / ratio);
  // The walk's target is multiplied by the ratio too, so distance and time grow together.
  PersonmoveTime *= ratio;
}

void AirshipChoice::OnStart() {
  // Inits plays or stops a voice through this handle, so it has to be set first.
  letteraudio = LetterAudio::Instances();
  RayCastMask->SetActive(false);
  StartRoutine(LoadSource());
  Inits();
  RecordRequest->SetActive(false);
  StartRoutine(RecordIE(RecordRequest, {.noticeKey = CurrentLetterTheme().shipNoticeKey.data()}));
}

// The arrows' parent stays hidden until the question has been spoken, so the picture has the title
// and the question as time to arrive.
Routine AirshipChoice::LoadSource() {
  auto& art = LoadResources::ins();
  co_await Loaded(art.perarrow);
  for (auto& arrow : perarrows) arrow->SetSprite(art.perarrow);
}

// Starts the downloads, places the figures and plays the title. Entry 0 of selectAudioList is the
// looping music and entry 1 the opening voice; with fewer than two entries the level quits before
// either is read.
void AirshipChoice::Inits() {
  auto& letters = GlobalControlLetter::Instance();
  letters.Globallevel = levelProgress.CurrQuesIndex;
  Log("第几关========={}", letters.Globallevel);
  letters.isglobalendgame = false;
  letters.Globalnum = 0;
  const QuesContent& content = testDetail().quesContents;
  // The music and the opening voice are read by position.
  if (content.selectAudioList.size() < 2) return QuitLevel(*this, "网络数据异常");
  HttpRequest::Instance().GetLocalTexture2D(
      content.back.localPath, content.back.size,
      {*bg, [this](const TextureRef& t) { bg->SetSprite(Tools::CreateSprite(t, true)); }});
  HttpRequest::Instance().GetAudio(content.selectAudioList[0].localPath, {*bgaudio, [this](const ClipRef& clip) {
                                                                            bgaudio->loop = true;
                                                                            bgaudio->Play(clip);
                                                                          }});
  ShowLevelSkeleton(*skeleton_Airshiptitle, "action_airshiptitle", "huojianbiao_SkeletonData", {});
  titlemask->SetActive(true);
  // The question hangs on the end of "disappear", so it waits for the title whatever length the
  // two animations have.
  skeleton_Airshiptitle->Play("appear").OnComplete(*this, [this] {
    skeleton_Airshiptitle->Play("disappear").OnComplete(*this, [this] {
      skeleton_Airshiptitle->node().SetActive(false);
      titlemask->SetActive(false);
      StartRoutine(SoundtopicPlay());
    });
  });
  if (!content.selectAudioList[1].localPath.empty()) {
    letteraudio->PlayAudio(std::string(content.selectAudioList[1].localPath));
  } else {
    // An empty path means that there is no opening voice; stopping the clips keeps an earlier one
    // from sounding over the title.
    letteraudio->StopAllClips();
  }
  ShowLevelSkeleton(*Skeleton_choicebg, "action_choicebg", "s1_SkeletonData", {});
  ShowLevelSkeleton(*personmordo, "action_mordo", "mordo_SkeletonData", {-610, -450});
  for (int i = 0; i < kPersons; ++i) {
    const Companion& companion = kCompanions[i];
    ShowLevelSkeleton(*persons[i], companion.bundle, companion.asset, companion.at, companion.folder);
    if (companion.skin) {
      persons[i]->SetSkin(companion.skin);
      persons[i]->Reinitialize();
    }
  }
  Skeleton_choicebg->Loop("idle");
  personmordo->Loop("idle");
  for (auto& person : persons) {
    AnimMix(*person);
    person->Loop("idle");
  }
}

// Asks the question once isRecord is true. Taps are connected and the arrows shown after the
// question's full length, so nobody can be chosen while it is spoken. On a refusal isRecord stays
// false and PermissionRecord quits the level.
Routine AirshipChoice::SoundtopicPlay() {
  Log("isRecord========{}", isRecord ? "True" : "False");
  // A phone tests the permission that the system has just asked for; iOS too, so that it never waits for good.
  if (host::IsMobile()) {
    Log("{}", host::platform() == Platform::IOS ? "IOS============" : "Android================");
    StartRoutine(PermissionRecord());
  } else {
    isRecord = true;
  }
  co_await Until([this] { return isRecord; });
  Log("isRecord========{}", isRecord ? "True" : "False");
  letteraudio->PlayAudio(SoundEnum::Choice_timu);
  personmordo->Loop("speak");
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::Choice_timu));
  personmordo->Loop("idle");
  PersonOnclick();
  arrowMove();
}

Routine AirshipChoice::PermissionRecord() {
  co_await Seconds(0.5f);
  Log("再次获取权限==============");
  if (host::HasPermission(kRecordPermission)) {
    isRecord = true;
  } else {
    Log("再次获取权限,被拒绝");
    QuitLevel(*this, kRefusal);
  }
}

// Moving the parent keeps the three arrows in step: down to -40 and back in 0.5 + 0.5 seconds,
// over and over until SoundOrderPlay hides the parent.
void AirshipChoice::arrowMove() {
  arrowparent->SetActive(true);
  tween::Sequence(*this)
      .Append(tween::MoveLocalY(arrowparent, kArrowDip, kArrowSeconds))
      .Append(tween::MoveLocalY(arrowparent, 0, kArrowSeconds))
      .Loops(kForever);
}

void AirshipChoice::PersonOnclick() {
  for (int i = 0; i < kPersons; ++i) {
    persons[i]->node().Get<Button>()->onClick.Connect(*this, [this, i] {
      // Toddlers tap twice; only the first companion counts.
      if (std::exchange(chosen, true)) return;
      // The hub uses this value as its row number, so it has to be stored before the scene
      // changes.
      GlobalControlLetter::Instance().airperson = static_cast<AirshipPerson>(i);
      persons[i]->node().BringToFront();
      StartRoutine(SoundOrderPlay(i));
    });
  }
}

// Blocks further input, lets the companion speak for the length of its clip and then plays "dai"
// once. The end of that animation, not a timer, starts the walk.
Routine AirshipChoice::SoundOrderPlay(int person) {
  RayCastMask->SetActive(true);
  arrowparent->SetActive(false);
  SkeletonView& view = *persons[person];
  letteraudio->PlayAudio(kCompanions[person].answer);
  view.PlayEmpty();
  if (person == 0) view.SetMix("idle", "speak", 0);
  view.Loop("speak");
  co_await Seconds(LetterAudio::GetAudioPlayTime(kCompanions[person].answer));
  view.PlayEmpty();
  view.Play("dai").OnComplete(*this, [this, person] { ClickcompleteEvent(person); });
}

void AirshipChoice::ClickcompleteEvent(int person) {
  const Handle<SkeletonView> view = persons[person];
  // Half a turn about the y axis mirrors the flat figure for its walk to the right.
  view->node().rotation = {0, 180, 0};
  tween::MoveY(view->node(), kWalkY, kStepDownSeconds);
  view->ClearTracks();
  view->Loop("walk");
  // At ratio 1 the three walks last 5, 4 and 3 seconds. The way to x = 2000 is 2064, 1740 and 1350
  // units, so the paces stay close: about 413, 435 and 450 units a second.
  const float seconds = PersonmoveTime - kCompanions[person].walkShorter;
  tween::MoveX(view->node(), ratio * PersonmoveX, seconds).Ease(Ease::Linear).OnComplete(*this, [this, view] {
    letteraudio->StopAllClips();
    LoadScene(std::string(CurrentLetterTheme().hubScene));
    view->node().SetActive(false);
  });
}

Node& BuildAirshipChoiceCanvas(Builder parent) {
  const auto canvas = parent.Child("canvas_AirRecord", kFillHidden);
  const auto root = canvas.Child("Choice", {.size = {2996, 1284}});
  AirshipChoice& choice = AddTwin<AirshipChoice, PhoneticAirshipChoice>(root);
  choice.bg = canvas.Image("bg", kFill, {.mode = ImageMode::Cover});
  // The background is created after the root and would cover it without this. The blocker and the
  // record request are made later and stay above both.
  root.node().BringToFront();
  choice.Skeleton_choicebg = root.With<SkeletonView>("Skeleton_choicebg");
  choice.personmordo = root.With<SkeletonView>("personmordo", {.size = {400, 600}});
  const char* names[] = {"persontumbo", "personzirra", "personpindle"};
  for (int i = 0; i < AirshipChoice::kPersons; ++i) {
    const auto person = root.With<SkeletonView>(names[i], {.size = {300, 450}});
    person->hitTarget = true;
    person.Add<Button>();
    choice.persons[i] = person;
  }
  const auto arrows = root.Child("arrowparent", {.hidden = true});
  choice.arrowparent = arrows;
  for (int i = 0; i < AirshipChoice::kPersons; ++i) {
    // Each arrow hangs 420 units above its companion's starting place; the first one is at (-64,
    // 70).
    choice.perarrows[i] = Builder(arrows).Image(fmt::format("perarrow{}", i + 1),
                                                {.at = kCompanions[i].at + Vec2{0, 420}, .size = {120, 120}});
  }
  choice.titlemask = root.Image("titlemask", {.hidden = true}, {.color = Color{0, 0, 0, 0.5f}});
  choice.skeleton_Airshiptitle = root.With<SkeletonView>("skeleton_Airshiptitle");
  choice.RayCastMask = canvas.Blocker("RayCastMask", kFillHidden);
  choice.RecordRequest = BuildRecordRequest(canvas);
  choice.bgaudio = canvas.With<SoundSource>("bgaudio");
  return canvas;
}

}  // namespace tumbo
