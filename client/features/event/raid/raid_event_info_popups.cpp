/*
 * Builds and runs the raid's logo view, its information popup and the notice popup. The logo view
 * keeps only the raid id; a click fetches the raid and passes it to OpenFor, which fills the popup
 * before opening it. View and popup load their banner through the same LoadRaidEventLogo. The
 * notice popup keeps its state only in the look and interactability of its buttons. The templates
 * registered at the end create the objects that the popup members refer to.
 */
#include "client/features/event/raid/raid_event_info_popups.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/event_master.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

std::string LoadRaidEventLogo(LudraImageCustom* logo, const MasterRaidEvent& raid) {
  // Without a banner the image is left untouched and the empty result tells the caller that
  // nothing was requested.
  if (raid.raid_event_top_banner.empty()) return "";
  const std::string path = ResourcePathUtility::GetRaidTopBannerPath(raid.raid_event_top_banner);
  if (logo) logo->LoadAsset(path);
  // The path is returned even when there was no image to load it into.
  return path;
}

// ---- the information popup ----

void RaidEventEventInfoPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_logo);
  map.Remap(_limit);
  map.Remap(_description);
}

// The click listener checks its reference first, so it does nothing if the popup has been
// destroyed.
void RaidEventEventInfoPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<RaidEventEventInfoPopup> self(this);
  if (_okButton)
    _okButton->AddClickListener([self] {
      if (self) self->Close();
    });
}

void RaidEventEventInfoPopup::Initialized(const MasterRaidEvent& raid) {
  logoPath_ = LoadRaidEventLogo(_logo.get(), raid);
  // The localized text serves as the pattern for ToString, so each language sets its own date
  // layout.
  if (_limit) _limit->SetText(raid.EndDateTime().ToString(Localization::Get(LimitFormatKey)));
  if (_description) _description->SetText(Zel::Common::StringUtility::ConvertNewLine(raid.raid_description));
}

RaidEventEventInfoPopup* RaidEventEventInfoPopup::OpenFor(const MasterRaidEvent& raid) {
  // The callback owns a copy of the raid, so it does not depend on the caller's object still being
  // there when it runs.
  auto copy = std::make_shared<MasterRaidEvent>(raid);
  return LudraPopupManager::CreateOncePopup<RaidEventEventInfoPopup>(PrefabPath, [copy](RaidEventEventInfoPopup* p) {
    if (!p) return;
    p->Initialized(*copy);
    p->Open();
  });
}

// ---- the logo view ----

void RaidEventEventInfoView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_logo);
  map.Remap(_infoButton);
}

void RaidEventEventInfoView::Initialized(const MasterRaidEvent& raid) {
  // Stored on each call, before the bound_ check, so the single listener opens the popup for the
  // latest raid.
  raidId_ = raid.raid_id;
  LoadRaidEventLogo(_logo.get(), raid);
  if (bound_ || !_infoButton) return;
  bound_ = true;
  engine::Ref<RaidEventEventInfoView> self(this);
  _infoButton->AddClickListener([self] {
    if (!self) return;
    // The record is looked up at click time; if the id is no longer found, no popup opens.
    if (auto raid = RaidEventMasterRepository::GetRaidEvent(self->raidId_)) RaidEventEventInfoPopup::OpenFor(*raid);
  });
}

// ---- the notice popup ----

void RaidEventNoticeCell::Set(bool on) {
  // The sprites for "on" are set first and swapped below when the choice is off.
  if (OnImage) OnImage->SetSpriteName(SpriteNameUtility::GetToggleOnButtonSpriteName());
  if (OffImage) OffImage->SetSpriteName(SpriteNameUtility::GetToggleOffButtonSpriteName());
  if (!on) {
    if (OnImage) OnImage->SetSpriteName(SpriteNameUtility::GetToggleOffButtonSpriteName());
    if (OffImage) OffImage->SetSpriteName(SpriteNameUtility::GetToggleOnButtonSpriteName());
  }
  // The side already chosen takes no click, so a pair works as a switch: after Set(true) only the
  // off button can be pressed.
  if (OnButton) OnButton->SetInteractable(!on);
  if (OffButton) OffButton->SetInteractable(on);
}

void RaidEventNoticePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  // The cells are plain structs without a remap of their own, so their four references are
  // redirected here. A new cell must be added to this list, to the copy constructor and to the
  // binding in OnAwake.
  for (RaidEventNoticeCell* c : {&_battleStartCell, &_battleTimeCell, &_justBeforeCell, &_bpCell}) {
    map.Remap(c->OnButton);
    map.Remap(c->OffButton);
    map.Remap(c->OnImage);
    map.Remap(c->OffImage);
  }
}

void RaidEventNoticePopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<RaidEventNoticePopup> self(this);
  // A pointer to member records which cell is meant without holding its address. The listener
  // resolves it through self after the check, so no address inside the popup can outlive it.
  for (RaidEventNoticeCell RaidEventNoticePopup::*cell :
       {&RaidEventNoticePopup::_battleStartCell, &RaidEventNoticePopup::_battleTimeCell, &RaidEventNoticePopup::_justBeforeCell,
        &RaidEventNoticePopup::_bpCell}) {
    RaidEventNoticeCell& c = this->*cell;
    if (c.OnButton)
      c.OnButton->AddClickListener([self, cell] {
        if (self) ((*self).*cell).Set(true);
      });
    if (c.OffButton)
      c.OffButton->AddClickListener([self, cell] {
        if (self) ((*self).*cell).Set(false);
      });
  }
}

// ---- templates ----

void RegisterRaidEventInfoPopupTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(RaidEventEventInfoPopup::PrefabPath, [] {
    RaidEventEventInfoPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame fills in p and inner, so it has to run before any child is made.
    engine::GameObject* root = BuildFrame<RaidEventEventInfoPopup>(RaidEventEventInfoPopup::PrefabPath, 560, true, p, inner);
    p->_logo = MakeRect("Logo", inner, {0, 160}, {500, 160})->AddComponent<LudraImageCustom>();
    p->_limit = MakeText("Limit", inner, {0, 50}, {500, 40});
    p->_description = MakeText("Description", inner, {0, -60}, {500, 160});
    p->_okButton = MakeButton("OkButton", inner, {0, -210}, {200, 60});
    return root;
  });
  engine::Templates::Register(RaidEventNoticePopup::PrefabPath, [] {
    RaidEventNoticePopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventNoticePopup>(RaidEventNoticePopup::PrefabPath, 560, true, p, inner);
    // The rows are 90 apart: 150, 60, -30 and -120 for the four cells.
    float y = 150;
    for (RaidEventNoticeCell* c : {&p->_battleStartCell, &p->_battleTimeCell, &p->_justBeforeCell, &p->_bpCell}) {
      c->OnButton = MakeButton("OnButton", inner, {-80, y}, {140, 60});
      // The image is a child of its button with the same size, so it covers the button and moves
      // with it.
      c->OnImage = MakeRect("OnImage", c->OnButton->transform(), {}, {140, 60})->AddComponent<LudraImageCustom>();
      c->OffButton = MakeButton("OffButton", inner, {80, y}, {140, 60});
      c->OffImage = MakeRect("OffImage", c->OffButton->transform(), {}, {140, 60})->AddComponent<LudraImageCustom>();
      y -= 90;
    }
    return root;
  });
}

}  // namespace Ludra
