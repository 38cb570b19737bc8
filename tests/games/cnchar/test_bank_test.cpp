/*
 * Checks how a run of character questions is drawn from a bank, how distractors are picked, how
 * the learned list goes to the server and back, and which sound addresses are accepted. The
 * helpers build numbered characters and reduce lists to keys, so results can be compared despite
 * shuffling. DrawRun splits its draw into questions and a pool, and PickChoices then takes
 * distractors out of such a pool. ResultBody writes the learned list in the form that ReadLearned
 * reads back.
 */
#include "games/cnchar/test/test_bank.h"

#include <gmock/gmock.h>

#include "engine/io/json.h"
#include "reporting/up_load_bi_log.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo::cnchar {
namespace {

using namespace testing;

// An empty argument means the default made from the key, so pinyins differ between keys unless a
// test sets them. An entry without a sound therefore needs its path cleared after this call.
Character Make(int key, std::string pinyin = "", std::string sound = "") {
  Character character;
  character.key = key;
  character.character = "字" + std::to_string(key);
  character.charactPinyin = pinyin.empty() ? "p" + std::to_string(key) : pinyin;
  character.charactAudio.localPath = sound.empty() ? "file:///cache/" + std::to_string(key) + ".mp3" : sound;
  return character;
}

// Keys run from 1 to count in ascending order, so Keys(Bank(n)) doubles as the expected sorted
// list. A count of 0 gives an empty bank.
Characters Bank(int count) {
  Characters bank;
  for (int key = 1; key <= count; ++key) bank.push_back(Make(key));
  return bank;
}

std::vector<int> Keys(const Characters& list) {
  std::vector<int> keys;
  for (const Character& character : list) keys.push_back(character.key);
  return keys;
}

// Of 20 drawn, 5 are asked and 15 stay in the pool, which is three distractors for each question.
constexpr RunSize kNewer{.questions = 5, .drawn = 20};

class TestBank : public EngineTest {};

TEST_F(TestBank, AFirstRunAsksFiveOfTheShuffledBankAndLearnsThemAtOnce) {
  const auto run = DrawRun(Bank(20), {}, kNewer);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->questions.size(), 5u);
  EXPECT_EQ(run->pool.size(), 15u);
  EXPECT_EQ(Keys(run->learned), Keys(run->questions));
  // Joining and sorting both parts undoes the shuffle, so equality with 1 to 20 rules out a
  // repeated key as well as a lost one.
  std::vector<int> all = Keys(run->questions);
  std::ranges::copy(Keys(run->pool), std::back_inserter(all));
  std::ranges::sort(all);
  EXPECT_EQ(all, Keys(Bank(20))) << "every character is drawn once";
}

// 19 is one short of the 20 to draw, and a learned character does not make up the difference.
TEST_F(TestBank, ABankTooSmallForTheRunDrawsNothing) {
  EXPECT_FALSE(DrawRun(Bank(19), {}, kNewer));
  EXPECT_FALSE(DrawRun(Bank(19), {Make(1)}, kNewer)) << "nor with characters learned before";
  EXPECT_FALSE(DrawRun(Bank(20), {}, {.questions = 0, .drawn = 0})) << "a test of no questions";
}

TEST_F(TestBank, LaterRunsAskWhatWasNotLearnedFirstAndFillUpWithWhatWas) {
  // The posted size is the earlier learned entries plus the new ones asked. With 22 of 25 learned,
  // only 3 new ones remain, so two learned ones fill the five questions and 22 + 3 = 25 are
  // posted.
  struct Case {
    int learned;
    size_t posted;
    int unlearnedAsked;
  };
  // 25 characters: with 10 learned, 15 remain, and the run of 20 draws five learned ones, none of them asked.
  for (const Case& test : {Case{5, 10, 5}, Case{10, 15, 5}, Case{22, 25, 3}}) {
    Characters learned;
    for (int key = 1; key <= test.learned; ++key)
      learned.push_back(Make(key, "", "file:///old/" + std::to_string(key)));
    const auto run = DrawRun(Bank(25), learned, kNewer);
    ASSERT_TRUE(run) << test.learned;
    EXPECT_EQ(run->learned.size(), test.posted) << test.learned;
    // Keys 1 to test.learned were learned before, so a higher key marks a new character.
    const auto fresh = std::ranges::count_if(run->questions, [&](const Character& c) { return c.key > test.learned; });
    EXPECT_EQ(fresh, test.unlearnedAsked) << test.learned;
    // A learned entry that is still in the bank takes the bank's sound.
    EXPECT_EQ(run->learned.front().charactAudio.localPath.substr(0, 14), "file:///cache/");
  }
}

TEST_F(TestBank, AListOfEverythingIsPostedAsReceived) {
  Characters learned = Bank(20);
  // The bank has 字1 for this key, so the changed text shows whether the received entry was kept or
  // replaced.
  learned.front().character = "旧";
  const auto run = DrawRun(Bank(20), learned, kNewer);
  ASSERT_TRUE(run);
  EXPECT_EQ(Keys(run->learned), Keys(learned));
  EXPECT_EQ(run->learned.front().character, "旧");
}

TEST_F(TestBank, LearnedEntriesWithoutASoundAreDroppedAndOnesThatLeftTheBankAreKept) {
  // Key 99 lies outside the bank of 22 and stands for a character that has since left it.
  Characters learned = {Make(1), Make(2), Make(99, "", "file:///cache/99.mp3")};
  learned[1].charactAudio.localPath = "";
  const auto run = DrawRun(Bank(22), learned, kNewer);
  ASSERT_TRUE(run);
  // A superset is expected because the questions just asked join the list, and the shuffle decides
  // which they are.
  EXPECT_THAT(Keys(run->learned), IsSupersetOf({1, 99}));
  // The entry without a sound is learned again only by being asked.
  EXPECT_EQ(std::ranges::count(Keys(run->learned), 2), std::ranges::count(Keys(run->questions), 2));
}

