#pragma once
// The episode's missions on the player result page: the group slides in, the missions cleared in
// this battle light their stars one after another, and the treasure box opens when this battle
// completed the set or shakes when it did not. World raids have no missions.
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/directions/in_game_quest_mission_model.h"
#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/app/mono_base.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class TreasureBoxPresenter;

class InGameQuestMissionStarView : public Zel::Common::MonoBase {
 public:
  static constexpr float ScaleSeconds = 0.4f, FadeSeconds = 0.2f, StartScale = 2.0f;
  engine::Ref<engine::Image> _starBase, _star;

  // The lit star shows exactly when the mission is cleared.
  void SetDefault(bool isClear);
  // The star shown transparent at twice its size, then scaled to 1 in 0.4 s and faded in within
  // 0.2 s; the clear sound when it starts (the last-clear one for the third clear and later).
  engine::tween::Sequence StarAnimationSequence(bool isLastClear);
};

class InGameQuestMissionStarPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameQuestMissionStarView> _view;
  InGameQuestMissionStarModel Model;

  void Initialize();
  void SetDefault(bool isClear);
  engine::tween::Sequence StarAnimationSequence(bool isLastClear);
};

class InGameQuestMissionView : public Zel::Common::MonoBase {
 public:
  static constexpr float ShadowScaleSeconds = 0.2f, ShadowFadeSeconds = 0.1f;
  engine::Ref<engine::Transform> StarRoot;
  engine::Ref<engine::Text> _missionText, _missionTextShadow;
  engine::Ref<engine::RectTransform> _missionTextRectTransform;

  void Initialize();
  void SetMissionText(const std::string& text);
  // The flash: the shadow copy from twice its size and transparent to normal; at its end the
  // shadow goes and the text takes the cleared colour.
  engine::tween::Sequence TextAnimationSequence();
  // The text is laid out from its left edge, so both copies sit at half its width.
  void Update() override;
};

class InGameQuestMissionPresenter : public Zel::Common::MonoBase {
 public:
  std::string _starTemplate;
  engine::Ref<InGameQuestMissionStarPresenter> _star;
  engine::Ref<InGameQuestMissionView> _view;
  InGameQuestMissionModel Model;

  void Initialize();
  void SetMissionText(const std::string& text);
  void SetDefaultStar(bool isClear);
  // The star and the text's flash together.
  engine::tween::Sequence QuestClearSequence(bool isLastClear);
};

class InGameQuestMissionGroupView : public Zel::Common::MonoBase {
 public:
  std::vector<engine::Ref<engine::Transform>> MissionRoots;
  engine::Ref<engine::Transform> TreasureBoxRoot;
  engine::Ref<engine::CanvasGroup> CanvasGroup;
};

class InGameQuestMissionGroupPresenter : public Zel::Common::MonoBase {
 public:
  struct GroupModel : InGameQuestMissionGroupModel {
    std::shared_ptr<const QuestEndResultModel> RequestQuestEndModel;
    // The box's reward as its icon shows it (no level mark, the rarity mark).
    ItemIconData IconData() const;
  };

  std::string _missionTemplate, _boxTemplate;
  std::vector<engine::Ref<InGameQuestMissionPresenter>> _missionPresenters;
  engine::Ref<TreasureBoxPresenter> _box;
  engine::Ref<InGameQuestMissionGroupView> _view;
  GroupModel Model;
  engine::tween::Sequence _sequence, _missionClearSeqence;

  void Initialize(std::shared_ptr<const QuestEndResultModel> result);
  void SetMission();
  engine::Steps ShowEnumerator();
  engine::Steps BehaviourEnunerator();
  engine::Steps HideEnumerator();
  // Builds what has not been built yet and completes both sequences with their callbacks.
  void SkipPerformance();
  void SetDefaultOpenTreasureBox(const ItemIconData& data, int32_t boxType);
  void SetDefaultCloseTreasureBox(int32_t boxType);
  engine::tween::Sequence OpenTreasureBoxSequence(const ItemIconData& data, int32_t boxType);
  void Bind() {}
  void SetEvent() {}

 private:
  void SetShowSequence();
  void SetClearSequence();
};

// The group's templates: a row with its star, and the group with three mission slots and the box.
struct InGameQuestMissionTemplates {
  static constexpr const char* Mission = "Battle/Hud/Result/InGameQuestMission";
  static constexpr const char* Star = "Battle/Hud/Result/InGameQuestMissionStar";
  static constexpr int32_t MissionSlots = 3;
  static void Register();
  // The group under `parent` (the player result page).
  static InGameQuestMissionGroupPresenter* BuildGroup(engine::Transform* parent);
};

}  // namespace Ludra
