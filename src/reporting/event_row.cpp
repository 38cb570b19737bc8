/*
 * Turns one row of the event table into a log item and sends it. Raise writes the debug line, has
 * BehaviourLog begin the item with the head, lets each key append itself in row order, and hands
 * the result to PutLog. Keys bound to a field or function are looked up at that moment, so
 * constant tables still send current values. The rest are the functions that such keys and the
 * event rows use to turn codes into labels.
 */
#include "reporting/event_row.h"

#include "engine/base/strings.h"
#include "reporting/behaviour_log.h"
#include "util/cloud_log.h"

namespace tumbo::UpLoadBILog {
namespace {

constexpr char kProject[] = "project-for-lms";
constexpr char kLogstore[] = "lms_behavior";

void WriteNote(Text note) {
  const Main& main = Main::Instance();
  // The note is known only at run time, hence fmt::runtime. A placeholder other than these five
  // names makes fmt throw.
  Log("【BI统计】{}", fmt::format(fmt::runtime(note), fmt::arg("monthage", main.upLoadBI.monthage),
                                  fmt::arg("webID", main.upLoadBI.webID), fmt::arg("month", main.courseMonth),
                                  fmt::arg("bookMonth", main.bookMonth), fmt::arg("entry", main.InSpecialThemeType)));
}

MaybeText LabelOrCode(MaybeText code, std::initializer_list<Text> labels) {
  return code ? LabelOf(*code, labels).value_or(*code) : code;
}

}  // namespace

// Only a missing value drops the key; an empty string is still sent. A run appends its keys in
// order, and may itself contain runs.
void Key::AppendTo(Pairs& item) const {
  struct Appender {
    void operator()(MaybeText value) const {
      if (value) item.emplace_back(name, *value);
    }
    void operator()(std::string Main::* field) const { (*this)(Main::Instance().*field); }
    void operator()(std::string BIData::* field) const { (*this)(Main::Instance().upLoadBI.*field); }
    void operator()(Computed compute) const { (*this)(compute()); }
    void operator()(Run run) const {
      for (const Key& key : std::span(run.first, run.last)) key.AppendTo(item);
    }

    Text name;
    Pairs& item;
  };
  std::visit(Appender{name, item}, source);
}

void Raise(const EventRow& row) {
  if (!row.note.empty()) WriteNote(row.note);
  LogPut put{
      .project = kProject, .logstore = kLogstore, .contents = BehaviourLog::Instance().Begin(row.name, row.head)};
  for (const Key& key : row.keys) key.AppendTo(put.contents);
  PutLog(put);
}

MaybeText LabelOf(Text code, std::initializer_list<Text> labels) {
  if (code.size() != 1) return std::nullopt;
  // A character below '0' wraps to a huge index and so fails the range test, as does "2" with two
  // labels.
  const auto index = static_cast<size_t>(code[0] - '0');
  return index < labels.size() ? labels.begin()[index] : MaybeText();
}

MaybeText FinishedLabel(MaybeText isfinished) {
  return LabelOrCode(isfinished, {"未学完", "全部学完", "未学过任何课程"});
}
MaybeText LearnedLabel(MaybeText islearned) { return LabelOrCode(islearned, {"首次学习", "非首次学习"}); }
// Here "0" is the right answer and "1" the wrong one.
MaybeText CorrectLabel(MaybeText iscorrect) { return LabelOrCode(iscorrect, {"回答正确", "回答错误"}); }

// No date is compared: an empty week, a month that is not a number, or a V3 course each suffice.
bool IsAfter2409() {
  const Main& main = Main::Instance();
  return main.week.empty() || !ParseInt(main.courseMonth) || main.IsV3Course();
}

std::string ReturnVersionName(Text edition) {
  // Handled apart because LabelOf takes one digit only. "0" and unknown editions give an empty
  // name, which is still sent.
  if (edition == "10") return "周边商品";
  const MaybeText name = LabelOf(
      edition, {"", "Avel版", "Corla版", "Dessa版", "Emvo版", "Fimra版", "Gelvo版", "Hestra版", "Ilvo版", "Jorva版"});
  return std::string(name.value_or(""));
}

std::optional<std::string> IsTestData() {
  const Main& main = Main::Instance();
  return main.serverType == "0" && !main.isGameTest ? "0" : "1";
}

// Shares its condition with CourseWeek, so when that fails both keys of kWeekPair are left out.
std::optional<std::string> NaturalWeek() {
  if (!IsAfter2409()) return std::nullopt;
  return Main::Instance().naturalWeek;
}

std::optional<std::string> CourseWeek() {
  if (!IsAfter2409()) return std::nullopt;
  return ReportedWeek(Main::Instance());
}

std::optional<std::string> EditionName() { return ReturnVersionName(Main::Instance().versionName); }

}  // namespace tumbo::UpLoadBILog
