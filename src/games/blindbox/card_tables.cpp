/*
 * Turns the child's course record and the shared, card and draw records into the lookup tables of
 * the blind-box screen, and works out from them what a draw gives, how a grid page is laid out and
 * what the pop-up says. PublicDataHandling goes first, because the user's months, label pictures
 * and card kinds it stores steer how CardDataHandling groups the cards. EditionDataConversion then
 * orders the editions gathered there, while DrawRule needs both those groups and the counts from
 * DrawNumberDataHandling. Month groups are keyed by edition and month, such as "4_202502", and
 * label groups by the label with a trailing underscore.
 */
#include "games/blindbox/card_tables.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace tumbo::blindbox {
namespace {

// Handed back to the caller as error texts. Their last three digits match the numbers in the log
// lines, so a report leads back to its check.
constexpr char kBadHistory[] = "网络数据错误083";
constexpr char kBadCard[] = "网络数据错误076";
constexpr char kAllLabelPicture[] = "Image/BlindBox/All.png";
constexpr int kBadgeCeiling = 100;
// Edition 4 changed its challenge weeks from this month on.
constexpr int kWeeklyFrom = 202502;

// Naming the type, as in Holds<std::string>, lets a value that merely converts to the element type
// be passed; deduction needs both arguments to agree.
template <class T>
bool Holds(const std::vector<T>& list, const T& value) {
  return std::ranges::find(list, value) != list.end();
}

// Unreadable text becomes -1. Such a card still joins its month group, but CardDataHandling keeps
// it out of the label groups, which are sorted by this number.
int64_t MonthInfoOf(std::string_view text) { return ParseLong(text).value_or(-1); }

CardRecord RecordOf(const model::BlindBoxCardData& card) {
  return {.id = card.id,
          .Version = card.version,
          .Month = card.cardMonth,
          .cardType = card.cardType,
          .cardVideoPath = card.cardVideoObject.localPath,
          .fieldText = card.fieldText,
          .monthInfo = MonthInfoOf(card.monthInfo),
          .cardPicPath = card.cardPicObject.localPath,
          .cardFrontPath = card.cardFrontObject.localPath,
          .cardNum = card.cardNum};
}

// The first card with an id wins within a group; a later one is dropped even if its count differs.
// The check is per group, so one card can sit under several labels.
void AddOnce(CardInformation& group, const model::BlindBoxCardData& card) {
  if (std::ranges::none_of(group, [&](const CardRecord& each) { return each.id == card.id; })) {
    group.push_back(RecordOf(card));
  }
}

// Later entries of a name are left out, as a repeated background is.
void MapFirst(InsertionMap<std::string>& map, const std::string& key, const std::string& value) {
  if (!map.Has(key)) map[key] = value;
}

}  // namespace

// Editions are keyed "1" to "9" in the order of the names, so inserting a name in the middle
// renumbers those after it. CardDataHandling also uses these keys as the list of known editions.
CardTables::CardTables() {
  const char* names[] = {"Avel版",  "Corla版",  "Dessa版", "Emvo版", "Fimra版",
                         "Gelvo版", "Hestra版", "Ilvo版",  "Jorva版"};
  for (int edition = 1; const char* name : names) AllEdition[std::to_string(edition++)] = name;
  // The kinds must exist as keys before their pictures arrive: CardDataHandling loops over them
  // and files no card of an absent kind.
  for (const char* kind : {kOrdinaryCard, kFullAttendanceCard, kEventCard, kAllRightCard}) AllCardTypePath[kind] = "";
}

bool CardTables::IsUsersMonth(const std::string& versionMonth) const { return Holds(_versionMonthList, versionMonth); }

