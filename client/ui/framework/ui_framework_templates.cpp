/*
 * Builds the framework's managers, storing objects and small text helpers as object trees in code,
 * and registers the builders under template names. A builder makes its root, adds the component
 * that owns the tree, and then stores the children it made in that component's fields, so the
 * fields are set by the time the root is returned. The game's modal manager extends the tree of
 * the shared modal builder and finds part of it by child name. RegisterUiFrameworkTemplates ties
 * this together: sorting layers come first because the builders name them, then shaders and
 * templates, and last the describers that turn live components into short dump strings.
 */
#include "client/ui/framework/ui_framework_templates.h"

#include <sstream>

#include "client/core/device/canvas_screen_fit.h"
#include "client/ui/framework/popup/zel_modal.h"
#include "client/ui/framework/popup/zel_popup_base.h"
#include "client/ui/framework/popup/zel_popup_storing_object.h"
#include "client/ui/framework/image/zel_dicing_image.h"
#include "client/ui/framework/image/zel_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/scroll/scroll_utilities.h"
#include "client/ui/framework/scroll/zel_scroll_rect_base.h"
#include "client/ui/framework/scroll/soft_clip_material.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/text/ruby_text.h"
#include "client/ui/framework/text/vertical_text.h"
#include "client/ui/framework/widgets/tap_slide_effect.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"

