/*
 * Opens the park's level map once its files are fetched and its packages unpacked. Request()
 * builds the month list, posts the query and hands the reply to EnterGameInfo(), which fills
 * LevelProgress, starts the word counts and lets ReadManifests() list the files and fill Main's
 * month records. Download() then runs a Job over that manifest, saves the resume record and
 * releases the map scene. Each step needs the one before: packages are found by the local paths
 * that the manifest wrote. The word counts run apart and do not hold up the map.
 */
#include <algorithm>

#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/tools.h"
#include "download/park/park_loaders.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "util/kiv_http.h"

namespace tumbo {

using namespace download;

namespace {

constexpr char kNoAdventure[] = "新的冒险即将开始，敬请期待！";
constexpr char kMap[] = "ChineseCharacterSelectLevel";
// The module whose play time the map counts.
constexpr char kMapTime[] = "15";
// Months 9 to 12 belong to the school year that starts in their own calendar year, months 1 to 8
// to the one that started the year before.
constexpr int kSchoolYearStart = 9, kLastMonth = 12;

// The three themes of the park's levels, by edition.
std::vector<std::string> ParkThemes(const Main& main) {
  // The order counts: ReadManifests() takes the second and third entries as the themes of levels 2
  // and 3.
  if (main.versionName == "6") return {"143", "144", "145"};
  if (main.versionName == "7" && main.serverType != "1") return {"147", "148", "149"};
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常");
  return {};
}

template <class T>
std::optional<T> Parsed(const std::string& text) {
  // Empty text and unreadable text both give nullopt. A caller for whom they differ has to test
  // for empty text first, as ReadManifests() does with levelRes.
  if (text.empty()) return std::nullopt;
  auto read = ReadJson<T>(text);
  return read ? std::optional<T>(*std::move(read)) : std::nullopt;
}

// A month teaches some thirty characters.
constexpr int kMostWordsAMonth = 500;

// The word counts of the months, which may come after the map has opened.
Routine WordDetails(std::string body, std::vector<std::string> months) {
  // The body and the months are taken by value, since this routine goes on after the GetDetails()
  // call that started it has returned.
  co_await WaitForToken();
  const HttpReply answer = co_await KivTool::Post(Defines::BaseUrl() + Defines::WordGameDetails, body);
  if (!answer.ok()) {
    NetErrorToken(answer);
    co_return LogError("汉字详情列表数据异常==>{}", answer.body);
  }
  Log("汉字详情返回的参数\n{}", answer.body);
  const auto reply = Json::Parse(answer.body);
  if (!reply) co_return;
  Main& main = Main::Instance();
  LevelProgress& progress = LevelProgress::Instance();
  for (const Json& item : (*reply)["data"]["wordMonList"].items()) {
    auto counts = ReadJson<model::MonthWordCounts>(item.Dump());
    if (!counts || std::ranges::find(months, std::string(counts->monthInfo)) == months.end()) continue;
    // Only counts that agree as they come finish the month.
    const bool finished = counts->wordCount == counts->finishedWordCount;
    // The counts time the rolling counters of the level list and the achievements, one step a character, so a count
    // of a million would roll for days: each is held between none and far more than a month teaches. A learned count
    // above the month's own stays as it came, and the month's card then shows it without a mark.
    counts->wordCount = std::clamp(counts->wordCount, 0, kMostWordsAMonth);
    counts->finishedWordCount = std::clamp(counts->finishedWordCount, 0, kMostWordsAMonth);
    // A listed month has a record here only if the reply held one of the main theme for it. Other
    // months are left out of the total as well.
    if (!main.monthCartoonList.contains(counts->monthInfo)) continue;
    auto& record = main.monthCartoonList.at(counts->monthInfo);
    record.finishWords = std::to_string(counts->finishedWordCount);
    record.allWords = std::to_string(counts->wordCount);
    record.wordMon = *counts;
    // `finished` was worked out before the clamping. 600 learned of 700 would both become 500 and
    // pass for a finished month.
    if (finished) record.allFinish = true;
    Log("{},已完成{}个汉字,总的{}个汉字", std::string_view(counts->monthInfo), counts->finishedWordCount,
        counts->wordCount);
    // GetDetails() sets this sum to 0 before the request, so it holds the months of one answer.
    progress.finishWords += counts->finishedWordCount;
  }
}

// The passes' log lines, which name the year's, the level cartoons' and each month's files apart.
class PassLog {
 public:
  PassLog(std::vector<std::vector<std::string>> groups, std::vector<std::string> months, const Manifest& manifest,
          bool fresh)
      : groups(std::move(groups)),
        months(std::move(months)),
        counted(this->groups.size()),
        folder(manifest.folder()),
        allSize(manifest.totalSize()),
        allCount(manifest.files().size()),
        files(manifest.files()),
        fresh(fresh) {}

