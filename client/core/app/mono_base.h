#pragma once
// The framework's plain behaviour base of views and small components: when the engine starts
// the component it calls OnStart (nothing in the base), once: later starts do nothing.
#include "engine/component.h"

namespace Zel::Common {

class MonoBase : public engine::MonoBehaviour {
 public:
  MonoBase() = default;
  MonoBase(const MonoBase& o) : engine::MonoBehaviour(o) {}
  void Start() override {
    if (_isStartOnce) return;
    _isStartOnce = true;
    OnStart();
  }

 protected:
  virtual void OnStart() {}
  bool _isStartOnce = false;
};

}  // namespace Zel::Common
