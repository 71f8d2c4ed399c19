#include "platform/store/StoreCommit.h"

#include <memory>
#include <string_view>

namespace engine::storecommit {
namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// A default-constructed string_view has a null data pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

int Commit(sqlite3* db, const std::vector<Entry>& entries, const std::vector<std::string>& deleteKeys,
           std::string& error) {
  auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  auto step = [db](const char* sql, const std::string& key, const Value* value) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
    BindText(raw, 1, key);
    if (value) {
      if (const auto* number = std::get_if<std::int64_t>(value)) sqlite3_bind_int64(raw, 2, *number);
      else BindText(raw, 2, std::get<std::string>(*value));
    }
    return sqlite3_step(raw) == SQLITE_DONE;
  };
  // The table is made on demand so that opening a file never writes to it; IF NOT EXISTS is a read
  // when it is already there.
  bool ok = exec("BEGIN IMMEDIATE") && exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)");
  for (const std::string& key : deleteKeys) {
    if (!ok) break;
    ok = step("DELETE FROM prefs WHERE key = ?1", key, nullptr);
  }
  for (const Entry& entry : entries) {
    if (!ok) break;
    ok = step("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", entry.first, &entry.second);
  }
  ok = ok && exec("COMMIT");
  if (ok) return SQLITE_OK;
  const int code = sqlite3_errcode(db) & 0xff;
  error = sqlite3_errmsg(db);
  if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
  return code == SQLITE_OK ? SQLITE_ERROR : code;
}

}  // namespace engine::storecommit
