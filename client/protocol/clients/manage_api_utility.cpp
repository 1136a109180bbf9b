/*
 * Runs the start-up exchange with the server: a manage check that sets the host, then a login
 * whose response fills the session and the player data.
 * RequestManageCheckAndManageRegisterEnumerator chains the two and adds the path for an account
 * moved to another device. The inner sequences report through callbacks, so the chain collects
 * their outcomes in a shared Result. The token update and the terms agreement are separate
 * requests outside that chain.
 */
#include "client/protocol/clients/manage_api_utility.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"
#include "client/net/messages/api_result_codes.h"

namespace Ludra {
namespace {

// Copies the list out, or gives an empty one when the response has none, so a player list assigned
// from it keeps no old entries.
template <class T>
std::vector<T> Take(const std::optional<std::vector<T>>& list) {
  return list ? *list : std::vector<T>{};
}

}  // namespace

engine::Steps ManageApiUtility::RequestManageCheckEnumerator(std::function<void(bool)> callback) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<RequestManageCheck, ResponseManageCheck>(
      RequestManageCheck{},
      [callback](const ResponseManageCheck& response) {
        // A host that is not a plain host name is refused (and logged) by the server data.
        ApiServices::Session().GetServerData().SetManageCheckHost(response.Host.value_or(""), response.HostType);
        std::string hostKey = response.HostKey.value_or("");
        auto& save = LudraLocalSaveManager::LocalData().PlayerSaveData;
        // A missing key counts as an empty string. With "a" saved, a reply of "a" writes nothing,
        // while "b" is stored, saved and followed by a reload of the per-host data.
        if (save.LastManageCheckHostName != hostKey) {
          save.LastManageCheckHostName = hostKey;
          LudraLocalSaveManager::SaveLocalData();
          LudraLocalHostSaveManager::ReloadSaveData();
        }
        // Runs last, so the host is set and any reload has been called for before the caller goes
        // on to log in.
        Zel::Common::SafeCall(callback, true);
      },
      [callback](int32_t) { Zel::Common::SafeCall(callback, false); });
  co_yield call;
}

// Overwrites the fields below instead of merging: one that is absent from the response becomes
// empty or default, so its value from an earlier login does not survive.
void ManageApiUtility::StoreLogin(const ResponseManageLogin& r) {
  IApiSessionData& session = ApiServices::Session();
  PlayerData& player = DataManager::MutablePlayerData();
  player.ClientId = r.ClientId.value_or("");
  session.SetPlayerToken(r.PlayerToken.value_or(""));
  session.SetParameterSalt(r.ParameterSalt.value_or(""));
  session.SetPersonalKey(r.PersonalKey.value_or(""));
  player.PlayerCode = r.PlayerCode.value_or("");
  session.SetPlayerCode(player.PlayerCode);
  session.SetClientMasterTag(r.ClientMasterTag);
  session.SetClientResourceTag(r.ClientResourceTag);
  player.PlayerInfo = r.PlayerInfo.value_or(PlayerInfo{});
  player.CharacterList = Take(r.CharacterList);
  player.MainEpisodeList = Take(r.MainEpisodeList);
  player.EquipmentList = Take(r.EquipmentList);
  player.PartyList = Take(r.PartyList);
  player.UnitLimitBreakCrystalList = Take(r.UnitLimitBreakCrystalList);
  player.UnitLimitBreakMaterialList = Take(r.UnitLimitBreakMaterialList);
  player.UnitList = Take(r.UnitList);
  player.UnitSkillLimitBreakMaterialList = Take(r.UnitSkillLimitBreakMaterialList);
  player.UnitSkillUpgradeMaterialList = Take(r.UnitSkillUpgradeMaterialList);
  player.UnitUpgradeMaterialList = Take(r.UnitUpgradeMaterialList);
  player.AchievementList = Take(r.AchievementList);
  player.GachaTicketList = Take(r.GachaTicketList);
  player.StaminaItemList = Take(r.StaminaItemList);
  player.StoneInfo = r.StoneInfo.value_or(StoneInfo{});
  player.RotationEventEpisodeList = Take(r.RotationEventEpisodeList);
  player.LimitedEventEpisodeInfoList = Take(r.LimitedEventEpisodeList);
  player.CharacterEpisodeList = Take(r.CharacterEpisodeList);
  player.VipInfo = r.VipInfo.value_or(VipInfo{});
  player.TutorialList = Take(r.TutorialList);
  player.UnitEpisodeList = Take(r.UnitEpisodeList);
  player.MedalList = Take(r.MedalList);
  player.PushNotice = r.PushNotice.value_or(GameSettingPushNoticeInfo{});
  player.KeyEpisodeList = Take(r.KeyEpisodeList);
  player.UnlockKeyItemList = Take(r.UnlockKeyItemList);
  player.AdventEpisodeInfoList = Take(r.AdventEpisodeList);
  player.VipTrialInfo = r.VipTrialInfo.value_or(VipTrialInfo{});
  player.EventGachaTicketList = Take(r.EventGachaTicketList);
  player.InvestigationTimesavingItemList = Take(r.InvestigationTimesavingItemList);
  player.ExchangeTicketList = Take(r.ExchangeTicketList);
  // Must follow the PlayerInfo assignment above, or it would copy the previous login's value.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.OpenedStoryId = player.PlayerInfo.OpenedStoryId;
  // One item with a positive count is enough: counts 0, 0, 2 give true, while no list or all zeros
  // give false, which also clears an earlier true.
  bool boost = false;
  for (const auto& item : Take(r.ShopExpBoostItemList)) boost = boost || item.Count > 0;
  PlayerManager::PlayerModel().HasExpBoost = boost;
}

