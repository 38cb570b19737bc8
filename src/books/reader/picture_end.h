// The end panel of a picture book: it records the reading, shows three stars, and leads on. In a course flow it chains
// the next part or hands back; outside the flows it returns to the shelf by itself.
#pragma once

#include "books/reader/new_picture_manager.h"
#include "ui/ending/end_stage.h"
#include "ui/ending/next_lesson.h"

namespace tumbo {

// What sets the newer and the older book's panel apart.
struct PictureEndRow {
  NextLesson::BookQueries queries;
  // The older panel asks and records for every book; the newer leaves out those of the special shelves.
  bool asksForSpecialShelves = false;
  bool crmAtGameOver = true;  // The newer panel's record of a finished flow book.
  bool showsCard = false;     // The older panel shows an edition "4" book's collection card at its first end.
  // The older panel lets a festival stop the challenge only at the end of its count-down, shows the home face on
  // "Next" from the start in a festival, and leads on without saying where.
  bool festivalStopsOnlyTheCountDown = false;
  bool logsEveryWayOut = true;
  // The older panel sizes the row of "Back" and "Collect" to the pair; the newer keeps the row as it was built.
  float btnsHeight = 0;

  static PictureEndRow Newer() { return {}; }
  static PictureEndRow Older() {
    return {.queries = {.toastsBeforeNextLesson = true,
                        .festivalEndsCourse = false,
                        .taskCountsThree = false,
                        .logsBeforeAsking = false},
            .asksForSpecialShelves = true,
            .crmAtGameOver = false,
            .showsCard = true,
            .festivalStopsOnlyTheCountDown = true,
            .logsEveryWayOut = false,
            .btnsHeight = 201};
  }
};

class NewPictureEnd : public SingletonBaseUI<NewPictureEnd>, public PictureEnd {
 public:
  // A hidden child "NewPictureEnd", made whole as the reader shows it.
  static Handle<NewPictureEnd> Build(Builder parent);

  Handle<EndStage> stage;
  Handle<NextLesson> nextLesson;
  Handle<Node> btns;  // "Back" and "Collect", for books outside the flows.
  // The collection card: its backdrop, the light behind it, the picture and the icon it flies into.
  Handle<Node> BG, dexPanel, collectRect;
  // The end picture.
  Handle<Node> jwimage;
  Handle<Image> dexImg, dexFrame;
  Handle<SkeletonView> lightSke;
  ClipRef showDex;
  std::function<void(const ClipRef&)> playThroughReader;
  Handle<Button> backBtn, collectBtn;
  std::vector<ClipRef> huiben_end;
  PictureEndRow row;
  int times = 5;
  bool isreturnBtn = false;

  void PictureGameOver() override;

 protected:
  void OnCreate() override;

 private:
  // Fits the panel to the screen, once, as it opens.
  void LayOut();
  bool InFlow() const { return !main.gameType.empty(); }
  bool SpecialShelf() const { return main.isPeripheryBook || main.isClassifyBook; }
  // A book that this panel neither records nor asks about.
  bool LeftOut() const { return !row.asksForSpecialShelves && SpecialShelf(); }
  void SendFlowRecord();
  void TertiaryRecord();
  void SubmitRecordFlow1();
  void SubmitRecordZari3();
  void Collection();
  Routine StarStep();
  Routine CollectionCard();
  Task<bool> FetchCard();
  Routine LeaveBySelf();
  // Once for each child, theme and edition.
  void FirstCollection();
  void StartCountDown();
  void CountDownOver();
  void Next();
  void FromCard();
  void ChainToFlow2();
  void ChallengeRule(bool festivalCounts = true);
  void ReturnApp();
  void BookFlowClick() const;
  void FlowEnd(std::string_view button) const;
  Outlook outlook() const { return nextLesson->outlook(); }

  bool starsStarted = false;
  std::string cardPicture;
  int64_t cardSize = 0;
};

}  // namespace tumbo
