// The letter song's take, kept as its size under the child, edition and theme, and the address it is shared by.
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

std::string SongKey(const Call& call) {
  return call.Message("webID") + "/" + call.Text("version") + "/" + call.Text("themeId");
}

Json KeepSong(const Call& call) {
  if (call.request.uploads.empty() || call.request.uploads[0].field != "file") throw Refusal{400, "no file"};
  call.progress["songs"][SongKey(call)] = call.request.uploads[0].bytes.size();
  return nullptr;
}

Json SongAddress(const Call& call) {
  return "{host}/songs/" + call.Text("version") + "_" + call.Text("themeId") + "/music.mp3";
}

}  // namespace

void AddLetterSongRoutes(Api& api) {
  api.Post("/commonGameLetter/upload", KeepSong);
  api.Post("/commonGameLetter/read", SongAddress);
}

}  // namespace tumbo::demo
