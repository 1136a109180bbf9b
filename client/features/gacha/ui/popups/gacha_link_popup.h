#pragma once
// Where a missing draw currency comes from: opened from the no-ticket and the friend-point
// shortage notices, it shows the gacha series' own words and the banners the series lists (an
// event, the shop, the friend screen). Any way it closes, the notice beneath closes with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/config.records.h"
#include "client/features/gacha/rules/gacha_link_banners.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Ludra {

class GachaLinkPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GachaLinkPopup";
  static constexpr const char* TitleKey = "GachaGetButtonText";
  using GachaLinkType = Ludra::GachaLinkType;

  GachaLinkPopup() = default;
  GachaLinkPopup(const GachaLinkPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  // The series whose words and banners the popup shows; called before it opens.
  void Initialized(int32_t seriesId);
  // The banners made at the opening, in their shown order, with their master rows.
  struct Banner {
    engine::Ref<engine::GameObject> object;
    std::shared_ptr<const MasterBanner> master;
  };
  const std::vector<Banner>& Banners() const { return banners_; }

  engine::Ref<LudraButton> _backButton;
  engine::Ref<engine::GameObject> _bannerBase;
  engine::Ref<engine::Text> _titleText, _descriptionText;
  engine::Ref<engine::ScrollRect> _scrollBanner;

 protected:
  void OnOpenBefore() override;

 private:
  void BuildBanners();
  void OnBannerPressed(const std::shared_ptr<const MasterBanner>& banner);
  std::shared_ptr<const MasterGachaSeries> _series;
  std::vector<Banner> banners_;
  // The link a banner press chose; run once the popup has closed.
  std::shared_ptr<std::function<void()>> pendingLink_ = std::make_shared<std::function<void()>>();
};

// Opens the link popup of a series above the current popups.
void OpenGachaLinkPopup(int32_t seriesId);
void RegisterGachaLinkPopupTemplate();

}  // namespace Ludra
