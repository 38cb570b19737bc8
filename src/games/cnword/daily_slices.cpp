/*
 * Draws a random order of each level's questions, cuts it into one slice per day and stores every
 * slot under a key of its own. GenerateQuestions has to run before DrawLevel for the same date and
 * counts, because DrawLevel reads back what was stored. Both cap the counts with Bounded first, so
 * they build the same keys.
 */
#include "games/cnword/daily_slices.h"

#include <algorithm>

#include "engine/base/limits.h"
#include "engine/io/store.h"
#include "engine/scene/random.h"

namespace tumbo::cnword {
namespace {

constexpr int kYearFactor = 10000, kMonthFactor = 100;

// A theme's counts as the slices are made of them. A count beyond any lesson's would build an order and a store entry
// for each of its questions, and the park would never open: each is read as the bound, which keeps its keys stable.
LevelCounts Bounded(LevelCounts counts) {
  // The cap works at the top end alone: zero and negative counts pass through, and the checks for
  // counts below 1 further down turn them into no slices.
  const auto bound = [](int count) { return std::min(count, limits::kMostItems); };
  return {.questions = bound(counts.questions), .perDay = bound(counts.perDay), .perLevel = bound(counts.perLevel)};
}

// Writes the slices of a fresh order of the level.
void Memory(const ParkKeys& keys, int level, LevelCounts counts, int date) {
  const std::vector<int> bank = FillUp(RandomNumber(counts.questions), counts.perDay);
  for (const auto& [day, slice] : Slices(bank, counts.perDay, date)) {
    for (int q = 0; q < std::ssize(slice); ++q) {
      Prefs().SetInt(keys.RandomQuestionsBank(level, counts.questions, counts.perDay, counts.perLevel, day, q),
                     slice[q]);
    }
  }
}

// Looks for the last slot of today's slice. The counts are part of the key, so changed counts find
// nothing and lead to a new order.
bool ReachesToday(const ParkKeys& keys, int level, LevelCounts counts, int date) {
  return Prefs().Has(
      keys.RandomQuestionsBank(level, counts.questions, counts.perDay, counts.perLevel, date, counts.perDay - 1));
}

}  // namespace

std::string ParkKeys::RandomQuestionsBank(int level, int questions, int perDay, int perLevel, int date,
                                          int question) const {
  std::string key = OnlyData() + "RandomQuestionsBank" + std::to_string(level);
  for (const int part : {questions, perDay, perLevel, date, question}) key += "_" + std::to_string(part);
  return key;
}

std::vector<int> RandomNumber(int n) {
  std::vector<int> order;
  for (int i = 0; i < n; ++i) order.push_back(i);
  // RandomInt leaves out its upper bound, so the draw from i to n - 1 stays inside the order.
  for (int i = 0; i < n; ++i) std::swap(order[i], order[RandomInt(i, n)]);
  return order;
}

std::vector<int> FillUp(std::vector<int> order, int perDay) {
  if (perDay < 1 || order.empty()) return order;
  // Two questions at five a day give 0 1 0 1 0 when the order is 0 1: i runs on into entries
  // appended here.
  for (size_t i = 0; order.size() % perDay != 0; ++i) order.push_back(order[i]);
  return order;
}

std::map<int, std::vector<int>> Slices(const std::vector<int>& bank, int perDay, int date) {
  std::map<int, std::vector<int>> slices;
  if (perDay < 1) return slices;
  for (size_t i = 0; i * perDay < bank.size(); ++i) {
    // Needs a bank whose length is a multiple of perDay, as FillUp makes it; otherwise the last
    // slice would read past the end.
    slices[date + static_cast<int>(i)].assign(bank.begin() + i * perDay, bank.begin() + (i + 1) * perDay);
  }
  return slices;
}

void GenerateQuestions(const ParkKeys& keys, const std::array<LevelCounts, kDailyLevels>& levels, int date) {
  Store& store = Prefs();
  const bool known = store.Has(keys.OldDate());
  const int old = store.GetInt(keys.OldDate());
  // 20240915 splits into year 2024 and month 915 / 100 = 9. The year is compared too, so September
  // a year later counts as another month.
  const bool otherMonth =
      old / kYearFactor != date / kYearFactor || old % kYearFactor / kMonthFactor != date % kYearFactor / kMonthFactor;
  if (!known || otherMonth) {
    for (int level = 0; level < kDailyLevels; ++level) Memory(keys, level, Bounded(levels[level]), date);
  }
  if (!known) {
    for (const std::string& cup : {keys.Bronze(), keys.Silver(), keys.Gold()}) store.SetInt(cup, 0);
  }
  // An order also runs out within a month: 30 questions at 5 a day last six days, and the seventh
  // draws anew.
  for (int level = 0; level < kDailyLevels; ++level) {
    const LevelCounts counts = Bounded(levels[level]);
    if (counts.perDay >= 1 && !ReachesToday(keys, level, counts, date)) {
      Memory(keys, level, counts, date);
    }
  }
}

std::vector<int> DrawLevel(const ParkKeys& keys, int level, LevelCounts counts, int date) {
  counts = Bounded(counts);
  std::vector<int> positions;
  if (counts.perDay < 1 || counts.perLevel < 1) return positions;
  const std::vector<int> pick = RandomNumber(counts.perDay);
  for (int k = 0; k < std::min(counts.perLevel, counts.perDay); ++k) {
    positions.push_back(Prefs().GetInt(
        keys.RandomQuestionsBank(level, counts.questions, counts.perDay, counts.perLevel, date, pick[k])));
  }
  return positions;
}

}  // namespace tumbo::cnword
