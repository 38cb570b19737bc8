/*
 * Plays a child's visit to the blind box as one coroutine that alternates taps with waits on which
 * page is showing. The visit may open on the draw page or straight on the collected cards. Drawing
 * repeats until the collected cards show, and the close-ups, the card book and the way out follow
 * from there. The Turn is ignored, since nothing here is answered right or wrong.
 */
#include "demo/players/players.h"
#include "games/blindbox/draw_card.h"
#include "games/blindbox/my_card.h"
#include "games/blindbox/my_card_book.h"

namespace tumbo::demo {
namespace {

constexpr float kLooking = 1.5f, kListening = 2.5f;

// A null page counts as not showing, so the waits can poll a page before it is set.
bool Shows(const Handle<Node>& page) { return page && page->activeInTree(); }

// Draws while there are draws, looks at a card and at how to get another, leafs through the card book, and leaves.
Routine PlayBlindBox(Turn) {
  const auto screen = co_await See<BlindBoxStart>("the blind box");
  co_await WaitFor("a page of cards", [&] { return Shows(screen->_DrawCard) || Shows(screen->_MyCard); });
  while (Shows(screen->_DrawCard)) {
    const Handle<DrawCard> draw = DrawCard::Instance();
    // The cards page may replace the draw page while this waits, so both outcomes end the wait and
    // the check after it tells them apart.
    co_await WaitFor("the draw button or my cards", [&] {
      return Shows(screen->_MyCard) || (CanTouch(draw->DrawButton->node()) && draw->DrawButton->interactable);
    });
    if (Shows(screen->_MyCard)) break;
    Snapshot("the treasure box");
    co_await Tap(draw->DrawButton->node());
    co_await WaitFor("the cards to lie on the table", [&] { return draw->isShowCard && Shows(draw->Cards); });
    co_await RealSeconds(0.5);
    // The turn is read from the card's parent: it is over when the parent is back at rotation 0
    // and scale 1, besides the finish flag.
    const Handle<Node> frame(*draw->Card.front()->node().parent());
    co_await Tap(draw->Card.front()->node());
    co_await WaitFor("the card to turn over",
                     [&] { return draw->isCardShowFinish && frame->rotation.y == 0 && frame->scale == Vec2(1); });
    Snapshot("the card drawn");
    co_await WaitFor("another draw or my cards",
                     [&] { return Shows(screen->_MyCard) || draw->DrawButton->node().activeInTree(); });
  }

  const Handle<MyCard> cards = MyCard::Instance();
  co_await RealSeconds(kLooking);
  Snapshot("my cards");
  if (const Handle<Node> front = cards->FirstFrontAndBackCard.Front; front && front->activeInTree()) {
    co_await Tap(Handle<Node>(*front->parent()));
    co_await WaitFor("the card's picture", [&] { return Shows(screen->CardSpecificsBG); });
    co_await RealSeconds(kListening);
    Snapshot("a card up close");
    co_await Tap(screen->CloseButton1->node());
  }
  if (const Handle<Node> back = cards->FirstFrontAndBackCard.Back; back && back->activeInTree()) {
    co_await Tap(Handle<Node>(*back->parent()));
    co_await WaitFor("how to get the card", [&] { return Shows(screen->ChangeBG); });
    co_await RealSeconds(kLooking);
    Snapshot("how to get it");
    co_await Tap(screen->CloseButton2->node());
  }
  co_await Tap(cards->CardBook->node());
  co_await WaitFor("the card book", [&] { return Shows(screen->_MyCardBook); });
  // The window on how to get a card may still be open over the book, and is closed before the tabs
  // are touched.
  if (Shows(screen->ChangeBG)) co_await Tap(screen->CloseButton2->node());
  const Handle<MyCardBook> book = MyCardBook::Instance();
  co_await RealSeconds(kLooking);
  Snapshot("the card book");
  std::vector<Handle<Node>> tabs;
  for (const auto& [label, tab] : book->LabelButton) {
    if (tab->node().activeInTree()) tabs.push_back(tab->node());
  }
  // A single tab would lead nowhere new, so the last one is tapped only when at least two are
  // active.
  if (tabs.size() > 1) {
    co_await Tap(tabs.back());
    co_await RealSeconds(kLooking);
    Snapshot("a tab");
  }
  // Leaving takes the same button twice: first from the book to the cards, then out of the cards.
  co_await Tap(screen->ReturnButton->node());
  co_await WaitFor("my cards again", [&] { return Shows(screen->_MyCard); });
  co_await Tap(screen->ReturnButton->node());
}

}  // namespace

void AddBlindBoxPlayers(Players& players) { players.push_back({"BlindBox", PlayBlindBox}); }

}  // namespace tumbo::demo
