// The picture-book readers: their scenes and page templates.
#pragma once

namespace tumbo {

void RegisterPictureBooks();

}  // namespace tumbo
