/*
 * Fills the two report records from the host's parameters, turning some of its codes into labels
 * or flags. Each record can be filled without the other. Fields whose condition does not hold are
 * left alone, so a record that is filled again keeps their earlier values.
 */
#include "core/usage.h"

#include "core/host.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

constexpr std::pair<std::string_view, std::string_view> kEditionLabels[] = {
    {"1", "Avel版"},   {"2", "Corla版"}, {"4", "Emvo版"},  {"5", "Fimra版"}, {"6", "Gelvo版"},
    {"7", "Hestra版"}, {"8", "Ilvo版"},  {"9", "Jorva版"}, {"11", "体验课"}, {"12", "免费课"},
};

std::string GameTypeLabel(const HostParams& params) {
  const bool isTest = params.gameType == "1";
  // Edition "4" counts as large even in period "1": with `gameType` "1" it yields "largeTest",
  // where edition "5" yields "middleTest".
  if (params.period == "1" && params.courseVersion != "4") return isTest ? "middleTest" : "middleTry";
  return isTest ? "largeTest" : "largeExam";
}

}  // namespace

std::string EditionLabel(std::string_view edition) {
  // The match is on the exact text, so "04" finds nothing although "4" does.
  for (const auto& [number, label] : kEditionLabels) {
    if (number == edition) return std::string(label);
  }
  return "";
}

std::string ReportedWeek(const HostParams& params) {
  return params.IsV3Course() && !IsOneOf(params.week, "", "0") ? params.week : "1";
}

void BIData::GetBIData(const HostParams& params) {
  deviceID = params.deviceID;
  deviceBrand = params.deviceBrand;
  deviceName = params.deviceName;
  deviceOSVersion = params.deviceOSVersion;
  appVersion = params.appVersion;
  systemVersion = params.systemVersion;

  webID = params.webID;
  ucode = CheckFieldExist("ucode", params.paramApp);
  hasRecord = CheckFieldExist("hasRecord", params.paramApp);
  monthage = params.monthage;
  personVersion = params.personVersion;
  newestVersion = params.newestVersion;
  newestMonth = params.newestMonth;
  authorStatus = params.authorStatus;
  expireStatus = params.expireStatus;

  // On a mobile host exactly one of `version` and `versionName` is written, and on other hosts
  // neither.
  if (host::IsMobile() && params.versionName.empty()) version = EditionLabel(params.courseVersion);
  if (host::IsMobile() && !params.versionName.empty()) versionName = params.versionName;
  month = params.courseMonth;
  unit = params.unitMark;
  courseID = params.courseId;
  // The flag is turned round: "0" gives "1", and anything else, an empty text included, gives "0".
  theFirstTime = params.obtainStar == "0" ? "1" : "0";
  gameType = GameTypeLabel(params);
  opSource = "1";
  opDuration = "0";
}

void CRMData::GetCRMData(const HostParams& params) {
  deviceID = params.deviceID;
  deviceBrand = params.deviceBrand;
  appVersion = params.appVersion;
  // The two lists do not overlap, and a value in neither leaves `month` as it was.
  if (IsOneOf(params.isSpecialTheme, "0", "3", "4", "5")) month = params.courseMonth;
  if (IsOneOf(params.isSpecialTheme, "1", "2")) month = params.monthMax;
  // Here the label is stored, not the number as in `BIData`; an unlabelled edition leaves it
  // empty.
  versionName = EditionLabel(params.versionName);
  userType = params.isRoleType;
  GetWeek(params);
}

void CRMData::GetWeek(const HostParams& params) {
  week = ReportedWeek(params);
  Log("CRM,week ={}", week);
}

}  // namespace tumbo
