// The loaders of a checkpoint's scenery: they ask the course API for one resource record or question list, fetch and
// unpack its files, and hand over to the theme loader beside them, to the thinking list or to the challenge list.
#pragma once

#include "download/checkpoint/checkpoint_files.h"
#include "download/loader.h"

namespace tumbo {
namespace download {

class CheckpointLoader : public Loader {
 public:
  // Silent while a running game has the next question fetched behind it; once that game has ended, the dialog shows.
  void ErrorQuit(const std::string& error) override;

  // The theme loader added with this one waits for its end, and goes on only after a good one.
  bool ended() const { return outcome.has_value(); }
  bool endedWell() const { return outcome.value_or(false); }

 protected:
  // The word route's request and its reply, whose `type` becomes `num`. Nothing after ErrorQuit.
  Task<std::optional<GameJsonModel>> WordRequest();
  // The reply's envelope, when it has `data`.
  std::optional<GameJsonModel> Temp(const HttpReply& answer, std::string_view logPrefix);
  // Reads the resource record of a word route into Main::quesContents. False after ErrorQuit.
  bool TakeWordContent(const ResData& data);
  std::string WordBundleFolder() const;
  // Runs the job, then unpacks. False after ErrorQuit.
  Task<bool> Download(Order order);
  void End(bool well) { outcome = well; }

  const bool startedAhead = main.isautomaticskip;
  int num = 0;

 private:
  std::optional<bool> outcome;
};

}  // namespace download

// One file at a time with a resume record, on five routes: the word checkpoints of both parks, the logical-thinking
// list, the character test and the first part of the challenge.
class NetWorkLoadSceneResFixed : public download::CheckpointLoader {
  Routine Load() override;
  Routine WordCheckpoint();
  Routine RevampedCheckpoint();
  Routine LogicThinkQues();
  Routine ChineseCharacterRes();
  Routine bigchallengeRequest();

  Task<std::optional<GameJsonModel>> Post(std::string path, Json body, std::string_view logPrefix);
  // Expands the record into an order for `folder`, fetches and unpacks it. False after ErrorQuit.
  Task<bool> Fetch(std::string folder, std::string bundleFolder, std::string resourceFolder);
  Routine Level1LoadComplete();
};

// All files at once with no record, on the word route only: a version that matches the saved question list lets files
// of the wrong size be fetched again as they arrive.
class NetWorkLoadSceneRes : public download::CheckpointLoader {
  Routine Load() override;
};

}  // namespace tumbo
