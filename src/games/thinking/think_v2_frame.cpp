/*
 * Carries a level from the content check through loading to the end event, leaving what happens on
 * a page to the derived game's hooks. Topic voice and idle prompt each run as a routine with a
 * kept handle, so that a new voice can silence both. Skeleton events share one list of names and
 * one of clips, which each InitDragSpine call replaces. The page counters decide the stars, which
 * are stored in main before the end panel is called.
 */
#include "games/thinking/think_v2_frame.h"

#include <algorithm>

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/sound_enum.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/io/bundle.h"
#include "engine/scene/clock.h"
#include "engine/skeleton/skeleton_reader.h"
#include "games/thinking/month_rules.h"
#include "ui/palette.h"

namespace tumbo {

using namespace thinking;

namespace {

constexpr char kSkeletonAsset[] = "action_SkeletonData";
constexpr int kPromptsAPage = 2, kPromptCountdown = 10, kReturnCountdown = 11;
constexpr float kPromptPause = 2;
constexpr Vec2 kBackdrop{3000, 1760};
constexpr Vec2 kReturnSize{180, 180}, kSpeakerSize{170, 170};
// Over any screen, in units of the scaled layer.
constexpr Vec2 kOpeningCover{4000, 2400};

bool HasFile(const FileRecord& file) { return !file.localPath.empty(); }

}  // namespace

TestDetails& ThinkV2Game::level() const { return testDetail(); }

// Throws rather than reading past the list. After the last page of a five-page level questotalnum
// is 5 and this would ask for page 6, so check LevelOver first.
model::PageList& ThinkV2Game::totalpage() const {
  auto& pages = content().pageList;
  static_assert(kMonthGamePages > 0);
  if (questotalnum < 0 || questotalnum >= static_cast<int>(pages.size())) {
    throw std::out_of_range("the level has no page " + std::to_string(questotalnum + 1));
  }
  return pages[questotalnum];
}

// Measured against the fixed page count, not the list's size: entries beyond kMonthGamePages are
// never played.
bool ThinkV2Game::LevelOver() const { return questotalnum >= kMonthGamePages; }

void ThinkV2Game::OnCreate() {
  GetMainInfo();
  AdaptationPhoneAndPad();
}

void ThinkV2Game::AdaptationPhoneAndPad() {
  // The play area, edge masks and opening show are children of gameparent and scale with it. The
  // background and the two buttons hang directly on the canvas, so they have to be listed.
  std::initializer_list<Node*> scaled{&bg->node(), gameparent.get(), &ReturnBtn->node(), &Skeleton_sounds->node()};
  const ThemeFit fit = AdaptThemeScreen(*GameCanvas, scaled, masks);
  ratio = fit.ratio;
  if (SizesOpeningMask()) openshowMask->SetRectSize(fit.coverMask);
}

void ThinkV2Game::OnStart() {
  // Counted before CheckContent is asked, so that hook can rely on at least kMonthGamePages
  // entries. A longer list passes.
  if (static_cast<int>(content().pageList.size()) < kMonthGamePages) {
    return QuitWithError(*this, "网络数据异常");
  }
  if (const auto fault = CheckContent()) {
    LogError("思维游戏V2数据异常: {}", *fault);
    return QuitWithError(*this, "网络数据异常");
  }
  StartRoutine(LoadSource());
}

Routine ThinkV2Game::LoadSource() {
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  // The speaker icon stays disabled until TopicvoicePlay enables it for the first voice.
  Skeleton_sounds->SetEnabled(false);
  co_await Loaded(art.volume);
  Skeleton_sounds->SetData(art.volume);
  co_await LoadGameSource();
  // Asked once and kept, so Inits runs exactly once, on one side of the opening load or the other.
  // A second run would connect the buttons twice.
  const bool bindsFirst = BindsBeforeOpeningShow();
  if (bindsFirst) Inits();
  co_await ResNetworkLoad();
  if (!bindsFirst) Inits();
  ResetInits();
}

void ThinkV2Game::Inits() {
  ReturnBtn->onClick.Connect(*this, [this] {
    // Refills the idle countdown, so a prompt that was nearly due does not sound right after the
    // press.
    loopTime = kReturnCountdown;
    DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, false);
  });
  Skeleton_sounds->node().Get<Button>()->onClick.Connect(*this, [this] { ReplayTopic(); });
  BindGame();
}

