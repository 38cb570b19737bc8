/*
 * Checks how a level's questions are shuffled, cut into daily slices, kept in the preference store
 * and drawn from it. GenerateQuestions writes one store entry for each place in a day's slice,
 * Slice reads those entries back under the same keys, and DrawLevel picks a level's questions from
 * them. Visit plays one day's opening and leaves its date in the store, so the order of the visits
 * matters: each one meets what the earlier ones left behind.
 */
#include "games/cnword/daily_slices.h"
#include "engine/base/limits.h"
#include "engine/io/store.h"
#include "tests/support/module/module_test.h"

namespace tumbo::cnword {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DailySlices : public ModuleTest {
 protected:
  // The tests need a running engine with its store but no lesson, because they call the rules
  // directly.
  DailySlices() { StartIdle(); }

  // Today's slice of a level as the store holds it; -1 where an entry is missing.
  std::vector<int> Slice(int level, LevelCounts counts, int date) {
    // The -1 can't be mistaken for a question, since stored positions start at 0. Tests compare
    // with it to prove that a day has no slice yet.
    std::vector<int> slice;
    for (int q = 0; q < counts.perDay; ++q) {
      const std::string key =
          keys.RandomQuestionsBank(level, counts.questions, counts.perDay, counts.perLevel, date, q);
      slice.push_back(Prefs().Has(key) ? Prefs().GetInt(key) : -1);
    }
    return slice;
  }
  void Visit(int date) {
    // The date is stored after the questions are made, so GenerateQuestions runs while the store
    // still holds the date of the previous visit, as on a real return to the list.
    GenerateQuestions(keys, {counts, counts, counts}, date);
    Prefs().SetInt(keys.OldDate(), date);
  }

  const ParkKeys keys{.webID = "1001", .version = "7", .firstTheme = "101"};
  // Ten questions at five a day make an order of exactly two days, with three drawn for a level;
  // the dates in the tests below rest on these numbers.
  const LevelCounts counts{10, 5, 3};
};

// A key starts with webID, version and firstTheme, here 1001, 7 and 101, which gives 10017101.
// OldDate and Silver end with the version again, while the slice key ends with level, three
// counts, date and place, so changed counts never read slices made for others.
TEST_F(DailySlices, KeysCarryTheChildTheEditionAndTheCounts) {
  EXPECT_EQ(keys.OldDate(), "10017101OldDate7");
  EXPECT_EQ(keys.Silver(), "10017101Silver7");
  EXPECT_EQ(keys.RandomQuestionsBank(0, 30, 5, 3, 20240915, 4), "10017101RandomQuestionsBank0_30_5_3_20240915_4");
  EXPECT_EQ(keys.OldStarNumber(2), "10017101OldStarNumber2");
}

// Filling repeats the order from its start until the length is a multiple of perDay: seven
// questions at five a day become ten by adding 0, 1, 2. An empty order stays empty.
TEST_F(DailySlices, AnOrderIsFilledUpToWholeDaysAndCutIntoThem) {
  const struct {
    std::vector<int> order;
    int perDay;
    std::vector<int> filled;
  } cases[] = {
      {{3, 1, 0, 2, 4}, 5, {3, 1, 0, 2, 4}},
      {{0, 1, 2, 3, 4, 5, 6}, 5, {0, 1, 2, 3, 4, 5, 6, 0, 1, 2}},
      {{1, 0}, 5, {1, 0, 1, 0, 1}},
      {{}, 5, {}},
  };
  for (const auto& each : cases) EXPECT_EQ(FillUp(each.order, each.perDay), each.filled);
  // Days are counted by adding to the date as a number, so the slice after 20240930 is filed under
  // 20240931.
  EXPECT_EQ(Slices({0, 1, 2, 3, 4, 5}, 3, 20240930),
            (std::map<int, std::vector<int>>{{20240930, {0, 1, 2}}, {20240931, {3, 4, 5}}}));
  // Zero questions a day gives no slices at all.
  EXPECT_THAT(Slices({0, 1}, 0, 20240930), IsEmpty());
  EXPECT_THAT(RandomNumber(1), ElementsAre(0));
  EXPECT_THAT(RandomNumber(0), IsEmpty());
  // The order is random, so it is sorted before the comparison: what must hold is that each of 0
  // to 5 occurs exactly once.
  std::vector<int> order = RandomNumber(6);
  std::ranges::sort(order);
  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4, 5));
}

