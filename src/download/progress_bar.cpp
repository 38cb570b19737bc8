/*
 * Moves a slider and its label along with a download, and turns a fraction into the text of the
 * label. Attach must come first, since the other methods leave the screen alone without a slider.
 * Show works out the fraction and passes it to SetValue, as Complete does with 1 before it hides
 * the bar.
 */
#include "download/progress_bar.h"

#include "core/main.h"
#include "core/paths.h"
#include "engine/graphics/text.h"

namespace tumbo::download {

void ProgressBar::Attach(Node& node) {
  Node* child = node.Find("Slider");
  if (!child) return;
  slider = child->Get<Slider>();
  child->SetActive(false);
}

void ProgressBar::Show(Progress progress) {
  halted |= progress.halted;
  // The ceiling counts only while the slider is visible, so a value left in a hidden one does not
  // block a new start.
  if (!slider || halted || (slider->node().active() && slider->value() > ceiling)) return;
  shown = progress;
  slider->node().SetActive(true);
  // The divisor is at least 1, so 0 of 0 bytes reads as 0%.
  SetValue(static_cast<float>(shown.doneSize) / static_cast<float>(std::max<int64_t>(shown.allSize, 1)));
}

void ProgressBar::SetValue(float value) {
  if (!slider || halted) return;
  if (value != slider->value()) Log("{}", ProgressText(value, {}, cutsPercentage));
  slider->SetValue(value);
  Node* label = slider->node().Find("Text");
  if (!label || !label->Get<Text>()) return;
  label->SetActive(true);
  label->Get<Text>()->text = ProgressText(
      value, showsSizes && Main::Instance().loadingShowSize ? std::optional(shown) : std::nullopt, cutsPercentage);
}

void ProgressBar::Complete() {
  if (halted) return;
  SetValue(1);
  if (slider) slider->node().SetActive(false);
}

std::string ProgressText(float value, std::optional<Progress> sizes, bool cut) {
  const float hundredths = value * 100;
  const std::string percentage = fmt::format("{}%", cut ? static_cast<long>(hundredths) : std::lround(hundredths));
  if (!sizes) return percentage;
  return fmt::format("{}/{}      {}", Tools::FormatBytes(sizes->doneSize), Tools::FormatBytes(sizes->allSize),
                     percentage);
}

}  // namespace tumbo::download
