/*
 * Shows one group of cards, chosen by an edition and a month, and lets the child move through
 * pages, months and editions. NowVersion and NowMonth are positions in VersionsInt and Months, not
 * the numbers themselves; Key turns them into the group's name and Fill draws that group.
 * MyCardInit has to run before the controls are used, as it fills the lists they index.
 * VersionIsMonth keeps the month last shown of each edition, and PageNumberALL the page of each
 * group. Any control ends the guide before it acts.
 */
#include "games/blindbox/my_card.h"

#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "games/blindbox/bb_local.h"
#include "games/blindbox/draw_card.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {

using namespace blindbox;

// The pages lie in the screen's safe area, which is fitted to the screen once for all of them.
void MyCard::OnCreate() { GetMainInfo(); }

void MyCard::OnStart() {
  // Every control ends the guide first, and does nothing more unless this page is the one shown.
  const auto bind = [this](Button& button, std::function<void()> action) {
    button.onClick.Connect(*this, [this, action] {
      StopGuide();
      if (screen()._MyCard->activeInTree()) action();
    });
  };
  bind(*Up->node().Get<Button>(), [this] { TurnPage(-1); });
  bind(*Down->node().Get<Button>(), [this] { TurnPage(1); });
  bind(*Left->node().Get<Button>(), [this] { TurnMonth(-1); });
  bind(*Right->node().Get<Button>(), [this] { TurnMonth(1); });
  bind(*CardBook, [this] {
    screen().InterfaceSwitch(2);
    // Only the first opening is reported; later taps find the flag already set.
    if (!std::exchange(cardBookOpened, true)) UpLoadBILog::BlindBoxMyCardBook();
  });
}

// With editions 5 and 4, NowVersion 1 and a month of 202409, the key is 4_202409. It is empty when
// there is no edition or no month, and callers must allow for that.
std::string MyCard::Key() const {
  if (screen().VersionsInt.empty() || Months.empty()) return "";
  return fmt::format("{}_{}", screen().VersionsInt.at(static_cast<size_t>(NowVersion)),
                     Months.at(static_cast<size_t>(NowMonth)));
}

// Month mode also hands over the month's position, the month count, the side arrows and a
// background. Turning a page needs none of these.
FrontAndBack MyCard::Fill(bool monthMode, std::optional<std::string> background) {
  BlindBoxStart& start = screen();
  if (!monthMode) return start.CatdsLoadImage(PageNumberALL, Up, Down, grid, CardDataVersionMonth, Key());
  return start.CatdsLoadImage(PageNumberALL, Up, Down, grid, CardDataVersionMonth, Key(), NowMonth,
                              static_cast<int>(Months.size()), Left, Right, std::move(background));
}

// Picks the group to open with: the card just drawn, else the month remembered for the edition,
// else InitMonth, else the newest month.
void MyCard::MyCardInit() {
  BlindBoxStart& start = screen();
  // Taken afresh at each init, so that cards saved since the last visit show up.
  CardDataVersionMonth = start.BlindBoxVersionMonthPath.Version_Month;
  VersionsMonths = GameDataHandling(CardDataVersionMonth);
  const auto monthsOf = [this](int index) {
    if (index < 0 || index >= static_cast<int>(screen().VersionsInt.size())) return std::vector<int>();
    return VersionsMonths[screen().VersionsInt[static_cast<size_t>(index)]];
  };

  const auto draw = DrawCard::Instance();
  const auto drawnEdition = draw ? ParseInt(draw->FinalCardVersion) : std::nullopt;
  const auto drawnMonth = draw ? ParseInt(draw->FinalCardMonth) : std::nullopt;
  if (draw && drawnEdition && drawnMonth && !draw->isdrawcardoce) {
    // Marks the jump to the drawn card as done, so coming back later returns to the remembered
    // month.
    draw->isdrawcardoce = true;
    const auto at = std::ranges::find(start.VersionsInt, *drawnEdition);
    // An edition that the selector lacks leaves the page where it was.
    if (at != start.VersionsInt.end()) {
      NowVersion = static_cast<int>(at - start.VersionsInt.begin());
      EditionDropdown->SetValue(NowVersion);
      Months = monthsOf(NowVersion);
      const auto month = std::ranges::find(Months, *drawnMonth);
      // Months ascend, so a drawn month that is not listed falls back to the newest. An empty list
      // gives -1, which the clamp below turns into 0.
      NowMonth = month != Months.end() ? static_cast<int>(month - Months.begin()) : static_cast<int>(Months.size()) - 1;
      VersionIsMonth[NowVersion] = NowMonth;
    }
  } else {
    Months = monthsOf(NowVersion);
    const auto initial = std::ranges::find(Months, start.InitMonth);
    // InitMonth counts only while no edition has a remembered month, that is, before the page has
    // first settled on one.
    if (VersionIsMonth.contains(NowVersion)) {
      NowMonth = VersionIsMonth[NowVersion];
    } else if (initial != Months.end() && VersionIsMonth.empty()) {
      NowMonth = static_cast<int>(initial - Months.begin());
    } else {
      NowMonth = static_cast<int>(Months.size()) - 1;
    }
    VersionIsMonth[NowVersion] = NowMonth;
  }
  NowMonth = std::clamp(NowMonth, 0, std::max(0, static_cast<int>(Months.size()) - 1));

  const std::string key = Key();
  // Cards of no edition that the titles name cannot be shown by month: the how-to-get pop-up of an empty group would
  // ask the child to draw cards that are drawn already, so the data is told to be wrong.
  if (key.empty()) return start.Quit("网络数据异常");
  // A group without a background of its own takes that of the initial edition and month.
  start.CopyOrShowBG(start.BlindBoxBack.Has(key) ? key : fmt::format("{}_{}", start.InitVersion, start.InitMonth),
                     true);
  // Init runs again on later visits; without the clearing, handlers would pile up and one change
  // would run EditionMonitor several times.
  EditionDropdown->onChange.Clear();
  EditionDropdown->onChange.Connect(*this, [this](int value) { EditionMonitor(value); });
  FirstFrontAndBackCard = Fill(true);
  if (!started) started = true;
  start.StartOnScreen(Guide(FirstFrontAndBackCard));
}

