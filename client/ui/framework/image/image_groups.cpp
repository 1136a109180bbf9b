/*
 * Implements a two-sprite toggle and a row of cloned images. In the toggle a click only flips the
 * shared state, and the subscription made in `Start` changes the sprite, so setting the state from
 * code takes the same path. The row keeps its images in a cache that `LineUp` extends and
 * repositions; `Initialize` has to run first so that entry 0 is the source image.
 */
#include "client/ui/framework/image/image_groups.h"

#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

void ToggleImageCustom::Awake() {
  // Subscriptions end with the component (the state itself lives as long as the component).
  _disposable = engine::rx::CompositeDisposable();
}

void ToggleImageCustom::Start() {
  if (_button) {
    // The listener holds the shared state and not the component, so it never touches a destroyed
    // component.
    auto state = _state;
    _button->AddClickListener([state] { state->SetValue(!state->Value()); });
  }
  engine::Ref<ToggleImageCustom> self(this);
  _state
      ->Subscribe([self](const bool& on) {
        if (self) self->OnStateChanged(on);
      })
      .AddTo(_disposable);
}

void ToggleImageCustom::OnStateChanged(bool on) {
  if (!_image) return;
  // Enabled again before the name is set, because an earlier empty name may have switched the
  // image off.
  _image->SetEnabled(true);
  _image->SetSpriteName(on ? _spriteNameAtOn : _spriteNameAtOff);
  if (_image->SpriteName().empty()) _image->SetEnabled(false);
}

void ToggleImageCustom::Reset() {
  auto* im = GetComponent<LudraImageCustom>();
  if (!im) im = gameObject()->AddComponent<LudraImageCustom>();
  _image = im;
  _spriteNameAtOn = _spriteNameAtOff = im->SpriteName();
  auto* b = GetComponent<LudraColorTintButton>();
  if (!b) b = gameObject()->AddComponent<LudraColorTintButton>();
  _button = b;
}

void LineUpImageGroupView::Initialize() {
  // The source is in the cache too and must be spared, as later clones are made from it.
  for (auto& im : _cachedList)
    if (im && im.get() != _srcImage.get()) engine::Object::Destroy(im->gameObject());
  _cachedList.clear();
  if (_srcImage) _cachedList.emplace_back(_srcImage.get());
}

void LineUpImageGroupView::LineUp(int32_t n) {
  if (!_srcImage) return;
  static const engine::Vector2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // The mask keeps the index within the four directions. With `Down` and an interval of 20, the
  // third image sits 40 below the origin.
  engine::Vector2 dir = kDirections[static_cast<int>(_direction) & 3];
  // Entry 0 is placed at the origin plus nothing, so repeated calls do not shift the row.
  engine::Vector2 origin = SrcImagePos();
  for (int32_t i = 0; i < n; ++i) {
    if (static_cast<size_t>(i) >= _cachedList.size()) {
      engine::GameObject* clone = engine::Instantiate(_srcImage->gameObject(), transform());
      _cachedList.emplace_back(clone->GetComponent<LudraImageCustom>());
    }
    LudraImageCustom* im = _cachedList[static_cast<size_t>(i)].get();
    if (!im) continue;
    im->gameObject()->SetActive(true);
    im->rectTransform()->SetAnchoredPosition(origin + dir * (static_cast<float>(i) * _interval));
  }
  // Surplus images are hidden and kept for a later, longer row. A negative count acts as 0 and
  // hides them all.
  for (size_t i = static_cast<size_t>(std::max<int32_t>(n, 0)); i < _cachedList.size(); ++i)
    if (_cachedList[i]) _cachedList[i]->gameObject()->SetActive(false);
}

void LineUpImageGroupView::ChangeSpriteName(int32_t index, const std::string& spriteName) {
  if (index < 0 || static_cast<size_t>(index) >= _cachedList.size() || !_cachedList[static_cast<size_t>(index)]) return;
  _cachedList[static_cast<size_t>(index)]->SetSpriteName(spriteName);
}

void LineUpImageGroupView::ChangeAllSpriteName(const std::string& spriteName) {
  for (auto& im : _cachedList)
    if (im) im->SetSpriteName(spriteName);
}

}  // namespace Ludra
