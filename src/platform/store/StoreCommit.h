#pragma once
// One committed change of the key-value store's table, shared by the store's own connection and
// its background writer.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::storecommit {

using Value = std::variant<std::int64_t, std::string>;
using Entry = std::pair<std::string, Value>;

// In one transaction on `db`: the table made when missing, `deleteKeys` deleted, `entries` set.
// SQLITE_OK, or the primary code of the step that failed (SQLITE_BUSY: the write lock was not had
// within the connection's busy time) with SQLite's message in `error`; nothing is changed then.
int Commit(sqlite3* db, const std::vector<Entry>& entries, const std::vector<std::string>& deleteKeys,
           std::string& error);

}  // namespace engine::storecommit
