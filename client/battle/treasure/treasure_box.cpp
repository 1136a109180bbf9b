/*
 * Builds the treasure box widget and runs its animations: the presenter moves and fades the parts
 * that the view on the same game object holds. Initialize comes before an opening, because it
 * resets the look and starts loading the burst templates, or leaves that to OnEnable while the box
 * is hidden. OpenSequence hands back a timeline that makes the burst part way through, so the
 * template should have arrived by then; otherwise an error is logged and the item still appears.
 * The golden glow runs on three endless tweens kept as members, which last until StopEffect or
 * OnDestroy kills them.
 */
#include "client/battle/treasure/treasure_box.h"

#include "client/core/log/debug_log.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace tw = engine::tween;

namespace {

constexpr int kTreasureBoxUiLayer = 5;

// Ignores a null graphic, so callers pass view parts without testing them first. The colour
// channels stay as they are.
void TreasureBoxSetAlpha(engine::Graphic* g, float a) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

// Walks the whole subtree, because a burst's children carry layers of their own.
void TreasureBoxSetLayer(engine::Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) TreasureBoxSetLayer(t->GetChild(i), layer);
}

}  // namespace

// An unknown kind gives an empty name, which SwitchTreasureBox takes as "keep the present sprite".
std::string TreasureBoxView::BoxSpriteName(TreasureBoxType type) {
  switch (type) {
    case TreasureBoxType::Wooden: return "treasure_box_wooden";
    case TreasureBoxType::Silver: return "treasure_box_silver";
    case TreasureBoxType::Golden: return "treasure_box_golden";
    default: return {};
  }
}

// Makes the objects and links the presenter to its view, but does not initialise the box: the
// caller still has to call Initialize, or no burst template is ever requested.
TreasureBoxPresenter* TreasureBoxPresenter::Build(engine::Transform* parent) {
  using PopupLayout::MakeRect;
  engine::GameObject* root = MakeRect("TreasureBox", parent, {}, {110, 110});
  auto* view = root->AddComponent<TreasureBoxView>();
  view->_rootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->_itemIconLoader = CreateItemIconLoaderFromTemplates(root->transform());
  view->_boxImage = MakeRect("Box", root->transform(), {}, {110, 110})->AddComponent<LudraImageCustom>();
  view->_glowImage = MakeRect("Glow", root->transform(), {}, {150, 150})->AddComponent<LudraImageCustom>();
  engine::GameObject* icon = MakeRect("IconCanvas", root->transform(), {}, {100, 100});
  view->_iconCanvasGroup = icon->AddComponent<engine::CanvasGroup>();
  view->_iconRoot = MakeRect("IconRoot", icon->transform(), {}, {100, 100})->rectTransform();
  view->_itemFrameImage = MakeRect("ItemFrame", root->transform(), {}, {110, 110})->AddComponent<engine::Image>();
  view->_gotMarkImage = MakeRect("GotMark", root->transform(), {40, 40}, {40, 40})->AddComponent<engine::Image>();
  auto* box = root->AddComponent<TreasureBoxPresenter>();
  box->_view = view;
  return box;
}

void TreasureBoxPresenter::Initialize(IconBase::IconSize size) {
  ResetAnimation();
  // Scales the widget's root, so box, glow, icon and frame shrink or grow together.
  transform()->SetLocalScale(engine::Vector3::one() * IconBase::GetIconSizeScale(size));
  if (_view) {
    TreasureBoxSetAlpha(_view->_glowImage.get(), 0.0f);
    if (_view->_gotMarkImage) _view->_gotMarkImage->gameObject()->SetActive(false);
    if (_view->_itemFrameImage) _view->_itemFrameImage->gameObject()->SetActive(false);
  }
  // A box made under a hidden object (a list's cells before they show) cannot run the load yet:
  // it starts once the box is shown.
  if (gameObject()->activeInHierarchy()) {
    // Drops a wait left by an earlier call on the hidden box; otherwise the next OnEnable would
    // start a second load.
    effectsPending_ = false;
    StartCoroutine(LoadEffects());
  } else {
    effectsPending_ = true;
  }
  Model = std::make_shared<TreasureBoxModel>();
}

// Starts the load that Initialize put off. The flag is lowered first, so hiding and showing the
// box again does not repeat it.
void TreasureBoxPresenter::OnEnable() {
  if (!effectsPending_) return;
  effectsPending_ = false;
  StartCoroutine(LoadEffects());
}

