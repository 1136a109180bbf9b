/*
 * Splits the work between a base that decides when and where to move and a data layer that decides
 * what the pages show. Drags and the slide methods pass through IsMovebleIndex to Slide, which
 * calls OnSlide; SetIndex calls OnSetIndex and jumps with no tween and no range check. The data
 * layer answers both hooks by giving pages new indices and moving the strip against the base
 * position stored in Initialize. Indices are logical and may leave the data's range when looping;
 * they are wrapped where data is read.
 */
#pragma once
// A carousel of pages changed one at a time by dragging: a handful of page objects are laid
// out on an endless strip by the logical index they show and recycled as the view moves. The
// view may loop (the first item follows the last) or stop at both ends. A drag that ends past
// a distance changes the page; the strip then tweens the new page to the base position.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/ui/framework/widgets/gestures.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace Zel::UI::Slide {

enum class SlideType : int32_t { Horizontal = 0, Vertical = 1 };
enum class SlideMove : int32_t { Stay = 0, Previous = 1, After = 2 };
using CallbackOnSlide = std::function<void(SlideMove, int32_t)>;

// A page's index names its place on the strip, not its slot in contentsList, and changes when the
// page is recycled.
class Zel_SlideViewContentsBase : public engine::MonoBehaviour {
 public:
  Zel_SlideViewContentsBase() = default;
  Zel_SlideViewContentsBase(const Zel_SlideViewContentsBase& o) : engine::MonoBehaviour(o), index(o.index) {}
  virtual engine::Vector2 ContentsSize() const = 0;
  int32_t Index() const { return index; }
  void SetIndex(int32_t i) { index = i; }
  engine::RectTransform* CachedRectTransform() const { return gameObject()->rectTransform(); }

 protected:
  int32_t index = 0;
};

