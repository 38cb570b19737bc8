// A choice of one text from a list that unfolds below it.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/text.h"
#include "engine/ui/toggle.h"

namespace tumbo {

class Dropdown : public Control {
 public:
  // Shows the chosen text, and lends its looks to the entries.
  Handle<Text> caption;
  Color listColor = kWhite, chosenColor = Color::Hex(0xffe9b0);
  // Fires from inside SetValue too, and only on a change.
  Signal<int> onChange;
  // Fires on every pick, the one already chosen too, after onChange.
  Signal<int> onPick;

  const std::vector<std::string>& options() const { return texts; }
  void SetOptions(std::vector<std::string> options);
  int value() const { return chosen; }
  void SetValue(int index);
  // As if the child had picked that entry.
  void Pick(int index);

  // The open list is the child "List": a column of toggles, each of which picks its entry and closes the list.
  void Open();
  void Close();
  bool isOpen() const { return static_cast<bool>(list); }

 protected:
  void OnCreate() override;
  void OnDisable() override { Close(); }

 private:
  void ShowChosen();

  std::vector<std::string> texts;
  int chosen = 0;
  Handle<Node> list, backdrop;
};

}  // namespace tumbo
