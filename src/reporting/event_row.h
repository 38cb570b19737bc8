// The notation of the event table in events/. Each operation is one row: the event's name, its own keys in order, and
// its line in the debug log.
//
//   Raise({"blindbox_mycard", {{"cardpage", cardpage}, kCourseMonth, kIsTestData}, "打开卡牌界面：month:{month}"});
//
// Spelling, case, order and repeats of the keys are the wire format, however odd they look.
#pragma once

#include <initializer_list>
#include <variant>

#include "core/main.h"
#include "engine/base/log.h"
#include "engine/net/http_call.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo::UpLoadBILog {

// A key and the source of its value, or a run of keys that several events share. A key without a value is left out.
class Key {
 public:
  using Computed = std::optional<std::string> (*)();

  // The text must outlive the key, as a temporary in the row does.
  constexpr Key(Text name, MaybeText given) : name(name), source(given) {}
  constexpr Key(Text name, std::string Main::* field) : name(name), source(field) {}
  constexpr Key(Text name, std::string BIData::* field) : name(name), source(field) {}
  constexpr Key(Text name, Computed compute) : name(name), source(compute) {}
  template <size_t N>
  constexpr Key(const Key (&keys)[N]) : source(Run{keys, keys + N}) {}

  // The same key, sent only when the condition holds.
  constexpr Key If(bool condition) const { return condition ? *this : Key(name, std::nullopt); }
  // The same value under another name.
  constexpr Key As(Text otherName) const {
    Key renamed = *this;
    renamed.name = otherName;
    return renamed;
  }

  void AppendTo(Pairs& item) const;

 private:
  struct Run {
    const Key *first, *last;
  };

  Text name;
  std::variant<MaybeText, std::string Main::*, std::string BIData::*, Computed, Run> source;
};

// What an item starts with.
enum class Head {
  Common,     // The four event keys and the common item.
  OlderBook,  // Those, "istestdata", two of the event keys again, and the mixed-case block as it is now.
  Dex,        // The last event's time stamp, "istestdata", and both blocks as they are now.
};

struct EventRow {
  Text name;
  std::initializer_list<Key> keys;
  // Follows "【BI统计】" in the debug log. It may name {monthage}, {webID}, {month}, {bookMonth} and {entry}.
  Text note;
  Head head = Head::Common;
};

void Raise(const EventRow& row);

constexpr MaybeText NotEmpty(Text text) { return text.empty() ? MaybeText() : text; }

// The label that a one-digit code counts to, from "0".
MaybeText LabelOf(Text code, std::initializer_list<Text> labels);

// Whether the course, and the question, were learned before, and how it was answered. Unknown codes pass unchanged.
MaybeText FinishedLabel(MaybeText isfinished);
MaybeText LearnedLabel(MaybeText islearned);
MaybeText CorrectLabel(MaybeText iscorrect);

std::optional<std::string> IsTestData();
std::optional<std::string> NaturalWeek();
std::optional<std::string> CourseWeek();
std::optional<std::string> EditionName();

inline constexpr Key kIsTestData{"istestdata", IsTestData};
inline constexpr Key kWeekPair[] = {{"naturalweek", NaturalWeek}, {"week", CourseWeek}};
inline constexpr Key kCourseMonth{"month", &Main::courseMonth};
inline constexpr Key kEntryPath{"inspecialthemetype", &Main::InSpecialThemeType};
inline constexpr Key kPeriod{"period", &Main::period};
inline constexpr Key kAgeAsVersion{"version", &Main::monthage};
inline constexpr Key kPlanId{"planid", &Main::basicId};

// The older events give the edition's number under a mixed-case key, the newer ones its name under a lower-case key.
inline constexpr Key kEditionNumber{"versionName", &Main::versionName};
inline constexpr Key kThemeId{"themeId", &Main::themeId};
inline constexpr Key kEditionName{"versionname", EditionName};
inline constexpr Key kLowerThemeId{"themeid", &Main::themeId};

}  // namespace tumbo::UpLoadBILog
