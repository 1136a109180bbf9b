/*
 * Adds a badge to the item icon and builds the icon's whole tree in code. Registration stores the
 * builder under PrefabPath; each instance then needs Initialize, which resets the item icon,
 * labels the badge and hides it, before SetNotiIconActive decides whether it shows. The badge is
 * optional to the methods here: without one the setter does nothing and the dump says so.
 */
#include "client/screens/common/icons/noti_item_icon.h"

#include "client/core/log/localization.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"

namespace Ludra {

void NotiItemIcon::RemapReferences(const engine::CloneMap& map) {
  ItemIcon::RemapReferences(map);
  // The copy constructor copies the reference as it is, so a clone first points at the badge of
  // its source. Without this step, switching the clone's badge would switch the source's instead.
  map.Remap(_notiIconView);
}

void NotiItemIcon::Initialize() {
  ItemIcon::Initialize();
  if (NotiView* noti = _notiIconView.get()) {
    // The label is fetched at this moment, so a localisation table loaded later does not change it
    // until Initialize runs again.
    noti->SetText(Localization::Get(NotiLabelKey));
    noti->SetNotiActive(false);
  }
}

void NotiItemIcon::SetNotiIconActive(bool active) {
  if (NotiView* noti = _notiIconView.get()) noti->SetNotiActive(active);
}

std::string NotiItemIcon::DumpState() const {
  if (!_notiIconView) return "NotiItemIcon(no badge)";
  return std::string("NotiItemIcon(badge=") + (IsNotiIconActive() ? "on" : "off") + " text=\"" + _notiIconView->Text() + "\")";
}

namespace {

// Position and size are relative to the parent; a null parent makes a root.
engine::GameObject* Rect(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  return g;
}

engine::GameObject* BuildNotiItemIcon() {
  const engine::Vector2 full{IconBase::INIT_SIZE, IconBase::INIT_SIZE};
  engine::GameObject* root = Rect(NotiItemIcon::PrefabPath, nullptr, {}, full);
  auto* icon = root->AddComponent<NotiItemIcon>();
  engine::GameObject* button = Rect("Button", root->transform(), {}, full);
  // The button's own image is fully transparent: the pictures below supply what is seen, while the
  // button still has a graphic covering the full icon.
  button->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
  icon->iconButton = button->AddComponent<LudraColorTintButton>();
  // Everything drawn over the icon hangs under its button: a tap on any face, the count or the
  // badge reaches the button instead of stopping at the picture lying over it.
  engine::Transform* face = button->transform();
  icon->iconBaseImage = Rect("Base", face, {}, full)->AddComponent<LudraImageCustom>();
  icon->iconImage = Rect("Image", face, {}, full)->AddComponent<LudraImageCustom>();
  icon->frameImage = Rect("Frame", face, {}, full)->AddComponent<LudraImageCustom>();
  icon->selectFreame = Rect("Select", face, {}, full)->AddComponent<LudraImageCustom>();
  icon->selectFreame->gameObject()->SetActive(false);
  icon->grayoutMask = Rect("Grayout", face, {}, full);
  icon->grayoutMask->SetActive(false);
  icon->countText = Rect("Count", face, {30, -55}, {90, 30})->AddComponent<LudraTextMeshProText>();
  // The limit text is left on here, as is the badge further down; Initialize hides both.
  icon->limitTimeText = Rect("Limit", face, {0, -80}, {150, 24})->AddComponent<LudraTextMeshProText>();
  icon->timeLimitedImage = Rect("TimeLimited", face, {-50, 55}, {50, 30});
  icon->timeLimitedImage->SetActive(false);
  // The badge: its background widens with the text, the light pulses behind it.
  engine::GameObject* badge = Rect("NotiIconView", face, {60, 60}, {60, 40});
  auto* noti = badge->AddComponent<NotiView>();
  // At 85 by 44 the light is 25 wider and 4 taller than the 60 by 40 background, so it shows
  // around the edges. It is made first so that it lies behind.
  noti->_backgroundLightImage = Rect("BackgroundLight", badge->transform(), {}, {85, 44})->rectTransform();
  noti->_backgroundImage = Rect("Background", badge->transform(), {}, {60, 40})->rectTransform();
  noti->_numberText = Rect("Text", badge->transform(), {}, {60, 40})->AddComponent<engine::RichText>();
  icon->_notiIconView = noti;
  return root;
}

}  // namespace

void RegisterNotiItemIconTemplate() {
  engine::Templates::Register(NotiItemIcon::PrefabPath, BuildNotiItemIcon);
  // Lets the UI tree dump print DumpState for each such icon, for example NotiItemIcon(badge=on
  // text="NEW").
  engine::RegisterComponentDescriber<NotiItemIcon>([](const NotiItemIcon& i) { return i.DumpState(); });
}

}  // namespace Ludra
