// The course of every paint template: an opening, one painting step for each region, perhaps stickers, and a poster
// that is captured and uploaded. There are no wrong answers.
#pragma once

#include <set>

#include "games/paint/paint_pacer.h"
#include "games/paint/paint_scene.h"
#include "ui/animated_stage.h"

namespace tumbo {

inline constexpr float kPhotoTilt = -8;

class PaintGame : public SingletonBaseUI<PaintGame> {
 public:
  PaintScene scene;
  Handle<Image> mainImg;  // The picture, until it has gone onto the poster.
  PaintState paintState = PaintState::InPainting_Second;
  int clickTimes = 0;  // The presses of Next that counted.

  bool TakesNext() const { return awaitsNext && pacer->canNextStep; }
  // The number of painting steps.
  virtual int CountSteps() const { return static_cast<int>(question().regionList.size()); }
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

  // False when the question lacks the pictures that the template cannot do without.
  virtual bool CanBeLaidOut() const;
  virtual float OpeningScale() const;
  virtual Routine PlayOpening(AnimatedStage stage, std::vector<ClipRef> audioClips);
  // Chooses the picture to paint, before the question is asked. False when the question lacks it.
  virtual bool ChooseOutline() { return true; }
  // Brings the picture in, and ends when it can be painted.
  virtual Routine ShowOutline();
  // The finished outline is on show, under a veil that is about to lift.
  virtual void ArrangePicture() {}
  virtual void ArrangeLandingArea() {}
  // Puts on screen what the poster is to show. False when it cannot.
  virtual Task<bool> ComposePoster() = 0;
  // The poster has been taken.
  virtual void ShowPoster(const TextureRef& poster) = 0;

  const QuesContent& question() const { return testDetail().quesContents; }
  float zoomScale() const { return ZoomScale(question().zoomScale, kind->emptyZoomScale); }
  void ShowCanvases(bool shown) const;
  void PlayPosterMusic();
  void LoadPicture(const FileRecord& file, std::function<void(Sprite)> arrived);
  void LoadOutline(size_t index, std::function<void(Sprite)> arrived);
  // The painting alone, on a clear ground of the screen's size.
  TextureRef CameraCapture() const;
  void RemovePainting() const;
  // At its own size, in the middle and on top.
  Node& CreatImageShow(std::string name, const TextureRef& texture) const;

  const PaintTemplate* kind = nullptr;
  Handle<PaintPacer> pacer;

 private:
  Routine Play();
  Task<bool> NetStartSpineEnd();
  Routine CreatSpine();
  Routine AwaitNext();
  void PressNext();
  void SkipToEnd();
  void ChangeState(PaintState state);

  void OpenStickers();
  void GenFruit();
  void AddFruitImg(int index);

  void BeginPoster();
  Routine ScreenShotAndUploadFile();
  Routine PosterSpineAni();
  void End();
  void Reward();

  std::vector<Sprite> cakeMainImgs;  // The outline of each step.
  std::set<int> dragTimesDic;        // The stickers that have landed.
  size_t stickerCount = 0;
  bool loadOver = false, awaitsNext = false;
  AnimatedStage posterEffect;
};

}  // namespace tumbo
