// Time stamps, dates as text, digits, digests and the signing of download addresses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/math.h"

namespace tumbo::KivTool {

// Unix time, to the nearest unit; a half goes to the even one.
int64_t TimeStampSecond();
int64_t TimeStampMilliSecond();

// Local time. All but the year have two digits.
std::string Year();
std::string Month();
std::string Day();
std::string Hour();
std::string Minute();
std::string Second();
std::string YearMonthDay();
std::string HourMinuteSecond();

// Call it once a frame: it runs `action` at once, then every `intervalTime` seconds. All callers share one countdown.
void IntervalHandle(float intervalTime, const std::function<void()>& action);
// As for a new instance of the layer: the next call runs its action at once.
void RestartInterval();

// "a1b2-3" gives "123", and 123. No digits, or too many, give 0.
std::string GetNumberStrFromString(std::string str);
int GetNumberFromString(std::string str);

// From channels of 0 to 255.
Color SetColor(float r, float g, float b, float alpha);
// `max` is left out.
int Random(int min, int max);

std::string ComputeMD5Hash(std::string_view input);
// Appends the content host's "?auth_key=", even to an address that has a query.
std::string EncryptDownloadURL(const std::string& url);

// Throws when the file is missing.
int64_t GetFileSize(const std::string& path);
void ShowMemoryInfo();

}  // namespace tumbo::KivTool