// An entry of the wrong shape ends the function at once, before the opening month and the media
// are set. An edition or month that is not a number only records the error, and the rest still
// loads.
std::optional<std::string> PublicDataHandling(CardTables& tables, const ChildCourse& child, const ResData& shared) {
  std::optional<std::string> error;
  for (const std::string& entry : Split(child.history, ',')) {
    if (entry.empty()) continue;
    // Kept raw and before the checks, so repeated months are in this list too.
    tables.versionMonthBasicIdSynthIdList.push_back(entry);
    const std::vector<std::string> parts = Split(entry, '_');
    if (std::ranges::any_of(parts, &std::string::empty)) {
      LogError("errorData083 = {}", child.history);
      return kBadHistory;
    }
    if (parts.size() < 2) {
      LogError("error083 = {}", "an entry without a month");
      LogError("errorData083 = {}", child.history);
      return kBadHistory;
    }
    const std::string versionMonth = parts[0] + "_" + parts[1];
    // A repeated month keeps the ids of its first entry. The length check comes after this, so
    // "4_202502" passes once "4_202502_17_90" has been read.
    if (tables.IsUsersMonth(versionMonth)) continue;
    if (parts.size() < 4) {
      LogError("error083 = {}", "an entry of fewer than four parts");
      LogError("errorData083 = {}", child.history);
      return kBadHistory;
    }
    // These three lists grow together, so one index means the same entry in each.
    tables._versionMonthList.push_back(versionMonth);
    tables._versionList.push_back(parts[0]);
    tables._MonthList.push_back(parts[1]);
    tables._basicIdList[versionMonth] = parts[2];
    tables._synthIdList[versionMonth] = parts[3];
    const auto version = ParseInt(parts[0]), month = ParseInt(parts[1]);
    if (!version || !month) {
      LogError("errorData083 = {}", child.history);
      LogError("errorData083 = {}", versionMonth);
      error = kBadHistory;
      continue;
    }
    // A newer edition brings its own month even if that is smaller: after "3_202512", "4_202501"
    // gives 4 and 202501. Months are compared only within one edition.
    if (*version > tables.MostNewVersion) {
      tables.MostNewVersion = *version;
      tables.MostNewMonth = *month;
    } else if (*version == tables.MostNewVersion && *month > tables.MostNewMonth) {
      tables.MostNewMonth = *month;
    }
  }

  tables.InitVersion = tables.MostNewVersion;
  tables.InitMonth = tables.MostNewMonth;
  if (child.isAppOrGame == "1") {
    const auto version = ParseInt(child.courseVersion), month = ParseInt(child.courseMonth);
    // Both must parse, so that an edition from the course is not paired with a month from the
    // history.
    if (version && month) {
      tables.InitVersion = *version;
      tables.InitMonth = *month;
    }
  } else if (child.isAppOrGame != "0") {
    LogError("isAppOrGame数据丢失");
  }

  // Sorting first sets the order in which labels are entered, and which of two titles with the
  // same resource supplies the picture.
  for (const model::BlindBoxPublicData& title : SortedTitles(shared.titleList)) {
    // Must be read before the next line, which creates the entry.
    const bool isNew = !tables.BlindBoxLabelPaths.Has(title.backVersion);
    InsertionMap<std::string>& labels = tables.BlindBoxLabelPaths[title.backVersion];
    if (isNew) labels[kAllLabel] = kAllLabelPicture;
    MapFirst(labels, title.resource, title.titlePicObject.localPath);
  }
  for (auto& [edition, labels] : tables.BlindBoxLabelPaths) {
    // One title plus the "all" label makes two entries, and "all" goes; with two titles there are
    // three, and it stays.
    if (labels.size() <= 2) labels.Erase(kAllLabel);
  }
  for (const model::BlindBoxPublicData& back : shared.backGroundList) {
    const std::string versionMonth = back.backVersion + "_" + back.backMonth;
    if (tables.BlindBoxBack.Has(versionMonth)) Log("盲盒背景重复===={}", versionMonth);
    MapFirst(tables.BlindBoxBack, versionMonth, back.resourceImageObject.localPath);
  }
  // Here the last picture of a kind wins, unlike the tables filled through MapFirst, since it has
  // to replace the empty path set by the constructor.
  for (const model::BlindBoxPublicData& back : shared.backPicList) {
    tables.AllCardTypePath[back.cardType] = back.resourceImageObject.localPath;
  }
  for (const auto& item : shared.animationList)
    MapFirst(tables.BlindBoxAnim, item.cartoonName, item.resourceZipObject.localPath);
  for (const auto& item : shared.picList)
    MapFirst(tables.BlindBoxImage, item.picName, item.resourceImageObject.localPath);
  for (const auto& item : shared.apList)
    MapFirst(tables.BlindBoxAudio, item.audioName, item.resourceSoundObject.localPath);
  return error;
}

