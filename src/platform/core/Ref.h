#pragma once
// Safe references: a Ref reads as empty from the moment its target is destroyed. Following an
// empty one (-> or *) throws std::logic_error, as a stale id fails loudly, instead of touching a
// freed or absent object; test it first (if (ref), Get()) wherever it may be empty.

#include <memory>

namespace engine {

// Every object the game can reference carries a life token; destroying the object drops it.
class LifeToken {
 public:
  LifeToken() : token_(std::make_shared<char>(0)) {}
  LifeToken(const LifeToken&) : LifeToken() {}
  // An object keeps its own token when another is assigned to it, so self-assignment is a no-op.
  LifeToken& operator=(const LifeToken&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

  std::weak_ptr<char> Watch() const { return token_; }
  void Expire() { token_.reset(); }
  bool Alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_;
};

[[noreturn]] void ThrowEmptyRef();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return &Followed(); }
  T& operator*() const { return Followed(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? target->Life().Watch() : std::weak_ptr<char>{};
  }

 private:
  template <class U>
  friend class Ref;
  T& Followed() const {
    T* target = Get();
    if (!target) ThrowEmptyRef();
    return *target;
  }
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
