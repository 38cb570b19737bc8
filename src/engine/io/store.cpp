/*
 * Keeps keys with int, float or text values in a map in memory and mirrors each change to a table
 * in an SQLite file. The constructor opens the file and loads its rows into the map, and reads use
 * the map alone from then on. Writes and deletes change the map first and then pass through
 * Execute, which does nothing without a database, so the map goes on working by itself.
 */
#include "engine/io/store.h"

#include <sqlite3.h>

#include <memory>

#include "engine/base/shared_libraries.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

// SQLite is opened with the first store rather than with the program, which opens that only once its first frame is
// shown.
// clang-format off
#define TUMBO_SQLITE_FUNCTIONS(F) \
  F(sqlite3_bind_double) F(sqlite3_bind_int) F(sqlite3_bind_text) F(sqlite3_close) F(sqlite3_column_bytes) \
  F(sqlite3_column_count) F(sqlite3_column_double) F(sqlite3_column_int) F(sqlite3_column_text) F(sqlite3_column_type) \
  F(sqlite3_errmsg) F(sqlite3_finalize) F(sqlite3_open) F(sqlite3_prepare_v2) F(sqlite3_step)
// clang-format on

struct SqliteLibrary {
  // The list expands to the pointers here and to their lookups in Sqlite(), so a new function is
  // added to the list alone.
  TUMBO_SQLITE_FUNCTIONS(TUMBO_LIBRARY_POINTER)
};

// Null, once logged, when it cannot be opened: then no store opens, and progress is not kept.
const SqliteLibrary* Sqlite() {
  static constexpr const char* kLibraries[] = {"libsqlite3.so.0"};
  // Runs on the first call only, and a null result is kept too, so a failed opening is not tried
  // again.
  static const std::unique_ptr<const SqliteLibrary> sqlite = OpenTable<SqliteLibrary>(
      kLibraries, "no key-value store", kLibraries[0],
      [](SharedLibraries& library, SqliteLibrary& table) { TUMBO_SQLITE_FUNCTIONS(TUMBO_LIBRARY_FIND) });
  return sqlite.get();
}

std::string TextAt(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(Sqlite()->sqlite3_column_text(row, column));
  // The length is asked for after the text, since fetching the text may convert the value and
  // change its size.
  return text ? std::string(text, Sqlite()->sqlite3_column_bytes(row, column)) : std::string();
}

}  // namespace

Store::Store() {
  const auto& folder = Engine::Current().config().dataFolder;
  std::error_code ignored;
  // A folder that cannot be made shows when the file in it fails to open. An empty path is refused
  // below, or the file would land in the working directory.
  std::filesystem::create_directories(folder, ignored);
  // With a write-ahead log a commit is in the system's hands at once, without a frame waiting for the disk.
  const bool opened = !folder.empty() && Sqlite() &&
                      Sqlite()->sqlite3_open((folder / "store.db").c_str(), &database) == SQLITE_OK &&
                      Execute("PRAGMA synchronous = OFF") && Execute("PRAGMA journal_mode = WAL") &&
                      Execute("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value)") &&
                      Execute("PRAGMA synchronous = NORMAL") && Execute("SELECT key, value FROM store");
  if (opened) return;
  LogError("cannot open the key-value store; progress will not be kept");
  // SQLite may hand back a handle even when opening fails. Nulling it turns Execute and the
  // destructor into no-ops.
  if (database) Sqlite()->sqlite3_close(std::exchange(database, nullptr));
}

Store::~Store() {
  if (database) Sqlite()->sqlite3_close(database);
}

void Store::Write(const std::string& key, Value value) {
  // The bound pointers refer to the caller's key and the map's own value, which both outlive the
  // statement.
  Execute("REPLACE INTO store VALUES (?, ?)", &key, &(values[key] = std::move(value)));
}

void Store::Delete(const std::string& key) {
  // The map mirrors the table, so a key it lacks needs no statement.
  if (values.erase(key)) Execute("DELETE FROM store WHERE key = ?", &key);
}

void Store::DeleteAll() {
  values.clear();
  Execute("DELETE FROM store");
}

bool Store::Execute(const char* sql, const std::string* key, const Value* value) {
  if (!database) return false;
  sqlite3_stmt* statement = nullptr;
  // When this fails the statement stays null, and stepping it gives an error status that is logged
  // below.
  Sqlite()->sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
  const auto bindText = [&](int slot, const std::string& text) {
    Sqlite()->sqlite3_bind_text(statement, slot, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  };
  if (key) bindText(1, *key);
  // get_if gives null for a null value, so statements without a second slot skip these three.
  if (const auto* number = std::get_if<int>(value)) Sqlite()->sqlite3_bind_int(statement, 2, *number);
  if (const auto* number = std::get_if<float>(value)) Sqlite()->sqlite3_bind_double(statement, 2, *number);
  if (const auto* text = std::get_if<std::string>(value)) bindText(2, *text);

  int status;
  while ((status = Sqlite()->sqlite3_step(statement)) == SQLITE_ROW) {
    // Setup statements can return rows too: the journal mode comes back as one column.
    if (Sqlite()->sqlite3_column_count(statement) != 2) continue;
    const int type = Sqlite()->sqlite3_column_type(statement, 1);
    // The value column has no declared type, so 3.0 returns as a float, not as the integer 3.
    values[TextAt(statement, 0)] = type == SQLITE_INTEGER ? Value(Sqlite()->sqlite3_column_int(statement, 1))
                                   : type == SQLITE_FLOAT
                                       ? Value(static_cast<float>(Sqlite()->sqlite3_column_double(statement, 1)))
                                       : Value(TextAt(statement, 1));
  }
  if (status != SQLITE_DONE) LogError("the key-value store failed: {}", Sqlite()->sqlite3_errmsg(database));
  Sqlite()->sqlite3_finalize(statement);
  return status == SQLITE_DONE;
}

std::vector<std::pair<std::string, Store::Kind>> Store::Listing() const {
  std::vector<std::pair<std::string, Kind>> listing;
  // Kind follows the order of the variant's types: a float has index 1, which is Kind::Float.
  for (const auto& [key, value] : values) listing.emplace_back(key, static_cast<Kind>(value.index()));
  return listing;
}

Store& Prefs() { return Get<Store>(); }

}  // namespace tumbo
