/*
 * Records from the microphone into one shared RecordState, checks the permission and writes clips
 * as WAV. StartRecord waits in RecordTake, which learns from the isMicRecordFinished flag whether
 * to stop, and StopRecord does no more than set that flag. The samples then stay in micDataList,
 * from which WaitForRecordAudio makes a clip when it is given none.
 */
#include "util/kiv_record.h"

#include "core/host.h"
#include "core/paths.h"
#include "util/kiv_tool.h"
#include "util/wav.h"

namespace tumbo::KivTool {
namespace {

// Gives the system's permission dialog time to answer.
constexpr float kPermissionSeconds = 0.5f;

Routine WaitOut(float seconds) {
  Log("播放录制完成的音频,时长={}", seconds);
  co_await Seconds(seconds);
  Log("后续的操作");
}

void DropLastRecording() {
  const std::string folder = CreateDirectoryCanWrite("record");
  // Empties the clip and tests it in one step, so the folder is deleted only if there was a
  // recording. Then everything in it goes, not just the last take.
  if (!std::exchange(recording().recordAudioClip, nullptr)) return;
  Log("清除上一次音频");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

void LogRing(const ClipRef& ring) {
  Log("声音片段1 = {}", ring->name);
  Log("声音片段2 = {}", ring->name);
}

Result<> SaveInDataFolder(const ClipRef& clip, const std::string& fileName) {
  if (!clip) return Failure{"there is no clip"};
  if (!host::IsEditor() && !host::IsMobile()) return Failure{"this platform has no folder for it"};
  const auto file =
      JoinInside(host::IsEditor() ? Tools::StreamingAssetsFolder() : Tools::PersistentDataFolder(), fileName);
  if (!file) return Failure{"the name leads out of the data folder"};
  Log("路径为{}", file->string());
  return SaveWav(*clip, *file);
}

}  // namespace

RecordState& recording() { return Engine::Current().Get<RecordState>(); }

void StartRecordAudio01s() {
  ProbeMicrophone();
  Log("申请权限");
}

void CheckRecordRight() {
  if (host::platform() == Platform::IOS) {
    Log("IOS============");
    ins().StartRoutine(CheckiOSRecordRight());
  } else if (host::platform() == Platform::Android) {
    Log("Android================");
    ins().StartRoutine(CheckAndroidRecordRight());
  }
}

Routine CheckiOSRecordRight() { co_await Seconds(kPermissionSeconds); }

Routine CheckAndroidRecordRight() {
  co_await Seconds(kPermissionSeconds);
  if (!host::HasPermission(kRecordPermission)) Log("录音权限未授权，请在设置画面开启录音权限");
}

Routine StartRecord() {
  DropLastRecording();
  RecordState& state = recording();
  state.micDataList.clear();
  // A StopRecord from before this point is forgotten. The flag has to be clear before RecordTake
  // asks for it, or the new recording would be told to stop.
  state.isMicRecordFinished = false;
  state.recordAudioClip = co_await RecordTake({.shouldStop = [&state] { return state.isMicRecordFinished; },
                                               .rate = state.frequency,
                                               .cutAtStop = true,
                                               .onOpen = LogRing,
                                               .onHalfBegun = [] { Log("录音正式开始===="); }});
  Log("录音结束");
  state.micDataList = state.recordAudioClip->samples();
  state.isRunning = true;
}

void StopRecord() { recording().isMicRecordFinished = true; }

void WaitForRecordAudio(ClipRef recordAudio) {
  if (!recordAudio || recordAudio->frames() == 0) recordAudio = MakeTake(recording().micDataList);
  ins().StartRoutine(WaitOut(recordAudio->length()));
}

Result<> SaveRecordFile(const ClipRef& clip, std::string fileName) {
  fileName = WithWavExtension(fileName);
  auto saved = SaveInDataFolder(clip, fileName);
  if (!saved) LogError("cannot save the recording {}: {}", fileName, saved.failure().reason);
  return saved;
}

std::ofstream CreateEmptyAudioFile(const std::string& filePath) {
  // Binary, so that no byte of the sound is altered as a line end. A file that cannot be opened
  // shows only in the stream's state, which the caller has to test.
  std::ofstream file(filePath, std::ios::binary);
  file << std::string(kWavHeaderSize, '\0');
  return file;
}

void WriteAudioFile(std::ostream& file, AudioClip& clip) { file << WavData(clip); }

// Goes back over the room that CreateEmptyAudioFile left. Afterwards the stream stands behind the
// header, so data written then would replace the first samples.
void WriteAudioFileHeader(std::ostream& file, const AudioClip& clip) { file.seekp(0) << WavHeader(clip); }

std::string ConvertClipToBytes(AudioClip& audioClip) { return WavData(audioClip); }

ClipRef Combine(std::span<const ClipRef> clips) {
  std::vector<float> joined;
  for (const ClipRef& clip : clips) {
    // Null clips are skipped. The values are joined without resampling, so a clip at twice the
    // take's rate plays at half speed.
    if (clip) joined.insert(joined.end(), clip->samples().begin(), clip->samples().end());
  }
  if (joined.empty()) return nullptr;
  Log("AudioClip Combine length = {0}", joined.size());
  return MakeTake(std::move(joined));
}

}  // namespace tumbo::KivTool
