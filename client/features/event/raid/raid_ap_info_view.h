#pragma once
// The raid top's AP panel: six AP icons, "current/6", the time until the AP are full, and the
// recovery button. The panel follows the AP frame by frame: a point gained pops its icon in; a
// point spent shows at the next refresh. Outside the raid's battle phase the panel is hidden (or,
// when the phase ends while it is shown, shows the placeholder time and sends the player home).
#include <array>
#include <cstdint>
#include <string>

#include "client/data/master/tables/event.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/component.h"
#include "engine/ui/text.h"

namespace Ludra {

class RaidEventAPInfoView : public engine::MonoBehaviour {
 public:
  static constexpr int32_t IconCount = 6;
  static constexpr float PopFromScale = 0.3f, PopDuration = 0.3f;
  static constexpr const char* CountTextKey = "RaidEventAPInfoCountText";        // "{0}/{1}"
  static constexpr const char* TimeTextKey = "RaidEventAPInfoRecoveryTimeText";  // "{0}"
  static constexpr const char* TimePlaceholder = "--:--:--";
  static constexpr const char* OutOfPeriodTitleKey = "RaidEventAPInfoOutOfPeriodTitle";
  static constexpr const char* OutOfPeriodTextKey = "RaidEventAPInfoOutOfPeriodText";
  static constexpr const char* OutOfPeriodButtonKey = "RaidEventAPInfoOutOfPeriodButton";
  static constexpr int32_t RecoveryReleaseCount = 100;

  RaidEventAPInfoView() = default;
  RaidEventAPInfoView(const RaidEventAPInfoView& o)
      : engine::MonoBehaviour(o), _images(o._images), _valueText(o._valueText), _recaveryTimeText(o._recaveryTimeText),
        _recaveryButton(o._recaveryButton) {}
  void RemapReferences(const engine::CloneMap& map) override;

  std::array<engine::Ref<LudraImageCustom>, IconCount> _images;
  engine::Ref<engine::Text> _valueText, _recaveryTimeText;
  engine::Ref<LudraButton> _recaveryButton;

  // Once, when the screen has its raid: hidden outside the battle phase, else the AP shown and
  // the recovery button bound to this raid.
  void Initialized(const MasterRaidEvent& raid);
  // After a refresh of the screen's data: the AP shown again.
  void UpdateInfo(const MasterRaidEvent& raid);
  // Every frame while the screen is ready.
  void UpdateTime();
  void OnRecoveryButtonClicked();

  int32_t PrevAP() const { return _prevAP; }
  // How many icon pops have been started (tests count them).
  int32_t PopCount() const { return popCount_; }
  // "HH:mm:ss" of a number of seconds (hours may pass 24).
  static std::string TimeText(int64_t seconds);

 private:
  bool ShowAp(const MasterRaidEvent& raid);
  void WriteCount(int32_t ap);
  int32_t _prevAP = 0;
  int32_t raidId_ = 0;
  int32_t popCount_ = 0;
  bool bound_ = false;
};

}  // namespace Ludra
