// What the host's start message says. Each text is kept exactly as it was sent, and is empty when its key was missing.
#pragma once

#include <string>
#include <vector>

#include "core/start_message.h"

namespace tumbo {

struct HostParams {
  // The whole message, with the keys that have no field.
  StartMessage paramApp;

  // The kind of module: "0" course lesson, "1" theme with a level map, "2" other theme, "3" blind-box cards,
  // "4" course flow.
  std::string isSpecialTheme;
  // Keeps its first value, so that it survives the messages of chained modules.
  std::string InSpecialThemeType;
  std::string gameType;
  std::string period;  // The age band; "1" is the small one.
  std::string isPortrait, isAppOrGame, courseHome;
  std::string serverType;  // "0" production, "1" test, "2" acceptance.

  std::string TestToken;  // With its "Bearer " prefix. Never log the tokens.
  std::string RefreshToken;

  std::string courseId, courseName, courseVersion, unitMark, isExp;
  std::string courseMonth, startMonth, endMonth, monthMax, newestMonth;  // yyyymm.
  std::string week, naturalWeek;
  // The stars of last time, as sent: one count, or two joined by "+".
  std::string currentStar;

  // A course flow: its step, its unit, and the ids of its parts.
  std::string gameTogether2309, basicId, studyId, practiceId, taskId;
  std::string synthId = "0", bigChallenge = "0";
  std::string isHaveChallenage, challengeMonth;

  std::string versionName;  // The edition, "1" to "9".
  std::string themeId, bookID, bookID2, StageNumber, classifyBookShelf;
  std::string versionMonthList, versionMonthBasicIdSynthIdList;
  std::string PurchaseDate = "29990101";

  std::string webID;  // The user; the prefix of stored progress keys.
  std::string monthage, authorStatus, expireStatus, isUserToGuest, isRoleType, newestVersion, personVersion;
  std::string deviceID, deviceBrand, deviceName, deviceOSVersion, systemVersion, oldDevice;
  std::string appVersion, localVersion, onlineVersion;

  // A promotion activity runs while isFestival is "1" or "2".
  std::string isFestival, festivalType, festivalTask, festivalTaskID, festivalTypeID, festivalTypeName, festivalWeek;
  std::string integralSingle, integralAll, isPromotionFinish;

  // Derived from the texts above.
  std::vector<std::string> TwoStars;
  std::string obtainStar;  // The first of TwoStars.
  bool isHongmengsys = false;
  bool portrait = false;  // Once set, it stays set.
  bool isFree = false;
  int version = 0;  // versionName as a number, until a loader sets its package's version.

  // Courses from September 2024 on use the V3 paths of the course API.
  bool IsV3Course() const;

 protected:
  void Read(const StartMessage& message);
  // What the field of that key holds now.
  std::string ValueFor(std::string_view key) const;
};

}  // namespace tumbo
