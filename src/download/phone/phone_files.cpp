/*
 * Picks the calls of a course that belong to one stage, and turns their contents into files to
 * fetch and archives to unpack. ChooseStageCalls works on the bare flags and returns positions.
 * ExpandPhoneCall then takes one call at a time and enters its files in the manifest it is given.
 * PhonePackages has to come after it, because it reads the local paths that the expansion has set.
 */
#include "download/phone/phone_files.h"

#include "engine/base/strings.h"

namespace tumbo::download {
namespace {

using enum Take;

constexpr FileRow kCallFiles[] = {
    {"explain"},
    {"bottombackground", Usual, "bottombackground_0"},
    {"bottombackground2", Usual, "bottombackground2_0"},
    {"guessingList", NumberedOnClash, "rockImgList"},
    {"StandbyAnimation punchesAnimation punchesAnimation2 resultAnimation falseAnimation trueAnswerAnimation"},
    {"background actionPic"},
    {"choiceList", Numbered},
    {.fields = "answerChoiseList.answerAnimation",
     .take = Numbered,
     .tag = "answerChoiseList_answerAnimation",
     .otherwise = "answerPic",
     .otherTag = "answerChoiseList_answerPic"},
    {"countDowntip subAudio tipAudio victoryAudio failAudio tieAudio endAudio replayAudio exitAudio gestureAudio "
     "userDefeatedAudio userVictoryAudio"},
};

constexpr std::string_view kFileScheme = "file://";

}  // namespace

std::optional<std::vector<int>> ChooseStageCalls(const std::vector<std::string>& flags, int stage) {
  std::vector<int> chosen;
  int counter = 1;
  std::optional<int> previous;
  // Flags "1", "1", "0", "1" put the counter at 1, 1, 2, 3: stage 1 gives positions 0 and 1, stage
  // 3 gives position 3, and stage 2 gives an empty list, which is not the nullopt of an unreadable
  // flag.
  for (int position = 0; position < std::ssize(flags); ++position) {
    const auto flag = ParseInt(flags[position]);
    if (!flag) return std::nullopt;
    if (previous && *flag != *previous) ++counter;
    previous = flag;
    if (flags[position] == "1" && counter == stage) chosen.push_back(position);
  }
  return chosen;
}

void ExpandPhoneCall(QuesContent& content, int number, Manifest& manifest) {
  Expansion(content, number, manifest).Add(kCallFiles);
}

std::vector<Package> PhonePackages(std::vector<TestDetails>& calls) {
  std::vector<Package> packages;
  for (int position = 0; position < std::ssize(calls); ++position) {
    QuesContent& content = calls[position].quesContents;
    std::vector<const FileRecord*> animations = {&content.StandbyAnimation,  &content.punchesAnimation,
                                                 &content.punchesAnimation2, &content.resultAnimation,
                                                 &content.falseAnimation,    &content.trueAnswerAnimation};
    for (const model::AnswerChoise& answer : content.answerChoiseList) animations.push_back(&answer.answerAnimation);
    for (const FileRecord* animation : animations) {
      const std::string_view path = animation->localPath;
      // An animation without a local path has no archive to unpack. The folder number is one above
      // the call's position, so position 0 unpacks into BundleFolder(1).
      if (!path.empty())
        packages.push_back({std::string(WithoutPrefix(path, kFileScheme)), BundleFolder(position + 1)});
    }
  }
  return packages;
}

}  // namespace tumbo::download
