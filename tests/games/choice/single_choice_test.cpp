/*
 * Plays single-choice lessons through the lesson fixture and checks what the child sees and hears
 * and what gets recorded. A typical test calls Begin, often with an edit that changes a question,
 * waits until the options take taps, picks the right or a wrong one, and then compares sent
 * events, records and live nodes with expected values. The helpers look the board and its options
 * up afresh on each call, because the board changes from question to question. Tests that play
 * several lessons in a loop call Reopen before each Begin, and preferences, screen size or files
 * are changed ahead of the step that depends on them. One test starts no game and reads the
 * generated lesson files instead.
 */
#include "core/paths.h"
#include "demo/server/lesson.h"
#include "engine/audio/decoder.h"
#include "engine/base/strings.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "games/choice/choice_layout.h"
#include "games/choice/quiz_sound.h"
#include "games/choice/single_option.h"
#include "tests/support/module/lesson_test.h"
#include "ui/hand_hint.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class SingleChoiceTest : public LessonTest {
 protected:
  // Marks both tutorials as already seen, so that lessons start straight with a question. A test
  // that wants a tutorial deletes the key again before Begin.
  SingleChoiceTest() {
    for (const char* key : {Defines::SingleGame, Defines::AudioGame}) Prefs().SetInt(key, 1);
  }

  // The emptiness check has to come first, since front() on an empty vector is undefined. The
  // first option stands for the whole board: once it takes taps, the question counts as open.
  bool RunUntilOpen() {
    return RunUntil([this] { return !Options().empty() && demo::CanTouch(Options().front()->node()); });
  }

  ChoiceLayout& Board() { return *ChoiceLayout::Instance(); }
  std::vector<Handle<SingleOption>> Options() { return demo::Visible<SingleOption>(); }
  // An option's node is named after its key, so comparing the name with the question's answer
  // tells right from wrong. With false, the first option that is not the answer is returned. If
  // nothing matches, the index equals options.size() and at() throws, so a test whose answer names
  // no option must not ask for the right one.
  SingleOption& Option(bool right) {
    const auto options = Options();
    const auto found = std::ranges::find_if(options, [&](const auto& option) {
      return (option->node().name == Board().testDetail().quesContents->answer) == right;
    });
    return *options.at(found - options.begin());
  }
  testing::AssertionResult Pick(bool right) { return Do(demo::Tap(Option(right).node())); }
};

// One lesson and the boards it should show, in the order the questions are played.
struct Expected {
  std::string lesson;
  std::vector<std::string> boards;  // subType, template, options, container.
};

// GoogleTest finds this overload by its name and uses it to print the parameter, so a failure
// names the lesson instead of dumping the struct.
void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.lesson; }

class EveryLayoutTest : public SingleChoiceTest, public testing::WithParamInterface<Expected> {};

// Answers every question of one lesson correctly and describes each board as a line of text on the
// way. The number of expected boards also sets how many questions are played, and GameOverUIShow
// must follow the last of them.
TEST_P(EveryLayoutTest, HasItsSizesAndIsPlayedToItsEnd) {
  Begin(GetParam().lesson);
  std::vector<std::string> boards;
  for (int question = 1; question <= std::ssize(GetParam().boards); ++question) {
    ASSERT_TRUE(RunUntilQuestion(question));
    ASSERT_TRUE(RunUntilOpen());
    // Sizes are copied and the line is built before the pick, because a right pick moves the game
    // on and Board() would then find another question's board.
    const Vec2 option = Options().front()->node().size, container = Board().optionParent->size;
    boards.push_back(fmt::format("{} {} {} of {}x{} in {}x{}", main().curr_subType, Board().node().name,
                                 Options().size(), option.x, option.y, container.x, container.y));
    ASSERT_TRUE(Pick(true));
  }
  // Comparing the whole list at the end, rather than line by line, shows all the boards of a
  // lesson in one failure.
  EXPECT_EQ(boards, GetParam().boards);
  ASSERT_TRUE(RunUntilEvent(GameOverUIShow));
  // The parentheses make a vector of boards.size() copies of true: a lesson with three boards must
  // leave exactly three right records.
  EXPECT_EQ(Records(), std::vector(boards.size(), true));
}

