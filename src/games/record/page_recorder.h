// The read-aloud game's record button at work: the microphone, the ring that fills, and the saving of each page.
#pragma once

#include "engine/graphics/image.h"
#include "games/record/take_files.h"

namespace tumbo {

// Not on the button's own node: that is hidden on the synthesis page, while the last page may still be saving.
class PageRecorder : public Component {
 public:
  Handle<Node> button;
  Handle<Image> recordMask;  // The ring.

  // The ring is full. It goes on recording until it is told otherwise.
  Signal<> onTimeUp;
  // A page's save is through, whether it worked or not.
  Signal<int> onSaved;

  void Start(PageFiles files, int page, float seconds);
  // The microphone runs on for up to a second after either, and only then is the page written.
  void StopAndSave();
  void StopAndDrop();

  bool isRecording() const { return session != nullptr; }
  // Ends when the last take is on disk, or dropped.
  RoutineHandle Pending() const { return capture; }

 private:
  enum class Verdict { Recording, Keep, Drop };

  Routine StartRecord(PageFiles files, int page, std::shared_ptr<const Verdict> verdict, RoutineHandle earlier);
  void Stop(Verdict verdict);
  void ShowRecording(bool recording);

  // Each capture has its own, so that a new one cannot call off the stop of the last.
  std::shared_ptr<Verdict> session;
  RoutineHandle capture;
};

// Shows one of the game's packaged pictures, such as "pause.png", on the node's image.
void ShowReadAloudPicture(Node& node, std::string_view name);

}  // namespace tumbo
