#pragma once
// The home banners: a paged slide view over the top answer's banners that turns to the next page
// by itself every 5 s while it has more than one page; each page shows its image and, until the
// banner ends, its end date in the server's zone; a tap leads where the banner's link names
// (after its end: the "Update" popup and the home screen entered again).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/home.records.h"
#include "client/ui/framework/slide/ludra_slide_view.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

struct MyPageBannerSlideViewData {
  BannerInfo info;
};

class MyPageBannerSlideViewContents : public LudraSlideViewLayoutContents<MyPageBannerSlideViewData> {
 public:
  enum class LinkType : int32_t {
    None = 0,
    ImportantNotices = 1,
    OutsideUrl = 2,
    Gacha = 3,
    Extra = 4,
    Marathon = 5,
    ShopTop = 6,
    ExchangeTop = 7,
    Advent = 8,
    Mission = 9,
    Vip = 10,
    DailyShop = 11,
    VipTrial = 12,
    Raid = 13,
    Mixer = 14,
  };
  static constexpr float kBannerWidth = 440, kBannerHeight = 130, kLegacyBannerHeight = 110;
  static constexpr float kEndDateY = -4, kLegacyEndDateY = 6;
  static constexpr const char* kEndTimeTextKey = "BannerEndTimeText";
  static constexpr const char* kTimeOutTitleKey = "Update";
  static constexpr const char* kTimeOutTextKey = "MyPageBannerTimeOutText";
  static constexpr const char* kLinkValueError = "LinkValueのIDの指定が間違っています。";
  static constexpr const char* kGachaOutOfTermError = "開催されていないガチャIDがマイページバナーのマスターに指定されています : ";
  static constexpr const char* kGachaOutOfTermTextKey = "ErrorGachaBannerOutOfTerm";
  static constexpr const char* kAdventNotFoundError = "master_bannerに設定されているAdventStoryIdが見つかりません : ";
  static constexpr const char* kNoAdventError = "サーバーからのレスポンスに降臨情報が含まれていません";

  using LudraSlideViewLayoutContents::LudraSlideViewLayoutContents;
  MyPageBannerSlideViewContents(const MyPageBannerSlideViewContents& o) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    LudraSlideViewLayoutContents::RemapReferences(map);
    map.Remap(_bannerImage);
    map.Remap(_endDateText);
    map.Remap(_endDateBg);
    map.Remap(_button);
  }
  void Awake() override;

  // A banner drawn for the older, wider frame: its id is in the legacy table with that image.
  static bool IsLegacyBanner(int32_t bannerId, const std::string& imageName);
  // Whether the page shows an end date at `now` (Unix seconds of the server clock).
  static bool ShowsEndDate(const BannerInfo& info, int32_t now);

  void SetupContents(const MyPageBannerSlideViewData& data) override;
  void LoadBannerImage();
  void OnBannerClilked();

  const MyPageBannerSlideViewData& Data() const { return data_; }
  // The image asset the page loaded (the banner path of its image name).
  const std::string& ImagePath() const { return imagePath_; }

  engine::Ref<engine::Image> _bannerImage;
  engine::Ref<engine::Text> _endDateText;
  engine::Ref<engine::GameObject> _endDateBg;
  engine::Ref<engine::Button> _button;

 private:
  engine::Steps GachaEnumerator(int32_t seriesId);
  engine::Steps AdventEnumerator(std::string storyId);
  MyPageBannerSlideViewData data_;
  std::string imagePath_;
};

class MyPageBannerSlideView : public LudraSlideViewLaytout<MyPageBannerSlideViewContents, MyPageBannerSlideViewData> {
 public:
  static constexpr float kAutoSlideSeconds = 5.0f;
  // A missing list hides the view (and its scroll bar); otherwise one page per banner in order.
  void CreateDataList(const std::optional<std::vector<BannerInfo>>& bannerInfoList);
  void Update() override;
  float TimeSinceSlide() const { return slideTime_; }

 protected:
  // A timed turn is silent; the player's swipe plays the slide sound. Both restart the timer.
  void OnSlideStart() override;

 private:
  float slideTime_ = 0;
  bool isAutoSlide_ = false;
};

}  // namespace Ludra
