// A choice of one text from a list that unfolds below it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/text.h"
#include "engine/ui/toggle.h"

namespace tumbo {

class Builder;

class Dropdown : public Control {
 public:
  static constexpr char kListName[] = "Dropdown List";

  // Shows the chosen text, and lends its looks to the entries.
  Handle<Text> caption;
  Color listColor = kWhite, chosenColor = Color::Hex(0xffe9b0);
  // Each entry's height; 0 takes the dropdown's own.
  float entryHeight = 0;
  // The hidden child "Template" that every open list copies: its place, and its image, which is the list's
  // background and usually sliced. It starts just below the dropdown and as wide, with no height of its own, which
  // makes the list as tall as its entries; its height is the most the list takes, and more entries scroll.
  Handle<Node> listTemplate;
  // Done to every new list before anything in it is created, so that its components find it whole, as on a copy.
  std::function<void(Builder)> dressList;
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

  // The open list is the child "Dropdown List", which holds a masked "Viewport" and in that the scrolling column
  // "Content": first the hidden entry template "Item", then a toggle for each entry, which picks it and closes the
  // list. Closing destroys the list.
  void Open();
  void Close();
  bool isOpen() const { return static_cast<bool>(list); }
  Handle<Node> openList() const { return list; }

 protected:
  void OnCreate() override;
  void OnDisable() override { Close(); }
  // A tap on the closed dropdown.
  virtual void OnTap() { Open(); }
  // What an entry's toggle does when it is switched.
  virtual void OnEntry(int index) { Pick(index); }

 private:
  void ShowChosen();

  std::vector<std::string> texts;
  int chosen = 0;
  Handle<Node> list, backdrop;
};

}  // namespace tumbo
