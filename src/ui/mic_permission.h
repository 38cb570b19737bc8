// Asking for the microphone ahead of the first recording, and what happens when it is refused.
#pragma once

#include "engine/ui/builder.h"

namespace tumbo {

struct PermissionPlan {
  const char* noticeKey;  // Stored once the notice has been shown, which is once per installation.
  float noticeSeconds = 2;
  float probeDelay = 0.5f;
  bool logsSteps = false;  // The read-aloud game marks the probe's steps in the log.
};

// The notice that tells a parent why the system is about to ask. It starts hidden, and blocks nothing.
Node& BuildRecordRequest(Builder parent);

// Shows the notice while the permission is missing, and ends once the system has been made to ask.
Routine RecordIE(Handle<Node> RecordRequest, PermissionPlan plan);

// The platform as the recording games name it in their log.
std::string_view PlatformName();

// Without the permission it ends the lesson in the error dialog.
bool MayRecord();

}  // namespace tumbo
