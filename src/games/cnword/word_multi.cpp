/*
 * Runs the multi-select word game: a turn shows a row of word tiles, and the child picks as many
 * as there are right answers. The game's routines load the art, play the intro and the question
 * voice, and build the tiles. The last pick or the end of the countdown calls Judge(), which sends
 * the right keys to the tiles; each tile judges itself and an event brings back the verdict. The
 * feedback routine for that verdict plays voices and animation, then CurrQuestopic() starts the
 * next turn or ends the level. Turn state such as judged, verdictTaken, tilesMade and trueindex is
 * shared by game and tiles, and Inits() must reset it before new tiles are made.
 */
#include "games/cnword/word_multi.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/graphics/text.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "games/cnword/park_rules.h"
#include "games/cnword/three_tile_board.h"
#include "games/cnword/word_submit_results.h"
#include "ui/palette.h"
#include "ui/theme_adaptation.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float kVerdictDelay = 0.4f, kPulse = 1.1f, kPulseHalf = 0.5f, kShakeSeconds = 1;
constexpr Vec2 kShake{30, 0};
constexpr float kFeedbackDelay = 0.6f, kRowOut = 3, kRowOutV2 = 0.5f, kRowSlide = 1, kRowAway = 3000;
constexpr float kCardGrow = 1.6f, kCardSeconds = 1, kVoiceDelay = 0.5f, kNextTurn = 0.25f, kFailure = 1;
constexpr float kEndDelay = 0.2f;
// Compared with topicindex, the number of turns already finished: while it is 0 to 3, the question
// after the running one is fetched ahead.
constexpr int kPrefetchUpTo = 3;
constexpr Vec2 kTileSize{300, 220};
constexpr float kTileSpacing = 40;

}  // namespace

namespace cnword {

// Every right option stays in the turn, and wrong ones drawn without repeats fill it up to
// quantity. With 2 right, 4 wrong and a quantity of 5, three wrong ones are drawn and one is left
// out. With more right options than quantity nothing is drawn and the turn is simply longer. The
// wrong list is taken by value because the draw erases from it.
std::vector<model::Wordoptionlist> DrawTurn(const std::vector<model::Wordoptionlist>& right,
                                            std::vector<model::Wordoptionlist> wrong, int quantity) {
  std::vector<model::Wordoptionlist> turn(right.begin(), right.end());
  for (int drawn = std::ssize(right); drawn < quantity && !wrong.empty(); ++drawn) {
    const int index = RandomInt(0, std::ssize(wrong));
    turn.push_back(wrong[index]);
    wrong.erase(wrong.begin() + index);
  }
  // Shuffles in place: position i swaps with one from i to the end, so a settled place is not
  // touched again. For three options the picks come from 0-2, then 1-2, then 2 alone.
  for (int i = 0; i < std::ssize(turn); ++i) std::swap(turn[i], turn[RandomInt(i, std::ssize(turn))]);
  return turn;
}

// Tells whether a turn can run through to its feedback. The level needs two voices for each
// verdict because ChoiceAudio() plays the first by index and the second may follow it.
bool MultiPlayable(const QuesContent& question, const QuesContent& level) {
  // Counted in signed numbers: 5 tiles with 2 right ones need 3 wrong, while 2 tiles with 3 right
  // ones give -1, which any list of wrong options meets. Unsigned, that -1 would be a huge demand.
  const int wrongNeeded = question.quantity - static_cast<int>(question.trueList.size());
  // A shown countdown of no time would judge the turn before it is asked.
  const bool timed = question.isShow != "1" || question.countDown >= 1;
  return timed && !question.trueList.empty() && !question.AudioList.empty() &&
         static_cast<int>(question.falseList.size()) >= wrongNeeded && level.trueAudioList.size() >= 2 &&
         level.falseAudioList.size() >= 2;
}

// Asks for the tip once the question voice has ended. A tip that is already waiting or over
// ignores the call, so a replayed question does not bring it twice. After an interruption there is
// no new wait: the next Advance() reports the tip at once.
void MultiTip::Start() {
  if (state == State::Waiting || state == State::Ended) return;
  if (state == State::Interrupted) {
    due = true;
    return;
  }
  if (cancelled) {
    Log("提示语音已经播放过了");
    state = State::Ended;
    return;
  }
  Log("准备播放提示语音");
  state = State::Waiting;
}

// Called once a frame with the frame's seconds; returns true in the one frame where the tip must
// sound. With 0.01 s left and a frame of 0.016 s, left falls below zero, the state becomes Ended
// and later calls return false.
bool MultiTip::Advance(float seconds) {
  if (due) {
    due = false;
    state = State::Ended;
    return true;
  }
  if (state != State::Waiting) return false;
  left -= seconds;
  if (left > 0) return false;
  state = State::Ended;
  return true;
}

}  // namespace cnword

void WordOptionsMulti::OnCreate() {
  BindUIEvent({ThreeWordMultiResult});
  resultImg->node().SetActive(false);
  Log("进入多选=====================");
  toggle->onChange.Connect(*this, [this](bool isOn) { ChangeState(isOn); });
  // The tile goes in as a parameter, which the coroutine keeps in its own frame. A capture would
  // live in the lambda object, which is gone after this statement while the routine still waits
  // for its art.
  StartRoutine([](WordOptionsMulti* self) -> Routine {
    self->bg->SetSprite(Art("Common/Images/blank"));
    co_await Loaded(LoadResources::ins().Bgtext);
    // A child may pick the tile before the plain background has loaded; setting it then would wipe
    // the picked look that WaitBg() gave.
    if (!self->beSelected) self->bg->SetSprite(LoadResources::ins().Bgtext);
  }(this));
}

