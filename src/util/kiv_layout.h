// Making and placing interface elements from code. A parent that is given by name has to exist; otherwise these throw.
#pragma once

#include "engine/graphics/image.h"
#include "engine/graphics/text.h"

namespace tumbo::KivTool {

inline constexpr float gameLandscapeWidth = 2284, gameLandScapeHeight = 1284;
inline constexpr float gamePortraitWidth = 1284, gamePortraitHeight = 2284;

// Null when there is none.
inline Node* Find(std::string_view str) { return FindNode(str); }
inline Node* Find(const Node& transofrm, std::string_view str) { return transofrm.Find(str); }
// It stays where it is on screen.
void SetParent(Node& object, std::string_view parentPos);

inline void AnchoredPosition(Node& object, Vec2 vector2) { object.position = vector2; }
Vec2 LocalPosition(Node& object, Vec2 vector2);
Vec2 Position(Node& object, Vec2 vector2);
inline void SizeDelta(Node& object, Vec2 vector2) { object.size = vector2; }
inline void LocalScale(Node& object, Vec2 vector2) { object.scale = vector2; }
inline void Rotation(Node& object, float angle) { object.rotation = {0, 0, angle}; }
// Centres it on that fraction of its parent.
void AnchorMinMax(Node& object, Vec2 vector2);

// These fit the design size to the screen: by height where the screen is 16:9 or wider (9:16 upright), else by width.
void ScaleAdapt(Node& object, bool isPortrait);
void SizeDeltaAdapt(Node& object, bool isPortrait);
// `kind` 0 scales; any other resizes.
void Adapt(Node& object, int kind, bool isPortrait);

// A new node in the middle of the named one.
Node& CreateElement(std::string_view parentPosition);
Node& CreateImage(std::string_view parentPosition);
inline Node& CreateRawImage(std::string_view parentPosition) { return CreateImage(parentPosition); }
Node& CreateButton(std::string_view parentPosition);
Node& CreateToggle(std::string_view parentPosition);
// An empty label that is written from its top left, centred on the fraction (x, y) of its parent.
Text& CreateText(std::string_view parentPosition, Color color, int fontSize, bool overFlow, float x, float y);
Text& CreateText(std::string wordStr, std::string_view parentPosition, Color color, int fontSize, bool overFlow);

// `num` tiles take the room of one.
void ImageToTiled(Image& image, float num);
void ImageToSliced(Image& image);

// A copy of the registered template, in the middle of its parent. With `parentPosKind` 0 the parent is the node named
// `parentPos`: anywhere when `isGlobal`, else inside an earlier copy. Null when there is no such template.
Node* Instantiate(std::string_view path, std::string_view parentPos, Handle<Node> parentTransform, int parentPosKind,
                  bool isGlobal);
Node* InstantiateFromResources(std::string_view path, std::string_view parentPos);

// Through the camera on the node "Main Camera".
Vec2 ToScreenPosition(Vec2 vector);
Vec2 ToWorldPosition(Vec2 vector);

// These glide the content until the item is the first in view, or the list's end is reached.
void ScrollViewMoveToItemVerticalGrid(const Node& m_view, Node& m_content, int index);
void ScrollViewMoveToItemHorizontalGrid(const Node& m_view, Node& m_content, int index);
void ScrollViewMoveToItemVertical(const Node& view, Node& content, float cellHeight, int index);
void ScrollViewMoveToItemHorizontal(const Node& view, Node& content, float cellWidth, int index);

}  // namespace tumbo::KivTool
