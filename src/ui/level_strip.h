// The column of numbers at the side of a course game, which shows how far the lesson has come.
#pragma once

#include "engine/ui/builder.h"

namespace tumbo {

class LevelShowSliderItem : public Component {
 public:
  static Handle<LevelShowSliderItem> Build(Builder parent);

  // `index` and `currLevel` count from 1. The current item is the large one.
  void Init(int index, int maxLevel, int currLevel);
  // Of an item that is not the current one.
  float level_rect_height = 0;

 private:
  Handle<Image> itemImg;
  Handle<Text> level_text;
};

class LevelStrip : public Component {
 public:
  // "SliderRect", at the reference size. `padAnchor` is its place across a pad, as a fraction.
  static Handle<LevelStrip> Build(Builder parent, float padAnchor);

  // One item for each question, scrolled so that the current one is in the middle.
  void GenerateCarouselMap(int questions, int current);

 private:
  void ScrollToIdxVertical(int current, float itemHeight);

  Handle<Node> track;
  Handle<Column> sliderRectContent;
};

}  // namespace tumbo
