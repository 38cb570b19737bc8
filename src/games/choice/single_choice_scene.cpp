/*
 * Registers the two choice scenes and the templates they instantiate: one for the option and one
 * for each layout style. Both scenes share BuildScene and differ only in their controller, which
 * later finds its layout by the template name registered here.
 */
#include "games/choice/single_choice_scene.h"

#include "engine/scene/scenes.h"
#include "games/choice/choice_layout.h"
#include "games/choice/single_choice_manager.h"
#include "games/choice/single_option.h"

namespace tumbo {
namespace {

template <class Controller>
void BuildScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  board.Add<Controller>().mainArea = board.Child("MainArea", kFill);
}

// All three containers get the same place and look; the arrangement only picks the kind, with the
// grid for whatever is neither row nor column. The cell takes the last entry of optionSizes, so
// that list must not be empty.
Builder BuildOptionParent(Builder parent, const LayoutStyle& style) {
  constexpr char kName[] = "OptionParent";
  const Place place{.at = style.options.rest};
  const LayoutLook look{.spacing = Vec2(style.spacing), .cell = style.optionSizes.back(), .columns = kGridSide};
  if (style.arrangement == Arrangement::Row) return parent.Row(kName, place, look);
  if (style.arrangement == Arrangement::Column) return parent.Column(kName, place, look);
  return parent.Grid(kName, place, look);
}

void BuildLayout(Builder root, const LayoutStyle& style) {
  auto& layout = root.Add<ChoiceLayout>(style);
  if (const auto& picture = style.mainPicture) {
    layout.mainPicture = BuildMainPicture(root, {.at = picture->at, .size = picture->size}, picture->bundleError);
  }
  layout.optionParent = BuildOptionParent(root, style);
}

void BuildOption(Builder root) { root.Add<SingleOption>().card = BuildOptionCard(root); }

}  // namespace

void RegisterSingleChoice() {
  Get<Scenes>().Register("SingleChoice", BuildScene<SingleChoiceManager>);
  Get<Scenes>().Register("SoundGame", BuildScene<SoundManager>);
  Get<Registry>().AddTemplate(kOptionTemplate, BuildOption);
  for (const LayoutStyle& style : LayoutStyles()) {
    // The lambda holds a reference to the style, which must therefore outlive the registered
    // template.
    Get<Registry>().AddTemplate(kLayoutTemplates + std::string(style.templateName),
                                [&style](Node& root) { BuildLayout(root, style); });
  }
}

}  // namespace tumbo
