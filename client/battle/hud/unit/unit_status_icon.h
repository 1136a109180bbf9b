/*
 * Splits both the single icon and the whole group into a model, a view and a presenter. The group
 * presenter owns the paging and never draws a status itself: it sets the status on a slot's model,
 * and the slot's view reacts through a subscription. Models are created by Initialize, so both
 * kinds of presenter need that call before other use.
 */
#pragma once
// A unit's status effects as small icons beside its gauge, each with its remaining turns and
// counts, paged when there are more effects than slots: the page changes every interval. The
// slots are made once and reused for every page and every refill.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/battle/rules/unit_status.h"
#include "client/core/app/mono_base.h"
#include "engine/rx/disposable.h"
#include "client/battle/presentation/models/status_icon_name_table.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace Ludra {

class LudraImageCustom;
class LudraTextMeshProText;

// Draws one status. The image and the texts are each optional and are tested before use.
class UnitStatusIconView : public Zel::Common::MonoBase {
 public:
  void OnUnitStatusChanged(const UnitStatusPtr& status);
  void SetIconSize(float size);
  // onComplete may be null; otherwise it runs once the fade has finished.
  engine::Steps FadeEnumerator(bool fadeIn, float duration, std::function<void()> onComplete);
  void UpdateViewTurnCount(const UnitStatusData& status);
  void UpdateOverrapCount(const UnitStatusData& status);
  void UpdateEffectCount(const UnitStatusData& status);

  LudraImageCustom* _icon = nullptr;
  LudraTextMeshProText* _turnText = nullptr;
  LudraTextMeshProText* _overrapCountText = nullptr;
  LudraTextMeshProText* _countText = nullptr;
};

// Ties one slot's view to its model. _view must be set before Initialize, whose subscription keeps
// the raw pointer.
class UnitStatusIconPresenter : public Zel::Common::MonoBase {
 public:
  void Initialize();
  void SetIconSize(float size) { _view->SetIconSize(size); }
  engine::Steps FadeEnumerator(bool fadeIn, float duration, std::function<void()> onComplete) {
    return _view->FadeEnumerator(fadeIn, duration, std::move(onComplete));
  }

  UnitStatusIconView* _view = nullptr;
  std::shared_ptr<UnitStatusIconModel> Model;

 protected:
  // The model can outlive this object, since a running fade may share it. Ending the subscription
  // keeps it from calling into a view that is gone.
  void OnDestroy() override { _subscription.Dispose(); }

 private:
  engine::rx::Disposable _subscription;
};

// The paging state. Registering and releasing keep MaxPage equal to the last page that StatusList
// needs, and CurrentPage between 0 and MaxPage.
class UnitStatusIconGroupModel {
 public:
  static constexpr float PageChangeInterval = 1.0f;
  UnitStatusIconGroupModel(int32_t rows, int32_t columns) : ColumnCountPerPage(columns), RowCountPerPage(rows) {}
  int32_t TotalCount() const { return ColumnCountPerPage * RowCountPerPage; }

  // In order of registration, which is also the order of display across the pages.
  std::vector<UnitStatusPtr> StatusList;
  int32_t ColumnCountPerPage = 1;
  int32_t RowCountPerPage = 1;
  int32_t CurrentPage = 0;
  int32_t MaxPage = 0;
  // Time gathered from frame to frame by Update, set back to 0 when the page turns.
  float PageChangeTimeCounter = 0;
};

// The rect and the grid may be null, but the group fades use _canvasGroup without a test, so it
// must be set.
class UnitStatusIconGroupView : public Zel::Common::MonoBase {
 public:
  engine::RectTransform* _rect = nullptr;
  engine::GridLayoutGroup* _grid = nullptr;
  engine::CanvasGroup* _canvasGroup = nullptr;
};

class UnitStatusIconGroupPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float DefalutPageChangeInterval = 1.0f;
  // Shorter than the default page interval of 1.0, so a slot's fade is over well before the next
  // turn.
  static constexpr float SlotFadeDuration = 0.2f;

  void Initialize(int32_t rows, int32_t columns, float pageChangeInterval = DefalutPageChangeInterval);
  void SetIconSize(float size, bool resizeCell);
  void SetIconCellXSize(float size);
  void SetGridSpacing(float x, float y);
  void RegisterUnitStatus(const UnitStatusPtr& status);
  void RegisterUnitStatus(const std::vector<UnitStatusPtr>& statuses);
  void RegisterUnitStatus(const UnitStatusDataGroup& group);
  void ReleaseBuffDebuff(const UnitStatusPtr& status);
  void ReleaseAllUnitStatus();
  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration);
  // Null until Initialize has run.
  const std::shared_ptr<UnitStatusIconGroupModel>& GetModel() const { return Model; }

  UnitStatusIconGroupView* _view = nullptr;
  std::shared_ptr<UnitStatusIconGroupModel> Model;
  std::string _iconPrefab;  // template path of one icon slot
  // The position in this list is the slot's place on the page, so its order must not change.
  std::vector<UnitStatusIconPresenter*> _iconList;
  float _pageChangeInterval = DefalutPageChangeInterval;

 protected:
  void Update() override;

 private:
  void RegisterOne(const UnitStatusPtr& status);
  // Pass true for a timed page turn, which fades the slots, and false for a change to the list,
  // which shows at once.
  void RefreshIcon(bool fade);
  int32_t LastPage() const;
};

}  // namespace Ludra
