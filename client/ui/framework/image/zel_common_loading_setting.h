#pragma once
// The one material custom images show while their picture is still loading. An application
// installs a derived setting (see Zel_ImageCustomBase::SetCommonLoadingSetting). Header-only on
// purpose: the game's own setting (screens) derives from it without linking the UI framework.
#include <memory>

#include "engine/ui/material.h"

namespace Zel::UI::ImageUI {

class Zel_CommonLoadingSetting {
 public:
  virtual ~Zel_CommonLoadingSetting() = default;
  virtual std::shared_ptr<engine::Material> LoadingMaterial() const { return loadingMaterial; }
  virtual void SetLoadingMaterial(std::shared_ptr<engine::Material> m) { loadingMaterial = std::move(m); }

 protected:
  std::shared_ptr<engine::Material> loadingMaterial;
};

}  // namespace Zel::UI::ImageUI
