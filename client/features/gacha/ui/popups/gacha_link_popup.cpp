/*
 * Shows where a missing draw currency can be earned, as a popup holding a gacha series' link text
 * and a scroll list of banners. OpenGachaLinkPopup creates the popup with a set-up that looks up
 * the series, and opening it then fills the texts and builds the banners from that row. A banner
 * press does not move screens at once: it stores the move in a shared slot and closes, and the
 * popup's destroyed action runs whatever the slot holds. The template registered at the end must
 * be in place under PrefabPath before the popup can be created from it.
 */
#include "client/features/gacha/ui/popups/gacha_link_popup.h"

#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_view.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

// A popup made from the template is a copy, so its references have to be moved from the template's
// objects to its own. A new serialized reference needs its line here too, or the copy would go on
// pointing into the template.
void GachaLinkPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_backButton);
  map.Remap(_bannerBase);
  map.Remap(_titleText);
  map.Remap(_descriptionText);
  map.Remap(_scrollBanner);
}

void GachaLinkPopup::Initialized(int32_t seriesId) {
  // An unknown id leaves _series null. The popup can still open after the warning: the description
  // is then empty and the scroll area is hidden.
  _series = master_lookup::One<MasterGachaSeries>("series_id", seriesId);
  if (!_series) Zel::Common::DebugLog::LogWarning("GachaLinkPopup: no gacha series " + std::to_string(seriesId));
}

void GachaLinkPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  // Listeners hold a checked reference, not a bare this, so a press that arrives after the popup
  // is gone does nothing.
  engine::Ref<GachaLinkPopup> self(this);
  if (_backButton)
    _backButton->AddClickListener([self] {
      if (self) self->Close();
    });
  if (_titleText) _titleText->SetText(Localization::Get(TitleKey));
  if (_descriptionText) _descriptionText->SetText(_series ? Zel::Common::StringUtility::ConvertNewLine(_series->LinkText()) : "");
  BuildBanners();
  // However it closes, the notice it was opened from closes with it.
  SetClosedRealseStack(1);
  // The action captures the shared slot itself and not the popup, so the slot is still readable
  // while the popup is being destroyed. The exchange empties it before the call, so a stored link
  // runs at most once. Closing by the back button leaves it empty and nothing runs.
  auto pending = pendingLink_;
  SetDestroyedAction([pending] {
    if (auto link = std::exchange(*pending, nullptr)) link();
  });
}

void GachaLinkPopup::BuildBanners() {
  banners_.clear();
  const auto shown = _series ? GachaLinkBanners(*_series) : std::vector<std::shared_ptr<const MasterBanner>>{};
  // The scroll area is hidden even when the return below ends the method early, so a series
  // without banners shows only its text.
  if (_scrollBanner) _scrollBanner->gameObject()->SetActive(!shown.empty());
  if (shown.empty() || !_scrollBanner || !_bannerBase) return;
  // A single banner stays fixed; two or more can be scrolled.
  _scrollBanner->SetVertical(shown.size() > 1);
  // Copies go under the scroll content that the layout group arranges, or straight under the
  // scroll view when no content is set.
  engine::Transform* content =
      _scrollBanner->content() ? static_cast<engine::Transform*>(_scrollBanner->content()) : _scrollBanner->transform();
  engine::Ref<GachaLinkPopup> self(this);
  for (const auto& banner : shown) {
    engine::GameObject* copy = engine::Instantiate(_bannerBase.get(), content);
    copy->SetName("Banner" + std::to_string(banner->BannerId()));
    // The copied base is inactive in the template, so a copy has to be switched on.
    copy->SetActive(true);
    const auto type = static_cast<GachaLinkType>(banner->LinkType());
    // Only event and friend banners load a picture by name. A shop banner keeps the image the base
    // already has.
    if (type == GachaLinkType::Event || type == GachaLinkType::Friend)
      if (auto* image = copy->GetComponent<LudraImageCustom>())
        image->LoadAsset(ResourcePathUtility::GetMyPageBannerPath(banner->ImageName()));
    if (auto* button = copy->GetComponent<LudraButton>())
      button->AddClickListener([self, banner] {
        if (self) self->OnBannerPressed(banner);
      });
    banners_.push_back({copy, banner});
  }
}

void GachaLinkPopup::OnBannerPressed(const std::shared_ptr<const MasterBanner>& banner) {
  // The link value is copied so that the event link below owns its text and needs neither the
  // popup nor the banner row when it runs later.
  const std::string value = banner->LinkValue();
  switch (static_cast<GachaLinkType>(banner->LinkType())) {
    case GachaLinkType::Shop:
      *pendingLink_ = [] {
        LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::CommonShopScreen, {.dispose = true});
      };
      break;
    case GachaLinkType::Friend:
      *pendingLink_ = [] { LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::FriendScreen, {.dispose = true}); };
      break;
    case GachaLinkType::Event:
      *pendingLink_ = [value] {
        // The id is parsed only when the link runs, after the popup has closed. With no hook
        // installed the press ends in a warning and the player stays on the current screen.
        const int32_t eventId = Zel::Common::HexStringUtility::ConvertStringToInt(value);
        // The event area installs the move (solo quest storage, then the event's top).
        if (const auto& move = NewFooterView::MarathonEventTopHook())
          move(eventId, false);
        else
          Zel::Common::DebugLog::LogWarning("GachaLinkPopup: no move to event " + std::to_string(eventId));
      };
      break;
  }
  // A link type outside the three cases stores nothing, so such a press simply closes the popup.
  Close();
}

void OpenGachaLinkPopup(int32_t seriesId) {
  // The id is captured by value because the set-up may run after this function has returned.
  auto* popup = LudraPopupManager::CreateOncePopup<GachaLinkPopup>(GachaLinkPopup::PrefabPath,
                                                                   [seriesId](GachaLinkPopup* p) { p->Initialized(seriesId); });
  if (popup) popup->Open();
}

void RegisterGachaLinkPopupTemplate() {
  engine::Templates::Register(GachaLinkPopup::PrefabPath, [] {
    using namespace PopupLayout;
    GachaLinkPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GachaLinkPopup>(GachaLinkPopup::PrefabPath, 720, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 300}, {600, 50});
    p->_descriptionText = MakeText("DescriptionText", inner, {0, 220}, {700, 100});
    engine::GameObject* scroll = MakeRect("ScrollBanner", inner, {0, -60}, {700, 420});
    p->_scrollBanner = scroll->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = MakeRect("Content", scroll->transform(), {}, {700, 420});
    content->AddComponent<engine::VerticalLayoutGroup>();
    p->_scrollBanner->SetContent(content->rectTransform());
    // The base is a sibling of the content, not a child, so the layout group does not count it as
    // a banner.
    engine::GameObject* base = MakeRect("BannerBase", scroll->transform(), {}, {680, 180});
    base->AddComponent<LudraImageCustom>();
    base->AddComponent<LudraButton>();
    base->SetActive(false);
    p->_bannerBase = base;
    p->_backButton = MakeButton("BackButton", inner, {0, -320}, {237.4f, 60});
    return root;
  });
}

}  // namespace Ludra
