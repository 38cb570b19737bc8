#include "books/shelf/dropdown_ex.h"

#include "books/shelf/shelf_screen.h"
#include "engine/scene/node.h"

namespace tumbo {

void DropdownEx::ShowController() {
  Open();
  toggleList.clear();
  const Node* content = openList() ? openList()->Find("Viewport/Content") : nullptr;
  if (!content) return;
  for (const auto& child : content->children()) {
    Toggle* toggle = child->active() ? child->Get<Toggle>() : nullptr;
    if (!toggle) continue;
    toggle->onChange.Clear();
    toggle->SetOnSilently(false);
    toggle->onChange.Connect(*this, [this, toggle](bool) { OnSelectItemEx(*toggle); });
    toggleList.emplace_back(*toggle);
  }
}

void DropdownEx::StartSelect(int entry) {
  index = entry;
  if (entry >= 0 && entry < std::ssize(toggleList) && toggleList[entry]) toggleList[entry]->SetOn(true);
}

void DropdownEx::OnSelectItemEx(Toggle& toggle) {
  // A tap switches an entry that is on off again; it still counts as chosen.
  if (!toggle.isOn()) return toggle.SetOn(true);
  // The content's first child is the hidden entry template.
  const int entry = toggle.node().siblingIndex() - 1;
  if (entry < 0) return;
  if (entry == value() && m_AlwaysCallback) {
    onChange.Emit(entry);
  } else {
    SetValue(entry);
  }
  Close();
  if (bookShelfManager) bookShelfManager->Listener(value());
}

}  // namespace tumbo
