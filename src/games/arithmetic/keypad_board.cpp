/*
 * Runs a question on the keypad board, from the first key to the verdict. Press passes each key to
 * the formula rules or the judge, and every change of the text goes through SetText, which keeps
 * the stored formula, the shown sum, the delete key and the OK key in step. SetImageResult locks
 * the keys and starts two separate timers: one reopens the board, the other moves the shell on
 * once the verdict has played.
 */
#include "games/arithmetic/keypad_board.h"

#include "assets/load_resources.h"
#include "core/tools.h"
#include "games/arithmetic/judges.h"
#include "games/arithmetic/keypad_formula.h"

namespace tumbo {
namespace {

constexpr float kPhoneKeypadX = -325, kPadKeypadX = -225;
constexpr float kPadZoom = 1.2f;
constexpr float kVerdictVolume = 0.7f;
constexpr float kResetSeconds = 2;
constexpr float kNarrowScreenWidth = 1920;

}  // namespace

bool ArithmeticOldManager::SetUp() {
  const auto& art = LoadResources::ins();
  ShowWhenLoaded(returnBtn->node().Get<Image>(), art.iconcx);
  if (Tools::ScreenWidth() <= kNarrowScreenWidth) ShowWhenLoaded(field.frame, art.Select06_Frame);
  returnBtn->onClick.Connect(*this, [this] { Press({ToolType::Delete}); });
  confirmBtn->onClick.Connect(*this, [this] { Press({ToolType::Confirm}); });
  SetText("");
  return true;
}

ArithmeticBoard::Entrance ArithmeticOldManager::entrance() const {
  return {.keypadX = Tools::valueAdapt(Tools::IsPhone() ? kPhoneKeypadX : kPadKeypadX),
          .growSeconds = 0.5f,
          .slideSeconds = 1};
}

// This board has no tutorial.
Routine ArithmeticOldManager::Ask() { co_return DispatchUIEvent(UIEventCode::GameStartPlayAudio); }

void ArithmeticOldManager::Press(const KeyModule& key) {
  if (!flag) return;
  const std::string typed = formula;
  if (key.toolType == ToolType::Confirm) {
    SetImageResult(JudgeKeypadFormula(typed, testDetail().quesContents->answer));
  } else if (key.toolType != ToolType::Delete) {
    SetText(TypeIntoFormula(typed, key.text));
  } else if (!typed.empty()) {
    // Cutting one byte is enough because `formula` holds only digits, "+", "-" and "="; the wider
    // en dash exists only in the shown text.
    SetText(typed.substr(0, typed.size() - 1));
  }
}

void ArithmeticOldManager::SetText(std::string text) {
  returnBtn->node().SetActive(!text.empty());
  // OK wakes only when a digit follows the equals sign: "3+4=" leaves it off, "3+4=7" turns it on.
  SetConfirmable(HasResult(text));
  field.text->text = AsShown(text);
  formula = std::move(text);
}

void ArithmeticOldManager::SetConfirmable(bool confirmable) {
  Image& face = *confirmBtn->node().Get<Image>();
  face.hitTarget = confirmable;
  ShowWhenLoaded(face, confirmable ? LoadResources::ins().btnl : LoadResources::ins().btnh);
}

// `flag` makes Press refuse keys however it is called, while hitTarget stops the touches. The
// delete and OK keys are switched separately, by SetText and SetImageResult.
void ArithmeticOldManager::SetBtnActive(bool active) {
  flag = active;
  for (const auto& key : btns) key->node().Get<Image>()->hitTarget = active;
}

void ArithmeticOldManager::SetImageResult(bool right) {
  shell.RecordAnswer(right);
  SetBtnActive(false);
  confirmBtn->node().Get<Image>()->hitTarget = false;
  returnBtn->node().SetActive(false);
  field.ShowVerdict(right);
  // A right formula stays on show and loses only its mark; a wrong one is emptied for another try.
  After(kResetSeconds, [this, right] { right ? SetBtnTr() : ResetText(); });
  After(PlayVerdict(right, kVerdictVolume), [this] { shell.Advance(); });
}

void ArithmeticOldManager::SetBtnTr() {
  field.mark->node().SetActive(false);
  SetBtnActive(true);
}

void ArithmeticOldManager::ResetText() {
  SetText("");
  field.ClearVerdict();
  SetBtnActive(true);
}

void GameAdapterScript::OnCreate() {
  gametypes->scale = gameObjs->scale = Vec2(Tools::ScaleRatioWidthW() * (Tools::IsPhone() ? 1 : kPadZoom));
  Tools::RectXAdapt(*gametypes);
  if (!Tools::IsPhone()) gametypes->position.x *= -1;
}

}  // namespace tumbo
