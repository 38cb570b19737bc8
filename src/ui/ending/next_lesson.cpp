/*
 * Puts two questions to the server and keeps the answers for the end screens. The next lesson
 * comes first and this lesson's stars second, because the reply about the stars fills the card
 * from the name, cover and type that the first reply left behind. Both questions go through Ask,
 * which passes the reply's "data" to KeepNextLesson or KeepFlowStars. A picture book's panel uses
 * the ForBook methods, which set `book`; the reply handlers then follow its row instead of the
 * usual rules. Sliding the card in is left to the caller.
 */
#include "ui/ending/next_lesson.h"

#include "core/requests.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/tween/tween.h"
#include "ui/palette.h"
#include "util/kiv_http.h"
#include "util/kiv_tool.h"

namespace tumbo {
namespace {

// The card stands on the right half of a sheet whose middle starts at the screen's edge.
constexpr Vec2 kSheetSize{1280, Tools::ScreenHeight_Reference};
constexpr Place kCardPlace{.at = {300, 20}, .size = {560, 690}};
constexpr float kNarrowScreenWidth = 2282;
constexpr float kSlideSeconds = 0.3f;

// Only version "3" sends the age, and only the number found in the text; an empty monthage leaves
// the field out.
void AddMonthAge(Json& query, const Main& main) {
  if (main.courseVersion != "3" || main.monthage.empty()) return;
  query.Set("monthAge", KivTool::GetNumberFromString(main.monthage));
}

}  // namespace

Handle<NextLesson> NextLesson::Build(Builder parent) {
  const auto lesson = parent.With<NextLesson>("NextLesson", kFill);
  const auto sheet =
      lesson.Child("NextBgMask", {.anchor = Anchor::Right, .size = kSheetSize, .pivot = Vec2(0.5f), .hidden = true});
  lesson->nextBgMask = sheet;
  const auto card = sheet.Image("NextBg", kCardPlace, {.art = "ui/panel", .border = 48});
  card.Text("Text", {.at = {0, 270}, .size = {480, 90}}, {.text = "接下来", .size = 64, .color = palette::kInk});

  // The cover itself is the card's way on: an arrow of its own would stand beside the next button as a second one.
  lesson->nextImageBtn = card.Button("NextImageBtn", {.at = {0, 45}, .size = {480, 330}}, {.mode = ImageMode::Cover});

  // The lesson's kind is a label, cut in at its ends: a round-ended pill in a button's colour would look like one.
  const auto label = card.Image("Label", {.at = {0, -185}, .size = {300, 84}}, {.art = "ui/tag", .border = 40});
  lesson->image1 = label;
  lesson->textType = label.Text("Text", kFill, {.size = 52, .color = kWhite, .shrinksToFit = true});
  lesson->imageText = card.Text("Name", {.at = {0, -278}, .size = {490, 84}},
                                {.size = 58, .color = palette::kInk, .shrinksToFit = true});
  return lesson;
}

Outlook NextLesson::outlook() const {
  Outlook now = known;
  // `known` does not keep this one up to date, so it is read from Main at each call.
  now.isFinalLesson = main.isFinalLesson;
  return now;
}

void NextLesson::flowStar2() {
  if (IsStandAloneFestival(main) || IsClosingChallenge(main)) return;
  // The flag stays down here. QueryFlowStars raises it again, so the pause in chaining lasts for
  // one round.
  if (!main.IsContinuouslyPlay) return Log("盲盒切换月号或者版本后回到大挑战-不联播");

  Json query = LessonQuery();
  if (main.IsV3Course()) {
    query.Set("weekFlag", main.week);
    // "1" needs a V3 course whose version is not "3" and a gameType of "3"; everything else sends
    // "0".
    query.Set("isChallenge", main.courseVersion != "3" && main.gameType == "3" ? "1" : "0");
    AddMonthAge(query, main);
  }
  Log("大挑战连播接口上报参数======{}", query.Dump());
  Ask(main.IsV3Course() ? Defines::FlowStar2V3 : Defines::FlowStar2, query, &NextLesson::KeepNextLesson);
}

void NextLesson::QueryFlowStars() {
  // The exchange reads the old flag and raises it in one go: a lowered flag skips this query and
  // lets the next one through. For a closing challenge the test stops at its first half and leaves
  // the flag alone.
  if (IsClosingChallenge(main) || !std::exchange(main.IsContinuouslyPlay, true)) return;
  // KeepNextLesson sets this, so the next lesson has to be asked for, and answered, before the
  // stars.
  if (!known.jumpIsCorrect) return Log("jumpIsCorrect = false");
  if (!IsOneOf(main.gameType, "2", "3") || IsStandAloneFestival(main)) return;

  Json query = LessonQuery();
  if (main.IsV3Course()) AddMonthAge(query, main);
  Ask(main.IsV3Course() ? Defines::FlowStarV3 : Defines::FlowStar, query, &NextLesson::KeepFlowStars);
}

Json NextLesson::LessonQuery() const {
  Json query = Json::Object{{"version", main.courseVersion}, {"basicId", main.basicId}, {"courseId", main.courseId}};
  if (main.IsV3Course()) query.Set("monthInfo", main.courseMonth);
  return query;
}

void NextLesson::AskNextLessonForBook(const BookQueries& row) {
  // Set before asking, as Ask and both reply handlers branch on it.
  book = row;
  if (row.logsBeforeAsking) Log("进入获取课程信息的协程中");
  Json query = LessonQuery();
  if (main.IsV3Course()) {
    query.Set("weekFlag", main.week);
    query.Set("isChallenge", main.courseVersion != "3" && main.gameType == "3" ? "1" : "0");
    AddMonthAge(query, main);
  }
  const char* path = main.IsV3Course() ? Defines::FlowStar2V3 : Defines::FlowStar2;
  if (row.toastsBeforeNextLesson) {
    Log("大挑战连播接口上报参数3======{}", query.Dump());
  } else {
    Log("大挑战连播接口上报参数2======{}{}", path, query.Dump());
  }
  Ask(path, query, &NextLesson::KeepNextLesson, row.toastsBeforeNextLesson);
}

void NextLesson::AskFlowStarsForBook(const BookQueries& row) {
  book = row;
  Json query = LessonQuery();
  if (main.IsV3Course()) AddMonthAge(query, main);
  const char* path = main.IsV3Course() ? Defines::FlowStarV3 : Defines::FlowStar;
  // The panel has told the child of a month that is no number as it set the query up; the query fails unsent.
  if (!ParseInt(main.courseMonth)) return LogError("获取环节星星参数错误");
  if (row.logsBeforeAsking) Log("第三环节绘本完成,上报==>{}{}", path, query.Dump());
  Ask(path, query, &NextLesson::KeepFlowStars);
}

void NextLesson::Ask(const char* path, const Json& query, Keep keep, bool toast) {
  // Tells the two questions apart by their handler. Only the one for the next lesson may set
  // `jump`.
  const bool asksNext = keep == &NextLesson::KeepNextLesson;
  // Checked for every course, even where the query carries no monthInfo. An empty month sends
  // nothing, yet `jump` still goes up for the next-lesson question, so that whoever waits for
  // answered() is not left waiting.
  if (!ParseInt(main.courseMonth)) {
    // Keeps a `jump` that is already true when the question about the stars fails.
    jump = jump || asksNext;
    if (toast) DispatchUIEvent(UIEventCode::ShowErrorText, "网络数据异常");
    // A book's query fails unsent, as a failed reply would.
    if (book) LogError("获取环节星星参数错误");
    return;
  }
  const auto finish = [this, keep, asksNext](const HttpReply& reply) {
    const auto answer = Json::Parse(reply.body);
    // A successful status with a body that is no JSON counts as a failure too.
    if (reply.ok() && answer) {
      (this->*keep)((*answer)["data"]);
    } else {
      NetErrorToken(reply);
      LogError("获取环节星星参数错误");
    }
    // Set after the handler has run, so that whoever sees answered() finds the next lesson already
    // stored. A failed reply sets it as well.
    if (asksNext) jump = true;
  };
  KivTool::Post(Defines::BaseUrl() + path, query.Dump(), {*this, finish});
}

void NextLesson::KeepNextLesson(const Json& data) {
  // Without a book, a festival of kind "5" ends the course; with one, its row decides.
  const bool festivalEnds = !book || book->festivalEndsCourse;
  // "data" that is no object means that nothing follows. The handler then returns and leaves the
  // name, cover and jumpIsCorrect as they were.
  main.isFinalLesson = !data.isObject() || (festivalEnds && main.isFestival == "5");
  if (main.isFinalLesson) return Log("该lesson为最后一个lesson");

  if (book) Log("该lesson不是最后一个lesson");
  // After the task of a course that has a challenge, the challenge comes next: its name is fixed,
  // and its cover and type are read from weekSynthInfoVO instead of the course fields.
  const bool challengeIsNext = main.isHaveChallenage == "1" && main.gameType == "2";
  const Json& challenge = data["weekSynthInfoVO"];
  courseName = challengeIsNext ? "大挑战" : data["courseName"].text();
  courseCover = (challengeIsNext ? challenge["synthCover"] : data["courseCover"]).text();
  courseType = (challengeIsNext ? challenge["synthType"] : data["courseType"]).text();
  // The card needs a name and a cover. A missing type does not hold it back.
  known.jumpIsCorrect = !courseName.empty() && !courseCover.empty();
  if (known.jumpIsCorrect) return;
  if (!book) return LogError("the next lesson lacks its name or its cover");
  if (challengeIsNext) return LogError("接口信息中下一节的图片信息或者文字信息传递有误");
  LogError(
      "接口信息中下一节的图片信息或者文字信息传递有误： flowstars.data.courseName：{},flowstars.data.courseCover:{}",
      courseName, courseCover);
}

void NextLesson::KeepFlowStars(const Json& data) {
  const auto starsOf = [&](const char* part) { return static_cast<int>(data[part]["obtainStar"].integer()); };
  known.flow1star = starsOf("studyInfo");
  known.flow2star = starsOf("practiceInfo");
  // With taskCountsThree the task gets three stars whatever the reply says about it.
  known.zari3star = book && book->taskCountsThree ? 3 : starsOf("taskInfo");
  if (book && !book->taskCountsThree) {
    Log("flow21的获取星星数量为：{}", known.flow1star);
    Log("flow22的获取星星数量为：{}", known.flow2star);
  }
  if (book && main.gameType == "3" && main.isHaveChallenage == "1") Log("大挑战连跳出现右侧框====");
  Log("flow1star={},flow2star={},zari3star={}", known.flow1star, known.flow2star, known.zari3star);
  if (book) {
    if (known.studiedAndPractised() && known.jumpIsCorrect && !main.isFinalLesson) {
      // The card is filled before the signal, so that listeners can bring it in at once.
      Jumpingresources();
      onCard.Emit();
    }
    return;
  }
  if (ShowsNextLessonCard(main, outlook())) Jumpingresources();
}

// Has to run before SlideIn, because RectAdapt at its end sets the scale from which the slide's
// distance is worked out.
void NextLesson::Jumpingresources() {
  const CourseLabel label = LabelOf(courseType, main.courseVersion);
  textType->text = label.text;
  image1->color = label.color;
  imageText->text = courseName;
  KivTool::GetOLImage(nextImageBtn->node(), courseCover);
  RectAdapt();
}

void NextLesson::RectAdapt() {
  const bool isNarrow = Tools::AspectRatio() < 2;
  const float scale = isNarrow ? Tools::ScreenWidth() / kNarrowScreenWidth : Tools::ScaleRatioWidthH();
  // Divided by the scale so that the scaled sheet is as high as the screen. On a screen 1141 wide
  // and 800 high the scale is 0.5 and the height 1600, which shows as 800.
  nextBgMask->size.y = Tools::ScreenHeight() / scale;
  nextBgMask->scale = Vec2(scale);
}

void NextLesson::SlideIn() {
  nextBgMask->SetActive(true);
  // Half the scaled width to the left: at scale 0.5 the 1280 wide sheet stops at -320, with its
  // right edge on the screen's.
  tween::MoveX(nextBgMask, -nextBgMask->size.x / 2 * nextBgMask->scale.x, kSlideSeconds).Ease(Ease::Linear);
}

}  // namespace tumbo
