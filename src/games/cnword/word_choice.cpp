/*
 * Plays one question of a word level per load of the scene, for both parks. OnStart checks the
 * data, starts Resgamefile to dress the board and starts fetching the next question; gameInits
 * then shuffles the words and makes the tiles. A tap comes back as an event to Answered,
 * AfterVerdict waits for the main figure and moves the progress on, and CurrQuestopic ends the
 * level, asks again or loads the scene for the next question. The progress of the park outlives
 * the scene and carries the position and score from one load to the next.
 */
#include "games/cnword/word_choice.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "games/cnword/park_rules.h"
#include "games/cnword/word_submit_results.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float kJumpDelay = 0.2f, kFailureDelay = 1;
// Seconds that GetStarNum waits after it asks for the end screen.
constexpr float kFirstParkEnd = 1, kRevampedEnd = 2;
constexpr int kPrefetchUpTo = 1;  // The screen is built for three questions: it fetches ahead from the first two.

}  // namespace

void WordChoiceGame::OnCreate() {
  GetMainInfo();
  // Must be kept before LoadNextRes runs, which points CurrQuesIndex at the question to fetch.
  playing = levelProgress.CurrQuesIndex;
  BindUIEvent({ThreeWordChoice, ThreeWordChoiceFalse});
  loadpage->SetActive(true);
  SetTimeScale(1);
}

void WordChoiceGame::OnStart() {
  // The test comes before anything else, because the routines started below read the question and
  // the voices without checking them again.
  if (!Playable()) return QuitWithError("网络数据异常");
  StartRoutine(Resgamefile());
  AdaptationPhoneAndPad();
  RayCastMask->SetActive(false);
  if (!park.revamped) WordSubmitResults::Instance().integraltime();
  LoadNextRes();
  if (park.revamped) {
    UnlockNextRevampedLevel();
    Log("当前第几题==={}", playing);
  }
}

// Needs a voice for the question and at least two feedback voices for either verdict. The first
// park accepts a question whose right word is not among the three, since it moves on after any
// answer.
bool WordChoiceGame::Playable() const {
  const QuesContent& question = Question();
  const QuesContent& level = LevelContent();
  if (question.AudioList.empty() || level.trueAudioList.size() < 2 || level.falseAudioList.size() < 2) return false;
  // The revamped park asks until the answer is right, so an answer that is none of the words would never end.
  const std::array<std::string, cnword::kTiles> words{question.chinese1, question.chinese2, question.chinese3};
  return !park.revamped || std::ranges::find(words, cnword::RightWord(question.check, words)) != words.end();
}

void WordChoiceGame::LoadNextRes() {
  const WordLevelProgress& progress = park.Progress();
  const std::vector<int>& questions = park.Questions();
  const int next = progress.topicindex + 1;
  // With three questions, topicindex 0 fetches the second, 1 fetches the third, and 2 fetches
  // nothing. When no question follows, a first-park answer leads to EndLevel, which does not need
  // the download flag.
  if (progress.topicindex > kPrefetchUpTo || next >= std::ssize(questions)) return;
  // The flags still tell of the level's first load; only this fetch may raise them now, and a skipped one never.
  main.isdownloadWordres1 = false;
  CNData::Instance().isdownloadfinsh = false;
  levelProgress.CurrQuesIndex = questions[next];
  Log("题库==={}", main.testDetails.size());
  if (park.revamped) Log("第几题==={}", levelProgress.CurrQuesIndex);
  // The list names a position that the question bank lacks. No loader is added, so
  // isdownloadWordres1 stays false, and jumpacene uses isquecount to pick its error message once
  // the current question is answered.
  if (!main.HasQuestion(levelProgress.CurrQuesIndex)) {
    isquecount = true;
    levelProgress.CurrQuesIndex = 1;
    Log("选择的题目越界");
    return;
  }
  // Set before the loaders are added, so that the question and the flags are in place when they
  // start.
  main.currentgamedown = main.testDetails[levelProgress.CurrQuesIndex];
  main.download = 1;
  main.isautomaticskip = true;
  const bool fixed = main.isThemeGameDownloadFixed || park.revamped;
  // The second loader is added only when the first one was. The revamped park takes the fixed pair
  // whatever isThemeGameDownloadFixed says.
  if (AddLoader(fixed ? "NetWorkLoadToyFixed" : "NetWorkLoadToy", node())) {
    AddLoader(fixed ? "NetWorkLoadSceneResFixed" : "NetWorkLoadSceneRes", node());
  }
}

// Uses `playing`, not CurrQuesIndex, which may already stand for the next question by the time the
// figures load.
std::string WordChoiceGame::BundleFile(std::string_view bundle) const {
  return Tools::ABSpinePathNoFile(playing, "wordgame/") + std::string(bundle);
}

