#pragma once
// One dispatcher in place of per-object frame callbacks: objects register an update, fixed-step
// or late-update implementation with an order number and are called from the manager's own
// engine callbacks, highest order first (equal orders in registration order). A registration
// ends by id, or by itself once the engine object of its target is destroyed.
//
// The stores keep their records in blocks of ten fixed slots, grow one block at a time and never
// shrink; a removed or dead record is skipped by the pass that finds it and dropped by that
// pass's single compaction, so a frame allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/core/app/zel_singleton.h"

namespace Zel::Common {

class IFastUpdateTarget {
 public:
  virtual ~IFastUpdateTarget() = default;
  // The component whose engine object decides how long the registration lives.
  virtual engine::Component* FastUpdateTarget() = 0;
};
class IFastUpdate : public virtual IFastUpdateTarget {
 public:
  virtual void FastUpdate() = 0;
};
class IFastFixedUpdate : public virtual IFastUpdateTarget {
 public:
  virtual void FastFixedUpdate() = 0;
};
class IFastLateUpdate : public virtual IFastUpdateTarget {
 public:
  virtual void FastLateUpdate() = 0;
};

namespace detail {
int32_t& FastOriginId(int kind);  // the id counter of one record kind; 0 at each engine run
}

template <class T, int Kind>
struct Zel_FastUpdateContainerBase {
  T* Impl = nullptr;
  int32_t Order = 0;
  engine::Ref<engine::GameObject> go;
  int32_t Id = 0;

  Zel_FastUpdateContainerBase() = default;
  Zel_FastUpdateContainerBase(T* impl, int32_t order) : Impl(impl), Order(order), Id(detail::FastOriginId(Kind)++) {
    engine::Component* c = impl ? impl->FastUpdateTarget() : nullptr;
    go = c ? c->gameObject() : nullptr;
  }
};
using Zel_FastUpdateContainer = Zel_FastUpdateContainerBase<IFastUpdate, 0>;
using Zel_FastFixedUpdateContainer = Zel_FastUpdateContainerBase<IFastFixedUpdate, 1>;
using Zel_FastLateUpdateContainer = Zel_FastUpdateContainerBase<IFastLateUpdate, 2>;

template <class TRecord, class TImpl>
class FastContainer {
 public:
  static constexpr int32_t BASE_ARRAY_LENGTH = 10;
  static constexpr int32_t BASE_ARRAY_MAX_INDEX = 9;

  FastContainer() = default;
  // A copy (of a cloned manager) starts with no registrations of its own.
  FastContainer(const FastContainer&) {}
  FastContainer& operator=(const FastContainer&) = delete;
  virtual ~FastContainer() = default;

  int32_t nowLength() const { return nowLength_; }
  int32_t maxLength() const { return maxLength_; }
  int32_t parentCount() const { return (nowLength_ + BASE_ARRAY_LENGTH - 1) / BASE_ARRAY_LENGTH; }
  int32_t lastChildCount() const {
    const int32_t r = nowLength_ % BASE_ARRAY_LENGTH;
    return r == 0 ? BASE_ARRAY_LENGTH : r;
  }
  // The record at a linear position (null past the end), for inspection.
  const TRecord* At(int32_t p) const {
    if (p < 0 || p >= maxLength_) return nullptr;
    const auto& slot = (*blocks_[static_cast<size_t>(p / BASE_ARRAY_LENGTH)])[static_cast<size_t>(p % BASE_ARRAY_LENGTH)];
    return slot ? &*slot : nullptr;
  }

  void Add(TRecord record) {
    if (nowLength_ == maxLength_) {
      blocks_.push_back(std::make_unique<Block>());
      maxLength_ += BASE_ARRAY_LENGTH;
    }
    int32_t at = 0;
    for (int32_t p = nowLength_ - 1; p >= 0; --p) {
      if (Slot(p)->Order >= record.Order) {
        at = p + 1;
        break;
      }
      Slot(p + 1) = std::move(Slot(p));
    }
    Slot(at) = std::move(record);
    ++nowLength_;
  }

