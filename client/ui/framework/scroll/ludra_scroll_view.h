/*
 * Wraps the framework's cell and list in templates that pass each life-cycle step on to a common
 * component held by reference. Activation binds the taps, lets the framework list take the data,
 * and then hands the resulting cells to the common part. Filling a cell stores a copy of its
 * record in the cell before the common part sees it. Copying is split in two: copy constructors
 * take over the references, and RemapReferences then lets a clone map replace them. The last class
 * reuses the list without data, to give content a set size.
 */
#pragma once
// The game's fixed-size list and its cell: the framework list plus the common game-list part
// (show animation, scroll handle, soft clip) beside it, which every list must carry, and an
// optional "not found" view for empty lists.
#include <memory>
#include <optional>
#include <vector>

#include "client/ui/common/not_found_view.h"
#include "client/ui/framework/scroll/ludra_scroll_view_common.h"
#include "client/ui/framework/scroll/zel_scroll_view_base.h"
#include "engine/steps.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Ludra::ScrollView {

inline constexpr const char* kMissingScrollViewCommon = "スクロールビューの共通コンポーネントがアタッチされていません。";
inline constexpr const char* kMissingScrollViewCellCommon = "スクロールビューセルの共通コンポーネントがアタッチされていません。";

// The game part of a cell, over either framework cell (fixed or variable size).
template <class BASE, class DATA>
class LudraScrollViewCellBase : public BASE, public ILudraScrollViewCell {
 public:
  using DataType = DATA;
  LudraScrollViewCellBase() = default;
  // CellData and the cached transform are left out, so a copy starts without a record and looks up
  // its own transform instead of using the source's.
  LudraScrollViewCellBase(const LudraScrollViewCellBase& o)
      : BASE(o), CanvasGroup(o.CanvasGroup), _isCellShowAnimation(o._isCellShowAnimation),
        _scrollViewCellCommon(o._scrollViewCellCommon) {}
  void RemapReferences(const engine::CloneMap& map) override {
    BASE::RemapReferences(map);
    map.Remap(CanvasGroup);
    map.Remap(_scrollViewCellCommon);
  }
  void OnAwake() override {
    BASE::OnAwake();
    // Only logged: the cell goes on working, and SetupSoftClip then does nothing.
    if (!_scrollViewCellCommon) engine::Debug::LogError(kMissingScrollViewCellCommon);
  }
  void SetCanvasGroupAlpha(float alpha) override {
    if (CanvasGroup) CanvasGroup->SetAlpha(alpha);
  }
  engine::Transform* Transform() override {
    if (!_cachedTransform) _cachedTransform = this->transform();
    return _cachedTransform.get();
  }
  void SetIsCellShowAnimation(bool isShow) override { _isCellShowAnimation = isShow; }
  bool IsCellShowAnimation() const override { return _isCellShowAnimation; }
  void SetupSoftClip(std::shared_ptr<SoftClipMaterialDictionary> dic, const SoftClipData& data) override {
    if (_scrollViewCellCommon) _scrollViewCellCommon->OnSetupSoftClip(std::move(dic), data);
  }
  // Keeps its own copy of the record. SetupDataAllCell passes the cell's own CellData back in, so
  // overrides must cope with an argument that refers to the very value they assign.
  virtual void SetupData(const DATA& data) { CellData = data; }

  engine::Ref<engine::CanvasGroup> CanvasGroup;
  std::optional<DATA> CellData;
  bool _isCellShowAnimation = true;
  engine::Ref<LudraScrollViewCellCommon> _scrollViewCellCommon;

 private:
  engine::Ref<engine::Transform> _cachedTransform;
};

template <class DATA>
class LudraScrollViewCell : public LudraScrollViewCellBase<Zel::UI::ScrollView::Zel_ScrollViewCellBase, DATA> {};

// What both game lists do around their framework list (fixed or variable size): the common part
// beside them gets their set-up, activation, frames and drags; taps go to the tap handlers.
template <class BASE, class CELL, class DATA>
class LudraScrollViewHost : public BASE, public ILudraScrollView {
 public:
  using DataList = typename BASE::DataList;
  LudraScrollViewHost() = default;
  LudraScrollViewHost(const LudraScrollViewHost& o)
      : BASE(o), _isCellShowAnimation(o._isCellShowAnimation), _showAnimationType(o._showAnimationType),
        _scrollViewCommon(o._scrollViewCommon) {}
  // The copied reference still names the source's component until the map has been applied.
  void RemapReferences(const engine::CloneMap& map) override {
    BASE::RemapReferences(map);
    map.Remap(_scrollViewCommon);
  }

