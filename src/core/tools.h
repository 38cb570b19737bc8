// Fitting screens to the device, and time stamps. Screens are laid out once, for a reference phone, and scaled by
// width when they are created.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/scene/node.h"

namespace tumbo {

// A date and time on the device's own clock, in ticks of 100 ns.
using DateTime = std::chrono::local_time<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>;

namespace Tools {

inline constexpr float PhoneScreenWidth_Reference = 2996;
inline constexpr float PhoneScreenHeight_Reference = 1284;
inline constexpr float PadScreenHeight_Reference = 1536;
inline constexpr float PadScreenWidth_Reference = 2048;
// The narrower landscape design that some screens scale against.
inline constexpr float ScreenWidth_Reference = 2284;
inline constexpr float ScreenHeight_Reference = 1284;
// The aspect ratio of a pad.
inline constexpr float NormalRatio = PadScreenWidth_Reference / PadScreenHeight_Reference;

// Pixels.
float ScreenWidth();
float ScreenHeight();
float AspectRatio();
// Whatever is less than 1.7 times as long as it is wide counts as a pad.
bool IsPhone();
bool IsPhone_Portrait();
// The screen's width, and its height, as a fraction of the reference phone's.
float ScaleRatioWidthW();
float ScaleRatioWidthH();
// The scale of a board in the middle of the screen: by width on a phone, and by height times `padFactor` on a pad.
float BoardScale(float padFactor = 0.8f);

// Scales a length that belongs to no one element: by width on a wide phone, otherwise by height.
float valueAdapt(float value);

// These scale by width alone, and leave a node unchanged when it lacks the component in question.
void RectAdapt(Node& rect, bool squareImg = false, bool fullScreen = false);
void RectXAdapt(Node& targetTrans);
void RectYAdapt(Node& targetTrans);
// The size, then both coordinates.
void RectAndPositionAdapt(Node& rect, bool squareImg = false);
// The box becomes a square.
void ColliderAdapt(Node& targetTrans);
void TextAdapt(Node& textTrans);
void LayoutAdapt(Node& targetTrans);

// By height.
void RectYAdaptLogicFour(Node& targetTrans);

// Makes one unit of the canvas one pixel of the screen as it is, or as it will be once it has turned.
void CanvasAdapt(Node& canvas);
void CanvasAdapt_Reversal(Node& canvas);

// Unix time, rounded to the nearest second or millisecond.
int64_t GetTimeStamp(bool isSeconds);
// Unix time, cut.
int64_t GetTimeSecondStamp();
int64_t GetTimeMilliSecondStamp();

DateTime Now();
// Today, as "20240305".
std::string GetSystemDate();

// Whole units between two points, in either order.
int GetSubSeconds(DateTime startTimer, DateTime endTimer);
int GetSubMinutes(DateTime startTimer, DateTime endTimer);
int GetSubHours(DateTime startTimer, DateTime endTimer);
int GetSubDays(DateTime startTimer, DateTime endTimer);

// From and to Unix seconds. Both use the time zone's offset of 1970, so they undo each other all year round.
DateTime ConvertLongToDateTime(int64_t timeStamp);
int64_t ConvertDataTimeToLong(DateTime dt);

// Logs the minutes between two readings of the clock.
void Demo();

}  // namespace Tools
}  // namespace tumbo
