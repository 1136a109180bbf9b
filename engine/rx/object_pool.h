#pragma once
// A pool of engine components (usually views of a repeated element), as the reactive library's
// users know it: rent an instance (made when the pool is empty), return it for reuse, fill the
// pool ahead of need over several frames, and shrink it back.
//
//   class BulletPool : public rx::ObjectPool<Bullet> {
//     Bullet* CreateInstance() override { return engine::Instantiate(prefab_)->GetComponent<Bullet>(); }
//   };
//
// Rent activates the instance's object, Return deactivates it, clearing destroys it (override
// OnBeforeRent / OnBeforeReturn / OnClear to change that). An instance destroyed while it sat in
// the pool is skipped by Rent. Main thread only.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/rx/rx.h"

namespace engine::rx {

template <class T>
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  virtual ~ObjectPool() {
    *alive_ = false;
    // An engine that has ended took the instances with it.
    if (Engine::Exists()) Clear(false);
  }

  // Live instances waiting in the pool.
  int32_t Count() const {
    return static_cast<int32_t>(std::count_if(pool_.begin(), pool_.end(), [](const Ref<T>& r) { return r.alive(); }));
  }
  virtual int32_t MaxPoolCount() const { return std::numeric_limits<int32_t>::max(); }

  T* Rent() {
    while (!pool_.empty()) {
      T* t = pool_.front().get();
      pool_.pop_front();
      if (!t) continue;  // destroyed while pooled
      OnBeforeRent(t);
      return t;
    }
    T* t = CreateInstance();
    if (t) OnBeforeRent(t);
    return t;
  }

  // Raises std::invalid_argument for a null or destroyed instance and std::logic_error for one
  // already in the pool (two renters would share it) or a full pool.
  void Return(T* instance) {
    if (!IsAlive(instance)) throw std::invalid_argument("ObjectPool::Return: the instance is null or destroyed");
    for (const Ref<T>& r : pool_)
      if (r.get() == instance) throw std::logic_error("ObjectPool::Return: the instance is already in the pool");
    if (static_cast<int64_t>(pool_.size()) + 1 >= MaxPoolCount())
      throw std::logic_error("ObjectPool::Return: the pool has reached its maximum size");
    OnBeforeReturn(instance);
    pool_.push_back(Ref<T>(instance));
  }

  // Empties the pool (OnClear for each; with `call_on_before_rent` OnBeforeRent first).
  void Clear(bool call_on_before_rent = false) {
    while (!pool_.empty()) Drop(call_on_before_rent);
  }

  // Keeps `ratio` (0..1) of the pooled instances, at least `min_size`; clears the others,
  // oldest first.
  void Shrink(float ratio, int32_t min_size, bool call_on_before_rent = false) {
    Compact();
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    const int64_t keep = std::max<int64_t>(min_size, static_cast<int64_t>(static_cast<float>(pool_.size()) * ratio));
    while (static_cast<int64_t>(pool_.size()) > keep) Drop(call_on_before_rent);
  }

  // Shrinks every `interval_seconds` (scaled time) until the subscription is disposed or the
  // pool is gone.
  Disposable StartShrinkTimer(float interval_seconds, float ratio, int32_t min_size, bool call_on_before_rent = false) {
    std::weak_ptr<bool> alive = alive_;
    return Interval(interval_seconds).Subscribe([this, alive, ratio, min_size, call_on_before_rent](const int64_t&) {
      auto a = alive.lock();
      if (a && *a) Shrink(ratio, min_size, call_on_before_rent);
    });
  }

  // Fills the pool up to `preload_count` instances, making at most `per_frame` a frame; one
  // value and completion when the pool holds them (at once when it already does).
  Observable<Unit> PreloadAsync(int32_t preload_count, int32_t per_frame) {
    std::weak_ptr<bool> alive = alive_;
    return FromCoroutine([this, alive, preload_count, per_frame]() { return Preload(this, alive, preload_count, per_frame); });
  }

 protected:
  virtual T* CreateInstance() = 0;
  virtual void OnBeforeRent(T* instance) { instance->gameObject()->SetActive(true); }
  virtual void OnBeforeReturn(T* instance) { instance->gameObject()->SetActive(false); }
  virtual void OnClear(T* instance) {
    if (instance) Object::Destroy(instance->gameObject());
  }

 private:
  static Steps Preload(ObjectPool* self, std::weak_ptr<bool> alive, int32_t count, int32_t per_frame) {
    per_frame = std::max(1, per_frame);
    while (true) {
      auto a = alive.lock();
      if (!a || !*a) co_return;
      self->Compact();
      const int32_t missing = count - static_cast<int32_t>(self->pool_.size());
      if (missing <= 0) co_return;
      for (int32_t i = 0; i < std::min(missing, per_frame); ++i) {
        T* t = self->CreateInstance();
        if (!t) co_return;
        self->OnBeforeReturn(t);
        self->pool_.push_back(Ref<T>(t));
      }
      a.reset();
      co_yield NextFrame{};
    }
  }

  void Drop(bool call_on_before_rent) {
    T* t = pool_.front().get();
    pool_.pop_front();
    if (!t) return;
    if (call_on_before_rent) OnBeforeRent(t);
    OnClear(t);
  }
  void Compact() {
    std::erase_if(pool_, [](const Ref<T>& r) { return !r.alive(); });
  }

  std::deque<Ref<T>> pool_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::rx
