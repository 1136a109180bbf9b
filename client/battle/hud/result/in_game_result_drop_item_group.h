#pragma once
// The reward page's drop item group: the rewards as treasure boxes in a list, and the money,
// event point and friend point counters. Its animation opens every box at once while the
// counters count up in 1 s; in limited events the host and party bonus texts rise above the
// event point counter once it has counted half the way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/core/app/mono_base.h"
#include "client/net/messages/shared.records.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class QuestEndResultModel;
class TreasureBoxPresenter;
class LudraImageCustom;

// One reward of the list with its box.
class InGameResultDropItemScrollViewCell : public Zel::Common::MonoBase {
 public:
  engine::Ref<TreasureBoxPresenter> treasureBox;
  std::shared_ptr<ResultDropItemCellData> Data;

  void SetData(std::shared_ptr<ResultDropItemCellData> data);
  // The box opens onto the reward's icon (its level shown) as the reward's box kind.
  engine::tween::Sequence OpenTreasureBox();

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(treasureBox); }
};

// The list of reward cells, one per reward in the order given, under `content`.
class InGameResultDropItemScrollView : public Zel::Common::MonoBase {
 public:
  static constexpr float CellSpacing = 130;

  engine::Ref<engine::Transform> content;
  std::string cellTemplate;
  std::vector<engine::Ref<InGameResultDropItemScrollViewCell>> cells;
  // A cell's icon tapped; nothing in the result screens sets it.
  std::function<void(InGameResultDropItemScrollViewCell&)> OnCellIconButtonClickedListener;

  void Activate(const std::vector<std::shared_ptr<ResultDropItemCellData>>& list);
  void OnCellIconButtonClicked(InGameResultDropItemScrollViewCell& cell);
  // Every cell with data opens its box at time 0.
  engine::tween::Sequence OpenAllTreasureBox();
  // The list's own show (the cells are laid out at once).
  engine::Steps ShowEnumerator();

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(content); }
};

class InGameResultDropItemGroupView : public Zel::Common::MonoBase {
 public:
  static constexpr float CountSeconds = 1;
  static constexpr float BonusTextRiseY = 52, BonusTextSeconds = 0.75f, BonusEffectSeconds = 0.56f, BonusEffectScale = 2.2f;
  static constexpr float PartyBonusDelaySeconds = 0.75f;
  // The bonus texts' prefix and suffix keys (ours; the percent between them).
  static constexpr const char* HostBonusPrefixKey = "InGameResultHostBonusPrefix";
  static constexpr const char* HostBonusSuffixKey = "InGameResultHostBonusSuffix";
  static constexpr const char* EventBonusPrefixKey = "InGameResultEventBonusPrefix";
  static constexpr const char* EventBonusSuffixKey = "InGameResultEventBonusSuffix";

  engine::Ref<InGameResultDropItemScrollView> InGameResultDropItemScrollView_;
  engine::Ref<engine::Text> moneyAddValueText, eventPointAddValueText, friendPointAddValueText;
  engine::Ref<engine::GameObject> eventPointRootObj, friendPointRootObj, isRewardLimitOverTextObj;
  engine::Ref<engine::CanvasGroup> CanvasGroup_;
  engine::Ref<LudraImageCustom> medalIcon, eventPointIcon;
  engine::Ref<engine::GameObject> hostBonusTextRoot, eventBonusTextRoot;
  engine::Ref<engine::Text> hostBonusValueText, eventBonusValueText;
  engine::Ref<engine::CanvasGroup> hostBonusCanvasGroup, hostBonusEffectCanvasGroup, eventBonusCanvasGroup,
      eventBonusEffectCanvasGroup;
  engine::Ref<engine::Image> hostBonusEffectImage, eventBonusEffectImage;

  void Initilize(int32_t clearGold, int32_t clearFriendPoint, const QuestEndResultModel& result);
  engine::tween::Sequence SetAddValueSequence(int32_t startMoney, int32_t addMoney, int32_t addEventPoint,
                                              int32_t startFriendPoint, int32_t addFriendPoint, int32_t hostBonusRate,
                                              int32_t partyBonusRate, int32_t totalEventPoint);
  void SetMoneyAddValue(int32_t value);
  void SetEventPointAddValue(int32_t value);
  void SetFriendPointAddValue(int32_t value);
  void SetHostBonusText(int32_t percent);
  void SetEventBonusText(int32_t percent);
  void SetHostBonusTextActive(bool active);
  void SetEventBonusTextActive(bool active);
  // The host text at once, the party text 0.75 s later (at once without a host rate).
  void ShowBonusText(int32_t hostBonusRate, int32_t partyBonusRate);
  // How many times the bonus texts were started (each count shows them once).
  int32_t BonusTextShows() const { return bonusTextShows_; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void AnimateBonusText(engine::GameObject* root, engine::CanvasGroup* group, engine::CanvasGroup* effectGroup,
                        engine::Image* effect);
  bool bonusShown_ = false;
  int32_t bonusTextShows_ = 0;
  engine::tween::Sequence partyBonusTimer_;
};

class InGameResultDropItemGroupPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameResultDropItemGroupView> view;
  InGameResultDropItemGroupModel Model;
  engine::tween::Sequence sequence, dropItemOpenSeqence;

  void Initialize(std::shared_ptr<const QuestEndResultModel> result, const std::vector<RewardInfo>& rewards);
  engine::Steps ShowEnumerator();
  engine::Steps ShowDropItemWindowEnumerator();
  engine::Steps BehaviourEnumerator();
  engine::Steps HideEnumerator();
  void SetShowSequence();
  void SetDropItemOpenSequence();
  void SkipPerformance();
  bool Hide() const;
  void SetHide(bool hide);

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(view); }
};

// The group's template ("Battle/Hud/Result/InGameResultDropItemGroup") and its cell's, made by
// code; `Build` makes a group under `parent` for a page template.
struct InGameResultDropItemGroupTemplates {
  static constexpr const char* Cell = "Battle/Hud/Result/InGameResultDropItemCell";
  static constexpr const char* TreasureBox = "Battle/Hud/Result/InGameResultTreasureBox";
  static void Register();
  static InGameResultDropItemGroupPresenter* Build(const char* name, engine::Transform* parent, float y);
  // A treasure box object (box, glow, icon root, frame and got mark) under `parent`.
  static TreasureBoxPresenter* BuildTreasureBox(engine::Transform* parent);
};

}  // namespace Ludra