// Reads the game's choiceList and answerList, so gameInits() must have filled them and
// mainwordmulti must be set. An index past the choices leaves the key empty.
void WordOptionsMulti::Init(int index) {
  const auto& choices = mainwordmulti->choiceList;
  key = index < std::ssize(choices) ? std::string(choices[index].key) : "";
  rightKey = std::ranges::find(mainwordmulti->answerList, key) != mainwordmulti->answerList.end();
}

// Runs on a tap that picks or drops the tile. The turn is judged by the number of picks, not by
// their worth: with answers A and C, picking A and then B reaches two and is judged. Until that
// last pick a choice can be taken back.
void WordOptionsMulti::ChangeState(bool isOn) {
  MainGameWordMulti& game = *mainwordmulti;
  // Once the turn is judged, a quick tap changes nothing.
  if (game.judged) return;
  game.tip.Stop();
  Log("停止语音提示协程====================");
  // Clips are stopped before the click sound starts; the other way round the click would be cut
  // off too.
  audioManager.StopAllClips();
  if (const std::string& click = main.quesContents->clickAudio.localPath; !click.empty()) audioManager.PlayAudio(click);
  beSelected = isOn;
  StartRoutine(WaitBg(isOn));
  auto& chosen = game.alreadySelectList;
  if (!isOn) {
    std::erase(chosen, key);
    return;
  }
  // A key counts once however often it is reported, otherwise a repeat would reach the number of
  // answers too early.
  if (std::ranges::find(chosen, key) == chosen.end()) chosen.push_back(key);
  Log("图片的key{}", key);
  if (chosen.size() >= game.answerList.size()) {
    Log("正确错误判断===========");
    game.Judge();
  }
}

// Holds a reference to the shared sprite slot, not a copy, so that the wait sees the art when the
// loader fills it in.
Routine WordOptionsMulti::WaitBg(bool isOn) {
  auto& art = LoadResources::ins();
  const Sprite& wanted = isOn ? art.Bgchoosedtext : art.Bgtext;
  co_await Until([&wanted] { return static_cast<bool>(wanted); });
  bg->SetSprite(wanted);
}

void WordOptionsMulti::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == ThreeWordMultiResult) StartRoutine(Answerjudgment(data.As<std::vector<std::string>>()));
}

// Each tile compares its own state with the right keys. Picked and right counts towards trueindex;
// neither picked nor right does nothing; a missed right tile and a wrongly picked one get
// different marks and both lead to the wrong verdict. With answers A and C and picks A and B, A
// raises trueindex to 1 of 2, and B and C report the failure. The keys come by value because the
// routine can outlast the event that carried them.
Routine WordOptionsMulti::Answerjudgment(std::vector<std::string> right) {
  Log("选项答案判断");
  auto& art = LoadResources::ins();
  const bool listed = std::ranges::find(right, key) != right.end();
  if (listed && beSelected) {
    ++mainwordmulti->trueindex;
    StartRoutine(GameOverAni(true));
    // The count is raised before any wait, so the tile that completes it is the one that announces
    // the right verdict, and it does so once.
    if (mainwordmulti->trueindex == std::ssize(right)) {
      Log("发送回答正确==============");
      DispatchUIEvent(ThreeWordmultitrue);
    }
    co_return;
  }
  if (!listed && !beSelected) co_return;
  const Sprite& mark = listed ? art.optionfalseT : art.optionfalse;
  // A wrong mark must be loaded before GameOverAni() starts, since that routine reveals resultImg
  // without setting a wrong sprite itself.
  co_await Until([&mark] { return static_cast<bool>(mark); });
  resultImg->SetSprite(mark);
  StartRoutine(GameOverAni(false));
}

Routine WordOptionsMulti::GameOverAni(bool answerRight) {
  Log("{}", answerRight ? "True" : "False");
  co_await Seconds(kVerdictDelay);
  resultImg->node().SetActive(true);
  if (answerRight) {
    co_await Loaded(LoadResources::ins().optiontrue);
    resultImg->SetSprite(LoadResources::ins().optiontrue);
    if (rightStar->data()) {
      rightStar->node().SetActive(true);
      rightStar->Play("action_animation");
    }
    // Two yoyo loops of 0.5 s carry the tile up to 1.1 and back again, so it ends at the size it
    // began with.
    tween::Scale(node(), kPulse, kPulseHalf).Ease(Ease::InOutQuad).Loops(2, Yoyo).OnComplete(*this, [] {
      Log("动画结束");
    });
    co_return;
  }
  tween::PunchPosition(node(), kShake, kShakeSeconds, 10, 1);
  // Several tiles can be wrong in one turn; the first to get here sends the event and the flag
  // keeps the others quiet.
  if (!mainwordmulti->isanswfalse) {
    Log("发送错误回答=========");
    DispatchUIEvent(ThreeWordmultifalse);
  }
  mainwordmulti->isanswfalse = true;
}

void MainGameWordMulti::OnCreate() {
  GetMainInfo();
  // Remembered here because LoadNextRes() moves CurrQuesIndex to the next question while this
  // one's bundles may still be loading; BundleFile() builds its paths from the kept index.
  playing = levelProgress.CurrQuesIndex;
  BindUIEvent({ThreeWordmultitrue, ThreeWordmultifalse});
  Node& canvas = node().parent() ? *node().parent() : node();
  ratio =
      AdaptThemeScreen(
          canvas, {&bg->node(), &initialbg->node(), &*gameparent, &ReturnBtn->node(), &*countimg, &Skeleton_jw->node()},
          {.topmask = topmask, .belowmask = belowmask, .leftmask = leftmask, .rightmask = rightmask})
          .ratio;
  SetTimeScale(1);
}

