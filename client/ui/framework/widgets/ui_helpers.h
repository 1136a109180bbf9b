#pragma once
// Small shared UI pieces: a main/sub object switcher, a rectangle-size copier, a slider that
// reports the pointer going up, rect-transform setters, colour helpers, a serialised key/value
// table and the ease-name enumeration.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/core/log/debug_log.h"
#include "engine/tween/ease.h"
#include "engine/ui/selectable.h"

namespace Ludra {

class ObjectSwitcher : public Zel::Common::MonoBase {
 public:
  ObjectSwitcher() = default;
  ObjectSwitcher(const ObjectSwitcher& o)
      : MonoBase(o), _isMain(o._isMain), _mainObject(o._mainObject), _subObject(o._subObject) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_mainObject);
    map.Remap(_subObject);
  }
  void Awake() override { Switch(_isMain); }
  // Always acts and always reports, also when nothing changes.
  void Switch(bool isMain);
  void Toggle() { Switch(!_isMain); }
  void SwitchToMain() { Switch(true); }
  void SwitchToSub() { Switch(false); }
  bool IsMain() const { return _isMain; }

  bool _isMain = true;
  std::function<void(bool)> OnSwitchedListener;
  engine::Ref<engine::GameObject> _mainObject, _subObject;
};

class RectTransformSizeSeter : public Zel::Common::MonoBase {
 public:
  RectTransformSizeSeter() = default;
  RectTransformSizeSeter(const RectTransformSizeSeter& o)
      : MonoBase(o), _isGetWidth(o._isGetWidth), _isGetHeight(o._isGetHeight), _rectTransform(o._rectTransform) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_rectTransform); }
  void Update() override { SetSize(); }
  void SetSize();
  bool _isGetWidth = false, _isGetHeight = false;
  engine::Ref<engine::RectTransform> _rectTransform;
};

class LudraSlider : public engine::Slider {
 public:
  LudraSlider() = default;
  LudraSlider(const LudraSlider& o) : engine::Slider(o) {}
  void OnPointerUp(engine::PointerEventData& e) override;
  const std::function<void()>& OnPointerUpListener() const { return onPointerUpListener_; }
  void SetOnPointerUpListener(std::function<void()> fn) { onPointerUpListener_ = std::move(fn); }

 private:
  std::function<void()> onPointerUpListener_;
};

struct RectTransformExtensions {
  static void SetAnchorPosX(engine::RectTransform* r, float pos) {
    auto p = r->anchoredPosition();
    r->SetAnchoredPosition({pos, p.y});
  }
  static void SetAnchorPosY(engine::RectTransform* r, float pos) {
    auto p = r->anchoredPosition();
    r->SetAnchoredPosition({p.x, pos});
  }
  static void SetWidth(engine::RectTransform* r, float w) {
    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
  }
  static void SetHeight(engine::RectTransform* r, float h) {
    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
  }
  static void SetSize(engine::RectTransform* r, float w, float h) {
    SetWidth(r, w);
    SetHeight(r, h);
  }
  static void SetSize(engine::RectTransform* r, engine::Vector2 s) { SetSize(r, s.x, s.y); }
};

struct UiColorHelper {
  static engine::Color GetTransparentColor(engine::Color c) { return {c.r, c.g, c.b, 0}; }
  static engine::Color GetOpaqueColor(engine::Color c) { return {c.r, c.g, c.b, 1}; }
  static engine::Color GetThinlyColor(engine::Color c);
  // Players 1 to 4 of co-op results; any other number logs an error and gives white.
  static engine::Color GetPlayerColor(int32_t playerNo);
  // 0xRRGGBBAA, each byte / 255.
  static engine::Color ParseHexColor(uint32_t hex);
};

template <class TKey, class TValue>
struct KeyAndValue {
  KeyAndValue() = default;
  KeyAndValue(TKey k, TValue v) : Key(std::move(k)), Value(std::move(v)) {}
  TKey Key{};
  TValue Value{};
};

// A serialised list of entries turned into a dictionary on demand. A duplicate key keeps the
// first entry and is logged.
template <class TKey, class TValue, class Type>
class TableBase {
 public:
  const std::unordered_map<TKey, TValue>& GetTable() {
    _table.clear();
    for (const Type& e : _list)
      if (!_table.emplace(e.Key, e.Value).second) Zel::Common::DebugLog::LogError("[TableBase] duplicate key ignored");
    return _table;
  }
  std::vector<Type> _list;

 private:
  std::unordered_map<TKey, TValue> _table;
};

struct OffsetData : KeyAndValue<char16_t, engine::Vector2> {
  using KeyAndValue::KeyAndValue;
};
class OffsetTable : public TableBase<char16_t, engine::Vector2, OffsetData> {};

// The ease names by number, as settings of other subsystems store them.
struct EasePresets {
  using PresetEase = engine::tween::Ease;
};
using PresetEase = engine::tween::Ease;

}  // namespace Ludra
