#pragma once
// The loader a cut scene uses to bring extra battle units and extra stages into the scene while
// it plays: units made from the battle player unit template and kept hidden until a clip shows
// them, stages and their effects made inactive. Everything it makes sits under the 3D root it was
// given and stays until removed.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/steps.h"

namespace Ludra {

class Character3dInGameBasePresenter;

class DynamicModelLoadController : public Zel::Common::MonoBase {
 public:
  // Tables in the order the caller gives them (the load goes through them in that order).
  using UnitTable = std::vector<std::pair<int32_t, int32_t>>;     // key -> variation id
  using BackgroundTable = std::vector<std::pair<int32_t, bool>>;  // stage id -> with its effect
  static constexpr const char* kDuplicateUnitKeyMessage = "動的ユニットのキーの重複がある為、ロードしたい場合は解放してください";
  static constexpr const char* kMissingBackgroundMessage = "指定されたIDの背景リソースが存在しません ID:{0}";

  // The template the director makes its loader from (registered once).
  static void RegisterTemplate();

  void Initialize(engine::Transform* root3d);

  // Refused (logged, endCallback(false)) while a load of the same kind runs; an empty table ends
  // true at once. Duplicate unit keys and stages already loaded are skipped.
  void LoadDynamicUnit(const UnitTable& table, std::function<void(bool)> endCallback);
  Character3dInGameBasePresenter* GetDynamicUnit(int32_t key) const;
  void RemoveAllDynamicUnit();

  void LoadDynamicBackground(const BackgroundTable& table, std::function<void(bool)> endCallback);
  engine::GameObject* GetDynamicBackground(int32_t stageId) const;
  engine::GameObject* GetDynamicBackgroundEffect(int32_t stageId) const;
  void RemoveAllDynamicBackground();

  bool IsLoadDynamicUnit() const { return _isLoadDynamicUnit; }
  bool IsLoadDynamicBackground() const { return _isLoadDynamicBackground; }
  const std::map<int32_t, engine::Ref<Character3dInGameBasePresenter>>& DynamicUnits() const { return _dynamicUnitLoadDic; }

 private:
  engine::Steps LoadDynamicUnitSteps(UnitTable table, std::function<void(bool)> endCallback);
  engine::Steps LoadOneUnitSteps(engine::Ref<Character3dInGameBasePresenter> unit, int32_t variationId);
  engine::Steps LoadDynamicBackgroundSteps(BackgroundTable table, std::function<void(bool)> endCallback);

  engine::Ref<engine::Transform> _root3d;
  std::map<int32_t, engine::Ref<Character3dInGameBasePresenter>> _dynamicUnitLoadDic;
  std::map<int32_t, engine::Ref<engine::GameObject>> _dynamicBackgroundLoadDic, _dynamicBackgroundEffectLoadDic;
  bool _isLoadDynamicUnit = false;
  bool _isLoadDynamicBackground = false;
};

}  // namespace Ludra
