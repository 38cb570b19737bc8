/*
 * Parses question JSON into records, expands them into a Manifest with one of the loaders'
 * functions, and checks the keys, sizes and counts that come out. An expansion also writes
 * localPath back into the question it was given, so several tests look at both the manifest and
 * the content after one call. A manifest gathers files over successive calls, which is why
 * separate expectations start from separate manifests. The remaining tests need no manifest: they
 * check field lookup by name, the choice of question positions, the progress label and the split
 * of phone calls into stages.
 */
#include "download/course/course_files.h"
#include "download/course/picks.h"
#include "download/phone/phone_files.h"
#include "download/theme/theme_files.h"
#include "engine/base/strings.h"
#include "tests/download/loader_test.h"

namespace tumbo::download {
namespace {

using ManifestTest = EngineTest;

std::vector<std::string> Keys(const Manifest& manifest) {
  std::vector<std::string> keys;
  for (const File& file : manifest.files()) keys.push_back(file.key);
  return keys;
}

TestDetails QuestionOf(std::string period, std::string quesType, std::string content) {
  TestDetails question;
  question.period = period;
  question.quesType = quesType;
  question.quesContent = content;
  EXPECT_TRUE(ReadContent(question));
  return question;
}

// Gives every list one item and every file an address, at any depth.
void Fill(std::string_view, Field field) {
  // Reset(1) has to come before Item(0), since a list parsed from an empty object has no item to
  // fill. The recursion then handles the new item like a field of its own, so lists within lists
  // are filled too.
  if (AnyList** list = std::get_if<AnyList*>(&field)) {
    (*list)->Reset(1);
    Fill({}, (*list)->Item(0));
  } else if (Record** record = std::get_if<Record*>(&field)) {
    // A file gets its name and url here and is still visited below, because a file is itself a
    // record and may hold further fields.
    if (auto* file = dynamic_cast<FileRecord*>(*record)) file->name = file->url = "f";
    (*record)->Visit(Fill);
  }
}

TEST_F(ManifestTest, EachLoaderTakesItsOwnShareOfAQuestionThatHasEverything) {
  // The content starts as an empty object, so the counts below depend on Fill alone and not on
  // sample data.
  TestDetails question = QuestionOf("1", "2", "{}");
  question.quesContents->Visit(Fill);
  // Each call counts in a manifest of its own; with a shared one, the files of one loader would be
  // added to the count of the next.
  const auto count = [](auto expand) {
    Manifest manifest("/cache/");
    expand(manifest);
    return manifest.files().size();
  };
  Manifest second("/cache/");
  EXPECT_EQ(count([&](Manifest& m) { ExpandTheme(question.quesContents, 1, m); }), 186u);
  EXPECT_EQ(count([&](Manifest& m) { ExpandOlderTheme(question.quesContents, 1, m, second); }), 153u);
  EXPECT_EQ(second.files().size(), 7u);
  // The flag is worth two files on the same question, 47 against 45.
  EXPECT_EQ(count([&](Manifest& m) { ExpandEveryLevel(question, 0, true, m); }), 47u);
  EXPECT_EQ(count([&](Manifest& m) { ExpandEveryLevel(question, 0, false, m); }), 45u);
  EXPECT_EQ(count([&](Manifest& m) { ExpandWholeLesson(question, 0, m); }), 80u);
  EXPECT_EQ(count([&](Manifest& m) { ExpandFlow3(question, 0, m); }), 40u);
  // The place of the question matters to this flow: the same content gives 40 files at place 0 and
  // 4 at place 1.
  EXPECT_EQ(count([&](Manifest& m) { ExpandFlow3(question, 1, m); }), 4u);
  EXPECT_EQ(count([&](Manifest& m) { ExpandChallenge(question, 0, m); }), 4u);
}

TEST_F(ManifestTest, KeysFollowTheRuleOfTheirRow) {
  // The items are chosen to part the rules. The choices and the charactAudio have no url and are
  // still listed, while explain without a url, topic with an empty name and the soundList item
  // without a name are left out. The nameless soundData items are listed, under a key that ends in
  // the underscore.
  TestDetails question = QuestionOf("2", "2", R"({
    "choiceList": [{"name": "x.png"}, {"name": "x.png"}],
    "audio": {"name": "a.mp3", "url": "u", "size": 5},
    "explain": {"name": "no-address.png"},
    "topic": {"name": "", "url": "u"},
    "soundList": [{"url": "u"}],
    "soundData": [{"url": "u", "size": 2}, {"url": "u", "size": 2}],
    "videoList": [{"name": "1.mp4", "url": "u"}, {"name": "2.mp4", "url": "u"}],
    "charactList": [{"charactAudio": {"name": "c.mp3"}}],
    "pageList": [{"backImg": {"name": "p1.png", "url": "u"}, "initAudioList": [{"name": "i.mp3", "url": "u"}, {}]},
                 {"backImg": {"name": "p2.png", "url": "u"}}]})");
  const QuesContent& content = question.quesContents;
  Manifest manifest("/cache/");
  ExpandTheme(question.quesContents, 3, manifest);
  EXPECT_THAT(Keys(manifest), ElementsAre("3_audioFile_a.mp3", "3_videoList_1.mp4", "3_soundData_",
                                          "3_choiceList_0_x.png", "3_choiceList_1_x.png", "3_backImg_p1.png",
                                          "3_initAudioList_i.mp3", "3_backImg_p2.png", "3_charactListAudio_c.mp3"));
  // 5 for the audio plus 2 for soundData: both soundData items give the key 3_soundData_, and the
  // second adds neither a file nor its size.
  EXPECT_EQ(manifest.totalSize(), 7);
  EXPECT_EQ(content.audio.localPath, "file:///cache/3_audioFile_a.mp3");
  EXPECT_EQ(content.soundData[1].localPath, "file:///cache/3_soundData_");
  EXPECT_EQ(content.videoList[1].localPath, "/cache/3_videoList_2.mp4");
  EXPECT_EQ(content.explain.localPath, "");
}

TEST_F(ManifestTest, TheAgeBandAndTheTemplateChooseTheTopics) {
  const auto keys = [](std::string period, std::string quesType) {
    TestDetails question = QuestionOf(period, quesType, R"({
      "topic": {"name": "t", "url": "u"}, "topic1": {"name": "a", "url": "u"}, "topic2": {"name": "b", "url": "u"},
      "dragMusic": {"name": "d", "url": "u"}, "tipsAudio": {"name": "s", "url": "u"}})");
    Manifest manifest("/cache/");
    ExpandEveryLevel(question, 0, false, manifest);
    return Keys(manifest);
  };
  // With period 2, quesType 1 takes topic1 and topic2, numbered 0 and 1, and quesType 7 takes
  // topic alone. With period 1 the tipsAudio gives way to dragMusic, and an empty period takes
  // nothing.
  EXPECT_THAT(keys("2", "1"), ElementsAre("0_tipsAudio_s", "0_topic_0_a", "0_topic_1_b"));
  EXPECT_THAT(keys("2", "7"), ElementsAre("0_tipsAudio_s", "0_topic_0_t"));
  EXPECT_THAT(keys("1", "1"), ElementsAre("0_topic_0_t", "0_dragMusic_d"));
  EXPECT_THAT(keys("", "1"), IsEmpty());
}

