#pragma once
// Roots of the list views: a scroll rect that owns a list of cells and recognises a tap, a tap
// start and a long tap on a cell, and the cell components. Moving the content is the engine
// scroll rect's job (drag, inertia, elasticity); this adds the cell under the pointer, tap
// timing, the once-only initialisation and the per-frame update order the views rely on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/scroll_rect.h"

namespace Zel::UI::ScrollView {

enum class ScrollDirection : int32_t { Invalid = -1, Horizontal = 0, Vertical = 1 };
enum class ScrollCellReferencePoint : int32_t { Begin = 1, Center = 2 };
enum class ScrollEasingType : int32_t { None = 0, Speed = 1, Time = 2 };

class Zel_ScrollRectCellBase : public engine::MonoBehaviour {
 public:
  Zel_ScrollRectCellBase() = default;
  Zel_ScrollRectCellBase(const Zel_ScrollRectCellBase& o) : engine::MonoBehaviour(o), index(o.index) {}
  virtual engine::Vector2 Size() const = 0;
  virtual void OnAwake() {}
  virtual void OnPressInCell(bool /*isPress*/) {}
  virtual void OnDragInCell(engine::Vector2 /*dragDelta*/) {}
  virtual void OnUpdateCell() {}
  // The editor's reset: anchors and pivot at the top-left corner, where the views lay out from.
  virtual void Reset() {
    auto* r = CachedRectTransform();
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    r->SetPivot({0, 1});
  }
  void Awake() override { OnAwake(); }

  int32_t Index() const { return index; }
  void SetIndex(int32_t i) { index = i; }
  engine::Vector2 TouchPosOnCell() const { return touchPosOnCell; }
  void SetTouchPosOnCell(engine::Vector2 p) { touchPosOnCell = p; }
  engine::RectTransform* CachedRectTransform() const { return gameObject()->rectTransform(); }
  // Bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(engine::Vector3 out[4]) const { CachedRectTransform()->GetWorldCorners(out); }

 protected:
  int32_t index = -1;
  engine::Vector2 touchPosOnCell;
};

class Zel_ScrollViewCellBase : public Zel_ScrollRectCellBase {
 public:
  Zel_ScrollViewCellBase() = default;
  Zel_ScrollViewCellBase(const Zel_ScrollViewCellBase& o) : Zel_ScrollRectCellBase(o), isActiveCell(o.isActiveCell) {}
  engine::Vector2 Size() const override {
    engine::Rect r = CachedRectTransform()->rect();
    return {r.width, r.height};
  }
  void OnAwake() override {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  }
  // Shown at scale one or hidden at scale zero; the object stays active either way.
  virtual void SetActiveCell(bool isActive) {
    isActiveCell = isActive;
    float s = isActive ? 1.0f : 0.0f;
    transform()->SetLocalScale({s, s, s});
  }
  bool IsActiveCell() const { return isActiveCell; }

 protected:
  bool isActiveCell = false;
};

// Hit tests of cells against a world point: inside the x and y of its corners 0 and 2.
struct ScrollCellHitTestUtility {
  static bool HitTest(const Zel_ScrollRectCellBase* cell, engine::Vector3 world) {
    if (!cell) return false;
    engine::Vector3 c[4];
    cell->GetWorldCorners(c);
    return world.x >= c[0].x && world.x <= c[2].x && world.y >= c[0].y && world.y <= c[2].y;
  }
};

// The cells of a view and the tap, tap start and long tap on them, shared by the list views
// (scroll rects) and the cell views that are not scroll rects. The view hands its pointer events
// here; a press finds the cell under the pointer, a drag ends tap recognition, a release over a
// press still recognised is a tap, and a press held LONG_PRESS_JUDGE_SECOND_TIME is a long tap.
template <class CELLTYPE>
class Zel_CellTouchRecognition {
 public:
  using CellAction = std::function<void(CELLTYPE*)>;
  using CellType = CELLTYPE;
  Zel_CellTouchRecognition() = default;
  // A copy (a cloned view) starts with no cells and no touch of its own.
  Zel_CellTouchRecognition(const Zel_CellTouchRecognition&) {}
  virtual ~Zel_CellTouchRecognition() = default;

