#include "books/shelf/entry_loader.h"

#include "books/shelf/book_download.h"
#include "books/shelf/book_files.h"
#include "core/http_request.h"
#include "engine/base/strings.h"
#include "engine/io/worker.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {

using namespace download;

namespace {

constexpr char kDefaultNickName[] = "宝宝";
constexpr char kShelfScene[] = "NewBookShelf";
constexpr char kBadReply[] = "网络数据异常(Title)";

}  // namespace

Routine NetWorkResumeTest::Load() {
  const books::Shelf shelf = books::ShelfOf(main.versionName, main.themeId);
  PeripheryShelf = shelf == books::Shelf::Periphery;
  StartRoutine(NickNameRequest());
  UpLoadBILog::ThemeEntryReport();
  main.isClassifyBook = shelf == books::Shelf::Classified;
  if (!main.isClassifyBook && !BuildEditionLists()) co_return;

  co_await WaitForToken();
  const std::string query =
      FormEncode({{"version", main.versionName}, {"themeId", main.themeId}, {"versionList", main.versionList}});
  const std::string url = Defines::BaseUrl() + Defines::GetPictureBooks + "?" + query;
  Log("绘本列表接口地址==========={}", url);
  const HttpReply answer = co_await HttpRequest::Get(url, main.TestToken);
  if (!answer.ok()) co_return ErrorQuit(fmt::format("网络异常({})", answer.status));
  // An empty body would otherwise leave the child waiting for ever.
  if (answer.body.empty()) co_return ErrorQuit(kBadReply);
  main.jsonText = answer.body;
  co_await HandleReply(answer.body);
}

Routine NetWorkResumeTest::NickNameRequest() {
  co_await WaitForToken();
  const HttpReply answer = co_await HttpRequest::Get(Defines::BaseUrl() + Defines::GetNickName, main.TestToken);
  const auto reply = ReadReply(answer.ok() ? answer.body : "");
  main.nickName = reply && !reply->data.nickName.empty() ? std::string(reply->data.nickName) : kDefaultNickName;
  Log("昵称==={}", main.nickName);
}

bool NetWorkResumeTest::BuildEditionLists() {
  if (main.versionMonthList.empty()) {
    ErrorQuit("网络数据异常085");
    return false;
  }
  if (main.isStartChallengBookMonth) {
    if (main.challengeMonth.empty() || main.versionName.empty()) {
      LogError("challengeMonth或versionName为空");
    } else {
      main.challengeMonthlist = books::RegroupChallengeMonths(main.challengeMonth);
    }
  }
  // Built afresh on every start, so that a chained module does not add its editions to the last one's.
  books::EditionMonths lists = books::ReadEditionMonths(main.versionMonthList);
  main.version_month = std::move(lists.months);
  main.versionList = std::move(lists.editions);
  Log("versionList==={}", main.versionList);
  return true;
}

Task<bool> NetWorkResumeTest::HandleReply(std::string body) {
  // A book is some 80 KB of records, so the list and the books are read off the frame.
  auto reply = co_await OnWorker([body = std::move(body)] {
    auto read = ReadReply(body);
    if (!read) return read;
    for (TestDetails& book : read->data.gameDetailsVOList) {
      if (!ReadContent(book)) LogError("绘本内容解析失败{}", book.id);
    }
    return read;
  });
  if (!reply) {
    ErrorQuit(kBadReply);
    co_return false;
  }
  ResData& data = reply->data;
  if (data.gameDetailsVOList.isNull()) {
    ErrorQuit("网络数据异常(Content1)");
    co_return false;
  }
  if (!data.posterCover.empty()) main.posterCover = data.posterCover;
  const std::string coverFolder = books::CoverFolder(main.versionName, main.themeId);
  // A book is some 80 KB of records, so the list moves to the shelf rather than being copied; nothing reads it from
  // the kept reply.
  std::vector<TestDetails> books = std::move(data.gameDetailsVOList);
  main.SpecialThemeTwodata = std::move(data);
  main.integrals = main.SpecialThemeTwodata.integral;
  main.showVersion.assign(main.SpecialThemeTwodata.showVersion.begin(), main.SpecialThemeTwodata.showVersion.end());
  main.version = ParseInt(main.SpecialThemeTwodata.version).value_or(0);
  UpLoadBILog::EnterPictureBookGame(PeripheryShelf);

  const bool isShelf = main.bookID.empty();
  std::optional<SceneLoad> shelf;
  std::optional<int> chosen;
  if (isShelf) {
    shelf = LoadScene(kShelfScene).Hold();
    books::SortForShelf(books);
  } else {
    main.testDetails = books;
    if (chosen = ChooseBook(); !chosen) co_return false;
  }
  main.testDetails = std::move(books);
  if (!main.testDetails.empty()) SetCurrentQuestion(main.testDetails.front());

  Manifest listed(coverFolder), covers(coverFolder);
  for (int position = 0; TestDetails & book : main.testDetails) {
    model::ImageFile& cover = book.quesContents->bookCover;
    cover.localPath = "";
    if (!cover.url.isNull()) listed.Add(books::CoverKey(position, cover.name), cover);
    ++position;
  }
  for (const File& file : listed.files()) covers.Add(file);
  co_await EndOfFrame();

  // The shelf verifies its covers' lengths once they are all there. A single book goes on at once, and its shelf shows
  // the covers later against their sizes: here a cover of the wrong length, such as the part that a cut transfer left,
  // is fetched again rather than shown as damage.
  Job job({.manifest = std::move(covers),
           .width = Width::AllAtOnce,
           .policy = isShelf ? Policy::Present : Policy::Checked});
  co_await job.Fetch();
  if (!isShelf) {
    OpenBook(*chosen);
    co_return true;
  }
  if (!co_await job.Verify()) {
    ErrorQuit("文件损坏070");
    co_return false;
  }
  SetTimeScale(1);
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, "5");
  shelf->Release();
  co_return true;
}

std::optional<int> NetWorkResumeTest::ChooseBook() {
  const auto id = ParseInt(main.bookID);
  std::optional<int> chosen;
  for (int position = 0; const TestDetails& book : main.testDetails) {
    if (id && book.id == *id) chosen = position;
    ++position;
  }
  if (!chosen) {
    ErrorQuit(kBadData);
    return {};
  }
  const TestDetails& book = main.testDetails[*chosen];
  levelProgress.currMonth = book.startMonth;
  if (book.subType != "3" && IsOneOf(main.gameType, "0", "2")) {
    ErrorQuit("网络数据异常084");
    return {};
  }
  // The folders and the reader go by the book's own id, never by the host's text.
  main.bookID = std::to_string(book.id);
  levelProgress.CurrQuesIndex = *chosen + 1;
  return chosen;
}

void NetWorkResumeTest::OpenBook(int position) {
  Log("打开单本绘本{}", std::string_view(main.bookID));
  node().Add<DownLoadBooks>().Init(position, false, false);
}

}  // namespace tumbo