Routine ThinkV2Game::ResNetworkLoad() {
  if (!HasFile(content().beginAnimation)) co_return;
  // The cover goes up before the bundle loads and only OpeningShow takes it down, even when the
  // bundle fails. A game that never awaits OpeningShow would stay covered.
  openshowMask->SetActive(true);
  ThinkV2Bundle opening = co_await LoadBundle("action_openshow");
  AniaudioClips1 = std::move(opening.clips);
  // Without its bundle the show cannot play; the level goes on as if it had none.
  if (!opening.data) co_return;
  PrepareSkeleton(*Skeleton_openshow, std::move(opening.data));
  Skeleton_openshow->node().SetActive(true);
  InitDragSpine(*Skeleton_openshow, AniaudioClips1);
}

Routine ThinkV2Game::OpeningShow() {
  // The flag is set before the wait, so a second call made during the show returns at once instead
  // of waiting for its end.
  if (std::exchange(openingPlayed, true)) co_return;
  // The show stays where "appear" leaves it, which is out of the way.
  if (HasFile(content().beginAnimation) && Skeleton_openshow->data()) co_await Skeleton_openshow->Play("appear");
  openshowMask->SetActive(false);
}

Task<ThinkV2Bundle> ThinkV2Game::LoadBundle(std::string name, std::optional<int> page) {
  // The name is appended to the folder as it is, with no separator added between them.
  const std::string path = (page ? Tools::ABSpinePaths(*page) : Tools::ABSpinePath()) + name;
  const auto bundle = co_await HttpRequest::GetAssetBundle(path);
  if (!bundle) co_return ThinkV2Bundle{};
  SkeletonRef data = co_await LoadSkeletonOnWorker(bundle, kSkeletonAsset);
  // Callers should test data, not clips: the clips are read from the bundle separately from the
  // skeleton.
  co_return ThinkV2Bundle{.data = std::move(data), .clips = LoadClips(*bundle)};
}

void ThinkV2Game::PrepareSkeleton(SkeletonView& view, SkeletonRef data) {
  view.hitTarget = false;
  view.SetData(std::move(data));
  // Dropping the view from the list lets the next InitDragSpine connect it again. Entries whose
  // skeleton no longer exists are cleared on the way.
  std::erase_if(subscribed, [&view](const Handle<SkeletonView>& each) { return !each || each.get() == &view; });
}

void ThinkV2Game::InitDragSpine(SkeletonView& view, std::vector<ClipRef> clips) {
  // Names are replaced, not added: a skeleton subscribed earlier still fires, but its events count
  // only if the latest skeleton has the same names. Without data the list stays empty and no event
  // voice plays.
  eventNameList.clear();
  if (view.data()) {
    for (const SkeletonEvent& event : view.data()->events) {
      eventNameList.push_back(event.name);
      Log("所有的事件: {}", event.name);
    }
  }
  AniaudioClips = std::move(clips);
  // Tested only after names and clips are replaced, so a view that is already subscribed still
  // gets its new voices.
  if (std::ranges::any_of(subscribed, [&view](const Handle<SkeletonView>& each) { return each.get() == &view; })) {
    return;
  }
  subscribed.emplace_back(view);
  view.eventFired.Connect(*this, [this](const SkeletonEvent& event) { HandleAnimationStateEvent(event); });
}

void ThinkV2Game::HandleAnimationStateEvent(const SkeletonEvent& event) {
  if (std::ranges::find(eventNameList, event.name) == eventNameList.end()) return;
  // There is no break after a match: if several clips bear the event's name, each is played.
  for (const ClipRef& clip : AniaudioClips) {
    if (clip->name != event.name) continue;
    Log("播放当前事件语音");
    audioManager.PlayAssetBundleAudio(clip, 1);
  }
}

void ThinkV2Game::TopicvoicePlay(const model::Sound& voice, TopicVoice which) {
  Log("播放题目语音");
  // The old end timer must go before the new voice starts; left running, it would stop the icon
  // and report the end in the middle of the new voice.
  StopTopicVoice();
  StopPrompt();
  audioManager.StopClipsWithoutBGM();
  Skeleton_sounds->SetEnabled(true);
  Skeleton_sounds->Loop("animation");
  audioManager.PlaySpeakerAudio(std::string(voice.localPath), false,
                                {*this, [this, which](const ClipRef& clip) {
                                   // A voice that cannot be had still opens the page; it only never ends.
                                   OnTopicVoiceStarted(which);
                                   if (!clip) return OnTopicVoiceUnheard(which);
                                   // The end is timed from the clip's length. Keeping the handle
                                   // is what lets StopTopicVoice cancel it.
                                   audioOver = StartRoutine(TopicvoiceStop(clip->length(), which));
                                 }});
}

Routine ThinkV2Game::TopicvoiceStop(float length, TopicVoice which) {
  co_await Seconds(length);
  Log("停止题目语音");
  Skeleton_sounds->ClearTracks();
  OnTopicVoiceEnded(which);
}

