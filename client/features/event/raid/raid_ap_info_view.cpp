/*
 * Shows the player's raid AP as icons, a count and a countdown, and handles the recovery button.
 * Initialized and UpdateInfo redraw the whole panel through ShowAp, while UpdateTime only adds
 * points gained since then. Both paths share _prevAP, the AP last drawn, which decides which icons
 * are new. The button looks its raid up again by raidId_ when clicked, so it acts on the phase at
 * that moment.
 */
#include "client/features/event/raid/raid_ap_info_view.h"

#include <algorithm>
#include <cstdio>

#include "client/core/log/localization.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/event/raid/attack_point_recovery_popup.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "engine/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Ludra {

// Redirects the references copied from the source to the clone's own objects. bound_ is not
// copied, so the clone still adds its own click listener.
void RaidEventAPInfoView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  for (auto& image : _images) map.Remap(image);
  map.Remap(_valueText);
  map.Remap(_recaveryTimeText);
  map.Remap(_recaveryButton);
}

// 90061 seconds gives "25:01:01", as the hours are not wrapped into days. A negative time reads
// "00:00:00".
std::string RaidEventAPInfoView::TimeText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

void RaidEventAPInfoView::WriteCount(int32_t ap) {
  if (_valueText) _valueText->SetText(Localization::Format(CountTextKey, ap, IconCount));
}

bool RaidEventAPInfoView::ShowAp(const MasterRaidEvent& raid) {
  if (!raid.IsBattlePhase()) {
    gameObject()->SetActive(false);
    return false;
  }
  const int32_t ap = RaidApCalculator::GetAP();
  _prevAP = ap;
  WriteCount(ap);
  // An AP of 0 or below turns each icon off, since no index is smaller than it.
  for (int32_t i = 0; i < IconCount; ++i)
    if (_images[i]) _images[i]->SetSpriteName(SpriteNameUtility::GetRaidApIconImage(i < ap));
  return true;
}

void RaidEventAPInfoView::Initialized(const MasterRaidEvent& raid) {
  raidId_ = raid.raid_id;
  // Outside the battle phase nothing is bound, so a later call during the phase can still do it.
  // Once bound, further calls only update the raid id and the display, and a click does not run
  // twice.
  if (!ShowAp(raid) || bound_ || !_recaveryButton) return;
  bound_ = true;
  engine::Ref<RaidEventAPInfoView> self(this);
  _recaveryButton->AddClickListener([self] {
    if (self) self->OnRecoveryButtonClicked();
  });
}

void RaidEventAPInfoView::UpdateInfo(const MasterRaidEvent& raid) { ShowAp(raid); }

void RaidEventAPInfoView::UpdateTime() {
  const int32_t ap = RaidApCalculator::GetAP();
  // Returns before _prevAP is touched, so the comparison resumes from the last AP drawn when a
  // valid value comes back.
  if (ap < 0) {
    if (_recaveryTimeText) _recaveryTimeText->SetText(Localization::Format(TimeTextKey, TimePlaceholder));
    return;
  }
  // With 2 drawn and 4 now, points 3 and 4 pop in at indexes 2 and 3. A drop in AP does not enter
  // here and leaves _prevAP as it was.
  if (ap > _prevAP) {
    // The AP last shown may be the no-raid answer (below 0): icons count from the first.
    for (int32_t p = std::max(_prevAP, 0) + 1; p <= ap && p <= IconCount; ++p) {
      auto& image = _images[p - 1];
      if (!image) continue;
      image->SetSpriteName(SpriteNameUtility::GetRaidApIconImage(true));
      engine::Transform* t = image->transform();
      t->SetLocalScale(engine::Vector3{PopFromScale, PopFromScale, PopFromScale});
      engine::tween::Scale(t, 1.0f, PopDuration).SetEase(engine::tween::Ease::OutBack);
      ++popCount_;
    }
    _prevAP = ap;
    WriteCount(ap);
  }
  if (!_recaveryTimeText) return;
  if (RaidApCalculator::IsAPMax()) {
    _recaveryTimeText->SetText("");
    return;
  }
  _recaveryTimeText->SetText(Localization::Format(TimeTextKey, TimeText(RaidApCalculator::GetAllAPUpRemainTime())));
}

void RaidEventAPInfoView::OnRecoveryButtonClicked() {
  const auto raid = RaidEventMasterRepository::GetRaidEvent(raidId_);
  // A raid that can no longer be found is handled like one whose battle phase is over.
  if (raid && raid->IsBattlePhase()) {
    if (RaidApCalculator::IsAPMax()) {
      CommonPopupUtility::OpenSystemPopup(Localization::Get("RaidApMaxText"), Localization::Get("RaidApMaxDescription"));
      return;
    }
    AttackPointRecoveryPopup::OpenPopup(RecoveryReleaseCount);
    return;
  }
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) return;
  popup->SetTitleText(Localization::Get(OutOfPeriodTitleKey));
  popup->SetText(Localization::Get(OutOfPeriodTextKey));
  popup->SetOkButton(
      [] {
        if (auto* manager = LudraTransitionScreenManager::Instance())
          manager->MoveScreen(ScreenName::MyPageScreen, {.dispose = true});
      },
      Localization::Get(OutOfPeriodButtonKey));
  popup->Open();
}

}  // namespace Ludra
