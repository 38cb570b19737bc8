// The utility demo scene "KivToolDemo": 47 numbered pages, one per scene load, each trying out a few of the layer's
// operations and telling the log what happened. "<" and ">" store the next page's number and load the scene again.
#pragma once

#include "engine/audio/sound_source.h"
#include "engine/graphics/texture.h"
#include "engine/video/video_player.h"
#include "util/demos/scroll_lists.h"
#include "util/kiv_frame_animation.h"

namespace tumbo::demos {

inline constexpr char kPageStore[] = "PageViewIndexStore";
inline constexpr int kPageCount = 47;

class KivToolDemoController : public Component {
 public:
  int PageViewIndex = 0;
  int PageViewMax = 46;
  Handle<Node> pageViewTextPrefab;
  Handle<Button> leftButton, rightButton;
  Handle<SoundSource> audioSource;
  Handle<VideoPlayer> videoPlayer;
  Handle<Node> VideoPlayGameObject, kivCameraGameObject;
  Handle<Camera> kivCamera;
  std::string token, refreshToken;
  int retry = 0;
  float intervalTimeCollsion = 2, intervalTimeLong = 2, intervalTimeShort = 0.01f;
  float moveX = 50, moveY = -100;
  Vec2 myVector2;
  TextureRef webCameraTexture;

  // What the pages made, for whoever looks at them.
  Handle<Node> buttonA, buttonB, moveImage, controlButton;
  ScrollList scrollList;
  Handle<KivFrameAnimation> frameAnimation, frameAnimation2;
  std::vector<Handle<Button>> pageButtons;

  // What a page has to say goes to the log.
  template <class... Args>
  void Report(fmt::format_string<Args...> format, Args&&... args) {
    Log(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  void ReportError(fmt::format_string<Args...> format, Args&&... args) {
    LogError(format, std::forward<Args>(args)...);
  }

  void WebRequest();
  void PlayVideo();
  // An empty object under "Position", 100 x 100, centred on that point.
  void InstGameObjectPrefab(Handle<Node>& field, Vec2 at);
  void RefreshToken(std::function<void(const std::string& bearer)> callback);

  // The pages' own operations, by the table's rows.
  void ShowGameObjectFromPrefab();
  void CreateInCode();
  void CreateFromPrefabs();
  void ImageKinds();
  void LayoutGroup();
  void ScrollViewPage();
  void DragButton();
  void CollsionCheckInit();
  void CollsionCheck();
  void SpineAnimations();
  void DoAnimationStart();
  void TextShow();
  void PlayGifs();
  void LineShow();
  void SaveAndLoad();
  void BytesFileChange();
  void LoadNoResourcesPathFiles();
  void CoroutineDemo();
  void PostRequest1();
  void PostRequest2();
  void PostRequest3();
  void PostRequest4();
  void PostRequest5();
  void GetRequest();
  void GetRequest2();
  void UploadFileRequest();
  void DownLoadFileRequest();
  void ZipFiles();
  void UpZipFile();
  void RefreshTokenRequestDemo();
  void UploadBILog();
  void Record();
  void OpenCamera();
  void CloseCamera();
  void ShowVideo();
  void JsonDataHandle();
  void IntervalTimer();
  void MoveImageInit();
  void MoveImage();
  void FrameAnimationKeys();
  void ScreenShotKeys();
  void SetSliderRoundPrefab();
  void PlayAudio();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  void initData();
  void PageView();
  void PageViewController();
  void ChangePage(int page, const char* side);
  void changeTextPrefab(Node& text, const std::string& words, Vec2 at);
  void InstTextPrefab(Handle<Node>& field, const std::string& words);
  Node& InstImagePrefab(Vec2 at);
  Node& InstButton(Vec2 at, const std::string& name, const std::string& caption, std::function<void()> click);
  void UploadRecordFile(const std::string& fileName);
  std::string GetFilePath() const;

  Routine CoroutineMethod();
  Routine CoroutineWait(float seconds);
  Routine SaveRecording();

  bool recordingRuns = false;
  bool pageBuilt = false;  // Between the start and a page change.
  int builtPage = -1;
};

void RegisterToolDemo();

}  // namespace tumbo::demos
