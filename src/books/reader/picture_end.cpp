/*
 * Ends a picture book: reports the reading, shows a newly collected card where one is due, plays
 * the stars, then waits for a choice or a countdown and leads the child on. Build and OnCreate
 * make the panel with its buttons hidden, and PictureGameOver sets the sequence going. Its
 * branches reach Collection or StarStep, directly or after a server reply, and StarStep ends in
 * StartCountDown, which shows one of two button pairs. In a flow the child may go on to another
 * part, a challenge or the app; outside one, to the shelf or the app. The flags in `row` decide
 * where the newer and older panels differ, while `main` and `levelProgress` carry the course
 * values that choose each branch.
 */
#include "books/reader/picture_end.h"

#include <filesystem>
#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/ending/end_scene.h"
#include "ui/ending/flow_reports.h"
#include "ui/hand_back.h"
#include "ui/palette.h"
#include "ui/widgets.h"
#include "util/kiv_numbers.h"

namespace tumbo {

namespace {

// Both study records wait this long after the book ends, and nothing on the panel waits for them.
constexpr float kStudyRecordDelay = 0.8f;
constexpr float kStarsDelay = 0.5f;
// The stars outside a flow wait for the record's reply, so this limit also bounds how long the
// child looks at a finished book.
constexpr float kRecordSeconds = 5;
constexpr char kShelf[] = "NewBookShelf";
// kAfterFlight counts from the start of the flight, not from its end, so it must not be less than
// kFlightSeconds: 1.5 - 1 leaves half a second of rest.
constexpr float kCardSeconds = 3, kFlightSeconds = 1, kAfterFlight = 1.5f, kCardShrink = 0.1f;
// Where the panel's parts stand, as fractions of the screen.
constexpr Vec2 kPhoneBtns{0.513f, 0.09f}, kPhoneNextBtns{0.52f, 0.1f};
constexpr float kPadBtnsX = 0.5f, kPadRowHeight = 0.168f;  // Of the height of the reference pad.
constexpr float kPhoneNextBtnsScale = 1.1f;
// "Back" and "Collect" are round pictures, large enough for a small finger.
constexpr Vec2 kWayOutButton{160, 160};
constexpr Vec2 kEndPictureAnchor{0.5f, 0.456f};
constexpr float kEndPictureScale = 1.25f;
// The card fills a 16:9 panel of the screen's height; its picture and the icon shrink with the screen.
constexpr Vec2 kDexPanel{1920, 1080};
// The card's picture is square: its frame shows a rim around it.
constexpr Vec2 kDexFrame{880, 880};
constexpr float kPhoneDexHeight = 1080;
constexpr float kPhonePicture = 0.8f, kPadPicture = 0.7f, kPadCollect = 0.9f;
constexpr float kPhoneLight = 2.5f, kPadLight = 3;
// The treasure light is drawn for the walking maps, larger than the card needs.
constexpr float kLightArtScale = 0.4f;
constexpr char kStudyFailed[] = "2309课flow第一环节 绘本通用和成长力上报失败：, code={},text={}";

// Reads a stored JSON array of texts. Text that does not parse gives an empty list, so a caller
// can add to the result without checking it.
std::vector<std::string> StoredList(const char* key) {
  std::vector<std::string> items;
  if (const auto list = Json::Parse(Prefs().GetString(key))) {
    for (const Json& item : list->items()) items.push_back(item.text());
  }
  return items;
}

// Adds the entry only if it is not there yet, so reading a book twice keeps one entry. The whole
// list is written back either way, so `list` must already hold what the store holds, or stored
// entries are lost.
void AddAndStore(const char* key, std::vector<std::string>& list, const std::string& entry) {
  if (std::ranges::find(list, entry) == list.end()) list.push_back(entry);
  Json::Array items;
  for (const std::string& item : list) items.emplace_back(item);
  Prefs().SetString(key, Json(items).Dump());
}

// Integers in the given order; what is no integer is left out, and says so.
bool AddIntegers(Json& record, const std::vector<std::pair<const char*, std::string>>& fields) {
  // Every field is tried even after one fails. With "4", "x" and "7" the first and third are set
  // and the result is false, so a caller may refuse the record or send it without the bad field.
  bool all = true;
  for (const auto& [key, text] : fields) {
    const auto number = ParseInt(text);
    if (number) record.Set(key, *number);
    all &= number.has_value();
  }
  return all;
}

bool IsBookTheme(const Main& main) { return GameThemeType(ThemeFamily::bookGame, main.serverType, "0"); }

}  // namespace

// The stage comes first because the book's own buttons, the end picture and the next-lesson card
// all hang on its gameOverPanel. The collection card is a child of the panel itself and starts
// hidden, so CollectionCard can show it before the stage is revealed.
Handle<NewPictureEnd> NewPictureEnd::Build(Builder parent) {
  auto node = parent.Child("NewPictureEnd", kFillHidden);
  auto& panel = node.Add<NewPictureEnd>();
  panel.row = PictureEndRow::Newer();
  panel.stage = EndStage::Build(node);
  // Books outside the flows leave by these two, in place of the flow's pair.
  auto group = Builder(panel.stage->gameOverPanel->node()).Child("BookEnd", kFill);
  auto row = group.Row("Buttons", {.size = {1100, 160}, .hidden = true}, {.spacing = {90, 0}});
  panel.backBtn = row.Button("Back", {.size = kWayOutButton}, {.mode = ImageMode::Fit});
  panel.collectBtn = row.Button("Collect", {.size = kWayOutButton}, {.mode = ImageMode::Fit});
  panel.btns = row.node();
  panel.jwimage = panel.stage->tumboImg;
  panel.nextLesson = NextLesson::Build(Builder(panel.stage->gameOverPanel->node()));
  panel.huiben_end = {PackagedClip("books/huiben_end")};
  panel.showDex = PackagedClip("books/showDex");
  auto card = node.Child("DexBG", kFillHidden);
  card.Image("Dim", kFill, {.color = palette::kDim});
  panel.BG = card.node();
  // The scale sits on the holder, and LayOut sets another on the view inside it. Together they
  // give 0.4 * 2.5 = 1 on a phone and 0.4 * 3 = 1.2 on a pad.
  panel.lightSke = card.Child("LightArt", {.scale = kLightArtScale}).With<SkeletonView>("Light", {.size = {600, 600}});
  panel.dexPanel = card.Child("DexPanel", {.size = {1920, 1080}, .hidden = true});
  // The card's frame, behind its picture.
  panel.dexFrame =
      Builder(*panel.dexPanel).Image("Frame", {.size = kDexFrame}, {.color = kClear, .mode = ImageMode::Sliced});
  // Clear until CollectionCard has a texture to give it, so that no blank square shows while the
  // picture loads.
  panel.dexImg =
      Builder(*panel.dexPanel).Image("DexImg", {.size = {800, 1000}}, {.color = kClear, .mode = ImageMode::Fit});
  panel.collectRect =
      card.Image("Collect", {.anchor = Anchor::TopRight, .at = {-200, -150}, .size = {160, 160}, .hidden = true});
  ShowWhenLoaded(panel.collectRect->Get<Image>(), LoadResources::ins().shouji);
  return panel;
}

// Wires the buttons and hides both pairs; StartCountDown shows the right one after the stars.
// GetMainInfo runs before anything that reads `main`, and LayOut runs last, after the pad's scale
// has been put back to 1.
void NewPictureEnd::OnCreate() {
  GetMainInfo();
  if (row.logsEveryWayOut) Log("准备进入获取课程信息的协程中");
  if (!LeftOut()) nextLesson->AskNextLessonForBook(row.queries);

  const LoadResources& art = LoadResources::ins();
  ShowWhenLoaded(backBtn->node().Get<Image>(), art.home);
  ShowWhenLoaded(collectBtn->node().Get<Image>(), art.shouji);
  // A book's end stands on the course's background alone.
  stage->ShowCourseBackground();
  stage->party->node().SetActive(false);
  stage->OnPress(backBtn, [this] {
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    ReturnApp();
  });
  stage->OnPress(collectBtn, [this] {
    // Set before the shelf is loaded. OnCreate clears it for each new panel, so it does not linger
    // from an earlier book.
    levelProgress.ShowDexPanel = true;
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    stage->Leave();
    LoadScene(kShelf);
  });
  stage->OnPress(stage->returnBtn, [this] {
    // Must be set before ReturnApp, which reads it to tell a press on this button from the other
    // ways out: in part "2" it sends "exit" instead of "home" or "nextLession".
    isreturnBtn = true;
    FlowEnd("1");
    ReturnApp();
  });
  stage->OnPress(stage->restartBtn, [this] {
    FlowEnd("2");
    // The message starts the book again as it stands; its tokens stay out of the log.
    stage->Replay({{"obtainStar", main.obtainStar}, {"TestToken", main.TestToken}}, "再玩一次2=======================");
  });
  stage->OnPress(stage->nextBtn, [this] { Next(); });
  stage->OnPress(nextLesson->nextImageBtn, [this] { FromCard(); });
  btns->SetActive(false);
  stage->btns->SetActive(false);
  stage->returnBtn->node().SetActive(false);
  // Only the face shown before the countdown is chosen here; StartCountDown chooses its pictures
  // again, by a stricter rule. Under a row with festivalStopsOnlyTheCountDown, festival "5" gives
  // the home face in any part.
  const bool homeFace = main.gameType == "2" || (row.festivalStopsOnlyTheCountDown && main.isFestival == "5");
  stage->ShowFace((homeFace ? art.nextUnitList2309 : art.nextSpriteList2309).back());
  levelProgress.ShowDexPanel = false;
  collectBtn->node().SetActive(main.versionName == "4" && !SpecialShelf());
  if (!Tools::IsPhone()) node().scale = Vec2(1);
  LayOut();
}

// The scales of the card's picture and of the collect icon are multiplied in place, so this may
// run only once on a built panel: a second call would apply the factors again.
void NewPictureEnd::LayOut() {
  const float W = Tools::ScreenWidth(), H = Tools::ScreenHeight();
  const float k = node().scale.x;
  const bool phone = Tools::IsPhone();
  for (const auto& button : {backBtn, collectBtn}) Tools::RectAdapt(button->node());
  jwimage->scale = Vec2(kEndPictureScale);
  AnchorAt(*jwimage, kEndPictureAnchor);
  Node& nextBtns = *stage->btns;
  // The row's anchor follows the screen's height: 0.168 at the reference height, 0.084 at half of
  // it.
  const float a = H / Tools::PadScreenHeight_Reference * kPadRowHeight;
  AnchorAt(*btns, phone ? kPhoneBtns : Vec2(kPadBtnsX, a));
  btns->position = {};
  if (phone) nextBtns.scale = Vec2(kPhoneNextBtnsScale);
  AnchorAt(nextBtns, phone ? kPhoneNextBtns : Vec2(kPadBtnsX, a));
  nextBtns.position = {};
  // The row is made just as wide as its two buttons and the gap between them. With the sizes given
  // in Build that is 160 + 160 + 90 = 410 instead of 1100.
  if (row.btnsHeight > 0) {
    btns->size = {backBtn->node().size.x + collectBtn->node().size.x + btns->Get<Row>()->spacing.x, row.btnsHeight};
  }
  if (!row.showsCard) return;
  // On a phone 1440 high the factor is 1440 / 1080, which makes the panel 2560 by 1440.
  dexPanel->size = kDexPanel * (H / (phone ? kPhoneDexHeight : Tools::PadScreenHeight_Reference));
  Node& picture = dexImg->node();
  if (phone) {
    const float h = H / Tools::PhoneScreenHeight_Reference;
    // When the panel itself is enlarged, its scale is divided out so that the picture does not
    // grow with it: at k = 1.25 the picture gets 1 / 1.25 * 0.8 = 0.64, which shows as 0.8.
    picture.scale = k > 1 ? picture.scale / k * kPhonePicture : picture.scale * h * kPhonePicture;
    collectRect->scale *= h;
  } else {
    // Capped at 1, so a pad wider than the reference does not enlarge the card. At half the
    // reference width the picture's factor is 0.35 and the icon's 0.45.
    const float w = std::min(1.f, W / Tools::PadScreenWidth_Reference);
    collectRect->scale *= w * kPadCollect;
    picture.scale *= w * kPadPicture;
  }
  // Copied after the picture's scale is final, so that the rim keeps its width in proportion to
  // the picture.
  dexFrame->node().scale = picture.scale;
  lightSke->node().scale = Vec2(phone ? kPhoneLight : kPadLight);
}

// The part is counted from 1 here: gameType "0" is sent as "1" and "2" as "3". A gameType that is
// no integer counts as 0 and is sent as "1". Start and end are the same moment, in keeping with
// the duration of "0".
void NewPictureEnd::SendFlowRecord() {
  const std::string now = std::to_string(KivTool::TimeStampMilliSecond());
  UpLoadCRM::CRMRequest({.CRMelement3 = std::to_string(ParseInt(main.gameType).value_or(0) + 1),
                         .CRMelement4 = "逻辑/阅读/特色",
                         .CRMoperaName = "83",
                         .CRMblockName = "课程",
                         .CRMoperaDesc = "完成",
                         .CRMstartDate = now,
                         .CRMendDate = now,
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = "完成Flow绘本CRM统计"});
}

// In a flow the panel goes on at once and the study records follow by themselves. Outside one,
// TertiaryRecord sends the record first and its reply decides what comes next; if a needed value
// is empty, nothing is sent and Collection runs directly. IsOneOf("", ...) asks whether any of the
// listed values is empty.
void NewPictureEnd::PictureGameOver() {
  if (InFlow()) {
    LogError("环节进入,不上报");
    if (row.crmAtGameOver) SendFlowRecord();
    Collection();
    SubmitRecordFlow1();
    SubmitRecordZari3();
  } else if (IsOneOf(main.InSpecialThemeType, "7", "23")) {
    if (IsOneOf("", main.versionName, main.basicId, main.themeId, main.bookID, main.courseMonth)) {
      LogError("进入绘本屋 成长力参数为空,不上报");
      Collection();
    } else {
      TertiaryRecord();
    }
  } else if (IsOneOf("", main.versionName, main.themeId, main.courseMonth)) {
    LogError("其他环节广告和扫码（非2309课程右下角广告） 参数为空,不上报");
    Collection();
  } else {
    TertiaryRecord();
  }

  // Part "2" counts as finished even with an empty gameTogether2309, while part "0" needs a value
  // there. So "0" with "1" reports, "0" with an empty value does not, and neither part does with
  // "4", "5" or "6".
  const bool finishes = !(main.gameType != "2" && main.gameTogether2309.empty()) &&
                        !IsOneOf(main.gameTogether2309, "4", "5", "6") && main.gameType != "3";
  if (finishes) UpLoadBILog::FlowFinish(UpLoadBILog::CurrentFlow(), false);
  BookFlowClick();

  // The list is read afresh before the entry is added, because AddAndStore overwrites the stored
  // list with the one in memory.
  levelProgress.alreadReadbookIdList = StoredList("AlreadyRead");
  AddAndStore("AlreadyRead", levelProgress.alreadReadbookIdList, main.webID + "_" + main.bookID);
}

// Each way through leads to the stars. Only a successful reply goes by Collection; after a wrong
// theme, a left-out book or a failed request the book is not entered as collected, so its card can
// still come after a later reading.
void NewPictureEnd::TertiaryRecord() {
  if (!IsBookTheme(main)) {
    LogError("错误的themeid==>version={},themeid={}", main.versionName, main.themeId);
    StartRoutine(StarStep());
    return;
  }
  if (LeftOut()) {
    StartRoutine(StarStep());
    return;
  }
  Pairs fields = {
      {"version", main.versionName}, {"themeId", main.themeId}, {"gameId", std::to_string(testDetail().id)}};
  // The month is optional: one that is not an integer is left out and the record still goes.
  if (ParseInt(main.courseMonth)) fields.emplace_back("monthInfo", main.courseMonth);
  HttpCall call = FormPost(Defines::BaseUrl() + Defines::PictureBookRecordV2, fields);
  call.timeout = kRecordSeconds;
  Send(WithHeaders(Headers::Authorised, std::move(call)), {*this, [this](const HttpReply& reply) {
                                                             if (reply.ok()) {
                                                               if (row.asksForSpecialShelves) Log("绘本上报成功01");
                                                               Log("绘本提交 :{}", reply.body);
                                                               Collection();
                                                             } else {
                                                               LogError("提交接口失败:{}", reply.error);
                                                               StartRoutine(StarStep());
                                                             }
                                                           }});
}

// Does nothing unless the part is "0", as SubmitRecordZari3 does nothing unless it is "2".
// PictureGameOver can therefore call both, and at most one sends.
void NewPictureEnd::SubmitRecordFlow1() {
  if (LeftOut() || main.gameType != "0") return;
  if (main.versionName.empty() || main.courseMonth.empty()) {
    return LogError("2309课flow第一环节 绘本通用和成长力参数为空,不上报");
  }
  if (!IsBookTheme(main)) return LogError("错误的themeid==>version={},themeid={}", main.versionName, main.themeId);
  // The fields are read from `main` when the delay ends, not when the record is asked for.
  After(kStudyRecordDelay, [this] {
    Json record;
    // These five must all be integers or no request is made. The book's id and the month below are
    // optional, so their result is ignored: a bookID of "a12" is dropped and the rest is sent.
    if (!AddIntegers(record, {{"version", main.versionName},
                              {"basicId", main.basicId},
                              {"courseId", main.courseId},
                              {"studyId", main.studyId},
                              {"themeId", main.themeId}})) {
      return;
    }
    AddIntegers(record, {{"bookId", main.bookID}, {"monthInfo", main.courseMonth}});
    HttpCall call{
        .method = "POST",
        .url = Defines::BaseUrl() + (main.IsV3Course() ? Defines::SaveStudyRecordV3 : Defines::SaveStudyRecord),
        .headers = {{"Content-Type", "application/json"}},
        .body = record.Dump()};
    Send(WithHeaders(Headers::Authorised, std::move(call)),
         {*this, [](const HttpReply& reply) {
            if (reply.ok()) {
              Log("绘本上报成功03");
              Log("2309课flow第一环节 绘本通用和成长力上报成功:    {}", reply.body);
            } else {
              LogError(kStudyFailed, reply.status, reply.error);
            }
          }});
  });
}

// Follows SubmitRecordFlow1 with a taskId where that has a studyId, and with its own addresses. A
// failed reply also goes through NetErrorToken before it is logged.
void NewPictureEnd::SubmitRecordZari3() {
  if (LeftOut() || main.gameType != "2") return;
  if (main.versionName.empty() || main.courseMonth.empty()) {
    return LogError("flow第三环节只上报 版本或月号为空,第三环节不上报");
  }
  if (!IsBookTheme(main)) return LogError("错误的themeid==>version={},themeid={}", main.versionName, main.themeId);
  After(kStudyRecordDelay, [this] {
    Json record;
    if (!AddIntegers(record, {{"version", main.versionName},
                              {"taskId", main.taskId},
                              {"basicId", main.basicId},
                              {"courseId", main.courseId},
                              {"themeId", main.themeId}})) {
      return;
    }
    AddIntegers(record, {{"bookId", main.bookID}, {"monthInfo", main.courseMonth}});
    HttpCall call{.method = "POST",
                  .url = Defines::BaseUrl() + (main.IsV3Course() ? Defines::SaveTaskRecordV3 : Defines::SaveTaskRecord),
                  .headers = {{"Content-Type", "application/json"}},
                  .body = record.Dump()};
    Send(WithHeaders(Headers::Authorised, std::move(call)),
         {*this, [](const HttpReply& reply) {
            if (reply.ok()) {
              Log("绘本上报成功04");
              Log("2309课flow第三环节 绘本通用和成长力上报成功:    {}", reply.body);
              return;
            }
            NetErrorToken(reply);
            LogError("第三环节上报失败,code={},text={}", reply.status, reply.error);
          }});
  });
}

// An entry names the version, theme, child, month and place of the book from 1, so currBookIndex 1
// in month 3 ends in "_3_2_DexHaveRead". The card comes for a new entry only, with version "4" and
// a row that shows cards.
void NewPictureEnd::Collection() {
  const std::string entry = fmt::format("{}_{}_{}_{}_{}_{}_DexHaveRead", main.versionName, main.themeId, main.webID,
                                        main.nickName, levelProgress.curr_MaxMonth, levelProgress.currBookIndex + 1);
  if (Prefs().Has("DexHaveRead")) levelProgress.bookHasReadList = StoredList("DexHaveRead");
  // Must be asked before the entry is added, or no book would ever count as new. The entry is
  // stored before the card is fetched, so a card that cannot be fetched is not tried again for it.
  const bool first = std::ranges::find(levelProgress.bookHasReadList, entry) == levelProgress.bookHasReadList.end();
  AddAndStore("DexHaveRead", levelProgress.bookHasReadList, entry);
  StartRoutine(row.showsCard && first && main.versionName == "4" ? CollectionCard() : StarStep());
}

// Finds the book's card in the theme's list, downloads what is not yet on disk, and on true leaves
// cardPicture and cardSize for CollectionCard. False means there is no card to show, and the
// caller goes on to the stars.
Task<bool> NewPictureEnd::FetchCard() {
  const std::string address = fmt::format("{}{}?version={}&themeId={}&dataFlag=3", Defines::BaseUrl(),
                                          "/commonGame/queryGuideAndSkinV3", main.versionName, main.themeId);
  Log("请求图鉴列表\n{}", address);
  const HttpReply reply = co_await HttpRequest::Get(address, main.TestToken);
  const auto answer = Json::Parse(reply.body);
  // A reply that does not parse becomes an empty list, so it ends like a book without a card. The
  // list is a local of the coroutine, which keeps the reference `card` below valid across the
  // downloads.
  const Json::Array cards = answer ? (*answer)["data"]["guideSkinList"].items() : Json::Array();
  Log("图鉴列表\n{}", reply.body);
  Log("图鉴数组长度={}", cards.size());
  int at = -1;
  for (int i = 0; i < std::ssize(cards); ++i) {
    if (cards[i]["bookId"].text() == main.bookID) {
      at = i;
      break;
    }
  }
  if (at < 0) {
    LogError("没传图鉴,直接进入结算");
    co_return false;
  }
  Log("currIndex=={}", at);
  Log("获取图鉴数组");
  const Json& card = cards[at];
  Log("这本图鉴bookId为{}", card["bookId"].text());
  // A name that would lead out of the download folder is not fetched.
  const auto safe = [](const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
  };
  std::vector<std::pair<std::string, std::string>> files;  // Address and key.
  // The field holds JSON written out as text inside the JSON reply, so it is parsed a second time;
  // atlasAudio is the same, with an array.
  const auto picture = Json::Parse(card["atlasUrl"].text());
  std::string pictureKey;
  if (picture && !(*picture)["url"].text().empty() && safe((*picture)["name"].text())) {
    UpLoadBILog::PictureAtlasGetTimesMoudle(main.bookID, std::to_string(card["id"].integer()));
    // The card's place in the list goes into the file name: place 3 and "cat.png" give
    // "3_atlasImg_cat.png". Sounds get "_sound_" instead, so a sound and a picture of one name do
    // not collide.
    pictureKey = std::to_string(at) + "_atlasImg_" + (*picture)["name"].text();
    files.emplace_back((*picture)["url"].text(), pictureKey);
  }
  if (const auto sounds = Json::Parse(card["atlasAudio"].text())) {
    for (const Json& sound : sounds->items()) {
      if (sound["url"].text().empty() || !safe(sound["name"].text())) continue;
      files.emplace_back(sound["url"].text(), std::to_string(at) + "_sound_" + sound["name"].text());
    }
  }
  // Sounds alone make no card. Leaving here, before the loop, spares their download.
  if (pictureKey.empty()) co_return false;
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& [url, key] = files[i];
    const std::string target = Tools::path(key);
    if (std::filesystem::exists(target)) continue;
    Log("{}没有本地缓存=============", key);
    co_await HttpRequest::Instance().DownloadFile(url, target);
    Log("=====================files================================");
    if (i + 1 == files.size()) Log("下载=======================完成=========================");
  }
  cardPicture = "file://" + Tools::path(pictureKey);
  cardSize = picture ? (*picture)["size"].integer() : 0;
  co_return true;
}

