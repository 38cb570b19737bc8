// The bus over which screens talk without knowing each other.
//
//   DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常039");
//
//   void Alert::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
//     if (eventCode == UIEventCode::NetErrorQuit) Show(data.text());
//   }
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_codes.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"

namespace tumbo {

// The answer to one question. The two fields are the question's own.
struct AnswerRecord {
  int fieldValue = 0;
  std::string fieldName;
  bool answerRight = false;
};

// One value of any type, or none. Every kind of text travels as std::string and every fraction as float. Nodes and
// components travel by weak reference, and are read back as their own type or any base.
class EventData {
 public:
  EventData() = default;
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, EventData>)
  EventData(T&& payload) : value(Pack(std::forward<T>(payload))) {}

  bool empty() const { return !value.has_value(); }

  // Null when the payload is no T.
  template <class T>
  auto* If() const {
    if constexpr (std::derived_from<T, Object>) {
      const auto* object = std::any_cast<Handle<Object>>(&value);
      return object ? dynamic_cast<T*>(object->get()) : nullptr;
    } else {
      return std::any_cast<T>(&value);
    }
  }

  // Throws when the payload is no T.
  template <class T>
  auto& As() const {
    if (auto* found = If<T>()) return *found;
    throw std::bad_any_cast();
  }

  template <class T>
  T Or(T fallback) const {
    return If<T>() ? As<T>() : fallback;
  }

  const std::string& text() const { return As<std::string>(); }
  // A whole number will do.
  float seconds() const { return If<int>() ? static_cast<float>(As<int>()) : As<float>(); }

 private:
  template <class T>
  static std::any Pack(T&& payload) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
      return std::string(std::string_view(payload));
    } else if constexpr (std::is_floating_point_v<std::remove_cvref_t<T>>) {
      return static_cast<float>(payload);
    } else if constexpr (std::is_convertible_v<T, Handle<Object>>) {
      return Handle<Object>(payload);
    } else {
      return std::forward<T>(payload);
    }
  }

  std::any value;
};

// A component that can listen.
class MonoBase : public Component {
 public:
  virtual void ExecuteUIEvent(UIEventCode /*eventCode*/, const EventData& /*data*/) {}
};

// What a screen raises when it cannot go on, or to tell the child why not: each is answered by a dialog.
inline constexpr UIEventCode kErrorCodes[] = {UIEventCode::NetErrorQuit, UIEventCode::ErrorForceQuit,
                                              UIEventCode::GameVersionNotExist, UIEventCode::ShowErrorWindow};

class EventMgr : public Service {
 public:
  static EventMgr& Instance();

  // A listener that is added twice is called twice.
  void addHandler(UIEventCode code, MonoBase& listener);
  void AddHandlers(const std::vector<UIEventCode>& codes, MonoBase& listener);
  void removeHandler(UIEventCode code, const MonoBase& listener);
  void RemoveHandlers(const std::vector<UIEventCode>& codes, const MonoBase& listener);

  // Calls the listeners in the order they registered. They may send and register from inside: one that is removed
  // meanwhile is skipped, and a new one hears the next dispatch. An exception ends the dispatch and reaches the sender.
  void DispatchEvent(UIEventCode code, const EventData& data = {});

  // Sees all traffic, ahead of the listeners.
  Signal<UIEventCode, const EventData&> onDispatch;

  // An error that no listener of the scene hears is a mistake of ours, and a fault: the child would be left before a
  // screen that has given up, with nothing to tell and no way out. A scene that is being made may raise one before its
  // dialog is there, so an error waits a frame for its listener; after that it is reported, and this gives the child
  // the dialog and its way out all the same.
  std::function<void(UIEventCode, const EventData&)> hearUnheardError;

  void Tick(Phase phase) override;

 private:
  void Deliver(UIEventCode code, const EventData& data, bool late);

  // Shared with the dispatches under way, so that emptying it reaches them.
  using Registration = std::shared_ptr<Handle<MonoBase>>;

  // Forgets listeners that are gone. Null when that leaves none.
  std::vector<Registration>* ListenersOf(UIEventCode code);

  std::map<UIEventCode, std::vector<Registration>> handlePanelDic;
  std::vector<std::pair<UIEventCode, EventData>> unheard, due;
};

inline void DispatchUIEvent(UIEventCode eventCode, const EventData& message = {}) {
  EventMgr::Instance().DispatchEvent(eventCode, message);
}

}  // namespace tumbo
