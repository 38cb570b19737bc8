// The child's recordings on disk, and their way to the server. A failure here is always shown, never only logged.
#pragma once

#include "engine/audio/clip.h"
#include "engine/io/files.h"
#include "engine/scene/routine.h"

namespace tumbo {

// Halves go to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
int RoundedSeconds(double seconds);

// The one file of a question that is answered with one take.
class AnswerFile {
 public:
  void Save(AudioClip& take);
  bool isSaved() const { return !filePath.empty(); }
  // Sends the last take, if that was saved.
  void Upload() const;

 private:
  fs::path filePath;
  int audioLength = 0;
};

// The recordings of a read-aloud text: one for each page, and all of them joined. They stay between runs.
class PageFiles {
 public:
  // Of the current course. Empty when its ids would lead out of the recordings' folder.
  static std::optional<PageFiles> OfCourse();

  fs::path PathOf(int page) const;
  bool Has(int page) const { return FileSize(PathOf(page)).has_value(); }
  void Save(int page, AudioClip& take) const;
  // Null when there is none, or it cannot be read.
  Task<ClipRef> Load(int page) const;

  // Joins what there is of that many pages, saves it and uploads it. Null when there is nothing.
  Task<ClipRef> JoinAndUpload(int pages) const;
  // The highest of that many pages that was recorded, if any.
  void UploadLast(int pages) const;

 private:
  explicit PageFiles(fs::path folder) : folder(std::move(folder)) {}

  fs::path folder;
};

}  // namespace tumbo