// The first line reads: subType 10, template Old_Hor, three options of 520x660 in a container of
// 1640x660. Three times 520 is 1560, which leaves 80, or two gaps of 40. Small_Hor has the same
// options in 1680, so its gaps are 60. The lines follow the order of play, not of subType. Other
// tests rely on these positions when they choose a question by its number.
const Expected kLessons[] = {
    {"choice-first",
     {"10 Old_Hor 3 of 520x660 in 1640x660", "4 Old_Ver_Main 3 of 500x250 in 500x910",
      "6 Old_Grid_Main 4 of 350x350 in 760x760"}},
    {"choice-pictures",
     {"1 Old_Hor_Main 2 of 480x250 in 1000x250", "2 Old_Ver_Main 2 of 350x350 in 350x780",
      "3 Old_Hor_Main 3 of 250x250 in 830x250", "5 Old_Hor_Main 4 of 250x250 in 1120x250",
      "7 Old_Ver_Main 4 of 500x180 in 500x960"}},
    {"choice-options",
     {"8 Old_Hor 2 of 680x780 in 1400x780", "9 Old_Ver 2 of 1000x420 in 1000x920", "11 Old_Ver 3 of 760x270 in 760x970",
      "12 Small_Grid 4 of 680x410 in 1410x870"}},
    {"choice-small-options",
     {"2 Small_Hor 2 of 680x780 in 1440x780", "4 Small_Ver 2 of 1000x420 in 1000x915",
      "6 Small_Hor 3 of 520x660 in 1680x660", "8 Small_Ver 3 of 760x270 in 760x960",
      "10 Small_Hor 4 of 390x570 in 1720x570", "12 Small_Grid 4 of 680x410 in 1410x870"}},
    {"choice-small-pictures",
     {"1 Small_Hor_Main 2 of 580x270 in 1200x270", "3 Small_Ver_Main 2 of 415x415 in 415x910",
      "5 Small_Hor_Main 3 of 500x260 in 1580x260", "7 Small_Ver_Main 3 of 510x250 in 510x910",
      "9 Small_Hor_Main 4 of 350x270 in 1520x270", "11 Small_Grid_Main 4 of 350x350 in 740x740"}},
    {"choice-sounds",
     {"2 Old_Grid_Main 4 of 350x350 in 760x760", "3 Old_Ver_Main 2 of 350x350 in 350x780",
      "4 Old_Ver_Main 3 of 500x250 in 500x910", "1 Old_Ver_Main 4 of 500x180 in 500x960"}},
};
INSTANTIATE_TEST_SUITE_P(Lessons, EveryLayoutTest, testing::ValuesIn(kLessons));

// A layout with a main picture shows its frame whatever the question brings, so a question of ours that picks one
// must bring the picture too, or the child is asked about an empty frame.
TEST(DemoSingleChoice, EveryQuestionWhoseLayoutHasAMainPictureBringsOne) {
  constexpr std::string_view kSingleChoiceType = "2";
  // Offending questions are collected and compared at the end, so one run names them all instead
  // of stopping at the first.
  std::vector<std::string> empty;
  for (const demo::Lesson& lesson : demo::Lesson::All()) {
    const auto file = Json::Parse(*ReadFile(demo::GeneratedContent() / "lessons" / (lesson.name + ".json")));
    ASSERT_TRUE(file) << lesson.name;
    const bool younger = lesson.MessageValue("period") == "1";
    for (const auto& [type, records] : (*file)["modules"].members()) {
      if (!records.isArray()) continue;
      for (const Json& record : records.items()) {
        if (record["quesType"].text() != kSingleChoiceType) continue;
        // A subType that is not a number is looked up as 0. Records for which no layout is found
        // are skipped, and the age band matters because it takes part in the choice of layout.
        const auto choice = SingleChoiceLayout(ParseInt(record["subType"].text()).value_or(0), younger);
        if (!choice) continue;
        // The chosen layout and its style are two tables joined by the template's name; the style
        // is the one that knows about the main picture.
        const auto style = std::ranges::find(LayoutStyles(), choice->templateName, &LayoutStyle::templateName);
        const Json& content = record["quesContent"];
        // Either key is enough to count as a picture, so a question is reported only when both are
        // null.
        if (style->mainPicture && content["topic"].isNull() && content["topicResource"].isNull()) {
          empty.push_back(fmt::format("{} {}", lesson.name, record["id"].Dump()));
        }
      }
    }
  }
  EXPECT_THAT(empty, IsEmpty());
}

TEST_F(SingleChoiceTest, AYoungerChildTriesAgainAndOnlyTheFirstPickCounts) {
  Begin("choice-small-options");
  ASSERT_TRUE(RunUntilOpen());
  ASSERT_TRUE(Pick(false));
  // The reference stays usable during the wait below because a wrong pick leaves a younger child's
  // question, and with it this option, on the screen.
  const OptionCard& wrong = Option(false).card;
  EXPECT_EQ(wrong.checkmarkImg->color, Color::Hex(0xff8c82));
  // The mark turns from the wrong colour to the other one after about a second, and the wrong
  // option's result picture is then hidden again, so the child can choose once more.
  EXPECT_NEAR(Time([&] { return wrong.checkmarkImg->color == Color::Hex(0xfff5c4); }), 1, 0.15);
  EXPECT_FALSE(wrong.resultImg->node().active());

  ASSERT_TRUE(Pick(true));
  ASSERT_TRUE(RunUntil([&] { return Sent(AswerRightShowStar).size() == 2; }));
  EXPECT_EQ(AlertPanel::Instance()->stars->starsKept(), 2);
  ASSERT_TRUE(RunUntilQuestion(2));
  // The right pick came second, yet the single record is false: the first pick decides.
  EXPECT_THAT(Records(), ElementsAre(false));
}

