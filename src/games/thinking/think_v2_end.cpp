/*
 * Closes a thinking level: it prepares the end art while the panel is still hidden, then waits for
 * the game's GameOverUIShow event. That event first files the usage reports, then shows the panel,
 * starts the star routine and posts the result. Loading and the star show are separate routines
 * that do not wait for each other, so the star routine awaits the star art it needs itself.
 * main.starNums has to be set before the event arrives, since both the stars and the posted result
 * read it.
 */
#include "games/thinking/think_v2_end.h"

#include "assets/load_resources.h"
#include "core/defines.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/io/bundle.h"
#include "engine/io/json.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/ending/end_stage.h"
#include "ui/palette.h"
#include "util/kiv_http.h"
#include "util/kiv_numbers.h"

namespace tumbo {

namespace {

// Without an end picture the panel is a warm cream.
constexpr Color kPanelCream{1, 0.98039216f, 0.9019608f, 1};
constexpr Color kPanelBlack{0, 0, 0, 1};
constexpr Vec2 kBackdrop{3000, 1760}, kStar{300, 300}, kMascot{820, 820};
// High enough that the middle star clears the mascot's sprout on a pad too, where the mascot is drawn larger.
constexpr std::array<Vec2, 3> kStarAt{{{-380, 430}, {0, 500}, {380, 430}}};
constexpr float kPadMascotScale = 1.35f, kEndAnimationScale = 1.3f;
// The time from opening to leaving adds up from these: 1 s, three pulses of 0.2 s up and 0.2 s
// back, then 1.5 s, so 1 + 1.2 + 1.5 = 3.7 s when the art is already loaded.
constexpr float kBeforeStars = 1, kStarPulse = 0.2f, kStarPulseScale = 1.5f, kBeforeMap = 1.5f;

// Goes by the path alone: an empty one means the level names no such file. It does not look on the
// disk.
bool HasFile(const FileRecord& file) { return !file.localPath.empty(); }

}  // namespace

void ThinkGmaeEnd::OnCreate() {
  GetMainInfo();
  // ThinkV2Game::EndLevel sends this event; without the binding ExecuteUIEvent would never hear of
  // the level's end.
  BindUIEvent({UIEventCode::GameOverUIShow});
  AdaptUI();
  gameOverPanel->SetRectSize({Tools::ScreenWidth(), Tools::ScreenHeight()});
}

void ThinkGmaeEnd::AdaptUI() {
  const float w = Tools::ScreenWidth(), h = Tools::ScreenHeight();
  for (const Handle<Image>& star : stars) {
    Tools::RectAdapt(star->node());
    Tools::RectXAdapt(star->node());
    Tools::RectYAdapt(star->node());
  }
  Tools::RectAdapt(tumboImg->node());
  // Screens at least as wide as 16:9 scale by height, narrower ones by width, so the reference
  // layer fits in the tighter direction. With the 2284 × 1284 reference, 2400 × 1080 gives 1080 /
  // 1284 = 0.84, and 2048 × 1536 gives 2048 / 2284 = 0.90.
  if (w / h >= 16.0f / 9.0f) {
    ratio = h / Tools::ScreenHeight_Reference;
    Log("手机{}", ratio);
  } else {
    ratio = w / Tools::ScreenWidth_Reference;
    Log("平板{}", ratio);
  }
  Skeleton_jwend->node().scale = Vec2(kEndAnimationScale * ratio);
  bg->node().scale = Vec2(ratio);
  if (Tools::IsPhone()) {
    Log("结算页面为手机页面");
  } else {
    Log("结算页面为平板页面");
    // Assigned after RectAdapt, so this value stands whatever scale the mascot had before. kStarAt
    // is laid out with this larger mascot in mind; change the two together.
    tumboImg->node().scale = Vec2(kPadMascotScale);
  }
  Node& mascot = tumboImg->node();
  // Equal anchors tie the mascot to one point of its parent, given as a share of the parent's
  // size, so with a zero position it keeps its place on screens of different shapes.
  mascot.anchorMin = mascot.anchorMax = {0.5f, 0.45f};
  mascot.position = {0, 0};
}

void ThinkGmaeEnd::OnStart() {
  endMask->SetActive(false);
  audioManager.StopAllClips();
  StartRoutine(LoadSource());
}

// Settles what the panel will show: backdrop first, then either the mascot or the level's own
// animation. SmallAge, the parent of mascot, skeleton and stars, is switched on as the last step
// of each way out, so none of them appears before that choice is made.
Routine ThinkGmaeEnd::LoadSource() {
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.BigAgeEnd);
  tumboImg->SetSprite(art.BigAgeEnd);
  co_await Loaded(art.Success);
  // The two star pictures are not used in this routine. Waiting for them here has them ready by
  // the time SmallAndOldAgeEnd asks for them.
  co_await Loaded(art.StarFrame);
  co_await Loaded(art.SolidStar);
  const QuesContent& content = testDetail().quesContents;
  const model::ImageFile& picture = content.levelEndBackPic;
  Log("背景图片路径=={}", std::string_view(picture.localPath));
  Image& panel = *gameOverPanel->Get<Image>();
  if (HasFile(picture)) {
    bg->node().SetActive(true);
    panel.color = kPanelBlack;
    // The picture comes by callback and the routine does not wait for it, so the mascot or
    // animation may be ready first. A null texture leaves bg as it is.
    HttpRequest::Instance().GetLocalTexture2D(std::string(picture.localPath), picture.size,
                                              {*this, [this](const TextureRef& texture) {
                                                 if (texture) bg->SetSprite(Tools::CreateSprite(texture, true));
                                               }});
  } else {
    bg->node().SetActive(false);
    panel.color = kPanelCream;
  }
  if (!HasFile(content.levelEndAnimation)) {
    SmallAge->SetActive(true);
    co_return;
  }
  tumboImg->node().SetActive(false);
  Skeleton_jwend->node().SetActive(true);
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::ABSpinePath() + "action_settlement");
  // A bundle that could not be fetched becomes null data here and so takes the same fallback as a
  // skeleton that could not be read.
  SkeletonRef data = bundle ? co_await LoadSkeletonOnWorker(bundle, "action_SkeletonData") : nullptr;
  // Without its animation the panel shows the mascot, rather than nothing at all.
  if (!data) {
    LogError("AB包加载错误: action_settlement");
    Skeleton_jwend->node().SetActive(false);
    tumboImg->node().SetActive(true);
    SmallAge->SetActive(true);
    co_return;
  }
  Skeleton_jwend->hitTarget = false;
  Skeleton_jwend->SetData(std::move(data));
  Skeleton_jwend->Play("animation");
  SmallAge->SetActive(true);
}

