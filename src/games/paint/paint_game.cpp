#include "games/paint/paint_game.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/graphics/hit_test.h"
#include "engine/graphics/renderer.h"
#include "engine/io/worker.h"
#include "games/paint/paint_picture.h"
#include "games/paint/stickers.h"
#include "ui/course_scene.h"
#include "ui/palette.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

using enum UIEventCode;

// The first question's opening waits for the curtain.
constexpr float kCurtainSeconds = 2;
constexpr float kOpeningHeight = 800, kPadLoadingScale = 0.8f;
constexpr float kVeilSeconds = 2;

constexpr float kStickerPanelPadding = 100, kTallestStickerPanel = 0.75f;
// When the stickers come out, the hand shows the way this soon, and the voice has a head start too.
constexpr float kFirstHandSeconds = 1, kVoiceHeadStart = 2;

constexpr int kJpegQuality = 75;
constexpr float kAdmireSeconds = 2, kFarewellSeconds = 2, kEffectLingerSeconds = 4;

}  // namespace

void PaintGame::OnCreate() {
  GetMainInfo();
  BindUIEvent({CakeDragOver, AlertPanelCancel});
  main.currentScene = SceneIndex::PaintGame;
  StartRoutine(NextLevelResLoad());
  scene = node().Get<SelectPaintModel>()->scene;
  kind = FindPaintTemplate(testDetail().subType);
  pacer = node().Add<PaintPacer>(*kind);
  painting::GameManager::Instance()->currentThickness = PenThickness(testDetail().subType, false, Tools::IsPhone());
  mainImg = scene.shapeContent->child(0).Get<Image>();

  const auto& art = LoadResources::ins();
  ShowWhenLoaded(scene.posterRemind, main.isSpecialTheme == "4" ? art.posterRemind_2309 : art.posterRemind);
  ShowWhenLoaded(scene.PhotoFrame, Tools::IsPhone() ? art.PhotoFramePhone : art.PhotoFramePad);
  scene.nextStep->onClick.Connect(*this, [this] { PressNext(); });
  scene.nextLevel->onClick.Connect(*this, [this] { SkipToEnd(); });
  CourseShell::Instance().returnBtn->Get<Button>()->onClick.Connect(*this, [this] { ShowCanvases(false); });
  // Regions are loaded once the template has chosen between all of them and one.
  mainImg->node().Get<PaintPrefab>()->SetEnabled(false);
}

void PaintGame::OnStart() {
  StartRoutine(CreatSpine());
  StartRoutine(Play());
}

void PaintGame::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  eventCode == CakeDragOver ? AddFruitImg(data.As<int>()) : ShowCanvases(true);
}

Routine PaintGame::Play() {
  const int paintNums = CountSteps();
  Log("可以画{}次", paintNums);
  if (!CanBeLaidOut()) co_return RefuseQuestion();
  if (levelProgress.CurrQuesIndex == 1) {
    DispatchUIEvent(StartPlayAudio, SceneIndex::PaintGame);
    co_await Seconds(kCurtainSeconds);
  }
  if (!co_await NetStartSpineEnd()) co_return;
  DispatchUIEvent(PaintStartSpineEnd);
  // Refused before the question is asked, or its voice would play behind the data dialog.
  if (!ChooseOutline()) co_return RefuseQuestion();
  DispatchUIEvent(GameStartPlayAudio, false);
  co_await ShowOutline();

  for (co_await AwaitNext(); clickTimes < paintNums; co_await AwaitNext()) {
    Log("一共有几个蛋糕图{}", cakeMainImgs.size());
    Log("绘画阶段");
    mainImg->SetSprite(cakeMainImgs.at(clickTimes));
    ShowRegion(mainImg->node(), clickTimes);
  }
  scene.colorContent->SetActive(false);
  // The capture camera sees what the child last zoomed to: unless the picture is back at its starting size and place,
  // the poster would hold only part of the painting.
  scene.zoom->Rest();
  // The stickers come at the press after the last painting step, so a picture with nothing to paint goes straight
  // to its poster.
  if (kind->hasStickers && clickTimes == paintNums) {
    OpenStickers();
    co_await AwaitNext();
  }
  BeginPoster();
  if (co_await ComposePoster()) co_await ScreenShotAndUploadFile();
}

