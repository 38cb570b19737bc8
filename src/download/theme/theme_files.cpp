/*
 * Decides by table which fields of a question hold files to fetch and which of those are packages.
 * Expanding a question runs the row tables over its content into one manifest, or into two for the
 * older loader; the package lists are then run over the whole list of questions. Nothing ties the
 * two kinds of table together: each name in a package list also has a row in the file tables, and
 * a new package field needs both entries.
 */
#include "download/theme/theme_files.h"

namespace tumbo::download {
namespace {

using enum Take;

// A string may name several fields, parted by spaces, which then share the row's way of being
// taken. Usual is written out only where a third value has to follow it, as for audio. Names such
// as bolloonRes are repeated in the package lists, so a change of spelling has to be made in both
// places.
constexpr FileRow kCommonRows[] = {
    {"explain"},
    {"audio", Usual, "audioFile"},
    {"answerTopic answerDotted"},

    // Logic four.
    {"userPiece aiAvatar aiPiece userBoardPiece aiBoardPiece"},
    {"userHorizontalLine userVerticalLine user45DegreesLine user135DegreesLine"},
    {"aiHorizontalLine aiVerticalLine ai45DegreesLine ai135DegreesLine"},
    {"regretAudio userPlayAudio aiPlayAudio rotateAudio confirmAudio putPieceAudio successAudio failAudio"},
    {"guideAudioList", Named},
    {"scoreRes starRes avatarBorderRes successRes failRes"},

    {"videoList", FirstOfVideos},
    {"startResource gameResource topicResource resource posterResource sound video tempVideo soundData"},
    {"soundList audioList", Named},
    {"topicList"},

    // Biscuits.
    {"secondAudioList", Named},
    {"pressList stovingList sprayList backMusic"},
    {"trackResource buttonResource rollResource backoutResource stifleResource guideResource"},
    {"settleResource1 settleResource2 coloringResource"},

    // The airship.
    {"back doctorRes"},
    {"personResList", Named},
    {"smallTreeRes selectAudioList recordTitleRes bridgeTitleRes"},
    {"recordBackList starBackList", Named},
    {"letterList letterAudioList"},
    {"bridgeLetterAudioList penaltyLetterAudioList bolloonLetterAudioList travelLetterAudioList"},
    {"meteoriteRes shipFlightRes"},
    {"flightLandResList", Named},
    {"microphoneRes tigerLandRes tigerAlienRes zrAlienRes pndSceneRes pndAlienRes recordAudioList transitionRes"},

    // The bridge.
    {"driverRes bridgeBackRes mutualBackRes waveHandRes fishRes bubbleRes waterGrassRes highFiveRes"},
    {"bridgeLetterList bridgeAudioList"},

    // Penalty kicks.
    {"penaltyTitleRes goalkeeperSelectedRes penaltyTigerRes tigerPlayRes bearPrincipalRes settlementRes"},
    {"penaltyBackList", Named},
    {"penaltyBackAudioList penaltyLetterList goalkeeperPicList"},
    {"goalkeeperResList", Named},

    // Balloons.
    {"bolloonTitleRes bolloonRes basketRes bolloonTigerRes"},
    {"bolloonBackList giftPicList1 giftPicList2 giftPicList3 bolloonBackAudioList"},

    // The adventure.
    {"travelTitleRes desertBackList desertFrontBackList forestBackList forestFrontBackList"},
    {"ridgeBackList ridgeFrontBackList travelBackAudioList"},
    {"camelRes sandRes forestPlantRes bearRes squirrelRes ridgeTreeRes ridgeStoneRes offRoadRes"},
    {"letterIdeaRes propIconRes"},

    // The letter song.
    {"backgroundList persionbackground persionchoise persionavatar screen"},
    {"backgroundGirl frontBackgroundCat afterBackgroundCat BackgroundRobot halfTiger AllTiger applausePerson"},
    {"backgroundVideo titleVideo"},

    // Word and thinking games.
    {"AudioList chooiseList backgroundPic trueAnimation falseAnimation startAnimation"},
    {"backgroundAudio trueAudio falseAudio subjectAudio tipAudio"},

    {"topic", WithNameToo, "topic_0"},
    {"choiceList choiceList1 choiceList2 dottedList", Numbered},
    {"regionList outlineList"},
};

// Rows for the fields of a single page, applied through the pageList row of kNewerRows. The names
// are therefore relative to the page: characterAnimation here is pageList.characterAnimation in
// kNewerPackages.
constexpr FileRow kPageRows[] = {
    {.fields = "backImg", .note = "添加字典图片数量==="},
    {"subAudioList textAudioList characterAnimation", WithUrl},
    {.fields = "optionPicList", .take = WithUrl, .note = "下载选项图片"},
    {"optionShowPicList topicAudioList initAudioList wrongAudioList", WithUrl},
    {"connectList.thinkV2OptionPic connectList.thinkV2SelectedPic connectList.thinkV2CardPic", WithUrl},
};

// Added by ExpandTheme alone, so these fields are never taken for the older loader.
constexpr FileRow kNewerRows[] = {
    {"awardAudio awardAnimation"},
    {.fields = "pageList", .eachItem = kPageRows},
    {"beginAnimation endAnimation levelEndBackPic levelEndAudio levelEndAnimation thinkV2BackPic cardPicList"},
    {"charactList.charactAudio", Usual, "charactListAudio"},
};

// The older loader skips these four and, unlike the second-stage fields, puts them in neither of
// its manifests.
constexpr std::string_view kSyllableSounds =
    "bridgeLetterAudioList penaltyLetterAudioList bolloonLetterAudioList travelLetterAudioList";

// Serves twice: ExpandOlderTheme skips these fields for the first manifest and adds them to the
// second. Each has a row in kCommonRows as well, from which ExpandTheme takes it, so a change in
// how a field is taken belongs in both tables.
constexpr FileRow kSecondStageRows[] = {
    {"secondAudioList", Named},
    {"stovingList sprayList backoutResource settleResource1 settleResource2 coloringResource"},
};

// The literals are joined into one string, so each line but the last must end in a space, or two
// names would run into one. The biscuit game's second-stage packages are listed too, although
// their files go into another manifest.
constexpr std::string_view kCommonPackages =
    "trackResource buttonResource rollResource stifleResource backoutResource coloringResource guideResource "
    "settleResource1 settleResource2 scoreRes starRes avatarBorderRes successRes failRes doctorRes personResList "
    "smallTreeRes meteoriteRes shipFlightRes flightLandResList microphoneRes tigerLandRes tigerAlienRes zrAlienRes "
    "pndSceneRes pndAlienRes driverRes bridgeBackRes mutualBackRes waveHandRes fishRes bubbleRes waterGrassRes "
    "highFiveRes recordTitleRes bridgeTitleRes transitionRes goalkeeperResList penaltyTitleRes goalkeeperSelectedRes "
    "penaltyTigerRes tigerPlayRes bearPrincipalRes settlementRes bolloonTitleRes bolloonRes basketRes bolloonTigerRes "
    "camelRes sandRes forestPlantRes bearRes squirrelRes ridgeTreeRes ridgeStoneRes offRoadRes letterIdeaRes "
    "travelTitleRes propIconRes backgroundGirl frontBackgroundCat afterBackgroundCat BackgroundRobot halfTiger "
    "AllTiger applausePerson backgroundVideo titleVideo startAnimation trueAnimation falseAnimation";

constexpr std::string_view kNewerPackages =
    "awardAnimation beginAnimation levelEndAnimation endAnimation pageList.characterAnimation";

// Counts the questions from 1, so the third one's packages are bound for BundleFolder(3). The
// number rises for each question, also for one that yields no packages, which keeps folder and
// position in step.
std::vector<Package> PackagesOfAll(std::vector<TestDetails>& questions, std::string_view fields) {
  std::vector<Package> packages;
  for (int number = 1; TestDetails & question : questions) {
    std::ranges::move(PackagesOf(question.quesContents, fields, BundleFolder(number++)), std::back_inserter(packages));
  }
  return packages;
}

}  // namespace

void ExpandTheme(QuesContent& content, int number, Manifest& manifest) {
  Expansion(content, number, manifest).Add(kCommonRows).Add(kNewerRows);
}

// Both expansions read the same content under the same number. Of the row with pressList,
// stovingList, sprayList and backMusic, `first` gets pressList and backMusic, and `second` gets
// the other two.
void ExpandOlderTheme(QuesContent& content, int number, Manifest& first, Manifest& second) {
  Expansion expansion(content, number, first);
  // The skips have to be in place before Add runs the common rows, which name these fields too.
  for (const FileRow& row : kSecondStageRows) expansion.Skip(row.fields);
  expansion.Skip(kSyllableSounds).Add(kCommonRows);
  // A new Expansion, since the skips set on the one above would leave out the very fields wanted
  // here.
  Expansion(content, number, second).Add(kSecondStageRows);
}

std::vector<Package> ThemePackages(std::vector<TestDetails>& questions) {
  // The space in the format parts falseAnimation, the last common name, from awardAnimation, the
  // first newer one.
  return PackagesOfAll(questions, fmt::format("{} {}", kCommonPackages, kNewerPackages));
}

std::vector<Package> OlderThemePackages(std::vector<TestDetails>& questions) {
  return PackagesOfAll(questions, kCommonPackages);
}

}  // namespace tumbo::download
