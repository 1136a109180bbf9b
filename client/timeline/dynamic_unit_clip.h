#pragma once
// A timeline clip that shows a dynamic unit names the unit variation it shows. The battle's
// download list reads the variations of a direction through this interface: the clip types that
// implement it sit above the battle sequence that reads them.
#include <cstdint>

namespace Ludra {

class IDynamicUnitClip {
 public:
  virtual ~IDynamicUnitClip() = default;
  virtual int32_t DynamicUnitVariationId() const = 0;
};

}  // namespace Ludra