engine::Steps TreasureBoxPresenter::LoadEffects() {
  // One template after another, each requested once the previous one has arrived.
  struct Entry {
    RarityColor color;
    // A pointer to the view's field, which lets one loop fill three different slots.
    engine::Ref<engine::GameObject> TreasureBoxView::*slot;
  };
  // The colour names are not the box kinds: the silver burst belongs to the wooden box, the gold
  // one to the silver box and the rainbow one to the golden box, as CreateDropItemEffect pairs
  // them.
  static constexpr Entry kEntries[] = {{RarityColor::Silver, &TreasureBoxView::_commonEffect},
                                       {RarityColor::Gold, &TreasureBoxView::_rareEffect},
                                       {RarityColor::Rainbow, &TreasureBoxView::_superRareEffect}};
  for (const Entry& e : kEntries) {
    // The view can go away during the frames spent waiting, so it is tested again before each
    // request.
    if (!_view) co_return;
    // Shared with the callback, which may still run after this coroutine and its locals are gone.
    auto arrived = std::make_shared<bool>(false);
    engine::Ref<TreasureBoxView> view = _view;
    const std::string key = ResourcePathUtility::GetDropItemPrefabName(e.color, true);
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
        key, gameObject(), [view, slot = e.slot, arrived, key](engine::GameObject* go) {
          *arrived = true;
          // A failed load counts as arrived too. It is logged, its slot becomes null and the loop
          // moves on to the next template instead of waiting forever.
          if (!go) Zel::Common::DebugLog::LogError("TreasureBox: no burst template " + key);
          if (view) (*view).*slot = go;
        });
    while (!*arrived) co_yield engine::NextFrame{};
  }
}

// Stays false after a failed load, since that slot remains null; a caller that waits for it needs
// a bound.
bool TreasureBoxPresenter::IsEffectLoaded() const {
  return _view && _view->_commonEffect && _view->_rareEffect && _view->_superRareEffect;
}

// Does not open or reset anything. Choosing Golden again restarts the glow, and any other value,
// known or not, ends it.
void TreasureBoxPresenter::SwitchTreasureBox(TreasureBoxType type) {
  if (!_view) return;
  std::string sprite = TreasureBoxView::BoxSpriteName(type);
  if (!sprite.empty() && _view->_boxImage) _view->_boxImage->SetSpriteName(sprite);
  if (type == TreasureBoxType::Golden) {
    if (_view->_glowImage) _view->_glowImage->SetSpriteName(TreasureBoxView::GlowSpriteName);
    ShowEffect();
  } else {
    StopEffect();
  }
}

void TreasureBoxPresenter::ShowEffect() {
  // Ends a glow already running. Without this a second call would overwrite the handles, and the
  // old endless tweens could no longer be killed.
  StopEffect();
  if (!_view || !_view->_glowImage) return;
  engine::Transform* glow = _view->_glowImage->transform();
  // The fade below starts from the present alpha, so the glow is made opaque first and then swings
  // between 1 and 0.8.
  TreasureBoxSetAlpha(_view->_glowImage.get(), 1.0f);
  glowScale_ = tw::Scale(glow, engine::Vector3{0.9f, 0.9f, 1.0f}, 1.0f).SetLoops(-1, tw::LoopType::Yoyo);
  glowFade_ = tw::Fade(_view->_glowImage.get(), 0.8f, 1.0f).SetLoops(-1, tw::LoopType::Yoyo);
  // The rotation callback repeats for as long as the glow runs, so it holds a checked reference
  // instead of the raw pointer.
  engine::Ref<engine::Transform> glowRef(glow);
  // Turns one degree every 0.1 s: ten degrees a second, a full turn in 36 seconds.
  glowRotate_ = tw::Tweens::NewSequence()
                    .AppendInterval(0.1f)
                    .AppendCallback([glowRef] {
                      if (!glowRef) return;
                      engine::Vector3 e = glowRef->localEulerAngles();
                      glowRef->SetLocalEulerAngles({e.x, e.y, e.z - 1.0f});
                    })
                    .SetLoops(-1);
}

void TreasureBoxPresenter::StopEffect() {
  glowScale_.Kill();
  glowFade_.Kill();
  glowRotate_.Kill();
  if (_view) TreasureBoxSetAlpha(_view->_glowImage.get(), 0.0f);
}

