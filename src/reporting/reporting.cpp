/*
 * Sets up usage reporting: first the behaviour log's instance, then the play time component.
 */
#include "reporting/reporting.h"

#include "reporting/behaviour_log.h"
#include "reporting/calculate_game_duration.h"

namespace tumbo {

void StartReporting() {
  UpLoadBILog::BehaviourLog::Instance();
  RunLong<CalculateGameDuration>("CalculateGameDuration");
}

}  // namespace tumbo
