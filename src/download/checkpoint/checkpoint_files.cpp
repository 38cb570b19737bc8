#include "download/checkpoint/checkpoint_files.h"

namespace tumbo::download {
namespace {

using enum Take;

// The first word games' fields, which the older loader knows, come first.
constexpr FileRow kRows[] = {
    {"backgroundList chooseListList stemList stemList2 subjectAudio backgroundAudio clickAudio"},
    {"trueAudioList falseAudioList backgroundAnimation fkAnimation1 fkAnimation2 fkAnimation3 majorAnimation"},
    {"gameThumbnail audioStandby audioSuccess video drivingAnimation settleAnimation goldAnimation"},
    {"backgroundAnimation1 backgroundAnimation2 backgroundAnimation3 backgroundAnimation4"},
    {"audioStart audioUp audioSpeedUp audioEnding subjectBackground soundData"},

    {"startGameGround backAnimation NPCHeader UserHead NPCHead answerBackgroundList answerAreaBack"},
    {"backAudio countAudio tipAudio victoryAudio failAudio tieAudio trueAudio falseAudio guideVideo guideAudio"},
    {"userContestAnimation NPCContestAnimation starAnimation NPCStarAnimation fireworksAnimation ribbonAnimation"},
    {"gameEnd endAnimation"},
    {"connectList.connectZip connectList.connectAudio stepList.stepZip stepList.stepAudio", WithUrl},
    {"cardFront cardBack backPic correctAudio errorAudio guideRes rewardRes1 rewardRes2 rewardAudio1 rewardAudio2"},
    {"feedbackRes1 feedbackAudio1 backPicList cardFrontList cardBackList resource"},
    {"stageOneAnimation stageTwoAnimation stageThreeAnimation stageFourAnimation stageFiveAnimation"},
    {"stageOneFeedBackAnimation stageTwoFeedBackAnimation stageThreeFeedBackAnimation"},
    {"stageFourFeedBackAnimation stageFiveFeedBackAnimation answerCorrectlyAudioList answerWrongAudioList"},
};
constexpr size_t kOlderRows = 5;

constexpr std::string_view kOlderPackages =
    "backgroundAnimation fkAnimation1 fkAnimation2 fkAnimation3 majorAnimation drivingAnimation goldAnimation "
    "settleAnimation backgroundAnimation1 backgroundAnimation2 backgroundAnimation3 backgroundAnimation4";

constexpr std::string_view kLaterPackages =
    "userContestAnimation NPCContestAnimation starAnimation NPCStarAnimation fireworksAnimation ribbonAnimation "
    "backAnimation endAnimation gameEnd";

constexpr std::string_view kStagePackages =
    "guideRes rewardRes1 rewardRes2 feedbackRes1 stageOneAnimation stageTwoAnimation stageThreeAnimation "
    "stageFourAnimation stageFiveAnimation stageOneFeedBackAnimation stageTwoFeedBackAnimation "
    "stageThreeFeedBackAnimation stageFourFeedBackAnimation stageFiveFeedBackAnimation";

void Append(std::vector<Package>& packages, std::vector<Package> more) {
  std::ranges::move(more, std::back_inserter(packages));
}

}  // namespace

void ExpandCheckpoint(QuesContent& content, int prefix, Manifest& manifest, Fields fields) {
  const std::span<const FileRow> rows(kRows);
  Expansion(content, prefix, manifest).Add(fields == Fields::Older ? rows.first(kOlderRows) : rows);
}

std::vector<Package> CheckpointPackages(QuesContent& content, Fields fields, const std::string& folder,
                                        const std::string& resourceFolder) {
  std::vector<Package> packages = PackagesOf(content, kOlderPackages, folder);
  if (fields == Fields::Older) return packages;
  Append(packages, PackagesOf(content, kLaterPackages, folder));
  for (const auto& [field, announce] :
       {std::pair{"connectList.connectZip", "解压连对动画"}, std::pair{"stepList.stepZip", "解压进度动画"}}) {
    std::vector<Package> more = PackagesOf(content, field, folder, Share::OneFolder);
    for (Package& package : more) package.announce = announce;
    Append(packages, std::move(more));
  }
  Append(packages, PackagesOf(content, kStagePackages, folder));
  Append(packages, PackagesOf(content, "resource", resourceFolder));
  return packages;
}

}  // namespace tumbo::download