// Neighbours swap only when both numbers parse, so 2, 1, x becomes 1, 2, x, while 3, x, 1 stays.
// That is no consistent ordering for std::sort, which must not replace the loops. Writing pass + 1
// avoids unsigned wrap-around on an empty list.
std::vector<model::BlindBoxPublicData> SortedTitles(std::vector<model::BlindBoxPublicData> titles) {
  for (size_t pass = 0; pass + 1 < titles.size(); ++pass) {
    for (size_t i = 0; i + 1 < titles.size() - pass; ++i) {
      const auto left = ParseInt(titles[i].sor), right = ParseInt(titles[i + 1].sor);
      if (left && right && *left > *right) std::swap(titles[i], titles[i + 1]);
    }
  }
  return titles;
}

// Can run again after a save: both groupings are rebuilt, while the edition and label lists only
// gain what they lack. A bad card returns early, with the label groups still empty.
std::optional<std::string> CardDataHandling(CardTables& tables, const ResData& catalogue) {
  auto& byMonth = tables.BlindBoxVersionMonthPath.Version_Month;
  auto& byLabel = tables.BlindBoxLabelPath.Label;
  byMonth.Clear();
  byLabel.Clear();
  // With kinds as the outer loop, a month group holds its cards kind by kind, in catalogue order
  // within each.
  for (const auto& [kind, back] : tables.AllCardTypePath) {
    for (const model::BlindBoxCardData& card : catalogue.cardGameList) {
      if (!tables.AllEdition.Has(card.version) || !ParseInt(card.version) || !ParseInt(card.cardMonth)) {
        LogError("error076 = {}_{}", std::string_view(card.version), std::string_view(card.cardMonth));
        return kBadCard;
      }
      if (card.cardType == kind) AddOnce(byMonth[card.version + "_" + card.cardMonth], card);
    }
  }

  // Limits the labels offered to those of the opening edition; the label groups below still take
  // cards of other editions.
  const InsertionMap<std::string> offered =
      tables.BlindBoxLabelPaths.Get(std::to_string(tables.InitVersion), InsertionMap<std::string>());
  for (const model::BlindBoxCardData& card : catalogue.cardGameList) {
    if (!tables.BlindBoxLabelPaths.Has(card.version) || !ParseInt(card.version)) continue;
    if (!Holds<std::string>(tables.VersionsString, card.version) && tables.AllEdition.Has(card.version)) {
      tables.VersionsString.push_back(card.version);
    }
    // Tested after the edition is listed, so an edition in which the child owns nothing can still
    // be chosen.
    const bool counts = card.cardNum != 0 && ParseLong(card.monthInfo).has_value() &&
                        tables.IsUsersMonth(card.version + "_" + card.cardMonth);
    if (!counts) continue;
    // A card with fieldText "x,y" lands in three groups: the "all" one, "x_" and "y_".
    std::vector<std::string> labels{kAllLabel};
    for (std::string& label : Split(card.fieldText, ',')) labels.push_back(std::move(label));
    for (const std::string& label : labels) {
      if (offered.Has(label) && !Holds(tables.BlindBoxLabels, label)) tables.BlindBoxLabels.push_back(label);
      AddOnce(byLabel[label + "_"], card);
    }
  }
  if (tables.BlindBoxLabels.size() == 2 && Holds<std::string>(tables.BlindBoxLabels, kAllLabel)) {
    std::erase(tables.BlindBoxLabels, kAllLabel);
  }
  for (auto& [label, group] : byLabel) {
    // Highest month first; being stable, the sort keeps catalogue order within a month.
    std::ranges::stable_sort(group, std::ranges::greater(), &CardRecord::monthInfo);
  }
  return std::nullopt;
}

