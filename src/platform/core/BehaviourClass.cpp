/*
 * Keeps the behaviour classes by name in one table for the whole process, locked on each access.
 */
#include "platform/core/BehaviourClass.h"

#include <mutex>

namespace engine {

namespace {
struct Classes {
  std::mutex mutex;
  std::map<std::string, BehaviourClass, std::less<>> byName;
};
Classes& AllClasses() {
  // Built on first use, so static initialisers in other source files can already register classes.
  static Classes classes;
  return classes;
}
}  // namespace

const BehaviourClass* BehaviourRegistry::Find(std::string_view name) {
  auto& all = AllClasses();
  std::lock_guard lock(all.mutex);
  auto it = all.byName.find(name);
  return it == all.byName.end() ? nullptr : &it->second;
}

void BehaviourRegistry::Add(const BehaviourClass& cls) {
  auto& all = AllClasses();
  std::lock_guard lock(all.mutex);
  all.byName.insert_or_assign(cls.name, cls);
}

}  // namespace engine