// Shows the card for three seconds, flies it into the collect icon and hands on to StarStep, which
// also takes over when there is no card. The month is tested first, so an empty one spares the
// request.
Routine NewPictureEnd::CollectionCard() {
  if (main.courseMonth.empty() || !co_await FetchCard()) {
    StartRoutine(StarStep());
    co_return;
  }
  BG->SetActive(true);
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.baowu);
  lightSke->SetData(art.baowu);
  lightSke->hitTarget = false;
  if (art.baowu->Has("loop")) lightSke->Loop("loop");
  dexPanel->SetActive(true);
  // Shared by the texture's callback and the wait below, so the flag lives as long as either still
  // holds it.
  auto arrived = std::make_shared<bool>(false);
  HttpRequest::Instance().GetLocalTexture2D(cardPicture, cardSize, {*this, [this, arrived](const TextureRef& texture) {
                                                                      if (!texture) return;
                                                                      dexImg->SetSprite(Tools::CreateSprite(texture));
                                                                      dexImg->color = kWhite;
                                                                      *arrived = true;
                                                                    }});
  co_await Until([arrived] { return *arrived; });
  FirstCollection();
  if (playThroughReader) playThroughReader(showDex);
  co_await Seconds(kCardSeconds);
  collectRect->SetActive(true);
  lightSke->node().SetActive(false);
  // The icon is a child of the dimmed background and the picture a child of dexPanel, so the
  // icon's place is turned into dexPanel's coordinates before the picture is moved there.
  const Vec2 target = dexPanel->ToLocal(collectRect->worldPosition());
  // The card flies in its frame.
  for (Node* card : {&dexImg->node(), &dexFrame->node()}) {
    tween::Scale(*card, kCardShrink, kFlightSeconds);
    tween::Move(*card, target, kFlightSeconds).Ease(Ease::InBack);
  }
  co_await Seconds(kFlightSeconds);
  dexImg->node().SetActive(false);
  dexFrame->node().SetActive(false);
  // Rests for what is left of kAfterFlight once the flight's own second has passed.
  co_await Seconds(kAfterFlight - kFlightSeconds);
  StartRoutine(StarStep());
}

