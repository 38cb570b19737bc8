// The key-value store that keeps progress between runs. A value is safe from a kill as soon as Set returns.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace tumbo {

class Store {
 public:
  // Opens the one in the engine's data folder. Where that fails, values last for the run.
  Store();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool Has(std::string_view key) const { return values.contains(key); }
  // The fallback stands in for a key that is absent or holds another type.
  int GetInt(std::string_view key, int fallback = 0) const { return Read(key, fallback); }
  float GetFloat(std::string_view key, float fallback = 0) const { return Read(key, fallback); }
  std::string GetString(std::string_view key, std::string fallback = {}) const {
    return Read(key, std::move(fallback));
  }

  void SetInt(const std::string& key, int value) { Write(key, value); }
  void SetFloat(const std::string& key, float value) { Write(key, value); }
  void SetString(const std::string& key, std::string value) { Write(key, std::move(value)); }
  void Delete(const std::string& key);
  // Every key, with what it holds, for a look at the store as a whole.
  enum class Kind { Int, Float, Text };
  std::vector<std::pair<std::string, Kind>> Listing() const;
  void DeleteAll();

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  T Read(std::string_view key, T fallback) const {
    const auto found = values.find(key);
    return found != values.end() && std::holds_alternative<T>(found->second) ? std::get<T>(found->second) : fallback;
  }

  void Write(const std::string& key, Value value);
  bool Execute(const char* sql, const std::string* key = nullptr, const Value* value = nullptr);

  sqlite3* database = nullptr;
  std::map<std::string, Value, std::less<>> values;
};

// This run's store.
Store& Prefs();

}  // namespace tumbo