bool PaintGame::CanBeLaidOut() const {
  const auto& outlines = question().outlineList;
  const size_t regions = question().regionList.size();
  // Each region is painted over its own outline: with fewer outlines a painting step would read past them, and with
  // none the opening would have nothing to show.
  if (outlines.empty() || outlines.size() < regions) return false;
  // Without stickers the poster is made at the press that ends the last painting step; with no step that press never
  // comes, and Next would do nothing for ever.
  if (regions == 0 && !kind->hasStickers) return false;
  // The opening shows the last outline and then the first at once; one that can never arrive leaves it nothing.
  return !outlines.front().localPath.empty() && !outlines.back().localPath.empty();
}

Routine PaintGame::CreatSpine() {
  const SkeletonRef& runner = LoadResources::ins().small_run;
  co_await Loaded(runner);
  const float scale = Tools::ScaleRatioWidthH() * (Tools::IsPhone() ? 1 : kPadLoadingScale);
  const auto loading = Builder(scene.whiteBoard->node()).With<SkeletonView>("OpenLoading", {.scale = scale}, runner);
  loading->Loop(0);
  co_await Until([this] { return loadOver; });
  loading.node().Destroy();
}

Task<bool> PaintGame::NetStartSpineEnd() {
  const auto assets = co_await GetABPack("paint", std::string(kind->openingError));
  if (!assets) co_return false;
  loadOver = true;
  scene.whiteBoard->color = kBlack;
  const AnimatedStage stage = BuildAnimatedStage(scene.whiteBoard->node(), *assets, ScreenSize());
  stage.SetScale(Vec2(OpeningScale()));
  co_await PlayOpening(stage, assets->audioClips);
  stage.Destroy();
  scene.whiteBoard->node().SetActive(false);
  co_return true;
}

float PaintGame::OpeningScale() const { return Tools::ScreenHeight() / kOpeningHeight; }

Routine PaintGame::PlayOpening(AnimatedStage stage, std::vector<ClipRef>) {
  stage.action->Play(0);
  audioManager.PlayAudio(SoundEnum::LetsPaint);
  co_await Seconds(audioManager.GetAudioPlayTime(SoundEnum::LetsPaint));
}

Routine PaintGame::ShowOutline() {
  auto& shell = CourseShell::Instance();
  Image& veil = *shell.raycast->Get<Image>();
  veil.color = palette::kCream;
  shell.BlockTouches(true);
  mainImg->node().Get<PaintPrefab>()->SetEnabled(true);
  const auto& outlines = question().outlineList;
  cakeMainImgs.resize(outlines.size());
  auto awaited = std::make_shared<size_t>(0);
  for (size_t step = 0; step < outlines.size(); ++step) {
    // An outline without a file never arrives, and its step shows none.
    if (outlines[step].localPath.empty()) {
      LoadOutline(step, [](const Sprite&) {});
      continue;
    }
    ++*awaited;
    LoadOutline(step, [this, step, awaited](Sprite outline) {
      cakeMainImgs[step] = std::move(outline);
      --*awaited;
    });
  }
  // Each painting step takes its own outline at once, so the painting opens only once all that can come have come:
  // a step must not find its picture still on the way.
  co_await Until([awaited] { return *awaited == 0; });

  mainImg->SetSprite(cakeMainImgs.back());
  ArrangePicture();
  co_await tween::Fade(veil, 0, kVeilSeconds);
  shell.BlockTouches(false);
  mainImg->SetSprite(cakeMainImgs.front());
}

