/*
 * Resets the first character park's shared state and fills its list of multi-select questions.
 */
#include "core/cn_data.h"

#include "engine/scene/engine.h"

namespace tumbo {

CNData& CNData::Instance() { return Get<CNData>(); }

// Fields not named here return to their default initializers, so a new field is cleared unless it
// is added to this list, in declaration order.
void CNData::CNDataReset() {
  *this = {.ischoicemulti = ischoicemulti,
           .isdownloadfinsh = isdownloadfinsh,
           .WordMultiCurrQueslist = WordMultiCurrQueslist};
}

// With ThirdGameData {7, 9}, num 0 to 4 gives 7 and num 5 gives -1; an empty level gives -1
// throughout.
int CNData::WordMultiCurrQues(int num) {
  constexpr int kTurns = 5;
  WordMultiCurrQueslist.assign(kTurns, ThirdGameData.empty() ? -1 : ThirdGameData.front());
  return num >= 0 && num < kTurns ? WordMultiCurrQueslist[num] : -1;
}

}  // namespace tumbo
