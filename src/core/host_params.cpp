/*
 * Turns the host's start message into named fields and answers lookups by message key. One table
 * ties keys to fields: Read walks it to fill them and then derives the star list, the flags and
 * the edition number, while ValueFor searches the same table for what a field holds now. Read can
 * run again for a later message, so some values are replaced and others deliberately carry over.
 */
#include "core/host_params.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

// The member pointer names a field without needing an object, so one constant table serves both
// assigning and reading.
struct HostKey {
  std::string_view key;
  std::string HostParams::* field;
};

// The host spells three of them its own way: obtainStar, severType and naturalweek.
constexpr HostKey kHostKeys[] = {
    {"TestToken", &HostParams::TestToken},
    {"courseId", &HostParams::courseId},
    {"courseName", &HostParams::courseName},
    {"unitMark", &HostParams::unitMark},
    {"obtainStar", &HostParams::currentStar},
    {"newestMonth", &HostParams::newestMonth},
    {"authorStatus", &HostParams::authorStatus},
    {"expireStatus", &HostParams::expireStatus},
    {"monthage", &HostParams::monthage},
    {"isUserToGuest", &HostParams::isUserToGuest},
    {"isSpecialTheme", &HostParams::isSpecialTheme},
    {"gameTogether2309", &HostParams::gameTogether2309},
    {"basicId", &HostParams::basicId},
    {"studyId", &HostParams::studyId},
    {"practiceId", &HostParams::practiceId},
    {"taskId", &HostParams::taskId},
    {"versionMonthList", &HostParams::versionMonthList},
    {"versionMonthBasicIdSynthIdList", &HostParams::versionMonthBasicIdSynthIdList},
    {"webID", &HostParams::webID},
    {"systemVersion", &HostParams::systemVersion},
    {"synthId", &HostParams::synthId},
    {"courseVersion", &HostParams::courseVersion},
    {"gameType", &HostParams::gameType},
    {"period", &HostParams::period},
    {"courseMonth", &HostParams::courseMonth},
    {"versionName", &HostParams::versionName},
    {"themeId", &HostParams::themeId},
    {"PurchaseDate", &HostParams::PurchaseDate},
    {"bookID", &HostParams::bookID},
    {"bookID2", &HostParams::bookID2},
    {"StageNumber", &HostParams::StageNumber},
    {"isPortrait", &HostParams::isPortrait},
    {"newestVersion", &HostParams::newestVersion},
    {"personVersion", &HostParams::personVersion},
    {"deviceID", &HostParams::deviceID},
    {"deviceBrand", &HostParams::deviceBrand},
    {"deviceName", &HostParams::deviceName},
    {"deviceOSVersion", &HostParams::deviceOSVersion},
    {"appVersion", &HostParams::appVersion},
    {"localVersion", &HostParams::localVersion},
    {"onlineVersion", &HostParams::onlineVersion},
    {"endMonth", &HostParams::endMonth},
    {"startMonth", &HostParams::startMonth},
    {"monthMax", &HostParams::monthMax},
    {"isExp", &HostParams::isExp},
    {"severType", &HostParams::serverType},
    {"isAppOrGame", &HostParams::isAppOrGame},
    {"RefreshToken", &HostParams::RefreshToken},
    {"isFestival", &HostParams::isFestival},
    {"bigChallenge", &HostParams::bigChallenge},
    {"festivalType", &HostParams::festivalType},
    {"integralSingle", &HostParams::integralSingle},
    {"integralAll", &HostParams::integralAll},
    {"festivalTask", &HostParams::festivalTask},
    {"festivalTaskID", &HostParams::festivalTaskID},
    {"festivalTypeID", &HostParams::festivalTypeID},
    {"festivalTypeName", &HostParams::festivalTypeName},
    {"challengeMonth", &HostParams::challengeMonth},
    {"oldDevice", &HostParams::oldDevice},
    {"naturalweek", &HostParams::naturalWeek},
    {"week", &HostParams::week},
    {"isHaveChallenage", &HostParams::isHaveChallenage},
    {"festivalWeek", &HostParams::festivalWeek},
    {"isPromotionFinish", &HostParams::isPromotionFinish},
    {"isRoleType", &HostParams::isRoleType},
    {"classifyBookShelf", &HostParams::classifyBookShelf},
    {"courseHome", &HostParams::courseHome},
};

constexpr int kFirstV3Month = 202409;
// Sorts after every real month, but is an older course.
constexpr int kTrialMonth = 210009;

}  // namespace

// The loop overwrites its fields on each call: a key missing from a later message empties its
// field, and a default such as the "0" of synthId lasts only until the first call. The derived
// values come last because they are computed from the fields filled here.
void HostParams::Read(const StartMessage& message) {
  paramApp = message;
  for (const auto& [key, field] : kHostKeys) this->*field = CheckFieldExist(key, message);
  // Kept out of the table, whose loop would overwrite it.
  if (InSpecialThemeType.empty()) InSpecialThemeType = CheckFieldExist("InSpecialThemeType", message);

  isHongmengsys = IsOneOf(systemVersion, "5", "6");
  // "2+3" gives the pieces "2" and "3", and obtainStar becomes "2". front() needs at least one
  // piece, even for an empty text.
  TwoStars = Split(currentStar, '+');
  obtainStar = TwoStars.front();
  Log("上次{}颗星", obtainStar);
  portrait |= isPortrait == "1";
  isFree = courseVersion == "12" && isExp == "0";
  // A versionName that is not a number leaves the earlier version standing.
  version = ParseInt(versionName).value_or(version);
}

// Searches by the host's spelling: "severType" finds serverType, while "serverType" gives an empty
// text, just as an empty field does.
std::string HostParams::ValueFor(std::string_view key) const {
  const auto* found = std::ranges::find(kHostKeys, key, &HostKey::key);
  return found == std::end(kHostKeys) ? "" : this->*found->field;
}

// Compares yyyymm numbers: 202408 is too early, 202409 passes, and 210009 passes the first test
// but fails the second. A month that cannot be parsed counts as 0 and gives false.
bool HostParams::IsV3Course() const {
  const int month = ParseInt(courseMonth).value_or(0);
  return month >= kFirstV3Month && month != kTrialMonth;
}

}  // namespace tumbo
