#include "core/cn_data.h"

#include "engine/scene/engine.h"

namespace tumbo {

CNData& CNData::Instance() { return Get<CNData>(); }

void CNData::CNDataReset() {
  *this = {.ischoicemulti = ischoicemulti,
           .isdownloadfinsh = isdownloadfinsh,
           .WordMultiCurrQueslist = WordMultiCurrQueslist};
}

}  // namespace tumbo