TEST_F(ManifestTest, ANameThatLeavesItsPlaceSpoilsTheManifest) {
  // Behind a prefix such as 0_explain_ the first name climbs out of the cache folder. The second
  // stays inside but would land on the record ResumeFromBreakPoint.json. The third has no url on
  // either video, and its name still spoils the manifest.
  for (const char* content : {R"({"explain": {"name": "/../../x", "url": "u"}})",
                              R"({"explain": {"name": "/../ResumeFromBreakPoint.json", "url": "u"}})",
                              R"({"videoList": [{"name": "1.mp4"}, {"name": "/../../x"}]})"}) {
    TestDetails question = QuestionOf("2", "2", content);
    Manifest manifest("/cache/");
    ExpandEveryLevel(question, 0, false, manifest);
    EXPECT_FALSE(manifest.isSafe()) << content;
  }
  // A name that another system would read as a folder, or that a log or a shell would break, is no plain name.
  for (const std::string key :
       {"", ".", "..", "a/./b.png", "a//b.png", "a\\b.png", "a\r\nb.png", "\x01.png", "a\x7f.png"}) {
    // A new manifest for each key, so that an earlier bad key cannot account for the verdict on
    // this one.
    Manifest manifest("/cache/");
    manifest.Add({key, "u", 1});
    // PrintToString escapes the control characters in some of these keys, which would garble a
    // failure message.
    EXPECT_FALSE(manifest.isSafe()) << testing::PrintToString(key);
  }
  Manifest plain("/cache/");
  // A space, Chinese letters, a subfolder and a name that merely begins with two dots are all
  // accepted.
  for (const std::string key : {"3_explain_小猫 1.png", "a/b.png", "..a.png"}) plain.Add({key, "u", 1});
  EXPECT_TRUE(plain.isSafe());
  EXPECT_EQ(plain.files().size(), 3u);
}