// With isSpecialTheme at 4 the result arrives under AnswerOver_2309, and the ordinary list of
// records stays empty. Both are checked, so a result sent under both names would fail.
TEST_F(SingleChoiceTest, AWrongPickEndsAnOlderChildsQuestionAfterASecond) {
  Begin("choice-first", {}, {{"isSpecialTheme", "4"}});
  ASSERT_TRUE(RunUntilOpen());
  ASSERT_TRUE(Pick(false));
  EXPECT_NEAR(Time([&] { return CourseShell::Instance().isOver(); }), 1, 0.15);
  EXPECT_THAT(Records(AnswerOver_2309), ElementsAre(false));
  EXPECT_THAT(Records(), IsEmpty());
  for (const char* name : {"old_singlechoice_sub3to1_enter", "old_singlechoice_sub3to1_exit"}) {
    // The events reach the server with some delay, so each is waited for rather than expected at
    // once.
    EXPECT_TRUE(RunUntil([&] { return server.Events(name).size() == 1; })) << name;
  }
}

// An older child's wrong pick silences the option sound that is playing, but only a right one ends the read-out: the
// next option is read while the question leaves.
TEST_F(SingleChoiceTest, AnOlderChildsWrongPickLeavesTheReadOutGoing) {
  Begin("choice-options");
  ASSERT_TRUE(RunUntilEvent(FollowAudioShow));
  // The pick is placed in the pause after the first option's sound. One FollowAudioShow has been
  // sent by then, so a second one within a second of the pick, with the first question still up,
  // shows that the read-out went on.
  ASSERT_TRUE(RunUntil([&] { return !IsPlaying("audioList"); }));
  RunFor(0.5);
  ASSERT_TRUE(Pick(false));
  EXPECT_TRUE(RunUntil([&] { return Sent(FollowAudioShow).size() == 2; }, 1));
  EXPECT_EQ(Question(), 1);
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

TEST_F(SingleChoiceTest, RapidTapsNeverSkipAQuestion) {
  for (const auto [lesson, subType] :
       {std::array{"choice-first", "10"}, std::array{"choice-first", "12"}, std::array{"choice-small-sounds", "3"}}) {
    SCOPED_TRACE(subType);
    Reopen();
    Begin(lesson, [subType](TestDetails& question) { question.subType = subType; });
    ASSERT_TRUE(RunUntilOpen());
    // The position is taken while the option exists. Later taps go to this point of the screen,
    // whatever is there by then.
    const Vec2 right = demo::CenterOf(Option(true).node());
    const Handle<ChoiceLayout> first = Board();
    ASSERT_TRUE(Pick(false));
    // The loop watches the handle to the first question's board instead of calling Board(), which
    // would also find the next question's board, and so stops tapping when the first one has gone.
    for (int tap = 0; first && tap < 100; ++tap) ASSERT_TRUE(Do(demo::TapAt(right)));
    // Three more seconds give a wrongly skipped question time to show: Question() would then be 3,
    // or there would be a second record.
    RunFor(3);
    EXPECT_EQ(Question(), 2);
    EXPECT_THAT(Records(), ElementsAre(false));
  }
}

// A main animation comes when its bundle has been read, which on a slow device may be after the child has picked the
// right option: the answered question is neither opened nor asked again then, and taps on it skip no question.
TEST_F(SingleChoiceTest, AnAnimationThatComesAfterTheRightPickLeavesTheQuestionAnswered) {
  for (const char* subType : {"1", "7"}) {
    SCOPED_TRACE(subType);
    Reopen();
    Begin("choice-small-animated", [subType](TestDetails& question) { question.subType = subType; });
    ASSERT_TRUE(RunUntilOpen());
    // Waiting until the question has been asked makes the count below include that first asking,
    // so any increase later means it was asked again.
    ASSERT_TRUE(RunUntil([&] { return Board().wasAsked(); }));
    const size_t asked = Sent(GameStartPlayAudio).size();
    const Vec2 right = demo::CenterOf(Option(true).node());
    ASSERT_TRUE(Pick(true));
    ASSERT_TRUE(RunUntil([&] { return !Sent(OptionSelected).empty(); }));
    // Raises the signal by hand to play the part of a bundle read late. It must come after
    // OptionSelected, when the right pick has already been taken in.
    Board().mainPicture->onAnimationReady.Emit();
    EXPECT_EQ(Sent(GameStartPlayAudio).size(), asked);
    EXPECT_FALSE(demo::CanTouch(Option(true).node()));
    for (int tap = 0; Question() == 1 && tap < 100; ++tap) ASSERT_TRUE(Do(demo::TapAt(right)));
    RunFor(3);
    EXPECT_EQ(Question(), 2);
    EXPECT_THAT(Records(), ElementsAre(true));
  }
}

TEST_F(SingleChoiceTest, TheTutorialComesBeforeTheFirstQuestionOfEachGameOnly) {
  for (const auto [lesson, tutorial, key] :
       {std::array{"choice-first", "Single", "SingleGame"}, std::array{"choice-sounds", "Audio", "AudioGame"}}) {
    Reopen();
    Prefs().Delete(key);
    Begin(lesson);
    ASSERT_TRUE(RunUntilEvent(PlayNoviceTutorial));
    // A second into the tutorial the question's audio must still be held back; the lesson goes on
    // after StartChildren.
    RunFor(1);
    EXPECT_THAT(Sent(GameStartPlayAudio), IsEmpty());
    StartChildren();
    // Going on to the third question gives the tutorial two more chances to appear, so the single
    // entry below proves that it did not. The key is back at 1, which keeps it away from later
    // lessons.
    ASSERT_TRUE(RunUntilQuestion(3));
    EXPECT_THAT(Texts(PlayNoviceTutorial), ElementsAre(tutorial));
    EXPECT_EQ(Prefs().GetInt(key), 1);
  }
}

// The guided demonstration's video is made without pictures that come out of order, so that its decoder holds the
// picture it shows and the one it refers to, not the four that a stream reordering three at a time keeps.
TEST_F(SingleChoiceTest, TheTutorialVideoKeepsNoPicturesForReordering) {
  Prefs().Delete("SingleGame");
  Begin("choice-first");
  ASSERT_TRUE(RunUntilEvent(PlayNoviceTutorial));
  // Keeps the peak over 40 steps of 0.1 s, four seconds of video. The screen is captured at each
  // step so that the frames are really drawn.
  size_t most = 0;
  for (int step = 0; step < 40; ++step) {
    RunFor(0.1);
    Get<Renderer>().CaptureScreen();
    most = std::max(most, Decoder::PictureBytes());
  }
  // A picture takes one and a half bytes a pixel: 960 * 540 * 3 / 2 = 777,600 bytes. The limit of
  // two and a half pictures is 1,944,000, which admits two (1,555,200) but not three (2,332,800).
  constexpr size_t kPicture = size_t{960} * 540 * 3 / 2;
  // Without this the upper limit would also pass if no video had been decoded at all.
  EXPECT_GT(most, 0u);
  EXPECT_LE(most, kPicture * 5 / 2);
}

TEST_F(SingleChoiceTest, OptionsAreReadOutInTurnAndThenAYoungerChildIsReminded) {
  Begin("choice-small-options");
  ASSERT_TRUE(RunUntilEvent(FollowAudioShow));
  RunFor(0.5);
  EXPECT_GT(Options()[0]->node().scale.x, 1.05);
  EXPECT_EQ(Options()[1]->node().scale.x, 1);

  // Hearing the question again starts the read-out afresh.
  ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().volumeBtn)));
  // The three events carry option indexes: 0 from the first read-out, then 0 and 1 from the new
  // one. A read-out that merely went on would have sent 1 as its second event.
  ASSERT_TRUE(RunUntil([&] { return Sent(FollowAudioShow).size() == 3; }));
  EXPECT_EQ(Sent(FollowAudioShow)[1].As<int>(), 0);
  EXPECT_EQ(Sent(FollowAudioShow)[2].As<int>(), 1);
  // The lesson's first question has two options, so after index 1 the end of the sound is the end
  // of the read-out, and the seven seconds to the reminder count from there.
  ASSERT_TRUE(RunUntil([&] { return !IsPlaying("audioList"); }));
  EXPECT_NEAR(Time([&] { return IsPlaying("ChoiceRemind"); }), 7, 0.2);
  EXPECT_THAT(Sent(UseAudioRemind).at(0).As<std::vector<Vec2>>(), ElementsAre(Option(true).node().worldPosition()));
}

