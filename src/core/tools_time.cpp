/*
 * Turns the engine clock into Unix stamps, local times and differences in whole units. `Now`
 * applies the zone offset in force at that moment, while the two conversions apply the one of
 * 1970, so their results can lie apart by the difference between those offsets.
 */
#include <ctime>

#include "core/tools.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"

namespace tumbo::Tools {
namespace {

using namespace std::chrono;

// Seconds east of Greenwich at the given moment, daylight saving included: 28800 for UTC+8.
seconds ZoneOffsetAt(std::time_t unixSeconds) {
  std::tm local{};
  localtime_r(&unixSeconds, &local);
  return seconds(local.tm_gmtoff);
}

DateTime LocalEpoch() { return DateTime(ZoneOffsetAt(0)); }

template <class Unit>
int Between(DateTime start, DateTime end) {
  // `abs` makes the order of the points irrelevant, and the cast drops the unfinished unit: 119
  // seconds are 1 minute.
  return static_cast<int>(duration_cast<Unit>(abs(end - start)).count());
}

}  // namespace

int64_t GetTimeStamp(bool isSeconds) {
  const milliseconds now(GetTimeMilliSecondStamp());
  // 1600 ms gives 2 here, but 1 from `GetTimeSecondStamp`.
  return isSeconds ? round<seconds>(now).count() : now.count();
}

int64_t GetTimeSecondStamp() { return Get<Clock>().unixSeconds(); }

int64_t GetTimeMilliSecondStamp() { return Get<Clock>().unixMillis(); }

DateTime Now() { return DateTime(milliseconds(GetTimeMilliSecondStamp()) + ZoneOffsetAt(GetTimeSecondStamp())); }

std::string GetSystemDate() {
  const year_month_day today(floor<days>(Now()));
  return fmt::format("{:04}{:02}{:02}", int(today.year()), unsigned(today.month()), unsigned(today.day()));
}

int GetSubSeconds(DateTime startTimer, DateTime endTimer) { return Between<seconds>(startTimer, endTimer); }
int GetSubMinutes(DateTime startTimer, DateTime endTimer) { return Between<minutes>(startTimer, endTimer); }
int GetSubHours(DateTime startTimer, DateTime endTimer) { return Between<hours>(startTimer, endTimer); }
int GetSubDays(DateTime startTimer, DateTime endTimer) { return Between<days>(startTimer, endTimer); }

DateTime ConvertLongToDateTime(int64_t timeStamp) { return LocalEpoch() + seconds(timeStamp); }

// Fractions of a second are dropped, so only whole seconds survive a round trip.
int64_t ConvertDataTimeToLong(DateTime dt) { return duration_cast<seconds>(dt - LocalEpoch()).count(); }

void Demo() { Log("{}", GetSubMinutes(Now(), Now())); }

}  // namespace tumbo::Tools
