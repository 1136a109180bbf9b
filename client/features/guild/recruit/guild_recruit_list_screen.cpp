/*
 * Drives the guild recruitment screen, the popup a player without a guild sees first, and the
 * popup that edits the search condition. On the screen, a tab choice makes the presenter ask the
 * model for one of three lists; the answer comes back through the model's observable list, is
 * turned into cell models by ShowList and reaches the recycled cells through the scroll view. A
 * tap on a cell's button travels the other way: cell, cell model, presenter callback, confirmation
 * popup, request, and then a new relation on the cell model, which the cell redraws from. Two
 * flags tie this together: `freezeRefresh_` holds the counts back while a list is loading, and
 * `started_` keeps OnInitialize waiting until a first list has been shown. Callbacks hold Refs or
 * weak pointers and test them, because popups and requests can outlast the screen or the cell.
 */
#include "client/features/guild/recruit/guild_recruit_list_screen.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/features/guild/guild_level_digits.h"
#include "client/net/api/api_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// Used both as a direct step after a successful join and as the callback of the already-joined
// popups. Without a screen manager it does nothing.
void GuildRecruitToTop() {
  if (auto* m = LudraTransitionScreenManager::Instance())
    m->MoveScreen(ScreenName::GuildTopScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
}
std::string GuildRecruitDigits(int64_t v) { return Zel::Common::FormatNumber(v, "N0"); }

// The read-mode information popup over a guild record; `changed` runs after a request or its
// cancel changed the relation.
GuildInfoEditPopup* GuildRecruitOpenInfo(const ResponseLegionShow& shown, GuildRelation relation, std::function<void()> changed) {
  // The setup captures its arguments by value, so it doesn't depend on the caller's `shown`
  // reference, which belongs to a request's answer.
  auto* popup = LudraPopupManager::CreateOncePopup<GuildInfoEditPopup>(GuildInfoEditPopup::PrefabPath,
                                                                       [shown, relation, changed](GuildInfoEditPopup* p) {
                                                                         if (p) p->SetupAsReadMode(shown, relation, changed);
                                                                       });
  if (popup) popup->Open();
  return popup;
}
}  // namespace

// ---- cells ----

void GuildRecruitScrollCell::RemapReferences(const engine::CloneMap& map) {
  // Points the references that RegisterTemplate set on the prototype cell at their counterparts in
  // the clone. A reference added to the prototype there needs a line here as well, or the clones
  // would go on using the prototype's part.
  Base::RemapReferences(map);
  map.Remap(emblem);
  map.Remap(levelDigits);
  for (auto* t : {&memberCountText, &nameText, &commentText, &monthlyPointText, &dailyPointText, &levelLimitText}) map.Remap(*t);
  map.Remap(tagTexts);
  map.Remap(autoApprovalMark);
  map.Remap(manualApprovalMark);
  for (auto* b : {&cellButton, &requestButton, &approveButton, &rejectButton, &cancelButton}) map.Remap(*b);
  map.Remap(openedInfo_);
}

// Runs again whenever a recycled cell is given a guild, so it must leave nothing of the previous
// one behind. The object's name carries the guild's id: LegionId 42 gives kCellName followed by
// 42, and SetActiveCell takes the number off again.
void GuildRecruitScrollCell::SetupData(const std::shared_ptr<GuildRecruitCellModel>& model) {
  Base::SetupData(model);
  if (model) gameObject()->SetName(kCellName + std::to_string(model->ProfileInfo.LegionId));
  // The buttons act on whichever guild the cell shows now.
  engine::Ref<GuildRecruitScrollCell> self(this);
  // Takes the action as a member pointer and looks `model_` up at click time. Capturing the model
  // instead would tie the button to the guild it had when the listener was added.
  const auto bind = [self](const engine::Ref<LudraButton>& b, void (GuildRecruitCellModel::*fn)()) {
    if (!b) return;
    // Listeners pile up otherwise: a cell reused three times would send its action three times for
    // one tap.
    b->onClick.RemoveAllListeners();
    b->AddClickListener([self, fn] {
      if (self && self->model_) (self->model_.get()->*fn)();
    });
  };
  bind(requestButton, &GuildRecruitCellModel::OnRequestButtonClicked);
  bind(approveButton, &GuildRecruitCellModel::OnApproveButtonClicked);
  bind(rejectButton, &GuildRecruitCellModel::OnRejectButtonClicked);
  bind(cancelButton, &GuildRecruitCellModel::OnCancelButtonClicked);
  if (cellButton) {
    // The cell's own button opens the information popup from the component, not through a model
    // callback as the four action buttons do.
    cellButton->onClick.RemoveAllListeners();
    cellButton->AddClickListener([self] {
      if (self) self->OpenInfo();
    });
  }
  Bind(model);
}

// An inactive cell goes back to the bare name, so it can't be taken for the guild it showed last.
void GuildRecruitScrollCell::SetActiveCell(bool isActive) {
  Base::SetActiveCell(isActive);
  if (!isActive) gameObject()->SetName(kCellName);
}

