#pragma once
// The "not found" view that empty lists show: a message and a background over the list. The
// list calls Initialize with its scroll bar when it is made and shows or hides the two parts;
// its owner sets the message, the background's size and the text colour type. Showing or hiding
// a part changes nothing when it is already so, and a missing part is ignored.
#include <memory>
#include <string>

#include "client/core/app/mono_base.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"

namespace Ludra {

enum class NotFoundTextColorType : int32_t { White = 0, Black = 1 };

class NotFoundView : public Zel::Common::MonoBase {
 public:
  NotFoundView() = default;
  NotFoundView(const NotFoundView& o)
      : Zel::Common::MonoBase(o), _notFoundMessage(o._notFoundMessage), _rectTransformBgImage(o._rectTransformBgImage),
        _colorTypeWhiteMat(o._colorTypeWhiteMat), _colorTypeBlackMat(o._colorTypeBlackMat) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_notFoundMessage);
    map.Remap(_rectTransformBgImage);
  }
  ~NotFoundView() override { _changeColorTypeSequence.Dispose(); }

  // Wiring (set by the template).
  engine::Ref<LudraTextMeshProText> _notFoundMessage;
  engine::Ref<engine::RectTransform> _rectTransformBgImage;
  std::shared_ptr<engine::Material> _colorTypeWhiteMat, _colorTypeBlackMat;

  void Initialize(engine::Scrollbar* scrollBar) {
    _scrollBar = scrollBar;
    SetNotFoundTextType(NotFoundTextColorType::White);
  }
  // The colour and material change one frame later; a change still pending is dropped, so the
  // last call of a frame wins.
  void SetNotFoundTextType(NotFoundTextColorType type) {
    _changeColorTypeSequence.Dispose();
    engine::Ref<NotFoundView> self = this;
    _changeColorTypeSequence =
        engine::rx::FromCoroutine([self, type] { return ChangeColorType(self, type); }).Subscribe([](const engine::rx::Unit&) {});
  }
  void SetNotFoundMessage(const std::string& message) {
    shownMessage_ = message;
    if (_notFoundMessage) _notFoundMessage->SetText(message);
  }
  void SetActiveNotFoundMessage(bool isActive) {
    if (_notFoundMessage) SetActiveChanged(_notFoundMessage->gameObject(), isActive);
  }
  void SetActiveBackgroundImage(bool isActive) {
    if (_rectTransformBgImage) SetActiveChanged(_rectTransformBgImage->gameObject(), isActive);
  }
  // The background spans from the fixed left edge `startLeftPos` to the scroll bar, as tall as the
  // scroll bar, each grown by `offsetSize`.
  void SetSizeAutoReferenceByScrollBar(float startLeftPos, engine::Vector2 offsetSize) {
    if (!_scrollBar || !_rectTransformBgImage) return;
    const engine::Vector3 p = transform()->InverseTransformPoint(_scrollBar->transform()->position());
    const engine::Vector3 at = _rectTransformBgImage->localPosition();
    _rectTransformBgImage->SetLocalPosition({startLeftPos, p.y, at.z});
    const float barHeight = dynamic_cast<engine::RectTransform*>(_scrollBar->transform())->rect().height;
    _rectTransformBgImage->SetSizeDelta({p.x - startLeftPos + offsetSize.x, barHeight + offsetSize.y});
  }
  void SetSizeBackgroundImage(engine::Vector2 setSize) {
    if (_rectTransformBgImage) _rectTransformBgImage->SetSizeDelta(setSize);
  }

  engine::Scrollbar* ScrollBar() const { return _scrollBar.get(); }
  // The message as last set (a rich text holds it back until its font has arrived).
  const std::string& ShownMessage() const { return shownMessage_; }

 private:
  static engine::Steps ChangeColorType(engine::Ref<NotFoundView> self, NotFoundTextColorType type) {
    co_yield nullptr;
    if (!self || !self->_notFoundMessage) co_return;
    const bool white = type == NotFoundTextColorType::White;
    self->_notFoundMessage->SetColor(white ? UIColorConst::TextColorButton : engine::Color{0, 0, 0, 1});
    std::shared_ptr<engine::Material> mat = white ? self->_colorTypeWhiteMat : self->_colorTypeBlackMat;
    if (mat) self->_notFoundMessage->SetFontMaterial(mat);
  }
  static void SetActiveChanged(engine::GameObject* g, bool isActive) { engine::SetObjectActive(g, isActive); }

  engine::Ref<engine::Scrollbar> _scrollBar;
  engine::rx::Disposable _changeColorTypeSequence;
  std::string shownMessage_;
};

}  // namespace Ludra
