/*
 * Turns a behaviour record into a flat JSON object and posts it to the data service. CRMRequest
 * joins the record with the fields kept in Main, logs the body and sends it without waiting; the
 * reply is logged later, and just when it is ok. CRMRequestNow fills in the times and passes the
 * record on to CRMRequest.
 */
#include "reporting/up_load_crm.h"

#include "core/host.h"
#include "core/main.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "util/kiv_http.h"

namespace tumbo::UpLoadCRM {
namespace {

constexpr char kRecordPath[] = "/api/v1.0/lms/behavior/record";

// Server types "0" and "2" go to the production host; any other value, an empty one too, goes to
// the test host.
std::string Address(const Main& main) {
  const Settings& settings = host::settings();
  return (IsOneOf(main.serverType, "0", "2") ? settings.productionDataHost : settings.testDataHost) + kRecordPath;
}

Record::Value ElementPath(const Main& main, const Record& record) {
  if (main.isPeripheryBook) return "周边商品";
  return main.isClassifyBook ? "分类主题绘本" : record.CRMelementPath;
}

std::string Body(const Main& main, const Record& record) {
  const CRMData& fields = main.upLoadCRM;
  // An empty element 1 or 2 falls back to Main's value, but an absent one does not: an empty
  // optional differs from "", so it goes out as null.
  const std::pair<const char*, Record::Value> members[] = {
      {"operSource", "3"},
      {"lmsSource", "2"},
      {"deviceBrand", fields.deviceBrand},
      {"lmsVersion", fields.appVersion},
      {"deviceId", fields.deviceID},
      {"visitGuest", fields.userType},
      {"element1", record.CRMelement1 == "" ? fields.versionName : record.CRMelement1},
      {"element2", record.CRMelement2 == "" ? fields.month : record.CRMelement2},
      {"elementPath", ElementPath(main, record)},
      {"elementId", record.CRMelementId},
      {"operEntry", record.CRMoperEntry},
      {"element3", record.CRMelement3},
      {"element4", record.CRMelement4},
      {"operaName", record.CRMoperaName},
      {"blockName", record.CRMblockName},
      {"operaElement", record.CRMoperaElement},
      {"operaDesc", record.CRMoperaDesc},
      {"startDate", record.CRMstartDate},
      {"endDate", record.CRMendDate},
      {"operaTime", record.CRMoperaTime},
      {"operaPercentage", record.CRMoperaPercentage},
  };
  Json body;
  for (const auto& [key, value] : members) body.Set(key, value ? Json(*value) : Json());
  return body.Dump();
}

}  // namespace

void CRMRequest(const Record& record) {
  const Main& main = Main::Instance();
  const std::string body = Body(main, record);
  const std::string summary = fmt::format("[CRM行为] = {} [CRM参数] = {}", record.CRMBehavior, body);
  Log("上报接口：{}", summary);
  // Holds its own copy of the summary, since the reply comes after this function has returned.
  const auto logSuccess = [summary](const HttpReply& reply) {
    if (reply.ok()) Log("接口成功：{} [接口返回结果] = {}", summary, reply.body);
  };
  KivTool::Post(Address(main), body, {main, logSuccess});
}

void CRMRequestNow(Record record) {
  // One clock reading serves both dates, so they are equal.
  record.CRMstartDate = record.CRMendDate = std::to_string(Tools::GetTimeMilliSecondStamp());
  record.CRMoperaTime = record.CRMoperaPercentage = "0";
  CRMRequest(record);
}

}  // namespace tumbo::UpLoadCRM