template <class CONTENTS>
class Zel_SlideViewBase : public engine::UIBehaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  Zel_SlideViewBase() = default;
  Zel_SlideViewBase(const Zel_SlideViewBase& o)
      : engine::UIBehaviour(o), contentsParent(o.contentsParent), slideType(o.slideType), moveDistance(o.moveDistance),
        myScrollBar(o.myScrollBar), isCreateCellInAwake(o.isCreateCellInAwake) {}

  void Awake() override {
    if (!contentsParent) throw std::runtime_error("Not Set slideContantsParent!");
    if (isCreateCellInAwake) EnsureContents();
    OnAwake();
  }
  void Initialize() {
    if (IsInitialized) return;
    IsInitialized = true;
    EnsureContents();
    // Taken before the strip is first moved: later end positions are this point minus a page's
    // position, so a value read after a slide would shift them all.
    ContentsParentBasePosition = contentsParent->localPosition();
    OnInitialize();
    ScrollBarUpdate(CurrentIndex, static_cast<int32_t>(contentsList.size()));
  }
  void SetIndex(int32_t index) {
    Initialize();
    CurrentIndex = OnSetIndex(index, contentsParent.get());
    OnFocused(CurrentIndex);
  }
  CONTENTS* GetSlideContentsByIndex(int32_t index) const {
    for (auto& c : contentsList)
      if (c && c->Index() == index) return c.get();
    return nullptr;
  }
  int32_t GetSlideContentsMaxIndex() const {
    int32_t m = INT32_MIN;
    for (auto& c : contentsList)
      if (c) m = std::max(m, c->Index());
    return m;
  }
  bool IsSlideEnable(SlideMove move) {
    if (move == SlideMove::Stay) return false;
    return IsMovebleIndex(CurrentIndex + (move == SlideMove::After ? 1 : -1));
  }
  void SlideWithSlideMove(SlideMove move) {
    if (IsSlideEnable(move)) Slide(move, CurrentIndex + (move == SlideMove::After ? 1 : -1));
  }
  // Performs the move without asking IsMovebleIndex; SlideWithSlideMove does that check.
  // CurrentIndex is assigned only once OnSlide returns, so code called inside OnSlide still reads
  // the old index.
  virtual void Slide(SlideMove move, int32_t target) {
    ScrollBarUpdate(target, static_cast<int32_t>(contentsList.size()));
    CurrentIndex = OnSlide(move, target);
    OnFocused(CurrentIndex);
  }
  // Maps the index to 0..1 as target / (count - 1): index 2 of 6 gives 2 / 5 = 0.4. With one item
  // or none the value is 0, which avoids dividing by zero.
  virtual void ScrollBarUpdate(int32_t target, int32_t count) {
    if (!myScrollBar) return;
    myScrollBar->IconCountMax = count;
    myScrollBar->SetValue(count - 1 < 1 ? 0.0f : static_cast<float>(target) / static_cast<float>(count - 1));
  }

  // Movement is summed over the whole drag and judged once at its end, so dragging out and back
  // again cancels out.
  void OnBeginDrag(engine::PointerEventData&) override { amountOfMovement = {}; }
  void OnDrag(engine::PointerEventData& e) override { amountOfMovement = amountOfMovement + e.delta; }
  void OnEndDrag(engine::PointerEventData&) override { SlideWithSlideMove(CalcSlideMove()); }
  // Y is negated so that a positive y movement gives After, as a negative x movement does.
  // Reaching the distance exactly counts: with a distance of 100, x = -99 gives Stay and x = -100
  // gives After.
  SlideMove CalcSlideMove() const {
    bool h = slideType == SlideType::Horizontal;
    float v = h ? amountOfMovement.x : -amountOfMovement.y;
    float threshold = h ? moveDistance.x : moveDistance.y;
    if (std::fabs(v) < threshold) return SlideMove::Stay;
    return v > 0 ? SlideMove::Previous : SlideMove::After;
  }

  engine::Ref<engine::RectTransform> contentsParent;
  SlideType slideType = SlideType::Horizontal;
  engine::Vector2 moveDistance{100, 100};
  engine::Ref<UIBar::Zel_IconScrollbarBase> myScrollBar;
  bool isCreateCellInAwake = true;
  bool IsInitialized = false;
  int32_t CurrentIndex = 0;
  engine::Vector3 ContentsParentBasePosition;
  const std::vector<engine::Ref<CONTENTS>>& ContentsList() const { return contentsList; }

 protected:
  virtual void OnCreateContentsList() = 0;
  virtual int32_t OnSetIndex(int32_t index, engine::RectTransform* strip) = 0;
  virtual int32_t OnSlide(SlideMove move, int32_t target) = 0;
  virtual bool IsMovebleIndex(int32_t index) = 0;
  virtual void OnAwake() {}
  virtual void OnInitialize() {}
  virtual void OnFocused(int32_t) {}
  // Awake and Initialize may both get here; the flag keeps the pages from being made twice. It is
  // set before the call so that a nested call does nothing.
  void EnsureContents() {
    if (!created_) {
      created_ = true;
      OnCreateContentsList();
    }
  }
  std::vector<engine::Ref<CONTENTS>> contentsList;
  engine::Vector2 amountOfMovement;

 private:
  bool created_ = false;
};

template <class CONTENTS, class DATA>
class Zel_SlideViewDataLayout : public Zel_SlideViewBase<CONTENTS> {
  using Base = Zel_SlideViewBase<CONTENTS>;

 public:
  Zel_SlideViewDataLayout() = default;
  Zel_SlideViewDataLayout(const Zel_SlideViewDataLayout& o)
      : Base(o), contentsResource(o.contentsResource), drawContentsNum(o.drawContentsNum), isSlideRoop(o.isSlideRoop) {}

