// Short forms of the tweens, with the utility layer's fixed settings: most run at a constant speed.
#pragma once

#include "engine/graphics/text.h"
#include "engine/tween/tween.h"

namespace tumbo::KivTool {

struct TweenSettings {
  bool isRelative = false;  // The goal is an offset from the start.
  int loopNum = 1;          // -1 is for ever.
  int delayNum = 0;         // Seconds.
};

inline void AnchorPosition(Node& object, Vec2 vector2) { object.position = vector2; }
// One frame's share of a steady movement along the object's own axes.
void AnchorMove(Node& object, Vec2 vector2, float speed);

Tween DoAnchorMove(Handle<Node> object, Vec2 vector2, float second, TweenSettings settings = {});
// These two keep the default ease.
Tween DoLocalMove(Handle<Node> object, Vec2 vector2, float second, bool isRelative = false);
Tween DoMove(Handle<Node> object, Vec2 vector2, float second, bool isRelative = false);
Tween DoRotate(Handle<Node> object, Vec3 vector3, float second, TweenSettings settings = {});
Tween DOScale(Handle<Node> object, Vec2 scale, float second, TweenSettings settings = {});

// For images and texts alike.
Tween DOColor(Handle<Graphic> graphic, Color color, float second, TweenSettings settings = {});
Tween DOFade(Handle<Graphic> graphic, float alpha, float second, TweenSettings settings = {});
Tween DOText(Handle<Text> text, std::string textString, float second, int delayNum = 0);

// `times` is swings per second.
Tween DOPunchPosition(Handle<Node> object, Vec2 amount, float second, int times, TweenSettings settings = {});
Tween DOPunchRotation(Handle<Node> object, Vec3 amount, float second, int times, TweenSettings settings = {});
Tween DOPunchScale(Handle<Node> object, Vec2 amount, float second, int times, TweenSettings settings = {});
// `directionValue` is the degrees by which a swing may stray; `toHomePosition` snaps to whole units.
Tween DOShakePosition(Handle<Node> object, float second, float range, int times, int directionValue,
                      bool toHomePosition, TweenSettings settings = {});

// The object turns along the path.
Tween DOLocalPath(Handle<Node> object, std::vector<Vec2> m_Paths, float second);

// These act on whatever moves, turns or scales the object.
inline void DOPlay(const Node& object) { tween::Resume(object); }
inline void DOPause(const Node& object) { tween::Pause(object); }
inline void DORestart(const Node& object) { tween::Restart(object); }

}  // namespace tumbo::KivTool