void MainGameWordMulti::OnStart() {
  // Checked before any routine starts, because later steps count on this content: a turn without
  // enough options or voices ends here with an error.
  if (!cnword::MultiPlayable(testDetail().quesContents, main.quesContents)) return QuitWithError("网络数据异常");
  loadpage->SetActive(true);
  StartRoutine(gamefileFirst());
  StartRoutine(Resgamefile());
  RayCastMask->SetActive(false);
  StartRoutine(InsOptions());
  if (!park.revamped) {
    WordSubmitResults::Instance().integraltime();
    if (Progress().topicindex <= kPrefetchUpTo) LoadNextRes();
  } else {
    UnlockNextRevampedLevel();
    Log("当前第几题====={}", levelProgress.CurrQuesIndex);
  }
}

std::string MainGameWordMulti::BundleFile(std::string_view bundle) const {
  return Tools::ABSpinePathNoFile(playing, "wordgame/") + std::string(bundle);
}

// Fills the turn's answers, the card's text and the shuffled choices, and must run before the
// tiles are made. For right words X and Y the revamped park's card reads "X,Y", the other park's
// only "X". EndLevel() later reports the revamped card's text as the finished word.
void MainGameWordMulti::gameInits() {
  const QuesContent& question = testDetail().quesContents;
  answerList.clear();
  std::vector<std::string> words;
  for (const auto& right : question.trueList) {
    answerList.push_back(right.key);
    words.push_back(right.contest);
  }
  if (park.revamped) {
    cardtext->text = Join(words, ",");
    Log("正确选项内容==={}", cardtext->text);
  } else {
    cardtext->text = question.trueList.empty() ? "" : std::string(question.trueList.front().contest);
  }
  choiceList = cnword::DrawTurn(question.trueList, question.falseList, question.quantity);
}