// Follows one order through its life: made on the 3rd for two days, left alone on the 4th,
// replaced on the 5th when no slice is left, and replaced again in October.
TEST_F(DailySlices, EachDayHasItsSliceUntilTheOrderRunsOutOrTheMonthChanges) {
  Visit(20240903);
  std::vector<int> both = Slice(0, counts, 20240903);
  const std::vector<int> fourth = Slice(0, counts, 20240904);
  both.insert(both.end(), fourth.begin(), fourth.end());
  std::ranges::sort(both);
  EXPECT_THAT(both, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9)) << "each question once";
  // The fallback of -1 tells a stored zero from a key that was never written.
  EXPECT_EQ(Prefs().GetInt(keys.Gold(), -1), 0);
  for (int level : {1, 2}) EXPECT_THAT(Slice(level, counts, 20240904), testing::Each(testing::Ge(0)));

  Visit(20240904);
  EXPECT_EQ(Slice(0, counts, 20240904), fourth) << "nothing is made while the order lasts";
  EXPECT_EQ(Slice(0, counts, 20240905), std::vector<int>(5, -1));
  Visit(20240905);
  EXPECT_THAT(Slice(0, counts, 20240906), testing::Each(testing::Ge(0))) << "a new order starts";

  const std::vector<int> fifth = Slice(0, counts, 20240905);
  // No position of a ten-question order can be 99, so if it is gone, the entry was written anew
  // although the store already had one for that day.
  Prefs().SetInt(keys.RandomQuestionsBank(0, 10, 5, 3, 20241001, 0), 99);
  Visit(20241001);
  EXPECT_NE(Prefs().GetInt(keys.RandomQuestionsBank(0, 10, 5, 3, 20241001, 0)), 99) << "a new month, a new order";
  EXPECT_EQ(Slice(0, counts, 20240905), fifth) << "old keys stay";
}

// The number drawn is the smaller of perDay and perLevel: a slice of 3 with 5 wanted gives 3, and
// a zero on either side gives none.
TEST_F(DailySlices, ALevelDrawsDistinctPositionsOfTodaysSliceAndNeverMoreThanItHolds) {
  Visit(20240903);
  const std::vector<int> today = Slice(0, counts, 20240903);
  const struct {
    LevelCounts counts;
    size_t drawn;
  } cases[] = {{{10, 5, 3}, 3}, {{10, 5, 5}, 5}, {{10, 3, 5}, 3}, {{10, 0, 3}, 0}, {{10, 5, 0}, 0}};
  for (const auto& each : cases) {
    // The counts are part of the key, so a case with new counts finds no slice of its own and
    // needs one made, even on a date already visited.
    GenerateQuestions(keys, {each.counts, each.counts, each.counts}, 20240903);
    const std::vector<int> drawn = DrawLevel(keys, 0, each.counts, 20240903);
    EXPECT_EQ(drawn.size(), each.drawn);
    std::vector<int> distinct = drawn;
    std::ranges::sort(distinct);
    // After sorting, duplicates would stand side by side; unique starts its leftover range at the
    // end only when it found none.
    EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end());
  }
  for (const int position : DrawLevel(keys, 0, counts, 20240903)) {
    EXPECT_NE(std::ranges::find(today, position), today.end());
  }
}

// A theme that claims far more questions, or far larger slices, than any lesson has opens its list at once: the
// orders and the store entries it makes stay within the bound, and a level still draws its questions.
TEST_F(DailySlices, CountsBeyondAnyLessonAreBoundedBeforeTheyAreMade) {
  // Five times the bound, so a count used as it came would overshoot the limits checked below.
  constexpr int kBeyond = 5 * limits::kMostItems;
  const struct {
    LevelCounts counts;
    size_t drawn;
  } cases[] = {{{kBeyond, 5, 3}, 3}, {{10, kBeyond, 3}, 3}, {{kBeyond, kBeyond, kBeyond}, limits::kMostItems}};
  Visit(20240903);
  for (const auto& each : cases) {
    // Measured anew for each case, so the difference counts only the entries that this case added
    // to the store.
    const size_t before = Prefs().Listing().size();
    GenerateQuestions(keys, {each.counts, each.counts, each.counts}, 20240903);
    EXPECT_LE(Prefs().Listing().size() - before, size_t{kDailyLevels} * limits::kMostItems)
        << each.counts.questions << ", " << each.counts.perDay;
    const std::vector<int> drawn = DrawLevel(keys, 1, each.counts, 20240903);
    EXPECT_EQ(drawn.size(), each.drawn);
    EXPECT_THAT(drawn, testing::Each(testing::AllOf(testing::Ge(0), testing::Lt(limits::kMostItems))));
  }
}

}  // namespace
}  // namespace tumbo::cnword