// While its own sound plays, an option swells for 0.75 s, stays swollen for a second and shrinks back in half a second.
TEST_F(SingleChoiceTest, AnOptionReadOutSwellsStaysSwollenAndShrinksBack) {
  Begin("choice-small-options");
  ASSERT_TRUE(RunUntilEvent(FollowAudioShow));
  const Node& option = Options().at(0)->node();
  // Times count from FollowAudioShow. Both moves slow down towards their end: at 2 s, halfway
  // through shrinking, 1.025 is expected where a steady pace would give 1.05, and at 0.4 s 1.075
  // instead of about 1.053.
  const std::pair<double, float> kScales[] = {{0.4, 1.075f}, {0.75, 1.1f}, {1.7, 1.1f}, {2, 1.025f}, {2.25, 1}};
  double elapsed = 0;
  for (const auto& [seconds, scale] : kScales) {
    // RunFor takes a duration, not a point in time, so the time already run is subtracted: the
    // steps are 0.4, 0.35, 0.95, 0.3 and 0.25 s.
    RunFor(seconds - elapsed);
    elapsed = seconds;
    EXPECT_NEAR(option.scale.x, scale, 0.01) << "after " << seconds << " s";
  }
}

// The column beside a younger child's main picture reads out two options only. With three it still loads their sounds,
// and when the question audio starts it still puts the reminder off.
class ThreeOptionColumnTest : public SingleChoiceTest {
 protected:
  // Builds an edit that borrows a question first, then gives it sounds and lets spoil change the
  // result last; in another order the earlier changes could be overwritten. The edit runs after
  // this function has returned, so spoil is captured by copy. An empty spoil is allowed and
  // skipped.
  Edit ThreeOptionsWithSounds(std::function<void(QuesContent&)> spoil = {}) {
    return [this, spoil](TestDetails& question) {
      Borrow(4)(question);
      // The second question's sounds, which are not downloaded yet.
      auto& sounds = question.quesContents->audioList = main().testDetails.at(1).quesContents->audioList;
      for (auto& sound : sounds) {
        // Keeps what follows the last slash, so a URL ending in /a/one.mp3 gives one.mp3. Without
        // a slash rfind returns npos, npos + 1 wraps to 0 and the whole text is kept.
        const std::string file = sound.url.substr(sound.url.rfind('/') + 1);
        sound.localPath = "file://" + (demo::GeneratedContent() / "files/single_choice" / file).string();
      }
      if (spoil) spoil(question.quesContents);
    };
  }
};