// Waits for the shared art one piece after another, then shows the level's own pictures and
// figures, and takes the load page away as the last step. The buttons and frames are blanked first
// so that they show nothing until their art is there.
Routine MainGameWordMulti::gamefileFirst() {
  auto& art = LoadResources::ins();
  const Sprite blank = Art("Common/Images/blank");
  for (Node* picture : {&ReturnBtn->node(), &*countkuang, &btn_letgo->node(), &*countimg}) {
    picture->Get<Image>()->SetSprite(blank);
  }
  Skeleton_jw->node().SetActive(false);
  co_await Loaded(art.bigage);
  Skeleton_jw->SetData(art.bigage);
  Skeleton_jw->Loop(0);
  Skeleton_jw->node().SetActive(true);
  co_await Loaded(art.returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  soundButton->node().SetActive(false);
  co_await Loaded(art.volume);
  Skeleton_sounds->SetData(art.volume);
  co_await Loaded(art.rightstar);
  // InsOptions() waits for this value before it makes tiles, since each tile is given the star at
  // its creation.
  skeletonDataAsset = art.rightstar;
  co_await Loaded(art.YellowBack);
  ReturnBtn->node().Get<Image>()->SetSprite(art.YellowBack);
  co_await Loaded(art.BgNumber);
  countkuang->Get<Image>()->SetSprite(art.BgNumber);
  co_await Loaded(art.ButtonStart);
  btn_letgo->node().Get<Image>()->SetSprite(art.ButtonStart);
  co_await Loaded(art.Bgtime);
  countimg->Get<Image>()->SetSprite(art.Bgtime);
  const QuesContent& level = main.quesContents;
  // The second background belongs to the intro and the first to the game. The intro's is waited
  // for before the game's is asked for, because the child sees it first.
  if (level.backgroundList.size() >= 2) {
    ShowPicture(initialbg, level.backgroundList[1]);
    co_await Until([this] { return static_cast<bool>(initialbg->sprite().texture); });
    ShowPicture(bg, level.backgroundList[0]);
  }
  // No-break spaces keep the title from being split at its gaps.
  if (!level.themeWorld.empty()) describeText->text = ReplaceAll(level.themeWorld, " ", "\u00a0");
  ShowPicture(thumkuang, level.chooseListList, true);
  ShowPicture(thumbnailimg, level.gameThumbnail);
  ShowPicture(wordcardImage, level.stemList, true);
  const std::string scenery = BundleFile("action_wordbg"), figure = BundleFile("action_wordfbmain");
  // When a figure fails to load the routine stops here, so the load page is not lifted from an
  // incomplete scene.
  if (!co_await ThreeTileBoard::LoadFigure(*this, scenery, "BGanimation_SkeletonData", Skeleton_bg) ||
      !co_await ThreeTileBoard::LoadFigure(*this, figure, "feedback1_SkeletonData", Skeleton_feedback)) {
    co_return;
  }
  loadpage->SetActive(false);
}

// Runs at the start of each turn. Before the first turn it leads into the spoken intro; on later
// turns it skips that page and starts the countdown and the background loops directly.
Routine MainGameWordMulti::Resgamefile() {
  const QuesContent& question = testDetail().quesContents;
  const QuesContent& level = main.quesContents;
  // The buttons outlive a turn, so they are connected once. Without this flag a tap in the third
  // turn would run its handler three times.
  if (!wired) {
    wired = true;
    ReturnBtn->onClick.Connect(*this, [] { DispatchUIEvent(LogicFourShowPauseWindow, false); });
    soundButton->onClick.Connect(*this, [this] { ReplayQuestion(); });
    btn_letgo->onClick.Connect(*this, [this] {
      InitCountEnd();
      if (!main.quesContents->clickAudio.localPath.empty())
        audioManager.PlayAudio(main.quesContents->clickAudio.localPath);
    });
    wordcard->onClick.Connect(*this, [this] {
      wordcard->interactable = false;
      // Beside the one that waits for the voice's end, which still brings the tip.
      StartRoutine(stopdoundsAnim(0));
    });
  }
  co_await Until([this] { return Skeleton_feedback->data() != nullptr; });
  // The figure's animations are numbered by right answers, not by turns: none right gives idle1,
  // two right give idle3.
  const int step = Progress().correcttopicindex + 1;
  if (Progress().topicindex < 1) {
    PlaytitltSound();
    Skeleton_feedback->Loop("idle1");
  } else {
    countimg->SetActive(question.isShow == "1");
    initialpage->SetActive(false);
    StartCountdown();
    for (const auto* loop : {&level.backgroundAudio, &level.audioStandby}) {
      if (!loop->localPath.empty()) audioManager.PlayAudio(loop->localPath, {}, true);
    }
    Skeleton_feedback->Loop(fmt::format("idle{}", step));
  }
  co_await Until([this] { return Skeleton_sounds->data() != nullptr; });
  soundButton->node().SetActive(true);
  if (question.isShow == "1") countText->text = std::to_string(counttime);
  co_await Until([this] { return Skeleton_bg->data() != nullptr; });
  Skeleton_bg->Loop("animation");
}

void MainGameWordMulti::StartCountdown() {
  // Each turn counts from the start, never on what the turn before left.
  counttime = testDetail().quesContents->countDown;
  downtime = 0;
  countText->text = std::to_string(counttime);
  // Set even when the question shows no countdown; OnUpdate() also asks for isShow "1" before it
  // counts, so an untimed turn never runs out.
  iscount = true;
}

void MainGameWordMulti::StopCountdown() {
  iscount = false;
  countimg->SetActive(false);
}

// Shows the intro page and plays the story voice. When the voice starts, its length is handed to
// CountTime(), which opens the count-in as the voice ends.
void MainGameWordMulti::PlaytitltSound() {
  initialpage->SetActive(true);
  initialbg->node().SetActive(true);
  mainpage->SetActive(false);
  StartRoutine([](MainGameWordMulti* self) -> Routine {
    co_await Until([self] { return self->Skeleton_sounds->data() != nullptr; });
    self->soundButton->node().SetActive(true);
    self->Skeleton_sounds->Loop("animation");
    const std::string& scenario = self->main.quesContents->subjectAudio.localPath;
    // A voice that cannot be loaded never starts, and the intro waits for the go button.
    self->audioManager.PlayAudio(scenario, {*self, [self](const ClipRef& clip) {
                                              if (!clip) return;
                                              Log("情景语音播放完成==");
                                              self->StopRoutine("CountTime");
                                              self->StartRoutine(self->CountTime(LengthOf(clip)), "CountTime");
                                            }});
  }(this));
}

Routine MainGameWordMulti::CountTime(float seconds) {
  co_await Seconds(seconds);
  countkuang->SetActive(true);
  isinitcount = true;
}

// Leaves the intro, either when the count-in reaches zero or when the go button is tapped.
void MainGameWordMulti::InitCountEnd() {
  // The page is part of the test because the count-in arrives here with initcounttime already 0
  // and the page still up, and must pass. Once the page is gone as well, a second call does
  // nothing and the countdown is not restarted.
  if (initcounttime < 1 && !initialpage->active()) return;
  audioManager.StopClipsWithoutBGM();
  // InsOptions() waits for this to fall below 1, so a tap on the go button also releases the word
  // card and the tiles.
  initcounttime = 0;
  // If the go button is tapped during the story voice, the pending routine would otherwise start
  // the count-in after the intro has closed.
  StopRoutine("CountTime");
  isinitcount = false;
  StartCountdown();
  initialpage->SetActive(false);
  const QuesContent& level = main.quesContents;
  for (const auto* loop : {&level.backgroundAudio, &level.audioStandby}) {
    if (!loop->localPath.empty()) audioManager.PlayAudio(loop->localPath, {}, true);
  }
  countimg->SetActive(testDetail().quesContents->isShow == "1");
}

// Draws the turn and builds its row of tiles. The first turn waits for the intro to end and lets
// the word card grow to 1.6 times its size while the question voice begins; later turns go
// straight to the tiles.
Routine MainGameWordMulti::InsOptions() {
  gameInits();
  if (Progress().topicindex == 0) {
    co_await Until([this] { return initcounttime < 1; });
    initialbg->node().SetActive(false);
    mainpage->SetActive(true);
    wordcard->node().SetActive(true);
    wordcard->node().scale = Vec2(1);
    // Tapping the card shrinks it, which would work against the growing tween, so taps count only
    // after the growth is done.
    wordcard->interactable = false;
    StopRoutine("timuSound");
    StartRoutine(timuSound(kVoiceDelay), "timuSound");
    co_await tween::Scale(wordcard->node(), kCardGrow, kCardSeconds);
    wordcard->interactable = true;
    Log("显示提卡==========");
  }
  co_await Until([this] { return skeletonDataAsset != nullptr; });
  const std::string_view tile = park.revamped ? "WordGame/WordoptionmultiV2" : "WordGame/Wordoptionmulti";
  for (int index = 0; index < std::ssize(choiceList); ++index) {
    Log("克隆预制体========");
    Node* made = Instantiate(tile, *optionParent);
    WordOptionsMulti* each = made ? made->GetBelow<WordOptionsMulti>() : nullptr;
    if (!each) co_return QuitAsTooOld();
    // The game must be set before Init(), which looks up the tile's key through it.
    each->mainwordmulti = *this;
    each->rightStar->SetData(skeletonDataAsset);
    each->Init(index);
    // The tiles stand side by side, centred, however many a turn has.
    const float middle = (std::ssize(choiceList) - 1) / 2.f;
    // Three tiles have their middle at 1 and stand at -340, 0 and 340; four have it at 1.5 and
    // stand at -510, -170, 170 and 510.
    made->position = {(index - middle) * (kTileSize.x + kTileSpacing), 0};
    option.push_back(*each);
  }
  // From here on a verdict can be given; a Judge() that came too early is waiting for this flag.
  tilesMade = true;
  co_await Seconds(0.1f);
  // Bounds and handles are tested again after the wait, because Inits() empties both lists and
  // destroys the tiles.
  for (int index = 0; index < std::ssize(option) && index < std::ssize(choiceList); ++index) {
    if (option[index]) option[index]->wordtext->text = choiceList[index].contest;
  }
  tween::MoveLocalX(optionParent, 0, kRowSlide);
}

Routine MainGameWordMulti::timuSound(float delay) {
  co_await Seconds(delay);
  const auto& voices = testDetail().quesContents->AudioList;
  if (voices.empty()) co_return;
  // A question voice that cannot be loaded never ends: the card stays up and no tip is due.
  audioManager.PlayAudio(voices[0].localPath, {*this, [this](const ClipRef& clip) {
                                                 if (!clip) return;
                                                 // A replay starts a new voice, so the timer of the
                                                 // earlier one is dropped; otherwise the speaker
                                                 // would stop in the middle of the new voice.
                                                 StopRoutine("stopdoundsAnim");
                                                 StartRoutine(stopdoundsAnim(LengthOf(clip)), "stopdoundsAnim");
                                               }});
}

// A delay above zero is the length of the question voice, and its end starts the tip. Zero means a
// tap on the card, which only puts the card away and stills the speaker.
Routine MainGameWordMulti::stopdoundsAnim(float delay) {
  co_await Seconds(delay);
  if (delay > 0) {
    Log("提示语音协程开启===========");
    tip.Start();
  }
  // The card shrinks on its own; the speaker falls still as soon as the voice is over.
  if (wordcard->node().active()) {
    tween::Scale(wordcard->node(), 0, kCardSeconds).OnComplete(*this, [this] { wordcard->node().SetActive(false); });
  }
  co_await Until([this] { return Skeleton_sounds->data() != nullptr; });
  Skeleton_sounds->PlayEmpty();
}

// Begins the question voice again without the first turn's lead time and leaves the background
// music running. The named routine is stopped first so that two voices cannot be queued.
void MainGameWordMulti::ReplayQuestion() {
  audioManager.StopClipsWithoutBGM();
  Skeleton_sounds->PlayEmpty();
  StopRoutine("timuSound");
  StartRoutine(timuSound(0), "timuSound");
  Skeleton_sounds->Loop("animation");
}

// Drives three clocks on frame time: the tip, the count-in on the intro page and the turn's
// countdown. The two counts step down once a whole second has gathered, so a countDown of 20
// judges the turn at its twentieth step.
void MainGameWordMulti::OnUpdate() {
  const float dt = DeltaTime();
  if (tip.Advance(dt)) {
    Log("播放提示语音===============");
    audioManager.PlayAudio(SoundEnum::WordMulti_tip);
  }
  if (isinitcount) {
    initdowntime += dt;
    if (initdowntime >= 1) {
      Log("初始倒计时===========");
      initdowntime = 0;
      --initcounttime;
      letgo_text->text = std::to_string(initcounttime);
      if (initcounttime < 1) InitCountEnd();
    }
  }
  if (iscount && testDetail().quesContents->isShow == "1") {
    downtime += dt;
    if (downtime >= 1) {
      downtime = 0;
      --counttime;
      countText->text = std::to_string(counttime);
      if (counttime < 1) {
        RayCastMask->SetActive(true);
        StopCountdown();
        Log("游戏倒计时结束=========");
        Judge();
      }
    }
  }
}

// Reached from the last pick and from the end of the countdown; whichever comes first wins, and
// the other finds judged set. When time runs out, too few tiles are picked, so a right one is left
// unpicked and its tile reports the wrong verdict.
void MainGameWordMulti::Judge() {
  if (judged) return;
  judged = true;
  // The child waits for the verdict without touching the tiles again.
  RayCastMask->SetActive(true);
  if (tilesMade) return DispatchUIEvent(ThreeWordMultiResult, answerList);
  // A short countdown can run out before the tiles are made, and they are what gives the verdict.
  StartRoutine([](MainGameWordMulti* self) -> Routine {
    co_await Until([self] { return self->tilesMade; });
    DispatchUIEvent(ThreeWordMultiResult, self->answerList);
  }(this));
}

void MainGameWordMulti::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  // One verdict is accepted per turn, so the feedback, which moves the turn counters on, cannot
  // run twice side by side.
  if ((eventCode != ThreeWordmultitrue && eventCode != ThreeWordmultifalse) || verdictTaken) return;
  verdictTaken = true;
  StartRoutine(eventCode == ThreeWordmultitrue ? ChoiceAnsw() : ChoiceFalse());
}

