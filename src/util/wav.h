// Clips as 16-bit PCM WAV files, the form in which every recording is stored and uploaded.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/clip.h"

namespace tumbo {

inline constexpr size_t kWavHeaderSize = 44;

std::string WavHeader(const AudioClip& clip);
// The values of all channels, cut toward zero, low byte first.
std::string WavData(AudioClip& clip);

// Adds ".wav" unless the name ends in it, in any letter case.
std::filesystem::path WithWavExtension(std::filesystem::path file);

// Makes the folders on the way, and removes a folder that stands in the file's place. After a failure an earlier file
// of that name is still whole, so it must not be taken for this clip.
Result<> SaveWav(AudioClip& clip, const std::filesystem::path& file);

}  // namespace tumbo