// Returns to the closed look: opaque box, no icon, icon root at half size. The ways of opening
// that call this do so first and then set their own alpha and scale, which it would otherwise
// undo. Frame, glow and got mark are left alone.
void TreasureBoxPresenter::ResetAnimation() {
  if (!_view) return;
  TreasureBoxSetAlpha(_view->_boxImage.get(), 1.0f);
  if (_view->_iconRoot) _view->_iconRoot->SetLocalScale(engine::Vector3::one() * 0.5f);
  // Destroyed at once, not at the end of the frame, because the callers may add the new icon to
  // the same root straight away.
  if (_view->_itemIcon) engine::Object::DestroyImmediate(_view->_itemIcon->gameObject());
  _view->_itemIcon = nullptr;
}

// Does not remove an earlier icon, so callers empty the icon root first. Without a loader or root
// no icon is made.
void TreasureBoxPresenter::CreateItemIcon(const ItemIconData& data) {
  if (!_view || !_view->_iconRoot || !_view->_itemIconLoader) return;
  IconBase* icon = _view->_itemIconLoader->CreateIcon(_view->_iconRoot.get(), data, false);
  _view->_itemIcon = icon;
  if (icon) icon->transform()->SetAsFirstSibling();
}

// Prepares the start state at once and returns the timeline. It changes neither the box sprite nor
// the glow, so the kind has to be chosen with SwitchTreasureBox; `type` here picks the burst.
// Without a view the sequence is empty.
tw::Sequence TreasureBoxPresenter::OpenSequence(const ItemIconData& data, TreasureBoxType type, const std::string& /*openSe*/,
                                                engine::Transform* effectRoot) {
  ResetAnimation();
  CreateItemIcon(data);
  tw::Sequence s = tw::Tweens::NewSequence();
  if (!_view) return s;
  TreasureBoxView& v = *_view;
  // Hidden through the canvas group while the icon root already has full size, so the icon appears
  // by fading and moving, not by growing.
  if (v._iconCanvasGroup) v._iconCanvasGroup->SetAlpha(0.0f);
  if (v._iconRoot) v._iconRoot->SetLocalScale(engine::Vector3::one());
  if (v._itemFrameImage) {
    v._itemFrameImage->gameObject()->SetActive(true);
    TreasureBoxSetAlpha(v._itemFrameImage.get(), 0.0f);
  }
  auto* iconRect = v._iconCanvasGroup ? v._iconCanvasGroup->gameObject()->rectTransform() : nullptr;
  auto* frameRect = v._itemFrameImage ? v._itemFrameImage->gameObject()->rectTransform() : nullptr;
  if (iconRect) iconRect->SetAnchoredPosition({0, IconStartY});
  if (frameRect) frameRect->SetAnchoredPosition({0, IconStartY});
  if (v._boxImage) {
    engine::Transform* box = v._boxImage->transform();
    // Shrinks to 0.85 until 0.2 s, then swells to 1.2 until 0.4 s. The fade overlaps the swelling,
    // from 0.36 s to 0.36 + 0.24 = 0.60 s.
    s.Append(tw::Scale(box, 0.85f, 0.2f));
    s.Append(tw::Scale(box, 1.2f, 0.2f));
    s.Insert(0.36f, tw::Fade(v._boxImage.get(), 0.0f, 0.24f));
  }
  // Icon and frame fade in and travel from IconStartY to 0 together, from 0.34 s to 0.34 + 0.26 =
  // 0.60 s, ending with the box's fade.
  if (v._iconCanvasGroup) s.Insert(0.34f, tw::Fade(v._iconCanvasGroup.get(), 1.0f, 0.26f));
  if (v._itemFrameImage) s.Insert(0.34f, tw::Fade(v._itemFrameImage.get(), 1.0f, 0.26f));
  if (iconRect) s.Insert(0.34f, tw::AnchorPosY(iconRect, 0.0f, 0.26f));
  if (frameRect) s.Insert(0.34f, tw::AnchorPosY(frameRect, 0.0f, 0.26f));
  // The presenter or the effect root may be destroyed before the callback fires, so neither is
  // captured as a raw pointer.
  engine::Ref<TreasureBoxPresenter> self(this);
  engine::Ref<engine::Transform> root(effectRoot);
  bool hasRoot = effectRoot != nullptr;
  s.InsertCallback(0.25f, [self, type, root, hasRoot] {
    if (self) self->CreateDropItemEffect(type, hasRoot ? root.get() : nullptr);
  });
  return s;
}