  // ---- ILudraScrollView -------------------------------------------------------------------------
  engine::RectTransform* ContentRectTransform() const override { return this->content(); }
  // The horizontal bar wins when the list has both.
  engine::Scrollbar* Scrollbar() const override {
    return this->horizontalScrollbar() ? this->horizontalScrollbar() : this->verticalScrollbar();
  }
  // Adds to what is there, so two calls with 10 make 20 more at each end; SetPaddingAtEnd replaces
  // the value instead.
  void AddPadding(float padding) override {
    this->paddingSizeAtBegin += padding;
    this->paddingSizeAtEnd += padding;
  }
  void AddPaddingAtEnd(float padding) override { this->paddingSizeAtEnd += padding; }
  void SetScrollbarActive(bool isActive) override {
    engine::Scrollbar* bar = Scrollbar();
    if (!bar) return;
    // Switches what lies under the bar and leaves the bar's own object as it is.
    SetChildrenActive(bar->transform(), isActive);
  }
  Zel::UI::ScrollView::ScrollDirection ScrollDirection() const override { return this->Direction(); }

  // A coroutine: its body uses this list when it is run, so the list must still exist then.
  // Without the common part it ends with no step at all.
  engine::Steps ShowEnumerator() {
    if (!_scrollViewCommon) co_return;
    engine::Steps inner = _scrollViewCommon->ShowEnumerator(Cells());
    co_yield inner;
  }
  void SetPaddingAtEnd(float padding) { this->paddingSizeAtEnd = padding; }
  LudraScrollViewCommon* ScrollViewCommon() const { return _scrollViewCommon.get(); }

  void Awake() override {
    BASE::Awake();
    if (!engine::Application::isPlaying()) return;
    // Without the common part the set-up stops here, so OnHostAwake isn't called and a list that
    // relies on it gets no "not found" view.
    if (!_scrollViewCommon) {
      engine::Debug::LogError(kMissingScrollViewCommon);
      return;
    }
    _scrollViewCommon->OnAwakeEvent(this, this, _isCellShowAnimation, _showAnimationType);
    OnHostAwake();
  }
  void OnEnable() override {
    BASE::OnEnable();
    if (engine::Application::isPlaying() && _scrollViewCommon) _scrollViewCommon->OnEnableEvent();
  }
  void OnBeginDrag(engine::PointerEventData& e) override {
    BASE::OnBeginDrag(e);
    // The framework list hears of every drag, the common part only of those made while the list
    // can scroll.
    if (_scrollViewCommon && IsMovableScroll()) _scrollViewCommon->OnBeginDragEvent(e);
  }
  void OnEndDrag(engine::PointerEventData& e) override {
    BASE::OnEndDrag(e);
    if (_scrollViewCommon && IsMovableScroll()) _scrollViewCommon->OnEndDragEvent(e);
  }

  // Off by default for a list, whereas a cell's own flag starts on.
  bool _isCellShowAnimation = false;
  ShowAnimationType _showAnimationType = ShowAnimationType::StepwiseRightAnimation;
  engine::Ref<LudraScrollViewCommon> _scrollViewCommon;

 protected:
  // The rest of a host's set-up, once the common part has it.
  virtual void OnHostAwake() {}
  virtual void OnCellNormalTapped(CELL*) {}
  virtual void OnCellLongTapped(CELL*) {}
  void OnUpdate() override {
    BASE::OnUpdate();
    if (_scrollViewCommon && IsMovableScroll()) _scrollViewCommon->OnUpdateEvent(this);
  }
  // Once attached, the common part decides this in place of the framework list, and with it which
  // drags and frames are passed on.
  bool IsMovableScroll() override {
    if (!_scrollViewCommon) return BASE::IsMovableScroll();
    return _scrollViewCommon->IsMovableScroll(this->content(), this->CachedRectTransform(), this->Direction());
  }
  void FillThroughCommon(CELL* cell, int32_t index, const DATA& data) {
    // The record goes in first, so the common part gets a cell that already holds its data.
    cell->SetupData(data);
    if (_scrollViewCommon) _scrollViewCommon->OnSetTheContents(cell, index, this->vertical());
  }
  // Built anew on each call, because a vector of CELL pointers can't be used as one of interface
  // pointers; each pointer is converted on its own.
  std::vector<ILudraScrollViewCell*> Cells() const {
    std::vector<ILudraScrollViewCell*> out;
    for (CELL* c : this->CellList()) out.push_back(c);
    return out;
  }
  void BindTaps() {
    // The actions may outlive the list, so they hold a reference and test it rather than capture
    // this. They are assigned, not added, so binding again on every activation doesn't double a
    // tap.
    engine::Ref<LudraScrollViewHost> self(this);
    this->NormalTapAction = [self](CELL* c) {
      if (self) self->OnCellNormalTapped(c);
    };
    this->LongTapAction = [self](CELL* c) {
      if (self) self->OnCellLongTapped(c);
    };
  }
  // Runs after the framework list's own activation, so that Cells() returns the cells that
  // activation left.
  void ActivateCommon(bool isFirst, bool isFirstFit) {
    if (_scrollViewCommon) _scrollViewCommon->Activate(isFirst, this, Cells(), IsMovableScroll(), isFirstFit);
  }

 private:
  static void SetChildrenActive(engine::Transform* t, bool isActive) {
    for (engine::Transform* child : t->children()) {
      engine::GameObject* g = child->gameObject();
      // Objects already in the wanted state are left alone, but their children are still visited,
      // as those may differ.
      if (g && g->activeSelf() != isActive) g->SetActive(isActive);
      SetChildrenActive(child, isActive);
    }
  }
};

