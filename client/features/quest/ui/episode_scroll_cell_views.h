#pragma once
// The parts every episode list builds its cells from: the common part (background, reward icon,
// information button), the quest part in its boss-notice and material variants (title,
// recommended level, stamina cost, clear signs, status label, campaign mark) and the mission part
// (the three evaluation missions). Each owning cell makes the parts it needs through
// `QuestCellBadgeViewFactory` under its own roots and fills them in its set-up
// (`QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess` / `…MissionViewCommonProcess`).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/data/user/episode_info_models.h"
#include "client/screens/quest_entry_services.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/ui/text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"

namespace Ludra {

class IconBase;
class ItemIconLoaderScriptableObject;

// A status label: hidden for None, else the status's text in its material.
void SetQuestStatusLabel(engine::Text* text, QuestStatus status);
// A label's font material, by its name (nothing for a missing label).
void SetQuestTextMaterial(engine::Text* text, const std::string& name);

// A row of clear signs, one image per evaluation.
class ClearSignGroupView : public Zel::Common::MonoBase {
 public:
  ClearSignGroupView() = default;
  ClearSignGroupView(const ClearSignGroupView& o) : MonoBase(o), _clearSignImageList(o._clearSignImageList) {}
  void RemapReferences(const engine::CloneMap& map) override;
  std::vector<engine::Ref<LudraImageCustom>> _clearSignImageList;
  // The sign at `index` shows cleared or not; an index outside the row does nothing.
  void SetClearSignImage(bool cleared, int32_t index);
};

class EpisodeScrollViewCellCommonViewBase : public Zel::Common::MonoBase {
 public:
  EpisodeScrollViewCellCommonViewBase() = default;
  EpisodeScrollViewCellCommonViewBase(const EpisodeScrollViewCellCommonViewBase& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _backgroundImage;
  engine::Ref<engine::RectTransform> _iconRoot;
  engine::Ref<LudraImageCustom> _itemIconImage;
  engine::Ref<engine::Text> _itemCountText;
  engine::Ref<IconBase> _characterIcon, _equipIcon;
  // Set by the cell's owner (the screen's icon loader asset).
  std::shared_ptr<const ItemIconLoaderScriptableObject> _iconLoader;
  engine::Ref<LudraButton> _informationButton;  // may be absent

  static constexpr const char* kCounterKey = "Counter";

  virtual void Initialize();
  void SetActiveSafe(bool active);
  // A unit or equipment reward gets its icon from the icon loader, any other item its picture.
  void SetIconInfo(int32_t itemType, int32_t itemId, int32_t itemCount, bool isMask);
  void SetBackgroundImage(bool isNoneBattleEpisode, int32_t itemType, int32_t difficulty);
  // The button opens the episode's information popup ("QuestInformationPopup"); hidden when
  // `isClose`.
  void SetInformation(int32_t episodeId, int32_t episodeType, bool isClose);
  void DeleteIcon();

 private:
  void SetDefaultIcon(int32_t itemType, int32_t id, int32_t count, bool isMask);
  // The unit icon (an equipment icon deleted first; a new one moved by (2, 2)) and the equipment
  // icon (a unit icon deleted first; a new one moved by (1, 3)).
  void SetCharacterIcon(int32_t id, int32_t count, bool isMask);
  void SetEquipIcon(int32_t id, int32_t count, bool isMask);
  // The unit or equipment icon (`made`, the other kind's `other` deleted first), moved by
  // `offset` when made here.
  void SetLoadedIcon(int32_t itemType, int32_t id, int32_t count, bool isMask, engine::Ref<IconBase>& made,
                     engine::Ref<IconBase>& other, engine::Vector2 offset);
};

class EpisodeScrollViewCellCommonView : public EpisodeScrollViewCellCommonViewBase {};

class EpisodeScrollViewCellQuestViewBase : public Zel::Common::MonoBase {
 public:
  EpisodeScrollViewCellQuestViewBase() = default;
  EpisodeScrollViewCellQuestViewBase(const EpisodeScrollViewCellQuestViewBase& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _recommendedText, _recommendedLevelText, _consumptionText, _consumptionLifeText;
  engine::Ref<ClearSignGroupView> _clearSignGroupView;
  engine::Ref<engine::Text> _questStatusText;
  engine::Ref<engine::GameObject> _scenarioEpisode;  // may be absent
  engine::Ref<engine::GameObject> _episodeDetailRoot;
  engine::Ref<engine::GameObject> _campaignIcon;
  // The cost's two backgrounds and the rookie bonus's halved cost (each may be absent).
  engine::Ref<engine::GameObject> _normalConsumptionLifeBG, _staminaBonusForRookieConsumptionLifeBG;
  engine::Ref<engine::Text> _staminaBonusForRookieConsumptionLifeText;

  static constexpr const char* kRecommendedKey = "Quest_Recommended";
  static constexpr const char* kConsumptionKey = "Quest_Consumption";
  static constexpr const char* kLevelFormatKey = "Level_s";
  static constexpr const char* kFontShader = "TextMeshPro/Distance Field";

  virtual void Initialize();
  void SetActiveSafe(bool active);
  void SetTitleText(const std::string& text);
  void SetTitleSize(float size);
  void SetRecommendedLevelText(int32_t level);
  // The cost as decimal text; the rookie bonus's text gets its half, rounded down.
  virtual void SetConsumptionLifeText(int32_t stamina);
  void SetQuestStatus(QuestStatus status);
  void SetCampaignIconActive(bool active);
  void SetQuestEvaluation(const std::vector<bool>& flags);
  void SetEpisodeDetailRootActive(bool active);
  void SetScenerioEpisodeTextActive(bool active);
  // The cost's background follows the player's rookie stamina bonus.
  void Update() override;
};

class EpisodeScrollViewCellNotifyBossQuestView : public EpisodeScrollViewCellQuestViewBase {
 public:
  EpisodeScrollViewCellNotifyBossQuestView() = default;
  EpisodeScrollViewCellNotifyBossQuestView(const EpisodeScrollViewCellNotifyBossQuestView& o);
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraImageCustom> _bossImage;
  // The title's outline materials (font material names).
  std::string _blackThinOutLineMaterial = "OutlineBlackThin", _hardOutLineMaterial = "OutlineHard";
  static constexpr int32_t kNormalDifficulty = 1, kHardDifficulty = 2;