// Loads in the order the child sees things: the main figure idles first while the load page still
// covers the board, then come the tile marks, the pictures, the scenery and the feedback figures.
// The load page goes and the tiles are made only after the last of them.
Routine WordChoiceGame::Resgamefile() {
  auto& art = LoadResources::ins();
  // These views have no skeleton yet, so they stay off while their bundles load.
  for (Handle<SkeletonView> figure : {Skeleton_bg, Skeleton_feedback4, marks[0], marks[1], marks[2]}) {
    figure->SetEnabled(false);
  }
  Skeleton_jw->SetEnabled(false);
  co_await Loaded(art.bigage);
  Skeleton_jw->SetData(art.bigage);
  Skeleton_jw->Loop(0);
  Skeleton_jw->SetEnabled(true);
  co_await Loaded(art.optiontrue);
  optiontrue = art.optiontrue;
  // The first park does not wait for the wrong sign here.
  if (park.revamped) {
    co_await Loaded(art.optionfalse);
    optionfalse = art.optionfalse;
  }
  StartRoutine(WireButtons());
  co_await Loaded(art.YellowBack);

  const QuesContent& level = LevelContent();
  if (!level.backgroundList.empty()) ShowPicture(bg, level.backgroundList[0]);
  if (!level.stemList.localPath.empty()) ShowPicture(titlemapimgkuang->node().Get<Image>(), level.stemList, true);
  if (!level.stemList2.localPath.empty()) ShowPicture(titkuang, level.stemList2, true);
  const auto& topic = Question().answerTopic;
  ShowTitle(!topic.localPath.empty());
  if (!topic.localPath.empty()) ShowPicture(titlemapimg, topic);

  const std::pair<std::string_view, Handle<SkeletonView>> figures[] = {
      {cnword::kFeedbackBundles[0], Skeleton_feedback4},
      {cnword::kFeedbackBundles[1], marks[0]},
      {cnword::kFeedbackBundles[2], marks[1]},
      {cnword::kFeedbackBundles[3], marks[2]},
  };
  const std::string scenery = BundleFile(cnword::kBackgroundBundle);
  // A failed figure has already brought up the data dialog, so the routine just ends. The load
  // page stays and no tiles are made, which leaves nothing to answer.
  if (!co_await LoadFigure(*this, scenery, std::string(cnword::kBackgroundSkeleton), Skeleton_bg)) co_return;
  for (const auto& [bundle, figure] : figures) {
    if (!co_await LoadFigure(*this, BundleFile(bundle), std::string(cnword::kFeedbackSkeleton), figure)) co_return;
  }

  Skeleton_sounds->SetEnabled(false);
  co_await Loaded(art.volume);
  Skeleton_sounds->SetData(art.volume);
  Skeleton_sounds->SetEnabled(true);
  // The level's introduction belongs to the first question; later ones start with their own voice.
  PlaytitltSound(park.Progress().topicindex == 0 ? std::string(level.subjectAudio.localPath) : "");
  if (!level.backgroundAudio.localPath.empty()) audioManager.PlayAudio(level.backgroundAudio.localPath, {}, true);
  loadpage->SetActive(false);
  StartRoutine(gameInits());
}

Routine WordChoiceGame::gameInits() {
  const QuesContent& question = Question();
  const std::array<std::string, cnword::kTiles> words{question.chinese1, question.chinese2, question.chinese3};
  choiceList.assign(words.begin(), words.end());
  // RightWord gets the words in the question's own order. The shuffle below touches only
  // choiceList, and the right tile is later found by its word, not by its place.
  answer = cnword::RightWord(question.check, words);
  Log("正确答案==========={}", answer);
  cnword::RandomSort(choiceList, cnword::kTiles);
  co_await Until([this] { return Skeleton_bg->data() != nullptr; });
  RestoreMarks(park.Progress());
  StartRoutine(InsOptions());
}

void WordChoiceGame::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  if (eventCode == ThreeWordChoice) Answered(true);
  if (eventCode == ThreeWordChoiceFalse) Answered(false);
}

void WordChoiceGame::Answered(bool right) {
  WordLevelProgress& progress = park.Progress();
  Log("{}{}", right ? "正确反馈===========" : "错误反馈==========", progress.topicindex);
  // The score and the position move separately: in the first park the answers right, wrong, right
  // add 2 here, while AfterVerdict moves topicindex on by 3.
  if (right) ++progress.correcttopicindex;
  // Set before the verdict plays, because CurrQuestopic reads it once the playback is over.
  choiceend = right;
  StartRoutine(AfterVerdict(ShowVerdict(right, progress), right));
}

