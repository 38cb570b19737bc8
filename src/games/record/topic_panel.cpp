/*
 * Shows a topic's pictures as cards, each with a corner button that plays that card's sound, and
 * keeps the buttons in step with playback and recording. RegisterTemplates ties the names that
 * TemplateFor returns to panel types, which differ only in the TopicPanelKind they hand to the
 * shared code. Init places the cards and fills audioBtns; PlaySound and ExecuteUIEvent later walk
 * that list to reset the buttons.
 */
#include "games/record/topic_panel.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "ui/reminders.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

constexpr char kSingle[] = "RecordGame/Single", kTwo[] = "RecordGame/Two", kMultiple[] = "RecordGame/Multiple";

// Only a phone wider than 1920 takes the width ratio. One of exactly 1920, like any other device,
// gets the design scale times crampedScale, so the two-picture panel shrinks to 0.8 of it there.
float PanelScale(float crampedScale) {
  constexpr float kSmallPhoneWidth = 1920;
  if (Tools::IsPhone() && Tools::ScreenWidth() > kSmallPhoneWidth) return Tools::ScaleRatioWidthW();
  return DesignScale() * crampedScale;
}

}  // namespace

Handle<PictureSoundButton> PictureSoundButton::Build(Builder card) {
  const Place corner{.anchor = Anchor::BottomRight, .at = {-14, 14}, .size = {130, 130}, .hidden = true};
  auto& button = card.Image("Button", corner, {.hitTarget = true}).Add<PictureSoundButton>();
  button.ShowIdle();
  return button;
}

void PictureSoundButton::ShowIdle() { ShowWhenLoaded(icon(), LoadResources::ins().Continue); }

Routine PictureSoundButton::Sound() {
  ShowWhenLoaded(icon(), LoadResources::ins().Pause);
  // Closed before the wait, so a second tap cannot restart the sound. Starting the voice yields
  // its length in seconds, and the outer wait sits that out.
  SetOpen(false);
  co_await Seconds(co_await StartVoice(path));
  ShowIdle();
  SetOpen(true);
}

std::string_view TopicPanel::TemplateFor(size_t pictures) {
  return pictures <= 1 ? kSingle : pictures == 2 ? kTwo : kMultiple;
}

void TopicPanel::RegisterTemplates() {
  Registry& registry = Get<Registry>();
  registry.AddTemplate(kSingle, [](Node& root) { root.Add<RecordMainImgSingleControl>(); });
  registry.AddTemplate(kTwo, [](Node& root) { root.Add<RecordMainImgTwoControl>(); });
  registry.AddTemplate(kMultiple, [](Node& root) { root.Add<RecordMainImgMultipleControl>(); });
}

void TopicPanel::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::RecordingCloseRaycast, UIEventCode::StartVolumeOver});
  node().parent()->scale = Vec2(PanelScale(kind.crampedScale));
}

void TopicPanel::Init(const std::vector<RecordTopicList>& list) {
  Log("{}个选项", list.size());
  const std::vector<Vec2> slots = JudgmentOrder(list.size());
  for (size_t i = 0; i < std::min(list.size(), slots.size()); ++i) {
    const auto slot = Builder(node()).Child(fmt::format("Picture{}", i), {.at = slots[i], .size = kind.cardSize});
    const Handle<Image> picture = BuildPictureCard(slot, LoadResources::ins().SelectItem12_Frame).mainImg;
    const auto show = [picture](const TextureRef& texture) { picture->SetSprite(Tools::CreateSprite(texture, true)); };
    HttpRequest::Instance().GetLocalTexture2D(list[i].path, list[i].size, {*picture, show});

    const auto button = audioBtns.emplace_back(PictureSoundButton::Build(slot));
    button->path = SoundOf(i, list[i]);
    // A card without a sound still has its entry in audioBtns; its button is just inactive.
    button->node().SetActive(!button->path.empty());
    button->onClick.Connect(*this, [this, button] { PlaySound(*button); });
  }
}

// Three pictures leave the upper right slot empty.
std::vector<Vec2> TopicPanel::JudgmentOrder(size_t count) const {
  std::vector<Vec2> slots = kind.slots;
  // With the four-slot kind the third picture lands at {250, -170}. Kinds with fewer slots keep
  // their list.
  if (count == 3 && slots.size() == 4) slots.erase(slots.begin() + 1);
  return slots;
}

std::string TopicPanel::SoundOf(size_t position, const RecordTopicList& picture) const {
  const auto& sounds = testDetail().quesContents->soundList;
  // The size test comes first, so front() is reached only when there is at least one sound.
  if (position >= sounds.size() || (kind.firstSoundRules && sounds.front().localPath.empty())) return "";
  // Sounds are taken by position, not searched by key: the second picture gets the second sound
  // or, if the keys must match and differ, silence.
  return !kind.comparesKeys || sounds[position].key == picture.key ? sounds[position].localPath : "";
}

void TopicPanel::PlaySound(PictureSoundButton& pressed) {
  for (const auto& button : audioBtns) {
    button->ShowIdle();
    if (kind.firstSoundRules) button->SetOpen(true);
  }
  audioManager.StopClipsWithoutBGM();
  // Last, because the loop would put the idle icon back over "pause", and the stop would cut off
  // the new sound.
  pressed.Play();
}

// RecordingCloseRaycast with false closes the buttons and with true opens them. StartVolumeOver
// with false opens them, and with true changes nothing.
void TopicPanel::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  const bool isOver = data.Or(false), isRecording = eventCode == UIEventCode::RecordingCloseRaycast;
  if (!isRecording && isOver) return;
  for (const auto& button : audioBtns) {
    button->ShowIdle();
    button->SetOpen(!isRecording || isOver);
  }
}

}  // namespace tumbo
