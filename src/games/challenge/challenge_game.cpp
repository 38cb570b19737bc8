/*
 * Sets up a challenge race and brings it to its take-off. OnCreate fits the screen; OnStart checks
 * the day's questions and starts three routines side by side: one for pictures, skeletons and the
 * first question, one for colours, icons and names, one for the guide. The first two report
 * through resourcesReady and filesReady. The guide, however it ends, starts gameloadEnd, which
 * waits for both flags before it lifts the mask and plays the first narration. Reward animations
 * are fetched after resourcesReady, so they may still be arriving during the race.
 */
#include "games/challenge/challenge_game.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/graphics/html_color.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/ui/builder.h"
#include "reporting/up_load_bi_log.h"
#include "ui/challenge_submit.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

using namespace challenge;

namespace {

constexpr Vec2 kStillStrip{0, -2572};
constexpr char kSkeletonAsset[] = "action_SkeletonData";
constexpr size_t kFilePrefix = 7;  // "file://"
// With this value of isFestival the guide video is skipped and the mascot's answers use 5 slots
// instead of 10.
constexpr char kFestival[] = "2";
constexpr Vec2 kCellSize{40, 40};
constexpr Color kCell = Color::Hex(0xc9e6f5);

}  // namespace

void challengeOption::OnStart() { StartRoutine(Dress()); }

// Runs as a routine, so the option can be on screen before its art is there; each part is dressed
// once its own sprite has loaded.
Routine challengeOption::Dress() {
  const auto& art = LoadResources::ins();
  co_await Loaded(art.SelectItem_BG);
  for (const Handle<Image>& image : {maskRect, bgRect}) {
    image->SetSprite(art.SelectItem_BG);
    image->mode = ImageMode::Sliced;
  }
  resultImg->node().SetActive(false);
  co_await Loaded(art.SelectItem12_Frame);
  // The frame is optional: an option whose own node has no Image goes on to the checkmark without
  // it.
  if (Image* frame = node().Get<Image>()) {
    frame->SetSprite(art.SelectItem12_Frame);
    frame->mode = ImageMode::Sliced;
  }
  co_await Loaded(art.Select06_Frame);
  checkmarkImg->SetSprite(art.Select06_Frame);
  checkmarkImg->mode = ImageMode::Sliced;
}

void challengeMainImg::OnStart() { StartRoutine(Dress()); }

Routine challengeMainImg::Dress() {
  const auto& art = LoadResources::ins();
  co_await Loaded(art.SelectItem_BG);
  for (const Handle<Image>& image : {bgRect, maskRect}) {
    image->SetSprite(art.SelectItem_BG);
    image->mode = ImageMode::Sliced;
  }
  co_await Loaded(art.SelectItem12_Frame);
  for (const Handle<Image>& image : {mainImgFrameRect, checkmarkRect}) {
    image->SetSprite(art.SelectItem12_Frame);
    image->mode = ImageMode::Sliced;
  }
}

void challengeGame::OnCreate() {
  challengeSubmit::Instance();
  GetMainInfo();
  AdaptationPhoneAndPad();
  SetTimeScale(1);
  // The end of the video takes the same way out as the skip button, and guideVideoPlayEnd lets
  // only the first of them through.
  guideVideoplay->onEnd.Connect(*this, [this] { guideVideoPlayEnd(); });
}

void challengeGame::AdaptationPhoneAndPad() {
  const ThemeFit fit =
      AdaptThemeScreen(*GameCanvas, {gameparent.get(), &ReturnBtn->node()}, {topmask, belowmask, leftmask, rightmask});
  ratio = fit.ratio;
  ratioPhone = Tools::ScreenWidth() / Tools::ScreenHeight();
  btnparents->SetRectSize(fit.band);
  bgmask->SetRectSize(fit.coverMask);
}