// Success gives the callback true, the response and 0, after StoreLogin has filled the player
// data; failure gives false, no response and the code.
engine::Steps ManageApiUtility::RequestManageLogin(LoginCallback callback) {
  Ludra::RequestManageLogin request;
  request.ClientId = DataManager::MutablePlayerData().ClientId;
  request.PushDeviceToken = "";
  request.ViewerIdVelk = "";
  request.OnetimeTokenVelk = "";
  engine::Steps call = ApiClientPattern::RequestEnumerator<Ludra::RequestManageLogin, ResponseManageLogin>(
      std::move(request),
      [callback](const ResponseManageLogin& response) {
        StoreLogin(response);
        Zel::Common::SafeCall(callback, true, std::optional<ResponseManageLogin>(response), 0);
      },
      [callback](int32_t code) { Zel::Common::SafeCall(callback, false, std::optional<ResponseManageLogin>(), code); });
  co_yield call;
}

// The callback runs once, with one exception: declining the terms reloads to the title without
// calling it, so a caller must not depend on the callback alone to finish.
engine::Steps ManageApiUtility::RequestManageCheckAndManageRegisterEnumerator(
    std::function<void(bool, const std::optional<ResponseManageLogin>&)> callback) {
  struct Result {
    bool checked = false;
    bool success = false;
    std::optional<ResponseManageLogin> response;
    int32_t code = 0;
    bool popupGone = false;
    // Empty means the dialog has not answered yet; a plain bool could not tell that from a
    // refusal.
    std::optional<bool> agreed;
  };
  auto result = std::make_shared<Result>();
  engine::Steps check = RequestManageCheckEnumerator([result](bool ok) { result->checked = ok; });
  co_yield check;
  if (!result->checked) {
    Zel::Common::SafeCall(callback, false, std::optional<ResponseManageLogin>());
    co_return;
  }
  auto loginCallback = [result](bool ok, const std::optional<ResponseManageLogin>& response, int32_t code) {
    result->success = ok;
    result->response = response;
    result->code = code;
  };
  engine::Steps login = RequestManageLogin(loginCallback);
  co_yield login;
  // Success and every other failure end here; just the inherited code goes on to the popup.
  if (result->success || result->code != ToInt(ApiError::InfoCodeAlreadyPlayerInherited)) {
    Zel::Common::SafeCall(callback, result->success, result->success ? result->response : std::nullopt);
    co_return;
  }
  // This device's account was moved to another device: say so, then offer the terms again
  // for a fresh account.
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::SimpleS;
  popup.title = ui.Localize("AlreadyPlayerInheritedPopupTitle");
  popup.text = ui.Localize("AlreadyPlayerInheritedPopupBody");
  popup.buttons.push_back({ui.Localize("AlreadyPlayerInheritedPopupOkButton"), true, nullptr});
  popup.closeButton = false;
  popup.front = true;
  // The wait hangs on the popup's destruction, not on the button, whose own action is null.
  popup.destroyedAction = [result] { result->popupGone = true; };
  ui.OpenPopup(std::move(popup));
  engine::WaitUntil gone{[result] { return result->popupGone; }};
  co_yield gone;
  ApiServices::Ui().OpenTermsDialog([result](bool agreed) { result->agreed = agreed; });
  engine::WaitUntil closed{[result] { return result->agreed.has_value(); }};
  co_yield closed;
  if (!*result->agreed) {
    ApiServices::Ui().ReloadScene(SceneReloadType::ToTitle);
    co_return;
  }
  LudraLocalHostSaveManager::DeleteSaveData();
  *result = Result{};
  // The reset writes into the existing Result because loginCallback holds that same pointer; a new
  // object would not receive the second outcome. Clearing it also keeps the first login's values
  // from being read as the second's.
  engine::Steps again = RequestManageLogin(loginCallback);
  co_yield again;
  // This outcome is final: a second inherited code is reported as false instead of opening the
  // popup again.
  Zel::Common::SafeCall(callback, result->success, result->success ? result->response : std::nullopt);
}

engine::Steps ManageApiUtility::RequestVelkUpdatetokenEnumerator(std::function<void(const std::string&)> callback,
                                                                 std::function<void(int32_t)> errorCallback) {
  ApiClientPattern::Options options;
  options.isShowModal = false;
  options.isHideLoading = true;
  engine::Steps call = ApiClientPattern::RequestEnumerator<RequestVelkUpdatetoken, ResponseVelkUpdatetoken>(
      RequestVelkUpdatetoken{},
      [callback](const ResponseVelkUpdatetoken& response) {
        // A reply without a token still counts as success and gives the callback an empty string,
        // so the caller has to test for that.
        Zel::Common::SafeCall(callback, response.OnetimeTokenVelk.value_or(""));
      },
      // A server dialog that closed reaches here with 0; the caller hears of it as a failure.
      [errorCallback](int32_t code) { Zel::Common::SafeCall(errorCallback, code); }, options);
  co_yield call;
}

// The callback means that the exchange is over, not that the server took the agreement, since it
// also runs when a server dialog closes. No handler is passed for a result code.
void ManageApiUtility::RequestHomeAgreeterms(std::vector<int32_t> termsTypeList, std::function<void()> callback) {
  Ludra::RequestHomeAgreeterms request;
  request.TermsTypeList = std::move(termsTypeList);
  auto rd = RequestDataFactory::Create<Ludra::RequestHomeAgreeterms, ResponseHomeAgreeterms>(
      std::move(request), [callback](const ResponseHomeAgreeterms&) { Zel::Common::SafeCall(callback); }, nullptr, false,
      [callback] { Zel::Common::SafeCall(callback); });
  rd->SetIsHideLoading(true);
  ApiManager::Instance()->Send(rd);
}

}  // namespace Ludra
