#pragma once
// The quest information popup an episode cell's information button opens: one attribute cell
// per distinct kind of enemy in the episode's battle (a tap shows that kind's enemy detail) and
// one drop cell per distinct item the enemies can drop (a tap shows the item's detail).
#include <cstdint>
#include <memory>
#include <vector>

#include "client/data/master/tables/enemy.records.h"
#include "client/data/user/episode_info_models.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class IconBase;
class ItemIconLoaderScriptableObject;

class QuestInformationAttributeCell : public engine::MonoBehaviour {
 public:
  QuestInformationAttributeCell() = default;
  QuestInformationAttributeCell(const QuestInformationAttributeCell& o)
      : MonoBehaviour(o), _type(o._type), _tribe(o._tribe), _button(o._button), _unitType(o._unitType), _tribeType(o._tribeType) {
  }
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraImageCustom> _type, _tribe;
  engine::Ref<LudraButton> _button;
  int32_t _unitType = 0, _tribeType = 0;

  void Awake() override;
  void SetIcon(int32_t type, int32_t tribe);
  void ShowDetailPopup();
};

class QuestInformationDropCell : public engine::MonoBehaviour {
 public:
  QuestInformationDropCell() = default;
  QuestInformationDropCell(const QuestInformationDropCell& o)
      : MonoBehaviour(o), _itemIconLoaderSO(o._itemIconLoaderSO), _icon(o._icon) {}
  void RemapReferences(const engine::CloneMap& map) override;
  std::shared_ptr<const ItemIconLoaderScriptableObject> _itemIconLoaderSO;
  engine::Ref<IconBase> _icon;

  // The icon of (type, id, count 0) in place of the previous one; a tap on it opens the item's
  // detail popup. No loader or no icon for the type: nothing is shown.
  void Setup(int32_t id, int32_t type);
};

class QuestInformationPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "QuestInformationPopup";
  QuestInformationPopup() = default;
  QuestInformationPopup(const QuestInformationPopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> _attributeList, _dropGroup;
  engine::Ref<QuestInformationAttributeCell> _attributeCell;
  engine::Ref<QuestInformationDropCell> _dropCell;
  engine::Ref<engine::Text> _attributeTitleLabel, _dropTitleLabel;

  void Awake() override;
  void Setup(int32_t questId, EpisodeType questType);
  static int32_t GetMedalId(int32_t questId, EpisodeType questType);
  static std::vector<std::shared_ptr<const MasterEnemy>> GetEnemyList(int32_t questId, EpisodeType questType);
  void CreateAttributeObject(int32_t type, int32_t tribe);
  void CreateDropObject(int32_t type, int32_t id);

  const std::vector<engine::Ref<QuestInformationAttributeCell>>& AttributeCells() const { return attributes_; }
  const std::vector<engine::Ref<QuestInformationDropCell>>& DropCells() const { return drops_; }

 private:
  std::vector<engine::Ref<QuestInformationAttributeCell>> attributes_;
  std::vector<engine::Ref<QuestInformationDropCell>> drops_;
};

void RegisterQuestInformationPopupTemplate();
// Opens the popup for an episode (the once-popup, set up when it is prepared).
void OpenQuestInformationPopup(int32_t episodeId, EpisodeType episodeType);

}  // namespace Ludra