// Draws one guild and follows its relation until the next Bind. The old subscriptions go first;
// otherwise the previous guild's relation would still switch this cell's buttons.
void GuildRecruitScrollCell::Bind(std::shared_ptr<GuildRecruitCellModel> model) {
  bag_.Dispose();
  // A disposed composite in Rx disposes at once whatever is added later, so the cell needs a new
  // one before it subscribes again.
  bag_ = engine::rx::CompositeDisposable();
  // A cell given another guild forgets the information popup of the one before (that popup
  // stays open, as it did for a list shown anew).
  if (model_ != model) openedInfo_.Reset(nullptr);
  model_ = std::move(model);
  // A null model only detaches the cell: its texts and marks keep their last contents.
  if (!model_) return;
  const LegionProfileInfo& p = model_->ProfileInfo;
  if (emblem) {
    emblem->SetSymbol(p.LegionEmblemSymbolId);
    emblem->SetFrame(p.LegionEmblemFrameId);
    // A colour id without a master row falls back to white, so the emblem is still drawn.
    const auto color = MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(p.LegionEmblemColorId);
    emblem->SetColor(color ? GuildEmblemColorOf(*color) : engine::Color::white());
  }
  const auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
  };
  ShowGuildLevelDigits(levelDigits.get(), p.Level);
  set(memberCountText, Localization::Format("GuildRecruitMemberCountFormat", p.MemberCount));
  set(nameText, p.Name.value_or(""));
  set(commentText, p.Comment.value_or(""));
  set(monthlyPointText, Localization::Format("GuildRecruitPointFormat", GuildRecruitDigits(p.MonthlyLegionPoint)));
  set(dailyPointText, Localization::Format("GuildRecruitPointFormat", GuildRecruitDigits(p.DailyLegionPoint)));
  set(levelLimitText, p.IsPlayerLowerLevelAsBool() ? std::to_string(p.PlayerLevelLimit) : Localization::Get("GuildNoneLimit"));
  // Both marks are tested on their own, so an approval type that is neither Auto nor Manual hides
  // the two of them.
  if (autoApprovalMark) autoApprovalMark->SetActive(p.ApprovalType == static_cast<int32_t>(GuildApprovalType::Auto));
  if (manualApprovalMark) manualApprovalMark->SetActive(p.ApprovalType == static_cast<int32_t>(GuildApprovalType::Manual));
  const std::vector<int32_t> tags = p.LegionTagIdList.value_or(std::vector<int32_t>{});
  // Walks the text slots, not the tags, so slots left over from the previous guild are cleared and
  // tags beyond the last slot are dropped. With three slots and tags {4, 9}, the first two show
  // their names and the third is hidden and emptied. An id without a master row leaves its slot
  // active but blank.
  for (size_t i = 0; i < tagTexts.size(); ++i) {
    if (!tagTexts[i]) continue;
    const auto row = i < tags.size() ? MasterLegionTagRepository::RetrieveByLegionTagId(tags[i]) : nullptr;
    tagTexts[i]->gameObject()->SetActive(i < tags.size());
    tagTexts[i]->SetText(row ? row->name : std::string());
  }
  engine::Ref<GuildRecruitScrollCell> self(this);
  // Subscribing delivers the current relation straight away, and this flag lets the handler tell
  // that first call from a real change. It sits behind a shared pointer because the callback can't
  // modify a by-value capture and its copies must see the same flag.
  auto shown = std::make_shared<bool>(false);
  model_->Relation
      .Subscribe([self, shown](const GuildRelation& r) {
        if (!self) return;
        self->ShowButtons(r);
        // A relation that changed (not the one the cell is shown with) makes the information
        // popup this cell opened stale.
        if (!*shown) {
          *shown = true;
          return;
        }
        // The popup was set up with the old relation, so it is closed and then forgotten. After
        // the reset a later change finds nothing to close.
        if (self->openedInfo_) self->openedInfo_->Close();
        self->openedInfo_.Reset(nullptr);
      })
      .AddTo(bag_);
}

// Request and cancel stand for opposite states, and approve and reject appear as a pair. A
// relation other than Another, Invited or Requesting, such as BeforeApproval, hides all four.
void GuildRecruitScrollCell::ShowButtons(GuildRelation r) {
  const auto show = [](const engine::Ref<LudraButton>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
  };
  show(requestButton, r == GuildRelation::Another);
  show(approveButton, r == GuildRelation::Invited);
  show(rejectButton, r == GuildRelation::Invited);
  show(cancelButton, r == GuildRelation::Requesting);
}

// Fetches the full guild record and opens the popup when the answer arrives. The cell model is
// held weakly, so if the list was replaced and the model released in the meantime, the answer
// opens nothing.
void GuildRecruitScrollCell::OpenInfo() {
  if (!model_) return;
  std::weak_ptr<GuildRecruitCellModel> weak = model_;
  engine::Ref<GuildRecruitScrollCell> self(this);
  RequestLegionShow request;
  request.LegionId = model_->ProfileInfo.LegionId;
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionShow, ResponseLegionShow>(
      std::move(request),
      [weak, self](const ResponseLegionShow& shown) {
        auto m = weak.lock();
        if (!m) return;
        // The relation is read when the answer arrives, not when the cell was tapped, so a change
        // made while waiting is respected. The popup's change callback goes to the model and not
        // to the cell component, which may show another guild by then.
        GuildInfoEditPopup* popup = GuildRecruitOpenInfo(shown, m->Relation.Value(), [weak] {
          if (auto cell = weak.lock()) cell->OnCellClicked();
        });
        if (self) self->openedInfo_.Reset(popup);
      },
      nullptr, true, nullptr));
}

// ---- the view ----

void GuildRecruitScrollView::Activate(DataList list, int32_t, bool, bool) { Base::Activate(std::move(list), 0, false, false); }

// The pool also holds cells that are switched off or not yet placed; those are filtered out by
// activity, index and model.
std::vector<GuildRecruitScrollCell*> GuildRecruitScrollView::ShownCells() const {
  std::vector<GuildRecruitScrollCell*> cells;
  for (GuildRecruitScrollCell* c : CellList())
    if (c && c->IsActiveCell() && c->Index() >= 0 && c->Model()) cells.push_back(c);
  // Pool order says nothing about position once cells have been recycled, so the result is sorted
  // by list index.
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return cells;
}

void GuildRecruitListScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(tabButtons);
  map.Remap(scrollView);
  for (auto* g : {&noResultObject, &scrollObject, &countGroup, &invitationBadge, &levelSortOnImage, &levelSortDescendingImage,
                  &searchActiveImage})
    map.Remap(*g);
  map.Remap(countText);
  map.Remap(refreshButton);
  map.Remap(levelSortButton);
  map.Remap(searchButton);
}

// For an empty list the order is reversed: the scroll view is first given the empty list, so that
// it lets go of the old cells, and is then hidden behind the no-result object.
void GuildRecruitListScreenView::ShowCells(const std::vector<std::shared_ptr<GuildRecruitCellModel>>& cells) {
  if (noResultObject) noResultObject->SetActive(cells.empty());
  // The list wakes with its object: shown before it is filled.
  if (scrollObject && !cells.empty()) scrollObject->SetActive(true);
  // Hands over a copy of the vector. ShowList clears and refills its own vector in place on the
  // next answer, which would otherwise change the list under the scroll view. The cell models
  // themselves are shared.
  if (scrollView) scrollView->Activate(std::make_shared<std::vector<std::shared_ptr<GuildRecruitCellModel>>>(cells));
  if (scrollObject && cells.empty()) scrollObject->SetActive(false);
}

// A hidden list reports no cells, whatever its pool still contains. Without a scroll object only
// the scroll view itself is asked.
std::vector<GuildRecruitScrollCell*> GuildRecruitListScreenView::Cells() const {
  if (!scrollView || (scrollObject && !scrollObject->activeSelf())) return {};
  return scrollView->ShownCells();
}

void GuildRecruitListScreenView::SetCount(int32_t count, int32_t max) {
  if (countText) countText->SetText(Localization::Format("GuildRecruitCountFormat", count, max));
}

// ---- the presenter ----

