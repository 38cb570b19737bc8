// The read-aloud game's pages, from its start to the end scene.
#include "games/record/game_controller.h"

#include "assets/load_resources.h"
#include "core/host.h"
#include "core/paths.h"
#include "engine/base/limits.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_crm.h"
#include "ui/alert_panel.h"
#include "ui/mic_permission.h"
#include "ui/picture_card.h"
#include "util/kiv_gestures.h"
#include "util/kiv_layout.h"
#include "util/kiv_tool.h"
#include "util/kiv_views.h"

namespace tumbo {
namespace {

constexpr int kRecordPrompt = 5, kSynthesisPrompt = 9;
constexpr std::pair<std::string_view, Vec2> kHornSeats[] = {
    {"1", {0.085f, 0.76f}}, {"2", {0.385f, 0.87f}}, {"3", {0.725f, 0.82f}}};

SkeletonView* PackagedSkeleton(std::string_view bundle, const std::string& asset, Node& parent) {
  const bool isApple = host::platform() == Platform::IOS || host::platform() == Platform::MacEditor;
  const fs::path file = host::settings().packagedFolder / "Spine" / (isApple ? "IOS" : "Android") / bundle;
  return KivTool::GetSpineAniFromAB(file, asset, parent);
}

}  // namespace

// By then a parent has had time to answer the system's question.
Routine GameController::CheckRecordRight() {
  constexpr float kAnswerSeconds = 4.5f;
  if (host::platform() != Platform::Android && host::platform() != Platform::IOS) co_return;
  Log("{}", host::platform() == Platform::Android ? "Android================" : "IOS============");
  co_await Seconds(kAnswerSeconds);
}

void GameController::OnStart() {
  Log("RecordRequest1");
  RecordRequest->SetActive(false);
  Log("{}", PlatformName());
  backButton->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
  AssemblyAvailable(false, {ClickrecordButton, NextButton, BoFangButton, Example1, Example});
  // Recordings stay inside the app's own folder: ids that would lead out of it give no folder, and the reading does not
  // start.
  if (!initData()) return RefuseQuestion();
  UpLoadCRM::CRMRequestNow({.CRMelement3 = "3",
                            .CRMelement4 = "逻辑/阅读/特色",
                            .CRMoperaName = "82",
                            .CRMblockName = "课程",
                            .CRMBehavior = "进入Zari3游戏CRM统计"});
  Log("初始化");
  AnimationLoading();
  BindButtons();
  if (ShowPage()) StartRoutine(Begin());
}

bool GameController::initData() {
  node().Add<KivSlideLongPress>();
  audioSource = node().Add<SoundSource>();
  lyaudioSource = node().Add<SoundSource>();
  GetMainInfo();
  main.curr_testId = testDetail().id;
  const QuesContent& content = testDetail().quesContents;
  hechengye = content.isSynthesis;
  Log("hechengye = {0}", hechengye);
  QuestionNumber = std::min(ParseInt(content.subNumber).value_or(0), limits::kMostItems);
  files = PageFiles::OfCourse();
  return files.has_value();
}

Handle<SkeletonView> GameController::MakeHorn() {
  return PackagedSkeleton("PeiYinLaBa/spine.record_yellowplay", "audio_SkeletonData", Example1->node());
}

void GameController::AnimationLoading() {
  SuonaAnim1 = MakeHorn();
  SuonaAnim = PackagedSkeleton("Volume/volume.volume", "bofang_SkeletonData", Example->node());
  if (!main.isAwardAnimation) return;
  AwardAnimation = KivTool::GetSpineAniFromABPack("logicfour_win", "jiangli_SkeletonData", *awardanimation);
  if (AwardAnimation) AwardAnimation->node().SetActive(false);
}

void GameController::BindButtons() {
  NextButton->onClick.Connect(*this, [this] { OnClickNextButton(); });
  BoFangButton->onClick.Connect(*this, [this] { PressPlay(); });
  ButtonAngin->onClick.Connect(*this, [this] { onClickAgain(); });
  Example1->onClick.Connect(*this, [this] { PressHorn(); });
  Example->onClick.Connect(*this, [this] { Speak(ReadModel(SuonaAnim)); });
  ClickrecordButton->onClick.Connect(*this, [this] {
    Log("{}", recorder->isRecording() ? "第二次点击录音按钮" : "第一次点击录音按钮");
    recorder->isRecording() ? OnClickLyButton() : LyButton();
  });
  recorder->onTimeUp.Connect(*this, [this] { OnClickLyButton(); });
  recorder->onSaved.Connect(*this, [this](int savedPage) {
    if (savedPage == numberPag && !(IsGuiding() && recorder->isRecording())) AssemblyAvailable(true, {BoFangButton});
  });
}

// The page waits for the permission check: a parent answering the system's question would talk over its first words.
Routine GameController::Begin() {
  co_await RecordIE(RecordRequest, {.noticeKey = "RecordRequestPYStore", .logsSteps = true});
  co_await CheckRecordRight();
  // The horn is made once more; the page plays the new one, and the one made at the start stands where it was.
  SuonaAnim1 = host::platform() == Platform::Other ? nullptr : MakeHorn();
  // A refusal ends the reading in the quit dialog before its first page speaks.
  if (host::platform() == Platform::Android && !MayRecord()) co_return;
  Speak(zujiankongzhi());
}

// False when the question lacks the page, which ends it: its text, seat and sounds would be read past the list.
bool GameController::ShowPage() {
  if (numberPag >= std::ssize(testDetail().quesContents->pageList)) {
    RefuseQuestion();
    return false;
  }
  Log("此时的页面为{},题目数量为{}", numberPag, QuestionNumber);
  for (const auto& [seat, anchor] : kHornSeats) {
    if (seat == CurrentPage().textSeat) KivTool::AnchorMinMax(Example1->node(), anchor);
  }
  GuShitext->text = CurrentPage().poetry;
  ShowPlayButton();
  ImageLoad();
  RestartRoutine(LearnRecordTime(), "LearnRecordTime");
  return true;
}

// The next page's background is fetched along with this one's, so that a turn of the page shows it at once.
void GameController::ImageLoad() {
  const auto& pages = testDetail().quesContents->pageList;
  // The page shown always has its background; the next one is fetched only when it is still to come.
  const int pageCount = std::min<int>(std::max(QuestionNumber + hechengye, numberPag + 1), std::ssize(pages));
  gameBG->SetSprite(Art("KivUtility/Images/yellow"));
  for (int page = numberPag; page < std::min(numberPag + 2, pageCount); ++page) {
    const auto show = [this, page](const TextureRef& texture) {
      if (page == numberPag) gameBG->SetSprite(texture);
    };
    KivTool::GetTexture(pages[page].backImg.localPath, {*this, show});
  }
}

Routine GameController::LearnRecordTime() {
  recordTime = 0;
  if (CurrentPage().textAudioList.size() != 1) co_return;
  const auto reading = co_await FetchClip(CurrentPage().textAudioList.front().localPath);
  if (reading) recordTime = (*reading)->length();
  Log("范文的时间长度为：{}", recordTime);
}

// What a page says as it opens: its question, and then its model reading.
Routine GameController::zujiankongzhi() {
  const bool staysUsable = CurrentPage().subButten;
  const auto setUsable = [this](bool usable) {
    AssemblyAvailable(usable, {Example1, Example, ClickrecordButton, NextButton});
    AssemblyAvailable(usable && files->Has(numberPag), {BoFangButton});
  };
  Log("{}", staysUsable ? "按钮可点击" : "按钮不可点击");
  setUsable(staysUsable);
  Log("播放题目音频喇叭动画");
  if (SuonaAnim1) SuonaAnim1->Loop(0);
  co_await SayOnly(CurrentPage().subAudioList, "题目音频地址为空");
  co_await SayOnly(CurrentPage().textAudioList, "范文音频地址为空");
  Log("题目和范文音频播放结束");
  if (SuonaAnim1) SuonaAnim1->PlayEmpty();
  setUsable(true);
  if (numberPag != 0) co_return;
  AssemblyAvailable(false, {Example1, NextButton, Example, BoFangButton});
  Point(*ClickrecordButton, kRecordPrompt);
}

void GameController::OnClickNextButton() {
  if (AwardAnimation) AwardAnimation->node().SetActive(false);
  if (IsGuiding()) MarkDone(Guide::FirstPage);
  HideHand();
  StopPlayback();
  recorder->StopAndSave();
  Hush();
  tween::Kill(GuShitext->node());
  GuShitext->node().position = {};

  ++numberPag;
  if (numberPag < QuestionNumber) {
    if (ShowPage()) Speak(zujiankongzhi());
  } else if (hechengye && isSynthesisPage()) {
    ShowSynthesisPage();
  } else {
    StartRoutine(Leave("EndScene"));
  }
}

void GameController::ShowSynthesisPage() {
  Log("=========================进入录音合成页");
  ImageLoad();
  for (const auto& button : {Example1, ClickrecordButton}) button->node().SetActive(false);
  ButtonAngin->node().SetActive(true);
  // The play button takes the record button's place of honour.
  KivTool::AnchorMinMax(BoFangButton->node(), ClickrecordButton->node().anchorMin);
  BoFangButton->node().size = ClickrecordButton->node().size;
  ShowReadAloudPicture(BoFangButton->node(), "broadcastButton.png");
  AssemblyAvailable(true, {BoFangButton});
  if (!Needs(Guide::Synthesis)) return;
  AssemblyAvailable(false, {NextButton, ButtonAngin});
  Point(*BoFangButton, kSynthesisPrompt);
}

void GameController::OnUpdate() {
  if (!Get<Input>().pointerWentDown() || !ButtonAngin->isLive()) return;
  if (!Needs(Guide::Again) || Needs(Guide::Synthesis)) return;
  Log("鼠标左键点击");
  HideHand();
  Hush();
  MarkDone(Guide::Again);
}

void GameController::onClickAgain() {
  if (isPlayingBack()) MarkDone(Guide::Again);
  StartRoutine(Leave("NewRecordGameVLK"));
}

// The last page may still be on its way to the disk, and would be lost with the scene.
Routine GameController::Leave(std::string scene) {
  AssemblyAvailable(false, {ClickrecordButton, NextButton, BoFangButton, Example1, Example, ButtonAngin});
  co_await recorder->Pending();
  if (joining.IsRunning()) co_await joining;
  // With a page count below one no joining page follows even when the lesson asks for one, and the first page's
  // recording would never be sent.
  if (!hechengye || QuestionNumber < 1) {
    Log("没有录音合成页");
    files->UploadLast(numberPag + 1);
  }
  LoadScene(std::move(scene));
}

Routine GameController::PaoMaDeng() {
  constexpr size_t kShortestScrolled = 6;
  constexpr float kPassSeconds = 4;
  co_await NextFrame();
  Log("第{}页的文本内容是{}", numberPag, GuShitext->text);
  Node& line = GuShitext->node();
  tween::Kill(line);
  line.position = {};
  const size_t length = Letters(GuShitext->text).size();
  if (length < kShortestScrolled) co_return;
  Log("文本长度{}", length);
  const float distance = GuShitext->PreferredSize().x;
  line.position.x = distance / 2;
  tween::MoveX(line, -distance / 2, kPassSeconds).Loops(kForever);
}

Routine GameController::tryPanel() {
  if (levelProgress.CurrQuesIndex != 1) co_return;
  const bool isExpansion = main.courseVersion == "4";
  audioManager.PlayAudio(PackagedClip(isExpansion ? "loading/yyflow3" : "loading/zari3"));
  const auto& art = LoadResources::ins();
  co_await AlertPanel::Instance()->ShowTryOrTestView(isExpansion ? &art.expand : &art.challengetask);
}

}  // namespace tumbo
