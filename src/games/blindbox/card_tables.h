// The blind box's rules: how the three replies become the tables that every page reads, which card a draw gives, how
// a grid pages its cards, and what the how-to-get pop-up says. Plain values and functions, with no engine.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/game_json_model.h"

namespace tumbo::blindbox {

// A map that keeps its keys in the order they were first given, as the pages rely on.
template <class V>
class InsertionMap {
 public:
  using Entry = std::pair<std::string, V>;

  V* Find(std::string_view key) {
    for (Entry& entry : entries) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  const V* Find(std::string_view key) const { return const_cast<InsertionMap*>(this)->Find(key); }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // Adds the key at the end when it is new.
  V& operator[](std::string_view key) {
    if (V* found = Find(key)) return *found;
    return entries.emplace_back(std::string(key), V{}).second;
  }
  V Get(std::string_view key, V fallback = {}) const {
    const V* found = Find(key);
    return found ? *found : fallback;
  }
  void Erase(std::string_view key) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.first == key; });
  }
  void Clear() { entries.clear(); }
  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : entries) keys.push_back(entry.first);
    return keys;
  }

 private:
  std::vector<Entry> entries;
};

inline constexpr char kOrdinaryCard[] = "普通卡";
inline constexpr char kFullAttendanceCard[] = "全勤卡";
inline constexpr char kEventCard[] = "活动卡";
inline constexpr char kAllRightCard[] = "全对卡";
inline constexpr char kAllLabel[] = "全部";

// One card of a group, as the catalogue gives it.
struct CardRecord {
  int id = 0;
  std::string Version, Month, cardType, cardVideoPath, fieldText;
  int64_t monthInfo = -1;  // When the child obtained it, in milliseconds; -1 when never.
  std::string cardPicPath, cardFrontPath;
  int cardNum = 0;
};
// A group of cards: a course month, or a label.
using CardInformation = std::vector<CardRecord>;

struct BlindBoxDiscriminatePaths {
  InsertionMap<CardInformation> Version_Month;  // By course month, "4_202409".
  InsertionMap<CardInformation> Label;          // By label and "_", owned cards only.
};

// What the screen builds from the replies. A save rebuilds the catalogue, so pages keep values, not references.
struct CardTables {
  CardTables();

  InsertionMap<std::string> AllEdition;
  InsertionMap<std::string> AllCardTypePath;
  std::vector<int> VersionsInt;
  std::vector<std::string> VersionsString;
  std::vector<std::string> BlindBoxLabels;
  InsertionMap<InsertionMap<std::string>> BlindBoxLabelPaths;
  InsertionMap<std::string> BlindBoxBack, BlindBoxAnim, BlindBoxImage, BlindBoxAudio;
  InsertionMap<int> DrawCardNumber, DrawCardMaxNum, DrawCardReqNum;
  int DrawCardTotal = 0;

  std::vector<std::string> versionMonthBasicIdSynthIdList;
  std::vector<std::string> _versionMonthList, _versionList, _MonthList;
  InsertionMap<std::string> _basicIdList, _synthIdList;
  int MostNewVersion = 0, MostNewMonth = 0;
  int InitVersion = 0, InitMonth = 0;

  BlindBoxDiscriminatePaths BlindBoxVersionMonthPath, BlindBoxLabelPath;

  bool IsUsersMonth(const std::string& versionMonth) const;
};

// What the host's message says of the child.
struct ChildCourse {
  std::string history, isAppOrGame, courseVersion, courseMonth;
};

// Each gives the text of the error dialog, or nothing when all is well.
std::optional<std::string> PublicDataHandling(CardTables& tables, const ChildCourse& child, const ResData& shared);
std::optional<std::string> CardDataHandling(CardTables& tables, const ResData& catalogue);
void DrawNumberDataHandling(CardTables& tables, const ResData& draws);
// Edition to its months, both ascending.
std::map<int, std::vector<int>> GameDataHandling(const InsertionMap<CardInformation>& tempGameData);
// Puts `Version` first among the selector's editions, or the newest when it is not there.
void EditionDataConversion(CardTables& tables, const std::string& Version);
// The selector's options, "· " and the edition's name.
std::vector<std::string> EditionOptions(const CardTables& tables);

// The titles in the order of their `sor`, by neighbours that are both numbers.
std::vector<model::BlindBoxPublicData> SortedTitles(std::vector<model::BlindBoxPublicData> titles);

// A draw: the group it came from, and the card in it.
struct Drawn {
  std::string group;
  int index = 0;
  int HaveNotCardNumber = 0;  // The ordinary cards of the group not owned before the draw.
};
// `random(n)` is a whole number in 0 .. n-1. An error names what the child is told.
using RandomBelow = std::function<int(int)>;
struct DrawResult {
  std::optional<Drawn> drawn;
  std::string error, log;
};
DrawResult DrawRule(const CardTables& tables, const RandomBelow& random);
// The first card of a kind that the child lacks, in a group.
std::optional<int> FirstMissing(const CardInformation& group, std::string_view kind);

// All-correct cards show only once owned.
CardInformation VisibleCards(const CardInformation& group);
bool IsFaceUp(const CardTables& tables, const CardRecord& card);

struct GridPage {
  int page = 0;
  int lastPage = 0;
  int cellsShown = 0;
  bool showUp = false, showDown = false, secondRow = false;
};
// `stored` is the page last shown of the group; `cells` per page.
GridPage PageOf(int cards, int cells, int stored);
// What the count badge says; empty for no badge.
std::string CountBadge(int count);

struct PopupWording {
  std::string text, caption, sound;
};
// `kind` is the tapped card's, or none for an empty group; `playedAgainToday` tells that a draw was finished today.
PopupWording PopupFor(bool hasDraw, const std::optional<std::string>& kind, bool playedAgainToday);

// The week of the challenge that a course month leads to.
std::string WeekOf(const std::string& version, const std::string& month);

}  // namespace tumbo::blindbox
