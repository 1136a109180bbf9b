/*
 * Starting a slide plays the sound and, if the view asks for it, switches on the common input
 * block; the end of the slide or the destruction of the view switches it off. A private flag
 * records whether this view set the block, so both exits may run in any order. The pager strip
 * only shows, hides and labels its parts and passes clicks on through two replaceable callbacks.
 */
#pragma once
// The game's slide views (slide sound, an optional input block while a slide runs, page size
// from the page's rect transform) and the pager strip under paged lists.
#include <functional>
#include <string>

#include "client/core/app/mono_base.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/slide/zel_slide_view.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

template <class DATA>
class LudraSlideViewLayoutContents : public Zel::UI::Slide::Zel_SlideViewContentsBase {
 public:
  using Zel_SlideViewContentsBase::Zel_SlideViewContentsBase;
  engine::Vector2 ContentsSize() const override {
    engine::Rect r = CachedRectTransform()->rect();
    return {r.width, r.height};
  }
  virtual void SetupContents(const DATA& data) = 0;
};

template <class CONTENTS, class DATA>
class LudraSlideViewLaytout : public Zel::UI::Slide::Zel_SlideViewDataLayout<CONTENTS, DATA> {
  using Base = Zel::UI::Slide::Zel_SlideViewDataLayout<CONTENTS, DATA>;

 public:
  LudraSlideViewLaytout() = default;
  // Copies the setting but not modalOn_, so a clone taken during a slide does not believe it owns
  // the block.
  LudraSlideViewLaytout(const LudraSlideViewLaytout& o) : Base(o), _isActiveModalDuringSlide(o._isActiveModalDuringSlide) {}
  // A view gone in the middle of a slide releases the block it set, and only that one.
  void OnDestroy() override {
    ReleaseModal();
    Base::OnDestroy();
  }
  bool _isActiveModalDuringSlide = false;

 protected:
  void SetUpContents(CONTENTS* page, const DATA& data) override { page->SetupContents(data); }
  void OnSlideStart() override {
    Base::OnSlideStart();
    LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Slide);
    // A second start before the end leaves the block as it is, so one release is enough.
    if (_isActiveModalDuringSlide && !modalOn_) {
      modalOn_ = true;
      LudraModalManager::Instance()->SetActiveModal(ModalType::Common, true);
    }
  }
  void OnSlideEnd() override {
    Base::OnSlideEnd();
    ReleaseModal();
  }

 private:
  void ReleaseModal() {
    if (!modalOn_) return;
    // Cleared before the call, which makes a further release do nothing. The manager may already
    // be gone when a view is destroyed, so its existence is checked first.
    modalOn_ = false;
    if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ModalType::Common, false);
  }
  bool modalOn_ = false;
};

class PageView : public Zel::Common::MonoBase {
 public:
  // Placed between the two numbers of the page text.
  static constexpr const char* kPageSeparator = " ";
  PageView() = default;
  // The listeners are not copied; a clone starts without any and must be given its own.
  PageView(const PageView& o)
      : MonoBase(o), PagerLeftButton(o.PagerLeftButton), PagerRightButton(o.PagerRightButton), _pageText(o._pageText) {}
  // After copying, the references still name the source's buttons and text. The map redirects them
  // to the clone's own children.
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(PagerLeftButton);
    map.Remap(PagerRightButton);
    map.Remap(_pageText);
  }
  void Initilize();
  void SetPageText(const std::string& text) {
    if (_pageText) _pageText->SetText(text);
  }
  void SetPageText(int32_t current, int32_t count);
  void SetPagerLeftButtonActiveSafe(bool v) { SetActiveSafe(PagerLeftButton.get(), v); }
  void SetPagerRightButtonActiveSafe(bool v) { SetActiveSafe(PagerRightButton.get(), v); }
  void SetViewActiveSafe(bool v) {
    if (gameObject()->activeSelf() != v) gameObject()->SetActive(v);
  }

  engine::Ref<LudraColorTintButton> PagerLeftButton, PagerRightButton;
  engine::Ref<engine::RichText> _pageText;
  // Either may stay empty; a click then has no effect.
  std::function<void()> OnLeftButtonClickedListener, OnRightButtonClickedListener;

 private:
  // Accepts a missing button and skips the call when the state already matches, so callers can set
  // it repeatedly.
  static void SetActiveSafe(engine::Component* c, bool v) {
    if (c && c->gameObject()->activeSelf() != v) c->gameObject()->SetActive(v);
  }
};

}  // namespace Ludra