  std::vector<CELLTYPE*> CellList() const {
    std::vector<CELLTYPE*> out;
    for (auto& c : cellList) out.push_back(c.get());
    return out;
  }
  bool IsInitialized() const { return isInitialized_; }

  static constexpr float LONG_PRESS_JUDGE_SECOND_TIME = 1.0f;
  CellAction NormalTapAction, LongTapAction, NormalTapActionBegin;

 protected:
  // False when the view was initialised already: initialisation runs once.
  bool BeginInitialize() {
    if (isInitialized_) return false;
    isInitialized_ = true;
    return true;
  }
  void AdoptCells(const std::vector<CELLTYPE*>& cells) {
    cellList.clear();
    for (CELLTYPE* c : cells) cellList.emplace_back(c);
  }
  void ClearTapActions(bool withTapBegin) {
    NormalTapAction = nullptr;
    LongTapAction = nullptr;
    if (withTapBegin) NormalTapActionBegin = nullptr;
  }
  // `withTapBegin`: the view reports the press of a cell (`NormalTapActionBegin`).
  void PressCellAt(const engine::RectTransform* view, engine::PointerEventData& e, bool withTapBegin) {
    const engine::Camera* cam = e.pressEventCamera();
    engine::Vector3 world;
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(view, e.position, cam, world);
    CELLTYPE* cell = FindTouchedCell(world);
    beganTouchedCell = cell;
    if (cell) {
      engine::Vector2 local;
      engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(cell->CachedRectTransform(), e.position, cam, local);
      cell->SetTouchPosOnCell(local);
      cell->OnPressInCell(true);
      if (withTapBegin && NormalTapActionBegin) NormalTapActionBegin(cell);
    }
    isEnabledRecognizeTap = true;
    beganTouchSecondTime = 0;
  }
  void ReleaseCell() {
    if (CELLTYPE* cell = beganTouchedCell.get()) {
      cell->OnPressInCell(false);
      if (beganTouchedCell && isEnabledRecognizeTap && NormalTapAction) NormalTapAction(beganTouchedCell.get());
    }
    beganTouchedCell = nullptr;
    isEnabledRecognizeTap = false;
    beganTouchSecondTime = 0;
  }
  // A drag ends tap recognition; false (and the held cell hears nothing) while drags are off or
  // a long tap with a callback holds them.
  bool DragCell(engine::Vector2 delta, bool isDisableDrag) {
    isEnabledRecognizeTap = false;
    if (isDisableDrag || isTempProtectDrag) return false;
    if (beganTouchedCell) beganTouchedCell->OnDragInCell(delta);
    return true;
  }
  // Each frame: times the press and raises the long tap once.
  void UpdateLongTap(float threshold = LONG_PRESS_JUDGE_SECOND_TIME) {
    if (beganTouchedCell && isEnabledRecognizeTap) {
      beganTouchSecondTime += engine::Time::deltaTime();
      if (beganTouchSecondTime >= threshold) {
        if (LongTapAction) {
          isTempProtectDrag = true;
          auto action = LongTapAction;
          action(beganTouchedCell.get());
        }
        isEnabledRecognizeTap = false;
      }
    }
    if (!beganTouchedCell) isTempProtectDrag = false;
  }
  virtual CELLTYPE* FindTouchedCell(engine::Vector3 world) const {
    for (auto& c : cellList)
      if (c && ScrollCellHitTestUtility::HitTest(c.get(), world)) return c.get();
    return nullptr;
  }

  std::vector<engine::Ref<CELLTYPE>> cellList;
  engine::Ref<CELLTYPE> beganTouchedCell;
  float beganTouchSecondTime = 0;
  bool isEnabledRecognizeTap = false;
  bool isTempProtectDrag = false;

