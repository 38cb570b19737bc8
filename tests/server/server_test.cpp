/*
 * Tests the demo server, which plays the game's web services from a folder of lessons, together
 * with the faults and spoiled replies it can produce. The StandIn fixture builds such a folder in
 * a temporary place, starts a server on it and talks to it over real HTTP with the token of its
 * one lesson, so the checks see what a game would see. Further lessons are added with AddLesson,
 * after which the client has to switch to their token. Inject makes chosen requests fail or arrive
 * altered, and the record of requests shows what was received. The spoiling functions are also
 * tested directly, on reply texts and zip packages.
 */
#include "demo/server/server.h"
#include "tests/support/allocations/allocations.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <zip.h>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

namespace tumbo::demo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing::Pair;

// One lesson with two questions in module 1. {host} is replaced by the server's address when the
// lesson is served, and routes adds answers of the lesson's own.
constexpr const char* kLesson = R"({
  "description": "Fruit", "tile": "files/tile.png", "message": {"courseId": "7", "period": "1"},
  "config": {"everyLevelDownloadFixed": "0"},
  "modules": {"1": [{"id": 11, "quesContent": {"image": {"url": "{host}/files/apple.png"}}}, {"id": 12}]},
  "routes": {"/own/*": {"data": {"context.json": {"size": 3}}}}})";

fs::path MakeContent() {
  std::string folder = fs::temp_directory_path() / "tumbo-content-XXXXXX";
  // mkdtemp replaces the X's in the buffer and creates the folder, so each call gets a folder of
  // its own.
  const fs::path root = mkdtemp(folder.data());
  fs::create_directory(root / "files");
  fs::create_directory(root / "lessons");
  std::ofstream(root / "lessons/fruit.json") << kLesson;
  std::ofstream(root / "files/apple.png") << "0123456789";
  std::ofstream(root / "files-secret") << "secret";
  // The secret file lies beside the served folder and is linked from within it, so that a test can
  // ask for it both through a path and through the link.
  fs::create_symlink(root / "files-secret", root / "files/link");
  return root;
}

// The members are built in the order declared: the server needs the content folder and the client
// needs the server's address. The destructor's body runs before they are taken down, so the folder
// goes while the server is still up.
class StandIn : public testing::Test {
 protected:
  StandIn() { client.set_default_headers({{"Authorization", server.Token("fruit")}}); }
  ~StandIn() override { fs::remove_all(content); }

  // Unwraps the reply's envelope. It dereferences the result, so it is for requests that are sure
  // to be answered.
  static json DataOf(const httplib::Result& result) { return json::parse(result->body)["data"]; }
  json Get(const std::string& path) { return DataOf(client.Get("/api/v2.0" + path)); }
  json Post(const std::string& path, const std::string& body) {
    return DataOf(client.Post("/api/v2.0" + path, body, "application/json"));
  }

  const fs::path content = MakeContent();
  Server server{{.contentFolder = content,
                 .progressFile = content / "progress.json",
                 .logKeyId = "testKeyId",
                 .logKeySecret = "testKeySecret"}};
  httplib::Client client{server.Url()};
};

TEST_F(StandIn, ALessonIsListedAndServedAsTheApiSendsIt) {
  const auto lessons = Lesson::All(content);
  ASSERT_EQ(lessons.size(), 1u);
  EXPECT_EQ(lessons[0].tile, content / "files/tile.png");
  // Fields passed to StartMessage are added to those of the lesson: week comes from here and
  // period from the file.
  const json message = json::parse(lessons[0].StartMessage({{"week", "3"}}));
  EXPECT_EQ(message["TestToken"], server.Token("fruit"));
  EXPECT_EQ(message["period"], "1");
  EXPECT_EQ(message["week"], "3");

  const json switches = Get("/gameUplode/queryConfigure");
  // The lesson's config sets this switch to 0; the one below is not in the config and comes with
  // the default of 1.
  EXPECT_EQ(switches["everyLevelDownloadFixed"], "0");
  EXPECT_EQ(switches["isThemeGameDownloadFixed"], "1");
  const json list = Get("/games/queryTestGame?courseId=7&gameType=1");
  // quesContent is an object in the lesson's file but is sent as JSON text, with the host already
  // filled in.
  EXPECT_EQ(list["gameDetailsVOList"][0]["quesContent"],
            R"({"image":{"url":")" + server.Url() + R"(/files/apple.png"}})");
  EXPECT_EQ(Post("/gameV3/queryGameInfo", R"({"gameType":"1"})"), list);
  // The key ends in .json in the lesson's file. The ending is dropped and the object under it is
  // sent as text.
  EXPECT_EQ(Get("/own/route")["context"], R"({"size":3})");
  EXPECT_EQ(client.Get("/api/v2.0/games/queryTestGame?gameType=2")->status, 404);
  EXPECT_EQ(client.Get("/api/v2.0/unknown")->status, 404);
}

