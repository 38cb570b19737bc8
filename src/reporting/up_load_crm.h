// Behaviour records: one JSON object per call, to the data service. The screen says what happened; the device, the
// edition and the month come from Main::upLoadCRM, which also holds the `week` that course lessons pass as element 3.
#pragma once

#include <optional>
#include <string>

namespace tumbo::UpLoadCRM {

struct Record {
  // Sent as null when absent.
  using Value = std::optional<std::string>;

  Value CRMelementPath = "", CRMelementId = "", CRMoperEntry = "", CRMelement3 = "", CRMelement4 = "";
  Value CRMoperaName = "", CRMblockName = "", CRMoperaElement = "", CRMoperaDesc = "";
  Value CRMstartDate = "", CRMendDate = "";  // Unix milliseconds.
  Value CRMoperaTime = "", CRMoperaPercentage = "";
  std::string CRMBehavior;  // Names the record in the debug log, and is not sent.
  // Left empty, they are the edition's label and the course month.
  Value CRMelement1 = "", CRMelement2 = "";
};

void CRMRequest(const Record& record);

// For something that takes no time: both dates are now, and the time and the percentage are "0".
void CRMRequestNow(Record record);

}  // namespace tumbo::UpLoadCRM