engine::Steps GuildRecruitListScreenPresenter::OnInitialize() {
  // The base's start is yielded before the model and the view are read. What follows subscribes
  // first and waits last, because the wait at the end can only finish through the list
  // subscriptions made on the way.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  GuildRecruitListScreenModel* model = RecruitModel();
  GuildRecruitListScreenView* view = View();
  // Without a model or view nothing could ever set `started_`, so the start ends here instead of
  // waiting in the loop below.
  if (!model || !view) co_return;
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  engine::Ref<GuildRecruitListScreenView> v(view);
  // The condition: a search when it or the one before was not empty (on the search tab); the
  // search button's mark.
  auto previous = std::make_shared<std::shared_ptr<const GuildSearchCondition>>();
  model->SearchCondition
      .Subscribe([self, v, previous](const std::shared_ptr<const GuildSearchCondition>& now) {
        // A null condition counts as empty. Going from empty to one tag gives was = false and is =
        // true, so it searches; clearing that tag gives true and false, so it searches again to
        // drop the filter; empty to empty leaves the list alone.
        const bool was = *previous && !(*previous)->IsEmpty();
        const bool is = now && !now->IsEmpty();
        *previous = now;
        // The mark follows the condition on every tab, while the search itself runs just on tab 0.
        if (v && v->searchActiveImage) v->searchActiveImage->SetActive(is);
        if (self && (was || is) && self->SelectedTab() == 0) self->RefreshCurrentTab();
      })
      .AddTo(bag_);
  model->LevelSortDescending
      .Subscribe([self, v](const std::optional<bool>& sort) {
        if (!self || !v) return;
        // No value means that no level order has been chosen: the mark goes off and the lists stay
        // in the order they have. The descending image is left as it is, since it has a meaning
        // only next to the mark.
        if (v->levelSortOnImage) v->levelSortOnImage->SetActive(sort.has_value());
        if (sort && v->levelSortDescendingImage) v->levelSortDescendingImage->SetActive(*sort);
        if (!sort) return;
        // Only the list on display is sorted again. The invitations tab has no branch here, so its
        // order doesn't follow the level sort.
        if (self->SelectedTab() == 2) self->RecruitModel()->SortRequestingGuilds();
        if (self->SelectedTab() == 0) self->RecruitModel()->SortSearchResult();
      })
      .AddTo(bag_);
  // The three list subscriptions differ in the relation their guilds start with and in the vector
  // that owns their cell models. A list that hasn't been loaded arrives as null and is ignored by
  // ShowList.
  model->SearchResult
      .Subscribe([self](const GuildRecruitListScreenModel::List& l) {
        if (self) self->ShowList(l, GuildRelation::Another, self->searchCells_);
      })
      .AddTo(bag_);
  model->InvitedToGuilds
      .Subscribe([self](const GuildRecruitListScreenModel::List& l) {
        if (self) self->ShowList(l, GuildRelation::Invited, self->invitedCells_);
      })
      .AddTo(bag_);
  model->RequestingGuilds
      .Subscribe([self](const GuildRecruitListScreenModel::List& l) {
        if (self) self->ShowList(l, GuildRelation::Requesting, self->requestingCells_);
      })
      .AddTo(bag_);
  // Subscribing hands over the current tab, so this also sends the screen's first request. It
  // stands after the list subscriptions so that they are in place when the answer comes.
  selectedTab_
      .Subscribe([self](const int32_t& tab) {
        if (self) self->OnTabChanged(tab);
      })
      .AddTo(bag_);
  // The position in `tabButtons` is the tab number that the rest of the presenter compares with: 0
  // search, 1 invitations, 2 own requests. RegisterTemplate adds the buttons in that order.
  for (size_t i = 0; i < view->tabButtons.size(); ++i)
    if (view->tabButtons[i])
      view->tabButtons[i]->AddClickListener([self, i] {
        if (self) self->SelectTab(static_cast<int32_t>(i));
      });
  if (view->refreshButton)
    view->refreshButton->AddClickListener([self] {
      if (self) self->RefreshCurrentTab();
    });
  if (view->levelSortButton)
    view->levelSortButton->AddClickListener([self] {
      if (self && self->RecruitModel()) self->RecruitModel()->ChangeLevelSort();
    });
  if (view->searchButton)
    view->searchButton->AddClickListener([self] {
      if (self) self->OpenSearchConditionPopup();
    });
  // Only a notice that is off has an effect here: it hides the badge. A notice that is on leaves
  // the badge as it is.
  model->InvitationNotice
      .Subscribe([v](const bool& on) {
        if (v && v->invitationBadge && !on) v->invitationBadge->SetActive(false);
      })
      .AddTo(bag_);
  // The counts follow the tab, held while a list is on its way.
  auto counts = [self, v] {
    // While frozen, nothing is written, so a newly chosen tab doesn't briefly show a count from
    // before its request.
    if (!self || !v || self->FreezeRefresh() || !self->RecruitModel()) return;
    const int32_t tab = self->SelectedTab();
    // Tab 0 takes the second branch too, which does no harm because OnTabChanged hides the count
    // group there.
    if (tab == 1)
      v->SetCount(self->RecruitModel()->InvitedCount.Value(), GuildRecruitListScreenModel::kCountMax);
    else
      v->SetCount(self->RecruitModel()->RequestingCount.Value(), GuildRecruitListScreenModel::kCountMax);
  };
  model->RequestingCount.Subscribe([counts](const int32_t&) { counts(); }).AddTo(bag_);
  model->InvitedCount.Subscribe([counts](const int32_t&) { counts(); }).AddTo(bag_);
  selectedTab_.Subscribe([counts](const int32_t&) { counts(); }).AddTo(bag_);
  // The release of the freeze is what writes the counts held back during loading. Choosing tab 1
  // freezes them, the model's count may change unseen, and ShowList's release then writes the
  // current value.
  freezeRefresh_.Subscribe([counts](const bool&) { counts(); }).AddTo(bag_);
  // The first search's answer (or its failure) ends the start.
  while (!started_) co_yield engine::NextFrame{};
}

// The subscriptions end before the base is torn down, so no list, tab or count report reaches a
// half-destroyed presenter.
void GuildRecruitListScreenPresenter::OnDestroy() {
  bag_.Dispose();
  LudraScreenPresenter::OnDestroy();
}

// Freezes the counts and then sends the request of the chosen tab. ShowList lifts the freeze when
// the list arrives, so the freeze has to be set before the request goes out.
void GuildRecruitListScreenPresenter::OnTabChanged(int32_t tab) {
  GuildRecruitListScreenModel* model = RecruitModel();
  if (!model) return;
  freezeRefresh_.SetValue(true);
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  auto onError = [self](int32_t code) {
    if (self) self->ListError(code);
  };
  // Tabs 1 and 2 are named; whatever else comes in is treated as the search tab.
  if (tab == 2)
    model->RequestRequestingGuilds(onError);
  else if (tab == 1)
    model->RequestInvitedToGuilds(onError);
  else
    model->RequestSearchGuilds(onError);
  // The search tab has no count of its own, so the whole group is hidden there.
  if (auto* v = View())
    if (v->countGroup) v->countGroup->SetActive(tab != 0);
}

