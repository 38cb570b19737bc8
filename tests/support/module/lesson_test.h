// The fixture of tests that play a course game, in a demo lesson that was really downloaded.
#pragma once

#include "demo/players/hands.h"
#include "engine/base/strings.h"
#include "tests/support/module/module_test.h"

namespace tumbo {

class LessonTest : public ModuleTest {
 protected:
  using Edit = std::function<void(TestDetails&)>;

  // Starts a lesson; `edit` may change its downloaded first question just before the scene opens.
  void Begin(std::string_view lesson, Edit edit = {}, const demo::Fields& changes = {}) {
    Get<Scenes>().onUnloaded.Connect(owner, [this, edit](const std::string& left) {
      if (edit && left == "LoadScene") edit(main().testDetails.at(0));
    });
    StartLesson(lesson, changes);
  }
  // An edit that puts the lesson's question of that number first. Its bundles stay behind.
  Edit Borrow(int number) {
    return [this, number](TestDetails& first) { first = main().testDetails.at(number - 1); };
  }

  int Question() { return LevelProgress::Instance().CurrQuesIndex; }
  bool RunUntilQuestion(int number) {
    return RunUntil([&] { return Question() == number; });
  }
  // Seconds until the condition holds, or -1.
  double Time(const std::function<bool()>& condition) {
    int frames = -1;
    return RunUntil([&] { return ++frames, condition(); }) ? frames / 60.0 : -1;
  }

  // The verdicts that were reported.
  std::vector<bool> Records(UIEventCode code = UIEventCode::AnswerOver) {
    std::vector<bool> verdicts;
    for (const EventData& record : Sent(code)) verdicts.push_back(record.As<AnswerRecord>().answerRight);
    return verdicts;
  }
  bool IsPlaying(std::string_view clip) {
    return std::ranges::any_of(demo::Visible<SoundSource>(), [&](const auto& source) {
      return source->isPlaying() && Contains(source->clip->name, clip);
    });
  }
};

}  // namespace tumbo
