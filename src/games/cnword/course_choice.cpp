/*
 * Runs the course's picture-choice questions, from loading the shared figures to the star count.
 * Resgamefile prepares art and figures once, then gameInits sets up a question and InsOptions lays
 * out its tiles. A tile's answer comes back as a UI event, and Verdict plays the feedback, reports
 * the answer and moves on through CurrQuestopic. That either clears the row and starts gameInits
 * again or sets the stars and loads the end scene. The progress counters and the index of the
 * playing question are shared by all these steps and change only between questions, apart from the
 * count of right answers.
 */
#include "games/cnword/course_choice.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "ui/alert_panel.h"

namespace tumbo {

using enum UIEventCode;

namespace cnword {

// Compares the key's decimal text with the check, so key 12 matches "12" but not "012". If keys
// repeat, the first match counts.
std::optional<size_t> RightChoice(const std::vector<model::ChoiceObj>& choices, std::string_view check) {
  for (size_t index = 0; index < choices.size(); ++index) {
    if (std::to_string(choices[index].key) == check) return index;
  }
  return std::nullopt;
}

// Only the first `shown` choices become tiles. With five choices, three shown and the right one at
// index 4, it trades places with a random one of 0 to 2. Nothing moves when it is already among
// them or when no choice matches.
void KeepRightShown(std::vector<model::ChoiceObj>& choices, std::string_view check, size_t shown) {
  const auto right = RightChoice(choices, check);
  if (!right || *right < shown || shown == 0) return;
  std::swap(choices[*right], choices[RandomInt(0, static_cast<int>(shown))]);
}

// No right answer still earns 1 star, 2 right earn 2, and more than 3 right stay at 3.
int CourseStars(int right) { return std::clamp(right, 1, 3); }

}  // namespace cnword

namespace {

constexpr float kNextDelay = 0.2f, kEndWait = 1;

// Each entry swaps with one at or after it.
template <class List>
void RandomSort(List& list) {
  // The upper end of RandomInt is excluded, so the index stays inside the list and the last entry
  // can only swap with itself.
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) std::swap(list[i], list[RandomInt(i, count)]);
}

}  // namespace

// The level's shared pictures and sounds come from the first question's entry, whichever question
// is playing; quesContents serves when there are no entries.
const QuesContent& ChinesecharacterChoice::LevelContent() const {
  return main.testDetails.empty() ? main.quesContents : main.testDetails.front().quesContents;
}

const TestDetails& ChinesecharacterChoice::current() const {
  return main.HasQuestion(playing) ? main.testDetails[playing] : testDetail();
}

// Counts from the question the scene was entered at. With three entries and first at 1, two are
// left, provided kQuestions allows that many. A start beyond the end gives 0, not a negative
// count.
int ChinesecharacterChoice::questionCount() const {
  return std::clamp(static_cast<int>(main.testDetails.size()) - first, 0, kQuestions);
}

void ChinesecharacterChoice::OnCreate() {
  GetMainInfo();
  // CurrQuesIndex counts from 1, and the lower bound covers a 0. `first` stays put for
  // questionCount, while `playing` moves on with each question.
  first = playing = std::max(levelProgress.CurrQuesIndex - 1, 0);
  BindUIEvent({ThreeWordChoice, ThreeWordChoiceFalse});
  SetTimeScale(1);
}

void ChinesecharacterChoice::OnStart() {
  // No loading page and no fetch: the course loader has brought all three questions.
  loadpage->SetActive(false);
  AdaptationPhoneAndPad();
  StartRoutine(Resgamefile());
}

