#pragma once
// Lifetimes of subscriptions: disposable handles, composite disposables, and binding a handle to
// the life of an engine object.
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::rx {

class CompositeDisposable;

// A shared handle: copies name the same subscription. Disposing runs its action once.
class Disposable {
 public:
  Disposable() = default;
  static Disposable Create(std::function<void()> on_dispose);
  static Disposable Empty() { return Create(nullptr); }

  void Dispose() const;
  // True once disposed, and for an empty default-made handle.
  bool IsDisposed() const;
  explicit operator bool() const { return static_cast<bool>(s_); }
  bool operator==(const Disposable& o) const { return s_ == o.s_; }

  const Disposable& AddTo(CompositeDisposable& c) const;
  // Disposed when the object (the component's object) is destroyed.
  const Disposable& AddTo(GameObject* owner) const;
  const Disposable& AddTo(const Component* owner) const;

 private:
  struct State {
    std::function<void()> action;
    bool disposed = false;
  };
  std::shared_ptr<State> s_;
};

// A group disposed together. Handles added after disposal are disposed at once. A composite is
// itself a handle (`AsDisposable`) and so can be added to another.
class CompositeDisposable {
 public:
  CompositeDisposable();
  void Add(const Disposable& d) const;
  // Removes and disposes `d`; false when it was not in the group.
  bool Remove(const Disposable& d) const;
  // Disposes every member; the group stays usable.
  void Clear() const;
  // Disposes every member and every later one.
  void Dispose() const;
  bool IsDisposed() const;
  size_t Count() const;
  Disposable AsDisposable() const;
  operator Disposable() const { return AsDisposable(); }

 private:
  struct State {
    std::vector<Disposable> items;
    bool disposed = false;
  };
  std::shared_ptr<State> s_;
};

}  // namespace engine::rx
