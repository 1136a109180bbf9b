#pragma once
// The bonus-get popup of a draw that brought bonus items besides the drawn ones: a fixed comment,
// the server's bonus message and the bonus items' names, one a line; and the queued command that
// opens it and waits until it is gone.
#include <functional>
#include <string>
#include <vector>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

// The list's one cell: the bonus message and the item names.
struct GachaBonusGetModel {
  std::string BonusGetInfoText;
  std::vector<std::string> BonusTextList;
  static std::vector<GachaBonusGetModel> CreateBonusGetScrollViewCellData(std::string infoText, std::vector<std::string> texts);
  // Every name followed by a line break.
  std::string BonusText() const;
};

// The list's one cell: the bonus message above the item names.
class GachaBonusGetScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<GachaBonusGetModel> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<GachaBonusGetModel>;

 public:
  GachaBonusGetScrollViewCell() = default;
  GachaBonusGetScrollViewCell(const GachaBonusGetScrollViewCell& o)
      : Base(o), bonusGetInfoText(o.bonusGetInfoText), bonusText(o.bonusText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const GachaBonusGetModel& data) override;

  engine::Ref<engine::Text> bonusGetInfoText, bonusText;
};

// The list, its cell as long as its names need, in layout units.
class GachaBonusGetScrollView : public ScrollView::LudraVariableSizeScrollView<GachaBonusGetScrollViewCell, GachaBonusGetModel> {
 public:
  static constexpr float MinCellSize = 213.5f;
  // 177.5 for no line, else (n − 1) × 30 + 24 + 177.5 + 12.
  static float GetBonusTextHeight(int32_t lines);
  static float GetPrototypeCellSize(const GachaBonusGetModel& data) {
    return GetBonusTextHeight(static_cast<int32_t>(data.BonusTextList.size()));
  }
  // The formula over the number of cells (there is one).
  static float GetMaxCellSize(const std::vector<GachaBonusGetModel>& list) {
    return GetBonusTextHeight(static_cast<int32_t>(list.size()));
  }
  float GetMinCellSize() override { return MinCellSize; }
  float GetMaxCellSize() override { return GetMaxCellSize(DataSortList()); }
  float GetPrototypeCellSize(GachaBonusGetScrollViewCell*, int32_t, const GachaBonusGetModel& data) override {
    return GetPrototypeCellSize(data);
  }
};

class GachaBonusGetPopup : public LudraPopupBase {
 public:
  static constexpr const char* TitleKey = "GachaBonusGetPopupTitle";
  static constexpr const char* CommentKey = "GachaBonusGetPopupComment";
  static constexpr const char* ButtonKey = "Decision";

  GachaBonusGetPopup() = default;
  GachaBonusGetPopup(const GachaBonusGetPopup& o)
      : LudraPopupBase(o), titleText(o.titleText), button(o.button), buttonText(o.buttonText), commentText(o.commentText),
        scrollView(o.scrollView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  using LudraPopupBase::Initialize;
  void Initialize(const std::string& infoText, const std::vector<std::string>& texts);
  void SetTitle(const std::string& text);
  void SetButtonText(const std::string& text);
  void OnButtonClicked();
  // The height the list's cell takes.
  float CellHeight() const { return cellHeight_; }

  engine::Ref<engine::Text> titleText;
  engine::Ref<LudraButton> button;
  engine::Ref<engine::Text> buttonText, commentText;
  engine::Ref<GachaBonusGetScrollView> scrollView;
  std::function<void()> OnButtonClickedListener;

 private:
  bool wired_ = false;
  float cellHeight_ = 0;
};

class GachaBonusGetPopupCommand : public PopupCommandBase {
 public:
  GachaBonusGetPopupCommand(std::string info, std::vector<std::string> names)
      : BonusGetInfoText(std::move(info)), BonusGetItemNameList(std::move(names)) {}
  engine::Steps Execute(std::function<void()> openEvent) override;
  std::string BonusGetInfoText;
  std::vector<std::string> BonusGetItemNameList;
};

void RegisterGachaBonusGetPopupTemplate();

}  // namespace Ludra
