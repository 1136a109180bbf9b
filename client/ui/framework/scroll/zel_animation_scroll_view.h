#pragma once
// The carousel: a small ring of cells placed by an animation clip authored on the prototype cell
// instead of a layout. The scroll position is a time on that clip; each cell shows its item at a
// clip time offset by its distance from the current item, so cells glide along the clip's path.
// Drags move the time, a release slides on with decaying speed and a snap brings the time to the
// nearest item. The view is not an engine scroll rect: it moves no content, only clip times.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/scroll/zel_scroll_rect_base.h"
#include "engine/anim/animation.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace Zel::UI::ScrollView {

// Serialized ease numbering of the scroll settings.
enum class EaseType : int32_t {
  QuadIn = 0,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  SineIn,
  SineOut,
  SineInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  CircIn,
  CircOut,
  CircInOut,
  Linear,
  Spring,
  BounceIn,
  BounceOut,
  BounceInOut,
  BackIn,
  BackOut,
  BackInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  Punch
};
struct EaseTypeConverter {
  static engine::tween::Ease ConvertEaseFromEaseType(EaseType t) {
    using E = engine::tween::Ease;
    static const E table[] = {E::InQuad,     E::OutQuad,      E::InOutQuad,  E::InCubic, E::OutCubic,  E::InOutCubic,
                              E::InQuart,    E::OutQuart,     E::InOutQuart, E::InQuint, E::OutQuint,  E::InOutQuint,
                              E::InSine,     E::OutSine,      E::InOutSine,  E::InExpo,  E::OutExpo,   E::InOutExpo,
                              E::InCirc,     E::OutCirc,      E::InOutCirc,  E::Linear,  E::Linear,    E::InBounce,
                              E::OutBounce,  E::InOutBounce,  E::InBack,     E::OutBack, E::InOutBack, E::InElastic,
                              E::OutElastic, E::InOutElastic, E::Linear};
    auto i = static_cast<int32_t>(t);
    return i >= 0 && i < static_cast<int32_t>(std::size(table)) ? table[i] : E::Linear;
  }
};

enum class AnimationMoveDirection : int32_t { Next = 0, Prev = 1 };

// Tap, tap start and long tap on cells for views that are not scroll rects; the once-only
// initialisation and the per-frame order (long-tap timing, scroll bar, cells, own update).
template <class CELLTYPE>
class Zel_CellsTouchBase : public Zel_CellsTouchBaseBase,
                           public Zel_CellTouchRecognition<CELLTYPE>,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IDragHandler {
  using Touch = Zel_CellTouchRecognition<CELLTYPE>;

 public:
  Zel_CellsTouchBase() = default;
  Zel_CellsTouchBase(const Zel_CellsTouchBase& o) : Zel_CellsTouchBaseBase(o), Touch(o) {}

  void Initialize() {
    if (!this->BeginInitialize()) return;
    this->AdoptCells(CreateCell());
    OnInitialize();
  }
  engine::RectTransform* CachedRectTransform() const { return gameObject()->rectTransform(); }
  bool IsDisableDrag() const { return isDisableDrag_; }

  // True when any listed cell lies strictly inside the view's world rectangle on the axis of
  // `direction`: x for Horizontal, y for Vertical, both for -1 (Invalid); never for other values.
  bool IsContainCellInParentRect(const std::vector<CELLTYPE*>& cells, ScrollDirection direction) const {
    const auto d = static_cast<int32_t>(direction);
    const bool onX = d == static_cast<int32_t>(ScrollDirection::Horizontal) || d == -1;
    const bool onY = d == static_cast<int32_t>(ScrollDirection::Vertical) || d == -1;
    if (!onX && !onY) return false;
    engine::Vector3 v[4];
    CachedRectTransform()->GetWorldCorners(v);
    for (CELLTYPE* c : cells) {
      if (!c) continue;
      engine::Vector3 k[4];
      c->GetWorldCorners(k);
      const bool inX = v[0].x < k[0].x && k[3].x < v[3].x, inY = v[0].y < k[0].y && k[1].y < v[1].y;
      if ((!onX || inX) && (!onY || inY)) return true;
    }
    return false;
  }

  void OnPointerDown(engine::PointerEventData& e) override { OnPointerDownCore(e); }
  void OnPointerUp(engine::PointerEventData& e) override { OnPointerUpCore(e); }
  void OnDrag(engine::PointerEventData& e) override { OnDragCore(e); }
  void OnDestroy() override {
    OnDestroyCore();
    Zel_CellsTouchBaseBase::OnDestroy();
  }
  void Update() override {
    if (!engine::Application::isPlaying() || !this->IsInitialized()) return;
    this->UpdateLongTap();
    UpdateScrollBar();
    UpdateCellList();
    OnUpdate();
  }

 protected:
  virtual std::vector<CELLTYPE*> CreateCell() = 0;
  virtual void UpdateCellList() = 0;
  virtual void UpdateScrollBar() = 0;
  virtual void OnUpdate() {}
  virtual void OnInitialize() {}
  virtual void OnDestroyCore() { this->ClearTapActions(false); }
  void SetDisableDrag(bool v) { isDisableDrag_ = v; }

  virtual void OnPointerDownCore(engine::PointerEventData& e) {
    if (!engine::Application::isPlaying() || !this->IsInitialized()) return;
    this->PressCellAt(CachedRectTransform(), e, false);
  }
  virtual void OnPointerUpCore(engine::PointerEventData&) {
    if (!engine::Application::isPlaying() || !this->IsInitialized()) return;
    this->ReleaseCell();
  }
  virtual void OnDragCore(engine::PointerEventData& e) {
    if (!engine::Application::isPlaying() || !this->IsInitialized()) return;
    this->DragCell(e.delta, IsDisableDrag());
  }

 private:
  bool isDisableDrag_ = false;
};

