#pragma once
// The raid top's event logo with its information popup (the raid's end and description), and the
// notice-settings popup: four on/off choices (battle start, battle time, just before a battle, AP)
// that show their state and store nothing.
#include <array>
#include <cstdint>
#include <string>

#include "client/data/master/tables/event.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

// Loads the raid's top banner into `logo` (nothing for a raid without one); the path asked for.
std::string LoadRaidEventLogo(LudraImageCustom* logo, const MasterRaidEvent& raid);

class RaidEventEventInfoPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventEventInfoPopup";
  static constexpr const char* LimitFormatKey = "i18nKey_1058";  // a date pattern

  RaidEventEventInfoPopup() = default;
  RaidEventEventInfoPopup(const RaidEventEventInfoPopup& o)
      : LudraPopupBase(o), _okButton(o._okButton), _logo(o._logo), _limit(o._limit), _description(o._description) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _okButton;
  engine::Ref<LudraImageCustom> _logo;
  engine::Ref<engine::Text> _limit, _description;

  void Initialized(const MasterRaidEvent& raid);
  const std::string& LogoPath() const { return logoPath_; }
  static RaidEventEventInfoPopup* OpenFor(const MasterRaidEvent& raid);

 protected:
  void OnAwake() override;

 private:
  std::string logoPath_;
};

class RaidEventEventInfoView : public engine::MonoBehaviour {
 public:
  RaidEventEventInfoView() = default;
  RaidEventEventInfoView(const RaidEventEventInfoView& o)
      : engine::MonoBehaviour(o), _logo(o._logo), _infoButton(o._infoButton) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _logo;
  engine::Ref<LudraButton> _infoButton;
  // The logo, and the information button opening the popup of this raid.
  void Initialized(const MasterRaidEvent& raid);

 private:
  int32_t raidId_ = 0;
  bool bound_ = false;
};

struct RaidEventNoticeCell {
  engine::Ref<LudraButton> OnButton, OffButton;
  engine::Ref<LudraImageCustom> OnImage, OffImage;
  // On: the on image shows the toggle-on sprite, the off image the toggle-off one; the on button
  // is disabled and the off button enabled. Off: the opposite.
  void Set(bool on);
};

class RaidEventNoticePopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventNoticePopup";

  RaidEventNoticePopup() = default;
  RaidEventNoticePopup(const RaidEventNoticePopup& o)
      : LudraPopupBase(o), _battleStartCell(o._battleStartCell), _battleTimeCell(o._battleTimeCell),
        _justBeforeCell(o._justBeforeCell), _bpCell(o._bpCell) {}
  void RemapReferences(const engine::CloneMap& map) override;

  RaidEventNoticeCell _battleStartCell, _battleTimeCell, _justBeforeCell, _bpCell;

 protected:
  void OnAwake() override;
};

void RegisterRaidEventInfoPopupTemplates();

}  // namespace Ludra