void challengeGame::OnStart() {
  const QuesContent& settings = main.quesContents;
  if (settings.isRoll == "0") {
    bgMove->position = kStillStrip;
    Log("背景位置========{},{}", kStillStrip.x, kStillStrip.y);
  }
  resultCacheList.emplace_back();
  // The same three parts as in challengeGameList, so both scenes build their saved keys on one
  // prefix, and another course version has its own guide mark.
  commonKey = main.webID + main.courseVersion + main.basicId;
  isclickfeek = false;
  RayCastMask->SetActive(false);
  bgspeed = static_cast<float>(settings.backMove);

  // A question that cannot be shown or ended would hold the child for ever, so the day is checked before it starts.
  std::optional<std::string> fault;
  // The count is a field apart from the list, so the two must agree: a count of 5 with 4 questions
  // is refused, and so is an empty list.
  if (main.testDetails.empty() || main.challengegameDetailsCount != std::ssize(main.testDetails)) {
    fault = "题目数量错误";
  }
  for (const TestDetails& question : main.testDetails) {
    // Only the first fault is kept; after it the remaining questions are not examined.
    if (!fault) fault = QuestionFault(question);
  }
  if (fault) {
    LogError("大挑战题目异常: {}", *fault);
    // The mask stays up and nothing below runs: no cells, no downloads and no guide, so
    // gameloadEnd is not reached.
    RayCastMask->SetActive(true);
    return QuitWithError("网络数据异常");
  }

  // A cell a question under each portrait.
  for (const Handle<Image>& row : {JWprogressbg, Userprogressbg}) {
    for (int i = 0; i < main.challengegameDetailsCount; ++i) {
      Builder(row->node()).Image(fmt::format("cell{}", i), {.size = kCellSize}, {.art = "ui/rounded", .color = kCell});
    }
  }

  StartRoutine(gameResDownload());
  StartRoutine(Resgamefile());
  // Runs to its end at once, unlike the routines around it, so the countdown and the mascot's
  // answers are set before OnStart returns.
  getnetworkAata();
  StartRoutine(NoviceguideVedio());

  UpLoadBILog::RaceStartReport();
  RaceRecord("", "进入大挑战", "完成", "新版大挑战进入CRM统计");
  Log("开始背景图片{}", std::string_view(settings.startGameGround.localPath));
  // The blind box's data, fetched quietly for the cards that this race may earn.
  const Registry& registry = Get<Registry>();
  // Nothing is attached when the component is not registered or a child of that name is already
  // there.
  if (registry.HasComponent("NetWorkLoadDWK") && !node().Find("NetWorkLoadDWK")) {
    registry.Attach("NetWorkLoadDWK", Builder(node()).Child("NetWorkLoadDWK").node());
  }
  ReturnBtn->SetEnabled(true);
}

// Copies the countdown rules out of the settings. The time is taken only when isHave is "1";
// otherwise titltcounttime keeps its initial 0. isShow alone decides which of the countdown text
// and the VS picture is active, so a countdown can be on without being shown.
void challengeGame::getnetworkAata() {
  const QuesContent& settings = main.quesContents;
  ischangeques = settings.ruler;
  isCountdownon = settings.isHave;
  if (isCountdownon == "1") titltcounttime = settings.countDown;
  isCountdownshow = settings.isShow;
  const bool shown = isCountdownshow == "1";
  titlecountText->text = std::to_string(titltcounttime);
  titlecountText->node().SetActive(shown);
  VSimg->node().SetActive(!shown);
  answerIntervalJW();
}

// Draws the mascot's answers for the entire race in one go, so nothing the child does later enters
// into the draw.
void challengeGame::answerIntervalJW() {
  const QuesContent& settings = main.quesContents;
  constexpr int kSlots = 10, kFestivalSlots = 5;
  const int questions = main.challengegameDetailsCount;
  JWanswerList =
      MascotAnswers(settings.trueMin, settings.trueMax, main.isFestival == kFestival ? kFestivalSlots : kSlots,
                    questions, [](int low, int high) { return RandomInt(low, high + 1); });
  // Of the drawn answers, only those of the day's questions are counted, so the mascot's score is what its row shows.
  truenumJW = RightCount(JWanswerList, questions);
  Log("Tumbo答对数量========{}", truenumJW);
}

// An empty path leaves the image as it is. The sprite is set from the callback and the caller is
// not told, so gameResDownload goes on without waiting for these pictures.
void challengeGame::LoadPicture(const FileRecord& file, Handle<Image> image) {
  if (file.localPath.empty()) return;
  HttpRequest::Instance().GetLocalTexture2D(
      file.localPath, file.size,
      {*image, [image](const TextureRef& texture) { image->SetSprite(Tools::CreateSprite(texture, true)); }});
}