// A desktop host that plays against the stand-in pays for what it does on each request.
TEST_F(StandIn, AnswersARequestWithoutCopyingTheLessonsQuestions) {
  constexpr int kQuestions = 20'000;
  json questions = {{{"id", 0}, {"quesContent", {{"image", {{"url", "{host}/files/apple.png"}, {"name", "apple"}}}}}}};
  for (int id = 1; id < kQuestions; ++id) {
    questions.push_back(
        {{"id", id}, {"quesContent", {{"word", "a word long enough to be allocated " + std::to_string(id)}}}});
  }
  // The lesson is large so that a copy of it cannot hide: 20,000 questions, nearly all with a text
  // too long to be stored without an allocation.
  server.AddLesson("long", json{{"message", {{"courseId", "9"}}}, {"modules", {{"1", questions}}}}.dump());
  client.set_default_headers({{"Authorization", server.Token("long")}});
  // Asked once before the measuring, so that whatever the first request sets up is not counted.
  ASSERT_EQ(Get("/gameUplode/queryConfigure")["isThemeGameDownloadFixed"], "1");

  const size_t before = AllocationsSoFar();
  ASSERT_EQ(Get("/gameUplode/queryConfigure")["isThemeGameDownloadFixed"], "1");
  // The limit is 20,000 / 10 = 2,000 allocations. A copy of the questions would need at least one
  // for each and go far past it.
  EXPECT_LT(AllocationsSoFar() - before, size_t{kQuestions / 10});

  // A hostile service still changes what it sends.
  server.Inject({.kind = Fault::BadName, .path = "/files/apple.png"});
  const json list = Get("/games/queryTestGame?courseId=9&gameType=1");
  ASSERT_EQ(list["gameDetailsVOList"].size(), size_t{kQuestions});
  // The injected name is put in front of the real one, with a line break and a backslash that must
  // survive two layers of JSON.
  EXPECT_EQ(json::parse(list["gameDetailsVOList"][0]["quesContent"].get<std::string>())["image"]["name"],
            "坏\r\n名\\apple");
}

// The list reads a file only as far as its first object or array: what lies beyond is not even looked at.
TEST(LessonList, StandsEachFamilyUnderItsHeadingWithItsErrorsLastAndTheDemoScenesAtTheEnd) {
  const fs::path content = MakeContent();
  const auto write = [&](const std::string& name, const std::string& head) {
    // The text breaks off after "oops" without a closing brace, so a reader that went beyond the
    // head would fail on it.
    std::ofstream(content / "lessons" / (name + ".json")) << "{" << head << R"(, "message": {"courseId": "9"}, oops)";
  };
  write("b-second", R"("title": "第二", "family": "甲", "familyOrder": 0)");
  write("error-b", R"("title": "出错", "family": "甲", "familyOrder": 0)");
  write("a-later", R"("family": "乙", "familyOrder": 1, "description": "Later")");
  write("a-scene", R"("family": "丙", "familyOrder": 0, "scene": "Demo", "tile": "files/t.png")");
  // Valid JSON, but a list where a lesson has to be an object. The whole listing throws, so the
  // file is removed before the order is checked.
  std::ofstream(content / "lessons/broken.json") << "[1, 2]";
  EXPECT_THROW(Lesson::Entries(content), std::runtime_error);
  fs::remove(content / "lessons/broken.json");

  std::vector<std::string> names;
  for (const Lesson& lesson : Lesson::Entries(content)) names.push_back(lesson.name);
  // The lesson of the fixture has no family, which puts it first.
  EXPECT_THAT(names, ElementsAre("fruit", "b-second", "error-b", "a-later", "a-scene"));
  // Positions follow the order checked above: 1 is b-second, 3 is a-later and 4 is a-scene.
  const auto entries = Lesson::Entries(content);
  EXPECT_EQ(entries[1].title, "第二");
  EXPECT_EQ(entries[1].family, "甲");
  EXPECT_EQ(entries[3].description, "Later");
  EXPECT_EQ(entries[3].familyOrder, 1);
  EXPECT_EQ(entries[4].scene, "Demo");
  EXPECT_EQ(entries[4].tile, content / "files/t.png");
  // The message is an object, which is where the reading stopped.
  EXPECT_TRUE(entries[1].message.empty());
  // The whole file is read when the lesson is played.
  EXPECT_EQ(Lesson::Find("fruit", content)->MessageValue("courseId"), "7");
  fs::remove_all(content);
}

