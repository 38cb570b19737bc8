/*
 * Runs a sorting question in which tiles are dragged from a tray into two areas, over two phases.
 * A tile hands its drag to the controller: Follow lifts it, and Release lets DropTile update
 * placed, which lists the tiles of each area. Snap then rebuilds the board from placed and from
 * the tray positions in Inceptions, so a change to placed shows only after Snap, and LayOutTray
 * has to run before it.
 */
#include "games/choice/sc_game_controller.h"

#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "games/choice/option_prompter.h"
#include "ui/common_ui_control.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

constexpr float kLiftedScale = 1.2f;
constexpr float kVolumeScale = 0.8f;
constexpr float kEntranceSeconds = 1;

struct SortingLayout {
  float scale;
  Vec2 caption, areas, tray, button;  // Anchors.
};

constexpr SortingLayout kPhone{1, {0.5f, 0.86f}, {0.5f, 0.51f}, {0.5f, 0.16f}, {0.95f, 0.5f}};
constexpr SortingLayout kPad{1.35f, {0.5f, 0.75f}, {0.5f, 0.46f}, {0.5f, 0.21f}, {0.5f, 0.075f}};

constexpr std::pair<Drop, std::string_view> kDropSounds[] = {{Drop::Outside, "IntoFailAudio"},
                                                             {Drop::Placed, "IntoAudio"},
                                                             {Drop::Replaced, "ReplaceAudio"},
                                                             {Drop::AreaFull, "FullAudio"}};

}  // namespace

// The tile only follows the pointer. Its ChoicesNumber is the index into the controller's choices,
// which must therefore agree with it.
void SCChoices::OnCreate() {
  auto& pointable = node().GetOrAdd<Pointable>();
  pointable.onDragBegin.Connect(*this, [this](const PointerEvent& pointer) {
    MoveTo(pointer);
    SCGameController::Instance()->Follow(ChoicesNumber);
    DispatchUIEvent(UIEventCode::CloseOldAgeRemind);
  });
  pointable.onDrag.Connect(*this, [this](const PointerEvent& pointer) { MoveTo(pointer); });
  pointable.onDragEnd.Connect(*this, [this](const PointerEvent& pointer) {
    MoveTo(pointer);
    SCGameController::Instance()->Release(ChoicesNumber, pointer.worldPoint);
  });
}

// The controller keeps track of one held tile, so a second finger must not start another drag.
void SCChoices::OnStart() { Get<Input>().multiTouch = false; }

void SCChoices::MoveTo(const PointerEvent& pointer) { node().SetWorldPosition(pointer.worldPoint); }

void SortingArea::ShowMark(Mark mark) const {
  Defalt->SetActive(mark == Mark::Neutral);
  Proper->SetActive(mark == Mark::Right);
  Mistake->SetActive(mark == Mark::Wrong);
}

void SCGameController::OnCreate() {
  GetMainInfo();
  // With every flag of the style off, no option sounds are loaded, and the end of the question
  // audio leads straight to OldAgeRemind.
  node().Add<OptionPrompter>(OptionPrompter::Style{}, ChoicesLayout->node());
}

void SCGameController::OnStart() {
  // The main caption takes the banner's place, and its volume button.
  if (Node* banner = FindNode("Explain_BG")) banner->SetActive(false);
  Node& volumeBtn = *CourseShell::Instance().volumeBtn;
  volumeBtn.SetParent(*MainCaptionBG);
  volumeBtn.anchorMin = volumeBtn.anchorMax = {0, 0.5f};
  volumeBtn.position = {};
  volumeBtn.scale = Vec2(kVolumeScale);

  const auto& choiceList = testDetail().quesContents->choiceList;
  // Tiles without a choice are hidden, and choices beyond the last tile are not shown.
  for (size_t tile = 0; tile < choices.size(); ++tile) {
    choices[tile]->node().SetActive(tile < choiceList.size());
    if (tile < choiceList.size()) ShowPicture(choices[tile]->picture, choiceList[tile], true);
  }
  ShowPhasePictures();
  LayOutTray();
  Adaptation();
  StartRoutine(ShowTryOrTest());
}

// The first question is asked when the curtain is up after the intro, the later ones as their boards come.
Routine SCGameController::ShowTryOrTest() {
  auto& shell = CourseShell::Instance();
  const bool isFirst = levelProgress.CurrQuesIndex == 1;
  if (!isFirst) DispatchUIEvent(UIEventCode::SCGameStartPlayAudio, SCTopicAudio{0});
  shell.BlockTouches(isFirst);
  co_await shell.Open(SceneIndex::SecondaryClassification);
  if (!isFirst) co_return;
  shell.BlockTouches(false);
  DispatchUIEvent(UIEventCode::SCGameStartPlayAudio, SCTopicAudio{0});
}

void SCGameController::ShowPhasePictures() {
  const QuesContent& question = testDetail().quesContents;
  ShowPicture(MainCaption, Phase == 1 ? question.explainFst : question.explainSnd, true);
  const auto& captions = Phase == 1 ? question.topicFst : question.topicSnd;
  for (size_t area = 0; area < std::min(areas.size(), captions.size()); ++area) {
    ShowPicture(areas[area].Caption, captions[area], true);
  }
}

