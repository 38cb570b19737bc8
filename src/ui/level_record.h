// What every theme map and its games send when a level ends, and the way to the host's points shop.
#pragma once

#include "engine/net/http_call.h"
#include "engine/scene/routine.h"

namespace tumbo {

// How a map's family tells of a record that did not arrive.
enum class RecordFailure {
  Toast,    // "数据发送失败[" + status + "]" as an error text.
  LogOnly,  // Only a log line.
};

// Posts a level record, fields in the caller's order, to the record path: 5 s at most, with the access token. An
// answer of 401 may end the run by way of NetErrorToken. A good answer's `data.integral` becomes Main::integrals.
Routine SubmitLevelRecord(Pairs form, RecordFailure failure);

// Hands the host the message that opens its points shop: [{"info":"jifenShop"}].
void ToShopApp();

}  // namespace tumbo