TEST_F(StandIn, AnExpiredTokenIsRefusedUntilItIsRenewed) {
  const auto renew = [&](const std::string& token) {
    return client.Post(
        "/oauth/token",
        httplib::Params{{"grant_type", "refresh_token"}, {"client_id", "nd-btsac-dls"}, {"refresh_token", token}});
  };
  server.ExpireTokens();
  EXPECT_EQ(client.Get("/api/v2.0/gameUplode/queryConfigure")->status, 401);
  // Only a refresh token that the server gave out is accepted; a made-up one is refused like the
  // expired access token.
  EXPECT_EQ(renew("stolen")->status, 401);

  const std::string token = json::parse(renew(server.RefreshToken("fruit"))->body)["access_token"];
  // The renewed token comes bare in the reply, so the scheme is put in front of it here.
  client.set_default_headers({{"Authorization", "Bearer " + token}});
  EXPECT_EQ(Get("/gameUplode/queryConfigure")["everyLevelDownloadFixed"], "0");
}

TEST_F(StandIn, AFormSentUnderTheJsonTypeIsReadAsAForm) {
  const std::string form =
      "grant_type=refresh_token&client_id=nd-btsac-dls&refresh_token=" + server.RefreshToken("fruit");
  // The content type says JSON but the body is a form, and the server has to go by the body.
  const auto renewed = client.Post("/oauth/token", form, "application/json;charset=utf-8");
  EXPECT_EQ(renewed->status, 200);
  EXPECT_FALSE(json::parse(renewed->body)["access_token"].get<std::string>().empty());
  client.Post("/api/v2.0/games/record", R"({"a":"1"})", "application/json");
  // A true JSON body under the same type is recorded as fields too, one for each member.
  EXPECT_THAT(server.Last("/api/v2.0/games/record").form, ElementsAre(Pair("a", "1")));
}

TEST_F(StandIn, ServesNothingOutsideItsFolderOrUnderAForgedSignature) {
  EXPECT_EQ(client.Get("/files/apple.png")->body, "0123456789");
  // An open range from byte 6 of the ten gives the last four.
  EXPECT_EQ(client.Get("/files/apple.png", {{"Range", "bytes=6-"}})->body, "6789");
  EXPECT_EQ(client.Get("/files/apple.png?auth_key=1-0-0-abc")->status, 403);
  // These try to leave the folder by a plain and an encoded parent path, by a symbolic link and by
  // an absolute path; the last two are the folder itself and a file that is not there. All get the
  // same 404, which does not tell a forbidden file from an absent one.
  for (const std::string name : {"../files-secret", "%2e%2e/files-secret", "link", "/etc/passwd", "", "missing"}) {
    EXPECT_EQ(client.Get("/files/" + name)->status, 404) << name;
  }
}

TEST_F(StandIn, RecordsFormsInTheOrderSent) {
  // b is sent twice with a between, so a map would lose both the order and a value. The plus
  // stands for a blank and %26 for an ampersand.
  client.Post("/api/v2.0/games/record?z=1", "b=x+y%26&a=&b=2", "application/x-www-form-urlencoded");
  EXPECT_THAT(server.Last("/games/record").form, ElementsAre(Pair("b", "x y&"), Pair("a", ""), Pair("b", "2")));
  // Field also finds values in the query, while `form` holds the body's fields alone.
  EXPECT_EQ(server.Last("/games/record").Field("z"), "1");

  client.Post("/api/v2.0/games/upload",
              httplib::MultipartFormDataItems{{"file", "RIFF", "music.mp3"}, {"version", "6"}, {"gameId", "11"}});
  const Request upload = server.Last("/games/upload");
  // The parts without a file name count as form fields, and the one with a file name is kept as an
  // upload.
  EXPECT_THAT(upload.form, ElementsAre(Pair("version", "6"), Pair("gameId", "11")));
  EXPECT_THAT(upload.uploads, ElementsAre(testing::FieldsAre("file", "music.mp3", "", "RIFF")));
}

