/*
 * Turns the home's banner list into slide pages and carries out the link of a tapped page. The
 * slide view wraps each banner as page data; a page keeps its copy, draws picture and end date
 * from it, and reads the same copy again when tapped. A tap first checks the end time, then picks
 * a screen move, a popup, a web page or a hook by link type. Hooks owned by other areas are looked
 * up at the moment of use, and an unset one is logged. The slide view's timer and its auto-slide
 * flag are shared between the frame update and the slide start.
 */
#include "client/features/home/my_page_banner.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <utility>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/my_page_scene.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Ludra {
namespace {

using Link = MyPageBannerSlideViewContents::LinkType;

// The link value as an id; anything that is not a whole number reads as 0 (no id).
int32_t MyPageBannerId(const std::string& text) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Both checks are needed: "12a" parses as 12 without an error, but stops before the "a" and so
  // gives 0. Empty text and numbers too large for 32 bits report an error and also give 0. A
  // negative number is kept as it is.
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

void MyPageBannerLog(const std::string& text) { engine::Debug::Log("home: " + text); }

void MyPageBannerMove(ScreenName screen, LoadingConst::Type loading) {
  LudraTransitionScreenManager::Instance()->MoveScreen(screen, {.dispose = true, .loading = loading});
}

// The common shop opened on one of its tabs over the given background (none: the shop's own).
void MyPageBannerShopTab(ScreenName tab, std::string backgroundPath) {
  LudraTransitionScreenManager::Instance()->MoveScreen(
      ScreenName::CommonShopScreen,
      {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [tab, backgroundPath](ScreenPresenterBase* shop) {
         // Runs when the screen manager hands over the shop, possibly after this function has
         // returned, so the tab and path are captured by value.
         if (auto& set = NewFooterPresenter::Services().shopTargetTab)
           set(shop, tab);
         else
           MyPageBannerLog("shop tab not installed");
         if (auto* screen = dynamic_cast<LudraScreenPresenter*>(shop); screen && !backgroundPath.empty())
           screen->SetBackgroundPath(backgroundPath);
       }});
}

// The daily shop's and the mixer's background belongs to the home background in season; read
// before the move, while the home's clock and tables are those the player saw.
std::string MyPageBannerDailyShopBackground() {
  const auto season = MyPage3dBackgroundPresenter::GetMasterMypageBackground();
  // Out of season the path is empty, which the shop tab move takes as "leave the shop's background
  // alone".
  return season ? ResourcePathUtility::GetDailyShopBgPath(season->background_id) : std::string();
}

// The exchange is drawn over the common background picture 3.
constexpr int32_t kMyPageBannerExchangeBackgroundId = 3;

// A web address the outside browser may open: http and https only.
bool MyPageBannerIsWebUrl(const std::string& url) {
  auto starts = [&](const char* p) {
    std::string s(p);
    if (url.size() <= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

}  // namespace

// ---- one page ----------------------------------------------------------------------------------

void MyPageBannerSlideViewContents::Awake() {
  if (_button) _button->onClick.AddListener(this, &MyPageBannerSlideViewContents::OnBannerClilked);
}

// A banner counts as legacy only when its id is in the table and its picture is the one listed
// there. The first row with the id decides, so a listed id that comes with another picture gets
// the ordinary layout.
bool MyPageBannerSlideViewContents::IsLegacyBanner(int32_t bannerId, const std::string& imageName) {
  static const std::vector<std::pair<int32_t, const char*>> table{
      {190515300, "gacha/mypage_banner_gacha_19050300"},      {190712301, "vip/mypage_banner_viptrial"},
      {200911301, "gacha/mypage_banner_gacha_20091301"},      {201101303, "extra/mypage_banner_ext_m_20110101"},
      {201101304, "information/mypage_banner_info_20110103"}, {201101305, "information/mypage_banner_info_20110102"},
      {201101306, "information/mypage_banner_info_20110101"}, {201101307, "information/mypage_banner_info_20110107"},
      {201119301, "gacha/mypage_banner_gacha_20111902"},      {201119302, "gacha/mypage_banner_gacha_20111901"},
      {201124301, "gacha/mypage_banner_gacha_20112401"},      {201115302, "information/mypage_banner_info_20111501"},
      {201118301, "gacha/mypage_banner_gacha_20111804"},      {201118302, "gacha/mypage_banner_gacha_20111802"},
      {201118303, "gacha/mypage_banner_gacha_20111801"},      {201118304, "gacha/mypage_banner_gacha_20111803"},
      {201118305, "extra/mypage_banner_ext_m_20111801"},      {201118306, "extra/mypage_banner_ext_m_20111802"},
      {201118307, "information/mypage_banner_info_20111801"}, {201118308, "information/mypage_banner_info_20111802"},
      {201122301, "gacha/mypage_banner_gacha_20112201"},      {201123302, "gacha/mypage_banner_gacha_20112302"},
      {201123301, "gacha/mypage_banner_gacha_20112301"},      {201125301, "extra/mypage_banner_ext_m_20112501"},
  };
  for (const auto& [id, image] : table)
    if (id == bannerId) return imageName == image;
  return false;
}

bool MyPageBannerSlideViewContents::ShowsEndDate(const BannerInfo& info, int32_t now) {
  // The end second itself is already outside: with an end of 1000, 999 shows the date and 1000
  // does not. The tap handler draws the line at the same second.
  return now < info.EndTime && info.LinkType != static_cast<int32_t>(LinkType::VipTrial);
}

void MyPageBannerSlideViewContents::SetupContents(const MyPageBannerSlideViewData& data) {
  // Must be stored before the picture is loaded, since the loading reads it; the tap handler uses
  // it later as well.
  data_ = data;
  LoadBannerImage();
}

void MyPageBannerSlideViewContents::LoadBannerImage() {
  const BannerInfo& info = data_.info;
  const std::string imageName = info.ImageName.value_or("");
  imagePath_ = ResourcePathUtility::GetMyPageBannerPath(imageName);
  if (_bannerImage) {
    // A page set up again before its picture arrived keeps the later picture.
    engine::Ref<MyPageBannerSlideViewContents> self(this);
    const std::string path = imagePath_;
    Zel::ResourceControl::ResourceLoadUtility::LoadSpriteAsset(path, gameObject(), [self, path](engine::Sprite* sprite) {
      // Set up with A and then B, a page still gets A's answer; A's captured path no longer equals
      // `imagePath_`, so it is dropped. The reference check covers a page destroyed while the load
      // was running.
      if (!self || self->imagePath_ != path || !self->_bannerImage || !sprite) return;
      self->_bannerImage->SetSprite(Zel::ResourceControl::AssetStore::Shared(sprite));
    });
  }
  const bool legacy = IsLegacyBanner(info.BannerId, imageName);
  if (_bannerImage) _bannerImage->rectTransform()->SetSizeDelta({kBannerWidth, legacy ? kLegacyBannerHeight : kBannerHeight});
  if (_endDateText) _endDateText->rectTransform()->SetAnchoredPosition({0, legacy ? kLegacyEndDateY : kEndDateY});
  // Set in both directions, so a page that showed a legacy banner gets its date backing again for
  // an ordinary one. The end date check below can still switch it off.
  if (_endDateBg) _endDateBg->SetActive(!legacy);
  if (!ShowsEndDate(info, ServerTimeUtility::GetCurrentUnixTime())) {
    if (_endDateText) _endDateText->gameObject()->SetActive(false);
    if (_endDateBg) _endDateBg->SetActive(false);
    return;
  }
  // The end in the server's zone, whatever the device's.
  auto end = ServerTimeUtility::ConvertToDateTime(info.EndTime);
  if (_endDateText) {
    _endDateText->SetText(Localization::Format(kEndTimeTextKey, end.Month(), end.Day(), end.Hour(), end.Minute()));
    _endDateText->gameObject()->SetActive(true);
  }
}

void MyPageBannerSlideViewContents::OnBannerClilked() {
  const BannerInfo info = data_.info;
  // Checked at the tap because the banner may have ended since the page was set up. It stands
  // before the switch, so it holds for each link type, including the VIP trial, whose end date is
  // not displayed.
  if (ServerTimeUtility::GetCurrentUnixTime() >= info.EndTime) {
    // An ended banner: the home screen is entered again and shows the banners of now.
    HomeSimplePopup(kTimeOutTitleKey, Localization::Get(kTimeOutTextKey), nullptr,
                    [] { MyPageBannerMove(ScreenName::MyPageScreen, LoadingConst::Type::Black); });
    return;
  }
  const std::string linkValue = info.LinkValue.value_or("");
  // Text that is not a number gives 0 here without harm for most links; only the gacha and
  // marathon cases refuse it.
  const int32_t id = MyPageBannerId(linkValue);
  switch (static_cast<Link>(info.LinkType)) {
    case Link::ImportantNotices:
      Popups::WebViewPopup::CreatePopup(Localization::Get("InformationPopupTitle"),
                                        Popups::ServiceUrlTable::ConvertToInformationDetailUrl(linkValue));
      break;
    case Link::OutsideUrl:
      if (MyPageBannerIsWebUrl(linkValue))
        engine::Application::OpenURL(linkValue);
      else
        engine::Debug::LogError("home: banner " + std::to_string(info.BannerId) + " links to no web address");
      break;
    case Link::Gacha:
      if (id == 0) {
        engine::Debug::LogError(std::string(kLinkValueError) + "\u3000gachaId : " + linkValue);
        break;
      }
      // The gacha list has to be answered before the move can be decided, so the rest runs as a
      // coroutine.
      StartCoroutine(GachaEnumerator(id));
      break;
    case Link::Extra: MyPageBannerMove(ScreenName::ExtraQuestTopScreen, LoadingConst::Type::None); break;
    case Link::Marathon:
    case Link::Advent:
      // Only a marathon needs a usable id; an advent banner goes on whatever its link value holds.
      if (static_cast<Link>(info.LinkType) == Link::Marathon && id == 0) {
        engine::Debug::LogError(std::string(kLinkValueError) + "\u3000EventId : " + linkValue);
        break;
      }
      // The quest storage is shared, so it is set to single play before the hook runs; otherwise
      // an earlier multiplayer choice could carry over into the event.
      QuestStageStorageModel::Instance().SetIsMulti(false);
      QuestStageStorageModel::Instance().SetMultiPlayerType(MultiPlayerType::None);
      if (auto& entry = HomeServices::Get().bannerEntry)
        entry(info);
      else
        MyPageBannerLog("banner entry " + std::to_string(info.LinkType) + " not installed");
      break;
    case Link::ShopTop: MyPageBannerMove(ScreenName::CommonShopScreen, LoadingConst::Type::Black); break;
    case Link::ExchangeTop:
      MyPageBannerShopTab(ScreenName::ExchangeTopScreen,
                          ResourcePathUtility::GetBackgroundImagePath(kMyPageBannerExchangeBackgroundId));
      break;
    case Link::Mission: MyPageBannerMove(ScreenName::MissionScreen, LoadingConst::Type::None); break;
    case Link::Vip: {
      auto listener = [](bool bought) {
        // The header is fetched when the popup answers, not at the tap, as it may be gone by then.
        auto* header = UIRootManager::HeaderOrNull();
        if (header && header->OnVipButtonListener) header->OnVipButtonListener(bought);
      };
      if (auto& open = HeaderPresenter::Services().vipConfirm)
        open([listener] { listener(false); }, [listener] { listener(true); });
      else
        MyPageBannerLog("VIP popup not installed");
      break;
    }
    case Link::DailyShop: MyPageBannerShopTab(ScreenName::DailyShopScreen, MyPageBannerDailyShopBackground()); break;
    case Link::VipTrial:
      if (auto& open = HeaderPresenter::Services().vipTrialPurchaseConfirm)
        open(nullptr);
      else
        MyPageBannerLog("VIP trial popup not installed");
      break;
    case Link::Raid: MyPageBannerMove(ScreenName::RaidEventTopScreen, LoadingConst::Type::Black); break;
    case Link::Mixer: MyPageBannerShopTab(ScreenName::RecycleMixerScreen, MyPageBannerDailyShopBackground()); break;
    // An unknown link type from the server does nothing.
    case Link::None:
    default: break;
  }
}

engine::Steps MyPageBannerSlideViewContents::GachaEnumerator(int32_t seriesId) {
  // Shared between this coroutine and the answer callback. The optional keeps "no answer" apart
  // from an answer whose gacha list is empty or absent, which ends in the out-of-term popup below.
  auto list = std::make_shared<std::optional<ResponseGachaList>>();
  engine::Steps request = GachaApi::RequestGachaListEnumerator([list](const ResponseGachaList& r) { *list = r; });
  co_yield request;
  if (!*list) co_return;  // no answer: the request's own error handling has spoken
  for (const auto& gacha : (*list)->GachaList.value_or(std::vector<GachaInfo>{})) {
    if (gacha.SeriesId != seriesId) continue;
    // The whole answer is copied into the callback, which may run after this coroutine has
    // finished.
    auto answer = **list;
    LudraTransitionScreenManager::Instance()->MoveScreen(
        ScreenName::GachaScreen, {.dispose = true, .sendParam = [seriesId, answer](ScreenPresenterBase* gachaScreen) {
                                    if (auto& setUp = HomeServices::Get().gachaBannerSetUp)
                                      setUp(gachaScreen, seriesId, answer);
                                    else
                                      MyPageBannerLog("gacha banner set-up not installed");
                                  }});
    co_return;
  }
  // Reached only when the server answered but the series is not in its list. Once the popup has
  // gone, home is entered again.
  engine::Debug::LogError(std::string(kGachaOutOfTermError) + std::to_string(seriesId));
  HomeSimplePopup("", Localization::Get(kGachaOutOfTermTextKey), nullptr,
                  [] { MyPageBannerMove(ScreenName::MyPageScreen, LoadingConst::Type::Black); });
}

// ---- the slide view ----------------------------------------------------------------------------

void MyPageBannerSlideView::CreateDataList(const std::optional<std::vector<BannerInfo>>& bannerInfoList) {
  // Only a missing list hides the view and its scroll bar; an empty one goes on and sets zero
  // pages.
  if (!bannerInfoList) {
    gameObject()->SetActive(false);
    if (myScrollBar) myScrollBar->gameObject()->SetActive(false);
    return;
  }
  std::vector<MyPageBannerSlideViewData> pages;
  for (const auto& info : *bannerInfoList) pages.push_back({info});
  slideTime_ = 0;
  SetData(std::move(pages), 0);
}

void MyPageBannerSlideView::Update() {
  // With one page or none there is nothing to slide to, and the timer stands still.
  if (UseDataList().size() <= 1) return;
  slideTime_ += engine::Time::deltaTime();
  if (slideTime_ <= kAutoSlideSeconds) return;
  // Raised only around the slide call, so that a slide start inside it is known as the timer's and
  // stays silent. It must drop again at once, or the player's next swipe would lose its sound.
  isAutoSlide_ = true;
  SlideAfter();
  isAutoSlide_ = false;
  slideTime_ = 0;
}

void MyPageBannerSlideView::OnSlideStart() {
  Zel::UI::Slide::Zel_SlideViewDataLayout<MyPageBannerSlideViewContents, MyPageBannerSlideViewData>::OnSlideStart();
  if (!isAutoSlide_) {
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Slide);
  }
  // Any slide restarts the wait, so a page the player has just swiped to stays for the full
  // interval.
  slideTime_ = 0;
}

}  // namespace Ludra