TEST_F(ThreeOptionColumnTest, PutsTheReminderOffWhileTheQuestionIsAskedAndReadsNothingOut) {
  Begin("choice-small-pictures", ThreeOptionsWithSounds());
  ASSERT_TRUE(RunUntilEvent(SoundOver));
  // Confirms that the borrowed question really gave the column beside a main picture; the checks
  // below mean nothing on another layout.
  ASSERT_EQ(Board().node().name, "Small_Ver_Main");
  std::vector<float> remindTimes;
  for (const EventData& seconds : Sent(UpdateRemindTime)) remindTimes.push_back(seconds.seconds());
  // Exactly one update, of 100 seconds, may be sent. Even so, the reminder comes five seconds
  // after the question audio is over.
  EXPECT_THAT(remindTimes, ElementsAre(100));
  EXPECT_NEAR(Time([&] { return !Sent(UseAudioRemind).empty(); }), 5, 0.2);
  EXPECT_THAT(Sent(FollowAudioShow), IsEmpty());
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
}

TEST_F(ThreeOptionColumnTest, AnOptionSoundThatCannotBeLoadedEndsInTheErrorDialog) {
  Begin("choice-small-pictures", ThreeOptionsWithSounds([](QuesContent& content) {
          // Points the second option's sound at the first choice's file, which exists but cannot
          // be loaded as a sound.
          content.audioList.at(1).localPath = content.choiceList.at(0).localPath;
        }));
  ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络数据异常026"));
}

void DropOptionSounds(TestDetails& question) { question.quesContents->audioList.clear(); }

TEST_F(SingleChoiceTest, WithoutOptionSoundsAYoungerChildIsRemindedSoonAndByVoiceAlone) {
  Begin("choice-small-options", DropOptionSounds);
  ASSERT_TRUE(RunUntilEvent(SoundOver));
  // Counted from the end of the question audio, as there is no read-out to wait for.
  EXPECT_NEAR(Time([&] { return IsPlaying("ChoiceRemind"); }), 6, 0.4);
  // The extra second gives a hand hint time to appear before its absence is checked.
  RunFor(1);
  EXPECT_THAT(demo::Visible<HandHint>(), IsEmpty());
}

TEST_F(SingleChoiceTest, WithoutOptionSoundsAnOlderChildIsPromptedTwice) {
  Begin("choice-first", DropOptionSounds);
  ASSERT_TRUE(RunUntilEvent(SoundOver));
  // The first prompt comes 15 s after the question audio. The second comes 10 s after the first
  // has finished, since the loop waits for its end before timing again.
  for (const int seconds : {15, 10}) {
    EXPECT_NEAR(Time([&] { return IsPlaying("ClickRemind"); }), seconds, 0.4);
    ASSERT_TRUE(RunUntil([&] { return !IsPlaying("ClickRemind"); }));
  }
}

TEST_F(SingleChoiceTest, TheQuizSoundFollowsTheQuestionAndPlaysAgainOnRequestEvenForYoungerChildren) {
  Begin("choice-small-sounds", [](TestDetails& question) { question.subType = "2"; });
  ASSERT_TRUE(RunUntilOpen());
  Node& button = Board().node().GetBelow<QuizSound>()->soundBtn->node();
  EXPECT_FALSE(button.active());
  ASSERT_TRUE(RunUntil([&] { return IsPlaying("noise_drum"); }));
  // SoundOver has been sent once when the drum is heard, so the quiz sound starts after the
  // question's audio and sends no SoundOver of its own by starting.
  EXPECT_THAT(Sent(SoundOver), SizeIs(1));
  EXPECT_FALSE(demo::CanTouch(CourseShell::Instance().volumeBtn));
  ASSERT_TRUE(RunUntilEvent(OldAgeRemind));
  ASSERT_TRUE(Do(demo::Tap(button)));
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("noise_drum"); }, 0.5));
}