TEST_F(StandIn, TheBestStarsAndTheLearnedQuestionsOutliveTheServer) {
  Post("/studyV3/savePracticeRecord", R"({"courseId":7,"obtainStar":3})");
  // A worse result after a better one must not lower the stars, so 3 is expected from the next
  // server.
  Post("/studyV3/savePracticeRecord", R"({"courseId":7,"obtainStar":1})");
  Post("/gameV2/savePracticeDetailRecord", R"({"courseId":7,"detailsIdList":["12"]})");
  EXPECT_EQ(Post("/gameV2/queryPracticeDetailStatus", R"({"courseId":7})").dump(),
            R"([{"id":"11","isFinished":"0"},{"id":"12","isFinished":"1"}])");

  // Built from the same options and therefore the same progress file, which is all the two servers
  // share.
  const Server next(server.options());
  EXPECT_EQ(json::parse(next.StartMessage("fruit"))["obtainStar"], "3");
}

// A server started again with the same port file answers where the last one did; while that port is taken, it takes
// another and keeps that one from then on.
TEST_F(StandIn, APortFileKeepsTheAddressFromOneServerToTheNext) {
  ServerOptions options = server.options();
  options.portFile = content / "data/server-port";
  std::string first;
  {
    // The first server is gone at the end of this block, which frees its port for the next.
    const Server once(options);
    first = once.Url();
  }
  const Server again(options);
  EXPECT_EQ(again.Url(), first);
  {
    // `again` still holds the port, so this server has to choose another and write it to the file.
    const Server beside(options);
    EXPECT_NE(beside.Url(), first) << "the port is taken";
  }
  int kept = 0;
  std::ifstream(options.portFile) >> kept;
  EXPECT_NE("http://127.0.0.1:" + std::to_string(kept), first);
  // A port file that holds no number must not keep a server from starting.
  std::ofstream(options.portFile) << "x";
  EXPECT_NE(Server(options).Url(), "");
}

TEST_F(StandIn, AFaultStrikesOnlyTheRequestsItNames) {
  const auto fetch = [&] {
    const auto result = client.Get("/files/apple.png");
    // A missing result means that the connection broke without a reply; any status but 200 is
    // given as its number.
    return !result ? "no answer" : result->status == 200 ? result->body : std::to_string(result->status);
  };
  const std::pair<Fault::Kind, std::string> kCases[] = {
      {Fault::Status, "500"}, {Fault::Refuse, "no answer"}, {Fault::Cut, "no answer"},
      {Fault::Empty, ""},     {Fault::WrongSize, "01234"},  {Fault::Garbage, "<}\xff?<}\xff?<}"},
  };
  for (const auto& [kind, outcome] : kCases) {
    // `after` lets one matching request pass and `times` limits the fault to the next one, so of
    // three fetches the middle one alone is struck.
    server.Inject({.kind = kind, .path = "*.png", .after = 1, .times = 1});
    EXPECT_THAT((std::vector{fetch(), fetch(), fetch()}), ElementsAre("0123456789", outcome, "0123456789")) << kind;
  }
}

