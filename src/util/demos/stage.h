// What every demo scene stands on, and the parts that they share.
#pragma once

#include "engine/ui/builder.h"
#include "util/kiv_layout.h"
#include "util/kiv_tool.h"

namespace tumbo::demos {

inline constexpr char kPrefabs[] = "KivUtility/Prefabs/";
inline constexpr char kStockSprite[] = "KivUtility/Images/kivbutton0";

// "Main Camera", and the canvas "Canvas" that stands in the world for it, with the background "BG" and the container
// "Position" over it. Landscape scenes turn the screen back if a portrait one had turned it.
Builder BuildStage(Builder scene, bool portrait = false);

// What a controller's set-up means by adding a KivTool: the layer's instance exists, and its shared countdown starts
// over, as it would for a new one.
void AddKivTool();

// A copy of a "KivUtility/Prefabs/" template under the node of that name, centred on it. Throws when it is missing.
Node& InstantiatePrefab(std::string_view name, std::string_view parent);
Node& InstantiatePrefab(std::string_view name, Node& parent);

// The label of a button made from the "Button" template.
Text& LabelOf(Node& button);

void RegisterPrefabs();

}  // namespace tumbo::demos
