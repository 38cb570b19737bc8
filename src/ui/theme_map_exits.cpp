#include "ui/theme_map_exits.h"

#include "assets/load_resources.h"
#include "core/defines.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/tween/tween.h"
#include "reporting/up_load_bi_log.h"
#include "ui/hand_back.h"
#include "util/kiv_tool.h"

namespace tumbo {
namespace {

constexpr float kRecordTimeout = 5;
constexpr float kSlideSeconds = 1;
// The strip's position among the service's advert places, and the dates its offers are looked up for.
constexpr char kAdvertPosition[] = "18", kAdvertMonth[] = "202209", kAdvertPurchase[] = "2021-11-04";
// Later editions have the thinking games, which an advert leads to from a recent month on.
constexpr int kThinkingGamesSince = 202308;

}  // namespace

Task<bool> SubmitResult(LevelRecord record, std::function<void(long status)> onFailure,
                        std::function<void(const std::string& text)> onReply) {
  const Main& main = Main::Instance();
  HttpCall call = FormPost(Defines::BaseUrl() + Defines::BisGamereporting, {{"version", main.versionName},
                                                                            {"themeId", main.themeId},
                                                                            {"gameId", record.gameId},
                                                                            {"passedLevel", record.passedLevel},
                                                                            {"locatedLevel", record.locatedLevel},
                                                                            {"integral", "0"}});
  call.timeout = kRecordTimeout;
  // The record carries the token and the referer, and no other header of its own.
  const HttpReply reply = co_await Send(WithHeaders(Headers::Authorised, std::move(call)));
  if (!reply.ok()) {
    NetErrorToken(reply);
    LogError("提交接口失败:{}", reply.error);
    if (onFailure) onFailure(reply.status);
    co_return false;
  }
  if (onReply) onReply(reply.body);
  const auto body = Json::Parse(reply.body);
  // A reply with no data, such as a refusal that came back as 200, says nothing of the points.
  if (body && (*body)["data"].isObject())
    Main::Instance().integrals = static_cast<int>((*body)["data"]["integral"].integer());
  co_return true;
}

std::string RecordFailureText(long status) { return fmt::format("数据发送失败[{}]", status); }

void ToShopApp(const std::string& message) {
  DispatchUIEvent(UIEventCode::StopCalculateGameTime);
  SetTimeScale(1);
  try {
    HandBack(message, {});
  } catch (const std::exception& error) {
    Log("{}", error.what());
  }
}

std::string ShopMessage() { return Json(Json::Array{Json::Object{{"info", "jifenShop"}}}).Dump(); }

std::string AdvertEdition(std::string_view edition) {
  constexpr std::string_view kEditions[] = {"4", "5", "6", "7", "8", "9"};
  constexpr int kFirstNumber = 36;
  const auto* found = std::ranges::find(kEditions, edition);
  return found == std::end(kEditions) ? "0" : std::to_string(kFirstNumber + (found - std::begin(kEditions)));
}

std::optional<std::string> AdvertJump(Main& main, const AdvertTerms& terms) {
  Log("跳转");
  main.InSpecialThemeType = "20";
  if (!terms.guestsJump && main.isUserToGuest == "0") return {};
  std::string isSpecialTheme, gameType;
  LoadResources& art = LoadResources::ins();
  if (ParseInt(main.monthMax).value_or(0) > kThinkingGamesSince && IsOneOf(main.versionName, "4", "5", "6", "7")) {
    UpLoadBILog::AdvertisingStripBI_Thinkinggame("2", terms.gameName);
    main.isSpecialTheme = isSpecialTheme = "4";
    main.gameType = gameType = "3";
    art.StartRoutine(main.versionName == "4" ? art.LoadPhase_1() : art.LoadPhase_4());
  } else if (!main.courseId.empty() && main.courseId != "0") {
    UpLoadBILog::AdvertisingStripBI_Thinkinggame("2", terms.gameName);
    main.isSpecialTheme = isSpecialTheme = "0";
    main.period = "2";
    gameType = "2";
    art.StartRoutine(art.LoadPhase_1());
  } else {
    return {};
  }
  StartMessage message = main.paramApp;
  message["isSpecialTheme"] = isSpecialTheme;
  message["gameType"] = gameType;
  message["TestToken"] = main.TestToken;
  message["period"] = main.period;
  return WriteStartMessage(message);
}

Handle<AdvertStrip> AdvertStrip::Build(Builder parent, AdvertTerms terms) {
  constexpr Vec2 kSize{1400, 180};
  // The strip hides in a holder that stays active, so that its picture can be asked for before it shows.
  const auto holder = parent.Child("AdStrip", kFill);
  // Placed by its middle, so that half its height above the top edge hides it whole, and its slide ends flush with it.
  const auto strip = holder.Button("ad", {.anchor = Anchor::Top, .size = kSize, .pivot = Vec2(0.5f), .hidden = true});
  auto& self = holder.Add<AdvertStrip>();
  self.strip = strip.node();
  self.image = strip.node().Get<Image>();
  self.terms = std::move(terms);
  strip->onClick.Connect(self, [&self] { self.ADToJump(); });
  return self;
}

void AdvertStrip::PostRequest5() { StartRoutine(Request()); }

Routine AdvertStrip::Request() {
  image->SetSprite({});
  const Json::Object version{{"cbsNumber", AdvertEdition(main.versionName)},
                             {"yearsMonth", kAdvertMonth},
                             {"purchaseTime", kAdvertPurchase},
                             {"versionMark", ""}};
  const bool expiry = terms.namesExpiry && main.isUserToGuest == "0";
  const Json body = Json::Object{{"role", "present_member"},
                                 {"expireType", expiry ? Json("G1,G2,G3") : Json()},
                                 {"contractCategory", "S"},
                                 {"positionList", Json::Array{kAdvertPosition}},
                                 {"version", Json::Array{version}}};
  Log("{}", body.Dump());
  const HttpReply reply = co_await KivTool::Post(Defines::BaseUrl() + Defines::ThemeGameAd, body.Dump());
  if (!reply.ok()) co_return;
  Log("广告返回 data =\n {}", reply.body);
  const auto answer = Json::Parse(reply.body);
  const Json::Array none;
  const Json::Array& adverts = answer ? (*answer)["data"].items() : none;
  const std::string picture = adverts.empty() ? "" : adverts.front()["picture"].text();
  if (picture.empty()) {
    LogError("广告无数据");
    co_return;
  }
  // A strip that is not shown is no reason to end the run: a picture that fails only leaves it blank.
  HttpRequest::Instance().GetTexture(picture, {*this, [this](const TextureRef& texture) {
                                                 if (!texture) return;
                                                 image->SetSprite(Tools::CreateSprite(texture, true));
                                                 if (terms.showsOnArrival) UpLoadBILog::AdShowBI(terms.showCode);
                                               }});
  if (!terms.showsOnArrival) UpLoadBILog::AdShowBI(terms.showCode);
}

void AdvertStrip::ADMove() {
  strip->SetActive(true);
  tween::MoveY(strip, -strip->rect().size.y * 0.5f * strip->scale.y, kSlideSeconds).Ease(Ease::OutBack);
}

void AdvertStrip::ADToJump() {
  const auto message = AdvertJump(main, terms);
  if (!message) return;
  AudioManager::Instance().StopAllClips();
  main.messageFromApp(*message);
}

}  // namespace tumbo