// Serves the three list requests and also the reject and cancel requests. During the start it
// pushes an empty list into SearchResult; the subscription passes that to ShowList, which sets
// `started_` and so lets OnInitialize's loop end. Once a list has been shown, the popup is all
// that happens and the current list stays.
void GuildRecruitListScreenPresenter::ListError(int32_t code) {
  if (code == 6901)
    GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription", GuildRecruitToTop,
                      GuildRecruitToTop);
  else
    GuildMessagePopup("", "");
  // A failed first search still ends the start: an empty list behind its popup. A screen still
  // starting takes no tap, no back key and no move, so the popup could not be left (6901 too:
  // its OK moves to the guild top, which only a settled screen does).
  if (!started_ && RecruitModel() && !RecruitModel()->SearchResult.Value())
    RecruitModel()->SearchResult.SetValueAndForceNotify(std::make_shared<const std::vector<LegionProfileInfo>>());
}

// Turns guild records into cell models, wires their actions to the presenter and hands them to the
// view. `keep` is one of the presenter's own three vectors; the confirmations later look their
// cell up in it, so it must hold the very models that are on display.
void GuildRecruitListScreenPresenter::ShowList(const GuildRecruitListScreenModel::List& list, GuildRelation relation,
                                               std::vector<std::shared_ptr<GuildRecruitCellModel>>& keep) {
  // Null means not loaded yet, unlike an empty list, which is a real answer. Only the latter may
  // end the start and show the no-result object.
  if (!list) return;
  started_ = true;
  // Runs the count handlers at once, through the subscription to the freeze.
  freezeRefresh_.SetValue(false);
  keep.clear();
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  for (const LegionProfileInfo& info : *list) {
    auto cell = std::make_shared<GuildRecruitCellModel>(info, relation);
    // CellClick just reloads the tab. The information popup is opened by the cell component in
    // OpenInfo.
    cell->CellClick = [self](GuildRecruitCellModel*) {
      if (self) self->RefreshCurrentTab();
    };
    // The callbacks get a bare pointer that is valid during the call. The handlers therefore turn
    // it into a weak pointer through GuildRecruitOnCell before they open a confirmation.
    cell->Request = [self](GuildRecruitCellModel* c) {
      if (self) self->JoinGuild(c);
    };
    cell->Approve = [self](GuildRecruitCellModel* c) {
      if (self) self->ApproveInvitation(c);
    };
    cell->Reject = [self](GuildRecruitCellModel* c) {
      if (self) self->RejectInvitation(c);
    };
    cell->Cancel = [self](GuildRecruitCellModel* c) {
      if (self) self->CancelRequest(c);
    };
    keep.push_back(std::move(cell));
  }
  if (auto* v = View()) v->ShowCells(keep);
}

namespace {
// The confirmation of a cell's action: its title, its text with the guild's name, its OK text.
void GuildRecruitConfirm(const char* title, const char* text, const char* ok, GuildRecruitCellModel* cell,
                         std::function<void()> run) {
  GuildConfirmPopup(Localization::Get(title), Localization::Format(text, cell->ProfileInfo.Name.value_or("")), std::move(run),
                    Localization::Get(ok));
}
// Runs `fn` on the cell while it still lives.
template <class Fn>
std::function<void()> GuildRecruitOnCell(GuildRecruitCellModel* cell,
                                         const std::vector<std::shared_ptr<GuildRecruitCellModel>>& lists, Fn fn) {
  // Finds the shared pointer that owns the bare `cell` and keeps a weak one, because the player
  // may leave the confirmation open while the list is replaced. Once the model is gone, or if it
  // wasn't in `lists` to begin with, OK does nothing. While `fn` runs, the locked pointer keeps
  // the model alive.
  std::weak_ptr<GuildRecruitCellModel> weak;
  for (const auto& c : lists)
    if (c.get() == cell) weak = c;
  return [weak, fn] {
    if (auto c = weak.lock()) fn(c);
  };
}
}  // namespace

// Looks the cell up in the search results, the one list whose cells start as Another and so offer
// the request button.
void GuildRecruitListScreenPresenter::JoinGuild(GuildRecruitCellModel* cell) {
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  GuildRecruitConfirm("GuildApplyConfirmPopupTitle", "GuildApplyConfirmPopupDescription", "GuildApplyConfirmPopupButtonText",
                      cell, GuildRecruitOnCell(cell, searchCells_, [self](std::shared_ptr<GuildRecruitCellModel> c) {
                        if (!self || !self->RecruitModel()) return;
                        std::weak_ptr<GuildRecruitCellModel> weak = c;
                        self->RecruitModel()->RequestJoinGuild(
                            c->ProfileInfo.LegionId,
                            [weak](bool belongs) {
                              // With `belongs` set the player is in the guild already and the
                              // screen is left. Otherwise the request is pending: setting the
                              // relation swaps the request button for the cancel button through
                              // the cell's subscription, without loading the list again.
                              if (belongs) {
                                GuildRecruitToTop();
                              } else if (auto m = weak.lock()) {
                                m->Relation.SetValue(GuildRelation::Requesting);
                              }
                            },
                            [self](int32_t code) {
                              auto refresh = [self] {
                                if (self) self->RefreshCurrentTab();
                              };
                              // The codes fall into three groups by what follows the message.
                              // 6910, 6912, 6913 and 6917 reload the tab, 6901 leaves for the
                              // guild top, and 6900 and unlisted codes leave the list as it is.
                              // The callback is given twice so that both ways out of the popup
                              // lead to the same place.
                              switch (code) {
                                case 6910:
                                  GuildMessagePopup("GuildNotFoundErrorPopupTitleByApproveRequest",
                                                    "GuildNotFoundErrorPopupDescriptionByPlayerSide", refresh, refresh);
                                  break;
                                case 6912:
                                  GuildMessagePopup("GuildRequestCountLimitOverErrorPopupTitle",
                                                    "GuildApproveRequestCountLimitOverErrorPopupDescription", refresh, refresh);
                                  break;
                                case 6913:
                                  GuildMessagePopup("GuildRequestCountLimitOverErrorPopupTitle",
                                                    "GuildProfileApproveRequestCountLimitOverErrorPopupDescription", refresh,
                                                    refresh);
                                  break;
                                case 6917:
                                  GuildMessagePopup("GuildMemberCountLimitOverErrorPopupTitle",
                                                    "GuildMemberCountLimitOverErrorPopupDescriptionByPlayerSideOnApproveRequest",
                                                    refresh, refresh);
                                  break;
                                case 6901:
                                  GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription",
                                                    GuildRecruitToTop, GuildRecruitToTop);
                                  break;
                                case 6900:
                                  GuildMessagePopup("GuildLevelLimitErrorPopupTitle", "GuildLevelLimitErrorPopupDescription");
                                  break;
                                default: GuildMessagePopup("", ""); break;
                              }
                            });
                      }));
}

