/*
 * Runs the game's HTTP helper, its uploads and its path helpers against a test server and real
 * files in a temporary data folder. A test prepares the state in main(), injects server faults or
 * writes files, issues the request with owner as the callback's owner, then runs frames until the
 * reply has been handled. Results come back along two ways, callbacks that append to vectors and
 * UI events whose texts are compared, so many tests check both. Server counters show how many
 * requests were really sent.
 */
#include "core/http_request.h"
#include "core/paths.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Pair;

// The callbacks append and nothing here clears the vectors, so an element's index is the order of
// arrival over the whole test.
struct Requests : ModuleTest {
  std::vector<long> statuses;
  std::vector<TextureRef> textures;
  const std::string png = EncodePng(Bitmap(4, 4, kWhite));

  // Sends one configuration request and runs on long enough for a refused token to be renewed and
  // the request repeated. The status is recorded only if the callback runs, so a refresh that
  // fails leaves statuses as it was.
  void GetConfiguration() {
    HttpRequest::Instance().Get(Defines::BaseUrl() + Defines::QueryConfigure, main().TestToken,
                                {owner, [this](const HttpReply& reply) { statuses.push_back(reply.status); }});
    RunFor(1);
  }

  // The size is what the loader is told to expect, not what the file has, so a caller can pass a
  // wrong one on purpose. The file must be on disk before the call.
  void LoadSized(const fs::path& file, int64_t size, const char* mark = kPrivate) {
    HttpRequest::Instance().GetLocalTexture2D(
        "file://" + file.string(), size, {owner, [this](const TextureRef& texture) { textures.push_back(texture); }},
        mark);
    RunFrames(2);
  }

  void Upload(std::string code, std::string recordTime) {
    UploadFile("bytes", code, recordTime, "music.mp3");
    RunFrames(3);
  }
};

// The first request is refused because its token has expired, yet the caller sees a single 200:
// the refusal, the refresh and the repeat stay inside the helper.
TEST_F(Requests, AnExpiredTokenIsRenewedOnceAndNeverLogged) {
  StartIdle();
  server.ExpireTokens();
  GetConfiguration();
  EXPECT_THAT(statuses, ElementsAre(200));
  // ElementsAre also fixes the order of the form fields. The values of deviceId and mark are left
  // open; only their presence is checked.
  EXPECT_THAT(server.Last("/oauth/token").form,
              ElementsAre(Pair("grant_type", "refresh_token"), Pair("client_id", "nd-btsac-dls"),
                          Pair("refresh_token", main().RefreshToken), Key("deviceId"), Key("mark"),
                          Pair("requestSource", "1")));
  // The last configuration request is the repeated one, so it must carry the token that the server
  // holds after the refresh.
  EXPECT_EQ(server.Last(Defines::QueryConfigure).Header("Authorization"), server.Token());
  EXPECT_FALSE(Logged("demo-access") || Logged("demo-refresh"));
}

// The fault has no limit on its uses, so it answers the first request and the repeat. That gives
// two configuration requests around one refresh, and then the 401 is passed on instead of starting
// another round.
TEST_F(Requests, ASecond401ReachesTheCallerWithTheFallbackConfiguration) {
  StartIdle();
  // Set to true beforehand so that the fallback's change to false can be seen.
  main().isEveryLevelDownload = true;
  server.Inject({.path = Defines::QueryConfigure, .status = 401});
  GetConfiguration();
  EXPECT_THAT(statuses, ElementsAre(401));
  EXPECT_EQ(server.Count("/oauth/token"), 1u);
  EXPECT_EQ(server.Count(Defines::QueryConfigure), 2u);
  EXPECT_TRUE(main().isQueryConfigure && !main().isEveryLevelDownload);
}

// An array, an object without a token and a text that is not JSON each count as a failed refresh.
// The tokens are expired once, before the loop, because no round renews them; three rounds give
// three dialogs and no callback.
TEST_F(Requests, ATokenAnswerWithoutATokenIsAFailedRefresh) {
  StartIdle();
  server.ExpireTokens();
  for (const char* body : {"[]", "{}", "oops"}) {
    server.Override("/oauth/token", demo::Reply{.body = body});
    GetConfiguration();
  }
  EXPECT_THAT(statuses, IsEmpty());
  EXPECT_EQ(Texts(UIEventCode::NetErrorQuit), std::vector<std::string>(3, "网络数据异常037"));
}