// A tall column of options, beside a main picture or alone, stands clear of a phone's bottom edge and of the question's
// banner above it.
TEST_F(SingleChoiceTest, ATallColumnKeepsClearOfAPhonesBottomEdgeAndOfTheBanner) {
  constexpr float kMargin = 40;
  // Each number is the place of a tall column in the lesson's list above: the fifth board of
  // choice-pictures, the third of choice-options and the fourth of choice-sounds. If those lessons
  // are reordered, these numbers must follow, and the two assertions after the loop catch it if
  // they do not.
  const std::pair<const char*, int> kColumns[] = {{"choice-pictures", 5}, {"choice-options", 3}, {"choice-sounds", 4}};
  for (const auto& [lesson, number] : kColumns) {
    SCOPED_TRACE(lesson);
    Reopen();
    Begin(lesson);
    for (int question = 1; question < number; ++question) {
      ASSERT_TRUE(RunUntilOpen());
      ASSERT_TRUE(Pick(true));
      ASSERT_TRUE(RunUntilQuestion(question + 1));
    }
    ASSERT_TRUE(RunUntilOpen());
    ASSERT_EQ(Board().style.arrangement, Arrangement::Column);
    ASSERT_GE(Options().size(), 3u);
    // World y grows upwards from the bottom edge, so min.y is the clearance below the column, and
    // the banner's min.y less the column's max().y is the space between them.
    const Rect column = Board().optionParent->worldBounds();
    const Rect banner = FindNode("Explain_BG")->worldBounds();
    EXPECT_GE(column.min.y, kMargin) << "the column ends " << column.min.y << " px above the bottom edge";
    EXPECT_GE(banner.min.y - column.max().y, kMargin)
        << "the column comes within " << banner.min.y - column.max().y << " px of the banner";
  }
}

// The main picture and the grid of four beside it stand centred across the screen, on a phone and on a pad, with a
// gap between them.
TEST_F(SingleChoiceTest, APictureAndItsGridOfFourStandCentred) {
  constexpr float kOffCentre = 30, kGap = 30;
  const std::tuple<const char*, ScreenPixels> kCases[] = {
      {"choice-small-sounds", {2048, 1536}}, {"choice-small-sounds", {2340, 1080}}, {"choice-first", {2048, 1536}}};
  for (const auto& [lesson, pixels] : kCases) {
    SCOPED_TRACE(fmt::format("{} on {}x{}", lesson, pixels.width, pixels.height));
    // The size must be set before Reopen for the reopened game to use it.
    settings.screen = pixels;
    Reopen();
    // The same template has different subTypes in the two kinds of question: 2 where quesType is
    // 4, and 6 in the other.
    Begin(lesson, [](TestDetails& question) { question.subType = question.quesType == "4" ? "2" : "6"; });
    ASSERT_TRUE(RunUntilOpen());
    ASSERT_EQ(Board().node().name, "Old_Grid_Main");
    const Rect picture = Board().mainPicture->node().worldBounds(), grid = Board().optionParent->worldBounds();
    // Compares the outer margins of picture and grid taken together. On a screen 2048 wide, a pair
    // reaching from 200 to 1840 leaves 200 and 208, which differ by 8 and pass.
    const float left = std::min(picture.min.x, grid.min.x);
    const float right = pixels.width - std::max(picture.max().x, grid.max().x);
    EXPECT_NEAR(left, right, kOffCentre) << "from the left edge " << left << " px, from the right " << right;
    // The signed difference also demands that the picture stands to the left of the grid; swapped
    // or overlapping, it would be negative.
    EXPECT_GE(grid.min.x - picture.max().x, kGap);
  }
}

