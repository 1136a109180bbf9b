// Every waiting operation ends on every outcome: success, a result code passed to the error
// handler (code 1, status 0), and the back spot after a status-2 dialog.
#include "client/protocol/clients/account_clients.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/data_link_password_api.h"
#include "client/protocol/clients/data_transfer_api.h"
#include "client/protocol/clients/equipment_api.h"
#include "client/protocol/clients/exchange_api_clients.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/protocol/clients/investigation_api_utility.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "client/protocol/clients/multi_api.h"
#include "client/protocol/clients/party_api_client.h"
#include "client/protocol/clients/purchase_api_client.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/protocol/clients/reward_api_clients.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "client/protocol/clients/unit_api_clients.h"

namespace Ludra {
namespace {

// One row of the table: an end point and a way to start the operation that calls it.
struct Operation {
  // The key under which the test prepares the answer and counts the sent bodies. It must equal the
  // end point the operation really calls, or the test would watch the wrong request.
  std::string path;
  // A factory instead of ready Steps, because the test runs each operation once per outcome and
  // needs fresh steps each time.
  std::function<engine::Steps()> start;
};

// Builds the table the test walks through. An operation added here is tested against all outcomes
// without further code.
std::vector<Operation> Operations() {
  // The mixer's requests are called on an object, unlike the static ones in the other rows. The
  // two lambdas that use it capture the shared_ptr by value, which keeps the client alive after
  // this function returns. A unique_ptr would not do, since std::function needs a callable that
  // can be copied.
  auto mixer = std::make_shared<RecycleMixerApiClient>();
  // Most callbacks are nullptr, so the operations also have to end when nobody listens; the data
  // transfer rows pass empty lambdas instead. The arguments are minimal values such as 1, "p" or
  // {}, because the test looks at how an operation ends and not at what it sends.
  return {
      {"/manage/check", [] { return ManageApiUtility::RequestManageCheckEnumerator(nullptr); }},
      {"/manage/login", [] { return ManageApiUtility::RequestManageLogin(nullptr); }},
      {"/velk/updatetoken", [] { return ManageApiUtility::RequestVelkUpdatetokenEnumerator(nullptr, nullptr); }},
      {"/act/account", [] { return ActAccountApiClient::RequestActAccountEnumerator(nullptr); }},
      {"/maintenance/check",
       [] { return MaintenanceApiClient::RequestMaintenanceCheckEnumerator(MaintenanceType::Gacha, nullptr); }},
      {"/inherit/idpassword/regist",
       [] { return DataTransferApi::RequestInheritIdpasswordRegistEnumerator("a", "a", [](const auto&) {}); }},
      {"/inherit/idpassword/check", [] { return DataTransferApi::RequestInheritIdpasswordCheckEnumerator([](const auto&) {}); }},
      {"/inherit/idpassword/execute",
       [] { return DataTransferApi::RequestInheritIdpasswordExecuteEnumerator("i", "p", [](bool) {}); }},
      {"/inherit/link/connect", [] { return DataTransferApi::RequestInheritLinkConnectEnumerator("l", [](bool) {}); }},
      {"/inherit/link/iosrestore",
       [] { return DataTransferApi::RequestInheritLinkIosrestoreEnumerator("u", "s", "t", "1", "g", [](const auto&) {}); }},
      {"/datalink/idpassword/quarncheck",
       [] { return DataLinkPasswordApi::RequestDatalinkIdPasswordStateCheckEnumerator(nullptr); }},
      {"/datalink/idpassword/quarnexecute",
       [] { return DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnexecuteEnumerator("d", "p", nullptr); }},
      {"/quest/start", [] { return QuestApi::RequestQuestStartEnumerator({}, nullptr); }},
      {"/quest/end", [] { return QuestApi::RequestQuestClearEnumerator("t", {}, nullptr); }},
      {"/quest/unlock", [] { return QuestApi::RequestQuestUnlockEnumerator(1, true, 0, nullptr, nullptr); }},
      {"/quest/extratop", [] { return ExtraQuestApiClient::RequestExtraTopEnumerator(nullptr); }},
      {"/multi/roomlist", [] { return MultiApi::RequestMultiRoomlistEnumerator(false, "", nullptr); }},
      {"/multi/joinroomnew", [] { return MultiApi::RequestMultiJoinroomnewEnumerator("r", nullptr, 0, ""); }},
      {"/multiquest/start", [] { return MultiApi::RequestMultiquestStart("r", "h", nullptr, nullptr); }},
      {"/multiquest/playingnew", [] { return MultiApi::RequestMultiQuestPlayingNewEnumerator(nullptr, nullptr); }},
      {"/multiquest/fallbackend", [] { return MultiApi::RequestMultiQuestFallbackEnd("r", "h", {}, nullptr, nullptr); }},
      {"/multiquest/playerinfo", [] { return MultiApi::MultiquestPlayerinfoEnumerator("p", nullptr); }},
      {"/raid/top", [] { return RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator(nullptr); }},
      {"/raid/info", [] { return RaidEventApiUtility::RequestLimitedEventRaidInfoEnumerator(nullptr); }},
      {"/raid/start", [] { return RaidEventApiUtility::RequestRaidStart(1, 1, 1, nullptr); }},
      {"/limitedevent/marathon/top", [] { return MarathonRankingApi::RequestLimitedEventMarathonTopEnumerator(1, nullptr); }},
      {"/supporter/find", [] { return SupporterApiClient::RequestSupporterFindEnumerator("p", nullptr); }},
      {"/supporter/support", [] { return SupporterApiClient::RequestSupportEnumerator("p", nullptr, nullptr); }},
      {"/tutorial/updatestep", [] { return TutorialApiClient::RequestTutorialUpdateStepEnumerator(5, nullptr); }},
      {"/investigation/top", [] { return InvestigationApiUtility::RequestInvestigationTopEnumerator(nullptr); }},
      {"/investigation/lottery",
       [] { return InvestigationApiUtility::RequestInvestigationLotteryEnumerator(1, nullptr, nullptr); }},
      {"/party/update", [] { return PartyApiClient::RequestPartyUpdateEnumerator({}, nullptr); }},
      {"/shop/topnew", [] { return ShopApiClient::RequestCommonShopEnumerator(nullptr); }},
      {"/shop/buypackage", [] { return ShopApiClient::RequestShopBuyPackageEnumerator(1, nullptr); }},
      {"/shop/useplayerexpboost", [] { return ShopApiClient::RequestUseExpBoostEnumerator(1, nullptr); }},
      {"/gacha/summon", [] { return GachaApi::RequestGachaSummonEnumerator(1, nullptr); }},
      {"/gacha/list", [] { return GachaApi::RequestGachaListEnumerator(nullptr); }},
      {"/tutorial/tryretrygacha", [] { return GachaApi::RequestTutorialTryRetryGacha(nullptr); }},
      {"/present/receive", [] { return PresentApiClient::RequestPresentReceiveEnumerator({"x"}, nullptr, nullptr); }},
      {"/mission/getreward", [] { return MissionApi::RequestMissionGetrewardEnumerator(1, nullptr); }},
      {"/achievement/change", [] { return AchievementApi::RequestAchievementChangeEnumerator(1, nullptr); }},
      {"/unit/upgrade", [] { return UnitUpgradeApi::RequestUnitUpgradeEnumerator({}, 1, {}, 1, {}, nullptr, nullptr); }},
      {"/treasurehouse/voice/register", [] { return CharacterApiClient::RequestRegisterPlayedCharacterVoice(1, {}, nullptr); }},
      {"/equipment/upgrade", [] { return EquipmentApi::RequestEquipmentUpgradeEnumerator("e", {}, nullptr, nullptr); }},
      {"/equipment/sell", [] { return EquipmentApi::RequestEquipmentSellEnumerator({"e"}, nullptr); }},
      {"/mypage/top", [] { return MyPageApi::RequestMypageTopEnumerator(nullptr); }},
      {"/vip/checked", [] { return MyPageApi::RequestVipChecked(nullptr); }},
      {"/profile/comment", [] { return ProfileApi::RequestProfileCommentEnumerator("c", nullptr, nullptr); }},
      {"/gamesetting/pushdevicetoken/update",
       [] { return GameSettingApiClient::RequestGameSettingPushDeviceTokenUpdateEnumerator("t", nullptr); }},
      {"/medal/exchange", [] { return MedalExchangeApi::RequestMedalExchangeEnumerator(1, 1, nullptr); }},
      {"/exchangeticket/exchange", [] { return ExchangeTicketApi::RequestExchangeEnumerator(1, 1, 1, nullptr); }},
      {"/recyclemixer/draw", [mixer] { return mixer->RequestRecycleMixerDraw({}, nullptr, nullptr); }},
      {"/recyclemixer/resetstep", [mixer] { return mixer->RequestRecycleMixerResetStep(1, nullptr); }},
      {"/purchase/androidconfirm", [] { return PurchaseApiClient::RequestPurchaseAndroidconfirmEnumerator("p", nullptr); }},
      {"/purchase/androidregister", [] { return PurchaseApiClient::RequestPurchaseAndroidregisterEnumerator("p", nullptr); }},
      {"/purchase/quarnupdate", [] { return PurchaseApiClient::RequestPurchaseQuarnupdateEnumerator("o", nullptr); }},
  };
}

// Adds nothing to ClientScenario; it gives the test its suite name.
class ProtocolWaitingOperations : public testing_support::ClientScenario {};

// Runs each operation three times, once per outcome, within a single test. The fixture is set up
// once for the whole loop, so every run has to leave the client ready for the next one.
TEST_F(ProtocolWaitingOperations, EveryOperationEndsOnEveryOutcome) {
  // The status and code the server answers with. The second and third rows share code 1 and differ
  // in status alone: 0 leads to the error handler, 2 to the dialog and then the back spot.
  struct Outcome {
    const char* name;
    int status, code;
  } outcomes[] = {{"success", 0, 0}, {"code 1", 0, 1}, {"status-2 dialog", 2, 1}};
  // The vector returned by Operations() is a temporary, but the range-based for keeps it alive
  // until the loop ends, so op stays valid.
  for (const auto& op : Operations()) {
    for (const auto& outcome : outcomes) {
      // All operations share the assertions below, so a failure needs this text to tell which run
      // it came from, for example "/quest/start code 1".
      SCOPED_TRACE(op.path + " " + outcome.name);
      // The login stores what it is answered: put the session back for the next operation.
      session->playerToken = "tok";
      session->personalKey = "PersonalKey-0002";
      session->parameterSalt = "salt";
      session->playerCode = "1";
      // The answer is prepared before op.start() is called, so it is in place when the request
      // goes out.
      AnswerCode(op.path, outcome.status, outcome.code);
      // Stays at -1 until the lambda below sees that the answer is in, then counts the lambda's
      // calls from 0.
      int framesAfterAnswer = -1;
      // The number of bodies on this path once the new request is sent. Earlier outcomes have left
      // theirs behind: with one body already recorded, the run waits for the second.
      size_t answered = Bodies(op.path).size() + 1;
      // The lambda plays the user while the steps run. An operation that waits for its dialog to
      // close would never end without it.
      bool ended = Run(op.start(), [&] {
        // Close whatever the operation shows: the server's dialog, input errors, own popups.
        if (auto* open = ui->LastOpen()) ui->Dismiss(*open);
        // Called on each pass, whether or not such a popup is open.
        ui->CloseInputErrorPopup();
        // Counting comes before the check that starts it, so the pass that first sees the answer
        // leaves the value at 0 and the next one makes it 1.
        if (framesAfterAnswer >= 0) ++framesAfterAnswer;
        // Two conditions mark the answer as received: the new body has been recorded and the API
        // manager is no longer connecting. The body alone is not enough, since it is there as soon
        // as the request is sent.
        if (framesAfterAnswer < 0 && Bodies(op.path).size() >= answered && !ApiManager::Instance()->IsConnecting())
          framesAfterAnswer = 0;
      });
      // An EXPECT, so the frame count and the idle state are still checked when the operation did
      // not end.
      EXPECT_TRUE(ended);
      // Five passes after the answer are accepted and a sixth fails. If the operation ends before
      // the lambda has seen the answer, the value is still -1 and within the limit.
      EXPECT_LE(framesAfterAnswer, 5) << "ends within a few frames of the answer";
      // An ASSERT, because a client that is still busy would spoil the following runs; the test
      // stops here instead of reporting failures that belong to this operation.
      ASSERT_TRUE(Idle());
    }
  }
}

}  // namespace
}  // namespace Ludra
