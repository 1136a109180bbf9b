#pragma once
// Two image widgets: an image that flips between an on- and an off-sprite when its button is
// pressed (its state a reactive boolean others can watch and set), and a row of copies of one
// source image at a fixed interval, for stars, clear marks and similar counts.
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/rx/rx.h"

namespace Ludra {

class ToggleImageCustom : public engine::MonoBehaviour {
 public:
  ToggleImageCustom() = default;
  ToggleImageCustom(const ToggleImageCustom& o)
      : engine::MonoBehaviour(o), _button(o._button), _image(o._image), _spriteNameAtOn(o._spriteNameAtOn),
        _spriteNameAtOff(o._spriteNameAtOff) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_button);
    map.Remap(_image);
  }
  LudraColorTintButton* Button() const { return _button.get(); }
  engine::rx::ReactiveProperty<bool>& State() { return *_state; }
  void EnableRayCastTarget(bool v) {
    if (_image) _image->SetRaycastTarget(v);
  }
  void Awake() override;
  void Start() override;
  void OnDestroy() override { _disposable.Dispose(); }
  // What the editor's reset does: the image and tint button of this object (added when
  // missing), both sprite names set to the image's current one.
  void Reset();

  engine::Ref<LudraColorTintButton> _button;
  engine::Ref<LudraImageCustom> _image;
  std::string _spriteNameAtOn, _spriteNameAtOff;

 private:
  void OnStateChanged(bool on);
  std::shared_ptr<engine::rx::ReactiveProperty<bool>> _state = std::make_shared<engine::rx::ReactiveProperty<bool>>(false);
  engine::rx::CompositeDisposable _disposable;
};

class LineUpImageGroupView : public Zel::Common::MonoBase {
 public:
  enum class Direction : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

  LineUpImageGroupView() = default;
  LineUpImageGroupView(const LineUpImageGroupView& o)
      : MonoBase(o), _srcImage(o._srcImage), _direction(o._direction), _interval(o._interval) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_srcImage);
    map.Remap(_cachedList);
  }
  engine::Vector2 SrcImagePos() const { return _srcImage ? _srcImage->rectTransform()->anchoredPosition() : engine::Vector2{}; }
  // Destroys the clones and keeps only the source image.
  void Initialize();
  // Shows the first `count` images, cloning the source when the row must grow.
  void LineUp(int32_t count);
  void ChangeSpriteName(int32_t index, const std::string& spriteName);
  void ChangeAllSpriteName(const std::string& spriteName);
  const std::vector<engine::Ref<LudraImageCustom>>& CachedList() const { return _cachedList; }

  engine::Ref<LudraImageCustom> _srcImage;
  Direction _direction = Direction::Right;
  float _interval = 0;

 private:
  std::vector<engine::Ref<LudraImageCustom>> _cachedList;
};

}  // namespace Ludra