TEST_F(Requests, AnUploadCarriesTheFormOfItsKindOfLessonOrSaysThatItFailed) {
  StartIdle(
      {{"isSpecialTheme", "4"}, {"period", "2"}, {"courseMonth", "202409"}, {"monthage", "50"}, {"basicId", "12"}});
  // The profile of the current question turns up again below as a form field of the /games/upload
  // request.
  main().testDetails.emplace_back().quesContents->profile = "about";
  Upload("3", "4.87");
  const auto sent = server.Last("/gameV2/saveBabyCreation");
  // This form has exactly six fields, so the record time 4.87 is not sent under a name of its own.
  // The dataFlag is the code that was passed in.
  EXPECT_THAT(sent.form, ElementsAre(Key("version"), Pair("basicId", "12"), Key("courseId"),
                                     Pair("monthInfo", "202409"), Key("gameId"), Pair("dataFlag", "3")));
  EXPECT_EQ(sent.uploads.size(), 1u);

  main().monthage = "";
  Upload("1", "5");
  main().isSpecialTheme = "0";
  server.Inject({.path = "/games/upload"});
  Upload("1", "5");
  main().isFestival = "1";
  Upload("1", "5");
  // Four uploads are tried but only two reach the server. The first went to saveBabyCreation,
  // which leaves one for /games/upload, and that one meets the injected 500.
  EXPECT_EQ(server.Count("/gameV2/saveBabyCreation") + server.Count("/games/upload"), 2u);
  EXPECT_EQ(server.Last("/games/upload").Field("audioDuration") + server.Last("/games/upload").Field("profile"),
            "5about");
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), ElementsAre("文件上传失败[0]", "文件上传失败[500]"));
}

// Each row changes one thing: a size one byte too large, an empty file whose size 0 matches, and
// four bytes that match in size but are no picture. The last row has a wrong size as well, but its
// path climbs out of the cache folder, so the file has to stay.
TEST_F(Requests, ABadPictureIsDeletedButOnlyFromTheCache) {
  StartIdle();
  const std::tuple<fs::path, std::string, int64_t, std::string, bool> cases[] = {
      {Tools::path("a.png"), png, png.size() + 1, "文件不正确047", false},
      {Tools::path("b.png"), "", 0, "文件损坏044", false},
      {Tools::path("c.png"), "junk", 4, "网络不稳定，请更换网络再试试！", false},
      {Tools::path("../precious"), png, 1, "文件不正确047", true},
  };
  for (const auto& [file, bytes, size, message, kept] : cases) {
    ASSERT_TRUE(WriteFile(file, bytes));
    LoadSized(file, size);
    // The events pile up over the rows, so only the latest text belongs to this one.
    EXPECT_EQ(Texts(UIEventCode::NetErrorQuit).back(), message);
    EXPECT_EQ(fs::exists(file), kept) << file;
  }
  EXPECT_THAT(textures, IsEmpty());
}

// Two rounds of public then private fill the vector as public, private, public, private. Indexes 0
// and 2 are thus the public picture before and after the scene change, and 1 and 3 the private
// one.
TEST_F(Requests, OnlyPublicPicturesOutliveTheirScene) {
  StartIdle();
  AddScene("Next");
  for (int round = 0; round < 2; ++round) {
    for (const char* mark : {kPublic, kPrivate}) {
      ASSERT_TRUE(WriteFile(Tools::path(mark), png));
      LoadSized(Tools::path(mark), std::ssize(png), mark);
    }
    OpenScene("Next");
  }
  EXPECT_EQ(textures.at(0), textures.at(2));
  EXPECT_NE(textures.at(1), textures.at(3));
}

// Counts the processor time of the calling thread only, so work done on another thread, or time
// spent waiting, does not show up in the difference of two readings.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST_F(Requests, ASoundThatArrivesIsMeasuredOffTheGamesThread) {
  StartIdle();
  const std::string mp3 = ToneFile(60, ".mp3");
  // The first sound of a run also opens the decoders.
  ASSERT_TRUE(AudioClip::FromFileBytes(mp3));
  double begin = ThreadCpuSeconds();
  ASSERT_TRUE(AudioClip::FromFileBytes(mp3));
  const double measuring = ThreadCpuSeconds() - begin;

  ASSERT_TRUE(WriteFile(Tools::path("long.mp3"), mp3));
  ASSERT_TRUE(WriteFile(Tools::path("broken.mp3"), std::string(5000, 'x')));
  std::vector<ClipRef> clips;
  begin = ThreadCpuSeconds();
  // Both requests are started before any frame runs, and clips[0] is expected to be the long one,
  // so the replies have to come in the order of the requests.
  for (const char* name : {"long.mp3", "broken.mp3"}) {
    HttpRequest::Instance().GetAudioClip("file://" + Tools::path(name),
                                         {owner, [&](const ClipRef& clip) { clips.push_back(clip); }});
  }
  ASSERT_TRUE(RunUntil([&] { return clips.size() == 2; }, 5));
  const double frames = ThreadCpuSeconds() - begin;
  // Half the cost of one measurement is the limit: a frame that measured the sound itself would
  // spend about the whole of it on this thread.
  EXPECT_LT(frames, measuring / 2) << "the reply was measured in a frame: " << frames << " s against " << measuring;
  ASSERT_TRUE(clips[0]);
  EXPECT_NEAR(clips[0]->length(), 60, 0.05);
  // One that cannot be read is gone from the cache, and said why, as before.
  EXPECT_FALSE(clips[1]);
  EXPECT_FALSE(fs::exists(Tools::path("broken.mp3")));
  EXPECT_TRUE(Logged("cannot read the sound broken"));
}