void SCGameController::Adaptation() {
  const SortingLayout& layout = Tools::IsPhone() ? kPhone : kPad;
  const float scale = layout.scale * Tools::ScaleRatioWidthW();
  const auto put = [&](Node& part, Vec2 anchor) {
    part.anchorMin = part.anchorMax = anchor;
    part.scale = Vec2(scale);
  };
  put(*MainCaptionBG, layout.caption);
  put(*AnswerArea, layout.areas);
  put(ChoicesLayout->node(), layout.tray);
  put(*OKButton, layout.button);
  // On a phone the button hangs from its right edge at that anchor, which would otherwise leave half its face
  // against the screen's edge; on a pad it stands centred below the tray.
  OKButton->pivot = Tools::IsPhone() ? Vec2(1, 0.5f) : Vec2(0.5f);
  if (main.bigAgeAniStop) return;

  // The exchange hands the current scale to the tween as its target and leaves the part at zero to
  // grow from, so the layout's scales have to be set before this.
  const auto growIn = [](Node& part) { tween::Scale(part, std::exchange(part.scale, {}), kEntranceSeconds); };
  growIn(*MainCaptionBG);
  growIn(*AnswerArea);
  for (const auto& tile : choices) growIn(tile->node());
}

void SCGameController::LayOutTray() {
  // Follow changes the order of the children when it brings a tile to the front. Bringing them
  // forward one by one restores the order of choices before the grid arranges them.
  for (const auto& tile : choices) tile->node().BringToFront();
  ChoicesLayout->Arrange();
  // With the grid off, tiles can be dragged and snapped freely. The positions it gave them are
  // kept as their homes.
  ChoicesLayout->SetEnabled(false);
  Inceptions.clear();
  for (const auto& tile : choices) Inceptions.push_back(tile->node().position);
}

void SCGameController::Follow(int tile) {
  held = choices.at(tile)->node();
  // The entrance may still be growing this tile and would overwrite the lifted scale.
  tween::Kill(held);
  held->scale = Vec2(kLiftedScale);
  held->BringToFront();
  PlayClip("FollowAudio");
}

void SCGameController::Release(int tile, Vec2 point) {
  Node& dropped = choices.at(tile)->node();
  // Snap does not send the held tile home, so this has to be cleared first, or a tile that no area
  // took would stay where it was let go.
  held = nullptr;
  dropped.scale = Vec2(1);
  if (!showsAnswer && dropped.active()) {
    // Measured once the scale is back to 1, so that the lift does not widen the reach.
    const float halfTile = dropped.worldBounds().size.x / 2;
    const auto area = AreaAt(point, {areas[0].AnswerArea->worldBounds(), areas[1].AnswerArea->worldBounds()}, halfTile);
    const Drop drop = DropTile(placed, tile, area, area ? SlotUnder(point, *area, halfTile) : std::nullopt);
    for (const auto& [kind, sound] : kDropSounds) {
      if (kind == drop) PlayClip(sound);
    }
  }
  Snap();
}

// Only as many slots are tried as the area has tiles, so an empty slot is never the result. A
// point exactly half a tile away still counts.
std::optional<int> SCGameController::SlotUnder(Vec2 point, int area, float halfTile) const {
  for (int slot = 0; slot < std::ssize(placed[area]); ++slot) {
    if (glm::distance(point, areas[area].slots->node().child(slot).worldPosition()) <= halfTile) return slot;
  }
  return std::nullopt;
}

// The order matters: tiles go home, the slots in use are switched on, the grids are arranged, and
// only then do placed tiles take the slots' final positions. A held tile stays with the pointer
// unless placed still lists it.
void SCGameController::Snap() {
  for (size_t tile = 0; tile < choices.size(); ++tile) {
    if (held != &choices[tile]->node()) choices[tile]->node().position = Inceptions[tile];
  }
  // The ten slots are numbered across both areas. Only an answer on show holds more than an area's five, and then the
  // first area's runs on into the second's slots.
  const auto slotAt = [this](int slot) -> Node& {
    return areas.at(slot / kSlotsPerArea).slots->node().child(slot % kSlotsPerArea);
  };
  std::array<bool, kSortingTiles> taken{};
  for (size_t area = 0; area < areas.size(); ++area) {
    // Six answer tiles in the first area take slots 0 to 5, and slot 5 is the second area's first.
    for (size_t place = 0; place < placed[area].size(); ++place) taken.at(area * kSlotsPerArea + place) = true;
  }
  for (int slot = 0; slot < kSortingTiles; ++slot) slotAt(slot).SetActive(taken[slot]);
  for (const SortingArea& area : areas) area.slots->Arrange();
  for (size_t area = 0; area < areas.size(); ++area) {
    for (int slot = static_cast<int>(area) * kSlotsPerArea; const int tile : placed[area]) {
      choices.at(tile)->node().SetWorldPosition(slotAt(slot++).worldPosition());
    }
  }
  onPlaced.Emit();
}

void SCGameController::ShowAnswer(const TileGroups& answer) {
  showsAnswer = true;
  placed = answer;
  Snap();
}

// The leaving tiles are hidden before the tray is laid out, and the new homes are recorded before
// Snap sends the rest to them. Clearing placed first keeps Snap from putting tiles back into the
// areas.
void SCGameController::PhaseTwo(const std::vector<int>& leaving) {
  Phase = 2;
  showsAnswer = false;
  placed = {};
  for (const int tile : leaving) choices.at(tile)->node().SetActive(false);
  ShowPhasePictures();
  LayOutTray();
  Snap();
  Adaptation();
  audioManager.StopClipsWithoutBGM();
  DispatchUIEvent(UIEventCode::SCGameStartPlayAudio, SCTopicAudio{1});
}

void SCGameController::PlayClip(std::string_view name) {
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(PackagedClip(fmt::format("sorting/{}", name)));
}

}  // namespace tumbo