template <class CELL, class DATA>
class LudraScrollView : public LudraScrollViewHost<Zel::UI::ScrollView::Zel_ScrollViewBase<CELL, DATA>, CELL, DATA> {
  using Base = LudraScrollViewHost<Zel::UI::ScrollView::Zel_ScrollViewBase<CELL, DATA>, CELL, DATA>;

 public:
  using DataList = typename Base::DataList;
  using Base::Activate;  // the host's own overloads stay callable beside the ones below
  LudraScrollView() = default;
  // The NotFoundView itself isn't copied: OnHostAwake makes one for each list from the prefab.
  LudraScrollView(const LudraScrollView& o)
      : Base(o), _notFoundViewPrefab(o._notFoundViewPrefab), _notFoundViewRoot(o._notFoundViewRoot) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_notFoundViewPrefab);
    map.Remap(_notFoundViewRoot);
  }

  // ---- activation -------------------------------------------------------------------------------
  virtual void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
    this->BindTaps();
    Base::Activate(std::move(list), currentNoGroup, isEndFit);
    // The last argument is true when the list opens at a group number and false in the overload
    // that opens at a given position.
    this->ActivateCommon(isFirst, true);
  }
  virtual void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit, bool isFirst) {
    this->BindTaps();
    Base::Activate(std::move(list), targetPosition, isEndFit);
    this->ActivateCommon(isFirst, false);
  }
  // Activates again from a copy, so the list isn't handed its own storage. The scroll position is
  // read before Activate runs, and the virtual call reaches the overrides of derived lists.
  void ActivateUseInCurrentDataList(bool isStayScrollPos) {
    auto list = std::make_shared<std::vector<DATA>>(this->DataSortList());
    if (isStayScrollPos)
      Activate(list, this->GetScrollPosition(), false, false);
    else
      Activate(list, 0, false, false);
  }
  // Runs SetupData again with what each cell already holds; cells without a record are skipped,
  // and changes in the data list aren't picked up.
  virtual void SetupDataAllCell() {
    for (CELL* c : this->CellList())
      if (c && c->CellData) c->SetupData(*c->CellData);
  }
  virtual void SetActiveNotFoundMessage(bool isActive) {
    if (NotFoundView) NotFoundView->SetActiveNotFoundMessage(isActive);
  }
  virtual void SetActiveBackgroundImage(bool isActive) {
    if (NotFoundView) NotFoundView->SetActiveBackgroundImage(isActive);
  }
  virtual void SetActiveNotFound(bool isActive) {
    if (NotFoundView && NotFoundView->gameObject()->activeSelf() != isActive) NotFoundView->gameObject()->SetActive(isActive);
  }

  engine::Ref<engine::GameObject> _notFoundViewPrefab;
  engine::Ref<engine::Transform> _notFoundViewRoot;
  engine::Ref<Ludra::NotFoundView> NotFoundView;

 protected:
  // Needs both the prefab and its root; with either missing, NotFoundView stays empty and the
  // setters above do nothing. The view is initialized and then hidden until
  // SetActiveNotFound(true).
  void OnHostAwake() override {
    if (_notFoundViewPrefab && _notFoundViewRoot) {
      engine::GameObject* g = engine::Instantiate(_notFoundViewPrefab.get(), _notFoundViewRoot.get(), false);
      NotFoundView = g->GetComponent<Ludra::NotFoundView>();
      if (NotFoundView) NotFoundView->Initialize(this->verticalScrollbar());
      g->SetActive(false);
    }
  }
  void SetTheContents(CELL* cell, int32_t index, const DATA& data) override { this->FillThroughCommon(cell, index, data); }
};

struct DummyScrollCellData {};
class DummyScrollCell : public LudraScrollViewCell<DummyScrollCellData> {};

// A list used only to size a fixed block of content.
class CellNotScrollView : public LudraScrollView<DummyScrollCell, DummyScrollCellData> {
  using Base = LudraScrollView<DummyScrollCell, DummyScrollCellData>;

 public:
  void Activate(engine::Vector2 contentSize) {
    // Stored before activating, since CalcContentSize builds the content size from it.
    _contentSize = contentSize;
    Activate(nullptr, 0, false, false);
  }
  // The group number and both flags are ignored, so this list opens at group 0 without end fit or
  // first show.
  void Activate(DataList list, int32_t, bool, bool) override { Base::Activate(std::move(list), 0, false, false); }
  using Base::Activate;
  engine::RectTransform* GetRectTransform() const { return this->CachedRectTransform(); }

  engine::Vector2 _contentSize;

 protected:
  // The end padding is added on both axes: (400, 600) with 20 gives (420, 620).
  engine::Vector2 CalcContentSize() override { return _contentSize + engine::Vector2{paddingSizeAtEnd, paddingSizeAtEnd}; }
};

}  // namespace Ludra::ScrollView
