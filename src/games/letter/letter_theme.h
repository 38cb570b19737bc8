// What sets the pinyin theme apart from the letter theme. Every screen of the family is built once and reads its
// differences here.
#pragma once

#include <string_view>

#include "core/sound_enum.h"
#include "reporting/up_load_active.h"
#include "ui/walking_map.h"

namespace tumbo {

struct LetterTheme {
  const MapTheme& map;
  std::string_view gameScene;  // Where the loader opens every level.
  std::string_view gameName;   // "字母游戏" in the reports.
  const PromotionTask& activity;
  // The biscuit game's closing voices, one drawn at random unless both are the same, and the wait after them.
  std::array<SoundEnum, 2> biscuitEndings;
  float biscuitEndingSeconds = 0;

  std::string_view hubScene;
  // The scenes after the airship, by the game it leads to; none for the first.
  std::array<std::string_view, 5> gamesAfterHub;
  // What the hub logs as it leaves for each of them.
  std::array<std::string_view, 5> gamesAfterHubLogs;
  std::string_view shipNoticeKey, songNoticeKey;
  // The hub hands its letter pools to the game after it.
  bool handsOverPools = false;
  // The take-off needs the craft to have this animation.
  std::string_view takeoffCheck;
  // Each take starts with a second of silence.
  bool silentLeadIn = false;
  // The craft's countdown shows the full time again when each sound is asked.
  bool redrawsCountdown = false;
};

inline constexpr LetterTheme kLetters{
    .map = kLetterMap,
    .gameScene = "LetterBiscuitsMain1",
    .gameName = "字母游戏",
    .activity = promotion::kLetters,
    .biscuitEndings = {SoundEnum::endgameSound1, SoundEnum::endgameSound2},
    .biscuitEndingSeconds = 1.2f,
    .hubScene = "LetterAirshipMain",
    .gamesAfterHub = {"", "LetterBridgeMain", "PenaltykickChoice", "LetterBalloonMain", "LetterAdventureMain"},
    .gamesAfterHubLogs = {"", "", "进入点球大赛游戏", "进入点气球游戏", "进入旅行大冒险游戏"},
    .shipNoticeKey = "RecordRequestWordShipStore",
    .songNoticeKey = "RecordRequestWordStore",
    .handsOverPools = true,
    .takeoffCheck = "appear",
    .silentLeadIn = true,
};

inline constexpr LetterTheme kPinyin{
    .map = kPinyinMap,
    .gameScene = "PhoneticGame",
    .gameName = "拼音游戏",
    .activity = promotion::kPinyin,
    .biscuitEndings = {SoundEnum::phonetic_endgameSound1, SoundEnum::phonetic_endgameSound1},
    .biscuitEndingSeconds = 1.6f,
    .hubScene = "PhoneticAirshipGame",
    .gamesAfterHub = {"", "PhoneticBridgeGame", "PenaltykickChoice", "PhoneticBalloomGmae", "PhoneticAdventureGame"},
    .gamesAfterHubLogs = {"", "进入搭桥游戏", "进入点球大赛游戏", "进入点气球游戏", "进入旅行大冒险游戏"},
    .shipNoticeKey = "RecordRequestphoneticShipStore",
    .songNoticeKey = "RecordRequestphoneticStore",
    .takeoffCheck = "idle",
    .redrawsCountdown = true,
};

// By the theme of the run.
const LetterTheme& CurrentLetterTheme();

// The pinyin classes are the letter ones under their own names.
template <class Letter, class Pinyin>
  requires std::derived_from<Pinyin, Letter>
Letter& AddTwin(Node& node) {
  if (&CurrentLetterTheme() == &kPinyin) return node.Add<Pinyin>();
  return node.Add<Letter>();
}

}  // namespace tumbo
