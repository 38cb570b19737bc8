// The fixture of the end screens: real lessons, whose questions the test answers in place of a game.
#pragma once

#include "tests/support/module/lesson_test.h"
#include "ui/course_scene.h"
#include "ui/ending/end_stage.h"

namespace tumbo {

class EndingTest : public LessonTest {
 protected:
  void Open(std::string_view lesson, const demo::Fields& changes = {}) {
    AddScene("SingleChoice", [this](Builder scene) {
      BuildCourseScene(scene).Add<ScreenBase>().StartRoutine(CourseShell::Instance().NextLevelResLoad());
      ++unanswered;
    });
    StartLesson(lesson, changes);
  }

  // Plays a module, "rwr" for right, wrong, right, up to the first frame of its end screen.
  [[nodiscard]] bool Answer(std::string_view answers) {
    for (const char answer : answers) {
      if (!RunUntil([&] { return unanswered > 0; })) return false;
      --unanswered;
      CourseShell::Instance().testDetail().fieldValue = 5;
      CourseShell::Instance().RecordAnswer(answer == 'r');
      CourseShell::Instance().Advance();
    }
    return RunUntil([&] { return stage().gameOverPanel->node().active(); });
  }

  EndStage& stage() { return *demo::Visible<EndStage>().at(0); }
  testing::AssertionResult Press(Handle<Button> button) { return Do(demo::Tap(button->node())); }

  // Waits for the hand-back.
  Json::Array Results() {
    EXPECT_TRUE(RunUntilHandBack());
    return handBacks.empty() ? Json::Array() : Json::Parse(handBacks.front())->items();
  }
  std::vector<std::string> Infos() {
    std::vector<std::string> infos;
    for (const Json& record : Results()) infos.push_back(record["info"].text());
    return infos;
  }

 private:
  int unanswered = 0;
};

}  // namespace tumbo
