/*
 * Hands PutLog one fixed item of three entries under the same key; only the log store's name comes
 * from the caller.
 */
#include "util/kiv_up_load_bi_log.h"

#include "engine/scene/engine.h"
#include "util/cloud_log.h"

namespace tumbo {

KivUpLoadBILog& KivUpLoadBILog::ins() { return Get<KivUpLoadBILog>(); }

void KivUpLoadBILog::UploadAliyunBILog(std::string logStoreStr) const {
  PutLog({.project = "zudivoz-ivi-zoz-2",
          .logstore = std::move(logStoreStr),
          .contents = {{"testDataKey", "01"}, {"testDataKey", "02"}, {"testDataKey", "03"}}});
}

}  // namespace tumbo