TEST_F(StandIn, AStalledReplyWaitsForItsRelease) {
  for (const Fault::Kind kind : {Fault::Stall, Fault::StallMidway}) {
    server.ClearRecord();
    // A fault without a path applies to whichever request comes next.
    server.Inject({kind});
    auto body = std::async(std::launch::async, [&] { return client.Get("/files/apple.png")->body; });
    EXPECT_TRUE(server.WaitFor("*.png"));
    // The timeout is the wanted outcome: the reply is still held back after 20 milliseconds.
    EXPECT_EQ(body.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    server.Release();
    EXPECT_EQ(body.get(), "0123456789");
  }
}

TEST(StandInStop, EndsAStalledRequest) {
  auto server = std::make_unique<Server>();
  server->Inject({Fault::Stall});
  // The address is copied into the lambda, as the server is destroyed while the request is still
  // running.
  auto answered = std::async(std::launch::async, [url = server->Url()] { return !!httplib::Client(url).Get("/"); });
  EXPECT_TRUE(server->WaitFor("/"));
  // Must return although a request is stalled; the client then sees a broken connection and not a
  // late reply.
  server.reset();
  EXPECT_FALSE(answered.get());
}

TEST_F(StandIn, DecodesALogPutOnlyUnderItsSignature) {
  const std::string body =
      "\x0a\x28\x08\x80\xdd\xce\xb6\x06\x12\x0f\x0a\x06opName\x12\x05start\x12\x0f\x0a\x05month\x12\x06九月\x1a\x0a"
      "demo_topic";
  // The headers are fixed and their signature fits one request. The same headers and body sent to
  // another store are refused, since the store is part of what is signed. Changing a header here
  // therefore means signing anew.
  const auto put = [&](const std::string& store) {
    const httplib::Headers headers = {{"Host", "demo.127.0.0.1"},
                                      {"Content-MD5", "34DC1BC2269533891AC0CE0A8B124CE2"},
                                      {"Date", "Sun, 01 Sep 2024 00:00:00 GMT"},
                                      {"x-log-apiversion", "0.6.0"},
                                      {"x-log-bodyrawsize", "54"},
                                      {"x-log-signaturemethod", "hmac-sha1"},
                                      {"Authorization", "LOG testKeyId:J6IjqQNvMz7jeZwqKzf29/GqI+0="}};
    const std::string path = "/logstores/" + store + "/shards/lb";
    return httplib::Client(server.Url()).Post(path, headers, body, "application/x-protobuf")->status;
  };
  EXPECT_EQ(put("other_store"), 401);
  EXPECT_EQ(put("demo_store"), 200);
  // A single item, so the refused put left nothing behind.
  EXPECT_THAT(server.LogItems(),
              ElementsAre(testing::FieldsAre("demo", "demo_store", "demo_topic", 1725148800u,
                                             ElementsAre(Pair("opName", "start"), Pair("month", "九月")))));
}

}  // namespace
}  // namespace tumbo::demo

namespace tumbo::demo {
namespace {

TEST_F(StandIn, TheCardsKeepTheDrawsSpentAndTheCardsObtained) {
  // The draws are keyed by version and month: 4_202409 starts with two.
  server.AddLesson("cards", R"({"message": {"courseId": "9"}, "blindbox": {
    "draws": {"4_202409": 2}, "public": {"nowTime": "2024-09-01"},
    "cards": [{"id": 7, "version": "4", "cardMonth": "202409", "cardNum": 0, "monthInfo": "",
               "cardFront.json": {"name": "a.png"}}]}})");
  client.set_default_headers({{"Authorization", server.Token("cards")}});
  // The same version and month twice, which must still give a single entry in the lottery list.
  const std::string history = R"({"gameVersionDTOList":[{"version":"4","month":"202409","basicId":"1"},
                                                        {"version":"4","month":"202409","basicId":"1"}]})";
  const auto left = [&] { return Post("/CommonGameCard/lotteryNumber", history)["LotteryList"]; };
  EXPECT_EQ(left().size(), 1u);
  EXPECT_EQ(left()[0][0]["obtainNum"], 2);
  EXPECT_EQ(Post("/CommonGameCard/queryAll", "{}")["cardGameList"][0]["cardFront"], R"({"name":"a.png"})");

  const auto save = [&](const std::string& form) {
    return client.Post("/api/v2.0/CommonGameCard/saveCard", form, "application/x-www-form-urlencoded")->status;
  };
  // Both of these saves raise the card's count, but together they spend one draw: two are left
  // before and one after.
  EXPECT_EQ(save("cardId=7&version=4&cardType=0&monthInfo=1725148800000"), 200);
  EXPECT_EQ(save("cardId=7&version=4&cardType=1&monthInfo="), 200);
  // An unknown card, and below it a known card under the wrong version, are refused without
  // spending a draw.
  EXPECT_EQ(save("cardId=8&version=4&cardType=0&monthInfo="), 400);
  EXPECT_EQ(save("cardId=7&version=5&cardType=0&monthInfo="), 400);
  EXPECT_EQ(left()[0][0]["obtainNum"], 1);
  const json card = Post("/CommonGameCard/queryAll", "{}")["cardGameList"][0];
  EXPECT_EQ(card["cardNum"], 2);
  // The second save came with an empty monthInfo, which did not overwrite the first one's.
  EXPECT_EQ(card["monthInfo"], "1725148800000");

  EXPECT_EQ(Post("/CommonGameCard/queryPublicSource", "{}")["nowTime"], "2024-09-01");
  // The lesson fixes the date, and a day stored in the progress moves it on.
  server.MergeProgress(R"({"serverDay": 1})");
  EXPECT_NE(Post("/CommonGameCard/queryPublicSource", "{}")["nowTime"], "2024-09-01");
}

}  // namespace
}  // namespace tumbo::demo

