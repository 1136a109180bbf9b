#pragma once
// The guild mission screen (`GuildMissionScreen`, 73): the guild's missions, each with its level,
// target, progress, best contributor and reward; a finished mission's reward received one by one
// or all at once, shown in the reward popup; a mission's challenge button leads to where it is
// played. The time left of the missions counts down every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/guild/mission/guild_mission_model.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

// The parts a mission cell shows. Each part is optional: a missing one is skipped.
class GuildMissionScrollCellView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> titleText, levelText, progressText, progressValueText, descriptionText, goldText, friendPointText,
      guildExpText, guildPointText, termLimitText, countdownText, receiveLimitText, mvpNameText, mvpRatioText;
  engine::Ref<engine::Slider> gauge;
  engine::Ref<engine::GameObject> completeIcon, eventIconBackground, eventIconFrame, levelUpIcon, mvpInProgress, mvpNoProgress;
  engine::Ref<LudraButton> challengeButton, receiveButton;
  engine::Ref<LudraImageCustom> missionTypeIcon;
  GuildMissionScrollCellView() = default;
  GuildMissionScrollCellView(const GuildMissionScrollCellView& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  // The mission type's sprite, only where the icon image exists.
  void SetMissionTypeIcon(int32_t missionType);
};

// One mission on its parts.
class GuildMissionScrollCell : public GuildMissionScrollCellView {
 public:
  // The localised formats of our own (see docs/guild.md).
  static constexpr const char *kLevelKey = "GuildMissionLevelFormat", *kProgressKey = "GuildMissionProgressFormat",
                              *kProgressValueKey = "GuildMissionProgressValueFormat",
                              *kGuildPointKey = "GuildMissionGuildPointFormat",
                              *kReceiveLimitKey = "GuildMissionReceiveLimitFormat", *kMvpKey = "GuildMissionMvpRatioFormat";
  GuildMissionScrollCell() = default;
  GuildMissionScrollCell(const GuildMissionScrollCell& o) = default;
  void SetupData(std::shared_ptr<GuildMissionModel> mission);
  const std::shared_ptr<GuildMissionModel>& Mission() const { return mission_; }
  // The event countdown's text for the time left (whole seconds).
  static std::string CountdownText(int64_t restSeconds);

 protected:
  void FixedUpdate() override;

 private:
  std::shared_ptr<GuildMissionModel> mission_;
  std::optional<int32_t> countdownEnd_;
};

// The missions, one cell each from the template, from the top.
class GuildMissionScrollView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> listRoot;
  engine::Ref<GuildMissionScrollCell> cellTemplate;
  GuildMissionScrollView() = default;
  GuildMissionScrollView(const GuildMissionScrollView& o)
      : engine::MonoBehaviour(o), listRoot(o.listRoot), cellTemplate(o.cellTemplate) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Activate(const std::vector<std::shared_ptr<GuildMissionModel>>& list);
  const std::vector<engine::Ref<GuildMissionScrollCell>>& Cells() const { return cells_; }

 private:
  std::vector<engine::Ref<GuildMissionScrollCell>> cells_;
};

class GuildMissionScreenView : public LudraScreenView {
 public:
  static constexpr const char *kDayUnitKey = "GuildMissionRemainDayUnit", *kTimeKey = "GuildMissionRemainTimeFormat";
  engine::Ref<engine::Text> remainDaysText, remainTimeText;
  engine::Ref<LudraButton> BulkReceiveButton;
  engine::Ref<GuildMissionScrollView> scrollView;
  GuildMissionScreenView() = default;
  void RemapReferences(const engine::CloneMap& map) override;
  void ActivateMissionView(const std::vector<std::shared_ptr<GuildMissionModel>>& list);
  void SetBulkReceiveButtonInteractable(bool on);
  // Negative counts as 0.
  void SetExpiredTime(int32_t restSeconds);
  const std::vector<engine::Ref<GuildMissionScrollCell>>& Cells() const;
};

// One received mission level: its title and level, and the four amounts.
class GuildGetMissionRewardScrollCell : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> titleText, goldText, friendPointText, guildExpText, guildPointText;
  GuildGetMissionRewardScrollCell() = default;
  GuildGetMissionRewardScrollCell(const GuildGetMissionRewardScrollCell& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const GuildMissionRewardRow& row);
};

// The received mission levels, one cell each.
class GuildGetMissionRewardScrollView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> listRoot;
  engine::Ref<GuildGetMissionRewardScrollCell> cellTemplate;
  GuildGetMissionRewardScrollView() = default;
  GuildGetMissionRewardScrollView(const GuildGetMissionRewardScrollView& o)
      : engine::MonoBehaviour(o), listRoot(o.listRoot), cellTemplate(o.cellTemplate) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Activate(const std::vector<GuildMissionRewardRow>& rows);
  const std::vector<engine::Ref<GuildGetMissionRewardScrollCell>>& Cells() const { return cells_; }

 private:
  std::vector<engine::Ref<GuildGetMissionRewardScrollCell>> cells_;
};

class GuildGetMissionRewardPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildGetMissionRewardPopup";
  static void RegisterTemplate();
  engine::Ref<engine::Text> titleText, descriptionText, goldText, friendPointText, guildExpText, guildPointText;
  engine::Ref<LudraButton> confirmButton;
  engine::Ref<engine::GameObject> listObject, bulkObject, overflowPlayerNotice, overflowGuildNotice;
  engine::Ref<GuildGetMissionRewardScrollView> scrollView;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetRewardItems(const std::vector<GuildMissionRewardRow>& rows);
  void SetBulkRewardItems(int64_t gold, int64_t friendPoint, int64_t guildExp, int64_t guildPoint);
  void SetOverflowPlayerReward(bool on);
  void SetOverflowGuildReward(bool on);
  void SetTitle(const std::string& text);
  void SetDescription(const std::string& text);
  const std::vector<engine::Ref<GuildGetMissionRewardScrollCell>>& Rows() const;

 protected:
  void OnAwake() override;
};

class GuildMissionScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr int32_t kTutorialNumber = 51;  // `GuildMission`

  ScreenName GetScreenName() const override { return ScreenName::GuildMissionScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<GuildMissionScreenModel>(); }
  GuildMissionScreenModel* MissionModel() const { return dynamic_cast<GuildMissionScreenModel*>(Model()); }
  GuildMissionScreenView* View() const { return dynamic_cast<GuildMissionScreenView*>(_view.get()); }
  engine::Steps OnInitialize() override;
  engine::Steps OnMoveEndEnumerator() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;
  void OnDestroy() override;
  void Update() override;
  static void RegisterTemplate();

  bool IsRefreshing() const { return refresh_.Value(); }

 protected:
  engine::Steps OnOutEnumerator() override;

 private:
  void Bind();
  void Redraw();
  void OpenRewardPopup(std::function<void(GuildGetMissionRewardPopup*)> fill);
  engine::rx::ReactiveProperty<bool> refresh_{false};
  engine::rx::CompositeDisposable bag_;
  bool bound_ = false;
};

}  // namespace Ludra
