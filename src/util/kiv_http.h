// Requests with the app's headers. None of them retries, renews the token or raises an event: a failure is logged and
// reaches the caller in the reply. Each takes a callback or can be awaited, and goes on when its scene is gone.
#pragma once

#include "engine/net/http.h"

namespace tumbo::KivTool {

// Adjusts a request before it is sent. It cannot replace the referer.
using HeaderAction = std::function<void(HttpCall&)>;

// Posts JSON text, byte for byte, under the current access token.
Transfer Post(std::string serverURL, std::string param, ReplyCallback actionCallback = {});
// Posts a URL-encoded form, under the same headers as JSON.
Transfer Post(std::string serverURL, const Pairs& form, ReplyCallback actionCallback = {});
Transfer PostHandle(HttpCall uwr, ReplyCallback actionCallback = {});

Transfer Get(std::string serverURL, ReplyCallback actionCallback = {}, const HeaderAction& actionHeader = {});
Transfer DownloadFile(std::string url, std::filesystem::path downloadPath, ReplyCallback actionCallback = {},
                      const HeaderAction& actionHeader = {});

Transfer UploadFile(std::string url, std::vector<FormPart> form, ReplyCallback actionCallback = {},
                    const HeaderAction& actionHeader = {});
// As the one field "file".
Transfer UploadFile(std::string url, std::string bytes, std::string fileName, ReplyCallback actionCallback = {},
                    const HeaderAction& actionHeader = {});

}  // namespace tumbo::KivTool
