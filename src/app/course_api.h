// The routers' reads of the course API.
#pragma once

#include "download/theme_query.h"

namespace tumbo {

void LogRequestFailure(const HttpReply& reply);

// Whether the request for a question list brought anything to read. If not, the run ends in the error dialog.
bool ListArrived(const HttpReply& reply);

}  // namespace tumbo
