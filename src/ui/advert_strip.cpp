/*
 * Fetches an advert picture, slides it in and answers a touch on it. PostRequest5 blanks the
 * strip, posts the request and starts the picture's download; it can end before the picture is
 * there, so hasAdvert is what tells that one arrived. ADToJump picks a module from the edition,
 * the month and the course, starts loading that module's art and sends the app a start message.
 */
#include "ui/advert_strip.h"

#include "assets/load_resources.h"
#include "core/defines.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/start_message.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "reporting/up_load_bi_log.h"
#include "util/kiv_http.h"

namespace tumbo {
namespace {

constexpr char kAdvertPath[] = "/advertManage/advertCombine";
constexpr int kNewerMonths = 202308;
constexpr float kSlideSeconds = 1;

}  // namespace

// Text that ParseInt cannot read counts as 0 and so gives "0". Edition "6" gives 36 + 6 - 4, which
// is "38".
std::string CbsNumber(std::string_view edition) {
  constexpr int kFirstEdition = 4, kLastEdition = 9, kFirstNumber = 36;
  const int number = ParseInt(edition).value_or(0);
  if (number < kFirstEdition || number > kLastEdition) return "0";
  return std::to_string(kFirstNumber + number - kFirstEdition);
}

void AdvertStrip::OnCreate() {
  GetMainInfo();
  if (Button* button = node().Get<Button>()) button->onClick.Connect(*this, [this] { ADToJump(); });
}

Routine AdvertStrip::PostRequest5() {
  Image& strip = *node().Get<Image>();
  // An earlier picture must not stay up while the new request runs or after it fails.
  strip.SetSprite(Art("Common/Images/blank"));
  Json::Array positions;
  for (const std::string& position : codes.positions) positions.emplace_back(position);
  Json version = Json::Object{{"cbsNumber", CbsNumber(main.versionName)},
                              {"yearsMonth", "202209"},
                              {"purchaseTime", "2021-11-04"},
                              {"versionMark", ""}};
  const Json request = Json::Object{{"role", "present_member"},
                                    {"expireType", main.isUserToGuest == "0" ? Json("G1,G2,G3") : Json()},
                                    {"contractCategory", "S"},
                                    {"positionList", Json(positions)},
                                    {"version", Json(Json::Array{version})}};
  Log("{}", request.Dump());
  Transfer transfer = KivTool::Post(Defines::BaseUrl() + kAdvertPath, request.Dump());
  co_await Until([&] { return transfer.IsDone(); });
  const HttpReply reply = transfer.TakeReply();
  if (!reply.ok()) co_return;
  Log("广告返回 data =\n {}", reply.body);
  const auto envelope = Json::Parse(reply.body);
  // Parsing, type and count are tested in this order because front() below needs an array with at
  // least one item.
  if (!envelope || !(*envelope)["data"].isArray() || (*envelope)["data"].items().empty()) {
    LogError("广告无数据");
    co_return;
  }
  const std::string picture = (*envelope)["data"].items().front()["picture"].text();
  // A picture that fails to come only leaves the strip blank: the strip is not shown before it slides in.
  HttpRequest::Instance().GetTexture(picture, {*this, [this](const TextureRef& texture) {
                                                 if (!texture) return Log("广告图片加载失败");
                                                 node().Get<Image>()->SetSprite(Tools::CreateSprite(texture));
                                                 hasAdvert = true;
                                                 UpLoadBILog::AdShowBI("1");
                                               }});
}

void AdvertStrip::ADMove() {
  node().SetActive(true);
  // The target is minus half the drawn height: a strip 200 high at scale 1.5 ends at -150.
  tween::MoveY(node(), -(node().rect().size.y * 0.5f * node().scale.y), kSlideSeconds).Ease(Ease::OutBack);
}

void AdvertStrip::ADToJump() {
  Log("跳转");
  // Set before the early returns, so a touch that opens nothing changes it too.
  main.InSpecialThemeType = "20";
  if (main.isUserToGuest == "0") return;
  std::string theme, gameType;
  // The month itself does not count: "202308" is not newer, "202309" is. An unreadable month
  // counts as 0, which leaves just the course branch below.
  const bool newerMonths = ParseInt(main.monthMax).value_or(0) > kNewerMonths;
  if (newerMonths && IsOneOf(main.versionName, "4", "5", "6", "7")) {
    UpLoadBILog::AdvertisingStripBI_Thinkinggame("2", codes.game);
    theme = main.isSpecialTheme = "4";
    gameType = main.gameType = "3";
    // The loading is started but not awaited; the start message goes out in the same call.
    StartRoutine(main.versionName == "4" ? LoadResources::ins().LoadPhase_1() : LoadResources::ins().LoadPhase_4());
  } else if (!main.courseId.empty() && main.courseId != "0") {
    UpLoadBILog::AdvertisingStripBI_Thinkinggame("2", codes.game);
    theme = main.isSpecialTheme = "0";
    main.period = "2";
    gameType = "2";
    StartRoutine(LoadResources::ins().LoadPhase_1());
  } else {
    // Neither module applies, so nothing restarts and every sound plays on.
    return;
  }
  audioManager.StopAllClips();
  // These four entries are replaced; whatever else paramApp holds goes into the message as it was.
  main.paramApp["isSpecialTheme"] = theme;
  main.paramApp["TestToken"] = main.TestToken;
  main.paramApp["period"] = main.period;
  main.paramApp["gameType"] = gameType;
  main.messageFromApp(WriteStartMessage(main.paramApp));
}

}  // namespace tumbo
