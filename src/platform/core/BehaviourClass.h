#pragma once
// The registry of behaviour classes: each class is known by its name, with its public
// operations by theirs, so that "Level3Handler" can be found on an object and "CheckPoint1" called.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Behaviour;

struct BehaviourClass {
  std::string name;
  std::map<std::string, std::function<void(Behaviour&)>, std::less<>> operations;

  const std::function<void(Behaviour&)>* FindOperation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }
};

// Every defined class, by name.
class BehaviourRegistry {
 public:
  static const BehaviourClass* Find(std::string_view name);
  static void Add(const BehaviourClass& cls);
};

// Defines (and registers) a class from its member functions:
//   static const auto cls = DefineBehaviour<StartLoading>("StartLoading", {{"ResetGData", &StartLoading::ResetGData}});
template <class T>
BehaviourClass DefineBehaviour(std::string name, std::initializer_list<std::pair<const char*, void (T::*)()>> ops = {}) {
  BehaviourClass cls{std::move(name), {}};
  for (const auto& [opName, method] : ops) {
    auto fn = method;
    cls.operations.emplace(opName, [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); });
  }
  BehaviourRegistry::Add(cls);
  return cls;
}

}  // namespace engine
