#pragma once
// A UI element that loads its own asset; the resource manager starts the load when the element
// is created at play time (Zel_ResourceManager::OnUIAwake).
namespace Zel::ResourceControl {

class IZel_UI {
 public:
  virtual ~IZel_UI() = default;
  virtual void LoadAsset() = 0;
};

}  // namespace Zel::ResourceControl
