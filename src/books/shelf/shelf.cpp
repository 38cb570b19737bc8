#include "books/shelf/shelf.h"

#include "books/shelf/book_download.h"
#include "books/shelf/entry_loader.h"
#include "books/shelf/shelf_screen.h"
#include "engine/scene/scenes.h"

namespace tumbo {

void RegisterBookShelf() {
  Registry& registry = Get<Registry>();
  registry.AddComponent<NetWorkResumeTest>("NetWorkResumeTest");
  registry.AddComponent<DownLoadBooks>("DownLoadBooks");
  Get<Scenes>().Register("NewBookShelf", NewBookShelfManager::Build);
}

}  // namespace tumbo
