// The two parks that play the word games, as rows: where a level's progress and questions live, and the scene that
// plays them.
#pragma once

#include <string_view>
#include <vector>

#include "core/cn_data.h"
#include "core/level_progress.h"

namespace tumbo::cnword {

struct WordPark {
  std::string_view scene;
  bool revamped = false;

  WordLevelProgress& Progress() const {
    return revamped ? static_cast<WordLevelProgress&>(LevelProgress::Instance()) : CNData::Instance();
  }
  // Starts the park's level again, with all that the park keeps of it.
  void ResetProgress() const {
    if (revamped) {
      LevelProgress::Instance().Resetgamedata();
    } else {
      CNData::Instance().Resetgamedata();
    }
  }
  // The level's questions, as positions in Main::testDetails.
  std::vector<int>& Questions() const {
    return revamped ? LevelProgress::Instance().level1quesidlist : CNData::Instance().ThirdGameData;
  }
};

inline constexpr WordPark kFirstPark{.scene = "ThreeWordGame1"};
inline constexpr WordPark kRevampedPark{.scene = "ThreeWordGameV2", .revamped = true};

}  // namespace tumbo::cnword