// A cell whose placement is one frame of its object's default clip, held at speed 0.
class Zel_AnimationScrollCell : public Zel_ScrollViewCellBase {
 public:
  Zel_AnimationScrollCell() = default;
  Zel_AnimationScrollCell(const Zel_AnimationScrollCell& o) : Zel_ScrollViewCellBase(o) {}

  engine::Animation* CachedAnimation() {
    if (!cachedAnimation) {
      cachedAnimation = gameObject()->GetComponent<engine::Animation>();
      if (cachedAnimation && cachedAnimation->clip()) {
        currentAnimationName = cachedAnimation->clip()->name();
        if (engine::AnimationState* s = cachedAnimation->GetState(currentAnimationName)) {
          s->SetTime(0);
          s->SetSpeed(0);
          s->SetWrapMode(engine::WrapMode::Loop);
          currentAnimationLength = s->length();
        }
        cachedAnimation->Play(currentAnimationName);
      }
    }
    return cachedAnimation.get();
  }
  float CurrentAnimationLength() {
    if (currentAnimationLength <= 0) {
      engine::Animation* a = CachedAnimation();
      if (a && a->clip()) currentAnimationLength = a->clip()->length();
    }
    return currentAnimationLength;
  }
  float CurrentAnimationTime() const { return currentAnimationTime; }
  void SetAnimationTime(float time) {
    currentAnimationTime = time;
    engine::Animation* a = CachedAnimation();
    if (!a) return;
    if (engine::AnimationState* s = a->GetState(currentAnimationName)) s->SetTime(time);
    a->Play(currentAnimationName);
  }
  void OnAwake() override {
    Zel_ScrollViewCellBase::OnAwake();
    if (engine::Animation* a = CachedAnimation()) a->Play(currentAnimationName);
  }
  void SetActiveCell(bool isActive) override {
    isActiveCell = isActive;
    if (isActive) {
      SetAnimationTime(currentAnimationTime);
      return;
    }
    if (engine::Animation* a = CachedAnimation()) a->Stop();
    CachedRectTransform()->SetAnchoredPosition({100000, 100000});  // far outside any view
  }

 protected:
  float currentAnimationTime = 0;
  engine::Ref<engine::Animation> cachedAnimation;
  std::string currentAnimationName;
  float currentAnimationLength = -1;
};