Routine ChinesecharacterChoice::Resgamefile() {
  auto& art = LoadResources::ins();
  // The figures stay off until their data has been set, and come before the first wait so that
  // none shows empty.
  for (Handle<SkeletonView> figure : {Skeleton_feedback4, marks[0], marks[1], marks[2]}) figure->SetEnabled(false);
  Skeleton_bg->node().SetActive(false);
  co_await Loaded(art.optiontrue);
  optiontrue = art.optiontrue;
  StartRoutine(WireButtons());
  co_await Loaded(art.YellowBack);

  const QuesContent& level = LevelContent();
  if (!level.backgroundList.empty()) ShowPicture(bg, level.backgroundList[0], true);
  if (!level.stemList.localPath.empty()) ShowPicture(titlemapimgkuang->node().Get<Image>(), level.stemList, true);
  if (!level.stemList2.localPath.empty()) ShowPicture(titkuang, level.stemList2, true);

  const std::pair<std::string_view, Handle<SkeletonView>> figures[] = {
      {cnword::kFeedbackBundles[0], Skeleton_feedback4},
      {cnword::kFeedbackBundles[1], marks[0]},
      {cnword::kFeedbackBundles[2], marks[1]},
      {cnword::kFeedbackBundles[3], marks[2]},
  };
  for (const auto& [bundle, figure] : figures) {
    const std::string file = Tools::ABSpinePathNoFile(0, "") + std::string(bundle);
    // One figure that can't be loaded ends the routine here, so gameInits never starts without its
    // feedback figures.
    if (!co_await LoadFigure(*this, file, std::string(cnword::kFeedbackSkeleton), figure)) co_return;
  }
  Skeleton_sounds->SetEnabled(false);
  co_await Loaded(art.volume);
  Skeleton_sounds->SetData(art.volume);
  Skeleton_sounds->SetEnabled(true);
  if (alertPanel && alertPanel->alertMask) alertPanel->alertMask->node().SetActive(false);
  StartRoutine(gameInits());
}

// Runs once for each question, called by Resgamefile for the first and by jumpacene for the
// others. The background sound starts with the first question only.
Routine ChinesecharacterChoice::gameInits() {
  const QuesContent& level = LevelContent();
  // A question without choices could never be answered.
  if (Question().choiceList.empty()) co_return QuitWithError(*this, "网络数据异常");
  if (progress.topicindex == 0 && !level.backgroundAudio.localPath.empty()) {
    audioManager.PlayAudio(level.backgroundAudio.localPath, {}, true);
  }
  PlaytitltSound(progress.topicindex == 0 ? std::string(level.subjectAudio.localPath) : "");
  const QuesContent& question = Question();
  // A question with its own picture brings the frames back after one that had none.
  const bool titled = !question.answerTopic.localPath.empty();
  ShowTitle(titled);
  if (titled) ShowPicture(titlemapimg, question.answerTopic);
  answer = question.check;
  Log("正确答案==========={}", answer);
  // Copied, so that shuffling leaves the question's own list in order. KeepRightShown has to
  // follow the shuffle, which could push the right choice out of the shown part.
  choices.assign(question.choiceList.begin(), question.choiceList.end());
  RandomSort(choices);
  cnword::KeepRightShown(choices, answer, cnword::kTiles);
  // The mask is lifted only once the main figure has data, so no answer can come before there is a
  // figure to react to it.
  co_await Until([this] { return Skeleton_feedback4->data() != nullptr; });
  RestoreMarks(progress);
  RayCastMask->SetActive(false);
  Skeleton_feedback4->Loop("idle1");
  StartRoutine(InsOptions(), "InsOptions");
}

// Makes all the tiles first, then fetches their pictures one at a time; each fetch waits for the
// one before. It runs under a name so that jumpacene can stop it at any of those waits.
Routine ChinesecharacterChoice::InsOptions() {
  const int count = std::min<int>(cnword::kTiles, static_cast<int>(choices.size()));
  isResOption.assign(count, false);
  for (int index = 0; index < count; ++index) {
    Node* made = Instantiate(row.tileTemplate, *optionParent);
    WordOptions* tile = made ? made->GetBelow<WordOptions>() : nullptr;
    if (!tile) co_return QuitAsTooOld();
    tile->board = *this;
    option.push_back(*tile);
  }
  co_await NextFrame{};
  for (int index = 0; index < count; ++index) {
    const Handle<WordOptions> tile = option[index];
    // The tile may have been destroyed since it was made, and the handle is then empty.
    if (!tile) continue;
    const model::ChoiceObj& choice = choices[index];
    Log("选项路径======={}", std::string_view(choice.localPath));
    // The tile owns its picture's arrival: one that comes after the child has moved on is dropped with its tile.
    HttpRequest::Instance().GetLocalTexture2D(choice.localPath, choice.size,
                                              {*tile, [this, tile, index, key = choice.key](const TextureRef& texture) {
                                                 tile->choice->SetSprite(Tools::CreateSprite(texture, true));
                                                 tile->choice->node().SetActive(true);
                                                 // A tile becomes the right one when its picture
                                                 // arrives: it gets the right mark and the name
                                                 // kRightName. The key is captured by value, since
                                                 // `choices` is refilled for the next question.
                                                 if (std::to_string(key) == answer) {
                                                   tile->wordfeed->SetSprite(optiontrue);
                                                   tile->node().name = WordOptions::kRightName;
                                                 }
                                                 isResOption[index] = true;
                                               }});
    co_await Until([this, index] { return isResOption[index]; });
  }
}