// topicindex moves only after the main figure has finished, so it names the answered question
// until then. The revamped park leaves it alone after a wrong answer, which is what makes the
// question come again.
Routine WordChoiceGame::AfterVerdict(Playback verdict, bool right) {
  co_await verdict;
  WordLevelProgress& progress = park.Progress();
  if (!park.revamped) {
    ++progress.topicindex;
  } else if (right) {
    const std::vector<int>& questions = park.Questions();
    // Looked up through the park's list, as CurrQuesIndex may belong to the prefetched question.
    // The record is filled before topicindex moves on, or it would carry the id of the next
    // question.
    const int position = progress.topicindex < std::ssize(questions) ? questions[progress.topicindex] : -1;
    model::wordRecordList record;
    record.gameId = main.HasQuestion(position) ? main.testDetails[position].id : 0;
    record.finishedWord = answer;
    levelProgress.wordRecordlist.push_back(record);
    Log("上报的汉字id===={},上报的汉字=={}", record.gameId, answer);
    ++progress.topicindex;
  }
  CurrQuestopic();
}

// With three questions, the third answer brings topicindex to 3 and ends the level. A wrong third
// answer in the revamped park leaves it at 2, so the test for the end fails and the question is
// asked again.
void WordChoiceGame::CurrQuestopic() {
  const WordLevelProgress& progress = park.Progress();
  const std::vector<int>& questions = park.Questions();
  Log("切换下一题====={}", progress.topicindex);
  Log("题目信息==={}", questions.size());
  if (progress.topicindex >= std::ssize(questions)) return EndLevel();
  if (park.revamped && !choiceend) return AskAgain();
  StartRoutine(jumpacene());
}

// Stays in the same scene and reuses the tiles: optionassignment deals the reshuffled words to
// them, so it must follow RandomSort. The voice and the music are started anew because
// StopAllClips ended them.
void WordChoiceGame::AskAgain() {
  Log("回答错误,重新加载该题目===");
  audioManager.StopAllClips();
  RayCastMask->SetActive(false);
  const QuesContent& level = LevelContent();
  PlaytitltSound(park.Progress().topicindex == 0 ? std::string(level.subjectAudio.localPath) : "");
  if (!level.backgroundAudio.localPath.empty()) audioManager.PlayAudio(level.backgroundAudio.localPath, {}, true);
  cnword::RandomSort(choiceList, cnword::kTiles);
  RestoreMarks(park.Progress());
  optionassignment();
}

// Goes on to the next question by loading the park's scene again, provided the prefetch has raised
// isdownloadWordres1. The flag is read once, 0.2 seconds after the verdict; if it is down, the
// board shows its return picture and leaves through an error a second later.
Routine WordChoiceGame::jumpacene() {
  co_await Seconds(kJumpDelay);
  if (main.isdownloadWordres1) {
    main.isdownloadWordres1 = false;
    Log("切换下一题=====================");
    audioManager.StopAllClips();
    main.download = 0;
    LoadScene(std::string(park.scene));
    co_return;
  }
  audioManager.StopAllClips();
  ShowReturnPicture();
  // Tells a question outside the bank (049) from a fetch that has not finished (050). The second
  // case puts the load page up during the wait.
  if (isquecount) {
    co_await Seconds(kFailureDelay);
    QuitWithError("数据异常049");
    Log("加载页面题目越界=======================");
  } else {
    loadpage->SetActive(true);
    co_await Seconds(kFailureDelay);
    QuitWithError("数据异常050");
    Log("加载页面=======================");
  }
}

void WordChoiceGame::EndLevel() {
  if (park.revamped) {
    levelProgress.chinesefinshgame = levelProgress.chinesefinshgameAnim = true;
    // The upload runs on the service, not on this screen. It starts before GetStarNum resets
    // levelProgress, two seconds later.
    auto& service = WordSubmitResultsv2::Instance();
    service.StartRoutine(service.UploadLearnedChinesecharacters());
  }
  main.download = 0;
  main.isdownloadWordres = main.isdownloadWordres1 = main.isdownloadWordres2 = false;
  main.isautomaticskip = false;
  const WordLevelProgress& progress = park.Progress();
  // The stars are worked out from the score before GetStarNum resets the game data, and before the
  // finish is reported and the end screen is asked for.
  main.starNums = cnword::ChoiceStars(progress.correcttopicindex);
  ReportWordLevelFinish(park.revamped);
  Log("游戏结束星星数量=============={}", main.starNums);
  if (!park.revamped) WordSubmitResults::Instance().getintegralnum();
  StartRoutine(GetStarNum(park.revamped ? kRevampedEnd : kFirstParkEnd));
}

// The first park resets its data and calculates the results as soon as the end screen is asked
// for. The revamped park keeps levelProgress until its two seconds are over.
Routine WordChoiceGame::GetStarNum(float seconds) {
  DispatchUIEvent(GameOverUIShow);
  if (!park.revamped) {
    CNData::Instance().Resetgamedata();
    WordSubmitResults::Instance().CalculateResults();
  }
  co_await Seconds(seconds);
  if (park.revamped) levelProgress.Resetgamedata();
}

}  // namespace tumbo