TEST_F(TestBank, DistractorsAvoidTheQuestionsPinyinAsFarAsThePoolAllows) {
  // Pinyins are given in pool order and get keys from 1, while the question has pinyin "a". Both
  // picked and left hold keys in order.
  struct Case {
    std::vector<std::string> pool;
    std::vector<int> picked;
    std::vector<int> left;
  };
  // In the third case, c and d (keys 1 and 4) go first, then the first skipped "a" (key 2) fills
  // the third place, leaving key 3.
  const Case cases[] = {
      {{"b", "c", "d", "e"}, {1, 2, 3}, {4}},
      {{"a", "c", "d", "e"}, {2, 3, 4}, {1}},
      {{"c", "a", "a", "d"}, {1, 4, 2}, {3}},
      {{"a", "a", "a", "a"}, {1, 2, 3}, {4}},
  };
  for (const Case& test : cases) {
    Characters pool;
    for (size_t i = 0; i < test.pool.size(); ++i) pool.push_back(Make(static_cast<int>(i) + 1, test.pool[i]));
    const Character question = Make(50, "a");
    const auto choices = PickChoices(pool, question, 3);
    ASSERT_TRUE(choices);
    std::vector<int> picked = Keys(*choices);
    EXPECT_EQ(picked.back(), 50) << "the question comes last";
    picked.pop_back();
    EXPECT_EQ(picked, test.picked) << test.pool[0] << test.pool[1];
    // Picked entries are removed from the caller's pool, so a later pick from it cannot repeat
    // them.
    EXPECT_EQ(Keys(pool), test.left);
  }
  // Two entries cannot supply three distractors, and the result is then no value instead of a
  // shorter list.
  Characters two = {Make(1), Make(2)};
  EXPECT_FALSE(PickChoices(two, Make(50), 3)) << "an empty pool";
}

TEST_F(TestBank, BandsAndTheLearnedListAsTheServerKeepsIt) {
  // Both edges of each closed band are listed, since a count equal to a lower bound already
  // belongs to the higher band: 9 is in the first, 10 in the second.
  const std::pair<int, const char*> bands[] = {{0, "学会少于10字"},
                                               {9, "学会少于10字"},
                                               {10, "学会10字及以上且少于20字"},
                                               {19, "学会10字及以上且少于20字"},
                                               {20, "学会20字及以上且少于50字"},
                                               {49, "学会20字及以上且少于50字"},
                                               {50, "学会50字及以上且少于75字"},
                                               {74, "学会50字及以上且少于75字"},
                                               {75, "学会75字及以上且少于100字"},
                                               {99, "学会75字及以上且少于100字"},
                                               {100, "学会100字及以上且少于130字"},
                                               {129, "学会100字及以上且少于130字"},
                                               {130, "学会130字及以上且少于160字"},
                                               {159, "学会130字及以上且少于160字"},
                                               {160, "学会160字以上"}};
  for (const auto& [count, text] : bands) EXPECT_EQ(UpLoadBILog::WordInterval(count), text) << count;

  // Blank text is a valid empty list, while a JSON object or broken text gives no value, so a
  // caller can tell "nothing learned" from unreadable data.
  EXPECT_THAT(ReadLearned(""), Optional(IsEmpty()));
  EXPECT_THAT(ReadLearned("  "), Optional(IsEmpty()));
  EXPECT_FALSE(ReadLearned("{\"key\":1}"));
  EXPECT_FALSE(ReadLearned("not json"));

  const Json body = *Json::Parse(ResultBody(7, {Make(3)}));
  EXPECT_EQ(body["gameId"].integer(), 7);
  EXPECT_EQ(body["finishCount"].integer(), 1);
  // The list travels as JSON text inside the JSON body, so it has to be parsed a second time.
  ASSERT_TRUE(body["finishCharact"].isText());
  const Json list = *Json::Parse(body["finishCharact"].text());
  std::vector<std::string> keys;
  for (const auto& [key, value] : list.items().at(0).members()) keys.push_back(key);
  // ElementsAre also fixes the order of the members, so reordering them in the writer fails here.
  EXPECT_THAT(keys, ElementsAre("key", "character", "charactAudio", "charactPinyin"));
  std::vector<std::string> sound;
  for (const auto& [key, value] : list.items().at(0)["charactAudio"].members()) sound.push_back(key);
  EXPECT_THAT(sound, ElementsAre("name", "url", "localPath", "size"));
  const auto back = ReadLearned(body["finishCharact"].text());
  ASSERT_TRUE(back);
  EXPECT_EQ(Keys(*back), std::vector<int>{3});
}

// Of the device's files only the module's own cache is opened; an address is fetched as any sound's.
TEST_F(TestBank, AVoiceIsPlayedFromAnAddressOrTheModulesOwnCacheOnly) {
  for (const char* path : {"file:///etc/passwd", "/tmp/a.mp3", "ftp://example.com/a.mp3", ""}) {
    EXPECT_FALSE(VoiceOf(Make(1, "", path))) << path;
  }
  for (const char* path : {"http://example.com/a.mp3", "https://example.com/a.mp3"}) {
    const auto voice = VoiceOf(Make(1, "", path));
    ASSERT_TRUE(voice) << path;
    EXPECT_EQ(*voice, path);
  }
}

}  // namespace
}  // namespace tumbo::cnchar
