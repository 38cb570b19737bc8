// The book shelf: its loaders and its scenes.
#pragma once

namespace tumbo {

void RegisterBookShelf();

}  // namespace tumbo