// Cancels the wait for the end, so OnTopicVoiceEnded is not called for that voice. The sound
// itself is not stopped here.
void ThinkV2Game::StopTopicVoice() { audioOver.Stop(); }

void ThinkV2Game::StartPrompt() {
  // Two prompt routines would both count loopTime down, so the old one is stopped first.
  // Remindindex is kept: after one prompt a restart leaves only one more, and a new page must set
  // it back to 0 to have two.
  promptvoice.Stop();
  promptvoice = StartRoutine(Promptvoice());
}

void ThinkV2Game::StopPrompt() { promptvoice.Stop(); }

Routine ThinkV2Game::Promptvoice() {
  if (logsPromptLimit) Log("每道题目提示语音只播放两次{}", Remindindex);
  while (Remindindex < kPromptsAPage) {
    loopTime = kPromptCountdown;
    LogError("10秒后第一次提示");
    // Zero is counted too, so starting from 10 takes eleven one-second waits. loopTime is a member
    // so that the return button can raise it in the middle of the count.
    while (loopTime >= 0) {
      co_await Seconds(1);
      --loopTime;
    }
    audioManager.PlayAudio(SoundEnum::ChoiceRemind, false, 1);
    LogError("思维游戏V2播放提示语音");
    ++Remindindex;
    co_await Seconds(kPromptPause);
  }
}

void ThinkV2Game::LoadPicture(const model::ImageFile& picture, Handle<Image> image, std::function<void()> done) {
  HttpRequest::Instance().GetLocalTexture2D(std::string(picture.localPath), picture.size,
                                            {*this, [image, done = std::move(done)](const TextureRef& texture) {
                                               // The image may be gone by the time the picture
                                               // arrives. In that case, or without a texture, done
                                               // is not called, so nothing vital should hang on it.
                                               if (!texture || !image) return;
                                               image->SetSprite(Tools::CreateSprite(texture, true));
                                               if (done) done();
                                             }});
}

// Call once a page. Five pages with a wrong pick on one of them end with questotalnum 5 and
// questruenum 4. questrueonce is not reset here; the next page has to start with it true.
void ThinkV2Game::FinishPage() {
  if (questrueonce) ++questruenum;
  ++questotalnum;
}

Routine ThinkV2Game::EndLevel() {
  Log("题目完成==首次答对题目数量{}", questruenum);
  // Stored before the event goes out, because the end panel reads main.starNums as soon as it
  // opens.
  main.starNums = MonthGameStars(questruenum);
  co_await NextFrame();
  DispatchUIEvent(UIEventCode::GameOverUIShow);
}

Builder BuildThinkV2Canvas(Builder scene, std::string name) {
  const auto canvas = scene.Canvas(std::move(name));
  canvas.node().tag = "Canvas";
  canvas.node().SetActive(false);
  return canvas;
}

Builder BuildThinkV2Frame(Builder canvas, ThinkV2Game& game) {
  game.GameCanvas = canvas;
  game.bg = canvas.Image("bg", {.size = kBackdrop}, {.color = palette::kCream, .mode = ImageMode::Cover});
  // Takes the place of the cream given above, so the background is not tinted while the edge masks
  // stay cream.
  game.bg->color = kWhite;
  const auto parent =
      canvas.Child("gameparent", {.size = {Tools::ScreenWidth_Reference, Tools::ScreenHeight_Reference}});
  game.gameparent = parent;
  // Made before the masks and the opening show, so whatever the game later adds to the play area
  // still lies beneath them.
  const auto play = parent.Child("playarea", {.anchor = Anchor::Fill});
  game.masks = BuildEdgeMasks(parent, kBackdrop, palette::kCream);
  game.openshowMask = parent.Image("openshowMask", {.size = kOpeningCover, .hidden = true},
                                   {.art = "thinking/opening_cover", .mode = ImageMode::Cover});
  game.Skeleton_openshow = parent.With<SkeletonView>("Skeleton_openshow", {.size = kBackdrop, .hidden = true});
  // Placed after the game layer but before the two buttons: it blocks the game while return and
  // speaker lie above it.
  game.RayCastMask = canvas.Blocker("RayCastMask", kFillHidden);
  // The back button stands where the maps have theirs; the speaker beside it, on the same line.
  game.ReturnBtn = canvas.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = kReturnSize});
  const auto speaker = canvas.With<SkeletonView>("Skeleton_sounds",
                                                 {.anchor = Anchor::TopLeft, .at = {350, -122}, .size = kSpeakerSize});
  speaker->hitTarget = true;
  game.Skeleton_sounds = speaker;
  speaker.Add<Button>();
  return play;
}

}  // namespace tumbo
