#include "client/screens/ludra_screen_presenter.h"

#include "client/core/log/debug_log.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_setting.h"
#include "client/sound/ludra_sound_manager.h"

namespace Ludra {
using Zel::Common::DebugLog;

ScreenName LudraScreenPresenter::GetParentScreenName() const {
  // Read the table directly: a screen without a row logs the one "no setting" error here.
  const auto& rows = ScreenSettingConst::ScreenSettingDictionary();
  auto it = rows.find(GetScreenName());
  const ScreenNameList* parents =
      it != rows.end() && it->second->ParentScreenNameList() ? it->second->ParentScreenNameList().get() : nullptr;
  if (!parents || parents->empty() || (parents->size() == 1 && parents->front() == ScreenName::None)) {
    DebugLog::LogError(kNoSettingError);
    return ScreenName::None;
  }
  if (parents->size() == 1) return parents->front();
  const auto& history = LudraTransitionScreenManager::Instance()->LastTransitionHistoryDictionary();
  auto h = history.find(GetScreenName());
  if (h == history.end()) {
    DebugLog::LogError(kNoHistoryError);
    return ScreenName::None;
  }
  return h->second;
}

void LudraScreenPresenter::OnBackScreen() {
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  ScreenName parent = GetParentScreenName();
  if (parent == ScreenName::None) return;
  LudraTransitionScreenManager::Instance()->DisposeMoveScreen(parent, LoadingConst::Type::None, true);
}

void LudraScreenPresenter::AndroidBack() {
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  // No parent: the key does nothing, not even its sound (the lookup logged why).
  if (GetParentScreenName() == ScreenName::None) return;
  LudraSoundManager::Instance()->PlaySeSystem(onClickedSystemSe);
  OnBackScreen();
}

}  // namespace Ludra
