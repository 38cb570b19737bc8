// The five paint templates. They differ in a row of paint_rules.cpp, and in how they make their poster.
#pragma once

#include "games/paint/paint_game.h"

namespace tumbo {

// Stickers; then the painting is set into the topic picture, and shown as a photo.
class PaintControl : public PaintGame {
 protected:
  Task<bool> ComposePoster() override;
  void ShowPoster(const TextureRef& poster) override;

 private:
  Routine MoveToEndPos();
  PaintingPlace Placement(bool PutPosterInFront) const;

  Handle<Node> cakeGameObejct;
};

// The topic picture fades in behind the painting, and the two are shown as a photo.
class PaintGameNoStickerControl : public PaintGame {
 protected:
  void ArrangePicture() override;
  Task<bool> ComposePoster() override;
  void ShowPoster(const TextureRef& poster) override;

 private:
  Handle<Node> cakeGameObejct;
};

// Dotted lines guide the painting, and an animation then decorates it where it is.
class PaintGameNoStickerWithSpineControl : public PaintGame {
 protected:
  void ArrangePicture() override;
  Task<bool> ComposePoster() override;
  void ShowPoster(const TextureRef&) override {}

 private:
  Handle<Node> decorate;
};

// One region of one picture, picked at random from the question's.
class PaintFillNumberControl : public PaintGame {
 protected:
  void OnStart() override;
  int CountSteps() const override { return 1; }
  // The picture is picked among the outlines, so an empty list leaves nothing to pick.
  bool CanBeLaidOut() const override { return !question().outlineList.empty(); }
  float OpeningScale() const override;
  Routine PlayOpening(AnimatedStage stage, std::vector<ClipRef> audioClips) override;
  bool ChooseOutline() override;
  Routine ShowOutline() override;
  Task<bool> ComposePoster() override;
  void ShowPoster(const TextureRef& poster) override;

 private:
  int RandomNum() const;

  int picked = 0;
};

// Stickers; then the painting bobs through an animated scene.
class PaintWithSpine : public PaintGame {
 protected:
  void ArrangePicture() override;
  void ArrangeLandingArea() override;
  Task<bool> ComposePoster() override;
  void ShowPoster(const TextureRef& poster) override;

 private:
  Vec2 cakeScale;
  Handle<Node> cakeGameObejct;
  AnimatedStage animation;
};

}  // namespace tumbo