// Like JoinGuild but for the invitations list, and the tab is reloaded when the answer doesn't
// make the player a member.
void GuildRecruitListScreenPresenter::ApproveInvitation(GuildRecruitCellModel* cell) {
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  GuildRecruitConfirm(
      "GuildApproveConfirmPopupTitle", "GuildApproveConfirmPopupDescription", "GuildApproveConfirmPopupButtonText", cell,
      GuildRecruitOnCell(cell, invitedCells_, [self](std::shared_ptr<GuildRecruitCellModel> c) {
        if (!self || !self->RecruitModel()) return;
        std::weak_ptr<GuildRecruitCellModel> weak = c;
        self->RecruitModel()->RequestApproveInvitation(
            c->ProfileInfo.LegionId,
            [self, weak](bool belongs) {
              if (belongs) {
                GuildRecruitToTop();
                return;
              }
              // The relation is set before the reload, so the cell's buttons change and an
              // information popup it opened closes without waiting for the new list.
              if (auto m = weak.lock()) m->Relation.SetValue(GuildRelation::Another);
              if (self) self->RefreshCurrentTab();
            },
            [self](int32_t code) {
              auto refresh = [self] {
                if (self) self->RefreshCurrentTab();
              };
              // The codes aren't the same as in JoinGuild: the already-joined popup answers 6932
              // here and 6901 there. 6917 and 6910 reload the tab from their message, and other
              // codes just show one.
              if (code == 6932)
                GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription", GuildRecruitToTop,
                                  GuildRecruitToTop);
              else if (code == 6917)
                GuildMessagePopup("GuildMemberCountLimitOverErrorPopupTitle",
                                  "GuildMemberCountLimitOverErrorPopupDescriptionByPlayerSideOnInviteRequest", refresh, refresh);
              else if (code == 6910)
                GuildMessagePopup("GuildNotFoundErrorPopupTitleByInviteRequest",
                                  "GuildNotFoundErrorPopupDescriptionByInviteRequest", refresh, refresh);
              else
                GuildMessagePopup("", "");
            });
      }));
}

// A successful answer sets the relation to Another, which takes approve and reject off the cell
// and brings the request button back. Failures go through ListError, so 6901 leaves for the guild
// top here too.
void GuildRecruitListScreenPresenter::RejectInvitation(GuildRecruitCellModel* cell) {
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  GuildRecruitConfirm("GuildRejectConfirmPopupTitle", "GuildRejectConfirmPopupDescription",
                      "GuildRejectConfirmPopupYesButtonText", cell,
                      GuildRecruitOnCell(cell, invitedCells_, [self](std::shared_ptr<GuildRecruitCellModel> c) {
                        if (!self || !self->RecruitModel()) return;
                        std::weak_ptr<GuildRecruitCellModel> weak = c;
                        self->RecruitModel()->RequestRejectInvitation(
                            c->ProfileInfo.LegionId,
                            [weak] {
                              if (auto m = weak.lock()) m->Relation.SetValue(GuildRelation::Another);
                            },
                            [self](int32_t code) {
                              if (self) self->ListError(code);
                            });
                        self->RefreshCurrentTab();
                      }));
}

// Takes back a pending request, which can be shown on two tabs, and reloads the tab after success.
void GuildRecruitListScreenPresenter::CancelRequest(GuildRecruitCellModel* cell) {
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  // A cell from the search results becomes Requesting after JoinGuild and then offers cancel as
  // well, so both lists are searched. The joined vector is temporary, and GuildRecruitOnCell keeps
  // only a weak pointer from it, so it doesn't prolong the life of the models.
  std::vector<std::shared_ptr<GuildRecruitCellModel>> both = searchCells_;
  both.insert(both.end(), requestingCells_.begin(), requestingCells_.end());
  GuildRecruitConfirm("GuildCancelConfirmPopupTitle", "GuildCancelConfirmPopupDescription", "GuildCancelConfirmPopupButtonText",
                      cell, GuildRecruitOnCell(cell, both, [self](std::shared_ptr<GuildRecruitCellModel> c) {
                        if (!self || !self->RecruitModel()) return;
                        std::weak_ptr<GuildRecruitCellModel> weak = c;
                        self->RecruitModel()->RequestCancel(
                            c->ProfileInfo.LegionId,
                            [self, weak] {
                              if (auto m = weak.lock()) m->Relation.SetValue(GuildRelation::Another);
                              if (self) self->RefreshCurrentTab();
                            },
                            [self](int32_t code) {
                              if (self) self->ListError(code);
                            });
                      }));
}

// Fills a new popup presenter from the condition in use and writes the result back only on decide.
// Cancelling therefore leaves the model's condition untouched.
void GuildRecruitListScreenPresenter::OpenSearchConditionPopup() {
  GuildRecruitListScreenModel* model = RecruitModel();
  if (!model) return;
  auto presenter = std::make_shared<GuildSearchConditionPopupPresenter>();
  const std::shared_ptr<const GuildSearchCondition> kept = model->SearchCondition.Value();
  const bool copied = kept && !kept->IsEmpty();
  // The values have to be in place before the popup is created, because its Bind reads the tags
  // and the approval type once while setting itself up.
  if (copied) {
    presenter->ApprovalType.SetValue(kept->ApprovalType());
    for (int32_t tag : kept->PolicyTagIds()) presenter->AddPolicyTag(tag);
  }
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  presenter->OpenGuildId = [self](const std::string& code, std::function<void()> clear, std::function<void()> close) {
    if (self) self->OpenGuildId(code, std::move(clear), std::move(close));
  };
  // Setting the condition is enough to search: the SearchCondition subscription in OnInitialize
  // compares it with the previous one and reloads the tab when needed.
  presenter->OnDecide = [self](GuildSearchConditionPopupPresenter* p) {
    if (self && self->RecruitModel()) self->RecruitModel()->SetSerchCondition(p->Decided());
  };
  // A kept condition without a level falls back to the default lower level. A missing or empty
  // condition starts with all approval types and no level limit.
  if (copied) {
    presenter->IsPlayerLevelLimitEnabled.SetValue(kept->IsAddConditionPlayerLevel());
    presenter->LowerPlayerLevel.SetValue(kept->PlayerLevelLimit().value_or(GuildInfoEditModel::DefaultLowerLevel));
  } else {
    presenter->ApprovalType.SetValue(static_cast<int32_t>(GuildSearchApprovalType::All));
    presenter->IsPlayerLevelLimitEnabled.SetValue(false);
  }
  auto* popup = LudraPopupManager::CreateOncePopup<GuildSearchConditionPopup>(GuildSearchConditionPopup::PrefabPath,
                                                                              [presenter](GuildSearchConditionPopup* p) {
                                                                                if (p) p->Bind(presenter);
                                                                              });
  if (popup) popup->Open();
}

