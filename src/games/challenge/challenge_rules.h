// The rules of the challenge race, apart from the screen: the mascot's answers, the stars, the names on the plates, the
// five question templates and which questions a race can play.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/game_json_model.h"

namespace tumbo::challenge {

// What a wrong answer does, from the setting `ruler`.
enum class Mode { EndsQuestion, FirstWrongCounts, NothingCounts };
Mode ModeOf(int ruler);

// Gives a whole number from `low` to `high`, both included.
using Draw = std::function<int(int low, int high)>;

// The mascot's answer to each question, "0" right and "1" wrong, spread at random over `slots` places (more when the
// day has more questions): its number of right answers is drawn from the server's range, at most ten.
std::vector<std::string> MascotAnswers(int trueMin, int trueMax, int slots, int questions, const Draw& draw);
// The right answers among the first `questions` places; all of them by default.
int RightCount(const std::vector<std::string>& answers, int questions = -1);

// The share of right answers as the reports count it: single precision, then cut. 0 for a day without questions.
int Percent(int right, int questions);
// One to three stars by that share.
int Stars(int right, int questions);

// Cuts a display name that would be wider than six narrow letters, counting letters past U+00FF as two.
std::string nickNameCutout(std::string_view name);

// How one template stands.
struct Template {
  std::string_view subType, panel, option, optionParent;
  bool column;                   // Its options stand in a column, else in a row.
  std::string_view mainPicture;  // Empty when it has none.
};
inline constexpr Template kTemplates[] = {
    {"1", "challengeSubject_MainHor", "ChallebgeGame/optionchal_MainHor", "optionparent_mainhor", false, "mainimg_hor"},
    {"2", "challengeSubject_MainVerTwo", "ChallebgeGame/optionchal_MainVertwo", "optionparent_vertwo", true,
     "mainimg_vertwo"},
    {"3", "challengeSubject_MainVerThree", "ChallebgeGame/optionchal_MainVerthree", "optionparent_verthree", true,
     "mainimg_verthree"},
    {"4", "challengeSubject_HorTwo", "ChallebgeGame/optionchal_HorTwo", "optionparent_hortwo", false, ""},
    {"5", "challengeSubject_HorThree", "ChallebgeGame/optionchal_HorThree", "optionparent_horthree", false, ""},
};
const Template* TemplateOf(std::string_view subType);

// The most pictures a question can offer.
inline constexpr size_t kMaxOptions = 5;
// Why the race could not show or end this question, or nothing.
std::optional<std::string> QuestionFault(const TestDetails& question);

// The winner of a race, and what each outcome shows.
enum class Outcome { ChildAhead, Equal, MascotAhead };
Outcome Compare(int childRight, int mascotRight);
struct OutcomeLook {
  std::string_view usage, crmPath, mascotShip, childShip;
  bool ribbon;
  float ribbonAnchorX;
  std::string_view ribbonAnimation, appear, idle;
};
const OutcomeLook& LookOf(Outcome outcome);

}  // namespace tumbo::challenge