Routine PaintGame::AwaitNext() {
  awaitsNext = true;
  co_await Until([this] { return !awaitsNext; });
}

void PaintGame::PressNext() {
  if (!TakesNext()) return;
  awaitsNext = pacer->canNextStep = false;
  Log("点击次数:    {}", ++clickTimes);
}

void PaintGame::SkipToEnd() {
  scene.nextLevel->node().SetActive(false);
  audioManager.StopClipsWithoutBGM();
  StopAllRoutines();
  pacer->SetEnabled(false);
  Reward();
}

void PaintGame::ChangeState(PaintState state) {
  paintState = state;
  DispatchUIEvent(ChangePaintState, state);
}

void PaintGame::OpenStickers() {
  Log("拖水果阶段");
  Log("{}个水果资源图", question().answerList.size());
  ChangeState(PaintState::InDraging);
  audioManager.StopClipsWithoutBGM();
  const auto countFromEnd = [this](const ClipRef& clip) { After(LengthOf(clip), [this] { pacer->remindTime = 0; }); };
  if (const std::string& path = question().dragMusic.localPath; !path.empty()) {
    audioManager.PlayAudio(path, {*this, countFromEnd});
  }
  pacer->SetReminder(question().dragOperate.localPath, SoundEnum::LetsStickers);
  pacer->remindTime = kVoiceHeadStart;

  ShowAllRegions(mainImg->node());
  mainImg->node().Get<BoxCollider>()->SetEnabled(true);
  ArrangeLandingArea();
  GenFruit();
}

void PaintGame::GenFruit() {
  Node &panel = scene.stickerPanel->node(), &content = scene.dragContent->node();
  panel.SetActive(true);
  const StickerGround ground{scene.imageParent, mainImg->node().Get<BoxCollider>()};
  for (const int answer : StickerSlots(question())) {
    Instantiate(kSlotTemplate, content)->Get<FruitItem>()->Init(answer, ground);
    stickerCount += StickersOfSlot(question(), answer).size();
  }
  if (content.childCount() == 0) return;

  scene.dragContent->spacing.y = kStickerPanelPadding / static_cast<float>(content.childCount() + 1);
  const float height = content.child(0).size.y * static_cast<float>(content.childCount()) + kStickerPanelPadding;
  // The panel stops short of the screen's height and scrolls: as tall as all its slots, a long list would run off the
  // screen with nothing to scroll, and its last stickers could not be reached.
  panel.size.y = std::min(height, Tools::ScreenHeight() * kTallestStickerPanel);
  content.SetRectSize({panel.size.x, height});
  scene.dragContent->Arrange();

  if (main.UseHandRemidng) {
    DispatchUIEvent(UseAudioRemind, std::vector{LocalToScreen(mainImg->node(), {}), content.child(0).worldPosition()});
  }
  ChangeRemindTime();
  Log("延迟时间{}", kFirstHandSeconds);
  DispatchUIEvent(UpdateRemindTime, audioDurationTime - kFirstHandSeconds);
}

void PaintGame::AddFruitImg(int index) {
  Log("更换水果{}", index);
  ShowPicture(Builder(mainImg->node()).Image(fmt::format("Fruit{}", index), kFill), question().answerList.at(index));
  dragTimesDic.insert(index);
  if (dragTimesDic.size() == stickerCount) DispatchUIEvent(CloseRemind);
}

void PaintGame::BeginPoster() {
  Log("海报阶段");
  pacer->SetEnabled(false);
  ChangeState(PaintState::GeneratePhotos);
  // The hint's hand must not get into the picture, nor may a dialog that is still closing keep the painting out of it.
  DispatchUIEvent(CloseRemind);
  ShowCanvases(true);
  auto& shell = CourseShell::Instance();
  for (Node* control :
       {shell.returnBtn.get(), shell.volumeBtn.get(), &scene.nextStep->node(), &scene.stickerPanel->node()}) {
    control->SetActive(false);
  }
}