// Looks a guild up by its code and reports back to the search popup through two callbacks:
// `clearInput` empties the field after a failure, and `close` shuts the popup when it is no longer
// needed.
void GuildRecruitListScreenPresenter::OpenGuildId(const std::string& code, std::function<void()> clearInput,
                                                  std::function<void()> close) {
  // Leaving the input field empty also ends an edit, and that shouldn't send a request.
  if (code.empty()) return;
  RequestLegionShowByCode request;
  request.LegionCode = code;
  engine::Ref<GuildRecruitListScreenPresenter> self(this);
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionShowByCode, ResponseLegionShowByCode>(
      std::move(request),
      [self, close](const ResponseLegionShowByCode& shown) {
        // The information popup opens before the search popup closes. It gets the relation
        // BeforeApproval, since the guild was reached by its code and not from one of the lists.
        auto* popup = LudraPopupManager::CreateOncePopup<GuildInfoEditPopup>(
            GuildInfoEditPopup::PrefabPath, [shown, self](GuildInfoEditPopup* p) {
              if (p)
                p->SetupAsReadMode(shown, GuildRelation::BeforeApproval, [self] {
                  if (self) self->RefreshCurrentTab();
                });
            });
        if (popup) popup->Open();
        Zel::Common::SafeCall(close);
      },
      [clearInput, close](int32_t code) {
        Zel::Common::SafeCall(clearInput);
        // For these two codes the search popup is closed only when the player leaves the message,
        // together with the move to the guild top. For other codes it stays open with an emptied
        // field, ready for another code.
        if (code == 6901 || code == 6932) {
          auto toTop = [close] {
            GuildRecruitToTop();
            Zel::Common::SafeCall(close);
          };
          GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription", toTop, toTop);
        } else if (code == 6910) {
          GuildMessagePopup("GuildSearchPopupTitle", "GuildSearchError1");
        } else {
          GuildMessagePopup("", "");
        }
      },
      true, nullptr));
}

// Registers a builder for the screen's object tree under the screen's name. The references set on
// the view and the cell here are the ones that the RemapReferences methods carry over to a clone.
void GuildRecruitListScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::GuildRecruitListScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    GuildRecruitListScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<GuildRecruitListScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    const char* tabs[] = {"SearchTab", "InvitedTab", "RequestingTab"};
    // The order of the names fixes the tab numbers used throughout the presenter. The buttons
    // stand at x = -500, -250 and 0.
    for (int i = 0; i < 3; ++i) view->tabButtons.emplace_back(MakeButton(tabs[i], t, {-500.0f + 250 * i, 450}, {220, 70}));
    // The badge is a child of the invitations tab's button, so the loop above must have made that
    // button already.
    view->invitationBadge = MakeRect("InvitationBadge", view->tabButtons[1]->transform(), {90, 30}, {30, 30});
    view->refreshButton = MakeButton("RefreshButton", t, {300, 450}, {120, 70});
    view->levelSortButton = MakeButton("LevelSortButton", t, {450, 450}, {120, 70});
    view->levelSortOnImage = MakeRect("SortOn", view->levelSortButton->transform(), {}, {100, 60});
    view->levelSortDescendingImage = MakeRect("SortDescending", view->levelSortButton->transform(), {}, {100, 60});
    view->searchButton = MakeButton("SearchButton", t, {600, 450}, {120, 70});
    view->searchActiveImage = MakeRect("SearchActive", view->searchButton->transform(), {}, {100, 60});
    view->countGroup = MakeRect("CountGroup", t, {750, 450}, {160, 60});
    view->countText = MakeText("Count", view->countGroup->transform(), {}, {160, 60});
    view->noResultObject = MakeRect("NoResult", t, {0, 0}, {600, 100});
    MakeText("NoResultText", view->noResultObject->transform(), {}, {600, 100});
    // The list: a vertical recycling list whose prototype cell holds the guild's parts.
    auto parts = ScrollView::BeginScrollListTemplate<GuildRecruitScrollCell>(MakeRect("Scroll", t, {0, -40}, {1400, 800}),
                                                                             GuildRecruitScrollCell::kCellName, {1400, 170});
    GuildRecruitScrollCell* cell = parts.cell;
    engine::Transform* c = cell->transform();
    cell->cellButton = MakeButton("CellButton", c, {}, {1400, 160});
    cell->emblem = GuildEmblem::Build("Emblem", c);
    cell->emblem->gameObject()->rectTransform()->SetAnchoredPosition({-620, 0});
    cell->levelDigits = BuildGuildLevelDigits("Level", c, {-480, 40}, {100, 40});
    cell->nameText = MakeText("Name", c, {-250, 40}, {350, 40});
    cell->memberCountText = MakeText("MemberCount", c, {-30, 40}, {120, 40});
    cell->commentText = MakeText("Comment", c, {-250, -10}, {450, 40});
    cell->monthlyPointText = MakeText("MonthlyPoint", c, {150, 40}, {180, 40});
    cell->dailyPointText = MakeText("DailyPoint", c, {150, -10}, {180, 40});
    cell->levelLimitText = MakeText("LevelLimit", c, {300, 40}, {120, 40});
    // Gives the slots Tag1 to Tag3 at x = -350, -190 and -30. Their number is what limits the tags
    // Bind can show.
    for (int i = 0; i < 3; ++i)
      cell->tagTexts.emplace_back(MakeText("Tag" + std::to_string(i + 1), c, {-350.0f + 160 * i, -55}, {150, 36}));
    // The two approval marks share one place because Bind shows at most one of them.
    cell->autoApprovalMark = MakeRect("AutoApproval", c, {420, 40}, {60, 40});
    cell->manualApprovalMark = MakeRect("ManualApproval", c, {420, 40}, {60, 40});
    // Request and cancel also share one place, since ShowButtons shows them for different
    // relations. Approve and reject appear together and get places of their own.
    cell->requestButton = MakeButton("RequestButton", c, {580, 0}, {180, 70});
    cell->approveButton = MakeButton("ApproveButton", c, {520, 0}, {140, 70});
    cell->rejectButton = MakeButton("RejectButton", c, {640, 0}, {140, 70});
    cell->cancelButton = MakeButton("CancelButton", c, {580, 0}, {180, 70});
    view->scrollView = ScrollView::EndScrollListTemplate<GuildRecruitScrollView>(parts, false);
    // ShowCells switches the scroll view's own object, so hiding it takes the whole list with it.
    view->scrollObject = view->scrollView->gameObject();
    return root;
  });
}

// ---- the before-join popup ----

void GuildBeforeJoinPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(establishButton);
  map.Remap(joinButton);
  map.Remap(invitationBadge);
}

// The listeners are added once, on waking, and look up the popup's fields at the time of the tap.
// That is why Show can set AvailableEmblemInfo in the setup callback.
void GuildBeforeJoinPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<GuildBeforeJoinPopup> self(this);
  if (establishButton)
    establishButton->AddClickListener([self] {
      if (self) self->OnEstablishButton();
    });
  if (joinButton)
    joinButton->AddClickListener([self] {
      if (self) self->OnJoinButton();
    });
}