  void Initialize() override;
  void SetBossImageActiveSafe(bool active);
  void SetDifficulty(int32_t difficulty, bool isNoneBattleEpisode);
};

class EpisodeScrollViewCellMaterialQuestView : public EpisodeScrollViewCellQuestViewBase {
 public:
  EpisodeScrollViewCellMaterialQuestView() = default;
  EpisodeScrollViewCellMaterialQuestView(const EpisodeScrollViewCellMaterialQuestView& o);
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraImageCustom> _unitTypeIconImage, _roleTypeImage;
  static constexpr engine::Vector2 IconCenterPos{-6.16f, 0}, RoleIconLeftTopPos{-12.3f, 8.3f},
      TypeIconRightBottomPos{18.1f, -8.1f};
  static constexpr const char* kNoRewardLog = "報酬が設定されていません。";

  // The reward's unit type and role (0 none): both in their corners, one alone in the centre.
  void SetQuestRewardIcon(int32_t type, int32_t role);
  bool IsActive() const;
};

class EpisodeScrollViewCellMissionViewBase : public Zel::Common::MonoBase {
 public:
  EpisodeScrollViewCellMissionViewBase() = default;
  EpisodeScrollViewCellMissionViewBase(const EpisodeScrollViewCellMissionViewBase& o) : MonoBase(o) {}
  virtual void Initialize() {}
  void SetActiveSafe(bool active);
};

class EpisodeScrollViewCellMissionView : public EpisodeScrollViewCellMissionViewBase {
 public:
  EpisodeScrollViewCellMissionView() = default;
  EpisodeScrollViewCellMissionView(const EpisodeScrollViewCellMissionView& o);
  void RemapReferences(const engine::CloneMap& map) override;
  std::vector<engine::Ref<engine::Text>> _missionTextList;
  engine::Ref<ClearSignGroupView> _clearSignGroupView;
  engine::Ref<engine::Text> _firstGetItemText;
  engine::Ref<engine::GameObject> _questEvaluationRoot;
  static constexpr const char* kFirstGetItemKey = "QuestEpisodeMissionViewFirstClearGetItemText";

  void Initialize() override;
  // Mission text i is the description of evaluation i, then clear sign i shows flag i.
  void SetQuestEvaluation(const std::vector<int32_t>& evaluationIdList, const std::vector<bool>& clearFlagList);
  // An index outside the text list is ignored.
  void SetMissionText(const std::string& text, int32_t index);
  void SetQuestEvaluationActive(bool active);
  void SetFirstGetItemTextActive(bool active);
  bool IsActive() const;
};

// Makes the parts from their built-in templates under a cell's root.
class QuestCellBadgeViewFactory {
 public:
  QuestCellBadgeViewFactory() = delete;
  static constexpr const char* kCommonViewTemplate = "Quest/EpisodeCellCommonView";
  static constexpr const char* kNotifyBossQuestViewTemplate = "Quest/EpisodeCellNotifyBossQuestView";
  static constexpr const char* kMaterialQuestViewTemplate = "Quest/EpisodeCellMaterialQuestView";
  static constexpr const char* kMissionViewTemplate = "Quest/EpisodeCellMissionView";
  static void RegisterTemplates();
  static EpisodeScrollViewCellCommonView* CreateCommonView(engine::Transform* parent);
  static EpisodeScrollViewCellNotifyBossQuestView* CreateNotifyBossQuestView(engine::Transform* parent);
  static EpisodeScrollViewCellMaterialQuestView* CreateMaterialQuestView(engine::Transform* parent);
  static EpisodeScrollViewCellMissionView* CreateMissionView(engine::Transform* parent);
  // An episode cell of another area's list (through `QuestEntryServices::episodeCellBadges`): the
  // common, boss-notice and mission views among the children of `root` (made there on first use),
  // the episode face or the mission face shown and filled, and the evaluation reward with its
  // background and information, greyed once the episode is complete.
  static void ShowBadges(engine::Transform* root, const EpisodeInfoModelBase& episode, const EpisodeCellBadgeSetting& setting);
};

}  // namespace Ludra