struct SlideSetting {
  float slidingTime = 1.5f;
  EaseType easeType = EaseType::CubicInOut;  // not read
  bool isSliding = false;
  float speed = 0;
};
struct EasingSetting {
  float easingTime = 0.75f;
  EaseType easeType = EaseType::CubicInOut;
};
struct AnimationScrollEasingSpeedSettingContainer {
  float easingStartSpeed = 0.15f;
};
struct AnimationScrollEasingTimeSettingContainer {
  float easingStartTime = 1.49f;
  float easingTempTime = 0;
  bool isEasingBook = false;
};
struct OrderControllSetting {
  int32_t cellBaseDiff = 10;
};

template <class CELLTYPE, class DATATYPE>
class Zel_AnimationScrollViewBase : public Zel_CellsTouchBase<CELLTYPE> {
  using Base = Zel_CellsTouchBase<CELLTYPE>;

 public:
  using DataList = std::shared_ptr<std::vector<DATATYPE>>;
  Zel_AnimationScrollViewBase() = default;
  Zel_AnimationScrollViewBase(const Zel_AnimationScrollViewBase& o)
      : Base(o), cellBase(o.cellBase), cellCount(o.cellCount), direction(o.direction), isFixedMoveEndCell(o.isFixedMoveEndCell),
        isOrderControll(o.isOrderControll), depthControllSetting(o.depthControllSetting), dragPower(o.dragPower),
        dragDeltaLimit(o.dragDeltaLimit), isSlideEnable(o.isSlideEnable), isLoop(o.isLoop), slideSetting(o.slideSetting),
        isEasingEnable(o.isEasingEnable), easingSetting(o.easingSetting), easingType(o.easingType),
        easingSpeedSetting(o.easingSpeedSetting), easingTimeSetting(o.easingTimeSetting) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(cellBase);
  }

  // ---- data -----------------------------------------------------------------------------------
  virtual void Activate(DataList originalDataList, int32_t currentIndex) {
    this->Initialize();
    dataOriginalList = originalDataList ? std::move(originalDataList) : std::make_shared<std::vector<DATATYPE>>();
    RefreshCellData();
    this->gameObject()->SetActive(true);
    SetScrollPositionByIndex(currentIndex);
    if (currentIndex == 0) OnChangeCurrentIndex(0);
  }
  // Drops the data (the caller's list is left as it is) and hides the view.
  void Deactivate() {
    dataOriginalList = std::make_shared<std::vector<DATATYPE>>();
    this->gameObject()->SetActive(false);
  }
  void RefreshCellData() {
    if (!Usable()) return;
    dataSortList = SortData(std::vector<DATATYPE>(dataOriginalList ? *dataOriginalList : std::vector<DATATYPE>{}));
    ReloadCell();
  }
  void UpdateCellsData() {
    for (auto& c : this->cellList)
      if (c && c->IsActiveCell()) UpdateCellObject(c.get(), c->Index());
  }

  // ---- position -------------------------------------------------------------------------------
  void SetScrollPositionByIndex(int32_t index) {
    if (!Usable()) return;
    StopSlide();
    StopEasing(false, false);
    currentCellAnimationTime = -(static_cast<float>(index) * intervalCellAnimationTime);
    UpdateCurrentCellIndex();
    UpdateCellList();
  }
  void Move(AnimationMoveDirection dir) {
    if (Usable() && IsPossibleMove(dir)) StartEasingFitToCellIndex(GetMovingIndex(dir), true);
  }
  int32_t GetMovingIndex(AnimationMoveDirection dir) const {
    if (!this->IsInitialized()) return 0;
    return dir == AnimationMoveDirection::Next ? currentCellIndex + 1 : currentCellIndex - 1;
  }
  bool IsPossibleMove(AnimationMoveDirection dir) const {
    if (!this->IsInitialized()) return false;
    int32_t i = GetMovingIndex(dir);
    return isLoop || (i >= 0 && i < DataCount());
  }
  void SetIsDisableDrag(bool isDisableDrag) { this->SetDisableDrag(isDisableDrag); }
  void StartEasingFitToCellIndex(int32_t cellIndex, bool isStopTweenComplete) {
    if (!Usable()) return;
    if (!isLoop) cellIndex = std::max(0, std::min(cellIndex, DataCount() - 1));
    StopEasing(isStopTweenComplete, true);
    engine::Ref<Zel_AnimationScrollViewBase> self(this);
    currentEasingTween = engine::tween::FromTo(
                             currentCellAnimationTime, -(static_cast<float>(cellIndex) * intervalCellAnimationTime),
                             [self](float v) {
                               if (!self) return;
                               self->currentCellAnimationTime = v;
                               self->OnMovingScroll();
                             },
                             easingSetting.easingTime)
                             .SetEase(EaseTypeConverter::ConvertEaseFromEaseType(easingSetting.easeType))
                             .OnComplete([self] {
                               if (self) self->OnEasingEnd();
                             })
                             .SetTarget(static_cast<const engine::Object*>(this));
    if (easingType == ScrollEasingType::Time) easingTimeSetting.isEasingBook = false;
    OnEasingStart();
  }
  CELLTYPE* GetCellByIndex(int32_t index) const {
    int32_t want = DataIndex(index);
    for (auto& c : this->cellList)
      if (c && DataIndex(c->Index()) == want) return c.get();
    return nullptr;
  }
  const std::vector<DATATYPE>& DataSortList() const { return dataSortList; }
  int32_t CurrentCellIndex() const { return currentCellIndex; }
  bool IsLoop() const { return isLoop; }
  void SetIsLoop(bool v) { isLoop = v; }
  float CurrentCellAnimationTime() const { return currentCellAnimationTime; }
  float IntervalCellAnimationTime() const { return intervalCellAnimationTime; }
  const engine::tween::Tween& CurrentEasingTween() const { return currentEasingTween; }
  const engine::tween::Tween& CurrentSlideTween() const { return currentSlideTween; }
  std::string DumpState() const override {
    return "AnimationScrollView(items=" + std::to_string(dataSortList.size()) + " line=" + std::to_string(currentCellIndex) + ")";
  }

  // Editor-set fields.
  engine::Ref<CELLTYPE> cellBase;
  int32_t cellCount = 5;
  ScrollDirection direction = ScrollDirection::Horizontal;
  bool isFixedMoveEndCell = false;
  bool isOrderControll = false;
  OrderControllSetting depthControllSetting;
  float dragPower = 1.0f;
  float dragDeltaLimit = 100;
  bool isSlideEnable = true;
  bool isLoop = false;
  SlideSetting slideSetting;
  bool isEasingEnable = true;
  EasingSetting easingSetting;
  ScrollEasingType easingType = ScrollEasingType::Time;
  AnimationScrollEasingSpeedSettingContainer easingSpeedSetting;
  AnimationScrollEasingTimeSettingContainer easingTimeSetting;

 protected:
  int32_t CellCount() const { return cellCount; }
  void SetCellCount(int32_t v) { cellCount = v; }
  ScrollDirection Direction() const { return direction; }
  void SetDirection(ScrollDirection d) { direction = d; }
  float DragPower() const { return dragPower; }
  void SetDragPower(float v) { dragPower = v; }

  // ---- hooks ----------------------------------------------------------------------------------
  virtual void SetTheContents(CELLTYPE* cell, int32_t index, const DATATYPE& data) = 0;
  virtual std::vector<DATATYPE> SortData(std::vector<DATATYPE> copy) { return copy; }
  virtual void OnChangeCurrentIndex(int32_t /*currentIndex*/) {}
  virtual void OnMovingScroll() {}
  virtual void OnEasingStart() {}
  virtual void OnEasingEnd() {}

  // A pool was built against a clip of positive length: without one every division by the
  // interval would be meaningless, so the view does nothing.
  bool Usable() const { return this->IsInitialized() && intervalCellAnimationTime > 0; }
  int32_t DataCount() const { return static_cast<int32_t>(dataSortList.size()); }
  int32_t DataIndex(int32_t index) const {
    if (!isLoop) return index;
    int32_t n = DataCount();
    if (n == 0) return 0;
    int32_t r = index % n;
    return r < 0 ? r + n : r;
  }
  const DATATYPE* GetDataByCell(const CELLTYPE* cell) const {
    if (!cell || dataSortList.empty()) return nullptr;
    int32_t i = DataIndex(cell->Index());
    if (i < 0 || i >= DataCount()) return nullptr;
    return &dataSortList[static_cast<size_t>(i)];
  }

  std::vector<CELLTYPE*> CreateCell() override {
    currentCellIndex = 0;
    currentCellAnimationTime = 0;
    std::vector<CELLTYPE*> pool;
    if (!cellBase) {
      engine::Debug::LogError("[Zel_AnimationScrollViewBase] cellBase is null: no cells are made");
      return pool;
    }
    baseAnimationLength = cellBase->CurrentAnimationLength();
    if (!(baseAnimationLength > 0) || cellCount < 1) {
      engine::Debug::LogError("[Zel_AnimationScrollViewBase] the cell has no clip of positive length: the view does nothing");
      intervalCellAnimationTime = 0;
      return pool;
    }
    intervalCellAnimationTime = baseAnimationLength / static_cast<float>(cellCount);
    cellSortingArray.assign(static_cast<size_t>(cellCount), nullptr);
    for (int32_t i = 0; i < cellCount; ++i) {
      engine::GameObject* g = engine::Instantiate(cellBase->gameObject(), this->CachedRectTransform(), false);
      auto* cell = g->GetComponent<CELLTYPE>();
      cell->transform()->SetLocalScale({1, 1, 1});
      cell->transform()->SetLocalPosition({0, 0, 0});
      cell->CachedRectTransform()->SetAnchoredPosition({0, 0});
      pool.push_back(cell);
    }
    cellBase->SetActiveCell(false);
    cellBase->gameObject()->SetActive(false);
    this->cellList.clear();
    for (CELLTYPE* c : pool) this->cellList.emplace_back(c);
    ResetCell();
    return pool;
  }
  void ResetCell() {
    for (auto& c : this->cellList) {
      if (!c) continue;
      if (c->transform()->parent() != this->transform()) c->transform()->SetParent(this->transform(), true);
      c->CachedRectTransform()->SetAnchoredPosition({0, 0});
      c->transform()->SetLocalScale({1, 1, 1});
      c->SetIndex(-1);
      c->SetActiveCell(false);
    }
  }
  void ReloadCell() {
    UpdateCurrentCellIndex();
    int32_t start = std::max(0, std::min(currentCellIndex, DataCount()));
    ResetCell();
    int32_t index = start;
    for (auto& c : this->cellList) {
      if (index >= DataCount()) {
        this->gameObject()->SetActive(true);
        return;
      }
      UpdateCellObject(c.get(), index++);
    }
  }
  void UpdateCellObject(CELLTYPE* cell, int32_t index) {
    cell->SetIndex(index);
    cell->SetActiveCell(true);
    int32_t d = DataIndex(index);
    SetTheContents(cell, d, dataSortList[static_cast<size_t>(d)]);
    cell->OnUpdateCell();
  }

  void UpdateCurrentCellIndex() {
    if (!(intervalCellAnimationTime > 0)) return;
    auto index = static_cast<int32_t>(std::nearbyint(-currentCellAnimationTime / intervalCellAnimationTime));
    if (index != currentCellIndex) OnChangeCurrentIndex(index);
    currentCellIndex = index;
  }

  void UpdateCellList() override {
    if (!Usable() || this->cellList.empty()) return;
    std::vector<int32_t> wanted{currentCellIndex};
    for (int32_t k = 1; k <= cellCount / 2; ++k) {
      wanted.push_back(currentCellIndex + k);
      wanted.push_back(currentCellIndex - k);
    }
    std::vector<CELLTYPE*> reassign;
    for (auto& c : this->cellList) {
      auto it = std::find(wanted.begin(), wanted.end(), c->Index());
      if (c->IsActiveCell() && it != wanted.end())
        wanted.erase(it);
      else
        reassign.push_back(c.get());
    }
    for (CELLTYPE* c : reassign) {
      if (wanted.empty()) {
        c->SetActiveCell(false);
        continue;
      }
      int32_t index = wanted.front();
      wanted.erase(wanted.begin());
      if (dataSortList.empty() || (!isLoop && (index < 0 || index >= DataCount())))
        c->SetActiveCell(false);
      else
        UpdateCellObject(c, index);
    }
    for (auto& c : this->cellList) {
      if (std::find(reassign.begin(), reassign.end(), c.get()) != reassign.end()) continue;
      float t =
          currentCellAnimationTime + intervalCellAnimationTime * static_cast<float>(c->Index()) - baseAnimationLength * 0.5f;
      c->SetAnimationTime(std::min(t, -0.01f));
    }
    if (isOrderControll) UpdateCellOrder();
  }
  void UpdateCellOrder() {
    std::fill(cellSortingArray.begin(), cellSortingArray.end(), nullptr);
    std::stable_sort(this->cellList.begin(), this->cellList.end(),
                     [](const engine::Ref<CELLTYPE>& a, const engine::Ref<CELLTYPE>& b) { return a->Index() > b->Index(); });
    for (auto& c : this->cellList) {
      if (!c->IsActiveCell()) {
        c->gameObject()->SetName("Cell_-1");
        continue;
      }
      int32_t d = std::abs(currentCellIndex - c->Index());
      for (int32_t e = d; e < cellCount; ++e) {
        if (cellSortingArray[static_cast<size_t>(e)]) continue;
        cellSortingArray[static_cast<size_t>(e)] = c.get();
        c->transform()->SetSiblingIndex(cellCount - e);
        break;
      }
    }
  }
  void UpdateScrollBar() override {}
  void OnInitialize() override {}
  void OnDestroyCore() override {}  // the tap callbacks outlive the view's destruction
  void OnUpdate() override {
    if (!Usable()) return;
    UpdateCurrentCellIndex();
    if (isEasingEnable && easingType == ScrollEasingType::Time && easingTimeSetting.isEasingBook) {
      easingTimeSetting.easingTempTime += engine::Time::deltaTime();
      if (easingTimeSetting.easingTempTime > easingTimeSetting.easingStartTime)
        StartEasingFitToCellIndex(currentCellIndex, false);
    }
  }
  CELLTYPE* FindTouchedCell(engine::Vector3 world) const override {
    CELLTYPE* best = nullptr;
    for (auto& c : this->cellList) {
      if (!c || !ScrollCellHitTestUtility::HitTest(c.get(), world)) continue;
      if (!best || c->transform()->GetSiblingIndex() > best->transform()->GetSiblingIndex()) best = c.get();
    }
    return best;
  }

  // ---- pointer --------------------------------------------------------------------------------
  void ResetTimeBooking() {
    if (isEasingEnable && easingType == ScrollEasingType::Time) {
      easingTimeSetting.easingTempTime = 0;
      easingTimeSetting.isEasingBook = false;
    }
  }
  void OnPointerDownCore(engine::PointerEventData& e) override {
    if (!Usable()) return;
    ResetTimeBooking();
    if (isSlideEnable) StopSlide();
    if (isEasingEnable) StopEasing(false, false);
    Base::OnPointerDownCore(e);
  }
  void OnPointerUpCore(engine::PointerEventData& e) override {
    if (!Usable()) return;
    ResetTimeBooking();
    if (isSlideEnable) {
      slideSetting.isSliding = true;
      StartSlide();
    }
    UpdateCurrentCellIndex();
    if (isEasingEnable && easingType == ScrollEasingType::Time) easingTimeSetting.isEasingBook = true;
    Base::OnPointerUpCore(e);
  }
  void OnDragCore(engine::PointerEventData& e) override {
    if (!Usable()) return;
    Base::OnDragCore(e);
    if (this->IsDisableDrag()) return;
    engine::Rect r = this->CachedRectTransform()->rect();
    float delta = direction == ScrollDirection::Horizontal ? e.delta.x : direction == ScrollDirection::Vertical ? e.delta.y : 0;
    float length = direction == ScrollDirection::Horizontal ? r.width : direction == ScrollDirection::Vertical ? r.height : 0;
    if (!(length > 0)) return;  // no drag axis
    float step = dragPower * (std::clamp(delta, -dragDeltaLimit, dragDeltaLimit) * baseAnimationLength / length);
    currentCellAnimationTime += step;
    OnMovingScroll();
    IsFixCellAnimationCurrentTime();
    if (isSlideEnable && !currentSlideTween) slideSetting.speed = step;
  }
  bool IsFixCellAnimationCurrentTime() {
    if (isLoop) return false;
    float count = static_cast<float>(DataCount());
    float hi = isFixedMoveEndCell ? 0 : intervalCellAnimationTime;
    float lo = isFixedMoveEndCell ? -(intervalCellAnimationTime * count - intervalCellAnimationTime)
                                  : -(intervalCellAnimationTime * count);
    if (currentCellAnimationTime > hi) {
      currentCellAnimationTime = hi;
      return true;
    }
    if (currentCellAnimationTime < lo) {
      currentCellAnimationTime = lo;
      return true;
    }
    return false;
  }

  // ---- slide and snap -------------------------------------------------------------------------
  void SnapToCurrent() {
    StopSlide();
    UpdateCurrentCellIndex();
    StartEasingFitToCellIndex(currentCellIndex, false);
  }
  void StartSlide() {
    if (slideSetting.speed == 0) {
      SnapToCurrent();
      return;
    }
    if (currentSlideTween) currentSlideTween.Kill(false);
    engine::Ref<Zel_AnimationScrollViewBase> self(this);
    currentSlideTween = engine::tween::FromTo(
                            slideSetting.speed, 0.0f,
                            [self](float v) {
                              if (self) self->OnSlideUpdate(v);
                            },
                            slideSetting.slidingTime)
                            .SetTarget(static_cast<const engine::Object*>(this));
  }
  void OnSlideUpdate(float value) {
    if (isEasingEnable && easingType == ScrollEasingType::Speed &&
        easingSpeedSetting.easingStartSpeed > std::fabs(baseAnimationLength * value * 100)) {
      SnapToCurrent();
      return;
    }
    currentCellAnimationTime += value;
    OnMovingScroll();
    if (IsFixCellAnimationCurrentTime()) SnapToCurrent();
  }
  void StopSlide() {
    slideSetting.isSliding = false;
    slideSetting.speed = 0;
    if (currentSlideTween) currentSlideTween.Kill(false);
    currentSlideTween = {};
  }
  void StopEasing(bool isComplete, bool isEasingSelf) {
    if (easingType == ScrollEasingType::Time) easingTimeSetting.isEasingBook = false;
    if (currentEasingTween) currentEasingTween.Kill(isComplete);
    currentEasingTween = {};
    if (!isEasingSelf) OnEasingEnd();
  }

  engine::tween::Tween currentEasingTween, currentSlideTween;
  float currentCellAnimationTime = 0;
  int32_t currentCellIndex = 0;
  float baseAnimationLength = 0;
  float intervalCellAnimationTime = 0;
  DataList dataOriginalList = std::make_shared<std::vector<DATATYPE>>();
  std::vector<DATATYPE> dataSortList;
  std::vector<CELLTYPE*> cellSortingArray;
};

template <class CELLTYPE, class DATATYPE>
class Zel_AnimationScrollView : public Zel_AnimationScrollViewBase<CELLTYPE, DATATYPE> {
  using Base = Zel_AnimationScrollViewBase<CELLTYPE, DATATYPE>;

 public:
  using Base::Base;

 protected:
  int32_t CellCount() const { return Base::CellCount(); }
  void SetCellCount(int32_t v) { Base::SetCellCount(v); }
  ScrollDirection Direction() const { return Base::Direction(); }
  void SetDirection(ScrollDirection d) { Base::SetDirection(d); }
  float DragPower() const { return Base::DragPower(); }
  void SetDragPower(float v) { Base::SetDragPower(v); }
};

}  // namespace Zel::UI::ScrollView
