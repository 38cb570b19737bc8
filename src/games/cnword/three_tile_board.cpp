/*
 * Runs a question board with three answer tiles, whose row settings decide how its tiles look and
 * sound. BuildThreeTileBoard makes the nodes that the other methods rely on, InsOptions fills the
 * tile row from choiceList and answer, and PlaytitltSound speaks the question. A tap runs the
 * tile's ClickEnd, which blocks further taps, shows the mark and sends the verdict as a UI event.
 * ShowVerdict then plays the reaction and records it in the progress its caller passes in. Sounds
 * and pictures load while the board runs, so several steps wait for them or cancel a pending
 * routine first.
 */
#include "games/cnword/three_tile_board.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/graphics/text.h"
#include "engine/io/bundle.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "ui/palette.h"
#include "ui/theme_adaptation.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr Vec2 kDesign{2284, 1284};
constexpr Vec2 kBackground{3400, 1900};
constexpr Vec2 kTile{480, 300}, kMark{130, 130};
constexpr float kTileGap = 90;
// The question's picture stands above the tiles, and the speaker to its right.
constexpr Vec2 kTitleAt{0, 250}, kSpeakerBeside{560, 120};
// Seconds between a tap and its mark, while the click sound plays.
constexpr float kTapDelay = 0.6f;
constexpr Color kInk = Color::Hex(0x7a4a1e);

}  // namespace

void WordOptions::OnCreate() {
  // The tile is passed as a parameter because a coroutine keeps its parameters, whereas the
  // captures of this temporary lambda would be gone after the first wait.
  StartRoutine([](WordOptions* self) -> Routine {
    self->wordfeed->SetSprite(Art("Common/Images/blank"));
    co_await Loaded(LoadResources::ins().optionfalse);
    self->LoadSource();
  }(this));
}

void WordOptions::LoadSource() {
  // The wrong picture may arrive after optionassignment has marked the right tile. The name check
  // keeps it from replacing that tile's mark, and a picture not yet loaded changes nothing.
  if (const Sprite& wrong = LoadResources::ins().optionfalse; wrong && node().name != kRightName) {
    wordfeed->SetSprite(wrong);
  }
}

// Reads board, which InsOptions sets straight after making the tile. A tile without one gets no
// frame picture.
void WordOptions::OnStart() {
  wordfeed->node().SetActive(false);
  if (board && board->row.pictureTiles) {
    // A picture tile is as large as its frame's picture, which is shown whole and unsliced.
    const FileRecord& frame = board->LevelContent().chooseListList;
    if (!frame.localPath.empty()) {
      const auto show = [this](const TextureRef& texture) {
        picture->SetSprite(Sprite(texture));
        // The row lays out the parent, not the tile itself, so the parent has to take on the
        // picture's size.
        if (Node* root = node().parent()) root->SetRectSize(texture->size());
      };
      HttpRequest::Instance().GetLocalTexture2D(frame.localPath, frame.size, {*this, show});
    }
  } else if (board) {
    ShowPicture(picture, board->LevelContent().chooseListList);
  }
  button->onClick.Connect(*this, [this] { StartRoutine(ClickEnd()); });
}

Routine WordOptions::ClickEnd() {
  // Goes up before the first wait, so a second tap cannot start another answer during the delay or
  // the verdict sound. This routine leaves it up.
  board->RayCastMask->SetActive(true);
  audioManager.StopClipsWithoutBGM();
  if (const std::string& click = board->LevelContent().clickAudio.localPath; !click.empty()) {
    audioManager.PlayAudio(click);
  }
  co_await Seconds(kTapDelay);
  wordfeed->node().SetActive(true);
  // Either way the running sounds are dealt with before the verdict sound starts, since a stop
  // after it would cut it off as well.
  if (board->row.pausesSources) {
    audioManager.StopClipsWithoutBGM();
    audioManager.PauseAllAudio();
  } else {
    audioManager.StopAllClips();
  }
  // Read once, so that the sound and the event sent after it agree.
  const bool right = isRight();
  const SoundEnum sound = right ? SoundEnum::AnswerCorrect : SoundEnum::AnswerWrong;
  audioManager.PlayAudio(sound);
  co_await Seconds(audioManager.GetAudioPlayTime(sound));
  // Sent after the sound's full length, so listeners do not move on while it is still playing.
  DispatchUIEvent(right ? ThreeWordChoice : ThreeWordChoiceFalse);
}

