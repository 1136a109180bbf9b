/*
 * Drives two popups that share one OK button flow: waking adds a click listener and keeps its
 * token, finalizing removes the listener with that token, and a click runs the caller's action
 * before closing the popup. The flow is written once as templates over the popup type. The text
 * setters skip a missing label, so a layout may leave labels out. LudraScrollPopup also sizes its
 * scroll view while it opens.
 */
#include "client/screens/common/popups/scroll_popups.h"

#include "engine/game_object.h"
#include "engine/steps.h"

namespace Ludra::Popups {

namespace {
void SetTextSafe(const engine::Ref<LudraTextMeshProText>& t, const std::string& text) {
  if (t) t->SetText(text);
}
// Both popups: OK runs the listener when set, then closes.
template <class P>
int64_t WireOk(P* p) {
  if (!p->_okButton) return 0;
  // The listener holds a Ref, not the bare pointer, so a click that arrives after the popup is
  // destroyed finds it empty and does nothing.
  engine::Ref<P> self = p;
  return p->_okButton->AddClickListener([self] {
    if (self) self->OnOkButtonClicked();
  });
}
template <class P>
void UnwireOk(P* p, int64_t& token) {
  // A token of 0 means no listener was added. It is cleared even when the button is already gone,
  // so a second call does nothing.
  if (p->_okButton && token) p->_okButton->RemoveClickListener(token);
  token = 0;
}
template <class P>
void RunOkThenClose(P* p) {
  // The action may destroy the popup, so the Ref is taken before the action runs and checked
  // before Close.
  engine::Ref<P> self = p;
  if (p->OnOkButtonClickedListener) p->OnOkButtonClickedListener();
  if (self) self->Close();
}
}  // namespace

// _rectScrollView is not remapped because OnAwake derives it from the remapped _scrollView.
void LudraScrollPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_text);
  map.Remap(_okButton);
  map.Remap(_scrollView);
  map.Remap(_rectTextView);
}

void LudraScrollPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  if (_scrollView) _rectScrollView = _scrollView->gameObject()->rectTransform();
  okToken_ = WireOk(this);
}

void LudraScrollPopup::OnFinalize() {
  UnwireOk(this, okToken_);
  LudraPopupBase::OnFinalize();
}

void LudraScrollPopup::SetTitleText(const std::string& text) { SetTextSafe(_titleText, text); }
void LudraScrollPopup::SetText(const std::string& text) { SetTextSafe(_text, text); }

void LudraScrollPopup::OnOkButtonClicked() { RunOkThenClose(this); }

engine::Steps LudraScrollPopup::OnOpenPopupStart() {
  ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupStart());
  co_yield nullptr;
  if (!_scrollView) co_return;
  ScrollView::LudraScrollViewCommon* common = _scrollView->ScrollViewCommon();
  // With a view 600 wide, a text 400 high and a softness of 10, the content is 590 by 390; with
  // soft clip off it is 600 by 400. A missing rectangle counts as 0.
  const float soft = common && common->UseSoftClip() ? common->SoftClipSoftness() : 0.0f;
  const float width = _rectScrollView ? _rectScrollView->sizeDelta().x : 0.0f;
  const float height = _rectTextView ? _rectTextView->sizeDelta().y : 0.0f;
  _scrollView->Activate(engine::Vector2{width - soft, height - soft});
}

void LudraScrollCustomPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_name);
  map.Remap(_description);
  map.Remap(_detail);
  map.Remap(_okButton);
}

void LudraScrollCustomPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  okToken_ = WireOk(this);
}

void LudraScrollCustomPopup::OnFinalize() {
  UnwireOk(this, okToken_);
  LudraPopupBase::OnFinalize();
}

void LudraScrollCustomPopup::SetTitleText(const std::string& text) { SetTextSafe(_titleText, text); }
void LudraScrollCustomPopup::SetText(const std::string& text) { SetTextSafe(_detail, text); }
void LudraScrollCustomPopup::SetName(const std::string& text) { SetTextSafe(_name, text); }
void LudraScrollCustomPopup::SetDescription(const std::string& text) { SetTextSafe(_description, text); }

void LudraScrollCustomPopup::OnOkButtonClicked() { RunOkThenClose(this); }

}  // namespace Ludra::Popups