// Rectangles overlap only if their ranges cross on both axes. The comparisons are strict, so one
// that ends at x = 100 and one that starts there do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The reward's stars grow to three times their size before they fly into the box: grown, they must stand clear of the
// answer the child chose, of the picture it answers and of the question's speaker in the middle of the top band, which
// would show round a star like a stain, on every layout of the younger band and on both screens, and the layer under
// them must leave the scene its colours.
TEST_F(SingleChoiceTest, AYoungerChildsRewardStarsStandBesideTheAnswerNotOnIt) {
  const std::tuple<std::string_view, ScreenPixels> cases[] = {
      {"choice-small-animated", {2340, 1080}}, {"choice-small-options", {2340, 1080}},
      {"choice-small-pictures", {2340, 1080}}, {"choice-small-options", {2048, 1536}},
      {"choice-small-animated", {2048, 1536}}, {"choice-small-pictures", {2048, 1536}},
  };
  for (const auto& [lesson, pixels] : cases) {
    settings.screen = pixels;
    Reopen();
    Begin(lesson);
    for (int question = 1; question <= 3; ++question) {
      ASSERT_TRUE(RunUntilQuestion(question));
      ASSERT_TRUE(RunUntilOpen());
      SCOPED_TRACE(fmt::format("{} on {}x{}, question {}", lesson, pixels.width, pixels.height, question));
      // Gathers what the stars must keep clear of before the pick is made. The main picture and
      // the speaker are added only where the layout has one and where it is shown.
      std::vector<Rect> covered{Option(true).node().worldBounds()};
      if (Board().mainPicture) covered.push_back(Board().mainPicture->node().worldBounds());
      const Node& speaker = *CourseShell::Instance().volumeBtn;
      if (speaker.activeInTree()) {
        covered.push_back(speaker.worldBounds());
        // The younger band's speaker stands in the middle of the top band.
        EXPECT_NEAR(speaker.worldBounds().center().x, pixels.width / 2.f, 1);
      }
      ASSERT_TRUE(Pick(true));
      // The meadow beside the answers, which nothing moves over until the stars fly to the box.
      const Vec2 meadow(pixels.width * 0.9f, 40);
      const Color before = Get<Renderer>().CaptureScreen().Sample(meadow);
      // The star may not exist yet, so the pointer is tested first. Growth ends at 3; a threshold
      // of 2.9 catches the star near its largest without demanding an exact float.
      const auto grown = [] {
        const Node* star = FindNode("Star2/Picture");
        return star && star->activeInTree() && star->scale.x > 2.9f;
      };
      ASSERT_TRUE(RunUntil(grown, 10));
      const Color during = Get<Renderer>().CaptureScreen().Sample(meadow);
      // Colour channels run from 0 to 1, so a distance of 0.08 is a change of about 20 out of 255
      // in a single channel. The message converts to that scale.
      EXPECT_LT(glm::distance(Vec3(during.r, during.g, during.b), Vec3(before.r, before.g, before.b)), 0.08f)
          << "the veil washes the scene out: " << before.r * 255 << "," << before.g * 255 << "," << before.b * 255
          << " became " << during.r * 255 << "," << during.g * 255 << "," << during.b * 255;
      for (const char* star : {"Star0/Picture", "Star1/Picture", "Star2/Picture"}) {
        const Rect shown = FindNode(star)->worldBounds();
        const Rect screen{{0, 0}, {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}};
        // With both opposite corners inside the screen, the whole rectangle is inside.
        EXPECT_TRUE(screen.Contains(shown.min) && screen.Contains(shown.max())) << star << " runs off the screen";
        for (const Rect& answer : covered) {
          EXPECT_FALSE(Overlap(shown, answer))
              << star << " at " << shown.min.x << "," << shown.min.y << " size " << shown.size.x << "x" << shown.size.y
              << " over " << answer.min.x << "," << answer.min.y << " size " << answer.size.x << "x" << answer.size.y;
        }
      }
    }
  }
}

TEST_F(SingleChoiceTest, ARightPickShowsTheAnswerPicture) {
  Begin("choice-pictures");
  ASSERT_TRUE(RunUntilOpen());
  // The handle follows the same image through the change, while the sprite it shows now is kept
  // separately for comparison.
  const Handle<Image> picture = Board().mainPicture->card.mainImg;
  const Sprite asked = picture->sprite();
  ASSERT_TRUE(asked);
  ASSERT_TRUE(Pick(true));
  RunFor(0.3);
  EXPECT_NE(picture->sprite(), asked);
  // The answer picture must be up before OptionSelected is sent, not as a result of it.
  EXPECT_THAT(Sent(OptionSelected), IsEmpty());
}

TEST_F(SingleChoiceTest, AMainAnimationPlaysInFrontOfItsBackgroundsAndMakesItsSounds) {
  Begin("choice-animated");
  ASSERT_TRUE(RunUntil([&] { return IsPlaying("hop"); }));
  const Node& mask = *Board().mainPicture->card.maskRect;
  std::vector<std::string> layers;
  for (const SkeletonView* layer : mask.AllBelow<SkeletonView>()) {
    layers.push_back(layer->node().name + " " + layer->Current().name());
    // The layers are scaled to fill the mask: one of 1100x760 would need a scale of 2 on both
    // axes.
    EXPECT_EQ(layer->node().scale, mask.rect().size / Vec2(550, 380));
  }
  // ElementsAre checks the order as well as the names: the animation itself must come after its
  // two backgrounds.
  EXPECT_THAT(layers, ElementsAre("loop2_SkeletonData shine", "loop1_SkeletonData drift", "default_SkeletonData hop"));
  EXPECT_THAT(Sent(GameStartPlayAudio), SizeIs(1));
}

// The quiz sound is only ever played, and one that cannot be played is missed: no dialog, the buttons that play the
// sound and the question take taps again, and the child answers and goes on.
TEST_F(SingleChoiceTest, AQuizSoundThatCannotBePlayedIsMissedAndTheQuizGoesOn) {
  Begin("choice-sounds", [](TestDetails& question) {
    QuesContent& content = question.quesContents;
    content.sound.localPath = content.choiceList.at(0).localPath;
    // The size is replaced along with the path. Otherwise the file would fail the size check,
    // which ends in the error dialog, and the test would not reach the playing of the sound.
    content.sound.size = content.choiceList.at(0).size;
  });
  // Waiting for either event lets a dialog that appears by mistake end the wait at once; the check
  // below then reports it.
  ASSERT_TRUE(RunUntil([&] { return !Sent(SoundOver).empty() || !Sent(NetErrorQuit).empty(); }));
  RunFor(3);
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
  ASSERT_TRUE(RunUntilOpen());
  EXPECT_TRUE(demo::CanTouch(Board().node().GetBelow<QuizSound>()->soundBtn->node()));
  EXPECT_TRUE(demo::CanTouch(CourseShell::Instance().volumeBtn));
  ASSERT_TRUE(Pick(true));
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(SingleChoiceTest, BadContentEndsInTheErrorDialog) {
  const std::pair<std::function<void(TestDetails&)>, const char*> kCases[] = {
      {[](TestDetails&) { fs::remove(Tools::ABSpinePathNoFile() + "click"); }, "资源加载错误020"},
      {[](TestDetails& question) { question.quesContents->choiceList.clear(); }, "网络数据异常"},
      {[](TestDetails& question) { question.subType = "13"; }, "网络数据异常"},
  };
  for (const auto& [spoil, message] : kCases) {
    Reopen();
    Begin("choice-animated", spoil);
    ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre(message));
  }
}

