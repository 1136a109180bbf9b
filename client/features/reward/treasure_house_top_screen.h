#pragma once
// The treasure house (`TreasureHouseTopScreen`, 33): the collection hub with its guide character
// and a framed menu of three entries (story recollection, closeness characters, titles). The
// welcome voice plays on arrival, not when the player comes back from one of the three.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

enum class TreasureHouseTopMenuType : int32_t { Flashback = 1, Closeness = 2, Achievement = 3 };

struct TreasureHouseMenuCellData {
  int32_t Number = 0;
  std::string Title;  // a localisation key
  bool IsBadge = false;
};

class TreasureHouseScrollViewCell : public engine::MonoBehaviour {
 public:
  static constexpr const char* kBadgeTextKey = "Noti";
  engine::Ref<engine::Text> _titleText, _badgeText;
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::GameObject> _notiView;
  std::function<void(TreasureHouseScrollViewCell*)> OnClickedListener;
  const TreasureHouseMenuCellData& Data() const { return data_; }
  void SetupData(const TreasureHouseMenuCellData& data);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  TreasureHouseMenuCellData data_;
};

class TreasureHouseScrollView : public engine::MonoBehaviour {
 public:
  static constexpr float CellSize = 160.0f;
  engine::Ref<engine::CanvasGroup> _rootCanvasGroup;
  engine::Ref<engine::RectTransform> _content, _horizontalScrollBar, _verticalScrollBar;
  std::function<void(TreasureHouseScrollViewCell*)> OnAnyCellClickedListener;
  std::vector<engine::Ref<TreasureHouseScrollViewCell>> Cells;
  // One cell a entry ("Menu<Number>"), each click to `OnAnyCellClickedListener`.
  void Activate(const std::vector<TreasureHouseMenuCellData>& entries);
  void SetScaleScrollBar(float x, float y, float z);
  void RemapReferences(const engine::CloneMap& map) override;
};

class TreasureHouseScrollViewPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<TreasureHouseScrollView> _scrollView;
  engine::Ref<FrameBackgroundView> _frameBackgroundView;
  void Initialize();
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void RemapReferences(const engine::CloneMap& map) override;
};

class TreasureHouseTopScreenView : public LudraScreenView {
 public:
  engine::Ref<engine::RectTransform> _menuParent;
  void RemapReferences(const engine::CloneMap& map) override;
};

class TreasureHouseTopScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr int32_t TreasureHouseTopInVoiceSuffix = 1;
  static constexpr int32_t GuideCharacterId = 252;
  static constexpr int32_t GuideVariation = 1;
  static constexpr const char* MenuPanelTemplate = "TreasureHouseMenuPanel";
  // The guide's motions (ours): waiting, and the move into and out of a talk.
  static constexpr CubismMotionSet WaitMotion{1, 12, 11};
  static constexpr CubismMotionSet TransitionMotion{2, 12, 11};

  ScreenName GetScreenName() const override { return ScreenName::TreasureHouseTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ScreenModelBase>(); }
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  // Whether the welcome voice plays after `previous`: not on the way back from a menu entry.
  static bool NeedPlayCubismCharacterVoice(ScreenName previous);
  static const std::vector<TreasureHouseMenuCellData>& MenuEntries();

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  void OnMenuCellClicked(const TreasureHouseMenuCellData& data);

  TreasureHouseScrollViewPresenter* MenuPanel() const { return menuPanel_.get(); }
  // The welcome voices asked for (suffixes of the `Treasure_House` group).
  const std::vector<int32_t>& PlayedVoices() const { return voices_; }

 private:
  engine::Ref<TreasureHouseScrollViewPresenter> menuPanel_;
  std::vector<int32_t> voices_;
};

void RegisterTreasureHouseTopScreenTemplate();

}  // namespace Ludra