 private:
  bool isInitialized_ = false;
};

class Zel_ScrollRectBaseBase : public engine::ScrollRect {
 public:
  Zel_ScrollRectBaseBase() = default;
  Zel_ScrollRectBaseBase(const Zel_ScrollRectBaseBase& o) : engine::ScrollRect(o) {}
  // The view's state for the UI dump (item count and current line for lists).
  virtual std::string DumpState() const { return {}; }
};

// Root of the cell views that are not scroll rects (the carousel), for the UI dump.
class Zel_CellsTouchBaseBase : public engine::UIBehaviour {
 public:
  Zel_CellsTouchBaseBase() = default;
  Zel_CellsTouchBaseBase(const Zel_CellsTouchBaseBase& o) : engine::UIBehaviour(o) {}
  virtual std::string DumpState() const { return {}; }
};

template <class CELLTYPE>
class Zel_ScrollRectBase : public Zel_ScrollRectBaseBase,
                           public Zel_CellTouchRecognition<CELLTYPE>,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::ICanvasRaycastFilter {
  using Touch = Zel_CellTouchRecognition<CELLTYPE>;

 public:
  Zel_ScrollRectBase() = default;
  Zel_ScrollRectBase(const Zel_ScrollRectBase& o)
      : Zel_ScrollRectBaseBase(o), Touch(o), longPressJudgeSecondTime(o.longPressJudgeSecondTime) {}

  void Initialize() {
    if (!this->BeginInitialize()) return;
    ResetScrollView();
    this->AdoptCells(CreateCell());
    OnInitialize();
  }
  engine::RectTransform* CachedRectTransform() const { return gameObject()->rectTransform(); }

  bool IsRaycastLocationValid(engine::Vector2, const engine::Camera*) const override { return !IsDisableTouch(); }
  virtual bool IsDisableTouch() const { return isDisableTouch_; }
  virtual void SetIsDisableTouch(bool v) { isDisableTouch_ = v; }

  void OnPointerDown(engine::PointerEventData& e) override { OnPointerDownCore(e); }
  void OnPointerUp(engine::PointerEventData& e) override { OnPointerUpCore(e); }
  void OnDrag(engine::PointerEventData& e) override {
    if (!engine::Application::isPlaying() || !this->IsInitialized()) return;
    if (this->DragCell(e.delta, IsDisableDrag)) engine::ScrollRect::OnDrag(e);
  }
  // The wheel never moves a list.
  void OnScroll(engine::PointerEventData&) override {}
  void OnDestroy() override {
    this->ClearTapActions(true);
    Zel_ScrollRectBaseBase::OnDestroy();
  }

  void Update() override {
    Zel_ScrollRectBaseBase::Update();
    if (!engine::Application::isPlaying()) return;
    this->UpdateLongTap(longPressJudgeSecondTime);  // drags after a long tap move nothing until the press ends
    UpdateScrollBar();
    UpdateCellList();
    OnUpdate();
  }

  // True when any listed cell lies inside the view's world rectangle on both axes (strictly).
  bool IsContainSubCellInParentRect(const std::vector<CELLTYPE*>& cells) const {
    engine::Vector3 v[4];
    CachedRectTransform()->GetWorldCorners(v);
    for (CELLTYPE* c : cells) {
      if (!c) continue;
      engine::Vector3 k[4];
      c->GetWorldCorners(k);
      if (v[0].x < k[0].x && k[3].x < v[3].x && v[0].y < k[0].y && k[1].y < v[1].y) return true;
    }
    return false;
  }

 protected:
  virtual std::vector<CELLTYPE*> CreateCell() = 0;
  virtual void UpdateCellList() = 0;
  virtual void UpdateScrollBar() = 0;
  virtual void OnUpdate() {}
  virtual void OnInitialize() {}

  virtual void OnPointerDownCore(engine::PointerEventData& e) {
    if (!engine::Application::isPlaying() || !this->IsInitialized()) return;
    this->PressCellAt(CachedRectTransform(), e, true);
  }
  virtual void OnPointerUpCore(engine::PointerEventData&) {
    if (!engine::Application::isPlaying() || !this->IsInitialized()) return;
    this->ReleaseCell();
  }
  void ResetScrollView() {
    StopMovement();
    SetNormalizedPosition({0, 1});
    SetContentAnchoredPosition({0, 0});
  }

  bool IsDisableDrag = false;

 public:
  // Editor-set: the seconds a press on a cell must last to become a long tap.
  float longPressJudgeSecondTime = Touch::LONG_PRESS_JUDGE_SECOND_TIME;

 private:
  bool isDisableTouch_ = false;
};

}  // namespace Zel::UI::ScrollView