void ChinesecharacterChoice::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  if (eventCode == ThreeWordChoice) StartRoutine(ChoiceAnsw());
  if (eventCode == ThreeWordChoiceFalse) StartRoutine(ChoiceFalse());
}

Routine ChinesecharacterChoice::ChoiceAnsw() {
  Log("正确反馈==========={}", progress.topicindex);
  // Counted before the verdict plays, because ShowVerdict is handed the progress.
  ++progress.correcttopicindex;
  co_await Verdict(true);
}

Routine ChinesecharacterChoice::ChoiceFalse() {
  Log("错误反馈=========={}", progress.topicindex);
  co_await Verdict(false);
}

Routine ChinesecharacterChoice::Verdict(bool right) {
  audioManager.StopClipsWithoutBGM();
  // The answer goes out as the main figure starts; its end leads on.
  const Playback verdict = ShowVerdict(right, progress);
  // Taken while `playing` still points at the answered question; jumpacene moves it later.
  const TestDetails& question = current();
  const bool flow = main.isSpecialTheme == "4";
  if (flow) Log("每道题BI统计提交");
  DispatchUIEvent(flow ? AnswerOver_2309 : AnswerOver, AnswerRecord{question.fieldValue, question.fieldName, right});
  // The next step waits for the feedback figure to finish, so a question is not swapped under it.
  co_await verdict;
  CurrQuestopic();
}

void ChinesecharacterChoice::CurrQuestopic() {
  // Counts answered questions from 0. With three questions, 1 and 2 lead to the next one and 3
  // ends the game.
  ++progress.topicindex;
  Log("切换下一题====={}", progress.topicindex);
  if (progress.topicindex < questionCount()) {
    StartRoutine(jumpacene());
    return;
  }
  main.starNums = cnword::CourseStars(progress.correcttopicindex);
  if (progress.correcttopicindex < 1) Log("全部答错也有一颗星");
  Log("游戏结束星星数量=============={}", main.starNums);
  StartRoutine(GetStarNum(kEndWait));
}

Routine ChinesecharacterChoice::jumpacene() {
  co_await Seconds(kNextDelay);
  // The last question's tiles may still be waiting for a picture; their routine ends with them.
  StopRoutine("InsOptions");
  audioManager.StopClipsWithoutBGM();
  audioManager.UnPauseAllAudio();
  // Hidden at once, so that the row lays out only the next question's tiles.
  for (const auto& tile : optionParent->children()) tile->SetActive(false);
  optionParent->DestroyChildren();
  option.clear();
  // InsOptions reads this list by index while it waits, so it may be emptied only after that
  // routine has been stopped above.
  isResOption.clear();
  // The saved index counts from 1 and `playing` from 0: going from 1 to 2 makes entry 1 the
  // current question. Both must move before gameInits reads it.
  ++levelProgress.CurrQuesIndex;
  playing = levelProgress.CurrQuesIndex - 1;
  Log("题目信息==={}", questionCount());
  StartRoutine(gameInits());
}

Routine ChinesecharacterChoice::GetStarNum(float seconds) {
  LoadScene("EndScene");
  co_await Seconds(seconds);
}

}  // namespace tumbo
