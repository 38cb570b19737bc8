// The first park's daily question slices: each level's questions in one random order, cut into slices of a day each,
// kept in the store so that a day always plays the same few and no question repeats before all have come.
//
//   const ParkKeys keys{.webID = "1001", .version = "7", .firstTheme = "101"};
//   GenerateQuestions(keys, {{{30, 5, 3}, {30, 5, 3}, {30, 5, 3}}}, 20240915);
//   CNData::Instance().ThirdGameData = DrawLevel(keys, 0, {30, 5, 3}, 20240915);
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tumbo::cnword {

// The names of the park's entries in the store, all behind the child's, the edition's and the first theme's prefix.
struct ParkKeys {
  std::string webID, version, firstTheme;

  std::string OnlyData() const { return webID + version + firstTheme; }
  std::string Bronze() const { return OnlyData() + "Bronze" + version; }
  std::string Silver() const { return OnlyData() + "Silver" + version; }
  std::string Gold() const { return OnlyData() + "Gold" + version; }
  std::string ACMPmentTutorials() const { return OnlyData() + "ACMPmentTutorials" + version; }
  std::string OldDate() const { return OnlyData() + "OldDate" + version; }
  std::string BIdate() const { return OnlyData() + "BIdate" + version; }
  std::string RandomQuestionsBank(int level, int questions, int perDay, int perLevel, int date, int question) const;
  std::string OldStarNumber(int level) const { return OnlyData() + "OldStarNumber" + std::to_string(level); }
  std::string OldStarTotal() const { return OnlyData() + "OldStarTotal"; }
};

// A level's counts from its theme's reply.
struct LevelCounts {
  int questions = 0;  // N, the theme's questions.
  int perDay = 0;     // R, a slice.
  int perLevel = 0;   // Q, played in one go.
};

inline constexpr int kDailyLevels = 3;

// A random order of 0 to n - 1; empty for n below 1.
std::vector<int> RandomNumber(int n);
// Repeats the order's first entries until its length is a multiple of `perDay`.
std::vector<int> FillUp(std::vector<int> order, int perDay);
// The slices of a filled order by day number, which is the date plus the slice's position, as plain addition.
std::map<int, std::vector<int>> Slices(const std::vector<int>& bank, int perDay, int date);

// Makes and stores new orders where today has no slice, or the month has changed since the last visit.
void GenerateQuestions(const ParkKeys& keys, const std::array<LevelCounts, kDailyLevels>& levels, int date);
// Positions of today's slice in a random order: as many as a level plays, but never more than the slice holds.
std::vector<int> DrawLevel(const ParkKeys& keys, int level, LevelCounts counts, int date);

}  // namespace tumbo::cnword
