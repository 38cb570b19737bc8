// The events of promotion activities, play time and the advert strip.
#include "core/tools.h"
#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {
namespace {

// This key and the list below point at fields of Main, so a change of activity there shows in the
// next event without any step here.
constexpr Key kActivityType{"type", &Main::festivalType};
constexpr Key kActivity[] = {{"activeid", &Main::festivalTypeID}, {"activename", &Main::festivalTypeName}};

// Only the upgrade activity runs by the week.
Key ActivityWeek() { return Key("week", &Main::festivalWeek).If(Main::Instance().isFestival == "4"); }

}  // namespace

// The same key, integral, carries integralSingle here and integralAll in
// Activating_alltask_finish_BI.
void Activating_task_finish_BI(Text myTasktype) {
  Raise({"activating_task_finish",
         {kActivityType,
          {"integral", &Main::integralSingle},
          ActivityWeek(),
          {"task", &Main::festivalTask},
          {"tasktype", myTasktype},
          kActivity}});
}

void Activating_alltask_finish_BI() {
  Raise({"activating_alltask_finish", {ActivityWeek(), kActivityType, {"integral", &Main::integralAll}, kActivity}});
}

// moduleDate is the day on which the report is raised, not the day play began: a stretch reported
// after midnight is booked whole on the later day.
void CalculateGameDuration(Text module, Text usage_duration) {
  Raise({"duration_statistics",
         {{"module", module}, {"moduleDate", Tools::GetSystemDate()}, {"usageDuration", usage_duration}}});
}

void AdShowBI(Text game) {
  Raise({"ad_letter_show", {kEditionNumber, kThemeId, {"game", game}, kIsTestData}, "广告条显示统计"});
}

// Of the three click events this one alone also sends gamename, beside the value in game.
void AdvertisingStripBI_Thinkinggame(Text game, Text gamename) {
  Raise({"advertisingstrip_thinkinggame",
         {{"game", game}, kEditionNumber, kThemeId, {"gamename", gamename}, kIsTestData},
         "思维游戏广告条点击统计"});
}

void AdvertisingStripBI_Logicfour(Text game) {
  Raise({"advertisingstrip_logicfour",
         {{"game", game}, kEditionNumber, kThemeId, kIsTestData},
         "逻辑Four广告条点击统计"});
}

void AdvertisingStripBI_Lettergame(Text game) {
  Raise({"advertisingstrip_lettergame",
         {{"game", game}, kEditionNumber, kThemeId, kIsTestData},
         "字母游戏广告条点击统计"});
}

}  // namespace tumbo::UpLoadBILog
