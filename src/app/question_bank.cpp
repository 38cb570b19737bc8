/*
 * Two requests, one with a query in its address and one with a posted JSON body, end in the same
 * EnterGameInfo. It checks the reply, copies it into the shared main and levelProgress, picks a
 * question and adds up to two loaders. The pick must follow the copy, because it reads the new
 * state, and the CurrQuesIndex it writes then selects currentgamedown. The park keeps its place in
 * a bank in the stored preferences between visits, while the word games take their positions from
 * CNData.
 */
#include "app/question_bank.h"

#include "app/course_api.h"
#include "app/theme_reply.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "util/kiv_http.h"

namespace tumbo {
namespace {

// Drawn positions run from 0 to 9 however long the reply's list is, so PickParkQuestion still has
// to check each one against that list.
constexpr int kBankSize = 10;
constexpr int kFirstLevelQuestions = 3;

// The next `count` positions of a sub-type's bank. Each day starts at 0, and each further visit goes on round the bank.
std::vector<int> DrawFromBank(const std::string& prefix, const std::string& subType, int count) {
  const std::string dateKey = prefix + "chinesesystimesub" + subType;
  const std::string positionKey = prefix + "chinesesubtype" + subType + "quesid";
  const bool sameDay = Prefs().Has(dateKey) && Prefs().GetString(dateKey) == LevelProgress::Instance().chinesetoday;
  if (sameDay) Log("同一天多次进入游戏,题库顺序完成");

  std::vector<int> positions;
  int position = sameDay ? Prefs().GetInt(positionKey, -1) : -1;
  // The store may be spoiled: a place outside the bank starts it again.
  if (position < 0 || position >= kBankSize) position = -1;
  // The stored number is the last position drawn, not the next. With 8 stored today and a count of
  // 3, the draw is 9, 0, 1, and 1 is stored.
  while (std::ssize(positions) < count) {
    position = position < kBankSize - 1 ? position + 1 : 0;
    positions.push_back(position);
  }
  Prefs().SetInt(positionKey, position);
  Prefs().SetString(dateKey, Tools::GetSystemDate());
  return positions;
}

}  // namespace

Routine QuestionBank::WordRequest() {
  co_await EnterGameInfo(co_await GetWithFreshToken(Defines::ToyGame + ThemeQuery()));
}

Routine QuestionBank::ChineseCharacterRequest() {
  // The configuration request in SelectLoad sets this flag whatever its outcome, so a failed
  // configuration does not hold this up.
  co_await Until([this] { return main.tokenRefreshed; });
  const auto version = ParseInt(main.versionName);
  const auto month = ParseInt(levelProgress.ChineseCharacter_CurrMonth);
  if (!version || !month) co_return QuitWithError("数据异常");

  const Json query =
      Json::Object{{"version", *version}, {"themeId", levelProgress.ChineseCharacter_themeId}, {"monthInfo", *month}};
  co_await EnterGameInfo(
      co_await KivTool::Post(Defines::BaseUrl() + Defines::CNWChineseCharacterGameQuestion, query.Dump()));
}

Routine QuestionBank::EnterGameInfo(HttpReply reply) {
  if (!ListArrived(reply)) co_return;
  const auto envelope = ReadJson<GameJsonModel>(reply.body, JsonReader::General);
  if (!envelope || envelope->data.absent) co_return QuitWithError("网络数据异常(Title)");
  if (envelope->data.gameDetailsVOList.empty()) co_return QuitWithError("网络数据异常(Content)");
  // Checked before TakeReply, so a list with an unreadable type leaves main and levelProgress as
  // they were.
  if (!HasNumericTypes(envelope->data)) co_return QuitWithError("数据异常048");
  TakeReply(envelope->data);

  co_await EndOfFrame();
  const bool picked = IsTheme(ThemeFamily::chineseWordGame) ? PickWordQuestion() : PickParkQuestion();
  if (!picked) co_return QuitWithError("数据异常048");
  // The index counts from 0 here, unlike in getgameDetails, and the pick has just confirmed it
  // with HasQuestion.
  main.currentgamedown = main.testDetails[levelProgress.CurrQuesIndex];

  // The revamped park takes the resuming pair whatever the configuration says: the older theme loader opens every
  // word game in the older park's word scene, so its questions would play in the wrong game.
  const bool fixed = main.isThemeGameDownloadFixed || IsTheme(ThemeFamily::ChineseCharacterNew);
  const std::string variant = fixed ? "Fixed" : "";
  if (AddLoader("NetWorkLoadToy" + variant, node())) AddLoader("NetWorkLoadSceneRes" + variant, node());
}

void QuestionBank::TakeReply(const ResData& data) {
  TakeQuestions(data);
  if (IsTheme(ThemeFamily::chineseWordGame)) {
    TakeRewards(data);
    main.passedLevel = data.passedLevel;
    main.locatedLevel = data.locatedLevel;
  } else {
    levelProgress.reqStartIndex = data.reqStartIndex;
    levelProgress.reqEndIndex = data.reqEndIndex;
    Log("题库结束下标==={}", data.reqEndIndex);
  }
}

bool QuestionBank::PickWordQuestion() {
  CNData& park = CNData::Instance();
  if (park.ThirdGameData.empty()) return false;
  // Every position must exist, not just the front one that is played now; a single bad one refuses
  // the whole draw.
  if (!std::ranges::all_of(park.ThirdGameData, [this](int position) { return main.HasQuestion(position); })) {
    Log("数组越界");
    park.isload = true;
    return false;
  }
  levelProgress.CurrQuesIndex = park.ThirdGameData.front();
  return true;
}

bool QuestionBank::PickParkQuestion() {
  LevelProgress& progress = levelProgress;
  const std::string ChineseCharacterKey = main.webID + main.versionName + main.themeId +
                                          progress.ChineseCharacter_CurrMonth + progress.ChineseCharacter_themeId;
  Log("成长乐园改版的缓存KEY===={}", ChineseCharacterKey);
  // Only sub-type 1 fills this list again. For the others it stays empty, so the check at the end
  // rests on CurrQuesIndex alone.
  progress.level1quesidlist.clear();

  const std::string& subType = main.testDetails.back().subType;
  if (subType == "1") {
    // Tested before the draw, so a refusal here does not move the stored place. If the draw is 3,
    // 4, 5, a topicindex of 1 plays position 4.
    if (progress.topicindex < 0 || progress.topicindex >= kFirstLevelQuestions) return false;
    progress.level1quesidlist = DrawFromBank(ChineseCharacterKey, subType, kFirstLevelQuestions);
    progress.CurrQuesIndex = progress.level1quesidlist[progress.topicindex];
  } else if (IsOneOf(subType, "2", "3")) {
    progress.CurrQuesIndex = DrawFromBank(ChineseCharacterKey, subType, 1).front();
    (subType == "2" ? progress.level2quesNum : progress.level3quesNum) = progress.CurrQuesIndex;
  }
  return main.HasQuestion(progress.CurrQuesIndex) &&
         std::ranges::all_of(progress.level1quesidlist, [this](int position) { return main.HasQuestion(position); });
}

}  // namespace tumbo