// Takes the shared art and the views one after another, each awaited before the next.
// LoadGametemplate comes after them, so the first question is built only when all of these loads
// have been tried.
Routine challengeGame::gameResDownload() {
  const QuesContent& settings = main.quesContents;
  VideostarGame->node().SetActive(!main.isAndroidDevice());
  if (!settings.answerBackgroundList.empty()) {
    // bg1 and bg3 carry the same picture; bg2 gets the second one only when isRoll is "1" and the
    // list has it.
    LoadPicture(settings.answerBackgroundList[0], bg1);
    LoadPicture(settings.answerBackgroundList[0], bg3);
    if (settings.isRoll == "1" && settings.answerBackgroundList.size() > 1) {
      LoadPicture(settings.answerBackgroundList[1], bg2);
    }
  }
  LoadPicture(settings.NPCHeader, headJW);
  LoadPicture(settings.UserHead, UserHeadframe);
  LoadPicture(settings.answerAreaBack, subjectImage);

  const auto& art = LoadResources::ins();
  // The table holds pointers because a sprite may not be loaded yet when it is built; each one is
  // read only after its Loaded wait has returned.
  const std::pair<const Sprite*, std::vector<Handle<Image>>> shared[] = {
      {&art.challengeRectanglebar, {JWprogressbg, Userprogressbg}},
      {&art.challengeVsimg, {VSimg}},
      {&art.challengeYellowbase, {VSbg->Get<Image>(), starcountImage}},
      {&art.headmask, {Usermask, JWmask}},
      {&art.nickbg, {nickbgjw, nickbgUser}},
      {&art.RectangleReturn, {ReturnBtn}},
      {&art.guideVideoBg, {guideVideoBg->Get<Image>()}},
      {&art.guideVideoBigbg, {GuideVideoMask->Get<Image>()}},
      {&art.guideVideoStarBtn, {VideostarGame->node().Get<Image>()}},
  };
  for (const auto& [sprite, images] : shared) {
    co_await Loaded(*sprite);
    for (const Handle<Image>& image : images) {
      if (image) image->SetSprite(*sprite);
    }
  }

  co_await LoadView("action_shipjw", Skeleton_JW, true);
  // A failed LoadView can leave the view without data, so the loop is started only where there is
  // some.
  if (Skeleton_JW->data()) Skeleton_JW->Loop("idle");
  co_await LoadView("action_shipuser", Skeleton_User, true);
  if (Skeleton_User->data()) Skeleton_User->Loop("idle");
  co_await LoadView("action_starjw", Skeleton_starJW, true);
  // LoadView has switched the node on, so it is hidden again here. The call does not depend on the
  // load, so the star is hidden after a failure too.
  Skeleton_starJW->node().SetActive(false);
  co_await LoadView("action_star", Skeleton_starUser, true);
  Skeleton_starUser->node().SetActive(false);
  co_await LoadView("action_fireworks", Skeleton_fireworks, false);
  co_await LoadView("action_ribbon", Skeleton_ribbon, false);
  if (!settings.gameEnd.localPath.empty()) co_await LoadView("action_gameend", Skeleton_gameend, false);

  LoadGametemplate();
  Skeleton_sounds->SetEnabled(true);
  Skeleton_sounds->PlayEmpty();
  // The race may start only once the first question's options are there to be tapped.
  co_await Until([this] {
    // all_of is true for an empty list, so the separate emptiness check is what keeps the wait
    // going until options have been made.
    return std::ranges::all_of(option, [](const Handle<Node>& made) { return made && made->activeInTree(); }) &&
           !option.empty();
  });
  // Set before the rewards are fetched, so a slow reward package does not hold up the start of the
  // race.
  resourcesReady = true;
  co_await scheduleAndconnectedpair();
}

// With prepare the view's node is switched on once it has its data; without it the node's active
// state is left alone.
Routine challengeGame::LoadView(std::string package, Handle<SkeletonView> view, bool prepare) {
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::ABSpinePath() + package);
  SkeletonRef skeleton = bundle ? LoadSkeleton(*bundle, kSkeletonAsset) : nullptr;
  // A package that cannot be had leaves its view empty, and the race goes on without that animation.
  if (!skeleton) co_return LogError("AB包加载错误: {}", package);
  view->SetData(std::move(skeleton));
  view->hitTarget = false;
  if (prepare) view->node().SetActive(true);
}

