// What the book shelf asks for: the child's profile, the books of an edition and theme, and the covers of the months
// that are still to come. A lesson keeps its books under "books/<edition>_<theme>" and those covers under
// "covers/<edition>_<theme>".
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

std::string ShelfOf(const Call& call) { return call.Text("version") + "_" + call.Text("themeId"); }

}  // namespace

void AddBookRoutes(Api& api) {
  api.Get("/userInfo/profile", [](const Call& call) {
    const std::string name = call.Message("nickName");
    return Json{{"nickName", name.empty() ? "豆豆" : name}};
  });
  api.Get("/commonGame/queryTertiaryGame", [](const Call& call) {
    // A lesson without books has no shelf; one that lacks this edition has no books in it yet.
    if (At(call.lesson, "/books").is_null()) throw Refusal{404, "no such shelf"};
    const Json books = At(call.lesson, "/books/" + ShelfOf(call), Json::array());
    // The version follows the books, so that a change on the server reaches the cache.
    constexpr size_t kVersions = 1'000'000'000;
    // Every list carries the notice that the shelf's copyright button shows; a lesson may word its own.
    Json data = {{"version", std::to_string(std::hash<std::string>()(books.dump()) % kVersions)},
                 {"isUpdate", "0"},
                 {"copyright", "绘本的图画与声音，版权归作者所有，只供宝宝在家阅读。"},
                 {"gameDetailsVOList", books}};
    data.update(At(call.lesson, "/data", Json::object()));
    return data;
  });
  // A book read to its end outside the flows: the service keeps which books each child has read.
  api.Post("/commonGame/tertiaryRecordV2", [](const Call& call) {
    if (call.Text("gameId").empty() || call.Text("themeId").empty()) throw Refusal{400, "no book"};
    Json& read = call.progress["books"]["read"];
    const std::string book = call.Text("version") + "_" + call.Text("themeId") + "_" + call.Text("gameId");
    if (!read.is_array()) read = Json::array();
    if (std::find(read.begin(), read.end(), book) == read.end()) read.push_back(book);
    return Json(nullptr);
  });
  api.Get("/games/getGameCover", [](const Call& call) {
    const Json covers = At(call.lesson, "/covers/" + ShelfOf(call));
    if (covers.is_null()) throw Refusal{404, "no covers"};
    return covers;
  });
}

}  // namespace tumbo::demo
