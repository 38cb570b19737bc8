/*
 * Drives three recording scenes, with the microphone's own state as the sign that a take has begun
 * or ended. In the picture talk the child's taps start and stop the take; in the recording game
 * the child only taps the story on and waits for the microphone to go on and off. Reading aloud
 * repeats one take for each page and then plays the joined result. Playback is asked for only
 * after the microphone is off.
 */
#include "demo/players/players.h"
#include "engine/audio/microphone.h"
#include "games/record/game_controller.h"
#include "games/record/picture_talk.h"
#include "games/record/record_manager.h"
#include "games/record/sound_rec_controller.h"
#include "games/record/topic_panel.h"

namespace tumbo::demo {
namespace {

constexpr float kSpeaking = 2.2f;

bool IsHeard() { return Get<Microphone>().isRecording(); }

// One toggle both starts and stops the take. The speaking time counts from when the microphone is
// on, not from the tap, and the routine returns only once it is off, so a caller can play the take
// or start another at once.
Routine SayAnswer(Handle<PictureTalk> game) {
  co_await Tap(game->recordTog->node());
  Snapshot("tapped");
  co_await WaitFor("the microphone", IsHeard);
  co_await RealSeconds(kSpeaking);
  Snapshot("speaking");
  co_await Tap(game->recordTog->node());
  co_await WaitFor("the take", [] { return !IsHeard(); });
}

// No answer is wrong here, so a child who would err is unhappy with the first take and makes another.
Routine PlayPictureTalk(Turn turn) {
  const auto selector = co_await See<SelectRecordModel>("the picture-talk scene");
  if (!SelectRecordModel::HasCanvas(selector->testDetail().subType)) co_return co_await LeaveTheEmptyQuestion();
  const auto game = co_await See<PictureTalk>("the picture-talk game");
  co_await WaitFor("the question", [&] { return CanTouch(game->recordTog->node()); });
  co_await RealSeconds(3);
  if (const auto sounds = Visible<PictureSoundButton>(); !sounds.empty()) co_await Tap(sounds.back()->node());
  co_await RealSeconds(1);
  co_await SayAnswer(game);
  if (!turn.right) co_await SayAnswer(game);
  co_await Tap(game->audioPlayBtn->node());
  // The play button refuses touches while the take sounds, so its being touchable again marks the
  // end.
  co_await WaitFor("the end of the playback", [&] { return CanTouch(game->audioPlayBtn->node()); });
  Snapshot("listened");
  co_await Tap(game->confirmBtn->node());
}

Routine PlaySoundRec(Turn turn) {
  const auto game = co_await See<SoundRecController>("the recording game");
  if (!SoundRecController::HasRecordPhase(game->testDetail().quesContents->type))
    co_return co_await LeaveTheEmptyQuestion();
  co_await RealSeconds(6);
  Snapshot("watching");
  const auto storyAsks = [] {
    const auto stories = Visible<TapStory>();
    return !stories.empty() && stories.front()->awaitsTap();
  };
  // The story may ask for several taps before the recording starts, or for none. After the pause
  // the question is put again, because the turn may have come from the microphone and not from the
  // story.
  while (!IsHeard()) {
    co_await WaitFor("the child's turn", [&] { return storyAsks() || IsHeard(); });
    co_await RealSeconds(1.5);
    Snapshot("turn");
    if (storyAsks()) co_await Tap(Visible<TapStory>().front()->node());
  }
  co_await WaitFor("the take", [] { return !IsHeard(); });
  Snapshot("saved");
  if (!turn.right) co_await Tap(game->soundBtn->node());
}

Routine Listen(Handle<GameController> game) {
  co_await Tap(game->BoFangButton->node());
  // Gives the playback time to begin: before that, the wait below would take it for finished.
  co_await RealSeconds(0.5);
  co_await WaitFor("the end of the playback", [&] { return !game->isPlayingBack(); });
}

// A child who would err forgets to stop, so that every page runs out of time.
Routine PlayReadAloud(Turn turn) {
  const auto game = co_await See<GameController>("the read-aloud game");
  while (!game->isSynthesisPage()) {
    co_await WaitFor("the page", [&] { return CanTouch(game->ClickrecordButton->node()); });
    co_await RealSeconds(0.7);
    Snapshot("page");
    co_await Tap(game->ClickrecordButton->node());
    co_await RealSeconds(kSpeaking);
    Snapshot("reading");
    // The button beats, and never stands still for a careful tap.
    if (turn.right) co_await TapAt(CenterOf(game->ClickrecordButton->node()));
    co_await WaitFor("the take", [] { return !IsHeard(); });
    // Pages count from 0, so only the first one is listened to on its own.
    if (game->page() == 0) co_await Listen(game);
    co_await Tap(game->NextButton->node());
    co_await RealSeconds(0.7);
  }
  Snapshot("joining");
  co_await Listen(game);
  co_await Tap(game->NextButton->node());
}

}  // namespace

void AddRecordPlayers(Players& players) {
  players.insert(
      players.end(),
      {{"RecordOldAge", PlayPictureTalk}, {"SoundRecGame", PlaySoundRec}, {"NewRecordGameVLK", PlayReadAloud}});
}

}  // namespace tumbo::demo