Routine challengeGame::Resgamefile() {
  StarGameFun();
  right = Art("Common/Images/yes");
  wrong = Art("Common/Images/no");
  // A colour text that cannot be read gives white.
  right_Color = ReadHtmlColor("#55dbcb").value_or(kWhite);
  wrong_Color = ReadHtmlColor("#ff8c82").value_or(kWhite);
  option_Color = ReadHtmlColor("#fff5c4").value_or(kWhite);

  // The speaker view is off while its skeleton is fetched; gameloadEnd switches it on again.
  Skeleton_sounds->SetEnabled(false);
  const auto& art = LoadResources::ins();
  co_await Loaded(art.volume);
  Skeleton_sounds->SetData(art.volume);
  co_await Loaded(art.my_icon);
  // The stock icon goes in first, so it stays if the child's own picture does not come; otherwise
  // the callback replaces it. filesReady does not wait for that picture.
  headUser->SetSprite(art.my_icon);
  HttpRequest::Instance().GetLocalTexture2DLogicFour("file://" + Tools::path("") + "bigchallenge_user_icon.png",
                                                     {*headUser, [this](const TextureRef& texture) {
                                                        headUser->SetSprite(Tools::CreateSprite(texture, true));
                                                        LogError("更新在线头像");
                                                      }});
  JWnicknametxt->text = nickNameCutout(main.quesContents->NpcName);
  Usernicknametxt->text = main.nickName.empty() ? std::string("宝宝") : nickNameCutout(main.nickName);
  filesReady = true;
}

// Step packages are numbered by position, streak packages by connectNum. A step at index 2 with
// stepNum 5 loads action_progressrewards2 and triggers at 5; a streak at index 1 with connectNum 3
// loads action_pairedrewards3 but names its view with 1. Skipped entries still count towards the
// index.
Routine challengeGame::scheduleAndconnectedpair() {
  const QuesContent& settings = main.quesContents;
  // Each view keeps the trigger and the sound of its own entry, whichever entries have no package.
  for (int i = 0; i < std::ssize(settings.stepList); ++i) {
    const auto& entry = settings.stepList[i];
    if (entry.stepZip.localPath.empty()) continue;
    const auto view =
        co_await RewardView(fmt::format("action_progressrewards{}", i), "jindujianglixiaoguo_SkeletonData",
                            fmt::format("Skeleton_quesprogressfeek{}", i));
    // An entry whose package failed is added as well, with an empty view, so whoever plays a
    // reward has to allow for that.
    progressRewards.push_back({entry.stepNum, view, entry.stepAudio.localPath, "jindujianglixiaoguo"});
  }
  for (int i = 0; i < std::ssize(settings.connectList); ++i) {
    const auto& entry = settings.connectList[i];
    if (entry.connectZip.localPath.empty()) continue;
    const auto view =
        co_await RewardView(fmt::format("action_pairedrewards{}", entry.connectNum), "lianduijiangli_SkeletonData",
                            fmt::format("Skeleton_Continuouscorrectfeek{}", i));
    streakRewards.push_back({entry.connectNum, view, entry.connectAudio.localPath, "lianduijiangli"});
  }
}

// Makes a hidden view under gameparent and returns its handle. When the bundle or skeleton cannot
// be had it returns an empty handle and makes no node.
Task<Handle<SkeletonView>> challengeGame::RewardView(std::string package, std::string asset, std::string name) {
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::ABSpinePath() + package);
  SkeletonRef skeleton = bundle ? LoadSkeleton(*bundle, asset) : nullptr;
  if (!skeleton) {
    LogError("AB包加载错误: {}", package);
    co_return nullptr;
  }
  const auto view = Builder(*gameparent).With<SkeletonView>(std::move(name), {}, std::move(skeleton));
  view->FitToBounds();
  view->hitTarget = false;
  view.node().SetActive(false);
  co_return *view;
}

// Chooses between two openings. Once the saved mark is 1, only the guide sound plays and
// guideFinish waits out its length; otherwise the video runs behind its own mask. The festival
// writes the mark before it is read, which sends it down the first way.
Routine challengeGame::NoviceguideVedio() {
  const QuesContent& settings = main.quesContents;
  const std::string key = commonKey + "videoGuide";
  if (main.isFestival == kFestival) Prefs().SetInt(key, 1);
  if (Prefs().GetInt(key) == 1) {
    RayCastMask->SetActive(true);
    Log("有缓存====");
    const float length = co_await PlayTimed(settings.guideAudio.localPath);
    StartRoutine(guideFinish(length));
    co_return;
  }
  VideostarGame->onClick.Connect(*this, [this] {
    audioManager.StopAllClips();
    guideVideoPlayEnd();
  });
  GuideVideoMask->SetActive(true);
  const std::string& url = settings.guideVideo.localPath;
  const std::string file = url.size() > kFilePrefix ? url.substr(kFilePrefix) : "";
  // A video that cannot be opened counts as watched, so that the race is not left behind a mask.
  if (!guideVideoplay->Prepare(file)) {
    LogError("引导视频无法播放{}", file);
    co_return guideVideoPlayEnd();
  }
  co_await Until([this] { return guideVideoplay->isPrepared(); });
  guideVideoplay->Play();
  if (!settings.guideAudio.localPath.empty()) audioManager.PlayAudio(std::string(settings.guideAudio.localPath));
  Log("视频播放===");
}