// Clearing first keeps a repeated call from doubling the sums. Entries with the same key add up,
// and a negative obtainNum drops the whole entry, its other two numbers included.
void DrawNumberDataHandling(CardTables& tables, const ResData& draws) {
  tables.DrawCardNumber.Clear();
  tables.DrawCardMaxNum.Clear();
  tables.DrawCardReqNum.Clear();
  tables.DrawCardTotal = 0;
  for (const auto& list : draws.LotteryList) {
    for (const model::BlindBoxDrawNumberData& entry : list) {
      if (entry.obtainNum < 0) continue;
      const std::string key = entry.version + "_" + entry.monthInfo;
      tables.DrawCardNumber[key] += entry.obtainNum;
      tables.DrawCardMaxNum[key] += entry.maxNum;
      tables.DrawCardReqNum[key] += entry.reqNum;
      tables.DrawCardTotal += entry.obtainNum;
    }
  }
}

// Keys "4_202502", "3_202412" and "4_202501" give 3: 202412 and 4: 202501, 202502. A key whose two
// parts are not both numbers is skipped.
std::map<int, std::vector<int>> GameDataHandling(const InsertionMap<CardInformation>& tempGameData) {
  std::map<int, std::vector<int>> months;
  for (const auto& [key, group] : tempGameData) {
    const std::vector<std::string> parts = Split(key, '_');
    const auto edition = ParseInt(parts[0]);
    const auto month = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
    if (!edition || !month) continue;
    std::vector<int>& list = months[*edition];
    if (!Holds(list, *month)) list.push_back(*month);
  }
  for (auto& [edition, list] : months) std::ranges::sort(list);
  return months;
}

// Moves the wanted edition to the front, or the highest one if it is not listed; the others keep
// their order. From "2", "4", "3", asking for "3" gives "3", "2", "4", and asking for "9" gives
// "4", "2", "3".
void EditionDataConversion(CardTables& tables, const std::string& Version) {
  std::vector<std::string>& editions = tables.VersionsString;
  std::string first = Version;
  if (!Holds(editions, Version)) {
    // With no edition at all there is nothing to offer, and no made-up edition either.
    std::optional<int> newest;
    for (const std::string& edition : editions) {
      if (const auto number = ParseInt(edition)) newest = std::max(newest.value_or(*number), *number);
    }
    first = newest ? std::to_string(*newest) : "";
  }
  if (!first.empty()) {
    std::erase(editions, first);
    editions.insert(editions.begin(), first);
  }
  // Skips the same non-numbers as EditionOptions, so a dropdown index fits this list as well.
  tables.VersionsInt.clear();
  for (const std::string& edition : editions) {
    if (const auto number = ParseInt(edition)) tables.VersionsInt.push_back(*number);
  }
}

std::vector<std::string> EditionOptions(const CardTables& tables) {
  std::vector<std::string> options;
  for (const std::string& edition : tables.VersionsString) {
    if (ParseInt(edition)) options.push_back("· " + tables.AllEdition.Get(edition));
  }
  return options;
}

// Picks a group, then a card in it. Each group with a count above zero is equally likely, however
// high the count. The result holds a position in the group, not an id, so it is valid only while
// that group is unchanged.
DrawResult DrawRule(const CardTables& tables, const RandomBelow& random) {
  constexpr char kNoCards[] = "抱歉当前版本暂时没有卡牌";
  std::vector<std::string> granted;
  for (const auto& [key, count] : tables.DrawCardNumber) {
    if (count > 0) granted.push_back(key);
  }
  if (granted.empty()) return {.error = kNoCards, .log = "抱歉暂时没有卡牌080"};
  const std::string group = granted[random(static_cast<int>(granted.size()))];
  const CardInformation* cards = tables.BlindBoxVersionMonthPath.Version_Month.Find(group);
  const auto isOrdinary = [](const CardRecord& card) { return card.cardType == kOrdinaryCard; };
  if (!cards || std::ranges::none_of(*cards, isOrdinary)) {
    return {.error = kNoCards, .log = "抱歉" + group + "下暂时没有卡牌080"};
  }

  // Positions count cards of other kinds too: with ordinary cards at 0, 2 and 3 and only the one
  // at 2 not owned, missing holds just 2.
  std::vector<int> missing, ordinary;
  for (int i = 0; i < static_cast<int>(cards->size()); ++i) {
    if (!isOrdinary((*cards)[i])) continue;
    ordinary.push_back(i);
    if ((*cards)[i].cardNum == 0) missing.push_back(i);
  }
  const std::string edition = group.substr(0, group.find('_'));
  int owned = 0;
  for (const auto& [key, each] : tables.BlindBoxVersionMonthPath.Version_Month) {
    // Comparing the whole part before the underscore keeps edition "1" apart from "10".
    if (key.substr(0, key.find('_')) != edition) continue;
    for (const CardRecord& card : each) owned += card.cardNum;
  }
  // Counted before the draw, so a new card drawn now is still among the missing.
  const int haveNot = static_cast<int>(missing.size());
  // The first card of an edition is always the same one, so that every child starts the collection alike.
  std::vector<int> choices = owned == 0 ? std::vector<int>{0} : missing.empty() ? ordinary : missing;
  return {.drawn = Drawn{group, choices[random(static_cast<int>(choices.size()))], haveNot}};
}

