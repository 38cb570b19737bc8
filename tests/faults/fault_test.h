// The fixture of the fault rounds, which play one demo lesson over and over and keep count of its answers.
#pragma once

#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "tests/support/engine/round.h"
#include "tests/support/module/module_test.h"

namespace tumbo {

class FaultTest : public ModuleTest, public testing::WithParamInterface<std::string> {
 protected:
  // The log service has a host of its own, as it has out there, so that a log that stops answering holds none of
  // the connections that the other services' calls wait for.
  FaultTest() { settings.cloudLog.endpoint = ReplaceAll(server.Url(), "127.0.0.1", "localhost"); }

  // The module alone, and the service as it stood at the first restart: the child plays the lesson as it is described
  // each time, and never walks on past the levels that it serves. `EmptyCache` first makes it a first start.
  void Restart();
  void EmptyCache();
  // From now on each restart finds the module's own store as it is now: what the child has already seen on this
  // device stays seen, and what one case stored does not carry over into the next.
  void KeepStore();
  // Starts the lesson and lets the children play it, or leave it through the error dialog. It fails when the game
  // keeps them waiting longer than `patience`.
  testing::AssertionResult Play(double patience = demo::Driver::kPatience);
  bool MetErrorDialog() const { return Logged("the error dialog says"); }
  // Plays it with nothing in its way.
  testing::AssertionResult PlaysToTheEnd(double patience = demo::Driver::kPatience);

  // A lesson may chain several modules, which each count from 1.
  std::string QuestionInPlay();
  // The question of each answer that was reported since Restart.
  std::vector<std::string> answered;

 private:
  std::optional<std::string> progressAtStart, storeKept;
};

// Those that start with one of the prefixes, or else all but the ones about errors.
std::vector<std::string> LessonNames(std::initializer_list<std::string_view> prefixes = {});

// Those, and the entries that open a demo scene of the utility layer.
std::vector<std::string> EveryEntry();

inline std::string LessonLabel(const testing::TestParamInfo<std::string>& info) {
  return ReplaceAll(info.param, "-", "_");
}

}  // namespace tumbo