// Runs once for each panel: the first call sets starsStarted and a later one returns at once, so
// two paths that both arrive here cannot play the stars or start the countdown twice.
Routine NewPictureEnd::StarStep() {
  if (std::exchange(starsStarted, true)) co_return;
  if (dexPanel) dexPanel->SetActive(false);
  if (BG) BG->SetActive(false);
  stage->Reveal();
  if (!huiben_end.empty()) audioManager.PlayAudio(huiben_end[RandomInt(0, std::ssize(huiben_end))], 1);
  const bool asksDetails = IsOneOf(main.gameType, "2", "3") && !LeftOut();
  if (asksDetails) {
    if (!ParseInt(main.courseMonth)) DispatchUIEvent(UIEventCode::ShowErrorText, "网络数据异常");
    // The panel is passed as an argument instead of being captured: a coroutine keeps its
    // parameters in its own frame, while a capture would belong to the temporary lambda, which is
    // gone by the time the wait resumes.
    StartRoutine([](NewPictureEnd* self) -> Routine {
      // Only the course details wait for the next lesson, so that a reply that never comes costs the card alone.
      co_await Until([self] { return self->nextLesson->answered(); });
      self->nextLesson->AskFlowStarsForBook(self->row.queries);
    }(this));
  }
  co_await Seconds(kStarsDelay);
  // The older panel's card sends the first collection itself.
  if (!row.showsCard && main.versionName == "4") FirstCollection();
  co_await stage->ShowStars(3);
  StartCountDown();
}

