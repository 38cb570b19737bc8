// The pictures that a child talks about, each with a button for its own sound.
#pragma once

#include "core/screen.h"
#include "ui/picture_card.h"

namespace tumbo {

// Shows "pause", and takes no taps, for as long as its sound is long.
class PictureSoundButton : public Button {
 public:
  // In the corner of a card, and hidden until it is given a sound.
  static Handle<PictureSoundButton> Build(Builder card);

  std::string path;

  void Play() { RestartRoutine(Sound(), "Sound"); }
  void ShowIdle();
  void SetOpen(bool open) { icon().hitTarget = open; }

 private:
  Routine Sound();
  Image& icon() const { return *node().Get<Image>(); }
};

struct RecordTopicList {
  std::string path;
  int64_t size = 0;
  int key = 0;
};

// What sets the panels apart.
struct TopicPanelKind {
  Vec2 cardSize;
  std::vector<Vec2> slots;
  float crampedScale = 1;        // On pads and small phones.
  bool comparesKeys = true;      // A sound has to carry its picture's key.
  bool firstSoundRules = false;  // Without a first sound there is none at all, and a tap reopens the other button.
};

class TopicPanel : public ScreenBase {
 public:
  explicit TopicPanel(TopicPanelKind kind) : kind(std::move(kind)) {}

  // The template for that many pictures.
  static std::string_view TemplateFor(size_t pictures);
  static void RegisterTemplates();

  std::vector<Handle<PictureSoundButton>> audioBtns;

  // Pictures beyond the slots are left out.
  void Init(const std::vector<RecordTopicList>& list);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  std::vector<Vec2> JudgmentOrder(size_t count) const;
  std::string SoundOf(size_t position, const RecordTopicList& picture) const;
  void PlaySound(PictureSoundButton& pressed);

  TopicPanelKind kind;
};

struct RecordMainImgSingleControl : TopicPanel {
  RecordMainImgSingleControl() : TopicPanel({.cardSize = {900, 620}, .slots = {{0, 0}}, .comparesKeys = false}) {}
};

struct RecordMainImgTwoControl : TopicPanel {
  RecordMainImgTwoControl()
      : TopicPanel(
            {.cardSize = {900, 620}, .slots = {{-480, 0}, {480, 0}}, .crampedScale = 0.8f, .firstSoundRules = true}) {}
};

struct RecordMainImgMultipleControl : TopicPanel {
  RecordMainImgMultipleControl()
      : TopicPanel({.cardSize = {470, 320}, .slots = {{-250, 170}, {250, 170}, {-250, -170}, {250, -170}}}) {}
};

}  // namespace tumbo