// The angles are absolute, so the middle turn covers 60 degrees in the same 0.1 s and runs twice
// as fast as the other two.
tw::Sequence TreasureBoxPresenter::UnopenSequence() {
  tw::Sequence s = tw::Tweens::NewSequence();
  if (!_view || !_view->_boxImage) return s;
  engine::Transform* box = _view->_boxImage->transform();
  s.Append(tw::LocalRotate(box, {0, 0, -30.0f}, 0.1f));
  s.Append(tw::LocalRotate(box, {0, 0, 30.0f}, 0.1f));
  s.Append(tw::LocalRotate(box, {0, 0, 0.0f}, 0.1f));
  return s;
}

void TreasureBoxPresenter::DefaultOpen(const ItemIconData& data, TreasureBoxType type, bool showGotMark) {
  ResetAnimation();
  if (!_view) return;
  // Has to follow ResetAnimation, which has just made the box opaque again.
  TreasureBoxSetAlpha(_view->_boxImage.get(), 0.0f);
  if (_view->_iconRoot) _view->_iconRoot->SetLocalScale(engine::Vector3::one());
  CreateItemIcon(data);
  // The box is transparent by now, so what can be seen of the kind is the golden glow.
  SwitchTreasureBox(type);
  if (_view->_gotMarkImage) _view->_gotMarkImage->gameObject()->SetActive(showGotMark);
}

// Replaces the icon and hides the box but, unlike DefaultOpen, leaves sprite, glow and got mark as
// they are. The children are removed from the last to the first, because destroying one at once
// shifts those after it.
void TreasureBoxPresenter::OpenItemIcon(const ItemIconData& data) {
  if (!_view) return;
  if (_view->_iconRoot)
    for (int i = _view->_iconRoot->childCount() - 1; i >= 0; --i)
      engine::Object::DestroyImmediate(_view->_iconRoot->GetChild(i)->gameObject());
  _view->_itemIcon = nullptr;
  TreasureBoxSetAlpha(_view->_boxImage.get(), 0.0f);
  if (_view->_iconRoot) _view->_iconRoot->SetLocalScale(engine::Vector3::one());
  CreateItemIcon(data);
}

engine::GameObject* TreasureBoxPresenter::CreateDropItemEffect(TreasureBoxType type, engine::Transform* effectRoot) {
  if (!_view) return nullptr;
  engine::GameObject* prefab = nullptr;
  switch (type) {
    case TreasureBoxType::Wooden: prefab = _view->_commonEffect.get(); break;
    case TreasureBoxType::Silver: prefab = _view->_rareEffect.get(); break;
    case TreasureBoxType::Golden: prefab = _view->_superRareEffect.get(); break;
    default: break;
  }
  // Reached for an unknown kind as well as for a template that has not arrived or failed to load.
  if (!prefab) {
    Zel::Common::DebugLog::LogError("TreasureBox: no burst for box kind " + std::to_string(static_cast<int32_t>(type)), this);
    return nullptr;
  }
  engine::GameObject* burst = engine::Instantiate(prefab, effectRoot);
  if (!burst) return nullptr;
  TreasureBoxSetLayer(burst->transform(), kTreasureBoxUiLayer);
  // Adds the canvas's order plus one to each renderer: on a canvas of order 10 they all rise by
  // 11, which lifts them above it and keeps their order among themselves.
  int order = 1;
  if (_view->_boxImage)
    if (auto* canvas = _view->_boxImage->GetComponentInParent<engine::Canvas>()) order += canvas->sortingOrder();
  for (auto* particles : burst->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) particles->sortingOrder += order;
  // Uses the world position, since the burst hangs under the effect root and not under the box.
  if (_view->_boxImage) burst->transform()->SetPosition(_view->_boxImage->transform()->position());
  // The returned object lives just this long, so a caller must not keep the plain pointer.
  engine::Object::Destroy(burst, BurstDestroySeconds);
  return burst;
}

// Endless tweens do not finish by themselves, so they end here with the box. The glow's alpha no
// longer matters.
void TreasureBoxPresenter::OnDestroy() {
  glowScale_.Kill();
  glowFade_.Kill();
  glowRotate_.Kill();
}

}  // namespace Ludra