// The key holds the version, theme and child but neither month nor book, so this reports one first
// collection for a whole theme, where Collection keeps an entry for each book.
void NewPictureEnd::FirstCollection() {
  const std::string key =
      fmt::format("{}_{}_{}_{}_IsFirstDex", main.versionName, main.themeId, main.webID, main.nickName);
  if (Prefs().Has(key)) return;
  UpLoadBILog::PictureFirstGetAtlasMoudle();
  Prefs().SetInt(key, 1);
}

// Outside a flow the book's own pair appears and LeaveBySelf counts silently; in a flow the
// stage's pair appears and the stage counts with pictures.
void NewPictureEnd::StartCountDown() {
  const LoadResources& art = LoadResources::ins();
  if (!InFlow()) {
    btns->SetActive(true);
    StartRoutine(LeaveBySelf());
    return;
  }
  stage->returnBtn->node().SetActive(true);
  stage->btns->SetActive(true);
  const Outlook now = outlook();
  // Home is offered only in part "2", when any one reason holds: festival "5", the final lesson,
  // or a jump that is not correct. Otherwise the card of the next lesson may slide in, but where
  // there is a challenge it also needs zari3star to be other than 0.
  const bool home = main.gameType == "2" && (main.isFestival == "5" || now.isFinalLesson || !now.jumpIsCorrect);
  if (main.gameType == "2" && !home && now.studiedAndPractised() &&
      (main.isHaveChallenage != "1" || now.zari3star != 0)) {
    nextLesson->SlideIn();
  }
  stage->StartCountDown(home ? art.nextUnitList2309 : art.nextSpriteList2309, [this] { CountDownOver(); });
}

