// Promotion activities: while one runs, the first finished game of each kind earns points, and the hand-back tells the
// host what the server made of it.
#pragma once

#include <optional>
#include <string>

#include "engine/net/http_call.h"
#include "engine/scene/component.h"

namespace tumbo {

struct PromotionTask {
  int integerType;  // The kind of game, as the course API numbers it.
  int BI;           // The same, as behaviour events number it.
  std::string_view ActiveBehavior;
};

namespace promotion {
inline constexpr PromotionTask kChallenge{6, 3, "大挑战促活上报"};
inline constexpr PromotionTask kLetters{7, 8, "字母游戏促活上报"};
inline constexpr PromotionTask kLogicFour{8, 10, "逻辑four游戏促活上报"};
inline constexpr PromotionTask kCharacters{9, 9, "汉字游戏促活上报"};
inline constexpr PromotionTask kPictureBook{10, 6, "绘本游戏促活上报"};
inline constexpr PromotionTask kThinking{11, 7, "思维游戏促活上报"};
inline constexpr PromotionTask kCharacterTest{12, 11, "汉字大测试游戏促活上报"};
inline constexpr PromotionTask kLogicalThinking{13, 12, "逻辑思维游戏促活上报"};
inline constexpr PromotionTask kPinyin{14, 13, "拼音游戏促活上报"};
}  // namespace promotion

class UpLoadActive : public Component {
 public:
  static UpLoadActive& ins();
  // What an upgrade activity is told of a finished task.
  static std::string UpgradeBody();

  // A game has ended. Reports it, unless its kind has been handled in this run.
  void JudgeActiveRequest(const PromotionTask& task);

  // The "isPromotion" of a hand-back record, which it has only once the last game's kind has been handled.
  std::optional<std::string> HandBackPromotion() const;

  // Ends the module with a record that holds nothing but the promotion's state.
  void JudgeReturnApp(int integerType);
  void ToApp(const std::string& messageToApp);

  // Of the game that ended last.
  int gameType = 0, gameBI = 0;
  std::string MessageToApp;

 private:
  void ActiveRequest(const PromotionTask& task);
};

}  // namespace tumbo