// Each kind of record names its fields once for all; one whose fields changed with its state must still be read right.
struct Shifting final : Record {
  // When set, "a" is visited first and "b" moves from position 0 to position 1.
  bool wide = false;
  JsonText a, b;
  void Visit(const FieldVisitor& visit) override {
    if (wide) visit("a", &a);
    visit("b", &b);
  }
};

// The order narrow, wide, narrow is the point: a lookup that remembered positions from the first
// record of the type would return wide.a when asked for "b" of the wide one.
TEST(Members, EachRecordGivesItsOwnFieldsWhateverCameBefore) {
  Shifting narrow, wide;
  wide.wide = true;
  const auto field = [](Record& record, std::string_view name) { return std::get<JsonText*>(Members(record)[name]); };
  EXPECT_EQ(field(narrow, "b"), &narrow.b);
  EXPECT_EQ(field(wide, "b"), &wide.b);
  EXPECT_EQ(field(wide, "a"), &wide.a);
  EXPECT_EQ(field(narrow, "b"), &narrow.b);
  EXPECT_THROW(field(narrow, "a"), std::logic_error);
}

TEST(Picks, ThreeQuestionsRotateWhileTheyFit) {
  EXPECT_THAT(PickThree({}, 9).positions, ElementsAre(0, 1, 2));
  // Three further on from 0 are 3, 4, 5, which fit in 7. From 3 they would be 6, 7, 8, which do
  // not, so the next line starts over at 0. A bank of two gives both, and a negative start gives
  // the first three.
  EXPECT_THAT(PickThree(0, 7).positions, ElementsAre(3, 4, 5));
  EXPECT_THAT(PickThree(3, 7).positions, ElementsAre(0, 1, 2));
  EXPECT_THAT(PickThree(0, 2).positions, ElementsAre(0, 1));
  EXPECT_THAT(PickThree(-7, 9).positions, ElementsAre(0, 1, 2));
}