// The value is a position in VersionsInt. An edition not seen before opens at its oldest month,
// unlike in MyCardInit, which takes the newest.
void MyCard::EditionMonitor(int temp) {
  StopGuide();
  NowVersion = temp;
  Months = VersionsMonths[screen().VersionsInt.at(static_cast<size_t>(temp))];
  NowMonth = VersionIsMonth.contains(temp) ? VersionIsMonth[temp] : 0;
  VersionIsMonth[temp] = NowMonth;
  screen().SetCameraColour(true);
  // The camera colour is put back only once the background is there, and not while IncompleteNum
  // is still 1 or more.
  screen().CopyOrShowBG(Key(), true, [this] {
    if (screen().IncompleteNum < 1) screen().SetCameraColour(false);
  });
  Fill(true);
}

// The step goes to the stored page of the group in view, so other months keep their place.
void MyCard::TurnPage(int step) {
  if (PageNumberALL.Has(Key())) PageNumberALL[Key()] += step;
  Fill(false);
}

void MyCard::TurnMonth(int step) {
  // Shut before the month changes, so that another tap cannot change it again in the middle of the
  // switch.
  Left->node().Get<Button>()->interactable = false;
  Right->node().Get<Button>()->interactable = false;
  EditionDropdown->interactable = false;
  NowMonth = std::clamp(NowMonth + step, 0, std::max(0, static_cast<int>(Months.size()) - 1));
  VersionIsMonth[NowVersion] = NowMonth;
  // Key is read after NowMonth has moved, so the background is the new month's.
  Fill(true, Key());
}

// With isShowGuide false, a GuideStep that starts afterwards returns at once, until Guide sets it
// again.
void MyCard::StopGuide() {
  screen().StopAll();
  screen().isHandShow = false;
  isShowGuide = false;
}

// Shows one hint once per key. The key is stored before the sound plays, so a hint cut short is
// not repeated.
Routine MyCard::GuideStep(std::string key, Handle<Node> target, std::string hint) {
  BlindBoxStart& start = screen();
  if (!isShowGuide || Prefs().Has(key) || !target) co_return;
  Prefs().SetInt(key, 1);
  start.StartOnScreen(start.GuideHandShow(target, 0));
  // Read after the hand has started. If the number has changed by the end of the sound, the hand
  // showing is no longer this step's and is left alone.
  const int generation = start.TutorialNumber;
  const std::string path = start.BlindBoxAudio.Get(hint);
  start.PlayOrStopAudio(path, true);
  co_await Until([&start, path] { return start.IsAudioDone(path); });
  if (start.TutorialNumber == generation) start.isHandShow = false;
}

// Runs on the screen, so that a tap that switches pages ends it as StopGuide says and nothing else.
Routine MyCard::Guide(FrontAndBack cards) {
  isShowGuide = true;
  if (!cards.Front && !cards.Back) {
    LogError("数据异常,关闭本次引导逻辑");
    co_return;
  }
  const auto local = BBLocal::Instance();
  if (!local) co_return;
  // Worked out before the step below stores the key, which would make the test false. A visit that
  // shows the front hint therefore leaves the back hint for a later one.
  const bool frontShown = isShowGuide && !Prefs().Has(local->mycard_front_guide()) && cards.Front;
  co_await GuideStep(local->mycard_front_guide(), cards.Front, "点一点卡片可以了解更多内容");
  if (!frontShown) co_await GuideStep(local->mycard_back_guide(), cards.Back, "点一点卡片就能知道怎么得到它");
  if (CardBook->node().activeInTree()) {
    co_await GuideStep(local->mycard_cardbook_guide(), CardBook->node(), "点这里可以看到已获得的全部卡片");
  }
  if (EditionDropdown->node().activeInTree()) {
    co_await GuideStep(local->mycard_versionswitch_guide(), EditionDropdown->node(), "点这里可以查看以前得到的卡片");
  }
}

}  // namespace tumbo
