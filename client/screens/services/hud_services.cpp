/*
 * Connects the header, the footer and a few screen links to live game data by installing functions
 * rather than values. The value builders at the top return nullopt while no player data is loaded.
 * InstallHudServices sets them as sources, fills the header's and footer's service tables with
 * callbacks into the popups, requests, local save and quest storage, and ends with the raid
 * services and the popup templates. The callbacks look player data up when called, so a later
 * change to it needs no new installation.
 */
#include "client/screens/services/hud_services.h"

#include <memory>

#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "engine/engine.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/screens/screen_setting.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/popups/choice_popups.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/screens/common/icons/noti_item_icon.h"
#include "client/screens/common/popup/common_popup_utility.h"

namespace Ludra {
namespace {

HeaderVipRecord VipRecord(int32_t vipClass, bool active) { return HeaderVipRecord{vipClass, active}; }

std::optional<HeaderPlayerValues> HeaderValues() {
  const auto& data = DataManager::PlayerData();
  if (!data) return std::nullopt;
  PlayerDataAccessor& a = PlayerManager::PlayerModel();
  HeaderPlayerValues v;
  v.stamina = a.Stamina();
  v.staminaMax = a.StaminaMax();
  v.staminaUpRemainTime = StaminaCalculator::GetStaminaUpRemainTime();
  v.money = a.Money();
  v.stone = a.Stone();
  v.level = a.Level();
  v.achievementId = a.AchievementId();
  v.exp = a.Exp();
  v.playerName = a.PlayerName();
  // The hook is tested before it is called, so with none installed the feature counts as closed.
  v.isVip170Open = PlayerDataAccessorHooks::VipFeatureOpen() && PlayerDataAccessorHooks::VipFeatureOpen()();
  // A trial alone makes the player VIP just while the feature is open: with IsVip false and
  // IsVipTrial true, isVip equals isVip170Open. The two records below carry their own active flags
  // whatever the result here.
  v.isVip = a.IsVip() || (a.IsVipTrial() && v.isVip170Open);
  v.vipInfo = VipRecord(data->VipInfo.VipClass, a.IsVip());
  v.vipTrialInfo = VipRecord(data->VipTrialInfo.VipClass, a.IsVipTrial());
  // The entry to the boost popup (and its purchase tab) shows once any boost item of the master is
  // open, whether or not the player holds one.
  v.isExpBoostOpen = MasterPlayerBoostItem::CheckAnyBoostItemOpened();
  v.isExpBoosting = a.IsExpBoosting();
  v.expBoostExpireTime = static_cast<int32_t>(a.ExpBoostExpireTime());
  return v;
}

std::optional<FooterPlayerValues> FooterValues() {
  const auto& data = DataManager::PlayerData();
  if (!data) return std::nullopt;
  const PlayerInfo& info = data->PlayerInfo;
  FooterPlayerValues v;
  // The notice badge rests on this time and the next one: an update at 500 after a last opening at
  // 400 shows it, and it goes out once noticeOpened has stored a later time.
  v.InformationUpdateTime = info.InformationUpdateTime;
  v.LastOpenNoticePopupUnixTime = LudraLocalSaveManager::LocalData().MyPageSaveData.LastOpenNoticePopupUnixTime;
  v.IsFriendNotice = info.IsFriendNotice();
  v.NotiCount = info.NotiCount();
  v.IsShowBadgeItem = PlayerManager::PlayerModel().IsShowBadgeItem();
  v.IsNotifyMission = info.LegionNotificationInfo && info.LegionNotificationInfo->IsNotifyMission();
  return v;
}

std::optional<FooterViewValues> FooterViewSource() {
  const auto& data = DataManager::PlayerData();
  if (!data) return std::nullopt;
  FooterViewValues v;
  v.isTutorial = TutorialStateHelper::IsTutorialPlaying();
  v.staminaBonusRemainSeconds = DataManager::MutablePlayerData().StaminaBonusEndTimeSpan();
  if (const auto& list = data->PlayerInfo.SingleQuestButtonMessageInfoList)
    for (const MypageButtonMessageNew& m : *list) v.questMessages.push_back({m.QuestType, m.EventId, m.EndTime});
  // LegionInfo is read only behind the membership check; for a player without a guild the emblem
  // id keeps its default.
  if (data->PlayerInfo.BelongToGuild()) v.guildEmblemSymbolId = data->PlayerInfo.LegionInfo->LegionEmblemSymbolId;
  return v;
}

}  // namespace

void InstallHudServices() {
  HeaderPresenter::PlayerValuesSource() = HeaderValues;
  HeaderPresenter::TutorialPlayingSource() = [] { return TutorialStateHelper::IsTutorialPlaying(); };
  NewFooterPresenter::TutorialPlayingSource() = [] { return TutorialStateHelper::IsTutorialPlaying(); };
  // Screens entered at the tutorial's gacha-retry or party-update step show the tutorial header.
  LudraScreenPresenter::TutorialHeaderStepSource() = [] {
    return TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep() ||
           TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep();
  };
  // The header's VIP help is the once-only personal tutorial: shown when due, otherwise the tap
  // goes straight on.
  HeaderServices& h = HeaderPresenter::Services();
  h.personalTutorial = [](int32_t number, std::function<void()> ended) {
    TutorialStateHelper::ExecutePersonalTutorial(number, std::move(ended));
  };
  h.playerLevelRow = [](int32_t level) -> std::optional<HeaderLevelRow> {
    // A level without a row in the master gives nullopt. Otherwise the level's ExpMax is paired
    // with the highest level; at level 30 with an ExpMax of 1000, 250 exp fills a quarter of the
    // header's gauge.
    std::shared_ptr<const MasterPlayerLevel> row = PlayerLevelMasterUtility::GetPlayerLevel(level);
    if (!row) return std::nullopt;
    return HeaderLevelRow{row->ExpMax(), PlayerLevelMasterUtility::GetMaxPlayerLevel()};
  };
  h.vipRecords = [] {
    using Records = std::pair<std::optional<HeaderVipRecord>, std::optional<HeaderVipRecord>>;
    const auto& data = DataManager::PlayerData();
    // Without player data both records are empty, which differs from a record whose active flag is
    // false.
    if (!data) return Records{};
    PlayerDataAccessor& a = PlayerManager::PlayerModel();
    return Records{VipRecord(data->VipInfo.VipClass, a.IsVip()), VipRecord(data->VipTrialInfo.VipClass, a.IsVipTrial())};
  };
  h.stoneShop = [](std::function<void(bool, bool)> destroyed) {
    Popups::ShopSidePopupOpeners::OpenStoneShopPopup([destroyed](Popups::StoneShopPopup* p) {
      // The Ref is made while the popup is alive and asked again in the destroyed action, where
      // get() may give null. In that case the header hears false and true: no limited stone
      // bought, stone count unchanged.
      engine::Ref<Popups::StoneShopPopup> popup = p;
      p->SetDestroyedAction([popup, destroyed] {
        Popups::StoneShopPopup* shop = popup.get();
        destroyed(shop && shop->BuyLimitedStone(), !shop || shop->IsSameStoneCount());
      });
    });
  };
  h.mypageTop = [](std::function<void()> answered) {
    // Hands the request's steps to the caller. `answered` is called from the response handler, so
    // a request without an answer does not call it.
    return MyPageApi::RequestMypageTopEnumerator([answered](const ResponseMypageTop&) { answered(); });
  };
  // The links of the screen table: the co-op lobby's link marks the quest storage multiplayer, and
  // the daily shop's link first asks for the home top (its continuation gets false without one).
  ScreenSettingRepository::QuestMultiHook() = [](bool isMulti) { QuestStageStorageModel::Instance().SetIsMulti(isMulti); };
  ScreenSettingRepository::MypageTopRequestHook() = [](std::function<void(bool answered)> then) {
    // The continuation is passed as a coroutine parameter, not captured: parameters live in the
    // coroutine's frame, while the lambda object is a temporary gone after this statement, so
    // captures would dangle once the coroutine resumed.
    engine::Engine::Current().StartDetached([](std::function<void(bool)> continuation) -> engine::Steps {
      // Shared by the response handler and the steps after the wait. It stays false when no answer
      // came, and the continuation is then called with false.
      auto answered = std::make_shared<bool>(false);
      engine::Steps request = MyPageApi::RequestMypageTopEnumerator([answered](const ResponseMypageTop&) { *answered = true; });
      co_yield request;
      if (continuation) continuation(*answered);
    }(std::move(then)));
  };
  Popups::StoneShopPopup::StoneCountSource() = [] { return PlayerManager::PlayerModel().Stone(); };

  FooterServices& f = NewFooterPresenter::Services();
  f.playerValues = FooterValues;
  f.tutorialStep = [] {
    const auto& data = DataManager::PlayerData();
    // Without player data the tutorial counts as done.
    return data ? data->PlayerInfo.TutorialStep : NewFooterPresenter::kTutorialDone;
  };
  // The co-op and raid buttons' help pages are once-only personal tutorials, as the header's VIP
  // help is.
  f.personalTutorial = h.personalTutorial;
  f.openWebView = [](const std::string& title, const std::string& url) { Popups::WebViewPopup::CreatePopup(title, url); };
  f.informationTopUrl = [] { return Popups::ServiceUrlTable::InformationTopUrl(); };
  f.noticeOpened = [](int32_t unixTime) {
    // The save comes after both setters; made earlier, it would miss the opened flag and the new
    // time.
    MyPageSaveData& save = LudraLocalSaveManager::LocalData().MyPageSaveData;
    save.SetIsOpenedNoticePopup(true);
    save.SetLastOpenNoticePopupUnixTime(unixTime);
    LudraLocalSaveManager::SaveLocalData();
  };
  // The quest screens, the party select and the room read the play mode from the stage storage.
  f.questStage = [](bool isMulti, int32_t multiPlayerType) {
    // The number is cast straight to the enum, so the callers' values must match it: 1 is Host, 2
    // is Guest, and 0 goes with isMulti false for solo play.
    MultiPlayModeData mode;
    mode.IsMulti = isMulti;
    mode.MultiPlayerType = static_cast<MultiPlayerType>(multiPlayerType);
    QuestStageStorageModel::Instance().SetMultiQuestData(mode);
  };
  f.openQuestChoice = [](std::function<void()> story, std::function<void()> single, std::function<void()> treasure) {
    using P = Popups::MyPageQuestChoicePopup;
    // The setup copies the three callbacks into the popup, so they stay valid after this function
    // returns. On a null result there is nothing to open and the press has no further effect.
    P* popup = LudraPopupManager::CreateOncePopup<P>(P::PrefabPath, [=](P* p) {
      p->Initialize();
      p->OnStoryButtonClickedListener = story;
      p->OnSingleButtonClickedListener = single;
      p->OnTreasureHouseButtonClickedListener = treasure;
    });
    if (popup) popup->Open();
  };
  f.openMultiChoice = [](std::function<void()> create, std::function<void()> join) {
    using P = Popups::MyPageMultiChoicePopup;
    P* popup = LudraPopupManager::CreateOncePopup<P>(P::PrefabPath, [=](P* p) {
      p->Initialize();
      p->OnRoomCreateButtonClickedListener = create;
      p->OnRoomJoinButtonClickedListener = join;
    });
    if (popup) popup->Open();
  };
  f.guildChatUnread = [] {
    // With no chat hook installed, nothing counts as unread.
    auto& unread = GuildChatHooks::IsUnreadMessage();
    return unread && unread();
  };
  NewFooterView::ValuesSource() = FooterViewSource;
  NewFooterView::StaminaBonusPopupHook() = [](const std::string& title, const std::string& text) {
    Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([title, text](Popups::LudraSimplePopup* p) {
      p->SetTitleText(title);
      p->SetText(text);
      p->SetTextFontSize(38.04f);
      p->SetTextLineSpacing(4.66f);
      p->SetOkButton(nullptr);
    });
    if (popup) popup->Open();
  };
  // Adds the raid functions to the same footer service table that `f` refers to.
  InstallFooterRaidServices();
  Popups::RegisterShopSidePopupTemplates();
  Popups::RegisterChoicePopupTemplates();
  ChatViewController::RegisterTemplate();
  RegisterNotiItemIconTemplate();
}

}  // namespace Ludra
