/*
 * Lists, in tables, the question fields that name files, and applies the tables that suit a
 * lesson, flow or challenge question. A row holds one or more field names separated by spaces, and
 * may add a way to take them. Each public function wraps the question's content in an Expansion
 * bound to the manifest and adds its tables to it. The choice depends on the period, the question
 * type, the award flag or the index.
 */
#include "download/course/course_files.h"

#include "engine/base/log.h"

namespace tumbo::download {
namespace {

using enum Take;

constexpr FileRow kPrompt[] = {{"explain"}, {"audio", Usual, "audioFile"}, {"answerTopic answerDotted"}};

// Taken for every period. A new field needs a row in one of these tables to be expanded, and one
// that holds a package must also stand in the package lists of the header.
constexpr FileRow kTemplates[] = {
    {"explainFst explainFstAudio"},
    {"topicFst", Numbered},
    {"explainSnd explainSndAudio"},
    {"topicSnd", Numbered},
    {"videoList", FirstOfVideos},
    {"startResource gameResource topicResource resource posterResource sound video tempVideo soundData"},
    {"soundList dottedAudioList audioList", Named},
    {"topicList"},
};

constexpr FileRow kTopic[] = {{"topic", WithNameToo, "topic_0"}};
// The keys count from 0 while the fields count from 1: topic1 goes with topic_0, topic2 with
// topic_1.
constexpr FileRow kDragTopics[] = {{"topic1", Usual, "topic_0"}, {"topic2", Usual, "topic_1"}};
constexpr FileRow kOlderChildren[] = {{"backMusic tipsAudio"}};
constexpr FileRow kToddlers[] = {{"answerList dragMusic drawOperate dragOperate backMusic posterMusic"}};

constexpr FileRow kOptions[] = {{"choiceList choiceList1 choiceList2 dottedList", Numbered},
                                {"regionList outlineList"}};

constexpr FileRow kPhoneGames[] = {
    {"bottombackground", Usual, "bottombackground_0"},
    {"guessingList", Usual, "rockImgList"},
    {"StandbyAnimation punchesAnimation resultAnimation"},
};

constexpr FileRow kAward[] = {{"awardAudio awardAnimation"}};
constexpr FileRow kPage[] = {{"backImg subAudioList textAudioList", WithUrl}};
// The rows of kPage apply to each item of pageList, not to the question itself.
constexpr FileRow kPages[] = {{.fields = "pageList", .eachItem = kPage}};

// The airship, bridge and board games, which only lessons that are downloaded whole may hold.
constexpr FileRow kThemeGames[] = {
    {"back doctorRes"},
    {"personResList", Named},
    {"smallTreeRes"},
    {"recordBackList starBackList", Named},
    {"letterList letterAudioList meteoriteRes shipFlightRes"},
    {"flightLandResList", Named},
    {"microphoneRes tigerLandRes tigerAlienRes zrAlienRes pndSceneRes pndAlienRes"},
    {"driverRes bridgeBackRes mutualBackRes waveHandRes fishRes waterGrassRes highFiveRes bridgeLetterList"},
    {"userPiece aiAvatar aiPiece userBoardPiece aiBoardPiece"},
    {"regretAudio userPlayAudio aiPlayAudio rotateAudio confirmAudio putPieceAudio successAudio failAudio"},
    {"guideAudioList", Named},
    {"scoreRes avatarBorderRes successRes failRes"},
};

constexpr FileRow kFlow3Question[] = {{"AudioList answerTopic"}, {"choiceList", Numbered}, {"subAudio2"}};

// Added for index 0 only, so the fields are read from the first question and ignored in the
// others.
constexpr FileRow kFlow3Scenery[] = {
    {"backgroundList chooseListList stemList stemList2 subjectAudio backgroundAudio clickAudio"},
    {"trueAudioList falseAudioList fkAnimation1 fkAnimation2 fkAnimation3 majorAnimation"},
    {"bridgeAudioList driverRes bridgeBackRes mutualBackRes waveHandRes fishRes bubbleRes waterGrassRes highFiveRes"},
    {"housePic mutualPic optionBackPic optionVoidPic roadPic"},
    {"initialAudio subAudio beforAudio afterAudio tipAudio successAudioList skyPic cloudPic mountainPic"},
};

constexpr FileRow kChallenge[] = {
    {"explain"}, {"subAudio", Usual, "subAudioFile"}, {"subpic"}, {"choiceList", Numbered}};

// Period "1" adds kTopic and kToddlers. Period "2" adds kOlderChildren, then kDragTopics for type
// "1" or kTopic for another type. A period such as "3" gets just the templates and options.
void AddTemplates(Expansion& expansion, const TestDetails& question) {
  expansion.Add(kTemplates);
  if (question.period == "1") expansion.Add(kTopic).Add(kToddlers);
  if (question.period == "2") {
    expansion.Add(kOlderChildren);
    // Both tables carry topic_0, and just one of them is added.
    question.quesType == "1" ? expansion.Add(kDragTopics) : expansion.Add(kTopic);
  }
  expansion.Add(kOptions);
}

}  // namespace

void ExpandEveryLevel(TestDetails& question, int index, bool withAward, Manifest& manifest) {
  Expansion expansion(question.quesContents, index, manifest);
  AddTemplates(expansion.Add(kPrompt), question);
  expansion.Add(kPhoneGames);
  if (withAward) expansion.Add(kAward);
  expansion.Add(kPages);
}

// Adds the theme games, but not the phone games, award or pages that ExpandEveryLevel takes.
void ExpandWholeLesson(TestDetails& question, int index, Manifest& manifest) {
  QuesContent& content = question.quesContents;
  for (const size_t count : {content.recordBackList.size(), content.starBackList.size()}) {
    if (count > 0) Log("太空背景==={}", count);
  }
  Expansion expansion(content, index, manifest);
  AddTemplates(expansion.Add(kPrompt).Add(kThemeGames), question);
}

void ExpandFlow3(TestDetails& question, int index, Manifest& manifest) {
  Expansion expansion(question.quesContents, index, manifest);
  expansion.Add(kFlow3Question);
  // Callers must number from 0: a list that began at 1 would leave the scenery out of the
  // manifest.
  if (index == 0) expansion.Add(kFlow3Scenery);
}

void ExpandChallenge(TestDetails& question, int index, Manifest& manifest) {
  Expansion(question.quesContents, index, manifest).Add(kChallenge);
}

}  // namespace tumbo::download