// Plays the first voice and, when its length has passed, followUp. The list must not be empty;
// both callers make sure of two voices. The text is copied into the callback and again into the
// routine, as both run after the caller's string may be gone.
void MainGameWordMulti::ChoiceAudio(const JsonList<model::SoundData>& voices, const std::string& followUp) {
  audioManager.PlayAudio(voices[0].localPath,
                         {*this, [this, followUp](const ClipRef& clip) {
                            // The follow-up comes after the answer voice, and one that never started has none.
                            if (!clip) return;
                            StartRoutine([](MainGameWordMulti* self, float wait, std::string next) -> Routine {
                              co_await Seconds(wait);
                              self->audioManager.PlayAudio(next);
                            }(this, LengthOf(clip), followUp));
                          }});
}

Routine MainGameWordMulti::ChoiceAnsw() {
  tip.Stop();
  Log("正确反馈==========={}", Progress().topicindex);
  RayCastMask->SetActive(true);
  StopCountdown();
  co_await Seconds(kFeedbackDelay);
  audioManager.StopAllClips();
  // A question voice still waiting to start would talk over the feedback.
  StopRoutine("timuSound");
  tip.Cancel();
  audioManager.PlayAudio(SoundEnum::AnswerCorrect);
  co_await Seconds(audioManager.GetAudioPlayTime(SoundEnum::AnswerCorrect));
  // Read before the counter goes up, so the names match the step just solved: the first right
  // answer plays rightchange1 and rightidle1, then loops idle2.
  const int step = Progress().correcttopicindex + 1;
  co_await Until([this] { return Skeleton_feedback->data() != nullptr; });
  const QuesContent& level = main.quesContents;
  // The next turn's fetch replaces the level's content while this turn plays, so its voices are checked again here.
  if (level.trueAudioList.size() < 2) co_return QuitWithError("网络数据异常");
  const bool last = step >= cnword::kMultiTurns;
  Log("{}", last ? "最后成功语音" : "正确反馈语音");
  ChoiceAudio(level.trueAudioList,
              last ? std::string(level.audioSuccess.localPath) : std::string(level.trueAudioList[1].localPath));
  const Playback change = Skeleton_feedback->Play(fmt::format("rightchange{}", step)).Mix(0);
  // Not awaited: the row slides out three seconds into the change animation, and that animation
  // alone decides when the routine goes on.
  tween::Sequence(*this).Wait(kRowOut).Append(tween::MoveLocalX(optionParent, -kRowAway, kRowSlide));
  co_await change;
  ++Progress().correcttopicindex;
  CNData::Instance().ischoicemulti = levelProgress.ischoicemulti = true;
  // After the last step there is no further idle to settle into, so the level moves on at once.
  if (Progress().correcttopicindex > cnword::kMultiTurns - 1) co_return CurrQuestopic();
  co_await Skeleton_feedback->Play(fmt::format("rightidle{}", step)).Mix(0);
  Skeleton_feedback->Loop(fmt::format("idle{}", step + 1)).Mix(0);
  CurrQuestopic();
}