  void Remove(int32_t id, bool isAll) {
    for (int32_t p = 0; p < maxLength_; ++p) {
      auto& s = Slot(p);
      if (!s) return;  // the records end at the first empty slot
      if (s->Id != id) continue;
      s->go = nullptr;
      if (!isAll) return;
    }
  }

  void Execute() {
    const int32_t parents = parentCount(), last = lastChildCount();
    const int32_t count = nowLength_;
    for (int32_t b = 0; b < parents; ++b) {
      const int32_t n = b == parents - 1 ? last : BASE_ARRAY_LENGTH;
      for (int32_t i = 0; i < n; ++i) {
        const int32_t p = b * BASE_ARRAY_LENGTH + i;
        if (p >= count) break;
        auto& s = Slot(p);
        if (!s || !s->go) {
          dirty_ = true;
          continue;
        }
        TImpl* impl = s->Impl;
        OnExecute(impl);
      }
    }
    if (dirty_) Compact(count);
  }

 protected:
  virtual void OnExecute(TImpl* impl) = 0;

 private:
  using Block = std::array<std::optional<TRecord>, BASE_ARRAY_LENGTH>;
  std::optional<TRecord>& Slot(int32_t p) {
    return (*blocks_[static_cast<size_t>(p / BASE_ARRAY_LENGTH)])[static_cast<size_t>(p % BASE_ARRAY_LENGTH)];
  }
  // Moves the live records down over the dead ones, keeping their order. Records added during
  // the pass (at or after `count`) are carried along.
  void Compact(int32_t count) {
    const int32_t end = std::max(count, nowLength_);
    int32_t w = 0;
    for (int32_t p = 0; p < end; ++p) {
      auto& s = Slot(p);
      if (s && s->go) {
        if (w != p) Slot(w) = std::move(s);
        ++w;
      }
    }
    for (int32_t p = w; p < end; ++p) Slot(p).reset();
    nowLength_ = w;
    dirty_ = false;
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  int32_t nowLength_ = 0;
  int32_t maxLength_ = 0;
  bool dirty_ = false;
};

class FastUpdateContainer : public FastContainer<Zel_FastUpdateContainer, IFastUpdate> {
 protected:
  void OnExecute(IFastUpdate* impl) override { impl->FastUpdate(); }
};
class FastFixedUpdateContainer : public FastContainer<Zel_FastFixedUpdateContainer, IFastFixedUpdate> {
 protected:
  void OnExecute(IFastFixedUpdate* impl) override { impl->FastFixedUpdate(); }
};
class FastLateUpdateContainer : public FastContainer<Zel_FastLateUpdateContainer, IFastLateUpdate> {
 protected:
  void OnExecute(IFastLateUpdate* impl) override { impl->FastLateUpdate(); }
};

class Zel_FastUpdateManager : public Zel_SingletonBehaviour<Zel_FastUpdateManager> {
 public:
  int32_t AddUpdate(IFastUpdate* impl, int32_t order);
  int32_t AddFixedUpdate(IFastFixedUpdate* impl, int32_t order);
  int32_t AddLateUpdate(IFastLateUpdate* impl, int32_t order);
  void RemoveUpdate(int32_t id, bool isAll = false) { updateContainer.Remove(id, isAll); }
  void RemoveFixedUpdate(int32_t id, bool isAll = false) { fixedUpdateContainer.Remove(id, isAll); }
  void RemoveLateUpdate(int32_t id, bool isAll = false) { lateUpdateContainer.Remove(id, isAll); }

  void Update() override { updateContainer.Execute(); }
  void FixedUpdate() override { fixedUpdateContainer.Execute(); }
  void LateUpdate() override { lateUpdateContainer.Execute(); }

  FastUpdateContainer updateContainer;
  FastFixedUpdateContainer fixedUpdateContainer;
  FastLateUpdateContainer lateUpdateContainer;
};

}  // namespace Zel::Common