TEST(Picks, AShortBankStillGivesADailyPick) {
  EXPECT_THAT(PickDaily(0, true, 3).positions, ElementsAre(0, 1, 2));
  // The offset is 10 although the bank gave just three positions.
  EXPECT_EQ(PickDaily(0, true, 3).offset, 10);
  // Ten positions from 10 in a bank of 12 wrap round after 11. A start of 20 lies beyond the bank
  // and begins again at 0; it is not reduced to 20 % 12 = 8.
  EXPECT_THAT(PickDaily(10, false, 12).positions, ElementsAre(10, 11, 0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(PickDaily(20, false, 12).positions, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST(ProgressText, RoundsOrCutsAndMayShowTheSizes) {
  EXPECT_EQ(ProgressText(0.456f, {}), "46%");
  // Cutting turns 45.6 into 45, and keeps 99.9 from showing as 100% before the end.
  EXPECT_EQ(ProgressText(0.456f, {}, true), "45%");
  EXPECT_EQ(ProgressText(0.999f, {}, true), "99%");
  // Each size takes its own unit: 1536 / 1024 is 1.5KB and 2097152 is 2MB. The percentage comes
  // from the first argument, not from the two sizes.
  EXPECT_EQ(ProgressText(0.25f, Progress{1536, 2097152}), "1.5KB/2MB      25%");
}

TEST_F(ManifestTest, APhoneCallTakesAnAnswersAnimationElseItsPictureAndKeepsTwoPicturesOfOneNameApart) {
  // The first two pictures share name and url and become one file; the third has the same name
  // with another url and gets a key of its own. The second answer's animation has no url, so its
  // picture is taken instead.
  TestDetails call = QuestionOf("2", "21", R"({
    "guessingList": [{"name": "r.png", "url": "u1", "size": 1}, {"name": "r.png", "url": "u1", "size": 1},
                     {"name": "r.png", "url": "u2", "size": 1}, {"name": "s.png", "url": "u3", "size": 2}],
    "StandbyAnimation": {"name": "w.zip", "url": "w"},
    "choiceList": [{"name": "c.png"}, {"name": "d.png"}],
    "answerChoiseList": [{"answerAnimation": {"name": "a.zip", "url": "z"}, "answerPic": {"name": "a.png", "url": "p"}},
                         {"answerAnimation": {"name": "b.zip"}, "answerPic": {"name": "b.png"}}],
    "subAudio": {"name": "s.mp3", "url": "s"}
  })");
  Manifest manifest("/cache/");
  ExpandPhoneCall(call.quesContents, 1, manifest);
  EXPECT_THAT(Keys(manifest), ElementsAre("1_rockImgList_r.png", "1_rockImgList_2_r.png", "1_rockImgList_s.png",
                                          "1_StandbyAnimation_w.zip", "1_choiceList_0_c.png", "1_choiceList_1_d.png",
                                          "1_answerChoiseList_answerAnimation_0_a.zip",
                                          "1_answerChoiseList_answerPic_1_b.png", "1_subAudio_s.mp3"));
  const auto& pictures = call.quesContents->guessingList;
  EXPECT_EQ(pictures[1].localPath, pictures[0].localPath);
  EXPECT_EQ(pictures[2].localPath, "file:///cache/1_rockImgList_2_r.png");
  EXPECT_TRUE(call.quesContents->answerChoiseList[0].answerPic.localPath.empty());

  // Copied after the expansion, so both calls carry the same paths. Each yields two packages, the
  // standby animation and the answer's, which puts the answers' at 1 and 3. The folders number the
  // calls from 1.
  std::vector<TestDetails> calls{call, call};
  const auto packages = PhonePackages(calls);
  ASSERT_EQ(packages.size(), 4u);
  EXPECT_EQ(packages[1].archive, "/cache/1_answerChoiseList_answerAnimation_0_a.zip");
  EXPECT_EQ(packages[1].folder, BundleFolder(1));
  EXPECT_EQ(packages[3].folder, BundleFolder(2));
}

TEST_F(ManifestTest, AStageOfCallsBeginsAtEachChangeOfFlagAndPlaysOnlyTheOnes) {
  using Flags = std::vector<std::string>;
  // A stage is a run of equal flags, so 1, 1, 0, 1, 1 has three. A run of zeros is a stage without
  // calls, not an error. "01" has the value of "1" and does not begin a new stage, but it is not
  // the text "1" and is not played. A flag that is no number gives no answer at all.
  const std::tuple<Flags, int, std::optional<std::vector<int>>> cases[] = {
      {{"1", "1", "0", "1", "1"}, 1, std::vector{0, 1}},
      {{"1", "1", "0", "1", "1"}, 2, std::vector<int>{}},
      {{"1", "1", "0", "1", "1"}, 3, std::vector{3, 4}},
      {{"0", "1"}, 1, std::vector<int>{}},
      {{"0", "1"}, 2, std::vector{1}},
      {{"1", "01", "1"}, 1, std::vector{0, 2}},
      {{"1", "one"}, 1, std::nullopt},
  };
  for (const auto& [flags, stage, chosen] : cases) {
    EXPECT_EQ(ChooseStageCalls(flags, stage), chosen) << Join(flags, ",") << " stage " << stage;
  }
}

}  // namespace
}  // namespace tumbo::download
