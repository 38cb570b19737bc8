// The game templates that this build knows. A package marked for the check is refused when it needs another.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tumbo {

struct GameTypeCollection {
  // "period_quesType_subType".
  static constexpr std::string_view gameTypeList[] = {
      "1_1_1",  "1_1_2",  "1_1_3",  "1_1_4",  "1_1_5",  "1_1_6",  "1_1_7",  "1_1_8",  "1_1_9",  "1_1_10", "1_1_11",
      "1_1_12", "1_1_13", "1_1_14", "1_2_1",  "1_2_2",  "1_2_3",  "1_2_4",  "1_2_5",  "1_2_6",  "1_2_7",  "1_2_8",
      "1_2_9",  "1_2_10", "1_2_11", "1_2_12", "1_3_1",  "1_3_2",  "1_7_1",  "1_8_1",  "1_9_2",  "1_9_3",  "1_9_1",
      "1_9_4",  "1_9_5",  "1_9_6",  "1_10_1", "1_10_2", "1_14_1", "2_1_1",  "2_2_1",  "2_2_2",  "2_2_3",  "2_2_4",
      "2_2_5",  "2_2_6",  "2_2_7",  "2_2_8",  "2_2_9",  "2_2_10", "2_2_11", "2_3_1",  "2_3_2",  "2_3_3",  "2_3_4",
      "2_3_5",  "2_4_1",  "2_4_2",  "2_4_3",  "2_4_4",  "2_5_1",  "2_5_2",  "2_5_3",  "2_5_4",  "2_6_1",  "2_11_1",
      "2_12_1", "2_12_2", "2_12_3", "2_13_1", "2_14_1", "2_16_1", "2_15_2", "2_17_1", "2_21_1", "2_21_2", "2_23_1",
      "2_22_1", "_22_1",  "_25_1",  "_25_2",  "_25_3",  "_25_4",  "_25_5",  "_23_1",  "_24_1"};
  // "quesType_subType".
  static constexpr std::string_view gameTypeListToy[] = {
      "15_11",  "15_12", "15_13", "15_14", "15_15", "15_16", "16_11", "18_1",  "18_2",
      "18_3",   "19_1",  "19_2",  "19_3",  "20_1",  "20_2",  "22_1",  "27_1",  "27_1_5",
      "27_1_6", "28_1",  "29_18", "29_19", "29_20", "29_21", "29_22", "29_23", "30_1"};

  // Logs the codes, and the first one that `known` lacks.
  static bool AllRegistered(std::span<const std::string> codes, std::span<const std::string_view> known);
};

}  // namespace tumbo
