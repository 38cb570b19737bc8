#include "games/drag/main_video.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "ui/course_scene.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

constexpr float kChangeTime = 5;
// Time for another jump, or another go at the slider.
constexpr float kResumeAfterJump = 0.8f, kResumeAfterSlider = 1.5f;

}  // namespace

std::string ClockText(double seconds) {
  const int whole = static_cast<int>(seconds);
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

void MainVideo::OnStart() {
  GetMainInfo();
  main.currentScene = SceneIndex::VideoDemo;
  StartRoutine(NextLevelResLoad());
  const auto& videos = testDetail().quesContents->videoList;
  // Without a video there is nothing to watch to its end, and the question would never end.
  if (videos.empty()) return RefuseQuestion();

  CourseShell::Instance().volumeBtn->SetActive(false);
  ShowWhenLoaded(CourseShell::Instance().returnBtn->Get<Image>(), LoadResources::ins().player_back);
  vPlayer->onEnd.Connect(*this, [this] { playend = true; });
  btn_play->onClick.Connect(*this, [this] { SetPaused(!isplay); });
  btn_fornt->onClick.Connect(*this, [this] { Jump(kChangeTime); });
  btn_back->onClick.Connect(*this, [this] { Jump(-kChangeTime); });
  btn_VideoUI->onClick.Connect(*this, [this] { ToggleControls(); });

  onDevice.emplace_back(WithoutPrefix(videos.front().localPath, "file://"));
  StartRoutine(FetchLaterVideos());
  StartRoutine(CreatSpine());
  StartRoutine(PlayAll());
}

void MainVideo::OnUpdate() {
  if (playend) return;
  // Videos ignore the time scale, but should not play on behind a dialog.
  isupdate || Get<Clock>().timeScale == 0 ? vPlayer->Pause() : vPlayer->Play();
  Text_Time->text = ClockText(vPlayer->time()) + "/";
  if (!isupdate) videoTimeSlider->SetValueSilently(static_cast<float>(vPlayer->time() / vPlayer->length()));
}

Routine MainVideo::PlayAll() {
  for (size_t index = 0; index < testDetail().quesContents->videoList.size(); ++index) {
    if (index >= onDevice.size()) co_await WaitForVideo(index);
    if (co_await Watch(onDevice[index])) continue;
    // A video that cannot be opened never ends, and the question would wait for ever. Its file is dropped, so that
    // the next start fetches it again rather than finding the same broken copy.
    Tools::DeleteCached("file://" + std::string(onDevice[index]));
    co_return DispatchUIEvent(UIEventCode::NetErrorQuit, "文件损坏044");
  }
  Log("下一题");
  CourseShell::Instance().RecordAnswer(true);
  co_await Seconds(1);
  CourseShell::Instance().Advance();
}

Routine MainVideo::WaitForVideo(size_t index) {
  loadimg->SetActive(true);
  co_await Until([&] { return index < onDevice.size(); });
  loadimg->SetActive(false);
  Log("videoindex============{}qc.videoList.Length-------{}", index, testDetail().quesContents->videoList.size());
  Log("本题下一个视频");
}

Task<bool> MainVideo::Watch(std::string file) {
  Log("视频路径{}", file);
  if (!vPlayer->Prepare(file)) co_return false;
  Log("准备播放");
  Log("视频时长{}", vPlayer->length());
  text_Count->text = ClockText(vPlayer->length());
  videoTimeSlider->SetValueSilently(0);
  playend = false;
  SetPaused(false);
  co_await Until([this] { return playend; });
  Log("播放结束");
  co_return true;
}

Routine MainVideo::FetchLaterVideos() {
  const auto videos = testDetail().quesContents->videoList;
  if (videos.size() > 1) Log("数组长度===={}", videos.size());
  while (onDevice.size() < videos.size()) {
    // A video that did not arrive is not counted as there, nor are the ones after it fetched: its dialog is up, and
    // the player would otherwise open a missing or half-written file behind it.
    if (!co_await Fetch(videos[onDevice.size()])) co_return;
    Log("视频数量{}总数量{}", onDevice.size(), videos.size() - 1);
    Log("=====================下载完成================================");
  }
}

Task<bool> MainVideo::Fetch(FileRecord video) {
  const std::string key = fmt::format("{}_videoList_{}", levelProgress.CurrQuesIndex - 1, std::string_view(video.name));
  // The name comes from the service: one that would lead out of the download folder is refused, not written.
  const auto file = JoinInside(Tools::path(""), key);
  if (!file) {
    HttpRequest::ReportFailedDownload({.error = "refused the file name " + key});
    co_return false;
  }
  Log("{}没有本地缓存=============", key);
  const HttpReply reply = co_await HttpRequest::Instance().DownloadFile(video.url, *file);
  if (reply.ok()) onDevice.push_back(*file);
  co_return reply.ok();
}

Routine MainVideo::CreatSpine() {
  const SkeletonRef& playerData = isSmallAge ? LoadResources::ins().luyin_small : LoadResources::ins().bigage;
  co_await Loaded(playerData);
  SkeletLoad->SetData(playerData);
  SkeletLoad->Loop("animation");
}

void MainVideo::SetPaused(bool paused) {
  // A pause or a play undoes a pending resume: a pause made just after a jump would otherwise be lifted by the jump's
  // own resume, and the video would play on under a button that shows it paused.
  resuming.Stop();
  isplay = isupdate = paused;
  const auto& art = LoadResources::ins();
  ShowWhenLoaded(btn_play->node().Get<Image>(), paused ? art.player_off : art.player_on);
}

void MainVideo::Jump(float seconds) {
  const double length = vPlayer->length(), time = std::clamp(vPlayer->time() + seconds, 0.0, length);
  vPlayer->Seek(time);
  videoTimeSlider->SetValueSilently(static_cast<float>(time / length));
  Log("{}{}{}总时间=={}", videoTimeSlider->value(), seconds > 0 ? "当前时间===" : "后退当前时间===", time, length);
  Hold();
  ResumeAfter(kResumeAfterJump);
}

void MainVideo::Hold() {
  resuming.Stop();
  isupdate = true;
}

void MainVideo::ResumeAfter(float seconds) {
  resuming = After(seconds, [this] { isupdate = false; });
}

void MainVideo::ToggleControls() {
  VideoUIparent->SetActive(!VideoUIparent->active());
  if (!VideoUIparent->active()) SetPaused(false);
}

// The video goes where the slider is moved, at once, and the release resumes it there: jumping on release to the
// last value taken while a finger was down, a press that moved nothing would send the video back to where an
// earlier press left it, or to its start.
void SliderEventTwo::OnStart() {
  node().Get<Slider>()->onChange.Connect(*this, [this](float value) { toPlayVideo->SeekTo(value); });
  auto& pointer = node().GetOrAdd<Pointable>();
  pointer.onDown.Connect(*this, [this] { toPlayVideo->Hold(); });
  pointer.onUp.Connect(*this, [this] {
    Log("时间========{}", node().Get<Slider>()->value());
    toPlayVideo->ResumeAfter(kResumeAfterSlider);
  });
}

void SliderEvent::OnStart() {
  Get<Input>().multiTouch = false;
  SliderEventTwo::OnStart();
}

}  // namespace tumbo
