// The two panels of the level map that show one paged row of three items: the skins the child may wear, and the
// stories the child has been shown. Page buttons move the row by a window of three.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/ui/builder.h"

namespace tumbo {

class RowPanel : public ScreenBase {
 public:
  static constexpr int kPerWindow = 3;
  static constexpr float kSpacing = 40, kPadding = 40;

  Handle<Node> window, content, raycast;
  Handle<Button> pre, next, close;
  int page = 2, curr_page = 1;

  int itemCount() const { return content->childCount(); }

 protected:
  // Fills a panel built by Build, under `root`, whose title is `title`.
  static void BuildRow(Builder root, RowPanel& panel, const std::string& title);
  void OnEnable() override;
  // Makes the items of this opening.
  virtual void Fill() = 0;
  virtual void OnClose() {}

  // A new item of the row, which takes its size from the row's layout.
  Builder AddItem();
  // Places the items in reverse order, sizes them three to a window, and centres a short row.
  void Layout();
  void ShowNextWhenLong() { next->node().SetActive(itemCount() > kPerWindow); }
  float itemWidth() const;

 private:
  void Close();
  Routine Move(int pages);
  Routine DressArrows();
  bool built = false;
  ClipRef TurnPage;
};

// The skins that are won, or free from the start. A choice is the skin the next level is played in.
class SkinListPanel : public RowPanel {
 public:
  static void Build(Builder root);

 protected:
  void Fill() override;

 private:
  void Choose(Node& item, int skinID);
};

// The stories the service has a record of. Each opening asks it again.
class StoryListPanel : public RowPanel {
 public:
  static void Build(Builder root);

  // Where the story player goes.
  Handle<Node> storyPanel;

 protected:
  void Fill() override;
  void OnClose() override { ++opening; }

 private:
  Routine Request(int forOpening);
  void Open(Node& item, int sort);
  int opening = 0;
};

}  // namespace tumbo
