#pragma once
// The friend result page of a co-op battle: one cell per other member with the player number,
// name and leader; friends fill their trust gauge from before to after the battle (the true-friend
// mark at the maximum), others get a request button. After the cells it tells of members who
// reached the maximum and runs the closeness help when it is due.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/summary/player_summary_data.h"
#include "client/net/messages/multi.records.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

class LudraColorTintButton;

class InGameResultFriendUnitInfoView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::Transform> IconRoot;
  engine::Ref<engine::Text> playerText, playerName, addFriendPoint;
  engine::Ref<LudraColorTintButton> RequestButton;
  engine::Ref<engine::GameObject> friendshipRootObj, trueFriendIconObj, friendTextRootObj;
  engine::Ref<InGameResultGaugeView> InGameResultGaugeView_;
  std::function<void()> OnRequestButtonClickedListener;

  void Initilize(int32_t playerNo, const OtherMemberInfo& member);
  void SetIsFriend(bool isFriend);
  void SetFriendTrustParamView(int32_t points);
  void SetTrueFriendIconActive(bool active);
  void SetRequestButtonActive(bool active);
  void SetRequestButtonInteractable(bool interactable);
  void SetFriendshipRootActive(bool active);
  void OnRequestButtonClicked();
};

// One room member's cell: the member's server record.
struct ResultFriendUnitInfoModel {
  OtherMemberInfoModel MemberInfo{OtherMemberInfo{}};
};

class InGameResultFriendUnitInfoPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameResultFriendUnitInfoView> view;
  ResultFriendUnitInfoModel Model;
  engine::tween::Sequence friendPointUpSeqence;
  std::function<void(InGameResultFriendUnitInfoPresenter*)> OnRequestButtonClickedListener;

  void Initialize(int32_t playerNo, const OtherMemberInfo& member);
  engine::Steps BehaviourEnunerator();
  void SetFriendPointUpSequence();
  // The trust fill; the true-friend mark shows when it ends full.
  engine::tween::Tween FriendPointUpSliderSequence(float updateValue, float endValue);
  void SkipPerformance();
  void SetRequestButtonInteractable(bool interactable);
};

class InGameResultFriendGroupView : public Zel::Common::MonoBase {
 public:
  std::vector<engine::Ref<engine::Transform>> FriendUnitInfoTransformList;
  std::string FriendUnitInfoPrefab;
  engine::Ref<engine::CanvasGroup> CanvasGroup_;
};

class InGameResultFriendGroupPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kNoSlot = "A room member beyond the result's cells is not shown";

  engine::Ref<InGameResultFriendGroupView> view;
  FriendResultGroupModel Model;
  std::vector<engine::Ref<InGameResultFriendUnitInfoPresenter>> friendUnitInfoList;
  engine::tween::Sequence sequence;

  void Initialize(std::shared_ptr<const QuestEndResultModel> result);
  void SetData(const QuestEndResultModel& result);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void SetShowSequence();
  void SkipPerformance();
  void OnRequestButtonClicked(InGameResultFriendUnitInfoPresenter* cell);

  // Opens the friend request popup for a member (the friends area's); `answered` is called with
  // true only when the application was answered by the server. Unset: nothing opens (logged).
  using RequestOpen = std::function<void(const OtherMemberInfo& member, std::function<void(bool answered)> done)>;
  static engine::Hook<RequestOpen>& FriendRequestOpener();
};

class InGameFriendResultPresenter : public InGameResultPerformanceBase {
 public:
  engine::Ref<InGameResultFriendGroupPresenter> friendGroupPresenter;

  std::string PanelName() const override { return "FriendResult"; }
  FriendResultModel Model() const { return {result_}; }
  void Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage) override;
  // Opens the trust-maximum popup with the names and their count (not waited for). Unset:
  // nothing opens.
  using TrustMaxOpen = std::function<void(const std::vector<std::string>& names, int32_t count)>;
  static engine::Hook<TrustMaxOpen>& FriendTrustMaxOpener();

 protected:
  // The show routine: the page's groups one after another.
  engine::Steps ShowFriendResultEnumerator();
  engine::Steps ShowEnumerator() override { return ShowFriendResultEnumerator(); }
  std::vector<engine::Steps> PopupEnumerators() override;
  std::vector<engine::Steps> HideEnumerators() override;
  void SkipGroups() override;
};

struct InGameFriendResultTemplates {
  static constexpr const char* FriendUnitInfo = "Battle/Hud/Result/InGameResultFriendUnitInfo";
  static constexpr int32_t Slots = 3;
  static engine::GameObject* BuildPage();
  static void Register();
};

}  // namespace Ludra
