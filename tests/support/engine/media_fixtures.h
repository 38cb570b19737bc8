// Sounds and videos for tests, made on the spot.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/clip.h"

namespace tumbo {

// Runs a tool in `folder`, and throws when it fails.
void RunTool(const std::string& command, const std::filesystem::path& folder);

// The file that the ffmpeg command makes with these arguments, in the format of that extension.
std::string Ffmpeg(const std::string& arguments, const std::string& extension);

// A sine of 440 Hz that peaks at 1/8.
std::string ToneFile(double seconds, const std::string& extension, const std::string& options = "");
// 64 by 32 pixels at 10 a second, with that tone: a second each of red, green and blue.
std::string ColoursVideo(const std::string& options = "");

// One value throughout.
ClipRef Level(float value, float seconds, std::string name = "level");
// 16000 Hz, each sample a little above the one before, so that a gap or a repeat shows.
ClipRef Ramp(float seconds);

}  // namespace tumbo
