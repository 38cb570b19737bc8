// The play-time clock. It runs from StartCalculateGameTime, whose text is the module's code, to StopCalculateGameTime,
// and leaves out the time in the background. The minutes are stored, and reported when the next module starts; the
// seconds are reported at once, but only for the run's first module.
#pragma once

#include <optional>

#include "core/screen.h"

namespace tumbo {

class CalculateGameDuration : public SingletonBaseUI<CalculateGameDuration> {
 public:
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  // Reports `time` seconds, less the background.
  void SetUsageDuration2(int64_t time);
  // The same under the course's edition whatever the theme, giving up after 5 s.
  void SetUsageDuration(int64_t time);

 protected:
  void OnCreate() override;
  void OnFocus(bool focused) override;
  void OnDestroy() override;

 private:
  void Start(std::string moduleCode);
  void Stop();
  void StoreMinutes(int64_t minutes) const;
  void PostSeconds(int64_t time, const std::optional<std::string>& version, float timeout, std::string_view logPrefix);

  std::string module;
  // Unix seconds.
  int64_t startTimeSpan = 0;
  std::optional<int64_t> unfocusTimeSpan;
  // Each spell in the background is cut to whole minutes on its own. The minutes are forgotten at each stop, the
  // seconds only with the run.
  int64_t backgroundMinutes = 0, backgroundSeconds = 0;
};

}  // namespace tumbo
