// Writes a scene the way it reads as a tree.
//
//   void BuildQuiz(Builder scene) {
//     auto canvas = scene.Canvas("GameCanvas");
//     auto& quiz = canvas.Add<Quiz>();
//     canvas.Image("Sky", kFill, {.art = "quiz/sky", .mode = ImageMode::Cover});
//     auto bar = canvas.Child("TopBar", {.anchor = Anchor::Top, .size = {1800, 160}});
//     quiz.returnBtn = bar.Button("ReturnBtn", {.anchor = Anchor::Left, .size = {140, 140}}, {.art = "ui/return"});
//     quiz.title = bar.Text("Title", kFill, {.text = "找一找", .size = 72});
//   }
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/group.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace tumbo {

// The part of its parent that a node holds on to. The pivot goes to the same side, so a node anchored Left starts at
// its parent's left edge. Fill and the edges stretch with the parent, and `size` then adds to that span.
enum class Anchor {
  Center,
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Fill,
  LeftEdge,
  RightEdge,
  TopEdge,
  BottomEdge,
};

struct Place {
  Anchor anchor = Anchor::Center;
  Vec2 at;
  Vec2 size;  // An image with a sprite and no size takes the sprite's.
  std::optional<Vec2> pivot;
  float scale = 1;
  float angle = 0;
  bool hidden = false;
};

inline constexpr Place kFill{.anchor = Anchor::Fill};
inline constexpr Place kFillHidden{.anchor = Anchor::Fill, .hidden = true};

// With neither `art` nor `sprite` nor a colour, an image shows nothing until it is given a sprite.
struct ImageLook {
  std::string_view art;  // A built-in picture; see Art().
  Sprite sprite;
  float border = 0;  // Slices the picture, this many pixels in from every side.
  float pixelScale = 1;
  std::optional<Color> color;
  // A plain box of this colour until a picture is given, which is not tinted by it.
  std::optional<Color> blank;
  ImageMode mode = ImageMode::Simple;
  bool hitTarget = false;
};

struct TextLook {
  std::string text;
  int size = 48;
  Color color = kBlack;
  Vec2 align{0.5f, 0.5f};
  float outline = 0;
  Color outlineColor = kWhite;
  bool wraps = true;
  bool shrinksToFit = false;
};

struct LayoutLook {
  Vec2 spacing;
  Insets padding;
  Vec2 align{0.5f, 0.5f};
  Vec2 cell{100, 100};  // Grids only, as is `columns`.
  int columns = 0;
};

template <class T>
class Built;

// Stands at one node and adds to it. Use it while building; keep handles, not builders.
class Builder {
 public:
  Builder(Node& node) : at(&node) {}

  Node& node() const { return *at; }
  operator Node&() const { return *at; }
  operator Handle<Node>() const { return *at; }

  // Places this node itself, as a template does with the node it is given.
  Builder Put(const Place& place) const;

  template <class T, class... Args>
  T& Add(Args&&... args) const {
    return at->Add<T>(std::forward<Args>(args)...);
  }

  Builder Child(std::string name, const Place& place = {}) const;

  // A child that carries a T.
  template <class T, class... Args>
  Built<T> With(std::string name, const Place& place = {}, Args&&... args) const {
    return Child(std::move(name), place).template Add<T>(std::forward<Args>(args)...);
  }

  Built<tumbo::Canvas> Canvas(std::string name, int sortingOrder = 0) const;
  Built<tumbo::Image> Image(std::string name, const Place& place, const ImageLook& look = {}) const;
  Built<tumbo::Text> Text(std::string name, const Place& place, const TextLook& look = {}) const;
  // An image that is a hit target, with the control on it.
  Built<tumbo::Button> Button(std::string name, const Place& place, const ImageLook& look = {}) const;
  Built<tumbo::Toggle> Toggle(std::string name, const Place& place, const ImageLook& look = {}) const;
  // A track with the child "Fill". It only shows a value until it is made interactable.
  Built<tumbo::Slider> Slider(std::string name, const Place& place, const ImageLook& track,
                              const ImageLook& fill) const;
  // Keeps pointers from all that is behind it.
  Built<tumbo::Image> Blocker(std::string name, const Place& place = kFill, Color color = kClear) const;

  Built<tumbo::Row> Row(std::string name, const Place& place, const LayoutLook& look = {}) const;
  Built<tumbo::Column> Column(std::string name, const Place& place, const LayoutLook& look = {}) const;
  Built<tumbo::Grid> Grid(std::string name, const Place& place, const LayoutLook& look = {}) const;
  // With the masked child "Viewport", and in that an empty "Content" that starts at the top left.
  Built<tumbo::ScrollView> ScrollView(std::string name, const Place& place) const;

 private:
  Node* at;
};

// A builder at a new node that also gives the node's main component: `->` reaches it, and it converts to its handle.
template <class T>
class Built : public Builder {
 public:
  Built(T& component) : Builder(component.node()), component(&component) {}

  T* operator->() const { return component; }
  T& operator*() const { return *component; }

  template <class U>
    requires std::derived_from<T, U>
  operator Handle<U>() const {
    return *component;
  }

 private:
  T* component;
};

}  // namespace tumbo
