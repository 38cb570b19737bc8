// The fixture of the recording games: a child who hums a rising note, and a host that may refuse the microphone.
#pragma once

#include "engine/audio/microphone.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {

// Each run reopens the engine with a microphone fed from one fixed clip; the helpers then wait for
// a game, tap its controls and read what reached the server.
class RecordTest : public LessonTest {
 protected:
  static constexpr char kRefusal[] = "录音权限未授权，请在设置画面开启录音权限";

  RecordTest() {
    // Reads the flag at each call, so a test can refuse the microphone by clearing it after
    // construction.
    callbacks.hasPermission = [this](std::string_view) { return permitted; };
    NewRun();
  }

  void NewRun() {
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(voice)));
  }

  template <class Game>
  Handle<Game> WaitFor() {
    // A throw ends the whole test; a fatal assertion cannot stand in a function that returns a
    // value.
    if (!RunUntil([] { return !demo::Visible<Game>().empty(); })) throw std::runtime_error("the game did not open");
    RunFrames();
    return demo::Visible<Game>().front();
  }

  void Tap(const Component& control) {
    if (const auto tapped = Do(demo::Tap(control.node())); !tapped) throw std::runtime_error(tapped.message());
  }

  static bool IsHeard() { return Get<Microphone>().isRecording(); }
  static ClipRef Decoded(const std::string& wav) { return *AudioClip::FromFileBytes(wav); }
  std::vector<demo::Request> Uploads() {
    // Each call moves the game on by two frames before it reads the list.
    RunFrames(2);
    return server.Requests("/games/upload");
  }

  const ClipRef voice = Ramp(12);
  bool permitted = true;
};

}  // namespace tumbo
