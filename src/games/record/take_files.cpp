#include "games/record/take_files.h"

#include "core/event_bus.h"
#include "core/main.h"
#include "core/paths.h"
#include "util/kiv_record.h"
#include "util/kiv_tool.h"
#include "util/wav.h"

namespace tumbo {
namespace {

constexpr char kAnswerFlag[] = "1", kReadingFlag[] = "3";
// The server goes by this name, although the content is WAV.
constexpr char kUploadName[] = "music.mp3";

void ShowFailure(const Failure& failure) {
  LogError("a recording is lost: {}", failure.reason);
  DispatchUIEvent(UIEventCode::ShowErrorText, "录音保存失败");
}

bool SaveTake(AudioClip& take, const fs::path& file) {
  Log("{}", file.string());
  const auto saved = SaveWav(take, file);
  if (!saved) ShowFailure(saved.failure());
  return static_cast<bool>(saved);
}

// Whatever the file holds goes up, even what is no sound: one zero byte when it cannot be read at all. Its length in
// whole seconds goes with it, 0 when it cannot be decoded.
void UploadRecordFile(const fs::path& file) {
  std::string bytes = KivTool::LoadBytesFromFilePath(file);
  const auto clip = AudioClip::FromFileBytes(bytes, file.stem());
  const int seconds = clip ? (*clip)->frames() / (*clip)->rate() : 0;
  UploadFile(std::move(bytes), kReadingFlag, std::to_string(seconds), kUploadName);
}

}  // namespace

int RoundedSeconds(double seconds) { return static_cast<int>(std::nearbyint(seconds)); }

void AnswerFile::Save(AudioClip& take) {
  const fs::path file = fs::path(Tools::PersistentDataFolder()) / "soundRec.wav";
  audioLength = RoundedSeconds(take.length());
  Log("录音时长={}", audioLength);
  filePath = SaveTake(take, file) ? file : fs::path();
}

void AnswerFile::Upload() const {
  if (!isSaved()) return;
  auto bytes = ReadFile(filePath);
  if (!bytes) return ShowFailure(bytes.failure());
  Log("音频上传====================");
  UploadFile(*std::move(bytes), kAnswerFlag, std::to_string(audioLength), kUploadName);
}

std::optional<PageFiles> PageFiles::OfCourse() {
  const Main& main = Main::Instance();
  const auto firstPage = JoinInside(KivTool::CanWritePath("NewRecordGameVLK/RecordFile"),
                                    fmt::format("{}{}{}/soundRec0.wav", main.version, main.basicId, main.courseId));
  return firstPage ? std::optional(PageFiles(firstPage->parent_path())) : std::nullopt;
}

fs::path PageFiles::PathOf(int page) const { return folder / fmt::format("soundRec{}.wav", page); }

void PageFiles::Save(int page, AudioClip& take) const { SaveTake(take, PathOf(page)); }

Task<ClipRef> PageFiles::Load(int page) const {
  if (!Has(page)) co_return nullptr;
  Log("本个录音的路径{}", PathOf(page).string());
  const auto clip = co_await FetchClip("file://" + PathOf(page).string());
  if (!clip) ShowFailure(clip.failure());
  co_return clip ? *clip : nullptr;
}

Task<ClipRef> PageFiles::JoinAndUpload(int pages) const {
  std::vector<ClipRef> audioClips;
  // Every page's take is waited for, however long it loads: one left out for being slow would be missing from the
  // joined reading that is played and sent.
  for (int page = 0; page < pages; ++page) {
    audioClips.push_back(co_await Load(page));
    if (audioClips.back()) Log("第{}个录音文件存在, 时间为{}", page, audioClips.back()->length());
  }
  Log("进入clip合成部分{}", audioClips.size());
  const ClipRef joined = KivTool::Combine(audioClips);
  const fs::path file = folder / "soundRecCombine.wav";
  if (joined && SaveTake(*joined, file)) UploadRecordFile(file);
  co_return joined;
}

void PageFiles::UploadLast(int pages) const {
  for (int page = pages - 1; page >= 0; --page) {
    if (!Has(page)) continue;
    Log("上报文件存在");
    return UploadRecordFile(PathOf(page));
  }
}

}  // namespace tumbo