  void SetData(std::vector<DATA> list, int32_t first) {
    this->Initialize();
    orignalDataList = std::move(list);
    UpdateSortDataList(first);
  }
  // Sorts a copy of the original list, so it can be called again from the unsorted order.
  void UpdateSortDataList(int32_t first) {
    this->Initialize();
    useDataList = SortDataList(orignalDataList);
    this->SetIndex(first);
    ScrollBarUpdate(this->CurrentIndex, 0);
  }
  void SetUpSortData(bool) { UpdateSortDataList(0); }
  void ResetData() {
    this->Initialize();
    orignalDataList.clear();
    useDataList.clear();
    this->SetIndex(0);
  }
  virtual void SlideAfter() {
    if (this->IsInitialized) this->SlideWithSlideMove(SlideMove::After);
  }
  virtual void SlidePrevious() {
    if (this->IsInitialized) this->SlideWithSlideMove(SlideMove::Previous);
  }
  virtual bool IsSlideEnableAfter() { return this->IsSlideEnable(SlideMove::After); }
  virtual bool IsSlideEnablePrevious() { return this->IsSlideEnable(SlideMove::Previous); }
  virtual void SetIsRoop(bool v) { isSlideRoop = v; }
  virtual void SetSlideType(SlideType t) {
    if (!this->IsInitialized) return;
    this->slideType = t;
    ReRender(this->CurrentIndex, true);
  }
  virtual void SetCallbackOnSlide(CallbackOnSlide cb) { callbackOnSlide = std::move(cb); }
  virtual int32_t GetContentsNum() const { return static_cast<int32_t>(this->contentsList.size()); }
  virtual void SetIndexPublic(int32_t i) { this->SetIndex(i); }
  virtual int32_t GetCurrentIndex() const { return this->CurrentIndex; }
  const std::vector<DATA>& UseDataList() const { return useDataList; }
  void ReRender() { ReRender(this->CurrentIndex, true); }
  // Wraps the index, so null means only that there is no data; FindDataByIndex instead gives null
  // for an index outside the list.
  const DATA* GetDataByIndexFitData(int32_t index) const {
    if (useDataList.empty()) return nullptr;
    return &useDataList[static_cast<size_t>(ClampIndex(index))];
  }
  const DATA* FindDataByIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(useDataList.size())) return nullptr;
    return &useDataList[static_cast<size_t>(index)];
  }
  const engine::tween::Tween& CurrentSlideTween() const { return currentSlideTween; }

  engine::Ref<CONTENTS> contentsResource;
  int32_t drawContentsNum = 1;
  bool isSlideRoop = false;
  float durationTime = 0.8f;

 protected:
  virtual void SetUpContents(CONTENTS* page, const DATA& data) = 0;
  virtual std::vector<DATA> SortDataList(std::vector<DATA> list) { return list; }
  virtual void OnSlideStart() {}
  virtual void OnSlideEnd() {}
  virtual float HotfixDurationTime() const { return 0.3f; }
  virtual void CancelTween() {
    if (currentSlideTween) currentSlideTween.Kill(false);
    currentSlideTween = {};
  }

  // C++ keeps the dividend's sign in %, hence the correction: with 4 items, -1 % 4 = -1 becomes 3,
  // and 4 becomes 0. Lists of fewer than two items give 0, which also keeps % away from a zero
  // divisor.
  int32_t ClampIndex(int32_t i) const {
    int32_t n = static_cast<int32_t>(useDataList.size());
    if (n < 2) return 0;
    int32_t r = i % n;
    return r < 0 ? r + n : r;
  }
  bool IsMovebleIndex(int32_t i) override { return isSlideRoop || (i >= 0 && i < static_cast<int32_t>(useDataList.size())); }

  // The count is made odd so that one page can sit in the middle, then two more pages are added,
  // one for each side: 2 becomes 3 and makes 5 pages.
  void OnCreateContentsList() override {
    if (drawContentsNum < 1) drawContentsNum = 1;
    if (drawContentsNum % 2 == 0) ++drawContentsNum;
    if (!contentsResource) return;
    for (int32_t i = 0; i < drawContentsNum + 2; ++i) {
      engine::GameObject* g = engine::Instantiate(contentsResource->gameObject(), this->contentsParent.get(), false);
      g->transform()->SetLocalScale({1, 1, 1});
      g->transform()->SetLocalPosition({0, 0, 0});
      g->SetName(Zel::Common::detail::SimpleTypeName(typeid(CONTENTS)) + "[" + std::to_string(i) + "]");
      auto* c = g->GetComponent<CONTENTS>();
      c->SetIndex(i);
      this->contentsList.emplace_back(c);
    }
    contentsResource->gameObject()->SetActive(false);
  }
  // Derives the drawn area from the starting indices: five pages 0 to 4 give a length of 5 and a
  // center of ceil(4 * 0.5) = 2. This must precede the first ReRender, which overwrites those
  // indices.
  void OnInitialize() override {
    if (this->contentsList.empty()) return;
    std::sort(this->contentsList.begin(), this->contentsList.end(),
              [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    showAreaLength = this->contentsList.back()->Index() + 1;
    showAreaCenter = static_cast<int32_t>(std::ceil((showAreaLength - 1) * 0.5));
  }
  // Replaces the page count from the base with the number of items, and wraps the target so that
  // looping stays within the bar: -1 with 4 items gives 3 / 3 = 1.
  void ScrollBarUpdate(int32_t target, int32_t) override {
    Base::ScrollBarUpdate(ClampIndex(target), static_cast<int32_t>(useDataList.size()));
  }

  // The logical indices drawn around `target`: showAreaLength of them, from target - showAreaCenter.
  std::vector<int32_t> GetRenderAreaIndex(int32_t target) const {
    std::vector<int32_t> area;
    for (int32_t k = 0; k < showAreaLength; ++k) area.push_back(target - showAreaCenter + k);
    return area;
  }

  // With `all` the pages are dealt out over the area in list order and refilled. Otherwise pages
  // already inside the area keep their place and content, and only the others are reused: moving
  // from 0 to 1 with five pages changes the area from -2..2 to -1..3, and the page at -2 becomes
  // 3.
  void ReRender(int32_t target, bool all) {
    std::vector<int32_t> area = GetRenderAreaIndex(target);
    std::vector<std::pair<CONTENTS*, int32_t>> pairs;
    if (all) {
      for (size_t k = 0; k < this->contentsList.size() && k < area.size(); ++k)
        if (this->contentsList[k]) pairs.emplace_back(this->contentsList[k].get(), area[k]);
    } else {
      std::vector<int32_t> free;
      for (int32_t i : area)
        if (!this->GetSlideContentsByIndex(i)) free.push_back(i);
      size_t next = 0;
      for (auto& c : this->contentsList) {
        if (!c || std::find(area.begin(), area.end(), c->Index()) != area.end()) continue;
        if (next < free.size()) pairs.emplace_back(c.get(), free[next++]);
      }
    }
    for (auto& [page, i] : pairs) {
      const DATA* data = GetDataByIndexFitData(i);
      engine::Vector2 size = page->ContentsSize();
      page->CachedRectTransform()->SetLocalPosition(this->slideType == SlideType::Horizontal
                                                        ? engine::Vector3{static_cast<float>(i) * size.x, 0, 0}
                                                        : engine::Vector3{0, -static_cast<float>(i) * size.y, 0});
      page->SetIndex(i);
      // Without looping, the wrapped lookup still finds data for indices such as -1, so
      // IsMovebleIndex is what hides pages beyond the ends.
      if (data && IsMovebleIndex(i)) {
        page->gameObject()->SetActive(true);
        SetUpContents(page, *data);
      } else {
        page->gameObject()->SetActive(false);
      }
    }
  }
  // Moves the strip opposite to the page: page 1 of width 200 sits at x = 200, so the strip ends
  // 200 left of its base. With no such page the result is the base itself.
  engine::Vector3 EndPositionFor(int32_t index) const {
    CONTENTS* page = this->GetSlideContentsByIndex(index);
    engine::Vector3 p = page ? page->CachedRectTransform()->localPosition() : engine::Vector3{};
    return this->ContentsParentBasePosition - p;
  }
  // The tween is cancelled first, or it would go on moving the strip away from the position set
  // here.
  int32_t OnSetIndex(int32_t index, engine::RectTransform* strip) override {
    CancelTween();
    ReRender(index, true);
    strip->SetLocalPosition(EndPositionFor(index));
    return index;
  }
  // The target page must have its index and position before EndPositionFor reads them, so ReRender
  // comes first. The callback runs before the tween to the new position is created.
  int32_t OnSlide(SlideMove move, int32_t target) override {
    ReRender(target, false);
    OnSlideStart();
    engine::Vector3 end = EndPositionFor(target);
    if (callbackOnSlide) callbackOnSlide(move, target);
    engine::Ref<Zel_SlideViewDataLayout> self(this);
    currentSlideTween = engine::tween::LocalMove(this->contentsParent.get(), end, HotfixDurationTime()).OnComplete([self] {
      if (self) self->OnSlideEnd();
    });
    return target;
  }

  engine::tween::Tween currentSlideTween;
  std::vector<DATA> orignalDataList, useDataList;
  // Both are 0 until OnInitialize finds pages; the drawn area is empty until then.
  int32_t showAreaLength = 0, showAreaCenter = 0;
  CallbackOnSlide callbackOnSlide;
};

}  // namespace Zel::UI::Slide
