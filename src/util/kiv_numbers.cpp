/*
 * Formats the engine clock as stamps and local dates, runs an action at intervals, and signs
 * download addresses. The seconds stamp is rounded from the millisecond one, and signing uses that
 * stamp with the MD5 helper. Each date function reads the clock anew, so parts from several calls
 * can fall on either side of a tick.
 */
#include "util/kiv_numbers.h"

#include <fmt/chrono.h>
#include <malloc.h>
#include <unistd.h>

#include "core/host.h"
#include "core/paths.h"
#include "engine/base/strings.h"
#include "engine/io/digest.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"

namespace tumbo::KivTool {
namespace {

struct Countdown {
  float timeSecond = 0;
};

std::tm LocalTime() { return fmt::localtime(static_cast<std::time_t>(tumbo::Get<Clock>().unixSeconds())); }

}  // namespace

int64_t TimeStampSecond() {
  return std::chrono::round<std::chrono::seconds>(std::chrono::milliseconds(TimeStampMilliSecond())).count();
}

int64_t TimeStampMilliSecond() { return tumbo::Get<Clock>().unixMillis(); }

std::string Year() { return fmt::format("{:%Y}", LocalTime()); }
std::string Month() { return fmt::format("{:%m}", LocalTime()); }
std::string Day() { return fmt::format("{:%d}", LocalTime()); }
std::string Hour() { return fmt::format("{:%H}", LocalTime()); }
std::string Minute() { return fmt::format("{:%M}", LocalTime()); }
std::string Second() { return fmt::format("{:%S}", LocalTime()); }
std::string YearMonthDay() { return fmt::format("{:%Y%m%d}", LocalTime()); }
std::string HourMinuteSecond() { return fmt::format("{:%H:%M:%S}", LocalTime()); }

void IntervalHandle(float intervalTime, const std::function<void()>& action) {
  float& timeSecond = tumbo::Get<Countdown>().timeSecond;
  if ((timeSecond -= DeltaTime()) > 0) return;
  action();
  // Set after the action, so a RestartInterval called inside it has no effect. The overshoot is
  // dropped: with an interval of 1 second and frames of 0.3, the action runs every 1.2 seconds.
  timeSecond = intervalTime;
}

void RestartInterval() { tumbo::Get<Countdown>().timeSecond = 0; }

// Signs and points go too: "-3.5" gives "35".
std::string GetNumberStrFromString(std::string str) {
  std::erase_if(str, [](char c) { return c < '0' || c > '9'; });
  return str;
}

int GetNumberFromString(std::string str) {
  const auto number = ParseInt(GetNumberStrFromString(std::move(str)));
  if (number) Log("获得的数字是 = {}", *number);
  return number.value_or(0);
}

Color SetColor(float r, float g, float b, float alpha) { return {r / 255, g / 255, b / 255, alpha / 255}; }

int Random(int min, int max) { return RandomInt(min, max); }

std::string ComputeMD5Hash(std::string_view input) { return Hex(Md5(input)); }

std::string EncryptDownloadURL(const std::string& url) {
  const Settings& settings = host::settings();
  const std::string path = ReplaceAll(url, settings.cdnOrigin, "");
  // Made once, since the address and the digest have to carry the same second. For the path
  // "/a.png" at second 100, the digest covers "/a.png-100-0-0-" and the key, and the address ends
  // in "100-0-0-" and the digest.
  const std::string stamp = fmt::format("{}-0-0-", TimeStampSecond());
  const std::string withoutDigest = url + "?auth_key=" + stamp;
  // Whoever has the digest can fetch the file, so it stays out of the log.
  Log("returnStr1 = {}", path);
  Log("returnStr4 = {}", withoutDigest);
  Log("url = {}", url);
  Log("returnStr5 = {}", withoutDigest);
  return withoutDigest + ComputeMD5Hash(path + "-" + stamp + settings.cdnPrivateKey);
}

int64_t GetFileSize(const std::string& path) { return Tools::GetFileSize(path); }

void ShowMemoryInfo() {
  Log("使用的内存 = {} ", mallinfo2().uordblks);
  // Physical memory in total, not what is free: 2097152 pages of 4096 bytes, shifted by 20, give
  // 8192.
  Log("当前系统内存: {}MB", sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

}  // namespace tumbo::KivTool