// Zero is counted too, so `times` at 5 waits six seconds and ends at -1. The child's choice is
// looked at only after the wait, so that a press made meanwhile is not followed by a second way
// out.
Routine NewPictureEnd::LeaveBySelf() {
  while (times >= 0) {
    co_await Seconds(1);
    --times;
  }
  if (!stage->childHasChosen() && !stage->isLeaving()) ReturnApp();
}

// Part "2" is left out of the first report because it sends its own below, "6" or "4". Part "0"
// goes on only when gameTogether2309 is "1", "2" or "3"; with any other value the panel stays and
// waits for a press.
void NewPictureEnd::CountDownOver() {
  if (main.gameType != "2") FlowEnd("4");
  BookFlowClick();
  if (main.gameType == "0") {
    Log("gameTogether2309 =={}", main.gameTogether2309);
    if (!IsOneOf(main.gameTogether2309, "1", "2", "3")) return;
    main.redoing = false;
    return ChainToFlow2();
  }
  if (main.gameType == "2") {
    FlowEnd(outlook().jumpIsCorrect ? "6" : "4");
    return ChallengeRule();
  }
  ReturnApp();
}

// A press in part "2" passes on whether the festival counts: under a row with
// festivalStopsOnlyTheCountDown, festival "5" does not keep the child from the challenge.
void NewPictureEnd::Next() {
  main.redoing = false;
  BookFlowClick();
  if (main.gameType == "0") {
    FlowEnd("3");
    return ChainToFlow2();
  }
  if (main.gameType == "2") {
    FlowEnd(outlook().jumpIsCorrect ? "5" : "3");
    return ChallengeRule(!row.festivalStopsOnlyTheCountDown);
  }
  ReturnApp();
}

