// Asks the server what follows this part of a course flow, and shows it on a card that slides in from the right.
#pragma once

#include "core/screen.h"
#include "engine/ui/builder.h"
#include "ui/ending/end_rules.h"

namespace tumbo {

class NextLesson : public ScreenBase {
 public:
  // Adds the child "NextLesson", with its card hidden.
  static Handle<NextLesson> Build(Builder parent);

  Handle<Node> nextBgMask;
  Handle<Button> nextImageBtn;  // The cover.
  Handle<Image> image1;         // Behind the label.
  Handle<Text> textType, imageText;

  // Asks for the next lesson.
  void flowStar2();
  // Asks for this lesson's stars, if the next one is known by now, and fills the card.
  void QueryFlowStars();
  // Brings the card in. Each end screen has its own rule for when the answers so far allow going on.
  void SlideIn();

  // What is known so far. A query that fails leaves the child at the end of the road.
  Outlook outlook() const;

  // How a picture book's end panel asks, newer and older: a month that is no number is told before the course
  // details only, or before both queries; whether a festival of kind "5" ends the course; and whether the task counts
  // three stars once the details are in, or as many as the task has.
  struct BookQueries {
    bool toastsBeforeNextLesson = false;
    bool festivalEndsCourse = true;
    bool taskCountsThree = true;
    // The older panel asks without saying so first.
    bool logsBeforeAsking = true;
  };
  void AskNextLessonForBook(const BookQueries& row);
  void AskFlowStarsForBook(const BookQueries& row);
  // The next-lesson reply has been dealt with, whatever it was.
  bool answered() const { return jump; }
  // A reply that filled the card.
  Signal<> onCard;

 private:
  using Keep = void (NextLesson::*)(const Json& data);

  Json LessonQuery() const;
  void Ask(const char* path, const Json& query, Keep keep, bool toast = true);
  void KeepNextLesson(const Json& data);
  void KeepFlowStars(const Json& data);
  void Jumpingresources();
  void RectAdapt();

  Outlook known;
  std::string courseName, courseCover, courseType;
  std::optional<BookQueries> book;
  bool jump = false;
};

}  // namespace tumbo