TEST_F(SingleChoiceTest, APictureOfTheWrongSizeIsDeleted) {
  std::string path;
  Begin("choice-first", [&](TestDetails& question) {
    auto& picture = question.quesContents->choiceList[0];
    // One byte more than the file has is enough for a mismatch. The file is confirmed to exist
    // first, so its absence at the end proves that the game deleted it.
    ++picture.size;
    path = WithoutPrefix(picture.localPath, "file://");
    ASSERT_TRUE(fs::exists(path));
  });
  ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("文件不正确047"));
  EXPECT_FALSE(fs::exists(path));
}

// An answer that is no option's key makes every pick wrong: an older child's question ends so, while a younger
// child, who tries until right, could never finish and is shown the data dialog.
TEST_F(SingleChoiceTest, AnAnswerThatNamesNoOptionMakesEveryPickWrong) {
  // One answer is not a number and the other is a number that no option has, so both ways of
  // failing to match are covered.
  for (const std::string answer : {"B", "99"}) {
    SCOPED_TRACE(answer);
    Reopen();
    Begin("choice-first", [&](TestDetails& question) { question.quesContents->answer = answer; });
    ASSERT_TRUE(RunUntilOpen());
    // Taps an option directly: Option(true) would find no match here and throw.
    ASSERT_TRUE(Do(demo::Tap(Options().front()->node())));
    ASSERT_TRUE(RunUntilQuestion(2));
    EXPECT_THAT(Records(), ElementsAre(false));
    EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());

    Reopen();
    Begin("choice-small-options", [&](TestDetails& question) { question.quesContents->answer = answer; });
    ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络数据异常"));
    // Ten seconds leave room for the question's audio to start behind the dialog if anything still
    // let it.
    RunFor(10);
    EXPECT_THAT(Sent(GameStartPlayAudio), IsEmpty()) << "the question is asked behind the dialog";
    EXPECT_THAT(Records(), IsEmpty());
  }
}

TEST_F(SingleChoiceTest, AShortChoiceListGivesFewerOptions) {
  Begin("choice-first", [](TestDetails& question) { question.quesContents->choiceList.pop_back(); });
  ASSERT_TRUE(RunUntilOpen());
  // The first question of this lesson normally has three options. With one choice removed the
  // board still opens, with two.
  EXPECT_THAT(Options(), SizeIs(2));
}

TEST_F(SingleChoiceTest, TheCurtainLiftsWhenTheIntroEndsBeforeTheLayoutIsPlaced) {
  Begin("choice-small-options", {}, {{"isFestival", "1"}, {"gameType", "2"}});
  // The wait is itself the check, since options behind a curtain that stays down would not become
  // touchable.
  EXPECT_TRUE(RunUntilOpen());
}

TEST_F(SingleChoiceTest, OptionsSlideInAndOutWhenOlderLayoutsMayMove) {
  // Must be set before Begin, so that the layout is placed with its movements allowed.
  main().bigAgeAniStop = false;
  Begin("choice-pictures");
  // Tests the instance pointer itself, because Board() dereferences it and must not be called
  // before the layout exists.
  ASSERT_TRUE(RunUntil([] { return ChoiceLayout::Instance().get(); }));
  RunFrames(2);
  // Two frames in, the options are still near their start at -700, 400 below their resting place
  // at -300. They must have arrived when the question is asked.
  EXPECT_NEAR(Board().optionParent->position.y, -700, 30);
  ASSERT_TRUE(RunUntilEvent(GameStartPlayAudio));
  EXPECT_THAT(Board().optionParent->position, IsAt(0, -300));
  EXPECT_THAT(Board().mainPicture->node().scale, IsAt(1, 1));

  ASSERT_TRUE(Pick(false));
  // The question takes about two seconds to end here, against one in the earlier test of an older
  // child's wrong pick. By then the options have moved from -300 down to -1000.
  EXPECT_NEAR(Time([&] { return CourseShell::Instance().isOver(); }), 2, 0.15);
  EXPECT_THAT(Board().optionParent->position, IsAt(0, -1000));
  EXPECT_THAT(Sent(CurrentGameEndAni), SizeIs(1));
}

}  // namespace
}  // namespace tumbo
