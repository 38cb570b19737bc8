// The scenes "SingleChoice" and "SoundGame", with their layout and option templates.
#pragma once

namespace tumbo {

void RegisterSingleChoice();

}  // namespace tumbo
