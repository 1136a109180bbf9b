#pragma once
// The guild top screen (`GuildTopScreen`, 70): the entry of a player who is in a guild. One
// "/legion/top" fills it (name, level and gauge, the day's points and logins, the pick-up
// missions); after the in-transition it plays the pending notices; its buttons lead to the
// guild information, the missions, the member list, the bonuses and the chat.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/features/guild/chat/chat_operation_views.h"
#include "client/features/guild/top/guild_top_model.h"
#include "client/screens/footer_presenter.h"
#include "client/characters3d/character/character3d_out_game.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/image/number_images.h"
#include "client/screens/common/icons/guild_emblem.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class GuildInfoEditPopup;
class GuildInfoModel;

// One pick-up mission line; each setter does nothing without its text.
class GuildTopMissionCellView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _missionNameText, _missionLevelText, _missionProgressText;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetMissionName(const std::string& name);
  void SetMissionLevel(int32_t level);
  void SetMissionProgress(int32_t progress, int32_t max);
};

// The root of one leader unit's model, with its shadow.
class GuildCharaLocator : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> shadow;
  GuildCharaLocator() = default;
  GuildCharaLocator(const GuildCharaLocator& o) : engine::MonoBehaviour(o), shadow(o.shadow) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(shadow); }
  // Only a change is applied; nothing without a shadow.
  void SetEnableShadow(bool on) {
    if (engine::GameObject* g = shadow.get(); g && g->activeSelf() != on) g->SetActive(on);
  }
};

class GuildTopScreenView : public LudraScreenView {
 public:
  // One root per shown leader, and the 3D character each copy is made from.
  std::vector<engine::Ref<GuildCharaLocator>> charaLocators;
  engine::Ref<Character3dOutGameWorldPresenter> character3dTemplate;
  engine::Ref<ImageNumberView> _guildLevelNumber;
  engine::Ref<engine::Text> _guildNameText, _dailyGuildPointText, _dailyPlayerPointText, _loginCountText, _missionCountText;
  engine::Ref<engine::Slider> _expGauge;
  engine::Ref<engine::GameObject> _emblemAnimationRoot, _missionBalloon;
  engine::Ref<GuildEmblem> _guildEmblem;
  engine::Ref<GuildTopMissionCellView> _missionCellTemplate;
  engine::Ref<engine::Transform> _missionRoot;
  engine::Ref<LudraButton> OpenGuildInfo, PickUpMission, MissionButton, MemberListButon, BonusButton, ChatButton;
  // The newest chat lines; a tap on them opens the chat as the chat button does.
  engine::Ref<GuildTopChatView> ChatPreview;
  engine::Ref<LudraButton> ChatPreviewButton;
  engine::Ref<NotiView> MemberListNotiView, ChatNotiView, MissionNotiView;
  void RemapReferences(const engine::CloneMap& map) override;
  void Start() override;

  void SetEmblemSymbol(int32_t symbolId);
  void SetEmblemFrame(int32_t frameId);
  // A colour id without its master row leaves the colour as it was.
  void SetEmblemColor(int32_t colorId);
  void GuildName(const std::string& name);
  // The level in guild-level digit images.
  void SetGuildLevel(int32_t level);
  // Logs an error instead when the gauge is missing.
  void SetGuildExp(float fraction);
  void DailyGuildPoint(int32_t point);
  void DailyPlayerPoint(int32_t point);
  void SetLoginPeopleCount(int32_t today, int32_t members);
  void SetMissionCount(int32_t current, int32_t max);
  void EnableMissionBalloon(bool on);
  void EnableMissionButton(bool on);
  // Adds one mission line under the mission root.
  void SetPickUpMissionDetail1(const LegionPickupMissionInfo& info, int32_t missionValue);
  void SetEnableScreenAnimation(bool on);
  size_t MissionCellCount() const;
  // Every shadow off, then for each unit in turn (one per root; ids beyond the roots are left
  // out): a copy of the 3D character under its root, its shadow on, and its model loaded (shown
  // once loaded). The steps end when the last model has loaded.
  engine::Steps LoadCharacters(std::vector<int32_t> unitIds);
  const std::vector<engine::Ref<Character3dOutGameWorldPresenter>>& Characters() const { return characters_; }

 private:
  std::vector<engine::Ref<Character3dOutGameWorldPresenter>> characters_;
};

class GuildTopScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr int32_t kTutorialNumber = 50;

  ScreenName GetScreenName() const override { return ScreenName::GuildTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<GuildTopModel>(); }
  GuildTopModel* TopModel() const { return dynamic_cast<GuildTopModel*>(Model()); }
  GuildTopScreenView* View() const { return dynamic_cast<GuildTopScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnMoveEndEnumerator() override;
  void OnBackScreen() override;
  void AndroidBack() override;
  void OnDestroy() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  // Runs once the in-transition has ended (the notices); false until then.
  bool NotificationsStarted() const { return notificationsStarted_; }

  static void RegisterTemplate();
  // Opens the popup kept in the templates under `path` once; `closed` runs when it is gone. A
  // popup whose template is not there is logged and counts as closed at once.
  // The own guild's record ("/legion/show"), then the information popup in read mode. The
  // emblem the popup shows is copied to the screen as it changes, and the name and emblem it
  // ends with once it has closed, so an edit made there shows here at once.
  void OpenOwnGuildInfo();
  static void OpenTemplatePopup(const std::string& path, std::function<void()> closed = nullptr);

 protected:
  engine::Steps OnInEnumerator() override;

 private:
  void Bind();
  void SetButtons();
  void OpenBonusInfo();
  void OpenChat();
  void FollowGuildInfo(GuildInfoEditPopup& popup, GuildInfoModel& read);
  engine::rx::CompositeDisposable disposables_;
  bool notificationsStarted_ = false;
};

}  // namespace Ludra