// Mirrors ChoiceAnsw() but leaves correcttopicindex alone, so the figure falls back to the idle it
// had: at step 2 it plays wrongchange2 and wrongidle2, then loops idle2. The turn is still used
// up, as CurrQuestopic() counts it.
Routine MainGameWordMulti::ChoiceFalse() {
  tip.Stop();
  Log("错误反馈=========={}", Progress().topicindex);
  RayCastMask->SetActive(true);
  StopCountdown();
  co_await Seconds(kFeedbackDelay);
  audioManager.StopAllClips();
  StopRoutine("timuSound");
  tip.Cancel();
  audioManager.PlayAudio(SoundEnum::AnswerWrong);
  co_await Seconds(audioManager.GetAudioPlayTime(SoundEnum::AnswerWrong));
  const QuesContent& level = main.quesContents;
  if (level.falseAudioList.size() < 2) co_return QuitWithError("网络数据异常");
  ChoiceAudio(level.falseAudioList, level.falseAudioList[1].localPath);
  const int step = Progress().correcttopicindex + 1;
  co_await Until([this] { return Skeleton_feedback->data() != nullptr; });
  const Playback change = Skeleton_feedback->Play(fmt::format("wrongchange{}", step)).Mix(0);
  tween::Sequence(*this)
      .Wait(park.revamped ? kRowOutV2 : kRowOut)
      .Append(tween::MoveLocalX(optionParent, -kRowAway, kRowSlide));
  co_await change;
  CNData::Instance().ischoicemulti = levelProgress.ischoicemulti = false;
  co_await Skeleton_feedback->Play(fmt::format("wrongidle{}", step)).Mix(0);
  Skeleton_feedback->Loop(fmt::format("idle{}", step)).Mix(0);
  CurrQuestopic();
}

// Counts the finished turn, right or wrong, and ends the level after kMultiTurns of them. The
// revamped park goes on at once; the other must first see that its next question has been fetched.
void MainGameWordMulti::CurrQuestopic() {
  audioManager.StopAllClips();
  const int turn = ++Progress().topicindex;
  Log("切换下一题====={}", turn);
  if (turn >= cnword::kMultiTurns) return EndLevel();
  if (park.revamped) return Inits();
  StartRoutine(jumpacene());
}