// The badge is worked out anew at each opening. Missing player data or missing notification info
// counts as no invitation, so the badge is hidden in both cases.
void GuildBeforeJoinPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  const auto& data = DataManager::PlayerData();
  if (invitationBadge)
    invitationBadge->SetActive(data && data->PlayerInfo.LegionNotificationInfo &&
                               data->PlayerInfo.LegionNotificationInfo->IsNotifyInvitationAsBool());
}

// Starts each time from a new model with default values, so input from an earlier, abandoned
// attempt doesn't come back. This popup isn't closed here, unlike in OnJoinButton.
void GuildBeforeJoinPopup::OnEstablishButton() {
  auto model = std::make_shared<GuildInfoEditModel>(AvailableEmblemInfo);
  model->SetDefaultValue();
  auto* popup =
      LudraPopupManager::CreateOncePopup<GuildInfoEditPopup>(GuildInfoEditPopup::PrefabPath, [model](GuildInfoEditPopup* p) {
        if (p) p->SetupAsEstablishMode(model);
      });
  if (popup) popup->Open();
}

// The popup closes even when there is no screen manager to carry out the move.
void GuildBeforeJoinPopup::OnJoinButton() {
  if (auto* m = LudraTransitionScreenManager::Instance()) m->MoveScreen(ScreenName::GuildRecruitListScreen, {.dispose = true});
  Close();
}

// Stores the emblem info before Open, because OnEstablishButton builds its model from it.
void GuildBeforeJoinPopup::Show(std::shared_ptr<const IGuildAvailableEmblemInfo> available) {
  auto* popup = LudraPopupManager::CreateOncePopup<GuildBeforeJoinPopup>(PrefabPath, [available](GuildBeforeJoinPopup* p) {
    if (p) p->AvailableEmblemInfo = available;
  });
  if (popup) popup->Open();
}

void GuildBeforeJoinPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildBeforeJoinPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GuildBeforeJoinPopup>(PrefabPath, 600, true, p, inner);
    p->establishButton = MakeButton("EstablishButton", inner, {-130, 0}, {220, 80});
    p->joinButton = MakeButton("JoinButton", inner, {130, 0}, {220, 80});
    // A child of the join button, because that button leads to the screen with the invitations.
    p->invitationBadge = MakeRect("InvitationBadge", p->joinButton->transform(), {90, 30}, {30, 30});
    return root;
  });
}

}  // namespace Ludra

// ---- the search condition popup ----

namespace Ludra {

// Reports a tag only when it is new, and that is what ends the round trip set up in Bind. If the
// toggle group adds 5, the insert succeeds and the group is told to add 5; should it report 5
// again, the insert fails and nothing further is called.
bool GuildSearchConditionPopupPresenter::AddPolicyTag(int32_t id) {
  if (!tags_.insert(id).second) return false;
  if (onTagChanged) onTagChanged(id, true);
  return true;
}

// The counterpart of AddPolicyTag: an id that isn't in the set returns false and notifies nobody,
// which stops the echo from the toggle group.
bool GuildSearchConditionPopupPresenter::RemovePolicyTag(int32_t id) {
  if (!tags_.erase(id)) return false;
  if (onTagChanged) onTagChanged(id, false);
  return true;
}

// With the limit off, the default level replaces whatever was entered. If 30 was typed and the
// limit then switched off, the condition carries the default level and `enabled` = false, so the
// 30 doesn't leak into the search.
std::shared_ptr<GuildSearchCondition> GuildSearchConditionPopupPresenter::Decided() const {
  const bool enabled = IsPlayerLevelLimitEnabled.Value();
  const int32_t level = enabled ? LowerPlayerLevel.Value() : GuildInfoEditModel::DefaultLowerLevel;
  return std::make_shared<GuildSearchCondition>(ApprovalType.Value(), level, enabled,
                                                std::vector<int32_t>(tags_.begin(), tags_.end()));
}

// Covers the parts that RegisterTemplate sets on the popup itself, including the two vectors of
// approval buttons and marks.
void GuildSearchConditionPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(tagGroup);
  map.Remap(tagsView);
  map.Remap(decideButton);
  map.Remap(cancelButton);
  map.Remap(guildIdInput);
  map.Remap(lowerLevelInput);
  map.Remap(noLevelLimitToggle);
  map.Remap(approvalButtons);
  map.Remap(approvalOnMarks);
}

// The presenter is shared and may outlive the popup, so its tag callback is taken off. The
// subscriptions go first because several of them hold the presenter as a bare pointer.
void GuildSearchConditionPopup::OnDestroy() {
  bag_.Dispose();
  if (presenter_) presenter_->onTagChanged = nullptr;
  LudraPopupBase::OnDestroy();
}

