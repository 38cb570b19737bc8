// The classification game: the child drags picture tiles from a tray into two areas, and then perhaps sorts one of the
// groups again.
#pragma once

#include "core/screen.h"
#include "engine/ui/builder.h"
#include "games/choice/sorting_rules.h"

namespace tumbo {

// One tile, which follows the finger.
class SCChoices : public SingletonBaseUI<SCChoices> {
 public:
  int ChoicesNumber = 0;
  Handle<Image> picture;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void MoveTo(const PointerEvent& pointer);
};

struct SortingArea {
  enum class Mark { Neutral, Right, Wrong };

  Handle<Node> AnswerArea;
  Handle<Image> Caption;
  Handle<Row> slots;  // Five markers, shown while they hold a tile.
  Handle<Node> Defalt, Proper, Mistake;

  void ShowMark(Mark mark) const;
};

// Owns the layout and where each tile lies. SCOKButton judges.
class SCGameController : public SingletonBaseUI<SCGameController> {
 public:
  Handle<Node> MainCaptionBG, AnswerArea, OKButton;
  Handle<Image> MainCaption;
  Handle<Row> ChoicesLayout;  // The tray. The tiles stay its children wherever they lie.
  std::array<SortingArea, 2> areas;
  std::vector<Handle<SCChoices>> choices;

  int Phase = 1;
  // After each drop, and each other change of slotPlace.
  Signal<> onPlaced;

  const TileGroups& slotPlace() const { return placed; }

  void Follow(int tile);
  void Release(int tile, Vec2 point);
  // Lays the tiles out like that, and undoes every drop until the next phase.
  void ShowAnswer(const TileGroups& answer);
  // `leaving` are the tiles that take no part in it.
  void PhaseTwo(const std::vector<int>& leaving);

  // Cuts off whatever else is being said. `name` is one of the game's own sounds.
  void PlayClip(std::string_view name);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine ShowTryOrTest();
  void ShowPhasePictures();
  void Adaptation();
  void LayOutTray();
  std::optional<int> SlotUnder(Vec2 point, int area, float halfTile) const;
  void Snap();

  TileGroups placed;
  std::vector<Vec2> Inceptions;  // Each tile's place in the tray.
  bool showsAnswer = false;
  Handle<Node> held;
};

}  // namespace tumbo
