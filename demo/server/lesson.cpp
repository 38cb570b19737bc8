#include "demo/server/lesson.h"

#include "demo/server/catalogue.h"
#include "demo/server/tokens.h"

namespace tumbo::demo {
namespace {

// A five-year-old subscriber opens the first part of a course lesson.
constexpr std::pair<std::string_view, std::string_view> kDefaultMessage[] = {
    {"isSpecialTheme", "0"},
    {"gameType", "1"},
    {"period", "2"},
    {"severType", "1"},
    {"courseId", "1"},
    {"courseName", "快乐课堂"},
    {"courseVersion", "6"},
    {"courseMonth", "202409"},
    {"unitMark", "1"},
    {"obtainStar", "0"},
    {"isExp", "1"},
    {"basicId", "12"},
    {"studyId", "21"},
    {"practiceId", "22"},
    {"taskId", "23"},
    {"synthId", "24"},
    {"week", "1"},
    {"naturalweek", "1"},
    {"versionName", "6"},
    {"startMonth", "202409"},
    {"endMonth", "202508"},
    {"monthMax", "202409"},
    {"newestMonth", "202409"},
    {"PurchaseDate", "20240901"},
    {"versionMonthList", "6_202409"},
    {"versionMonthBasicIdSynthIdList", "6_202409_12"},
    {"webID", "10001"},
    {"ucode", "demo-child"},
    {"monthage", "60"},
    {"personVersion", "Gelvo版"},
    {"newestVersion", "Gelvo版"},
    {"authorStatus", "1"},
    {"expireStatus", "0"},
    {"isUserToGuest", "0"},
    {"isRoleType", "1"},
    {"hasRecord", "1"},
    {"isPortrait", "0"},
    {"isFestival", "0"},
    {"isHaveChallenage", "0"},
    {"bigChallenge", "0"},
    {"deviceID", "demo-device"},
    {"deviceBrand", "Desktop"},
    {"deviceName", "Tumbo host"},
    {"deviceOSVersion", "Linux"},
    {"systemVersion", "3"},
    {"appVersion", "1.0.0"},
};

}  // namespace

std::filesystem::path GeneratedContent() { return TUMBO_DEMO_CONTENT; }

std::vector<Lesson> Lesson::All(const std::filesystem::path& contentFolder) {
  Catalogue catalogue(contentFolder);
  std::vector<Lesson> lessons;
  for (const std::string& name : catalogue.Names()) {
    if (auto lesson = catalogue.Find(name); lesson && lesson->scene.empty()) lessons.push_back(std::move(*lesson));
  }
  return lessons;
}

std::vector<Lesson> Lesson::Entries(const std::filesystem::path& contentFolder) {
  Catalogue catalogue(contentFolder);
  std::vector<Lesson> lessons;
  for (const std::string& name : catalogue.Names()) {
    if (auto lesson = catalogue.Listing(name)) lessons.push_back(std::move(*lesson));
  }
  // Within a family, the lessons that show an error come last.
  std::ranges::sort(lessons, {}, [](const Lesson& lesson) {
    const bool error = lesson.name.starts_with("error-") || lesson.name.find("-error-") != std::string::npos;
    return std::tuple(!lesson.scene.empty(), lesson.familyOrder, std::string_view(lesson.family), error,
                      std::string_view(lesson.name));
  });
  return lessons;
}

std::optional<Lesson> Lesson::Find(std::string_view name, const std::filesystem::path& contentFolder) {
  return Catalogue(contentFolder).Find(std::string(name));
}

std::string Lesson::StartMessage(const Fields& changes) const {
  Json whole = {{"TestToken", BearerToken(name, 0)}, {"RefreshToken", RenewalToken(name)}};
  for (const auto& [key, value] : kDefaultMessage) whole[std::string(key)] = value;
  for (const auto& [key, value] : message) whole[key] = value;
  for (const auto& [key, value] : changes) whole[key] = value;
  return whole.dump();
}

std::string Lesson::MessageValue(std::string_view key) const {
  return Has(message, key) ? ValueOf(message, key)
                           : ValueOf(Fields(std::begin(kDefaultMessage), std::end(kDefaultMessage)), key);
}

}  // namespace tumbo::demo
