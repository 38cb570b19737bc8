// The shelf's edition-and-year dropdown, which tells the shelf of every choice, the entry already shown too.
#pragma once

#include <vector>

#include "engine/ui/dropdown.h"

namespace tumbo {

class NewBookShelfManager;

class DropdownEx : public Dropdown {
 public:
  // Choosing the entry already shown fires onChange all the same.
  bool m_AlwaysCallback = false;
  Handle<NewBookShelfManager> bookShelfManager;
  int index = 0;
  // The toggles of the open list, one per entry.
  std::vector<Handle<Toggle>> toggleList;

  // Opens the list and takes over its toggles.
  void ShowController();
  // As if that entry had been tapped in the open list.
  void StartSelect(int entry);

 protected:
  void OnTap() override { ShowController(); }

 private:
  void OnSelectItemEx(Toggle& toggle);
};

}  // namespace tumbo
