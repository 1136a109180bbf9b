#pragma once
// The observable progress of a download that the downloading display binds to.
#include <cstdint>

#include "engine/rx/rx.h"

namespace Zel::ResourceControl {

class DownloadProgressModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<float> Progress() const { return progress_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> NowValue() const { return now_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> MaxValue() const { return max_.AsReadOnly(); }
  // `max` is positive; progress is now / max in floating point.
  void SetProgress(int32_t now, int32_t max) {
    now_.SetValue(now);
    max_.SetValue(max);
    progress_.SetValue(static_cast<float>(now) / static_cast<float>(max));
  }

 private:
  engine::rx::ReactiveProperty<float> progress_{0.0f};
  engine::rx::ReactiveProperty<int32_t> now_{0};
  engine::rx::ReactiveProperty<int32_t> max_{0};
};

}  // namespace Zel::ResourceControl