void BuildWordOption(Builder root) {
  // The root is what the row lays out.
  root.Put({.size = kTile});
  // The WordOptions sits on this child and not on the root, which is why InsOptions searches below
  // the node it makes.
  auto tile = root.Button("Wordoption", kFill, {.color = kClear, .mode = ImageMode::Sliced});
  auto& option = tile.Add<WordOptions>();
  option.button = *tile;
  option.picture = tile.Image("picture", kFill, {.mode = ImageMode::Sliced});
  option.choice = tile.Image("choice", {.size = kTile - Vec2(80)}, {.mode = ImageMode::Fit});
  option.choice->node().SetActive(false);
  option.wordtext = tile.Text("wordtext", kFill, {.size = 150, .color = kInk, .wraps = false, .shrinksToFit = true});
  option.wordfeed =
      tile.Image("wordfeed", {.anchor = Anchor::TopRight, .at = {-10, -10}, .size = kMark}, {.mode = ImageMode::Fit});
}

// Scales the listed nodes for the screen. Whatever hangs under gameparent follows it, but a new
// node placed directly on the root has to be listed here to be scaled.
void ThreeTileBoard::AdaptationPhoneAndPad() {
  Node& canvas = node().parent() ? *node().parent() : node();
  ratio = AdaptThemeScreen(canvas, {&bg->node(), &*gameparent, &Skeleton_jw->node(), &ReturnBtn->node()},
                           {.topmask = topmask, .belowmask = belowmask, .leftmask = leftmask, .rightmask = rightmask})
              .ratio;
}

void ThreeTileBoard::getABPack(const std::string& file, std::string_view asset, SkeletonView& view) {
  auto bundle = Bundle::Open(file);
  // A missing bundle leaves the view as it was; LoadFigure notices by the view's data.
  if (!bundle) {
    LogError("动画资源包不存在: {}", file);
    return;
  }
  view.SetData(LoadSkeleton(*bundle, std::string(asset)));
  view.hitTarget = false;
  view.Reinitialize();
  view.SetEnabled(true);
}

// Strings and handles are taken by value because the routine outlives the call that starts it. A
// false result means the figure has no data or its view is gone, and the game, if it still exists,
// has been told to quit.
Task<bool> ThreeTileBoard::LoadFigure(Handle<ScreenBase> game, std::string file, std::string asset,
                                      Handle<SkeletonView> view) {
  // The loaders unpack a level's bundles before its game opens, so one still missing after this is not in the package:
  // waiting on for it would leave the child before a board that never starts.
  constexpr double kBundleWait = 5;
  const auto there = [&file] {
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
  };
  const double since = Get<Clock>().time();
  co_await Until([&] { return there() || Get<Clock>().time() - since > kBundleWait; });
  // The view is tested again after the wait, during which it may have gone away.
  if (there() && view) getABPack(file, asset, *view);
  if (view && view->data()) co_return true;
  LogError("动画资源不可用: {} {}", file, asset);
  if (game) QuitWithError(*game, "网络数据异常");
  co_return false;
}

Routine ThreeTileBoard::WireButtons() {
  auto& art = LoadResources::ins();
  ReturnBtn->node().Get<Image>()->SetSprite(Art("Common/Images/blank"));
  // The buttons are connected after this wait, so until the return picture has loaded neither
  // return nor replay reacts. Each run connects the handlers anew, so a board should run this
  // once.
  co_await Loaded(art.YellowBack);
  ReturnBtn->node().Get<Image>()->SetSprite(art.YellowBack);
  ReturnBtn->onClick.Connect(*this, [this] { DispatchUIEvent(row.returnEvent, row.returnData); });
  for (Handle<Button> replay : {titlemapimgkuang, speaker}) {
    replay->onClick.Connect(*this, [this] { ReplayQuestion(); });
  }
}

// Does not wait as WireButtons does: while the picture is not loaded, the button keeps what it
// shows.
void ThreeTileBoard::ShowReturnPicture() {
  if (const Sprite& back = LoadResources::ins().YellowBack) ReturnBtn->node().Get<Image>()->SetSprite(back);
}

void ThreeTileBoard::PlaytitltSound(std::string intro) {
  Skeleton_sounds->Loop("animation");
  // A question still waiting to be spoken is dropped, or it would sound in addition to the one
  // started here.
  StopRoutine("timuSound");
  if (intro.empty()) {
    StartRoutine(timuSound(0), "timuSound");
    return;
  }
  // The question follows the intro once it plays. An intro that cannot be loaded starts nothing: the speaker and the
  // picture still speak the question.
  audioManager.PlayAudio(intro, {*this, [this](const ClipRef& clip) {
                                   if (!clip) return;
                                   // The intro may finish loading late, after a replay has started
                                   // its own timuSound; stopping that one keeps the question from
                                   // being spoken twice.
                                   StopRoutine("timuSound");
                                   // An intro of 2.5 seconds holds the question back for 2.5
                                   // seconds.
                                   StartRoutine(timuSound(LengthOf(clip)), "timuSound");
                                 }});
}

