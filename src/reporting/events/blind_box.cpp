// The events of the blind box.
#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {
namespace {

// Three events below send this run in this order, so a change here alters all of them.
constexpr Key kVisit[] = {kCourseMonth, kEntryPath, kIsTestData};

}  // namespace

void BlindBox() {
  Raise({"blindbox",
         {kVisit},
         "进入盲盒游戏：monthage:{monthage}；month:{month}；inspecialthemetype:{entry}；webid:{webID}"});
}

void BlindBoxDrawCard() {
  Raise({"blindbox_drawcard",
         {kVisit},
         "打开盲盒抽卡界面：monthage:{monthage}；month:{month}；inspecialthemetype:{entry}；webid:{webID}"});
}

// The code goes out as given, without a label; if it is missing, the event is sent without the
// key.
void BlindBoxDrawCardFinish(MaybeText isfinished) {
  Raise({"blindbox_drawcardfinish",
         {kCourseMonth, kIsTestData, {"isfinished", isfinished}},
         "是否完成盲盒抽卡：monthage:{monthage}；month:{month}；webid:{webID}"});
}

void BlindBoxDrawCardNotFinish() {
  Raise({"blindbox_drawcardnotfinish",
         {kCourseMonth, kIsTestData},
         "未完成盲盒抽卡：monthage:{monthage}；month:{month}；webid:{webID}"});
}

void BlindBoxMyCard(Text cardpage) {
  const Main& main = Main::Instance();
  // Logged by hand because a row's note has no placeholder for cardpage; the row below therefore
  // has no note.
  Log("【BI统计】盲盒游戏打开我的卡牌界面，盲盒抽卡界面：cardpage:{}；monthage:{}；month:{}；inspecialthemetype:{}"
      "；webid:{}",
      cardpage, main.upLoadBI.monthage, main.courseMonth, main.InSpecialThemeType, main.upLoadBI.webID);
  Raise({"blindbox_mycard", {{"cardpage", cardpage}, kVisit}});
}

// The month and version are the caller's, not the current course's. The text made from id lives
// until Raise returns, which is as long as the key needs it.
void BlindBoxObtainCard(int id, Text _Version, Text _Month, Text _Type) {
  Raise({"blindbox_obtaincard",
         {{"id", std::to_string(id)}, {"version", _Version}, {"month", _Month}, {"type", _Type}, kIsTestData},
         "月号每张卡牌获得"});
}

// Sends the same keys as BlindBoxObtainCard, except "type".
void BlindBoxSpecifics(int id, Text _Version, Text _Month) {
  Raise({"blindbox_specifics",
         {{"id", std::to_string(id)}, {"version", _Version}, {"month", _Month}, kIsTestData},
         "每张卡牌详情界面打开"});
}

void BlindBoxMyCardBook() { Raise({"blindbox_mycardbook", {kCourseMonth, kIsTestData}, "我的卡册按钮点击"}); }

}  // namespace tumbo::UpLoadBILog
