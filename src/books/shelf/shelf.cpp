/*
 * Ties names to code: the entry loader loads "NewBookShelf" and the older shelf instantiates
 * "DownPanel" by these same strings, so a name changed here must change there as well.
 */
#include "books/shelf/shelf.h"

#include "books/shelf/book_download.h"
#include "books/shelf/down_panel.h"
#include "books/shelf/entry_loader.h"
#include "books/shelf/older_shelf.h"
#include "books/shelf/shelf_screen.h"
#include "engine/scene/scenes.h"

namespace tumbo {

void RegisterBookShelf() {
  Registry& registry = Get<Registry>();
  registry.AddComponent<NetWorkResumeTest>("NetWorkResumeTest");
  registry.AddComponent<DownLoadBooks>("DownLoadBooks");
  registry.AddTemplate("DownPanel", DownPanel::Build);
  Get<Scenes>().Register("NewBookShelf", NewBookShelfManager::Build);
  Get<Scenes>().Register("BookShelf", BookShelfPanel::Build);
}

}  // namespace tumbo
