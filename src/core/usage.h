// What usage reports say about the child, the lesson and the question. The core and the screens fill these records,
// which Main holds; the reporting layer reads them and does the sending.
#pragma once

#include <string>
#include <string_view>

#include "core/host_params.h"
#include "engine/scene/signal.h"

namespace tumbo {

// "Emvo版" for "4". Empty for an edition that has no label.
std::string EditionLabel(std::string_view edition);

// The week that reports name: the host's for a V3 course, otherwise "1".
std::string ReportedWeek(const HostParams& params);

// The fields of behaviour events.
struct BIData {
  std::string deviceID, deviceBrand, deviceName, deviceOSVersion, appVersion, systemVersion;
  std::string webID, ucode, hasRecord, monthage, personVersion, newestVersion, newestMonth, authorStatus, expireStatus;
  std::string versionName;  // The edition's number...
  std::string version;      // ...or the label of the course's edition, when the host named none.
  std::string month, unit, courseID, theFirstTime, gameType, opSource, opDuration;

  // The current question.
  std::string gameId, gameNo, subType, subId, result;
  // The jump from one module to the next.
  std::string type, currentUnit, currentModule, targetUnit, targetModule;
  // The challenge.
  std::string quesnums = "0", questimes = "0", completionrates = "0", isfinished, islearned;
  std::string wordtype;

  // A question of a course lesson was answered, and `result` says how.
  Signal<> onEachQuesDone;

  void GetBIData(const HostParams& params);
};

// The fields of behaviour records.
struct CRMData {
  std::string deviceID, deviceBrand, appVersion, month, userType, week;
  std::string versionName;  // The edition's label.

  void GetCRMData(const HostParams& params);
  void GetWeek(const HostParams& params);
};

}  // namespace tumbo
