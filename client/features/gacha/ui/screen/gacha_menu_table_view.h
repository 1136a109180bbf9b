#pragma once
// The gacha screen's side menu: one cell per shown gacha with its logo, a frame telling stone
// gachas from the others and timed ones from open-ended ones, a new badge and the end time.
// The selected cell is drawn larger and bright, the others smaller and greyed; beginner and
// comeback gachas count down to their end.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/screens/common/gacha/gacha_models.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Ludra {

class GachaMenuTableCell : public engine::MonoBehaviour {
 public:
  // The countdown texts of beginner and comeback gachas.
  static constexpr const char* RemainDaysKey = "GachaMenu_RemainDays";                  // {0} days
  static constexpr const char* RemainHoursMinutesKey = "GachaMenu_RemainHoursMinutes";  // {0} hours, {1} minutes
  static constexpr const char* RemainMinutesKey = "GachaMenu_RemainMinutes";            // {0} minutes
  static constexpr const char* EndedKey = "GachaMenu_Ended";

  GachaMenuTableCell() = default;
  GachaMenuTableCell(const GachaMenuTableCell& o)
      : MonoBehaviour(o), _frameImage(o._frameImage), _logoImage(o._logoImage), _endTimeLabel(o._endTimeLabel),
        _newImage(o._newImage), _button(o._button), _lowlightColor(o._lowlightColor) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(const GachaInfoModel& gacha, std::function<void(GachaMenuTableCell*)> onSelected);
  void SetHighlight(bool highlight);
  // The cell's own button: the system `Ok` sound, then the selection action.
  void OnSelect();

  // The asset key the logo was loaded from.
  const std::string& LogoPath() const { return logoPath_; }

  engine::Ref<LudraImageCustom> _frameImage, _logoImage;
  engine::Ref<engine::RichText> _endTimeLabel;
  engine::Ref<LudraImageCustom> _newImage;
  engine::Ref<LudraButton> _button;
  engine::Color _lowlightColor{0.5f, 0.5f, 0.5f, 1};

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::function<void(GachaMenuTableCell*)> _onSelected;
  engine::RectTransform* _rectTransform = nullptr;
  std::optional<Zel::Common::DateTime> _endDateTime;
  GachaTypes::ViewType _gachaType = GachaTypes::ViewType::None;
  std::string logoPath_;
};

class GachaMenuTableView : public engine::MonoBehaviour {
 public:
  GachaMenuTableView() = default;
  GachaMenuTableView(const GachaMenuTableView& o) : MonoBehaviour(o), _scrollRect(o._scrollRect), _baseCell(o._baseCell) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Rebuilds the list: one cell per gacha in order, the first highlighted.
  void Setup(const std::vector<std::shared_ptr<const GachaInfoModel>>& gachas);
  // Highlights the cell at the index and scrolls it to the top; nothing for an index outside the list.
  void ScrollTo(int32_t index);
  void OnSelectedCell(GachaMenuTableCell* cell);

  const std::vector<engine::Ref<GachaMenuTableCell>>& Cells() const { return _cells; }
  GachaMenuTableCell* CurrentCell() const { return _currentCell.get(); }

  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<GachaMenuTableCell> _baseCell;
  // Set by the gacha screen: the index of the pressed cell.
  std::function<void(int32_t)> OnSelectGacha;

 protected:
  void Awake() override;

 private:
  engine::Ref<GachaMenuTableCell> _currentCell;
  std::vector<engine::Ref<GachaMenuTableCell>> _cells;
};

// The side menu as the gacha screen's template holds it, under `parent`.
GachaMenuTableView* MakeGachaMenuTableView(engine::Transform* parent, engine::Vector2 position);

}  // namespace Ludra
