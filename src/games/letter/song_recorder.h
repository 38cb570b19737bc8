// What the song screens of both themes sing with: the recorder that keeps one take, saves it as "soundRec.wav" and
// uploads it, and the front camera that shows the child's face on two pictures of the screen.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"

namespace tumbo {

class LetterSongRecord : public SingletonBaseUI<LetterSongRecord> {
 public:
  bool isRecord = false;             // The microphone permission is confirmed.
  bool isMicRecordFinished = false;  // Ends the running take.
  ClipRef waitPlayAudio;             // The last finished take, absent while one runs.
  float audioLength = 0;
  std::string filePath;
  Handle<Node> RecordRequest;

  // One take, up to the stop: then it is saved and its upload sent.
  Routine StartRecord();
  // Ends once the take of a running recording has been saved and its upload sent; at once when none runs.
  auto TakeSettled() {
    return Until([self = Handle(*this)] { return !self || !self->recording; });
  }
  bool isRecording() const { return recording; }
  Routine PlayRecordAudio();
  Routine PermissionRecord();

 protected:
  void OnStart() override;

 private:
  void Upload(std::string bytes);
  bool recording = false;
};

class LetterSongCamera : public Component {
 public:
  Handle<Image> useCameraImg, useCameraImg1;
  bool cameraIsOpen = false;
  std::string deviceName;

  // Opens the first front camera onto both pictures.
  void OpenWebCamDevice();
  void CloseWebCamDevice();

 protected:
  void OnUpdate() override;
  // The camera goes off with the screen.
  void OnDestroy() override { CloseWebCamDevice(); }

 private:
  TextureRef camTexture;
};

}  // namespace tumbo