Routine MainGameWordMulti::jumpacene() {
  Log("main.isdownloadWordres1======{}", main.isdownloadWordres1);
  CNData& cnData = CNData::Instance();
  // The next turn needs a finished fetch and a question that exists. The finished flag is cleared
  // on use so that it cannot vouch for a later turn. Without both, the load page shows for a
  // second and the game quits with an error.
  if (cnData.isdownloadfinsh && !isquecount) {
    co_await Seconds(kNextTurn);
    cnData.isdownloadfinsh = false;
    main.download = 0;
    Inits();
    Log("切换下一题=====================");
    co_return;
  }
  co_await Loaded(LoadResources::ins().returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(LoadResources::ins().returnBtn);
  loadpage->SetActive(true);
  co_await Seconds(kFailure);
  QuitWithError("数据异常");
  Log("加载页面=======================");
}

// Clears what the last turn left before InsOptions() fills it again. A judged flag still set would
// make the new tiles deaf to taps, and an old trueindex would spoil the count of right picks.
void MainGameWordMulti::Inits() {
  StartRoutine(Resgamefile());
  RayCastMask->SetActive(false);
  loadpage->SetActive(false);
  choiceList.clear();
  alreadySelectList.clear();
  answerList.clear();
  isanswfalse = false;
  judged = verdictTaken = tilesMade = false;
  trueindex = 0;
  // The old row left to the left at -3000; the new one is parked at the right, from where
  // InsOptions() slides it to 0.
  optionParent->position.x = kRowAway;
  for (Handle<WordOptionsMulti> tile : option) {
    if (tile) tile->node().Destroy();
  }
  option.clear();
  if (!park.revamped && Progress().topicindex <= kPrefetchUpTo) LoadNextRes();
  StartRoutine(InsOptions());
  if (!park.revamped) WordSubmitResults::Instance().integraltime();
}

// Fetches the question after the running one in the background. If there is none, isquecount is
// set and jumpacene() later refuses to go on.
void MainGameWordMulti::LoadNextRes() {
  CNData& cnData = CNData::Instance();
  const int next = cnData.ThirdGameData.empty() ? -1 : cnData.WordMultiCurrQues(Progress().topicindex + 1);
  Log("第几题========={}", next);
  levelProgress.CurrQuesIndex = next;
  Log("题库==={}", main.testDetails.size());
  if (!main.HasQuestion(next)) {
    isquecount = true;
    levelProgress.CurrQuesIndex = 1;
    Log("选择的题目越界");
    return;
  }
  main.currentgamedown = main.testDetails[next];
  Log("下载的题目====={}", std::string_view(main.currentgamedown.quesContent));
  main.download = 1;
  main.isautomaticskip = true;
  // Only this fetch may say that the next turn is ready.
  cnData.isdownloadfinsh = main.isdownloadWordres1 = false;
  const bool fixed = main.isThemeGameDownloadFixed;
  // The scene loader is added only if the toy loader could be.
  if (AddLoader(fixed ? "NetWorkLoadToyFixed" : "NetWorkLoadToy", node())) {
    AddLoader(fixed ? "NetWorkLoadSceneResFixed" : "NetWorkLoadSceneRes", node());
  }
}

// Closes the level. In the revamped park three or more right turns also count the card's word as
// learned and upload it. The stars are worked out here, before GetStarNum() resets the progress
// they rest on.
void MainGameWordMulti::EndLevel() {
  if (park.revamped) {
    levelProgress.chinesefinshgame = levelProgress.chinesefinshgameAnim = true;
    if (Progress().correcttopicindex >= 3) {
      model::wordRecordList record;
      record.gameId = testDetail().id;
      record.finishedWord = cardtext->text;
      levelProgress.wordRecordlist.push_back(record);
      Log("上报的汉字id===={},上报的汉字=={}", record.gameId, cardtext->text);
      auto& service = WordSubmitResultsv2::Instance();
      // Started on the service and not on this game, so the upload is not bound to a scene that is
      // about to close.
      service.StartRoutine(service.UploadLearnedChinesecharacters());
    }
  }
  Log("游戏结束==========");
  main.isautomaticskip = false;
  CNData::Instance().isdownloadfinsh = false;
  main.starNums = cnword::MultiStars(Progress().correcttopicindex);
  Log("游戏结束星星数量=============={}", main.starNums);
  StartRoutine(GetStarNum());
  ReportWordLevelFinish(park.revamped);
}

Routine MainGameWordMulti::GetStarNum() {
  co_await Seconds(kEndDelay);
  DispatchUIEvent(GameOverUIShow);
  park.ResetProgress();
  tween::KillAll();
  SetTimeScale(1);
  Log("=================取消暂停");
  if (!park.revamped) WordSubmitResults::Instance().CalculateResults();
}

namespace {

constexpr Vec2 kDesign{2284, 1284}, kBackground{3400, 1900};
// The most that the picture and the row of words grow where a pad leaves room above and below them; more would push
// the row's ends and the word card past a pad's sides.
constexpr float kMostGrowth = 1.15f;
constexpr Vec2 kTile = kTileSize;
constexpr float kTileGap = kTileSpacing;
constexpr Color kInk = Color::Hex(0x7a4a1e);

}  // namespace

void BuildWordOptionMulti(Builder root) {
  // The prefab's size equals the width InsOptions() uses to space the tiles, so changing kTileSize
  // moves both together.
  root.Put({.size = kTile});
  auto tile = root.Toggle("Wordoptionmulti", kFill, {.color = kClear});
  auto& option = tile.Add<WordOptionsMulti>();
  option.toggle = *tile;
  option.bg = tile.Image("bg", kFill, {.mode = ImageMode::Sliced});
  option.wordtext = tile.Text("wordtext", kFill, {.size = 110, .color = kInk, .wraps = false, .shrinksToFit = true});
  option.rightStar = tile.With<SkeletonView>("rightStar", {.size = {200, 200}, .hidden = true});
  // The star lies over the tile and would otherwise catch taps meant for the toggle.
  option.rightStar->hitTarget = false;
  // The mark sits on the tile's corner, clear of its word.
  option.resultImg = tile.Image("resultImg", {.anchor = Anchor::TopRight, .size = {84, 84}, .pivot = Vec2(0.5f)},
                                {.mode = ImageMode::Fit});
}

// Builds the canvas inactive and fills the handles that the game's methods use without checking
// them, so a node left out here would break those methods.
Handle<Node> BuildMultiCanvas(Builder scene, const cnword::WordPark& park) {
  const auto canvas = scene.Canvas("GameCanvasGame2");
  canvas.node().SetActive(false);
  const auto root = canvas.Child("WordGameMulti", kFill);
  MainGameWordMulti& game =
      park.revamped ? static_cast<MainGameWordMulti&>(root.Add<MainGameWordMultiV2>()) : root.Add<MainGameWordMulti1>();
  game.bg = root.Image("bg", {.size = kBackground}, {.blank = palette::kCream, .mode = ImageMode::Cover});
  // A pad shows the design whole across and a third more of it up and down. The page spreads over that height, as it
  // fills a phone's, and its picture and words grow into the room.
  const float spread = std::max(1.f, ScreenSize().y / FitTheme(ScreenSize()).ratio / kDesign.y);
  const float growth = std::min(spread, kMostGrowth);
  const auto board = root.Child("gameparent", {.size = kDesign});
  game.gameparent = board;
  game.Skeleton_bg = board.With<SkeletonView>("Skeleton_bg");
  game.Skeleton_bg->hitTarget = false;
  const auto mainpage = board.Child("mainpage", kFill);
  game.mainpage = mainpage;
  game.describeText = mainpage.Text("describeText", {.at = {0, 540 * spread}, .size = {1500, 120}},
                                    {.size = 72, .color = kInk, .wraps = false, .shrinksToFit = true});
  // The picture where the things to find are hidden is as large as the room between the mascot, the title and the
  // speaker lets it be, so that those things read at a child's glance.
  const auto thumb = mainpage.Image("thumkuang", {.at = {0, 190 * spread}, .size = Vec2(720, 580) * growth},
                                    {.mode = ImageMode::Sliced});
  game.thumkuang = thumb;
  game.thumbnailimg = thumb.Image("thumbnailimg", {.size = Vec2(650, 520) * growth}, {.mode = ImageMode::Fit});
  game.Skeleton_feedback =
      board.With<SkeletonView>("Skeleton_feedback", {.at = {-700, 40 * spread}, .size = {400, 500}});
  game.Skeleton_feedback->hitTarget = false;
  // Moves out with the picture's growth: at 1 the picture ends at 360 and the speaker begins at
  // 395; at 1.15 they are at 414 and 467.
  const auto sound =
      mainpage.Button("soundButton", {.at = Vec2(480 * growth, 300 * spread), .size = {170, 170}}, {.color = kClear});
  game.soundButton = sound;
  game.Skeleton_sounds = sound.With<SkeletonView>("Skeleton_sounds", kFill);
  game.Skeleton_sounds->hitTarget = false;
  // Wide enough for five tiles: 5 * 300 + 4 * 40 = 1660, or 1909 at the greatest growth, still
  // inside the design's 2284.
  const auto row =
      board.Child("optionParent", {.at = {0, -360 * spread}, .size = {5 * kTile.x + 4 * kTileGap, kTile.y}});
  game.optionParent = row;
  // Starts beyond the right edge, so the first turn's tiles are made out of sight.
  row.node().position.x = 3000;
  row.node().scale = Vec2(growth);
  const auto count = root.Image(
      "countimg",
      {.anchor = Anchor::TopRight, .at = {-60, -60}, .size = {260, 110}, .pivot = Vec2(1, 1), .hidden = true},
      {.mode = ImageMode::Sliced});
  game.countimg = count;
  game.countText = count.Text("countText", kFill, {.size = 64, .color = kInk});
  // Beside the story's picture, so that the word grows without covering it.
  const auto card = board.Button("wordcard", {.at = Vec2(790, 130 * spread), .size = {300, 190}, .hidden = true},
                                 {.mode = ImageMode::Sliced});
  game.wordcard = card;
  game.wordcardImage = *card.node().Get<Image>();
  // Inside the frame of the card, so that several words keep clear of its edges.
  game.cardtext =
      card.Text("cardtext", {.size = {250, 150}}, {.size = 70, .color = kInk, .wraps = false, .shrinksToFit = true});
  const EdgeMasks masks = BuildEdgeMasks(board, kDesign * Vec2(1, spread), kClear);
  game.topmask = masks.topmask;
  game.belowmask = masks.belowmask;
  game.leftmask = masks.leftmask;
  game.rightmask = masks.rightmask;

  const auto intro = root.Child("initialpage", kFill);
  game.initialpage = intro;
  game.initialbg =
      intro.Image("initialbg", {.size = kBackground}, {.blank = palette::kCream, .mode = ImageMode::Cover});
  const auto go = intro.Button("btn_letgo", {.at = {0, -300}, .size = {420, 180}}, {.mode = ImageMode::Fit});
  game.btn_letgo = go;
  const auto frame =
      intro.Image("countkuang", {.at = {0, 0}, .size = {260, 110}, .hidden = true}, {.mode = ImageMode::Sliced});
  game.countkuang = frame;
  // Stands until the first step of the count-in writes initcounttime over it.
  game.letgo_text = frame.Text("letgo_text", kFill, {.text = "3", .size = 72, .color = kInk});
  game.ReturnBtn =
      root.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {40, -40}, .size = {150, 150}, .pivot = Vec2(0, 1)},
                  {.mode = ImageMode::Fit});
  game.RayCastMask = root.Blocker("RayCastMask", kFillHidden);
  // Visible from the start, unlike the tap blocker above it, so that it covers the scene until
  // gamefileFirst() has finished.
  const auto loading = root.Blocker("loadpage", kFill, palette::kCream);
  game.loadpage = loading;
  game.Skeleton_jw = loading.With<SkeletonView>("Skeleton_jw", {.size = {600, 600}});
  game.Skeleton_jw->hitTarget = false;
  return canvas.node();
}

}  // namespace tumbo
