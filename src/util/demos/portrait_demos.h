// The portrait demos (a text shown line by line, a scroll grid and a scroll table) and the video demo.
#pragma once

#include "engine/audio/audio.h"
#include "engine/video/video_player.h"
#include "util/demos/stage.h"

namespace tumbo::demos {

class KivToolPortraitController : public Component {
 public:
  Handle<SoundSource> audioSource;
  Handle<Node> textPrefab;
  std::string wordStr;
  std::vector<std::string> wordLineStr;
  int lineNumber = 0;
  int nowLine = 0;
  Handle<Node> ScrollViewVerticalPrefab;
  std::vector<Handle<Node>> ScrollViewVerticalItem;

  void InstTextPrefab(Handle<Node>& myTextPrefab, const std::string& textStr, int num);
  void ShowText();
  void InstScrollViewVerticalPrefab(int num);

 protected:
  void OnStart() override;

 private:
  void PlayBGM();
  void TextAnimation();
};

class KivToolPortraitGridController : public Component {
 public:
  Handle<Node> horizontalLayoutGroupPrefab;
  std::vector<Handle<Node>> horizontalLayoutGroupItem;
  Handle<Node> ScrollViewVerticalGridPrefab;
  std::vector<Handle<Node>> ScrollViewVerticalGridItem;

  void InstHorizontalGroupPrefab(int num);
  void InstScrollViewVerticalGridPrefab(int num);

 protected:
  void OnStart() override;
};

class KivToolPortraitTableController : public Component {
 public:
  Handle<Node> ScrollViewVerticalPrefab;
  std::vector<Handle<Node>> ScrollViewVerticalItem;

  void InstScrollViewVerticalPrefab(int num);

 protected:
  void OnStart() override;
};

class VideoPlayController : public Component {
 public:
  Handle<VideoPlayer> videoPlayer;

  void PlayVideo();

 protected:
  void OnStart() override;
};

// The name of the grid demo's row's parent ends in a zero-width space.
inline constexpr char kScreenItems[] = "ScreenItems\u200B";

void RegisterPortraitDemos();

}  // namespace tumbo::demos
