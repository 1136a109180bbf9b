#pragma once
// The co-op unit detail panel: while a player unit is held down during command input, its name,
// title, HP, SP and MP and the icons of its statuses. The progress presenter makes it in co-op
// battles only. Showing refills everything and fades the panel in (0.2 s); hiding fades it out.
// The background grows one icon row (32) for 1 to 15 icons and two for 16 or more.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_seams.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// What the panel asks of the HUD's status icon grid (`UnitStatusIconGroupPresenter`, a paged grid
// of status icons). The grid is the battle HUD's; until it lands the panel makes
// `UnitDetailStatusIconList` in its place.
class IUnitStatusIconGroup {
 public:
  virtual ~IUnitStatusIconGroup() = default;
  // Icons per row, rows per page, seconds between pages.
  virtual void Initialize(int32_t iconsPerRow, int32_t rowsPerPage, float pageInterval) = 0;
  virtual void SetIconSize(float size, bool resizeCells) = 0;
  virtual void ReleaseAllUnitStatus() = 0;
  virtual void RegisterUnitStatus(const UnitStatusDataGroup& group) = 0;
  // The statuses now registered.
  virtual size_t StatusCount() const = 0;
};

// The stand-in grid: it keeps what the grid would register (statuses whose icon is displayed and
// none of whose entries is passive with turns) and draws nothing.
class UnitDetailStatusIconList : public engine::MonoBehaviour, public IUnitStatusIconGroup {
 public:
  void Initialize(int32_t iconsPerRow, int32_t rowsPerPage, float pageInterval) override;
  void SetIconSize(float size, bool resizeCells) override;
  void ReleaseAllUnitStatus() override { statuses_.clear(); }
  void RegisterUnitStatus(const UnitStatusDataGroup& group) override;
  size_t StatusCount() const override { return statuses_.size(); }
  const std::vector<UnitStatusPtr>& Statuses() const { return statuses_; }
  int32_t IconsPerRow() const { return iconsPerRow_; }
  int32_t RowsPerPage() const { return rowsPerPage_; }
  float PageInterval() const { return pageInterval_; }
  float IconSize() const { return iconSize_; }

 private:
  std::vector<UnitStatusPtr> statuses_;
  int32_t iconsPerRow_ = 1, rowsPerPage_ = 1;
  float pageInterval_ = 1, iconSize_ = 0;
};

class InGameUnitDetailView : public Zel::Common::MonoBase {
 public:
  static constexpr int32_t IconRowCount = 16;
  static constexpr int32_t IconColumnCount = 2;
  static constexpr float BackgroundHeightOffset = 32;
  static constexpr float MinBackgroundHeight = 126;
  static constexpr const char* HpTextKey = "InGameUnitDetailHp";
  static constexpr const char* SpTextKey = "InGameUnitDetailSp";
  static constexpr const char* MpTextKey = "InGameUnitDetailMp";
  static constexpr int32_t MpMax = 10;

  InGameUnitDetailView() = default;
  InGameUnitDetailView(const InGameUnitDetailView& o)
      : MonoBase(o), _canvasGroup(o._canvasGroup), _unitNameText(o._unitNameText), _unitTitleText(o._unitTitleText),
        _hpText(o._hpText), _spText(o._spText), _mpText(o._mpText), _background(o._background),
        StatusIconGroupRoot(o.StatusIconGroupRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void Initialize();
  void SetUnitNameText(const std::string& text);
  void SetUnitTitleText(const std::string& text);
  // Both numbers with digit groups ("20,000").
  void SetHpText(int64_t current, int64_t max);
  void SetSpText(int32_t current, int32_t max);
  void SetMpText(int32_t current);
  void SetBackgroundHeightWithIconCount(size_t iconCount);
  static float BackgroundHeight(size_t iconCount);
  engine::Steps FadeEnumerator(bool fadeIn, float duration);

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _unitNameText, _unitTitleText, _hpText, _spText, _mpText;
  engine::Ref<engine::RectTransform> _background;
  engine::Ref<engine::Transform> StatusIconGroupRoot;
};

class InGameUnitDetailPresenter : public IInGameUnitDetailPresenter, public Zel::Common::MonoBase {
 public:
  static constexpr const char* kTemplatePath = "InGameUnitDetailPresenter";
  static constexpr float FadeDuration = 0.2f;
  // Makes the icon grid under the given parent. Unset: the stand-in list.
  using IconGroupFactory = std::function<IUnitStatusIconGroup*(engine::Transform* parent)>;

  InGameUnitDetailPresenter() = default;
  InGameUnitDetailPresenter(const InGameUnitDetailPresenter& o)
      : IInGameUnitDetailPresenter(), MonoBase(o), _view(o._view), _iconGroupTemplate(o._iconGroupTemplate) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Transparent; the icon grid made under `StatusIconGroupRoot`: 16 icons a row, 3 rows a page
  // (one row more than the background grows to), a page a second, icons of 32 with cells to match.
  void Initialize() override;
  // The sequence's "UnitDetail.Show(id)" with the unit of that id, and "UnitDetail.Hide".
  engine::Steps ShowEnumerator(const UnitPtr& unit) override;
  engine::Steps HideEnumerator() override;
  IUnitStatusIconGroup* IconGroup() const { return _iconGroupPresenter; }

  engine::Ref<InGameUnitDetailView> _view;
  IconGroupFactory _iconGroupTemplate;

 private:
  IUnitStatusIconGroup* _iconGroupPresenter = nullptr;
};

void RegisterInGameUnitDetailTemplate();

}  // namespace Ludra
