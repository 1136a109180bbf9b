#pragma once
// Ready, inactive instances of effect assets that are loaded ahead of time (an Overdrive
// direction's effects, a character's timeline motions), so that playing them waits for no load.
//
// The pool is an ordered list of (asset key, instance) pairs; a key may appear several times,
// each pair one instance. A handed-out instance stays listed: once an effect's life end has
// destroyed it the pair is passed over, and once it is inactive again it can be handed out again.
// Registration answers exactly once: a list answers false at its first failure and true when
// every key has registered (an empty list at once).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/component.h"

namespace Ludra {

class EffectPoolManager : public Zel::Common::Zel_SingletonBehaviour<EffectPoolManager> {
 public:
  // Loads the asset (owned by the pool's object) and keeps one inactive instance under the pool.
  // A missing asset is logged and answers false.
  void RegisterEffectObject(const std::string& assetKey, std::function<void(bool)> callback);
  void RegisterEffectObject(const std::vector<std::string>& assetKeys, std::function<void(bool)> callback);
  // The first listed instance of the key that still exists and is inactive, activated; null
  // when there is none.
  engine::GameObject* GetEffectInstance(const std::string& assetKey);
  // Destroys the first instance of the key and forgets its pair (for a list: each key in turn).
  void ClearPoolEffect(const std::string& assetKey);
  void ClearPoolEffect(const std::vector<std::string>& assetKeys);
  void ClearAllPoolEffect();

  const std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>>& EffectObjPoolList() const {
    return _effectObjPoolList;
  }

  static constexpr const char* kLoadFailedFormat = "エフェクトオブジェクトのロードに失敗しました。　assetKey:{0}";

 protected:
  void OnInitialize() override;
  void OnFinalize() override;

 private:
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> _effectObjPoolList;
};

}  // namespace Ludra
