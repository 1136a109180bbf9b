#pragma once
// Engine objects and the handles code keeps to them.
//
// Every engine object (game object, component) owns one slot of a process-wide table. A
// `Ref<T>` remembers the slot, the slot's generation and the pointer; it reads as null once the
// object is destroyed (the generation moved on), so a handle never dangles, even across the
// destruction of one engine and the start of another.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t next_free = UINT32_MAX;
};
// The table is never shrunk; slots are reused with a new generation.
std::vector<ObjectSlot>& ObjectTable();
}  // namespace detail

// Raised when code reaches through a handle whose object is gone.
class MissingReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Object {
 public:
  Object();
  Object(const Object& other);  // a copy is a new object with a slot of its own
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // Unique among live objects; reused only after the object is gone.
  int64_t GetInstanceID() const { return (static_cast<int64_t>(generation_) << 32) | slot_; }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // Destruction at the end of the frame / at once (see Engine).
  static void Destroy(Object* obj);
  // Destroyed at the end of the first frame whose scaled time has reached `seconds` after this
  // call; until then the object lives on as usual. 0 or less: as Destroy(obj).
  static void Destroy(Object* obj, float seconds);
  static void DestroyImmediate(Object* obj);

 protected:
  std::string name_;

 private:
  friend class Engine;
  void ReleaseSlot();
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Weak handle to an engine object. Compares equal to null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.get());
  }

  T* get() const {
    if (!ptr_) return nullptr;
    const auto& slots = detail::ObjectTable();
    return slots[slot_].generation == generation_ ? ptr_ : nullptr;
  }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReferenceError("the object behind this reference has been destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (p) {
      const Object* o = p;
      slot_ = o->slot();
      generation_ = o->generation();
    } else {
      slot_ = 0;
      generation_ = 0;
    }
  }

  // Two handles are equal when they reach the same live object, or are both null.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    const Object* a = get();
    const Object* b = o.get();
    return a == b;
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Liveness test for raw pointers, for code that holds a pointer only within one call.
bool IsAlive(const Object* obj);

}  // namespace engine
