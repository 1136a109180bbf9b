#include "client/boot/wakeup/wake_up_manage_regist.h"

#include <memory>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/platform/remote_push_manager.h"
#include "client/protocol/clients/api_client_pattern.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "client/net/messages/home.records.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
struct Fields {
  std::optional<QuestPlayingInfo> quest;
  std::optional<MultiQuestPlayingInfo> multi;
};
Fields& F() {
  static engine::RunResetValue<Fields> f;
  return *f;
}
}  // namespace

std::optional<QuestPlayingInfo>& WakeUpProcessManageRegist::QuestPlayingInfoFromLogin() { return F().quest; }
std::optional<MultiQuestPlayingInfo>& WakeUpProcessManageRegist::MultiQuestPlayingInfoFromLogin() { return F().multi; }
auto WakeUpProcessManageRegist::InitializePurchase() -> engine::Hook<void()>& {
  static engine::RunResetValue<engine::Hook<void()>> hook;
  return *hook;
}

engine::Steps WakeUpProcessManageRegist::ExecuteTask(Callback callback) {
  struct State {
    bool isSuccess = false;
    bool isNeedAgreeToTerms = false;
    std::vector<int32_t> terms;
    bool isAgree = false;
    bool isComplete = false;
    std::optional<bool> dialogAgreed;
  };
  auto st = std::make_shared<State>();
  QuestPlayingInfoFromLogin().reset();
  MultiQuestPlayingInfoFromLogin().reset();

  engine::Steps login = ManageApiUtility::RequestManageCheckAndManageRegisterEnumerator(
      [st](bool success, const std::optional<ResponseManageLogin>& response) {
        st->isSuccess = success;
        if (!response) return;
        st->isNeedAgreeToTerms = response->NeedAgreeToTerms();
        st->terms = response->TermsTypeList.value_or(std::vector<int32_t>{});
        QuestPlayingInfoFromLogin() = response->QuestPlayingInfo;
        MultiQuestPlayingInfoFromLogin() = response->MultiQuestPlayingInfo;
      });
  // Advanced by hand, one step per frame, so the level keeps the manager's pace.
  engine::Steps loginByHand = StepByHand(login);
  while (loginByHand.MoveNext()) co_yield nullptr;

  if (st->isNeedAgreeToTerms) {
    // The wake-up modal layer would swallow the dialog's taps.
    WakeUpManager::SetModalLayerActive(false);
    ApiServices::Ui().OpenTermsDialogFor(st->terms, [st](bool agreed) {
      WakeUpManager::SetModalLayerActive(true);
      st->dialogAgreed = agreed;
    });
    while (!st->dialogAgreed) co_yield nullptr;
    if (*st->dialogAgreed) {
      // The agreement counts only once the server has taken it: a lost agreement would let the
      // player on under terms the server still holds as not agreed.
      RequestHomeAgreeterms request;
      request.TermsTypeList = st->terms;
      ApiClientPattern::Options options;
      options.isHideLoading = true;
      engine::Steps agree = ApiClientPattern::RequestEnumerator<RequestHomeAgreeterms, ResponseHomeAgreeterms>(
          std::move(request), [st](const ResponseHomeAgreeterms&) { st->isAgree = true; },
          [](int32_t code) {
            Zel::Common::DebugLog::LogError("ManageRegist: the terms agreement failed (code " + std::to_string(code) + ")");
          },
          options);
      engine::Steps agreeByHand = StepByHand(agree);
      while (agreeByHand.MoveNext()) co_yield nullptr;
    }
  } else {
    st->isAgree = true;
  }
  st->isComplete = true;
  // The store is prepared for every agreed start, a failed login's too, so that a purchase paid
  // but not yet credited is found before the player reaches a shop.
  if (st->isAgree) Zel::Common::SafeCall(InitializePurchase());
  _isSuccess = st->isSuccess && st->isAgree;
  callback(_isSuccess, kWakeUpScreenNone);
}

void WakeUpProcessManageRegist::OnEndProcess() {
  if (!_isSuccess || !RemotePushManager::IsDefineLudraSendPush()) return;
  if (!TutorialStateHelper::IsPlayerInfo() || TutorialStateHelper::IsTutorialPlaying()) return;
  if (RemotePushManager* push = RemotePushManager::Instance()) push->Initialize();
}

void InstallManageRegistWakeUpLevel() {
  WakeUpManager::SetProcessFactory(WakeUpManager::Level::ManageRegist,
                                   [] { return std::make_unique<WakeUpProcessManageRegist>(); });
}

}  // namespace Ludra