  // Group 0 is the year's, group 1 the level cartoons', and groups 2 and up are the months in the
  // order given. `arrived` tells a fetched file from one that was found on disk. A file in no
  // group moves neither the lines nor the sum behind the bar.
  void Counted(const File& file, bool arrived) {
    const std::optional<size_t> group = GroupOf(file.key);
    if (!group) return;
    auto& marks = this->marks[*group];
    if (!fresh && *group == 1 && marks.empty()) Log("  dicForLevelCartoon.fileNameAndPath.Count={}", marks.size());
    marks[file.key] = true;
    const int c = ++counted[*group];
    alreadyLoadSize += file.size;
    countedSize[*group] += file.size;
    const bool complete = c == std::ssize(groups[*group]);
    // Group 3, for example, is months[1]. The months leave here, so the code below deals with
    // groups 0 and 1 alone.
    if (*group >= 2) return MonthCounted(months[*group - 2], file, arrived, c, complete);
    const bool year = *group == 0;
    if (fresh) {
      if (year && arrived) {
        Log("下载年度资源数量: {},资源大小{} ", c, file.size);
      } else if (year) {
        Log("更新年度资源数量: {},资源大小{} ", c, file.size);
      } else if (arrived) {
        Log("下载定时器资源数量: {},资源大小{},已有大小{} ", c, file.size, alreadyLoadSize);
      } else {
        Log("更新定时器资源数量: {},资源大小{} ", c, file.size);
      }
      if (complete && year) arrived ? Log("年度资源下载完成=========================") : Log("年度资源下载完成");
      if (complete && !year) {
        arrived ? Log("定时器资源下载完成=========================")
                : Log("定时器资源加载完成=========================");
      }
      return;
    }
    if (arrived) {
      Log("下载资源数量:  {}", c);
      if (!year) MarkLines(*group);
    } else {
      year ? Log("年度资源有游戏缓存==============={}", file.key)
           : Log("定时器资源有游戏缓存==============={}", file.key);
      year ? Log("年度资源数量:  {}", c) : Log("定时器资源数量:  {}", c);
      MarkLines(*group);
    }
    if (complete && arrived) {
      year ? Log("年度资源下载完成=========================") : Log("定时器资源下载完成=========================");
    }
  }

  // The bar follows the files as this pass counts them, found or fetched, by their listed sizes.
  Progress progress() const { return {alreadyLoadSize, allSize}; }

  // After a group's files have arrived, in the fresh pass.
  void GroupEnded(size_t group) const {
    if (!fresh) return;
    // An empty manifest, or one whose listed sizes are all 0, would otherwise divide by zero.
    const double value = allSize > 0 ? static_cast<double>(alreadyLoadSize) / static_cast<double>(allSize) : 0;
    if (group < 2) {
      const int number = counted[0] + (group == 1 ? counted[1] : 0);
      // After the year's group the number is that group's count, and after the cartoons' group it
      // is the sum of both.
      Log("当前进度下载字节={}/{},进度{},数量={}/{}", alreadyLoadSize, allSize, value, number, allCount);
    } else if (group + 1 == groups.size()) {
      // With three months there are five groups, and only the last, group 4, gets this line.
      Log("当前进度下载字节={}/{},进度{}", alreadyLoadSize, allSize, value);
    }
  }

  // The final check's lines for a file missing or damaged.
  void Lost(const File& file, bool missing) const {
    // A damaged file is logged without its key. A missing one is logged with its full path, and
    // all the months share one wording.
    if (!missing) return LogError("文件损坏");
    const std::optional<size_t> group = GroupOf(file.key);
    if (!group) return;
    const char* line = *group == 0 ? "年度资源文件丢失" : *group == 1 ? "计时器资源文件丢失" : "关卡1资源文件丢失";
    LogError("{}{}", line, folder + file.key);
  }