Routine PaintGame::ScreenShotAndUploadFile() {
  co_await EndOfFrame();
  // Encoding the poster takes longer than a frame. Only its part of the screen is ever held.
  auto [poster, jpeg] = co_await OnWorker(
      [poster = Get<Renderer>().CaptureScreen(PosterCrop(scene.whiteMask->node().size, ScreenSize()))]() mutable {
        std::string jpeg = EncodeJpeg(poster, kJpegQuality);
        return std::pair{std::move(poster), std::move(jpeg)};
      });
  Log("文件字节流长度={}", jpeg.size());
  Log("上传文件");
  UploadFile(std::move(jpeg), "2", "", "picture.jpg");
  if (!question().resource.localPath.empty()) StartRoutine(PosterSpineAni());

  const TextureRef photo = Texture::FromBitmap(std::move(poster));
  ShowPoster(photo);
  if (Node* shown = scene.imageParent->Find("Poster")) ShowPosterMargins(scene, *shown);
  scene.whiteMask->node().SetActive(false);
  audioManager.PlayAudio(SoundEnum::KaCha);
  scene.posterRemind->node().BringToFront();
  scene.posterRemind->node().SetActive(main.isFestival != "1");
  if (main.isFestival == "1") Log("疫情活动不显示posterRemind");

  co_await Seconds(kAdmireSeconds);
  tween::Fade(scene.posterRemind, 0, kFarewellSeconds);
  CourseShell::Instance().RecordAnswer(true);
  co_await Seconds(kFarewellSeconds);
  End();
}

Routine PaintGame::PosterSpineAni() {
  const auto assets = co_await GetABPack("paint_poster", std::string(kind->effectError), "动效");
  if (!assets) co_return;
  posterEffect = BuildAnimatedStage(*scene.imageParent, *assets, ScreenSize());
  posterEffect.action->node().name = "PosterSkeleton";
  posterEffect.SetScale(Vec2(Tools::ScaleRatioWidthH()));
  posterEffect.action->Loop(0);
}

void PaintGame::End() {
  Log("关闭所有声音");
  if (kind->clearsPosterEffect) After(kEffectLingerSeconds, [this] { posterEffect.Destroy(); });
  Reward();
}

void PaintGame::Reward() {
  DispatchUIEvent(AswerRightShowStar, true);
  // Older children get no stars, which would have led on, and by now they have no return button either.
  if (!isSmallAge) CourseShell::Instance().Advance();
}

void PaintGame::ShowCanvases(bool shown) const {
  scene.shapeCanvas->SetActive(shown);
  scene.drawCanvas->SetActive(shown);
}

void PaintGame::PlayPosterMusic() {
  audioManager.StopClipsWithoutBGM();
  if (const std::string& path = question().posterMusic.localPath; !path.empty()) audioManager.PlaySmallAgeBGM(path);
}

void PaintGame::LoadPicture(const FileRecord& file, std::function<void(Sprite)> arrived) {
  if (file.localPath.empty()) return;
  HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size, {*this, std::move(arrived)});
}

void PaintGame::LoadOutline(size_t index, std::function<void(Sprite)> arrived) {
  // The loader reports an outline without a file as it reports any file that is not there.
  const FileRecord& file = question().outlineList.at(index);
  HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size, {*this, std::move(arrived)});
}

TextureRef PaintGame::CameraCapture() const {
  return Texture::FromBitmap(Get<Renderer>().Capture(*scene.captureCamera, ScreenSize()));
}

void PaintGame::RemovePainting() const {
  scene.shapeContent->DestroyChildren();
  scene.drawContent->DestroyChildren();
  // Destroying takes until the frame is drawn, which may be the frame that is captured.
  ShowCanvases(false);
}

Node& PaintGame::CreatImageShow(std::string name, const TextureRef& texture) const {
  return Builder(*scene.imageParent).Image(std::move(name), {}, {.sprite = texture});
}

}  // namespace tumbo
