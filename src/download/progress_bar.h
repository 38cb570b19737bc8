// The slider that shows how far a download has come. A loader whose node has none runs without.
#pragma once

#include "download/job.h"
#include "engine/ui/slider.h"

namespace tumbo::download {

class ProgressBar {
 public:
  // Takes the node's child "Slider", and hides it until there is something to show.
  void Attach(Node& node);
  void Detach() { slider = nullptr; }

  // Stands still once it is past `ceiling`, and for good once the progress is halted.
  void Show(Progress progress);
  void SetValue(float value);
  // Fills and hides it.
  void Complete();

  // Below 1 it leaves room for work that follows the download.
  float ceiling = 1;
  // The loading scene's bar may tell the sizes too, where Main asks for them.
  bool showsSizes = true;
  // The percentage is cut to a whole number rather than rounded.
  bool cutsPercentage = false;

 private:
  Handle<Slider> slider;
  Progress shown;
  bool halted = false;
};

// "46%" for 0.456, or with the sizes "1.5KB/2MB      46%"; cut, 0.456 reads "45%".
std::string ProgressText(float value, std::optional<Progress> sizes, bool cut = false);

}  // namespace tumbo::download