 private:
  void MonthCounted(const std::string& month, const File& file, bool arrived, int c, bool complete) const {
    if (fresh) {
      arrived ? Log("下载{}月关卡1资源数量:  {}", month, c) : Log("更新{}月关卡1资源数量:  {}", month, c);
      if (complete && arrived) Log("{}月关卡1下载完成=========================", month);
      return;
    }
    // Only the month's name is passed in, so its group is found again from its place in `months`,
    // past the two groups that come first.
    const size_t group = std::ranges::find(months, month) - months.begin() + 2;
    if (arrived) {
      Log("{}月关卡1下载资源数量:  {}", month, c);
    } else {
      Log("{}月关卡1有游戏缓存==============={}", month, file.key);
      Log("alreadyLoadSize={}====allSize={}", alreadyLoadSize, allSize);
      Log("{}关卡1资源数量:  {}", month, c);
      Log("{}", GroupJson(group).Dump());
      MarkLines(group);
    }
    if (complete && arrived) Log("关卡1下载完成=========================");
  }

  // A group's key count, mark count and whether every mark so far is set. The year's lines name the cartoons' group.
  void MarkLines(size_t group) const {
    const auto& marks = this->marks[group];
    const size_t keys = groups[group].size();
    const char* all = std::ranges::all_of(marks, [](const auto& mark) { return mark.second; }) ? "True" : "False";
    if (group >= 2) {
      Log("dicForVersion_cur.dictionarys.Count=={}", keys);
      Log("dicForVersion_cur.fileNameAndPath.Count=={}", marks.size());
      Log("AllDone(dicForVersion_cur.fileNameAndPath)=={}", all);
    } else {
      Log(" dicForLevelCartoon.dictionarys.Count={}", keys);
      Log("  dicForLevelCartoon.fileNameAndPath.Count={}", marks.size());
      Log("AllDone(dicForLevelCartoon.fileNameAndPath)={}", all);
    }
  }

  // The group as the resume record holds it, with this pass's counters.
  Json GroupJson(size_t group) const {
    // The shape is that of SaveJson()'s groups, but the numbers come from what this pass has
    // counted so far and not from the job's marks.
    Json::Object marks, table;
    int64_t size = 0;
    for (const std::string& key : groups[group]) {
      const auto file = std::ranges::find(files, key, &File::key);
      if (file == files.end()) continue;
      size += file->size;
      table.emplace_back(key, Json::Object{{"url", file->url}, {"size", file->size}});
    }
    for (const auto& [key, done] : this->marks[group]) marks.emplace_back(key, done);
    return Json::Object{{"alreadyLoadNum", counted[group]},
                        {"allNum", groups[group].size()},
                        {"alreadyLoadSize", countedSize[group]},
                        {"allSize", size},
                        {"fileNameAndPath", marks},
                        {"dictionarys", table}};
  }

  std::optional<size_t> GroupOf(const std::string& key) const {
    for (size_t group = 0; group < groups.size(); ++group) {
      // The first group that lists the key wins, so a file counts for one group only.
      if (std::ranges::find(groups[group], key) != groups[group].end()) return group;
    }
    return std::nullopt;
  }