void NewPictureEnd::FromCard() {
  main.redoing = false;
  BookFlowClick();
  FlowEnd("7");
  if (main.gameType == "2") ChallengeRule(!row.festivalStopsOnlyTheCountDown);
}

// The special theme is set both in `main` and in the restart message, so the two agree. Loading of
// the next part's art is started before the restart.
void NewPictureEnd::ChainToFlow2() {
  main.isSpecialTheme = "4";
  LoadResources& art = LoadResources::ins();
  StartRoutine(art.LoadPhase_1());
  stage->Restart({{"gameType", "1"}, {"isSpecialTheme", "4"}, {"TestToken", main.TestToken}});
}

// A challenge follows only if the course has one, all parts are played and no counting festival is
// on; in every other case the child leaves by ReturnApp.
void NewPictureEnd::ChallengeRule(bool festivalCounts) {
  if (main.isHaveChallenage == "1" && outlook().playedAllParts() && !(festivalCounts && main.isFestival == "5")) {
    ChainIntoChallenge(*stage);
  } else {
    ReturnApp();
  }
}

// The weekly challenge counts no flow click of its book.
void NewPictureEnd::BookFlowClick() const {
  if (main.gameType != "3") FlowClick();
}

// The codes tell how the child left: "1" return, "2" again, "3" next, "4" the countdown, "5" and
// "6" next and countdown with a correct jump, "7" the next-lesson card.
void NewPictureEnd::FlowEnd(std::string_view button) const {
  if (main.gameType == "0") UpLoadBILog::Flow1Over(button);
  Zari3Over(button);
}

