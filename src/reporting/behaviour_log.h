// What behaviour events share over a run: the common item, and the head that each item starts with.
#pragma once

#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {

class BehaviourLog : public Component {
 public:
  static BehaviourLog& Instance();

  // A new item that holds the head of that event.
  Pairs Begin(Text eventName, Head head);

 protected:
  void OnCreate() override;

 private:
  Routine WaitMainLoad();
  Pairs CommonField(Text eventName);
  Pairs OlderBookHead(Text eventName);
  Pairs DexHead(Text eventName);
  void AppendMixedCaseBlock(Pairs& item) const;
  void AppendBothBlocks(Pairs& item) const;

  // Built from the first start message; chained modules do not change it.
  Pairs commonLog;
  // The day on which it was built, or of the last dex event.
  std::string opStartDay;
  // The time stamp of the last event that had the common fields.
  std::string opStart;
};

}  // namespace tumbo::UpLoadBILog
