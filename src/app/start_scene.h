// The first scene. It stands behind the host's splash, and brings the objects that live for the whole run.
#pragma once

namespace tumbo {

inline constexpr int kStartScene = 0;

void RegisterStartScene();

}  // namespace tumbo
