// Recording from the microphone, and storing clips as WAV files.
#pragma once

#include <fstream>
#include <span>

#include "util/recorder.h"

namespace tumbo::KivTool {

// What StartRecord works on. There is one for the run, so only one recording makes sense at a time.
struct RecordState {
  int frequency = kRecordingRate;
  bool isMicRecordFinished = false;  // The request to stop.
  bool isRunning = false;            // Set when a recording has given its clip.
  std::vector<float> micDataList;    // The samples of the last recording that ended.
  ClipRef recordAudioClip;           // Null while a recording runs.
};
RecordState& recording();

// Makes the system ask for the microphone, ahead of the first real recording.
void StartRecordAudio01s();
// These only tell the log when the permission is missing.
void CheckRecordRight();
Routine CheckiOSRecordRight();
Routine CheckAndroidRecordRight();

// Ends up to a second after StopRecord, with what was heard between the two in `recordAudioClip`.
Routine StartRecord();
void StopRecord();
// Only waits the clip's length, and logs.
void WaitForRecordAudio(ClipRef recordAudio);

// `fileName` may hold folders, and lies in the persistent data folder. A failure is logged as well as returned.
Result<> SaveRecordFile(const ClipRef& clip, std::string fileName);

// The same file in three steps, for a caller that owns the stream: room for the header, the data, the header.
std::ofstream CreateEmptyAudioFile(const std::string& filePath);
void WriteAudioFile(std::ostream& file, AudioClip& clip);
void WriteAudioFileHeader(std::ostream& file, const AudioClip& clip);

std::string ConvertClipToBytes(AudioClip& audioClip);
// The clips' values one after another as a take, whatever their own formats. Null when there are none.
ClipRef Combine(std::span<const ClipRef> clips);

}  // namespace tumbo::KivTool