// The index belongs to the group passed in; it does not carry over to the list from VisibleCards,
// where positions can shift.
std::optional<int> FirstMissing(const CardInformation& group, std::string_view kind) {
  for (int i = 0; i < static_cast<int>(group.size()); ++i) {
    if (group[i].cardType == kind && group[i].cardNum == 0) return i;
  }
  return std::nullopt;
}

CardInformation VisibleCards(const CardInformation& group) {
  CardInformation shown;
  for (const CardRecord& card : group) {
    if (card.cardType != kAllRightCard || card.cardNum >= 1) shown.push_back(card);
  }
  return shown;
}

// An owned card of a month outside the child's history stays face down.
bool IsFaceUp(const CardTables& tables, const CardRecord& card) {
  return card.cardNum >= 1 && tables.IsUsersMonth(card.Version + "_" + card.Month);
}

// For 18 cards, 8 cells and stored page 5, the last page is 2, the page is clamped to 2, and 2
// cells show in one row with only the up arrow.
GridPage PageOf(int cards, int cells, int stored) {
  // Also guards the divisions below against zero cells.
  if (cards <= 0 || cells <= 0) return {.lastPage = -1};
  GridPage grid;
  grid.lastPage = (cards + cells - 1) / cells - 1;
  grid.page = std::clamp(stored, 0, grid.lastPage);
  grid.showUp = grid.page != 0;
  grid.showDown = grid.page != grid.lastPage;
  // A full last page has remainder 0 and must show all cells: 16 cards in 8 cells give 8, not 0.
  grid.cellsShown = grid.page == grid.lastPage && cards % cells != 0 ? cards % cells : cells;
  grid.secondRow = grid.cellsShown > cells / 2;
  return grid;
}

// Counts of 0 and 1 give an empty text, and 100 is the first to become "99+".
std::string CountBadge(int count) {
  if (count >= kBadgeCeiling) return "99+";
  return count >= 2 ? std::to_string(count) : "";
}

// A waiting draw outranks the card tapped. A kind without a branch below keeps the default wording
// and an empty sound name.
PopupWording PopupFor(bool hasDraw, const std::optional<std::string>& kind, bool playedAgainToday) {
  if (hasDraw) return {"您有一张挑战卡待抽取!", "抽卡 >", "抽卡界面跳转弹窗提示音频"};
  PopupWording wording{"快去大挑战参赛获得卡片吧!", "去大挑战", ""};
  if (!kind) {
    wording.sound = "快去大挑战参赛获得卡片吧";
  } else if (*kind == kOrdinaryCard) {
    wording.sound = playedAgainToday ? "还要再玩一次吗" : "快去大挑战玩游戏赢卡片吧";
    if (playedAgainToday) wording.text = "还要再玩一次大挑战吗?";
  } else if (*kind == kAllRightCard) {
    wording.sound = "参与大挑战全都答对能获得这张卡";
  } else if (*kind == kFullAttendanceCard) {
    wording.sound = "坚持和Tumbo玩游戏就能获得这张卡";
  }
  return wording;
}

// Edition 4 gives "0" for 202501 and "1" from 202502 on; edition 3 gives "0" and others "1". An
// unreadable month gives an empty text whatever the edition.
std::string WeekOf(const std::string& version, const std::string& month) {
  const auto number = ParseInt(month);
  if (!number) return "";
  return (version == "4" && *number < kWeeklyFrom) || version == "3" ? "0" : "1";
}

}  // namespace tumbo::blindbox
