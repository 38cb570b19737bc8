/*
 * Builds the opening key-value pairs of each behaviour event. On creation it waits for the start
 * message, then freezes the device and user fields in commonLog; Begin later copies that snapshot,
 * reads the fields afresh, or does both, depending on the head asked for. All heads share opStart
 * and opStartDay, so one event can change what a later one carries. An event begun before the
 * start message gets an empty snapshot.
 */
#include "reporting/behaviour_log.h"

#include "core/tools.h"
#include "engine/scene/registry.h"

namespace tumbo::UpLoadBILog {
namespace {

// "__partition_time__" becomes "partitiontime".
std::string LowerCaseKey(Text key) {
  std::string lower;
  for (const char letter : key) {
    if (letter != '_') lower += static_cast<char>(std::tolower(letter));
  }
  return lower;
}

}  // namespace

BehaviourLog& BehaviourLog::Instance() { return RunLong<BehaviourLog>("UpLoadBILog"); }

void BehaviourLog::OnCreate() {
  Main::Instance().upLoadBI.onEachQuesDone.Connect(*this, EachQuesDoneReport);
  StartRoutine(WaitMainLoad());
}

Routine BehaviourLog::WaitMainLoad() {
  const Main& main = Main::Instance();
  while (!main.getBIValueFromApp) co_await NextFrame();
  // The day is set first because the blocks below copy it. They give 18 pairs in each spelling, so
  // commonLog holds 36 and then "monthage".
  opStartDay = Tools::GetSystemDate();
  AppendBothBlocks(commonLog);
  commonLog.emplace_back("monthage", main.upLoadBI.monthage);
}

Pairs BehaviourLog::Begin(Text eventName, Head head) {
  if (head == Head::OlderBook) return OlderBookHead(eventName);
  return head == Head::Dex ? DexHead(eventName) : CommonField(eventName);
}

Pairs BehaviourLog::CommonField(Text eventName) {
  // Kept in the member because OlderBookHead repeats it and DexHead reuses it without taking a new
  // one.
  opStart = std::to_string(Tools::GetTimeMilliSecondStamp());
  const std::string name(eventName);
  Pairs item = {{"opStart", opStart}, {"opName", name}, {"opstart", opStart}, {"opname", name}};
  item.insert(item.end(), commonLog.begin(), commonLog.end());
  return item;
}

Pairs BehaviourLog::OlderBookHead(Text eventName) {
  // Has to come first, since it renews the opStart that is sent again below.
  Pairs item = CommonField(eventName);
  kIsTestData.AppendTo(item);
  item.emplace_back("opStart", opStart);
  item.emplace_back("opName", eventName);
  AppendMixedCaseBlock(item);
  return item;
}

Pairs BehaviourLog::DexHead(Text eventName) {
  // Only the day is renewed, not the stamp. Later OlderBook items carry this day too, while
  // commonLog keeps its own.
  opStartDay = Tools::GetSystemDate();
  Pairs item = {{"opstart", opStart}, {"opname", std::string(eventName)}, {"opStart", opStart}};
  kIsTestData.AppendTo(item);
  AppendBothBlocks(item);
  return item;
}

void BehaviourLog::AppendMixedCaseBlock(Pairs& item) const {
  const BIData& fields = Main::Instance().upLoadBI;
  item.insert(item.end(), {
                              {"deviceID", fields.deviceID},
                              {"deviceBrand", fields.deviceBrand},
                              {"deviceName", fields.deviceName},
                              {"deviceOSVersion", fields.deviceOSVersion},
                              {"appVersion", fields.appVersion},
                              {"webID", fields.webID},
                              {"ucode", fields.ucode},
                              {"hasRecord", fields.hasRecord},
                              {"opSource", fields.opSource},
                              {"opDuration", fields.opDuration},
                              {"systemVersion", fields.systemVersion},
                              {"personVersion", fields.personVersion},
                              {"opStartDay", opStartDay},
                              {"newestVersion", fields.newestVersion},
                              {"__partition_time__", opStartDay},
                              {"newestMonth", fields.newestMonth},
                              {"authorStatus", fields.authorStatus},
                              {"expireStatus", fields.expireStatus},
                          });
}

void BehaviourLog::AppendBothBlocks(Pairs& item) const {
  // Built apart from item so that only these keys get a lower-case copy, and item does not grow
  // while it is walked. "ucode" is the same in both spellings and so appears twice.
  Pairs block;
  AppendMixedCaseBlock(block);
  item.insert(item.end(), block.begin(), block.end());
  for (const auto& [key, value] : block) item.emplace_back(LowerCaseKey(key), value);
}

}  // namespace tumbo::UpLoadBILog