// Connects the popup's controls with a presenter whose values are already set. It adds listeners
// and subscriptions without removing earlier ones, so it expects to be called once per popup.
void GuildSearchConditionPopup::Bind(std::shared_ptr<GuildSearchConditionPopupPresenter> presenter) {
  presenter_ = std::move(presenter);
  if (!presenter_) return;
  engine::Ref<GuildSearchConditionPopup> self(this);
  // The subscriptions below may capture this bare pointer because `presenter_` keeps the object
  // alive and OnDestroy disposes `bag_` while it still does.
  GuildSearchConditionPopupPresenter* p = presenter_.get();
  // Tags both ways.
  if (tagsView) tagsView->Build();
  if (tagGroup) {
    // The presenter's tags go into the group before its reports are subscribed, so this first
    // filling calls nothing back.
    for (int32_t id : p->PolicyTagIds()) tagGroup->AddValue(id);
    tagGroup->OnAddSelectedValue().Subscribe([p](const int32_t& id) { p->AddPolicyTag(id); }).AddTo(bag_);
    tagGroup->OnRemoveSelectedValue().Subscribe([p](const int32_t& id) { p->RemovePolicyTag(id); }).AddTo(bag_);
    p->onTagChanged = [self](int32_t id, bool added) {
      if (!self || !self->tagGroup) return;
      if (added)
        self->tagGroup->AddValue(id);
      else
        self->tagGroup->RemoveValue(id);
    };
  }
  if (cancelButton)
    cancelButton->AddClickListener([self] {
      if (self) self->Close();
    });
  if (decideButton)
    decideButton->AddClickListener([self] {
      if (!self || !self->presenter_) return;
      // The condition is handed over before closing, while the popup and its presenter are
      // certainly still there.
      if (self->presenter_->OnDecide) self->presenter_->OnDecide(self->presenter_.get());
      self->Close();
    });
  if (guildIdInput)
    guildIdInput->onEndEdit.AddListener([self](const std::string& text) {
      if (!self || !self->presenter_ || !self->presenter_->OpenGuildId) return;
      // The lookup belongs to the screen's presenter, which knows nothing of this popup. It gets
      // the two things it may want done here as callbacks.
      self->presenter_->OpenGuildId(
          text,
          [self] {
            if (self && self->guildIdInput) self->guildIdInput->SetTextWithoutNotify("");
          },
          [self] {
            if (self) self->Close();
          });
    });
  // The level limit both ways, and the level shown only while it applies.
  p->IsPlayerLevelLimitEnabled
      .Subscribe([self](const bool& on) {
        if (!self) return;
        // The toggle says "no limit", so it is the reverse of the presenter's flag: limit enabled
        // means toggle off.
        if (self->noLevelLimitToggle) self->noLevelLimitToggle->State().SetValue(!on);
        self->ShowLevel();
      })
      .AddTo(bag_);
  p->LowerPlayerLevel
      .Subscribe([self](const int32_t&) {
        if (self) self->ShowLevel();
      })
      .AddTo(bag_);
  // The presenter's value first sets the toggle, so the toggle's first report agrees with it.
  if (noLevelLimitToggle) {
    noLevelLimitToggle->State()
        .Subscribe([p](const bool& noLimit) { p->IsPlayerLevelLimitEnabled.SetValue(!noLimit); })
        .AddTo(bag_);
  }
  if (lowerLevelInput)
    lowerLevelInput->onEndEdit.AddListener([self](const std::string& text) {
      if (!self || !self->presenter_) return;
      // Borrows the text handling of the guild edit model, so a level typed here goes through the
      // same rules as one typed in the guild settings. The scratch model is used for this one
      // conversion and needs no emblem info.
      GuildInfoEditModel scratch(nullptr);
      scratch.SetLowerPlayerLevel(text);
      // The notification is forced because the parsed level may equal the old one. If the level is
      // 10 and the typed text also ends up as 10, a plain set might report nothing, and the field
      // would keep the raw text instead of being rewritten by ShowLevel.
      self->presenter_->LowerPlayerLevel.SetValueAndForceNotify(scratch.LowerPlayerLevel().Value());
    });
  // Approval: the presenter's value switched on.
  for (size_t i = 0; i < 3; ++i) approvalOn_[i] = static_cast<int32_t>(i) == p->ApprovalType.Value();
  // A type outside 0 to 2 would leave all three off, so the first one is taken. Together with
  // PressApproval this keeps exactly one state on.
  if (p->ApprovalType.Value() < 0 || p->ApprovalType.Value() > 2) approvalOn_[0] = true;
  for (size_t i = 0; i < approvalButtons.size() && i < 3; ++i)
    if (approvalButtons[i])
      approvalButtons[i]->AddClickListener([self, i] {
        if (self) self->PressApproval(static_cast<int32_t>(i));
      });
  ShowApproval();
}

// Makes the three buttons act as a choice of one, with index 0 as the state to fall back to.
// Pressing 0 while it is on keeps it on.
void GuildSearchConditionPopup::PressApproval(int32_t index) {
  if (index < 0 || index > 2) return;
  const size_t i = static_cast<size_t>(index);
  if (index == 0) {
    approvalOn_[0] = true;
    approvalOn_[1] = approvalOn_[2] = false;
  } else {
    // The old state is read before all three are cleared. With 1 on, pressing 2 gives on = true
    // and selects 2; pressing 1 again gives on = false and selects 0.
    const bool on = !approvalOn_[i];
    approvalOn_[0] = approvalOn_[1] = approvalOn_[2] = false;
    // Off again: back to the default state.
    approvalOn_[on ? i : 0] = true;
  }
  ShowApproval();
}

// Returns the first state that is on. The last line is reached only with all three off, which Bind
// and PressApproval don't leave behind.
int32_t GuildSearchConditionPopup::SelectedApproval() const {
  for (int32_t i = 0; i < 3; ++i)
    if (approvalOn_[i]) return i;
  return static_cast<int32_t>(GuildSearchApprovalType::All);
}

// Besides drawing the marks it writes the choice into the presenter, from which Decided later
// reads it. A change to `approvalOn_` that isn't followed by this call would not reach the search.
void GuildSearchConditionPopup::ShowApproval() {
  for (size_t i = 0; i < approvalOnMarks.size() && i < 3; ++i)
    if (approvalOnMarks[i]) approvalOnMarks[i]->SetActive(approvalOn_[i]);
  if (presenter_) presenter_->ApprovalType.SetValue(SelectedApproval());
}

// Called for changes of both the limit flag and the level, since the field's text depends on the
// two together. With the limit off, the field is locked and shows the no-limit text, while the
// presenter still remembers the level and shows it again when the limit returns.
void GuildSearchConditionPopup::ShowLevel() {
  if (!lowerLevelInput || !presenter_) return;
  const bool on = presenter_->IsPlayerLevelLimitEnabled.Value();
  lowerLevelInput->SetInteractable(on);
  lowerLevelInput->SetTextWithoutNotify(on ? std::to_string(presenter_->LowerPlayerLevel.Value())
                                           : Localization::Get(kNoLimitKey));
}

void GuildSearchConditionPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildSearchConditionPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GuildSearchConditionPopup>(PrefabPath, 1000, true, p, inner);
    // The position in this array is the index that PressApproval receives and that ends up as the
    // approval type, so the order must not be changed on its own.
    const char* approvals[] = {"Manual", "Auto", "All"};
    for (int i = 0; i < 3; ++i) {
      // The buttons stand at x = -160, 0 and 160. Each has its mark as a child, added at the same
      // index, which ShowApproval relies on.
      p->approvalButtons.emplace_back(MakeButton(approvals[i], inner, {-160.0f + 160 * i, 300}, {140, 60}));
      p->approvalOnMarks.emplace_back(MakeRect("On", p->approvalButtons.back()->transform(), {}, {130, 50}));
    }
    p->noLevelLimitToggle = GuildLayoutToggle("NoLevelLimit", inner, {-150, 200});
    p->lowerLevelInput = GuildLayoutInput("LowerLevelInput", inner, {100, 200}, {160, 50});
    engine::GameObject* tags = MakeRect("PolicyTags", inner, {0, 40}, {480, 200});
    // The tags view and the toggle group sit on the same object. The view is given its parent,
    // group and cell template here, ahead of the Build call that Bind makes.
    p->tagsView = tags->AddComponent<LudraGuildPolicyTagsView>();
    p->tagsView->parent = tags->transform();
    p->tagGroup = tags->AddComponent<MultiSelectToggleGroup>();
    p->tagsView->group = p->tagGroup;
    LudraGuildPolicyTagBase* tagCell = GuildLayoutTagCell("PolicyTagCell", tags->transform());
    p->tagsView->cellTemplate = tagCell;
    p->guildIdInput = GuildLayoutInput("GuildIdInput", inner, {0, -150}, {400, 60});
    p->decideButton = MakeButton("DecideButton", inner, {120, -300}, {200, 60});
    p->cancelButton = MakeButton("CancelButton", inner, {-120, -300}, {200, 60});
    return root;
  });
}

}  // namespace Ludra