namespace Zel::UI {
namespace {

// Builds a modal manager's tree: the manager on the root, a full-screen overlay canvas on the
// "Modal" sorting layer holding the shared layer, and the modal camera.
template <class M>
engine::GameObject* BuildModalManagerTree(const std::string& name) {
  // M must have the fields modalCamera and modalLayer; both are set here, so a manager type with
  // other names will not compile.
  engine::GameObject* root = engine::GameObject::Create(name);
  auto* m = root->AddComponent<M>();
  engine::GameObject* cam = engine::GameObject::Create("ModalCamera", root->transform());
  m->modalCamera = cam->AddComponent<engine::Camera>();
  // BuildLudraModalManager looks this child up by the name "ModalCanvas", so the two strings must
  // change together.
  engine::GameObject* canvasObj = engine::GameObject::CreateUI("ModalCanvas", root->transform());
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->SetSortingLayerName("Modal");
  Ludra::CanvasScreenFit::Add(canvasObj);
  canvasObj->AddComponent<engine::GraphicRaycaster>();
  // The layer is created under the canvas object, so it is drawn and sorted with the "Modal"
  // canvas.
  m->modalLayer = Popup::Zel_ModalLayerBase::CreateModalLayer(canvasObj->transform());
  return root;
}

// The framework's own storing object has just a camera; unlike the game's one below, it has no
// backdrop canvas.
engine::GameObject* BuildFrameworkStoringObject() {
  engine::GameObject* root = engine::GameObject::Create("Zel_PopupStoringObject");
  auto* s = root->AddComponent<Popup::Zel_PopupStoringObject>();
  engine::GameObject* cam = engine::GameObject::Create("PopupCamera", root->transform());
  s->popupCamera = cam->AddComponent<engine::Camera>();
  return root;
}

// The shared builder returns just the root, so the manager and its canvas are fetched from the
// tree again before the game's second canvas is added.
engine::GameObject* BuildLudraModalManager() {
  engine::GameObject* root = BuildModalManagerTree<Ludra::LudraModalManager>(Ludra::LudraModalManager::kPrefabPath);
  auto* m = root->GetComponent<Ludra::LudraModalManager>();
  engine::Canvas* canvas = root->transform()->Find("ModalCanvas")->GetComponent<engine::Canvas>();
  // Changes the shared canvas to be drawn through a camera. No camera is assigned here, neither to
  // this canvas nor to the one below the popups.
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  m->_modalCanvas = canvas;
  // The layer of the kinds that block the screens only (sorting set when the manager starts).
  engine::GameObject* belowObj = engine::GameObject::CreateUI("BelowPopupsModalCanvas", root->transform());
  auto* below = belowObj->AddComponent<engine::Canvas>();
  below->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  // Being on "Popup" and not "Modal" is what lets this canvas lie among the popups: the sorting
  // order then decides which canvases of that layer it covers.
  below->SetSortingLayerName("Popup");
  below->SetSortingOrder(Ludra::LudraModalManager::kBelowPopupsSortingOrder);
  belowObj->AddComponent<engine::GraphicRaycaster>();
  m->_belowPopupsModalCanvas = below;
  // A second, separate layer object: blocking through it leaves the state of the layer on
  // "ModalCanvas" alone.
  m->_belowPopupsModalLayer = Popup::Zel_ModalLayerBase::CreateModalLayer(belowObj->transform());
  return root;
}

// The game's storing object: the backdrop is a black full-screen image on its own canvas,
// hidden (alpha 0, inactive) until the first popup arrives.
engine::GameObject* BuildLudraStoringObject() {
  engine::GameObject* root = engine::GameObject::Create(Ludra::LudraPopupStoringObject::PREFAB_PATH_NAME);
  auto* s = root->AddComponent<Ludra::LudraPopupStoringObject>();
  engine::GameObject* black = engine::GameObject::CreateUI("BlackImage", root->transform());
  auto* canvas = black->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  Ludra::CanvasScreenFit::Add(black);
  // The group fades the backdrop as a whole, so the image's own colour never needs to change.
  auto* group = black->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  engine::GameObject* image = engine::GameObject::CreateUI("Image", black->transform());
  // The image has no size of its own; it follows the canvas object, which the screen fit handles.
  engine::RectTransformUtility::StretchToParent(image->rectTransform());
  auto* img = image->AddComponent<engine::Image>();
  // The image's alpha is multiplied by the group's: at group alpha 1 the backdrop darkens by 0.6,
  // at 0.5 by 0.3.
  img->SetColor({0, 0, 0, 0.6f});
  // The backdrop is for show: with raycasts off, this image does not take touches.
  img->SetRaycastTarget(false);
  // Whoever shows the backdrop must both activate this object and raise the group's alpha; either
  // one alone leaves it invisible.
  black->SetActive(false);
  s->_blackImageCanvas = canvas;
  s->_blackImageCanvasGroup = group;
  return root;
}

// Each describer gets a live component by const reference and returns text for a dump. Optional
// parts are added only when they apply, so a missing word in a dump also tells something.
void RegisterDescribers() {
  using namespace Popup;
  // A temporary popup with order 5 ends in "order=5 temporary)"; for other instance modes the last
  // word is left out.
  engine::RegisterComponentDescriber<Zel_PopupBase>([](const Zel_PopupBase& p) {
    std::ostringstream o;
    o << "Popup(state=" << PopupStateName(p.CurrentState()) << " order=" << p.SortingOrder()
      << (p.InstanceMode() == PopupInstanceExistanceMode::Temporary ? " temporary" : "") << ")";
    return o.str();
  });
  engine::RegisterComponentDescriber<ImageUI::Zel_ImageCustomBase>([](const ImageUI::Zel_ImageCustomBase& im) {
    std::ostringstream o;
    o << "ImageCustom(sprite=\"" << im.SpriteName() << "\"";
    // The container may be null, and then its part is dropped. An image with sprite "a", no
    // container and a load under way reads ImageCustom(sprite="a" loading).
    if (auto* c = im.SpriteContainer()) o << " container=\"" << c->name() << "\"";
    if (im.IsImageLoading()) o << " loading";
    if (im.IsFirstLoading()) o << " first-view";
    o << ")";
    return o.str();
  });
  engine::RegisterComponentDescriber<Dicing::Zel_DicingImageBase>(
      [](const Dicing::Zel_DicingImageBase& d) { return "DicingImage(pattern=\"" + d.Pattern() + "\")"; });
  engine::RegisterComponentDescriber<ScrollView::Zel_ScrollRectBaseBase>(
      [](const ScrollView::Zel_ScrollRectBaseBase& v) { return v.DumpState(); });
  engine::RegisterComponentDescriber<ScrollView::Zel_CellsTouchBaseBase>(
      [](const ScrollView::Zel_CellsTouchBaseBase& v) { return v.DumpState(); });
  // "blocking" stands for an active modal, "open" for an inactive one.
  engine::RegisterComponentDescriber<Zel_ModalLayerBase>(
      [](const Zel_ModalLayerBase& l) { return std::string("ModalLayer(") + (l.IsActiveModal() ? "blocking" : "open") + ")"; });
  engine::RegisterComponentDescriber<Ludra::TapSlideEffect>([](const Ludra::TapSlideEffect& t) { return t.DumpState(); });
}

}  // namespace

void RegisterUiFrameworkTemplates() {
  // The game's sorting layers, drawn in this order: the out-game celebration effects lie above
  // every popup (the log-in bonus plays one over its own popup), below the modal layer and the
  // tap effect.
  engine::SortingLayer::SetLayers({"Default", "Popup", "FrontPopup", "OutGameEffect", "Modal", "Front"});
  Ludra::ScrollView::SoftClipMaterialUtility::RegisterShaders();
  // The name is given twice: as the key of the template and as the name of the root that the
  // shared builder creates.
  engine::Templates::Register("Zel_Modal", [] { return BuildModalManagerTree<Popup::Zel_ModalManager>("Zel_Modal"); });
  engine::Templates::Register("Zel_PopupStoringObject", BuildFrameworkStoringObject);
  engine::Templates::Register(Ludra::LudraModalManager::kPrefabPath, BuildLudraModalManager);
  engine::Templates::Register(Ludra::LudraPopupStoringObject::PREFAB_PATH_NAME, BuildLudraStoringObject);
  // FrameAnimation::Start reads its times and curves from this manager's PopupData and falls back
  // to default data when there is no instance.
  engine::Templates::Register("UiAnimationManager", [] {
    engine::GameObject* root = engine::GameObject::Create("UiAnimationManager");
    root->AddComponent<Ludra::UiAnimationManager>();
    return root;
  });
  Ludra::RegisterTapSlideEffectTemplates();
  Ludra::RegisterSimplePopupTemplate();
  RegisterDummyPickerTemplates();
  // The vertical texts' table: marks that stay upright; no offsets.
  engine::Templates::Register(Ludra::LudraVerticalTextMeshPro::OffsetPrefabPath, [] {
    engine::GameObject* root = engine::GameObject::Create(Ludra::LudraVerticalTextMeshPro::OffsetPrefabPath);
    auto* offset = root->AddComponent<Ludra::LudraVerticalTextOffset>();
    // The brackets and marks are the full-width Japanese forms, compared as single UTF-16 units;
    // an ASCII "(" is not in the table.
    offset->_nonRotatableCharacters = {u'ー', u'〜', u'…', u'「', u'」', u'（', u'）'};
    return root;
  });
  // A ruby view: a small text raised 12 units above the point it is placed at.
  engine::Templates::Register(Ludra::RubyView::kTemplatePath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(Ludra::RubyView::kTemplatePath);
    auto* view = root->AddComponent<Ludra::RubyView>();
    view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* text = engine::GameObject::CreateUI("Text", root->transform());
    // With a centred pivot the 24-unit-high box, raised by 12, has its lower edge on the view's
    // own point (12 - 24 / 2 = 0). A change of the height therefore calls for a change of the
    // offset.
    text->rectTransform()->SetSizeDelta({200, 24});
    text->rectTransform()->SetAnchoredPosition({0, 12});
    view->_text = text->AddComponent<engine::Text>();
    // The small text must not catch touches meant for what lies under it.
    view->_text.get()->SetRaycastTarget(false);
    return root;
  });
  RegisterDescribers();
}

}  // namespace Zel::UI