Routine ThreeTileBoard::timuSound(float seconds) {
  co_await Seconds(seconds);
  // Looked up after the wait, so the voice belongs to the question current at that moment. Of its
  // voices the first is played.
  const auto& voices = Question().AudioList;
  if (voices.empty()) co_return;
  LogError("播放题目语音==========");
  // A voice that cannot be loaded never ends, and the speaker goes on moving.
  audioManager.PlayAudio(voices[0].localPath, {*this, [this](const ClipRef& clip) {
                                                 if (!clip) return;
                                                 // An older timer would stop the speaker's movement
                                                 // in the middle of this voice.
                                                 StopRoutine("stopdoundsAnim");
                                                 StartRoutine(stopdoundsAnim(LengthOf(clip)), "stopdoundsAnim");
                                               }});
}

Routine ThreeTileBoard::stopdoundsAnim(float seconds) {
  co_await Seconds(seconds);
  Skeleton_sounds->PlayEmpty();
}

// Cancels both timers before starting over: a leftover timuSound would speak the question again,
// and a leftover stopdoundsAnim would still the speaker too early.
void ThreeTileBoard::ReplayQuestion() {
  audioManager.StopClipsWithoutBGM();
  Skeleton_sounds->PlayEmpty();
  StopRoutine("timuSound");
  StopRoutine("stopdoundsAnim");
  StartRoutine(timuSound(0), "timuSound");
  Skeleton_sounds->Loop("animation");
}

void ThreeTileBoard::RestoreMarks(const WordLevelProgress& progress) {
  if (Skeleton_bg && Skeleton_bg->data()) Skeleton_bg->Loop("animation");
  for (int mark = 0; mark < cnword::kTiles; ++mark) {
    // With topicindex 2, marks 0 and 1 show their recorded results and mark 2 idles. The list is
    // read for played questions alone, in the words that ShowVerdict writes there.
    const bool played = mark < progress.topicindex;
    marks[mark]->Loop(played ? cnword::FinishedMark(progress.topicfeedbacklist[mark]) : "idle1");
  }
  Skeleton_feedback4->Loop("idle1");
}

// Call it before topicindex moves on, since that index picks the mark and the entry to write. The
// returned playback is the main figure's, for a caller that wants to wait for its answer.
Playback ThreeTileBoard::ShowVerdict(bool right, WordLevelProgress& progress) {
  StopRoutine("timuSound");
  PlayVoices(right ? LevelContent().trueAudioList : LevelContent().falseAudioList);
  const std::string change = right ? "rightchange1" : "wrongchange1";
  // An index outside the three marks skips the mark and the record, while the voices and the main
  // figure still play.
  if (const int question = progress.topicindex; question >= 0 && question < cnword::kTiles) {
    marks[question]->Play(change);
    progress.topicfeedbacklist[question] = right ? "correct" : "wrong";
    Log("第{}题", question + 1);
  }
  return Skeleton_feedback4->Play(change);
}

void ThreeTileBoard::PlayVoices(const JsonList<model::SoundData>& voices) {
  // Starts at most two voices, the second without waiting for the first to end.
  for (size_t voice = 0; voice < std::min<size_t>(voices.size(), 2); ++voice) {
    audioManager.PlayAudio(voices[voice].localPath);
  }
}

// Replaces the tiles of the previous question. Because choiceList and answer are read after the
// waits, they must hold the new question by then.
Routine ThreeTileBoard::InsOptions() {
  for (Handle<WordOptions> tile : option) {
    if (tile) tile->node().Destroy();
  }
  option.clear();
  for (int index = 0; index < cnword::kTiles; ++index) {
    Node* made = Instantiate(row.tileTemplate, *optionParent);
    WordOptions* tile = made ? made->GetBelow<WordOptions>() : nullptr;
    // A template without a WordOptions cannot make a playable tile, so the game quits instead of
    // going on with fewer than three.
    if (!tile) co_return QuitAsTooOld();
    tile->board = *this;
    option.push_back(*tile);
  }
  co_await Seconds(0.1f);
  // Without this wait the right tile could be given an empty mark.
  co_await Loaded(optiontrue);
  optionassignment();
}