void ThinkGmaeEnd::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  // The component sits on the root, not on the hidden gameOverPanel below it, so a closed panel
  // does not keep it from hearing the event.
  if (eventCode != UIEventCode::GameOverUIShow || !node().activeInTree()) return;
  GameOverUIShow();
}

void ThinkGmaeEnd::GameOverUIShow() {
  // The game ends once; a second word from it must not report the level twice.
  if (std::exchange(opened, true)) return;
  // CurrQuesIndex counts from 1, so it goes into the reports as it stands.
  const std::string level = std::to_string(levelProgress.CurrQuesIndex);
  UpLoadBILog::ThinkingGameBI_Level1toendFinish(level);
  // Start and end are both stamped now and the duration is "0": the record marks the moment of
  // finishing, not the time spent playing.
  UpLoadCRM::CRMRequest({.CRMelementPath = "",
                         .CRMelementId = "",
                         .CRMoperEntry = "",
                         .CRMelement3 = "",
                         .CRMelement4 = "",
                         .CRMoperaName = "3",
                         .CRMblockName = "玩具课",
                         .CRMoperaElement = "新版思维游戏关卡" + level,
                         .CRMoperaDesc = "完成",
                         .CRMstartDate = std::to_string(KivTool::TimeStampMilliSecond()),
                         .CRMendDate = std::to_string(KivTool::TimeStampMilliSecond()),
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = "完成思维游戏关卡" + level + "CRM统计"});
  AnnounceGameOver();
  gameOverPanel->SetActive(true);
  panelMask->SetActive(true);
  StartRoutine(SmallAndOldAgeEnd());
  CalculateResultsThinkV2();
}

