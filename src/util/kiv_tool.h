// The utility layer's everyday operations, and the component on which its own routines run.
#pragma once

#include "engine/scene/registry.h"
#include "util/kiv_assets.h"
#include "util/kiv_http.h"
#include "util/kiv_numbers.h"
#include "util/kiv_storage.h"

namespace tumbo::KivTool {

class Runner : public Component {};

// It lives for the run, so what is started on it outlives scenes.
inline Runner& ins() { return RunLong<Runner>("KivTool"); }

}  // namespace tumbo::KivTool
