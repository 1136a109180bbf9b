#pragma once
// The choice of the title shown on the player's profile: one row per owned title, in the order
// the player data holds them, the current one selected; a tap selects exactly one row; OK sends
// the change only when the choice differs from the current title.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/other_master.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct AchievementSelectCellData {
  std::shared_ptr<::Ludra::MasterAchievementModel> MasterAchievementModel;
  bool IsSelecting = false;
  int32_t AchievementId = 0;  // the owned title's id, kept when the master lacks its row
};

// One row: the title's name, how it is won, its icon and a frame showing the selection.
class PlayerAchievementScrollViewCell : public engine::MonoBehaviour {
 public:
  static constexpr const char* kSelectedFrameSprite = "list_emboss_active";
  static constexpr const char* kFrameSprite = "list_emboss";
  engine::Ref<engine::Text> _nameText, _routeText;
  engine::Ref<LudraButton> _button;
  std::string FrameSpriteName;  // the frame's sprite
  std::string IconPath;         // the icon's asset path
  AchievementSelectCellData* Data = nullptr;
  void Set(AchievementSelectCellData* data);
  void SetSelected(bool selected);
  void RemapReferences(const engine::CloneMap& map) override;
};

// The list of the popup: one "Achievement<Id>" cell per row, 110 apart, each tap handed on.
class PlayerAchievementScrollView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RectTransform> _content;
  std::function<void(PlayerAchievementScrollViewCell*)> OnAnyCellClickedListener;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_content); }
  // Replaces the cells by one per row; the rows must outlive the cells (the cells point at them).
  void Activate(std::vector<AchievementSelectCellData>& rows);
  std::vector<PlayerAchievementScrollViewCell*> Cells() const;

 private:
  std::vector<engine::Ref<PlayerAchievementScrollViewCell>> cells_;
};

class PlayerAchievementSelectView : public engine::MonoBehaviour {
 public:
  engine::Ref<PlayerAchievementScrollView> _scrollView;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_scrollView); }
};

class PlayerAchievementSelectPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PlayerAchievementSelectPopup";
  static constexpr const char* kChangeErrorLog = "[ERROR] /achievement/change API実行エラー";

  engine::Ref<PlayerAchievementSelectView> _view;
  engine::Ref<LudraButton> _okButton;
  std::function<void(int32_t achievementId)> OnOkButtonClickedListener;

  using LudraPopupBase::Initialize;
  // The rows of the owned titles, the current one selected.
  void Initialize();
  int32_t SelectedAchievementId() const { return _selectedAchievementId; }
  const std::vector<AchievementSelectCellData>& Rows() const { return _rows; }
  std::vector<PlayerAchievementScrollViewCell*> Cells() const;
  void OnAnyCellClicked(PlayerAchievementScrollViewCell* cell);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  engine::Steps ChangeEnumerator(int32_t achievementId);
  std::vector<AchievementSelectCellData> _rows;
  int32_t _selectedAchievementId = 0;
  bool _sending = false;
};

void RegisterPlayerAchievementSelectPopupTemplate();

}  // namespace Ludra
