// The shelf's question before a new book comes over mobile data: its name and size, and yes or no.
#pragma once

#include "ui/dialog_board.h"

namespace tumbo {

class DownPanel : public DialogBoard {
 public:
  // The template "DownPanel", which goes under the shelf's canvas.
  static void Build(Builder root);
  static Handle<DownPanel> Instance() { return InstanceSlot<DownPanel>(); }

  // `data` is the book's title, size text and index, joined by "+".
  void DownTipsShow(const std::string& data);

 protected:
  void OnCreate() override;

 private:
  void CancelQuit();
};

}  // namespace tumbo