namespace tumbo::demo {
namespace {

std::vector<std::string> Names(const std::vector<Spoil>& spoils) {
  std::vector<std::string> names;
  for (const Spoil& spoil : spoils) names.push_back(spoil.Name());
  return names;
}

TEST(Spoiling, EveryListNumberAndTextOfAReplyIsSpoiledOnceAndItsNestedJsonStaysText) {
  const std::string reply =
      R"({"code":"200","data":{"levels":[{"n":3},{"n":4}],"quesContent":"{\"pieceList\":[\"a\",\"b\"]}",)"
      R"("file":{"url":"http://h/files/a.png","size":5}}})";
  std::vector<Spoil> firstKinds = SpoilsOfReply(reply);
  // Keeps the ways up to EmptyText, so this relies on the order in which the enum lists them; a
  // new way inserted before EmptyText would appear in the list below.
  std::erase_if(firstKinds, [](const Spoil& spoil) { return spoil.way > Spoil::EmptyText; });
  // The code is text, but as it reads as a number it gets the number spoils and the empty text as
  // well. Of a list only the first item is entered, so /data/levels/1 does not appear, and neither
  // do the members of the file record. Paths run straight on into JSON held as text.
  EXPECT_THAT(
      Names(firstKinds),
      ElementsAre("/code set to -1", "/code set to 0", "/code set to 1000000", "/code set to \"\"",
                  "/data/levels emptied", "/data/levels cut to one item", "/data/levels/0/n set to -1",
                  "/data/levels/0/n set to 0", "/data/levels/0/n set to 1000000", "/data/quesContent/pieceList emptied",
                  "/data/quesContent/pieceList cut to one item", "/data/quesContent/pieceList/0 set to \"\""));
  EXPECT_THAT(SpoilsOfReply("<html>"), testing::IsEmpty());

  const auto spoiled = [&](Spoil::Way way, std::string place) {
    // value() throws when the place does not exist, so a mistyped path fails the test.
    return json::parse(Spoiled(reply, {.way = way, .place = std::move(place)}).value());
  };
  // A number written as text stays text when it is spoiled, while a true number, as on the next
  // line, stays a number.
  EXPECT_EQ(spoiled(Spoil::MinusOne, "/code")["code"], "-1");
  EXPECT_EQ(spoiled(Spoil::Huge, "/data/levels/0/n")["data"]["levels"][0]["n"], 1'000'000);
  EXPECT_EQ(spoiled(Spoil::OneItem, "/data/levels")["data"]["levels"], json::parse(R"([{"n":3}])"));
  EXPECT_EQ(spoiled(Spoil::EmptyList, "/data/quesContent/pieceList")["data"]["quesContent"], R"({"pieceList":[]})");
  EXPECT_FALSE(Spoiled(reply, {.way = Spoil::Zero, .place = "/data/none"}));
}

// A key gone, a null, a number that is none or beyond an int, a list for an object and an object for a list, an
// index one past its list, and a file of another kind, each where the reply has such a place, nested JSON included.
TEST(Spoiling, KeysNullsNumbersListsObjectsIndicesAndFilesAreSpoiledToo) {
  const std::string reply =
      R"({"code":"200","data":{"answer":"2,5","rate":50.5,"q":"{\"n\":1,\"l\":[7,8]}","choiceList":[)"
      R"({"key":1,"pic":{"url":"http://h/files/a.png","size":5}},{"key":2,"pic":{"url":"http://h/files/b.mp3","size":7}}]}})";
  const std::vector<std::string> names = Names(SpoilsOfReply(reply));
  // The choice list has two items and its indices count from 1, so one past the end is 3, both for
  // the last part of "2,5" and for n beside the nested two-item list.
  for (const char* offered :
       {"/data/answer removed", "/code set to null", "/code set to \"abc\"", "/data/choiceList/0/key set to 2147483648",
        "/data/rate set to 1e300", "/data/choiceList/0/key set to 0.5", "/data/choiceList made an object",
        "/data/choiceList/0 made a list", "/data/choiceList with its first item doubled",
        "/data/answer set one past its list, to 3", "/data/q/n set one past its list, to 3",
        "/data/choiceList/0/pic pointing at http://h/files/b.mp3"}) {
    EXPECT_THAT(names, testing::Contains(offered));
  }
  // The rate is already a fraction, so half is no news to it; a list item's own key is not taken
  // for an index; and a file record is not taken apart.
  for (const char* absent : {"/data/rate set to 0.5", "/data/choiceList/0/key set one past its list, to 3",
                             "/data/choiceList/0/pic/url removed"}) {
    EXPECT_THAT(names, testing::Not(testing::Contains(absent)));
  }

  const auto spoiled = [&](Spoil::Way way, std::string place, std::string with = {}) {
    return json::parse(Spoiled(reply, {.way = way, .place = std::move(place), .with = std::move(with)}).value());
  };
  const json data = spoiled(Spoil::KeyRemoved, "/data/answer")["data"];
  EXPECT_FALSE(data.contains("answer"));
  EXPECT_TRUE(data.contains("rate"));
  EXPECT_EQ(spoiled(Spoil::KeyRemoved, "/data/q/n")["data"]["q"], R"({"l":[7,8]})");
  EXPECT_TRUE(spoiled(Spoil::Null, "/data/choiceList")["data"]["choiceList"].is_null());
  EXPECT_TRUE(spoiled(Spoil::Null, "/data/q")["data"]["q"].is_null());
  EXPECT_EQ(spoiled(Spoil::NotANumber, "/code")["code"], "abc");
  // 2147483648 is 2^31, one more than the largest 32-bit int.
  EXPECT_EQ(spoiled(Spoil::BeyondInt, "/data/choiceList/0/key")["data"]["choiceList"][0]["key"], 2147483648);
  EXPECT_EQ(spoiled(Spoil::BeyondInt, "/code")["code"], "2147483648");
  EXPECT_EQ(spoiled(Spoil::Enormous, "/data/rate")["data"]["rate"], 1e300);
  EXPECT_EQ(spoiled(Spoil::Half, "/data/choiceList/0/key")["data"]["choiceList"][0]["key"], 0.5);
  EXPECT_EQ(spoiled(Spoil::ListAsObject, "/data/q/l")["data"]["q"], R"({"n":1,"l":{}})");
  // q is an object held as text, so it becomes an empty list that is still text.
  EXPECT_EQ(spoiled(Spoil::ObjectAsList, "/data/q")["data"]["q"], "[]");
  EXPECT_EQ(spoiled(Spoil::FirstDoubled, "/data/q/l")["data"]["q"], R"({"n":1,"l":[7,7,8]})");
  // In a comma-separated answer the last index is replaced and the others stay.
  EXPECT_EQ(spoiled(Spoil::IndexPastEnd, "/data/answer", "3")["data"]["answer"], "2,3");
  EXPECT_EQ(spoiled(Spoil::IndexPastEnd, "/data/q/n", "3")["data"]["q"], R"({"n":3,"l":[7,8]})");
  // `with` carries the whole record of the other file, so the size changes along with the address.
  const json pointed = spoiled(Spoil::OtherKindOfFile, "/data/choiceList/0/pic",
                               R"({"url":"http://h/files/b.mp3","size":7})")["data"]["choiceList"][0]["pic"];
  EXPECT_EQ(pointed, json::parse(R"({"url":"http://h/files/b.mp3","size":7})"));
  EXPECT_FALSE(Spoiled(reply, {.way = Spoil::KeyRemoved, .place = "/data/none"}));
}

std::string Zipped(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The process number keeps tests that run at the same time in several processes from writing the
  // same file.
  const fs::path file = fs::temp_directory_path() / fmt::format("tumbo-spoil-{}.zip", getpid());
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The last 0 means that libzip does not take over the bytes. It reads them when the archive is
    // closed, so `entries` has to live until then.
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
  }
  zip_close(archive);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  fs::remove(file);
  return bytes;
}

// The entries of a zip, by name.
std::map<std::string, std::string> Unzipped(const std::string& bytes) {
  // The source refers to `bytes` without copying them, so the text must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
  std::map<std::string, std::string> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, i, 0, &stat);
    std::string data(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    entries[stat.name] = data;
  }
  // Closes the archive without trying to write anything back.
  zip_discard(archive);
  return entries;
}

TEST_F(StandIn, ASkeletonOfAPackageLosesItsAnimationsAndItsRecordAnnouncesTheNewSize) {
  // A bundle is itself a zip. The song belongs to no skeleton and shows below that the other
  // entries are left alone.
  const std::string bundle = Zipped({{"rig.json", R"({"bones":[],"animations":{"idle":{},"disappear":{}}})"},
                                     {"rig.atlas", "page.png"},
                                     {"song.mp3", "la"}});
  const std::string package = Zipped({{"Android/spine.rig", bundle}});
  EXPECT_THAT(Names(SpoilsOfPackage(package)),
              ElementsAre("the skeleton Android/spine.rig|rig without animations",
                          "the skeleton Android/spine.rig|rig without the animation \"idle\"",
                          "the skeleton Android/spine.rig|rig without the animation \"disappear\"",
                          "the skeleton Android/spine.rig|rig missing from its bundle"));
  const auto skeletonOf = [](const std::string& spoiled) {
    // Two layers to open: the package first, then the bundle inside it.
    return Unzipped(Unzipped(spoiled).at("Android/spine.rig"));
  };
  const Spoil without{.way = Spoil::WithoutAnimation, .place = "Android/spine.rig|rig", .animation = "disappear"};
  EXPECT_EQ(json::parse(skeletonOf(*Spoiled(package, without)).at("rig.json"))["animations"],
            json::parse(R"({"idle":{}})"));
  // The skeleton's atlas goes together with its json.
  EXPECT_THAT(skeletonOf(*Spoiled(package, {.way = Spoil::MissingSkeleton, .place = "Android/spine.rig|rig"})),
              ElementsAre(Pair("song.mp3", "la")));

  std::ofstream(content / "files/rig.zip", std::ios::binary) << package;
  // The size given here is wrong on purpose, so the check below can pass only if the server
  // rewrites it to the size of the spoiled package.
  server.AddLesson("rigged", R"({"message": {"courseId": "8"},
    "modules": {"1": [{"id": 21, "quesContent": {"rig": {"url": "{host}/files/rig.zip", "size": 1}}}]}})");
  client.set_default_headers({{"Authorization", server.Token("rigged")}});
  server.Inject({.kind = Fault::Spoiled,
                 .path = "/files/rig.zip",
                 .spoil = {.way = Spoil::NoAnimations, .place = "Android/spine.rig|rig"}});
  const std::string served = client.Get("/files/rig.zip")->body;
  EXPECT_EQ(json::parse(skeletonOf(served).at("rig.json"))["animations"], json::object());
  const json list = Get("/games/queryTestGame?courseId=8&gameType=1");
  // The reply that announces the file has to agree with what is served, or a size check would
  // reject the package before its skeleton is ever read.
  EXPECT_EQ(json::parse(list["gameDetailsVOList"][0]["quesContent"].get<std::string>())["rig"]["size"], served.size());
  // A place that is not in the package is refused when the fault is set, so a test cannot pass on
  // a fault that would never strike.
  EXPECT_THROW(server.Inject({.kind = Fault::Spoiled,
                              .path = "/files/rig.zip",
                              .spoil = {.way = Spoil::NoAnimations, .place = "Android/spine.none|rig"}}),
               std::invalid_argument);
}

TEST_F(StandIn, ASpoiledReplyIsSpoiledOnlyWhereAndWhenItIsAskedFor) {
  server.Inject({.kind = Fault::Spoiled,
                 .path = "/api/v2.0/games/queryTestGame",
                 .after = 1,
                 .times = 1,
                 .spoil = {.way = Spoil::EmptyList, .place = "/data/gameDetailsVOList"}});
  const auto count = [&] { return Get("/games/queryTestGame?courseId=7&gameType=1")["gameDetailsVOList"].size(); };
  // The lesson has two questions; the first request is let through, the second gets the emptied
  // list and the third is whole again.
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(server.Answers("/api/v2.0/games/queryTestGame").size(), 3u);
  // The spoiled request keeps its position among the answers, with an empty text in place of a
  // body.
  EXPECT_EQ(server.Answers("/api/v2.0/games/queryTestGame")[1], "");
}

}  // namespace
}  // namespace tumbo::demo