// Shows the three stars one after another, solid for those won and framed for the rest, then
// leaves the scene. The count is copied at the start, so a later change to main.starNums does not
// alter a show under way.
Routine ThinkGmaeEnd::SmallAndOldAgeEnd() {
  const int won = main.starNums;
  LoadResources& art = LoadResources::ins();
  co_await Seconds(kBeforeStars);
  co_await Loaded(art.SolidStar);
  // At least one star is solid and never more than the three that exist: a count of 0 fills one, 2
  // fills two, 5 fills three.
  for (int i = 0; i < std::max(won, 1) && i < static_cast<int>(stars.size()); ++i) stars[i]->SetSprite(art.SolidStar);
  // A coroutine lambda reads its captures from the lambda object, not from its own frame. pulse
  // must therefore outlive each call, which it does as a local of the awaiting routine.
  const auto pulse = [this](int star) -> Routine {
    Node& node = stars[star]->node();
    node.SetActive(true);
    // The scale is read before the tween, so the star returns to whatever size AdaptUI left it
    // with rather than to 1.
    const Vec2 size = node.scale;
    co_await tween::Scale(node, size * kStarPulseScale, kStarPulse).Ease(Ease::Linear);
    co_await tween::Scale(node, size, kStarPulse);
  };
  const QuesContent& content = testDetail().quesContents;
  if (HasFile(content.levelEndAudio)) {
    audioManager.PlayAudio(std::string(content.levelEndAudio.localPath));
  } else {
    audioManager.PlayAudio(SoundEnum::GameOver, false, 1);
  }
  co_await pulse(0);
  // Each star that was not won gets its frame just before its own pulse, while it is still hidden.
  // With one star won, the second and third are framed; with two, only the third; with three,
  // none.
  if (won == 1) {
    co_await Loaded(art.StarFrame);
    stars[1]->SetSprite(art.StarFrame);
  }
  co_await pulse(1);
  Log("{}颗星", won);
  if (won == 1 || won == 2) {
    co_await Loaded(art.StarFrame);
    stars[2]->SetSprite(art.StarFrame);
  }
  co_await pulse(2);
  co_await Seconds(kBeforeMap);
  LoadScene("LoadScene");
}

void ThinkGmaeEnd::CalculateResultsThinkV2() {
  const auto version = ParseInt(main.versionName), themeId = ParseInt(main.themeId);
  // When either number cannot be parsed nothing is posted, but the panel and the way back to the
  // map go on as usual.
  if (!version || !themeId) return;
  const auto& levels = TinkingV2Control::Instance();
  const Json body =
      Json::Object{{"version", *version},
                   {"themeId", *themeId},
                   {"reportLevel", levels.unlocklevelstr},
                   {"obtainStar", Json::Object{{"finishLevel", levels.currentlevelstr}, {"starOwn", main.starNums}}}};
  const std::string url = Defines::BaseUrl() + Defines::ThinkGameV2Report;
  Log("思维游戏V2上报=={}/{}", url, body.Dump());
  // Sent once and never awaited: the way back to the map does not hang on the reply.
  KivTool::Post(url, body.Dump(), {HttpRequest::Instance(), [](const HttpReply& reply) {
                                     if (reply.ok()) return Log("思维游戏V2上报完成返回数据 = {}", reply.body);
                                     // Only a 401, the HTTP status for a request without valid
                                     // credentials, sends the player out; other failed replies
                                     // change nothing on the panel.
                                     if (reply.status == 401) {
                                       DispatchUIEvent(UIEventCode::NetErrorQuit, std::string("网络数据异常090"));
                                     }
                                   }});
}

void ThinkGmaeEnd::BuildPanel(Builder canvas) {
  const auto root = canvas.Child("ThinkGmaeEnd", kFill);
  auto& panel = root.Add<ThinkGmaeEnd>();
  const auto over = root.Image("GameOver", {.hidden = true}, {.color = kPanelCream});
  panel.gameOverPanel = over;
  panel.panelMask = over.Blocker("Mask", kFillHidden);
  panel.bg = over.Image("bg", {.size = kBackdrop, .hidden = true}, {.mode = ImageMode::Cover});
  // The order of the children is their draw order: the stars come last and so lie over the mascot
  // and the skeleton.
  const auto small = over.Child("SmallAge", {.anchor = Anchor::Fill, .hidden = true});
  panel.SmallAge = small;
  panel.tumboImg = small.Image("tumboImg", {.size = kMascot}, {.mode = ImageMode::Fit});
  panel.Skeleton_jwend = small.With<SkeletonView>("Skeleton_jwend", {.at = {0, -80}, .hidden = true});
  // Index 0 is the left star, 1 the middle and 2 the right, which is also the order in which they
  // pulse. They stay hidden until then.
  for (int i = 0; i < 3; ++i) {
    panel.stars[i] = small.Image(fmt::format("star{}", i + 1), {.at = kStarAt[i], .size = kStar, .hidden = true},
                                 {.mode = ImageMode::Fit});
  }
  panel.endMask = root.Blocker("endMask", kFillHidden);
}

}  // namespace tumbo