  // This has to stay ahead of counted, countedSize and marks. Members are initialised in the order
  // of their declaration, and those three take their lengths from it.
  std::vector<std::vector<std::string>> groups;
  std::vector<std::string> months;
  std::vector<int> counted;
  std::vector<int64_t> countedSize = std::vector<int64_t>(groups.size());
  std::vector<std::map<std::string, bool>> marks = std::vector<std::map<std::string, bool>>(groups.size());
  std::string folder;
  int64_t alreadyLoadSize = 0, allSize = 0;
  size_t allCount = 0;
  std::vector<File> files;
  bool fresh = false;
};

}  // namespace

void NetWorkLoadChineseCharacter::Group::Add(Manifest& manifest, const std::string& key, FileRecord& record) {
  manifest.Add(key, record);
  // A refused key stays out of the group, and a repeated one is listed once. Every key of a group
  // is therefore in the manifest, which SaveJson() relies on.
  if (manifest.Has(key) && std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
}

Routine NetWorkLoadChineseCharacter::Load() {
  bar.Attach(node());
  Log("versionName ={}, themeId={}", std::string_view(main.versionName), std::string_view(main.themeId));
  co_await Request();
}

bool NetWorkLoadChineseCharacter::monthResume() {
  const std::string& month = main.monthMax;
  // substr(4) throws on text shorter than four characters, so the month is cut only from text of
  // exactly six. Anything else gives an empty text, which is to fail as a number.
  const auto year = ParseInt(month.substr(0, 4)), number = ParseInt(month.size() == 6 ? month.substr(4) : "");
  if (!year || !number || *number < 1 || *number > kLastMonth) {
    ErrorQuit(kBadData);
    return false;
  }
  // The list runs from the newest month back to September. "202403" gives 202403, 202402, 202401,
  // 202312, 202311, 202310 and 202309, while "202310" gives 202310 and 202309.
  currmonthList.clear();
  if (*number < kSchoolYearStart) {
    for (int k = *number; k >= 1; --k) currmonthList.push_back(fmt::format("{}{:02}", *year, k));
    for (int k = kLastMonth; k >= kSchoolYearStart; --k) currmonthList.push_back(fmt::format("{}{:02}", *year - 1, k));
  } else {
    for (int k = *number; k >= kSchoolYearStart; --k) currmonthList.push_back(fmt::format("{}{:02}", *year, k));
  }
  for (const std::string& each : currmonthList) Log("当前月号集合===={}", each);
  return true;
}

Routine NetWorkLoadChineseCharacter::Request() {
  // On false the quit dialog is already up, so there is nothing left to report.
  if (!monthResume()) co_return;
  co_await WaitForToken();
  themeIds = ParkThemes(main);
  // The host's values are encoded; the list's commas are the server's own syntax.
  const std::string query = "?version=" + PercentEncode(main.versionName) + "&themeId=" + PercentEncode(main.themeId) +
                            "&stageMonth=" + PercentEncode(main.monthMax) + "&themeIdList=" + Join(themeIds, ",");
  const std::string url = Defines::BaseUrl() + Defines::CNWResourceDownloadsNew + query;
  Log("获取汉字乐园数据,传给服务端的参数==========={}", url);
  // The query travels twice, in the address and as the body of the post.
  const HttpReply answer = co_await KivTool::Post(url, query);
  if (!answer.ok()) {
    LogError("汉字乐园改版数据异常==>{}", answer.body);
    co_return ErrorQuit(kBadData);
  }
  Log("返回的参数\n{}", answer.body);
  if (!EnterGameInfo(answer.body)) co_return;
  co_await EndOfFrame();
  co_await Download();
}

bool NetWorkLoadChineseCharacter::EnterGameInfo(const std::string& reply) {
  auto envelope = ReadJson<GameJsonModel>(reply, JsonReader::General);
  if (!envelope || envelope->data.absent) return ErrorQuit("网络数据异常(Title)"), false;
  ResData& data = envelope->data;
  // The list is only tested for being there. What follows reads the month cartoons and the annual
  // resource instead.
  if (data.gameDetailsVOList.isNull()) return ErrorQuit("网络数据异常(Content1)"), false;

  LevelProgress& progress = levelProgress;
  progress.CurrMonthList.clear();
  std::vector<model::ChineseCharactermonthCartoon> matched;
  // The months drive the outer loop, so `matched` runs from the newest month back, whatever order
  // the server used. One month can match several records, one for each theme, but enters
  // CurrMonthList once.
  for (const std::string& month : currmonthList) {
    for (const auto& record : data.monthCartoonList) {
      if (record.levelMonth != month) continue;
      if (std::ranges::find(progress.CurrMonthList, month) == progress.CurrMonthList.end()) {
        progress.CurrMonthList.push_back(month);
        Log("履历月号={},关卡月号={}", month, std::string_view(record.levelMonth));
      }
      // This is a copy, and ReadManifests() writes the local paths into it, not into the reply.
      matched.push_back(record);
    }
  }
  pathFile = Tools::path(main.versionName + "/" + main.themeId + "/");
  // The three maps belong to Main and are filled month by month, so entries of an earlier load
  // would otherwise remain among the new ones.
  main.monthCartoonList.clear();
  main.monthCartoonlevel2List.clear();
  main.monthCartoonlevel3List.clear();
  Log("下载的关卡长度===={}", matched.size());
  if (matched.empty()) {
    LogError("下载的关卡长度==");
    Loader::ErrorQuit(kNoAdventure);
    return false;
  }

  progress.chinesetoday = data.today;
  // The chosen month and its day are stored apart for each webID, edition and theme.
  const std::string prefix = main.webID + main.versionName + main.themeId;
  const std::string dayKey = prefix + "chinesesystime2", monthKey = prefix + "chinesecurrmonth2";
  const std::string stored = Prefs().GetString(monthKey, "");
  const bool sameDay = Prefs().Has(dayKey) && Prefs().GetString(dayKey) == std::string(data.today);
  // A stored month that the map no longer lists would open it on nothing.
  if (sameDay && std::ranges::find(progress.CurrMonthList, stored) != progress.CurrMonthList.end()) {
    progress.ChineseCharacter_CurrMonth = stored;
  } else {
    // The front is the newest month that has a record. It is taken on a new day, on a first visit,
    // and when the stored month is no longer listed.
    progress.ChineseCharacter_CurrMonth = progress.CurrMonthList.front();
    Prefs().SetString(monthKey, progress.ChineseCharacter_CurrMonth);
  }
  // The list ends with the school year's September: for "202403" that is "202309", so the year is
  // "2023" although the newest month lies in 2024.
  currYear = progress.currYear = currmonthList.back().substr(0, 4);
  // The day is written only after `sameDay` has been worked out from the stored one.
  Prefs().SetString(dayKey, Tools::GetSystemDate());

  // Its answer comes in a later frame, once the month records are there.
  GetDetails();
  if (!ReadManifests(data, matched)) return false;
  main.curr_quesType = "18";
  return true;
}

bool NetWorkLoadChineseCharacter::ReadManifests(const ResData& data,
                                                std::vector<model::ChineseCharactermonthCartoon>& matched) {
  manifest = Manifest(pathFile);
  resumeFromPoint = {};
  LevelProgress& progress = levelProgress;

  // The year's files, of every year; the school year's records go to the map.
  auto years = Parsed<JsonList<model::AnnualResource>>(data.annualResource);
  // A missing annual resource is logged and no more, and the months still load without it.
  if (!years) LogError("年度资源未上传,列表为空");
  bool schoolYear = false;
  if (years) {
    for (model::AnnualResource& year : *years) {
      // Of several records for the school year the first one counts. Files are entered for every
      // year, but only this record goes on to LevelProgress.
      const bool first = year.year == currYear && !schoolYear;
      for (FileRecord* file : {static_cast<FileRecord*>(&year.backGround1), static_cast<FileRecord*>(&year.backGround2),
                               static_cast<FileRecord*>(&year.yearResource)}) {
        if (file->url.isNull()) continue;
        // The key carries the year, so pictures of one name from two years stay apart.
        resumeFromPoint.dicForVersion_year.Add(
            manifest, fmt::format("year_{}_ChineseCharacter_{}", std::string_view(year.year), file->name), *file);
      }
      if (!first) continue;
      schoolYear = true;
      progress.chinesecopyright = year.annualCopyright;
      if (const auto words = ParseInt(year.wordNumber)) {
        progress.curr_AllWrods = *words;
      } else {
        LogError("当前年度汉字总数=={}", std::string_view(year.wordNumber));
      }
      // These copies come after the loop above, because Add() writes the local paths into the
      // year's record. Download() unpacks `res` only when it has such a path.
      progress.kuang = year.backGround1;
      progress.achievementBG = year.backGround2;
      progress.res = year.yearResource;
    }
  }

  // A theme that is no number has no months.
  const auto mainTheme = ParseInt(main.themeId);
  if (!mainTheme) return ErrorQuit(kBadData), false;
  // Gives nullopt for a level beyond the list as well as for a theme that is no number, so such a
  // level matches no record below.
  const auto themeOf = [this](size_t level) {
    return level < themeIds.size() ? ParseInt(themeIds[level]) : std::nullopt;
  };
  for (size_t j = 0; j < matched.size(); ++j) {
    auto& record = matched[j];
    const std::string month = record.levelMonth;
    if (record.themeId == *mainTheme) {
      Group group;
      model::ChineseCharactermonthCartoon month_record;
      if (auto badges = Parsed<JsonList<model::ImageFile>>(record.badgeList)) {
        for (size_t i = 0; i < badges->size(); ++i) {
          model::ImageFile& badge = (*badges)[i];
          if (badge.url.isNull()) continue;
          // Add() comes before the copy into month_record, so that the copy carries the local
          // path. The background, cartoon and package below keep the same order.
          group.Add(manifest, fmt::format("Level1_{}_ChineseCharacter_Badge_{}", i, badge.name), badge);
          month_record.badgelist.push_back(badge);
        }
      }
      if (auto background = Parsed<model::ImageFile>(record.chineseBackgroundList);
          background && !background->url.isNull()) {
        group.Add(manifest, fmt::format("Level1_{}_ChineseCharacter_chinesebg_{}", j, background->name), *background);
        month_record.chineseBackgroundimg = *background;
      }
      if (!record.levelCartoon.url.isNull()) {
        // The cartoon goes into the group that all months share, not into the month's own, and so
        // it is fetched ahead of the months' files.
        resumeFromPoint.dicForLevelCartoon.Add(
            manifest, fmt::format("Level1_{}_ChineseCharacter_dicForLevelCartoon_{}", month, record.levelCartoon.name),
            record.levelCartoon);
        month_record.levelCartoon = record.levelCartoon;
      }
      if (!record.stageNumList.empty()) {
        if (auto stages = Parsed<JsonList<model::ChineseCharacterguideStageNum>>(record.stageNumList)) {
          month_record.guideStageNum = *stages;
        }
      }
      if (!record.levelRes.empty()) {
        auto package = Parsed<model::Resource>(record.levelRes);
        // Empty text means a month without a package, which is allowed. Text that cannot be read
        // as one ends the load, unlike unreadable badges, background or stages, which are passed
        // over.
        if (!package) return ErrorQuit(kBadData), false;
        group.Add(manifest, fmt::format("Level1_ChineseCharacter_levelRes_{}", package->name), *package);
        month_record.monthlevelRes = *package;
      }
      month_record.version = record.version;
      month_record.themeId = record.themeId;
      month_record.levelMonth = record.levelMonth;
      month_record.directUnlock = record.directUnlock;
      month_record.stage = record.stage;
      month_record.scheduleUnlock = record.scheduleUnlock;
      main.monthCartoonList[month] = month_record;
      const auto has = [&](const auto& each) { return each.first == month; };
      if (std::ranges::none_of(resumeFromPoint.dic_Cur, has))
        resumeFromPoint.dic_Cur.emplace_back(month, std::move(group));
      continue;
    }
    // Records of the other two themes give only their cartoon. With edition "6", theme 144 stands
    // at index 1, so its key for March 2024 begins with "Level2_202403_".
    for (const size_t level : {size_t{1}, size_t{2}}) {
      if (!themeOf(level) || record.themeId != *themeOf(level) || record.levelCartoon.url.isNull()) continue;
      const std::string key =
          fmt::format("Level{}_{}_ChineseCharacter_dicForLevelCartoon_{}", level + 1, month, record.levelCartoon.name);
      // The first record to give this key stays in the map of its level, and a repeat is dropped.
      if (manifest.Has(key)) continue;
      resumeFromPoint.dicForLevelCartoon.Add(manifest, key, record.levelCartoon);
      (level == 1 ? main.monthCartoonlevel2List : main.monthCartoonlevel3List)[month] = record.levelCartoon;
    }
  }

  // A name or year that leads out of the park's folder would have files written and deleted elsewhere.
  // The bundle folders are named by months and a year of our own list, which are digits.
  if (!manifest.isSafe()) {
    // The flag is read once, after all entries, because a refused key does not stop the passes
    // above.
    return ErrorQuit(kBadData), false;
  }
  // Without the school year the map opens with nothing of it; a listed month without a record of the main theme
  // has the map's own dialog when it is chosen.
  Log("文件总大小约为{},总数量为{}", Tools::FormatBytes(manifest.totalSize()), manifest.files().size());
  return true;
}

void NetWorkLoadChineseCharacter::GetDetails() const {
  // The routine started below adds to this sum, so it has to begin at 0.
  levelProgress.finishWords = 0;
  Json::Array list;
  // A theme that is no number is sent as 0, which keeps the list's length and order.
  for (const std::string& theme : themeIds) list.emplace_back(ParseInt(theme).value_or(0));
  const Json body = Json::Object{{"version", main.versionName}, {"themeId", main.themeId}, {"themeIdList", list}};
  Log("获取汉字详情列表==========={}{}{}", Defines::BaseUrl(), Defines::WordGameDetails, body.Dump());
  // Started on HttpRequest and not on this loader, because the answer may come after the map has
  // opened.
  HttpRequest::Instance().StartRoutine(WordDetails(body.Dump(), levelProgress.CurrMonthList));
}

std::string NetWorkLoadChineseCharacter::PackageFolder(const std::string& label) const {
  const std::string base = fmt::format("ChineseCharacter/{}/{}", main.versionName, main.themeId);
  // For edition "6", theme "143" and label "202403" the folder is "ChineseCharacter/6/143/202403/"
  // below the package root.
  return Tools::ABPackOutPutPath(label.empty() ? base + "/BdageRes" : base + "/" + label + "/");
}

Routine NetWorkLoadChineseCharacter::Download() {
  Log("进入成长乐园列表");
  // The map starts loading ahead of the downloads but is held. SliderComplete() is the only place
  // that releases it, so after a failure it stays closed.
  async = LoadScene(kMap).Hold();

  const std::string recordPath = ResumeJsonPath(pathFile);
  // Only whether the record has text matters here. Its contents are not read back.
  const auto text = co_await OnWorker([recordPath] { return ReadFile(recordPath); });
  // A record that is empty counts as none.
  const bool recorded = text && !text->empty();
  recorded ? Log("文件有变化,需要下载") : Log("无本地文件,需要下载");

  Order order{.manifest = manifest, .policy = recorded ? Policy::Checked : Policy::Present};
  order.archiveRequired = true;
  order.absentArchive = "没有压缩包路径++";
  // PassLog reads meaning from these positions: the year first, the level cartoons second, then
  // the months in the order of CurrMonthList.
  order.groups = {resumeFromPoint.dicForVersion_year.keys, resumeFromPoint.dicForLevelCartoon.keys};
  for (const std::string& month : levelProgress.CurrMonthList) {
    const auto found =
        std::ranges::find_if(resumeFromPoint.dic_Cur, [&](const auto& each) { return each.first == month; });
    // A month without files still gets an empty group. Leaving it out would shift the later
    // groups, and their lines would name the wrong month.
    order.groups.push_back(found == resumeFromPoint.dic_Cur.end() ? std::vector<std::string>{} : found->second.keys);
  }
  // Three of the order's callbacks use the same counters, and they share ownership because the
  // order is moved into the job.
  const auto log = std::make_shared<PassLog>(order.groups, levelProgress.CurrMonthList, manifest, !recorded);
  order.onCounted = [this, log](const File& file, bool arrived) {
    log->Counted(file, arrived);
    bar.Show(log->progress());
  };
  order.onLost = [log](const File& file, bool missing) { log->Lost(file, missing); };
  // The fresh pass stops after a month while the quit dialog has stopped the clock.
  order.holdAfter = [log, recorded, told = std::make_shared<std::optional<size_t>>()](size_t group) {
    // `told` remembers the last group, so being asked about it again does not repeat its line.
    if (*told != group) {
      *told = group;
      log->GroupEnded(group);
    }
    // Groups 0 and 1 never hold the pass, nor does any group when a resume record was found.
    return !recorded && group >= 2 && Get<Clock>().timeScale == 0;
  };
  // Both passes show the bar from their start, also when every file is there already.
  bar.Show({});
  if (recorded) {
    Log("检查文件完整性");
  } else {
    Log("开始下载======");
    Log("alreadyLoadSize======0");
  }
  // onUnpacked holds this map by reference, as onFailure does `failure`. Both are declared ahead
  // of the job and so outlive it.
  std::map<std::string, std::string> labels;  // By package folder.
  const auto unpack = [&](std::string_view path, const std::string& label) {
    order.packages.push_back({std::string(WithoutPrefix(path, "file://")), PackageFolder(label)});
    labels[order.packages.back().folder] = label;
  };
  if (!levelProgress.res.localPath.empty()) unpack(levelProgress.res.localPath, currYear);
  for (const std::string& month : levelProgress.CurrMonthList) {
    const auto record = main.monthCartoonList.find(month);
    if (record != main.monthCartoonList.end() && !record->second.monthlevelRes.localPath.empty()) {
      unpack(record->second.monthlevelRes.localPath, month);
    }
  }
  order.onUnpacked = [this, &labels](const Package& package, bool unpacked) {
    Log("versionName={},themeid={},{}月动画开始解压 ,{}\")", std::string_view(main.versionName),
        std::string_view(main.themeId), labels[package.folder], unpacked ? "解压反馈成功" : "解压反馈失败");
  };
  std::optional<std::string> failure;
  order.onFailure = [&failure](FileFailure kind, const std::string&) {
    // The first failure that is not a transfer chooses the dialog's text. Transfer failures leave
    // it unset, and the default text at the end then serves.
    if (kind == FileFailure::Transport || failure) return;
    failure = kind == FileFailure::NoArchive ? "网络数据异常086" : "文件损坏070";
  };
  // A failed transfer stops the bar where it stands.
  order.onProgress = [this](Progress progress) {
    // Ordinary movement of the bar comes from onCounted, so progress that is not halted is ignored
    // here.
    if (progress.halted) bar.Show(progress);
  };
  order.texts.verifying = "检查";
  order.texts.verified = order.texts.repaired = "所有资源加载成功";

  Job job(std::move(order));
  if (recorded) {
    // The first file that a month lacks.
    co_await job.Plan();
    // This only writes log lines, at most one for each month. A key that has no mark counts as
    // lacking, just like one marked false.
    for (const auto& [month, group] : resumeFromPoint.dic_Cur) {
      const auto lacking = std::ranges::find_if(
          group.keys, [&](const std::string& key) { return !job.marks().contains(key) || !job.marks().at(key); });
      if (lacking != group.keys.end()) LogError("不包含文件{}", pathFile + *lacking);
    }
  }
  co_await job.Fetch();
  // The record is saved before Finish(), so it is written even when Finish() then fails. The next
  // start finds it and takes the Checked policy.
  co_await SaveJson(job);
  if (!co_await job.Finish()) co_return ErrorQuit(failure.value_or("文件损坏070"));
  Log("全部资源解压成功");
  SliderComplete();
}

Routine NetWorkLoadChineseCharacter::SaveJson(const Job& job) {
  const auto group = [&](const Group& each) {
    Json::Object marks, table;
    int done = 0;
    int64_t doneSize = 0, size = 0;
    for (const std::string& key : each.keys) {
      // The search cannot miss, since Group::Add() lists only keys that the manifest has. That is
      // why `file` is used below without a test.
      const auto file = std::ranges::find(manifest.files(), key, &File::key);
      if (job.marks().contains(key)) marks.emplace_back(key, job.marks().at(key));
      const bool isDone = job.marks().contains(key) && job.marks().at(key);
      // With files of 100 and 300 bytes of which only the first is marked done, the group records
      // 1 of 2 files and 100 of 400 bytes.
      done += isDone;
      doneSize += isDone ? file->size : 0;
      size += file->size;
      table.emplace_back(key, Json::Object{{"url", file->url}, {"size", file->size}});
    }
    return Json::Object{{"alreadyLoadNum", done}, {"allNum", each.keys.size()}, {"alreadyLoadSize", doneSize},
                        {"allSize", size},        {"fileNameAndPath", marks},   {"dictionarys", table}};
  };
  Json::Object months;
  for (const auto& [month, each] : resumeFromPoint.dic_Cur) months.emplace_back(month, group(each));
  const Json record = Json::Object{{"dicForVersion_year", group(resumeFromPoint.dicForVersion_year)},
                                   {"dicForLevelCartoon", group(resumeFromPoint.dicForLevelCartoon)},
                                   {"dic_Cur", months}};
  const std::string text = record.Dump(4);
  // The text is copied into the worker's function, so it is still there for the log line. A failed
  // save is logged and the load goes on.
  const Result<> saved = co_await OnWorker([path = ResumeJsonPath(pathFile), text] { return WriteFile(path, text); });
  saved ? Log("断点记录Json文件保存成功\n{}", text) : LogError("{}", saved.failure().reason);
}

void NetWorkLoadChineseCharacter::SliderComplete() {
  bar.Complete();
  // The quit dialog may have stopped the clock, and the map must not open with time standing
  // still.
  SetTimeScale(1);
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, kMapTime);
  // This comes last, so that the bar, the clock and the play time are settled before the map takes
  // over.
  async.Release();
}

}  // namespace tumbo
