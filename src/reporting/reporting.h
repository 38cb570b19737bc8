// Usage reporting. Screens include the header of what they report:
//
//   up_load_bi_log.h           behaviour events, to the cloud log
//   up_load_crm.h              behaviour records, to the data service
//   up_load_active.h           points of a promotion activity, to the course API
//   calculate_game_duration.h  play time, driven over the event bus
//
// A report never fails towards the screen that raised it. One that is lost is logged, and never retried or stored.
#pragma once

namespace tumbo {

// Creates the reporters, which live as long as Main. Call it before the first start message.
void StartReporting();

}  // namespace tumbo
