#pragma once
// What the header strip shows per screen (nothing, the home block, a title with a back button,
// the raid header) and the header's state: every value a reactive one that publishes only when
// it changes; -1 and the empty name mean "not yet known".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/screens/screen_name.h"
#include "engine/rx/rx.h"

namespace Ludra {

class HeaderSetting {
 public:
  enum class HeaderTypeEnum : int32_t { None = 0, MyPage = 1, TitleAndBackButton = 2, Raid = 3, DailyShop = 4, Mixer = 5 };

  HeaderTypeEnum HeaderType() const { return headerType_; }
  void SetHeaderType(HeaderTypeEnum t) { headerType_ = t; }
  // nullopt: the factory set no title.
  const std::optional<std::string>& HeaderTitle() const { return headerTitle_; }
  void SetHeaderTitle(std::optional<std::string> t) { headerTitle_ = std::move(t); }

  static std::shared_ptr<HeaderSetting> CreateNoneHeaderSetting();
  static std::shared_ptr<HeaderSetting> CreateMyPageHeaderSetting();
  static std::shared_ptr<HeaderSetting> CreateTitleAndBackButtonHeaderSetting(std::string titleText);
  static std::shared_ptr<HeaderSetting> CreateRaidHeaderSetting(std::string titleText);

 private:
  HeaderTypeEnum headerType_ = HeaderTypeEnum::None;
  std::optional<std::string> headerTitle_;
};

struct HeaderSettingConst {
  static constexpr const char* kMissingEntryError = " has no header setting";
  // The localisation key of a screen's header title.
  static std::string TitleKey(ScreenName screen);
  // The 72 default settings, titles looked up once in the language loaded at that moment.
  static const std::map<ScreenName, std::shared_ptr<HeaderSetting>>& HeaderSettingDictionary();
  // The shared entry; a screen without one logs and gets a new `None` setting.
  static std::shared_ptr<HeaderSetting> GetHeaderSetting(ScreenName screen);
};

// The part of a VIP record the header shows: its class and whether that VIP state runs now.
struct HeaderVipRecord {
  int32_t VipClass = 0;
  bool IsActive = false;
  bool operator==(const HeaderVipRecord&) const = default;
};

class HeaderModel {
 public:
  HeaderModel() = default;
  // The VIP and VIP trial records start as the player data holds them (none: nullopt).
  HeaderModel(std::optional<HeaderVipRecord> vipInfo, std::optional<HeaderVipRecord> vipTrialInfo)
      : _vipInfo(vipInfo), _vipTrialInfo(vipTrialInfo) {}

  using Type = HeaderSetting::HeaderTypeEnum;
  Type PrevHeaderType = Type::None;
  Type NextMoveHeaderType = Type::None;
  bool HeaderBtnEnabled = true;

  Type HeaderType() const { return _headerType.Value(); }
  void SetHeaderType(Type type) {
    PrevHeaderType = _headerType.Value();
    _headerType.SetValue(type);
  }
  bool IsMenuButtonOn() const { return _isMenuButtonOn; }
  void SetMenuButtonOn(bool v) { _isMenuButtonOn = v; }
  void SetCurrentStamina(int32_t v) { _currentStamina.SetValue(v); }
  void SetMaxStamina(int32_t v) { _maxStamina.SetValue(v); }
  void SetStaminaUpRemainTime(int32_t v) { _staminaUpRemainTime.SetValue(v); }
  void SetMoney(int32_t v) { _money.SetValue(v); }
  void SetStone(int32_t v) { _stone.SetValue(v); }
  void SetPlayerName(const std::string& v) { _playerName.SetValue(v); }
  void SetLevel(int32_t v) { _level.SetValue(v); }
  // Ids of 0 or below are ignored: the previous id stays.
  void SetAchievementId(int32_t id) {
    if (id > 0) _achievementId.SetValue(id);
  }
  void SetExp(int32_t v) { _exp.SetValue(v); }
  void SetIsVip(bool v) { _isVip.SetValue(v); }
  void SetVipInfo(std::optional<HeaderVipRecord> v) { _vipInfo.SetValue(v); }
  void SetVipTrialInfo(std::optional<HeaderVipRecord> v) { _vipTrialInfo.SetValue(v); }
  // Back to the start: types None, numbers -1, name empty, buttons enabled, the VIP records as
  // the player data holds them now; the menu state, the next move's type and the VIP flag stay.
  void ClearData(std::optional<HeaderVipRecord> vipInfo = std::nullopt,
                 std::optional<HeaderVipRecord> vipTrialInfo = std::nullopt);

  engine::rx::ReactiveProperty<Type> _headerType{Type::None};
  engine::rx::ReactiveProperty<int32_t> _currentStamina{-1}, _maxStamina{-1}, _staminaUpRemainTime{-1}, _money{-1}, _stone{-1},
      _level{-1}, _achievementId{-1}, _exp{-1};
  engine::rx::ReactiveProperty<std::string> _playerName{std::string()};
  engine::rx::ReactiveProperty<bool> _isVip{false};
  engine::rx::ReactiveProperty<std::optional<HeaderVipRecord>> _vipInfo{std::nullopt}, _vipTrialInfo{std::nullopt};

 private:
  bool _isMenuButtonOn = false;
};

}  // namespace Ludra