void ThreeTileBoard::optionassignment() {
  // Stops at the shorter list, so tiles beyond the choices keep their template's content.
  for (int index = 0; index < std::ssize(option) && index < std::ssize(choiceList); ++index) {
    WordOptions& tile = *option[index];
    const std::string& word = choiceList[index];
    tile.wordfeed->node().SetActive(false);
    // The plain name has to come before LoadSource, which would skip a tile still called
    // kRightName. The right tile then swaps the wrong mark for its own and takes that name, so a
    // late LoadSource leaves it alone.
    tile.node().name = word;
    tile.LoadSource();
    if (!row.pictureTiles) tile.wordtext->text = word;
    // Compared by text: if the answer stands twice among the choices, both tiles become right.
    if (word == answer) {
      tile.wordfeed->SetSprite(optiontrue);
      tile.node().name = WordOptions::kRightName;
    }
  }
}

void ThreeTileBoard::ShowTitle(bool titled) {
  // The title picture is a child of this button and goes with it; the speaker stays as it is.
  titlemapimgkuang->node().SetActive(titled);
  titkuang->node().SetActive(titled);
}

void BuildThreeTileBoard(Builder root, ThreeTileBoard& board) {
  board.bg = root.Image("bg", {.size = kBackground}, {.blank = palette::kCream, .mode = ImageMode::Cover});
  const auto game = root.Child("gameparent", {.size = kDesign});
  board.gameparent = game;
  board.Skeleton_bg = game.With<SkeletonView>("Skeleton_bg");
  board.Skeleton_bg->hitTarget = false;
  board.titkuang = game.Image("titkuang", {.at = kTitleAt, .size = {900, 620}}, {.mode = ImageMode::Sliced});
  const auto frame = game.Button("titlemapimgkuang", {.at = kTitleAt, .size = {780, 520}},
                                 {.color = kWhite, .mode = ImageMode::Sliced});
  board.titlemapimgkuang = frame;
  board.titlemapimg = frame.Image("titlemapimg", {.size = {700, 440}}, {.mode = ImageMode::Fit});
  const auto speaker = game.Button("speaker", {.at = kSpeakerBeside, .size = {190, 190}}, {.color = kClear});
  board.speaker = speaker;
  board.Skeleton_sounds = speaker.With<SkeletonView>("Skeleton_sounds", kFill);
  // The figure covers the speaker button and would otherwise take its taps.
  board.Skeleton_sounds->hitTarget = false;
  // Three tiles of 480 and two gaps of 90 make the row 1620 wide.
  board.optionParent = game.Row("optionParent", {.at = {0, -330}, .size = {3 * kTile.x + 2 * kTileGap, kTile.y}},
                                {.spacing = {kTileGap, 0}});
  // The marks and the main figure stand well inside a pad's edges too, where the board is scaled by the width.
  constexpr Vec2 kFirstMark{660, 520};
  constexpr float kMarkStep = 160;
  // The marks stand at x 660, 820 and 980 and are named Skeleton_feedback1 to 3; the number 4
  // belongs to the main figure.
  for (int mark = 0; mark < cnword::kTiles; ++mark) {
    board.marks[mark] = game.With<SkeletonView>(fmt::format("Skeleton_feedback{}", mark + 1),
                                                {.at = kFirstMark + Vec2(mark * kMarkStep, 0), .size = kMark});
    board.marks[mark]->hitTarget = false;
  }
  board.Skeleton_feedback4 = game.With<SkeletonView>("Skeleton_feedback4", {.at = {-860, 120}, .size = {400, 500}});
  board.Skeleton_feedback4->hitTarget = false;
  // Nothing on this board flies past its edges, so the masks stay clear.
  const EdgeMasks masks = BuildEdgeMasks(game, kDesign, kClear);
  board.topmask = masks.topmask;
  board.belowmask = masks.belowmask;
  board.leftmask = masks.leftmask;
  board.rightmask = masks.rightmask;
  board.ReturnBtn =
      root.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {40, -40}, .size = {150, 150}, .pivot = Vec2(0, 1)});
  // Starts hidden until a tap raises it, while the loading page below starts out shown.
  board.RayCastMask = root.Blocker("RayCastMask", kFillHidden);
  const auto loading = root.Blocker("loadpage", kFill, palette::kCream);
  board.loadpage = loading;
  board.Skeleton_jw = loading.With<SkeletonView>("Skeleton_jw", {.size = {600, 600}});
  board.Skeleton_jw->hitTarget = false;
}

}  // namespace tumbo
