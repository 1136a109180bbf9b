/*
 * Adds the game's own behaviour to a scroll list that calls in at points of its life cycle: cells
 * slide and fade in, the scroll handle fades with movement, and the edges get a soft clip.
 * OnAwakeEvent has to run first, as it stores the animation choice, finds the handle and builds
 * the soft-clip data that OnSetTheContents later hands to cells. Activate then hides the cells,
 * pads the content and sets the scrollbar, and ShowEnumerator plays the reveal. The enable, drag
 * and update events share _isScroll and _isDrag, which decide when the handle fades out.
 */
#include "client/ui/framework/scroll/ludra_scroll_view_common.h"

#include <cmath>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/selectable.h"

namespace Ludra::ScrollView {

namespace tw = engine::tween;

// A copy takes over the settings but not the run-time state. The fader is bound to the object that
// made it, and the copy gets its own material dictionary from the member initialiser; with a
// shared one, destroying either list would empty the other's. OnAwakeEvent builds the rest anew
// for the copy.
LudraScrollViewCommon::LudraScrollViewCommon(const LudraScrollViewCommon& o)
    : Zel::Common::MonoBase(o), IsCellShowAnimation(o.IsCellShowAnimation), ShowAnimationType_(o.ShowAnimationType_),
      _useSoftClip(o._useSoftClip), _isInsertBeginPaddingForSoftness(o._isInsertBeginPaddingForSoftness),
      _isInsertEndPaddingForSoftness(o._isInsertEndPaddingForSoftness), _clipRectTransform(o._clipRectTransform),
      _rootCanvas(o._rootCanvas), _softClipSoftness(o._softClipSoftness), _outOfCellGraphicList(o._outOfCellGraphicList) {}

// The copied references still point at the original's objects until the map swaps them for their
// counterparts in the clone. A new reference field that the copy constructor takes over needs a
// line here too.
void LudraScrollViewCommon::RemapReferences(const engine::CloneMap& map) {
  Zel::Common::MonoBase::RemapReferences(map);
  map.Remap(_clipRectTransform);
  map.Remap(_rootCanvas);
  for (auto& g : _outOfCellGraphicList) map.Remap(g);
}

void LudraScrollViewCommon::OnAwakeEvent(ILudraScrollView* host, engine::ScrollRect* scrollView, bool isCellShowAnimation,
                                         ShowAnimationType showAnimationType) {
  IsCellShowAnimation = isCellShowAnimation;
  ShowAnimationType_ = showAnimationType;
  (void)scrollView;
  // The handle is set up before the soft-clip checks below, because those can return early and a
  // list without soft clip still needs its scrollbar.
  engine::Scrollbar* bar = host ? host->Scrollbar() : nullptr;
  if (bar) {
    // A null or non-image target graphic gives null here; the list then has no fader, and the
    // other events test for that.
    _scrollHandle = dynamic_cast<engine::Image*>(bar->targetGraphic());
    if (_scrollHandle) {
      _scrollHandle->SetColor({1, 1, 1, 0});
      _updateObservableColor = std::make_unique<GraphicAlphaFader>(this, _scrollHandle.get());
    }
    if (host) host->SetScrollbarActive(false);
  }
  if (!_useSoftClip) return;
  if (!_rootCanvas) {
    // The walk starts at this object and goes up, passing nested canvases until one reports itself
    // as the root.
    for (engine::Transform* t = transform(); t; t = t->parent()) {
      auto* c = t->gameObject()->GetComponent<engine::Canvas>();
      if (c && c->isRootCanvas()) {
        _rootCanvas = c;
        break;
      }
    }
    if (!_rootCanvas) {
      engine::Debug::LogError("[LudraScrollViewCommon] the root canvas of the scroll view was not found");
      engine::Debug::LogError("[LudraScrollViewCommon] soft clip is off: the scroll view has no root canvas");
      return;
    }
  }
  // Without a clip rectangle _softClipData stays empty, and that is what makes OnSetTheContents
  // skip the cells.
  if (!_clipRectTransform) return;
  bool vertical = host && host->ScrollDirection() == Direction::Vertical;
  _softClipData = MakeSoftClipData(vertical);
  if (host) {
    // AddPadding covers both ends, so the two calls are alternatives and the end is not padded
    // twice.
    if (_isInsertBeginPaddingForSoftness)
      host->AddPadding(_softClipSoftness);
    else
      host->AddPaddingAtEnd(_softClipSoftness);
  }
  // These graphics belong to no cell and so do not pass through OnSetTheContents; they get their
  // material once, here.
  for (auto& ref : _outOfCellGraphicList) {
    engine::Graphic* g = ref.get();
    if (!g) continue;
    SoftClipMaterialUtility::SoftClip(this, g, _alphaClipMaterialsDic, *_softClipData);
  }
}

// Turns the clip rectangle into fractions of the screen. On a 1000 x 2000 screen a rectangle 400
// wide spans 0.4 in X, and a softness of 10 becomes 0.01 sideways and 0.005 up and down. The
// caller must have checked _clipRectTransform, which is used here without a test.
SoftClipData LudraScrollViewCommon::MakeSoftClipData(bool isVertical) {
  engine::Vector3 c[4];
  _clipRectTransform->GetWorldCorners(c);
  const engine::Camera* cam = _rootCanvas ? _rootCanvas->worldCamera() : nullptr;
  // Corners run clockwise from the bottom left, so 1 is the top left and 3 the bottom right. These
  // two are enough for an upright rectangle.
  engine::Vector2 tl = engine::RectTransformUtility::WorldToScreenPoint(cam, c[1]);
  engine::Vector2 br = engine::RectTransformUtility::WorldToScreenPoint(cam, c[3]);
  // Screen Y grows upwards, so the bottom corner gives the minimum and the height is top minus
  // bottom.
  float x = tl.x, w = br.x - tl.x, y = br.y, h = tl.y - br.y;
  // Both zero means not read yet. Later calls keep dividing by the first resolution read.
  if (_cachedResolutionX == 0 && _cachedResolutionY == 0) {
    _cachedResolutionX = engine::Screen::width();
    _cachedResolutionY = engine::Screen::height();
  }
  const float W = static_cast<float>(_cachedResolutionX), H = static_cast<float>(_cachedResolutionY);
  SoftClipData d;
  d.Direction = isVertical ? SoftClipDirection::Vertical : SoftClipDirection::Horizontal;
  if (W > 0 && H > 0) {  // a screen of no size has no fractions
    d.SoftnessRight = d.SoftnessLeft = _softClipSoftness / W;
    d.SoftnessTop = d.SoftnessBottom = _softClipSoftness / H;
    d.MinX = x / W;
    d.MaxX = (x + w) / W;
    d.MinY = y / H;
    d.MaxY = (y + h) / H;
  }
  return d;
}

void LudraScrollViewCommon::Activate(bool isFirst, ILudraScrollView* host, const std::vector<ILudraScrollViewCell*>& cellList,
                                     bool isScrollMovable, bool isFirstFit) {
  // Hiding happens at activation, ahead of ShowEnumerator, so that cells do not flash at full
  // alpha before their animation starts.
  if (isFirst && IsCellShowAnimation)
    for (ILudraScrollViewCell* cell : cellList)
      if (cell) cell->SetCanvasGroupAlpha(0);
  if (_useSoftClip && host) {
    engine::RectTransform* content = host->ContentRectTransform();
    Direction dir = host->ScrollDirection();
    // Shifts the content by the softness on the first fit: down for a vertical list, right for a
    // horizontal one. Other activations leave the position alone, so a list that is already
    // scrolled does not creep by 10 each time.
    if (content && _isInsertBeginPaddingForSoftness && isFirstFit) {
      engine::Vector2 p = content->anchoredPosition();
      if (dir == Direction::Vertical)
        p.y -= _softClipSoftness;
      else if (dir == Direction::Horizontal)
        p.x += _softClipSoftness;
      content->SetAnchoredPosition(p);
    }
    if (content && _isInsertEndPaddingForSoftness) {
      // With both flags set the content has to hold the softness at each end: a softness of 10
      // grows it by 20, or by 10 when there is no padding at the beginning.
      float grow = _softClipSoftness * (_isInsertBeginPaddingForSoftness ? 2.0f : 1.0f);
      engine::Vector2 s = content->sizeDelta();
      if (dir == Direction::Vertical)
        s.y += grow;
      else if (dir == Direction::Horizontal)
        s.x += grow;
      content->SetSizeDelta(s);
    }
  }
  // The scrollbar hidden at set-up comes back with a list that can scroll, whatever its handle.
  if (host && host->Scrollbar()) host->SetScrollbarActive(isScrollMovable);
}

void LudraScrollViewCommon::OnSetTheContents(ILudraScrollViewCell* cell, int32_t, bool) {
  if (cell && _useSoftClip && _softClipData) cell->SetupSoftClip(_alphaClipMaterialsDic, *_softClipData);
}

// Setting _isScroll lets the first update at rest run the fade-out branch once, which brings the
// handle into its resting state.
void LudraScrollViewCommon::OnEnableEvent() {
  if (_updateObservableColor) _updateObservableColor->SetAlphaFade(0, 0);
  _isScroll = true;
}

void LudraScrollViewCommon::OnUpdateEvent(engine::ScrollRect* scrollView) {
  if (!scrollView) return;
  // The list's own axis: a horizontal list coasting sideways is still moving.
  engine::Vector2 v = scrollView->velocity();
  float speed = scrollView->horizontal() && !scrollView->vertical() ? v.x : v.y;
  // Clearing _isScroll makes the fade request fire once per stop and not on each frame. A finger
  // holding the list still has no speed either, so _isDrag keeps the handle visible until the drag
  // ends.
  if (std::fabs(speed) < 10 && !_isDrag && _isScroll) {
    if (_updateObservableColor) _updateObservableColor->SetAlphaFade(0, 2);
    _isScroll = false;
  }
}

void LudraScrollViewCommon::OnBeginDragEvent(engine::PointerEventData&) {
  _isScroll = true;
  _isDrag = true;
  if (_updateObservableColor) _updateObservableColor->SetAlphaFade(1, 0);
}

void LudraScrollViewCommon::OnEndDragEvent(engine::PointerEventData&) { _isDrag = false; }

// With soft clip the content must exceed the view by more than the softness, since that much of
// its length is padding. For a view of 1000 and a softness of 10, content of 1005 does not scroll
// (995 is below 1000) but 1011 does (1001).
bool LudraScrollViewCommon::IsMovableScroll(const engine::RectTransform* contentRt, const engine::RectTransform* scrollViewRt,
                                            Direction direction) const {
  if (!contentRt || !scrollViewRt) return false;
  engine::Vector2 c = contentRt->sizeDelta();
  engine::Rect r = scrollViewRt->rect();
  switch (direction) {
    case Direction::Vertical: return _useSoftClip ? r.height < c.y - _softClipSoftness : c.y > r.height;
    case Direction::Horizontal: return _useSoftClip ? r.width < c.x - _softClipSoftness : c.x > r.width;
    default: return false;
  }
}

// Builds one sequence holding a fade and a slide for each animated cell. Stepwise cells start at
// index times the delay, so with a delay of 0.05 s the third starts at 0.1 s; otherwise they all
// start at 0.
tw::Sequence LudraScrollViewCommon::RightAnimation(const std::vector<ILudraScrollViewCell*>& cells, bool stepwise) {
  // Stands in when there is no animation manager, so the reveal still runs with default timings.
  static const UiAnimationScrollViewData kDefaults;
  const UiAnimationManager* manager = UiAnimationManager::Instance();
  const UiAnimationScrollViewData& d = manager ? manager->ScrollViewData : kDefaults;
  auto seq = tw::Tweens::NewSequence();
  for (size_t i = 0; i < cells.size(); ++i) {
    ILudraScrollViewCell* cell = cells[i];
    if (!cell) continue;
    // Activation hid every cell and only the animated ones are revealed: a cell that does not
    // animate (a ceiling-fit list's trailing empty cell) stays as it is, hidden.
    if (!cell->IsCellShowAnimation()) continue;
    // Every cell takes its slot in the stepwise order, animated or not.
    float at = stepwise ? d.StepwiseRightAnimDelayTime * static_cast<float>(i) : 0.0f;
    cell->SetCanvasGroupAlpha(0);
    auto* object = dynamic_cast<engine::Object*>(cell);
    // The tween may outlive the cell, and a raw interface pointer cannot tell. The reference turns
    // false once the object is destroyed; a cell that is no engine object has nothing to check and
    // is used directly.
    engine::Ref<engine::Object> alive(object);
    seq.Insert(at, tw::FromTo(
                       0.0f, 1.0f,
                       [cell, object, alive](float a) {
                         if (!object || alive) cell->SetCanvasGroupAlpha(a);
                       },
                       stepwise ? d.StepwiseRightAnimTime : d.RightAnimFadeTime)
                       .SetEase(stepwise ? d.StepwiseRightAnimFadeCurve : d.RightAnimFadeCurve));
    engine::Ref<engine::Transform> rt(cell->Transform());
    if (rt) {
      engine::Vector3 p = rt->localPosition();
      float from = stepwise ? d.StepwiseRightAnimFirstPositionX : d.RightAnimFirstPositionX;
      // The start position is applied now and not by the tween, because a delayed cell would
      // otherwise sit at its final place until its turn.
      p.x = from;
      rt->SetLocalPosition(p);
      seq.Insert(at, tw::FromTo(
                         from, 0.0f,
                         [rt](float x) {
                           if (!rt) return;
                           // The position is read again at each step so that only X is written and
                           // a change of Y or Z made meanwhile survives.
                           engine::Vector3 q = rt->localPosition();
                           q.x = x;
                           rt->SetLocalPosition(q);
                         },
                         stepwise ? d.StepwiseRightAnimTime : d.RightAnimTime)
                         .SetEase(stepwise ? d.StepwiseRightAnimMoveCurve : d.RightAnimMoveCurve));
    }
  }
  return seq;
}

// The list is taken by value so that the coroutine owns its copy; a reference could dangle if the
// caller's vector went away before the body ran.
engine::Steps LudraScrollViewCommon::ShowEnumerator(std::vector<ILudraScrollViewCell*> cellList) {
  if (!IsCellShowAnimation) co_return;
  if (ShowAnimationType_ != ShowAnimationType::RightAnimation && ShowAnimationType_ != ShowAnimationType::StepwiseRightAnimation)
    co_return;
  tw::Sequence seq = RightAnimation(cellList, ShowAnimationType_ == ShowAnimationType::StepwiseRightAnimation);
  // Testing IsActive as well ends the wait when the sequence is stopped before it completes.
  engine::WaitWhile wait{[seq] { return seq.IsActive() && !seq.IsComplete(); }};
  co_yield wait;
}

void LudraScrollViewCommon::OnDestroy() {
  // The list's materials go with it; graphics still drawing with one keep it alive.
  _alphaClipMaterialsDic->clear();
  Zel::Common::MonoBase::OnDestroy();
}

}  // namespace Ludra::ScrollView