// Each row holds a load, the callbacks expected and the error texts expected. The operations
// differ on purpose: some only call back, some only raise the dialog event, two do both, and the
// avatar load does neither.
TEST_F(Requests, AFailedLoadIsToldInEachOperationsOwnWay) {
  StartIdle({{"isSpecialTheme", "1"}});
  HttpRequest& http = HttpRequest::Instance();
  const std::string missing = server.Url() + "/files/missing";
  std::vector<std::string> calledBack;
  // The inner lambda copies the name because it runs frames later, when the call to note has long
  // returned; calledBack outlives the loads and is held by reference.
  const auto note = [&](const char* name) { return [&calledBack, name] { calledBack.push_back(name); }; };
  const std::tuple<std::function<void()>, std::vector<std::string>, std::vector<std::string>> cases[] = {
      {[&] { http.GetAudio(missing, {owner, note("audio")}); }, {}, {"网络数据异常026"}},
      {[&] { http.GetAudioClip(missing, {owner, note("clip")}); }, {"clip"}, {}},
      {[&] { http.PlayLocalAudio(missing, Spawn<SoundSource>(), {owner, note("played")}); }, {"played"}, {}},
      {[&] { http.GetAssetBundle(missing, {owner, note("bundle")}); }, {"bundle"}, {}},
      {[&] { http.GetLocalTexture2D(missing, {owner, note("plain")}); }, {"plain"}, {"网络数据异常027"}},
      {[&] { http.GetBigAgeTexture(missing, {owner, note("big")}); }, {}, {"网络数据异常027"}},
      {[&] { http.GetLocalTexture2DLogicFour(missing, {owner, note("avatar")}); }, {}, {}},
      {[&] { http.DownloadFile(missing, Tools::path("a"), {owner, note("file")}); },
       {"file"},
       {"网络异常,请重新登录036"}},
  };
  for (const auto& [load, calls, errors] : cases) {
    calledBack.clear();
    events.clear();
    load();
    RunFrames(4);
    EXPECT_EQ(calledBack, calls);
    EXPECT_EQ(Texts(UIEventCode::NetErrorQuit), errors);
  }
  EXPECT_EQ(main().download, 2);
}

// The question index 3 becomes a folder of the path. A part that contains ".." gives an empty path
// instead of one that leads elsewhere.
TEST_F(Requests, BundlePrefixesFollowThePlatformAndStayInTheirFolder) {
  const std::string root = data.path();
  LevelProgress::Instance().CurrQuesIndex = 3;
  EXPECT_EQ(Tools::ABSpinePath(), "file://" + root + "/AssetBundle/3/Android/spine.");
  EXPECT_EQ(Tools::ABSpinePathNoFile("wordgame/"), root + "/AssetBundle/wordgame/3/Android/spine.");
  EXPECT_EQ(Tools::ABSpinePath("7", "12", ""), "file://" + root + "/ChineseCharacter/7/12/BdageRes/Android/spine.");
  EXPECT_EQ(Tools::PictureABPath("3", "5", "1/../../../..", 2, 0), "");
  Get<Settings>().platform = Platform::IOS;
  EXPECT_TRUE(Tools::ABSpinePath().ends_with("/3/iOS/spine."));
  // The order matters: before this call the iOS platform gives the folder iOS, and after it the
  // spelling IOS is used.
  Tools::DownloadDataPath("AssetBundle/3/IOS");
  EXPECT_TRUE(Tools::ABSpinePath().ends_with("/3/IOS/spine."));

  // The unit changes above 1024, not at it: 1024 stays in bytes, while 1025 / 1024 = 1.001 is
  // shown as 1KB. 5,000,000 / 1,048,576 = 4.768 becomes 4.77MB.
  const std::pair<int64_t, std::string> sizes[] = {
      {1024, "1024Byte"}, {1025, "1KB"}, {1536, "1.5KB"}, {5'000'000, "4.77MB"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(Tools::FormatBytes(bytes), text);
}

}  // namespace
}  // namespace tumbo
