#include "books/shelf/shelf.h"

#include "books/shelf/book_download.h"
#include "books/shelf/entry_loader.h"

namespace tumbo {

void RegisterBookShelf() {
  Registry& registry = Get<Registry>();
  registry.AddComponent<NetWorkResumeTest>("NetWorkResumeTest");
  registry.AddComponent<DownLoadBooks>("DownLoadBooks");
}

}  // namespace tumbo
