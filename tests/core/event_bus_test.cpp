/*
 * Registers small listeners on the shared event bus, sends one event and compares the letters they
 * leave with the expected order. The bus is a single instance, while the string of letters belongs
 * to the fixture and is emptied after a dispatch that returns. The last test needs no bus and
 * checks what can be read from a payload, given what was put in.
 */
#include "core/event_bus.h"

#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using enum UIEventCode;

struct Ear : MonoBase {
  std::function<void()> react;
  void ExecuteUIEvent(UIEventCode, const EventData&) override { react(); }
};

class EventBusTest : public EngineTest {
 protected:
  Ear& NewEar(char name) {
    Ear& ear = SceneRoot().AddChild("Ear").Add<Ear>();
    ear.react = [this, name] { heard += name; };
    return ear;
  }

  std::string Dispatch() {
    // If a listener throws, the exchange below is skipped and heard keeps what was written before
    // the error.
    DispatchUIEvent(NextQues);
    return std::exchange(heard, "");
  }

  EventMgr& bus = EventMgr::Instance();
  std::string heard;
};

TEST_F(EventBusTest, ListenersHearInOrderAndOncePerRegistration) {
  Ear &a = NewEar('a'), &b = NewEar('b');
  for (Ear* ear : {&a, &b, &a}) bus.addHandler(NextQues, *ear);
  EXPECT_EQ(Dispatch(), "aba");

  // Removal takes one registration, the earliest, so "aba" becomes "ba". The new listener c was
  // never registered, and removing it changes nothing.
  bus.removeHandler(NextQues, a);
  bus.removeHandler(NextQues, NewEar('c'));
  EXPECT_EQ(Dispatch(), "ba");

  bus.removeHandler(NextQues, a);
  b.node().Destroy();
  RunFrames();
  EXPECT_EQ(Dispatch(), "");
  EXPECT_TRUE(Logged("[么有注册事件]!! NextQues"));
}

TEST_F(EventBusTest, RegistrationsMayChangeDuringADispatch) {
  Ear &first = NewEar('f'), &removed = NewEar('r'), &kept = NewEar('k'), &added = NewEar('n');
  first.react = [&] {
    bus.removeHandler(NextQues, first);
    bus.removeHandler(NextQues, removed);
    bus.addHandler(NextQues, added);
  };
  for (Ear* ear : {&first, &removed, &kept}) bus.addHandler(NextQues, *ear);
  // The first listener writes no letter, the removed one is dropped before its turn, and the added
  // one waits for the next dispatch, where it follows k.
  EXPECT_EQ(Dispatch(), "k");
  EXPECT_EQ(Dispatch(), "kn");
}

TEST_F(EventBusTest, AListenersErrorEndsTheDispatchAndReachesTheSender) {
  Ear &thrower = NewEar('t'), &later = NewEar('l');
  thrower.react = [] { throw std::runtime_error("no"); };
  for (Ear* ear : {&thrower, &later}) bus.addHandler(NextQues, *ear);
  EXPECT_THROW(Dispatch(), std::runtime_error);
  EXPECT_EQ(heard, "");
}

TEST_F(EventBusTest, PayloadsAreReadAsTheSenderMeantThem) {
  EXPECT_EQ(EventData("好").text(), "好");
  EXPECT_EQ(EventData(1.5).seconds(), 1.5f);
  EXPECT_EQ(EventData(2).seconds(), 2.f);
  EXPECT_TRUE(EventData().Or(true));
  EXPECT_EQ(EventData(AnswerRecord{.fieldValue = 7}).As<AnswerRecord>().fieldValue, 7);
  // As does not turn a bool into an int, whereas seconds() above accepts both a double and an int.
  EXPECT_THROW(EventData(true).As<int>(), std::bad_any_cast);

  Ear& ear = NewEar('e');
  for (const EventData& payload : {EventData(ear), EventData(&ear), EventData(Handle<MonoBase>(ear))}) {
    EXPECT_EQ(&payload.As<Ear>(), &ear);
    EXPECT_EQ(payload.If<Node>(), nullptr);
  }
}

}  // namespace
}  // namespace tumbo
