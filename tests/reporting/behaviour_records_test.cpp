/*
 * Sends behaviour records through UpLoadCRM and reads the posted bodies back from the demo server:
 * member order, filled-in defaults and the host that gets them.
 */
#include "reporting/up_load_crm.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

constexpr char kRecords[] = "/api/v1.0/lms/behavior/record";

using BehaviourRecords = ModuleTest;

TEST_F(BehaviourRecords, ARecordHasItsMembersInOrderAndFillsInEditionAndMonth) {
  StartIdle();
  // Members the caller leaves out arrive as empty text, while an explicit nullopt for CRMelementId
  // arrives as null.
  UpLoadCRM::CRMRequest(
      {.CRMelementId = std::nullopt, .CRMoperaName = "85", .CRMoperaElement = "抽卡", .CRMBehavior = "label"});
  RunFrames();
  EXPECT_EQ(
      server.Last(kRecords).body,
      R"({"operSource":"3","lmsSource":"2","deviceBrand":"Desktop","lmsVersion":"1.0.0","deviceId":"demo-device",)"
      R"("visitGuest":"1","element1":"Gelvo版","element2":"202409","elementPath":"","elementId":null,)"
      R"("operEntry":"","element3":"","element4":"","operaName":"85","blockName":"","operaElement":"抽卡",)"
      R"("operaDesc":"","startDate":"","endDate":"","operaTime":"","operaPercentage":""})");
  EXPECT_TRUE(Logged("接口成功：[CRM行为] = label"));

  main().isPeripheryBook = main().isClassifyBook = true;
  UpLoadCRM::CRMRequestNow({.CRMelementPath = "书架", .CRMelement1 = "own"});
  RunFrames();
  // With the two flags set the caller's path is replaced, while its own element1 is kept.
  EXPECT_EQ(server.Last(kRecords).Field("elementPath"), "周边商品");
  EXPECT_EQ(server.Last(kRecords).Field("element1"), "own");
  // 1726401600 is noon UTC on 15 September 2024 in seconds; three more digits make it
  // milliseconds.
  EXPECT_THAT(server.Last(kRecords).Field("endDate"), testing::MatchesRegex("1726401600[0-9]{3}"));
}

TEST_F(BehaviourRecords, OnlyTheTestServerHasADataServiceOfItsOwn) {
  const demo::Server testHost;
  settings.testDataHost = testHost.Url();
  Reopen();
  for (const char* type : {"0", "1", "2"}) {
    StartIdle({{"severType", type}});
    UpLoadCRM::CRMRequest({.CRMelementId = type});
    RunFrames();
  }
  // Of three records, type 1 went to the other server, leaving those of types 0 and 2 here.
  EXPECT_EQ(server.Count(kRecords), 2u);
  EXPECT_EQ(testHost.Last(kRecords).Field("elementId"), "1");
}

}  // namespace
}  // namespace tumbo