void NewPictureEnd::ReturnApp() {
  stage->Leave();
  // The book goes with its panel, whichever way the child leaves.
  node().parent()->Destroy();
  // A promoted book that was not opened from its own shelf goes back to the app when its special
  // theme is "31", though it belongs to neither part "0" nor "2".
  const bool promotion = main.isPeripheryBook && !levelProgress.fromPeripheryShelf;
  if (!IsOneOf(main.gameType, "0", "2") && !(promotion && main.InSpecialThemeType == "31")) {
    Log("非第一第三环节,返回书架");
    LoadScene(kShelf);
    return;
  }
  Log("第一或第三环节返回APP");
  std::string info = "exit";
  if (main.gameType == "0") {
    info = "bookExit";
  } else if (main.gameType == "2") {
    const Outlook now = outlook();
    const bool festivalCounts = !row.festivalStopsOnlyTheCountDown;
    // The jump to the next lesson needs all of these at once; if one fails, part "2" sends "home",
    // or "exit" after a press on the return button.
    if (now.jumpIsCorrect && !now.isFinalLesson && !isreturnBtn && now.studiedAndPractised() &&
        !(festivalCounts && main.isFestival == "5")) {
      Log("{}", row.logsEveryWayOut ? "传入了连跳" : "进入了连跳");
      info = "nextLession";
    } else if (isreturnBtn) {
      if (row.logsEveryWayOut) Log("退出游戏");
    } else {
      if (row.logsEveryWayOut) Log("返回首页");
      info = "home";
    }
  } else {
    Log("周边宣传页进入,返回APP");
  }
  DispatchUIEvent(UIEventCode::StopCalculateGameTime);
  // The app is given an array even though it holds a single record.
  const Json record = Json::Object{{"isUpdate", "0"}, {"info", info}};
  HandBack(Json(Json::Array{record}).Dump(), stage->endMask, "传给APP数据:  ");
}

}  // namespace tumbo