// Reached from the video's end, from the skip button and from a video that cannot be opened.
// guideOver stops a second pass, which would start gameloadEnd twice and with it the narration and
// the flight. The saved mark makes the next visit take the sound-only opening.
void challengeGame::guideVideoPlayEnd() {
  if (guideOver) return;
  guideOver = true;
  RayCastMask->SetActive(true);
  Log("视频播放完成");
  Prefs().SetInt(commonKey + "videoGuide", 1);
  guideVideoplay->Stop();
  GuideVideoMask->SetActive(false);
  GuideVideoMask->Destroy();
  StartRoutine(gameloadEnd());
}

Routine challengeGame::guideFinish(float times) {
  co_await Seconds(times);
  guideOver = true;
  StartRoutine(gameloadEnd());
}

// Returns when the sound has started, not when it has ended: for a clip of 4 seconds the caller
// gets 4 and has to do the waiting itself, as guideFinish does.
Task<float> challengeGame::PlayTimed(std::string path) {
  // A sound that cannot be had, or whose start never comes, counts as lasting no time.
  constexpr double kStartLimit = 5;
  if (path.empty()) co_return 0;
  // Shared with the callback, which may still write the length after the time limit has let this
  // routine return.
  auto length = std::make_shared<std::optional<float>>();
  audioManager.PlayAudio(std::move(path), {*this, [length](const ClipRef& clip) { *length = LengthOf(clip); }});
  co_await Until([length] { return length->has_value(); }, kStartLimit);
  co_return length->value_or(0);
}

Routine challengeGame::gameloadEnd() {
  // The guide may end before or after the loads, so both flags are awaited here, with the mask
  // still up.
  co_await Until([this] { return resourcesReady && filesReady; });
  RayCastMask->SetActive(false);
  isgameload = true;
  starcountImg->SetActive(false);
  // gameResDownload switches this view on and Resgamefile switches it off, in an order that
  // depends on their loads. Both are past that point here, so this call settles it.
  Skeleton_sounds->SetEnabled(true);
  const QuesContent& settings = main.quesContents;
  if (!settings.backAudio.localPath.empty()) {
    audioManager.PlayAudio(std::string(settings.backAudio.localPath), {}, true);
    Log("背景音乐{}", std::string_view(settings.backAudio.localPath));
  }
  PlayNarration();
  Skeleton_JW->Play("fly");
  const Playback fly = Skeleton_User->Play("fly");
  // Started before the wait on the flight, so it does not depend on the flight being played to its
  // end.
  StartRoutine(Answertimestat(), "Answertimestat");
  co_await fly;
  // A child who answered during the flight replaced it, and the answers bring both ships to rest at their ends.
  if (!fly.Outcome()) co_return;
  Skeleton_JW->Loop("flyidle");
  Skeleton_User->Loop("flyidle");
}

// Narrates the question at QuesNumindex, and does nothing when there is no such question. The
// speaker animation starts at once, while its end is timed only when the clip arrives and its
// length is known.
void challengeGame::PlayNarration() {
  if (!main.HasQuestion(QuesNumindex)) return;
  Skeleton_sounds->Loop("animation");
  // An older timer would cut the new animation short: replaying a 5-second narration after 2
  // seconds would stop the speaker 3 seconds into the replay.
  StopRoutine("AudioOver");
  const std::string path = main.testDetails[QuesNumindex].quesContents->subAudio.localPath;
  audioManager.PlaySpeakerAudio(
      path, false, {*this, [this](const ClipRef& clip) { RestartRoutine(AudioOver(LengthOf(clip)), "AudioOver"); }});
}

Routine challengeGame::AudioOver(float time) {
  co_await Seconds(time);
  Log("题目音频播放完毕");
  Skeleton_sounds->PlayEmpty();
}

}  // namespace tumbo
