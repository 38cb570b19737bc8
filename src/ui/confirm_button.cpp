#include "ui/confirm_button.h"

#include "assets/load_resources.h"

namespace tumbo {
namespace {

constexpr Vec2 kSize{260, 130};

}  // namespace

void ConfirmButton::SetReady(bool ready) {
  interactable = ready;
  const auto& art = LoadResources::ins();
  Image& image = *node().Get<Image>();
  // The blue and grey faces are preloaded only for the older children; the younger ones' button keeps its one face.
  if (Main::Instance().period == "1") {
    ShowWhenLoaded(image, art.LongOK);
  } else {
    ShowWhenLoaded(image, ready ? art.blue : art.gray);
  }
}

Built<ConfirmButton> BuildConfirmButton(Builder parent, std::string name, Place place) {
  place.size = kSize;
  auto& button = parent.Image(std::move(name), place, {.mode = ImageMode::Fit, .hitTarget = true}).Add<ConfirmButton>();
  button.SetReady(false);
  return button;
}

}  // namespace tumbo
