/*
 * Keeps a list of shared handles per event code and delivers events through it. Deliver asks
 * ListenersOf for the live listeners, which also prunes dead handles, then calls a snapshot of
 * them. An error code that nobody hears goes into unheard, moves to due in the Draw phase and is
 * retried in the Io phase, where a second miss becomes a fault.
 */
#include "core/event_bus.h"

#include "engine/scene/engine.h"
#include "engine/scene/fault.h"
#include "engine/scene/scenes.h"

namespace tumbo {

std::string_view NameOf(UIEventCode code) {
  switch (code) {
#define TUMBO_NAME_CASE(name, number) \
  case UIEventCode::name:             \
    return #name;
    TUMBO_UI_EVENT_CODES(TUMBO_NAME_CASE)
#undef TUMBO_NAME_CASE
  }
  return "?";
}

EventMgr& EventMgr::Instance() { return Get<EventMgr>(); }

void EventMgr::addHandler(UIEventCode code, MonoBase& listener) {
  handlePanelDic[code].push_back(std::make_shared<Handle<MonoBase>>(listener));
}

void EventMgr::AddHandlers(const std::vector<UIEventCode>& codes, MonoBase& listener) {
  for (const UIEventCode code : codes) addHandler(code, listener);
}

void EventMgr::removeHandler(UIEventCode code, const MonoBase& listener) {
  const auto* listeners = ListenersOf(code);
  if (!listeners) return LogWarning("[没有注册过这个事件]!!{}", NameOf(code));
  // Finds the first match only, so a listener added twice needs two removals.
  const auto found = std::ranges::find(*listeners, &listener, [](const Registration& entry) { return entry->get(); });
  // Empties the shared handle instead of erasing the entry, so a dispatch holding a snapshot sees
  // null and skips it; ListenersOf erases it later.
  if (found != listeners->end()) **found = nullptr;
}

void EventMgr::RemoveHandlers(const std::vector<UIEventCode>& codes, const MonoBase& listener) {
  for (const UIEventCode code : codes) removeHandler(code, listener);
}

void EventMgr::DispatchEvent(UIEventCode code, const EventData& data) {
  onDispatch.Emit(code, data);
  Deliver(code, data, false);
}

// What was raised in one frame is tried again in the next: a scene that was made meanwhile has its listeners by then.
void EventMgr::Tick(Phase phase) {
  if (phase == Phase::Draw) std::ranges::move(std::exchange(unheard, {}), std::back_inserter(due));
  if (phase != Phase::Io || due.empty()) return;
  // Taking the list out first lets listeners raise events, or tick again, without disturbing this
  // loop.
  for (const auto& [code, data] : std::exchange(due, {})) Deliver(code, data, true);
}

void EventMgr::Deliver(UIEventCode code, const EventData& data, bool late) {
  const auto* listeners = ListenersOf(code);
  if (!listeners && std::ranges::find(kErrorCodes, code) != std::end(kErrorCodes)) {
    if (!late) return unheard.emplace_back(code, data), void();
    const std::string* text = data.If<std::string>();
    ReportFault(
        fmt::format("{} \"{}\" has no listener in scene {}", NameOf(code), text ? *text : "", Get<Scenes>().current()));
    if (hearUnheardError) hearUnheardError(code, data);
    return;
  }
  if (!listeners) return LogWarning("[么有注册事件]!! {}", NameOf(code));
  // The copy keeps iteration valid when a listener registers or removes handlers, which can
  // reallocate or shrink the stored vector.
  for (const auto snapshot = *listeners; const Registration& entry : snapshot) {
    if (MonoBase* listener = entry->get()) listener->ExecuteUIEvent(code, data);
  }
}

std::vector<EventMgr::Registration>* EventMgr::ListenersOf(UIEventCode code) {
  // An unknown code gains an empty list here, which still reads as null.
  auto& listeners = handlePanelDic[code];
  std::erase_if(listeners, [](const Registration& entry) { return !*entry; });
  return listeners.empty() ? nullptr : &listeners;
}

}  // namespace tumbo
