#pragma once
// The registry of behaviour classes: each class is known by its name, with its public
// operations by theirs, so that a script found on an object by its class's name can have an
// operation called by the operation's name.
// Each operation also keeps its member function, so code can name an operation by the function
// (checked by the compiler) and the registry gives back the name.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

// A member function `void (T::*)()` without its class in the type, comparable with another one.
class MethodKey {
 public:
  template <class T>
  explicit MethodKey(void (T::*method)())
      : type_(typeid(method)), same_([method](const void* other) {
          using Method = void (T::*)();
          return *static_cast<const Method*>(other) == method;
        }) {}

  template <class T>
  bool Is(void (T::*method)()) const {
    return type_ == std::type_index(typeid(method)) && same_(&method);
  }

 private:
  std::type_index type_;
  std::function<bool(const void*)> same_;
};

struct BehaviourClass {
  std::string name;
  std::map<std::string, std::function<void(Behaviour&)>, std::less<>> operations;
  std::vector<std::pair<MethodKey, std::string>> methods;  // the member function behind each operation

  const std::function<void(Behaviour&)>* FindOperation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }

  // The registered name of `method`, or null when it is none of the class's operations.
  template <class T>
  const std::string* NameOf(void (T::*method)()) const {
    for (const auto& [key, opName] : methods)
      if (key.Is(method)) return &opName;
    return nullptr;
  }
};

// Every defined class, by name.
class BehaviourRegistry {
 public:
  static const BehaviourClass* Find(std::string_view name);
  static void Add(const BehaviourClass& cls);
};

// One named operation of class T: a member function of T or of one of its bases.
template <class T>
struct NamedOperation {
  template <class Owner>
  requires std::derived_from<T, Owner> NamedOperation(const char* opName, void (Owner::*method)())
      : name(opName), call([method](Behaviour& b) { (static_cast<T&>(b).*method)(); }), key(method) {}

  const char* name;
  std::function<void(Behaviour&)> call;
  MethodKey key;
};

// Defines (and registers) a class from its member functions:
//   static const auto cls = DefineBehaviour<StartLoading>("StartLoading", {{"ResetGData", &StartLoading::ResetGData}});
template <class T>
BehaviourClass DefineBehaviour(std::string name, std::initializer_list<NamedOperation<T>> ops = {}) {
  BehaviourClass cls{std::move(name), {}, {}};
  for (const NamedOperation<T>& op : ops) {
    cls.operations.emplace(op.name, op.call);
    cls.methods.emplace_back(op.key, op.name);
  }
  BehaviourRegistry::Add(cls);
  return cls;
}

}  // namespace engine

// Defines (and registers) class T under its own name, with each listed member function as the
// operation of the same name, so that a name is written once and cannot drift from its function:
//   static const auto cls = ENGINE_BEHAVIOUR(StartLoading, ShowNecessary, ResetGData);
// The helpers below only repeat {"Op", &T::Op} for every name in the list.
#define ENGINE_BEHAVIOUR(T, ...) ::engine::DefineBehaviour<T>(#T __VA_OPT__(, {ENGINE_OPERATION_LIST_(T, __VA_ARGS__)}))

#define ENGINE_OPERATION_LIST_(T, ...) ENGINE_RESCAN_64_(ENGINE_OPERATION_EACH_(T, __VA_ARGS__))
#define ENGINE_OPERATION_EACH_(T, op, ...) \
  {#op, &T::op} __VA_OPT__(, ENGINE_OPERATION_NEXT_ ENGINE_NO_ARGUMENTS_(T, __VA_ARGS__))
#define ENGINE_OPERATION_NEXT_() ENGINE_OPERATION_EACH_
#define ENGINE_NO_ARGUMENTS_ ()
// Each rescan lets the list run one name further: 64 names at the most.
#define ENGINE_RESCAN_64_(...) ENGINE_RESCAN_16_(ENGINE_RESCAN_16_(ENGINE_RESCAN_16_(ENGINE_RESCAN_16_(__VA_ARGS__))))
#define ENGINE_RESCAN_16_(...) ENGINE_RESCAN_4_(ENGINE_RESCAN_4_(ENGINE_RESCAN_4_(ENGINE_RESCAN_4_(__VA_ARGS__))))
#define ENGINE_RESCAN_4_(...) ENGINE_RESCAN_1_(ENGINE_RESCAN_1_(ENGINE_RESCAN_1_(ENGINE_RESCAN_1_(__VA_ARGS__))))
#define ENGINE_RESCAN_1_(...) __VA_ARGS__
