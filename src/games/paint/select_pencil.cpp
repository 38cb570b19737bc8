/*
 * Runs the pencil box: it loads the box's skeleton and sounds, and turns a tap on a button into a
 * change of the drawing tool. One index ties together the button, the tool's content and the
 * skeleton's animation, so their orders must agree. Until the skeleton has loaded, or if it fails
 * to, taps and the start event do nothing.
 */
#include "games/paint/select_pencil.h"

#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/ui/button.h"
#include "games/paint/paint_rules.h"

namespace tumbo {
namespace {

constexpr float kPhoneScale = 0.75f, kPadScale = 0.95f;

}  // namespace

void SelectPencil::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::PaintStartSpineEnd});
  node().scale = Vec2(Tools::IsPhone() ? Tools::ScaleRatioWidthH() * kPhoneScale : kPadScale);
  crayon.texture = Art("PaintGame/Material/Crayon").texture;
  tool->drawMaterial = crayon;
  StartRoutine(LoadAnimation());
}

void SelectPencil::OnStart() {
  // Relies on the button column being the box's first child; the buttons' order gives each its
  // index.
  for (int index = 0; Button * button : node().child(0).AllBelow<Button>()) {
    button->onClick.Connect(*this, [this, pencil = index++] { ChangeColor(pencil); });
  }
}

Routine SelectPencil::LoadAnimation() {
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::SpinePath("Pencil/pencil.pencil"));
  if (!bundle) co_return;
  audioClips = LoadClips(*bundle);
  spineAni->SetData(LoadSkeleton(*bundle, "action_SkeletonData"));
  spineAni->eventFired.Connect(*this, [this](const SkeletonEvent& event) { PlayClipsOf(event); });
}

void SelectPencil::ExecuteUIEvent(UIEventCode, const EventData&) {
  if (spineAni->data()) spineAni->Play("1");
}

void SelectPencil::ChangeColor(int index) {
  if (!spineAni->data() || !spineAni->data()->Has(index)) return;
  // The eraser is the pencil with no animation after it: with animations 0 to 12, index 12 erases.
  // An extra animation in the skeleton would move it.
  const bool isLast = !spineAni->data()->Has(index + 1);
  tool->drawMaterial = isLast ? normal : crayon;
  tool->useAsToolContent = isLast;
  const float thickness = PenThickness(testDetail().subType, isLast, Tools::IsPhone());
  DispatchUIEvent(UIEventCode::SwitchToolContent,
                  SwitchTools{isLast ? PaintTool::Eraser : PaintTool::Pencil, thickness});
  onChosen.Emit(index);
  spineAni->Play(index);
}

void SelectPencil::PlayClipsOf(const SkeletonEvent& event) {
  // The box opens on the first pencil, which must not talk over the question.
  if (!std::exchange(firstSound, true)) return;
  Log("当前事件名字{}", event.name);
  for (const ClipRef& clip : audioClips) {
    if (clip->name != event.name) continue;
    audioManager.StopClipsWithoutBGM();
    audioManager.PlayAssetBundleAudio(clip);
  }
}

}  // namespace tumbo
