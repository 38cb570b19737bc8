// The guided first level as a script: what the child is asked to do at each step, and the computer's replies.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace tumbo::logicfour {

// The step of a game without the guide.
inline constexpr int kNoTutorial = 999;

enum class GuideAction { TapCell, Confirm, TapPiece, TakeBack };

// A step at which the child acts, and what follows from it.
struct ChildStep {
  int step;
  GuideAction action;
  std::vector<int> accepted = {};  // The cells a tap may land on.
  int cell = -1;                   // Where the accepted piece goes.
  std::optional<int> sound = {};   // The guide sound that follows; none stops the sounds but the music.
  int rotation = 0;                // The piece's turn once placed.
  bool handOnPiece = false;        // The hand moves to the piece instead of to the confirm button.
  int next = 0;
};

// A computer turn of the script.
struct ComputerStep {
  int step;
  int cell, rotation;
  std::optional<int> soundAfter = {};
  std::optional<int> frame = {};  // The cell the highlight moves to, with `frameRotation`.
  int frameRotation = 0;
  bool handOnTakeBack = false;
  std::optional<int> waitForClip = {};  // Waits that clip's length first.
  std::optional<int> soundBefore = {};  // Starts without stopping anything.
  bool waitAfterSound = false;          // Waits the length of the sound after the move.
  bool ends = false;
  int next = 0;
};

std::span<const ChildStep> ChildSteps();
std::span<const ComputerStep> ComputerSteps();
const ChildStep* ChildStepAt(int step);
const ComputerStep* ComputerStepAt(int step);

}  // namespace tumbo::logicfour
