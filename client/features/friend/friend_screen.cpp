/*
 * Runs the friend screen, whose three tabs show the player's friends, the requests waiting for
 * approval, and a search row with recommended players. A tab button changes the model's tab; its
 * subscription starts a server request, the answer is stored as rows, and InitializeContent passes
 * them through the scroll list to the cells. Taps travel back through listeners that the list
 * copies to its cells and the presenter answers by starting coroutines. These share the stored row
 * lists and a running count, and look up view and model again after a wait. The templates
 * registered at the end must exist before the screen is built.
 */
#include "client/features/friend/friend_screen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/native_services.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/features/friend/player_information_popup.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_manager.h"
#include "client/features/friend/friend_popups.h"
#include "client/net/api/api_services.h"
#include "client/platform/social_app_launcher.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/ui/framework/image/image_number_row.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/text/input_fields.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// Takes null, so callers can pass a reference of a template that lacks the part without checking
// it first.
void FriendScreenSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

using Cell = FriendConst::CellType;
using Tab = FriendConst::TabCategory;

// Gives back an iterator into the caller's own vector, end() when no row has the code. Callers
// compare with end() before using it, and adding or erasing rows makes it invalid.
auto FriendScreenRowOfCode(std::vector<FriendListCellData>& rows, const std::string& code) {
  return std::find_if(rows.begin(), rows.end(),
                      [&](const FriendListCellData& r) { return r.FriendInfoModel.PlayerCode == code; });
}

// Reads the points afresh from the stored player data at each call, and 0 while there is none.
// Code that changes the balance has to do so before the text is set from here.
int32_t FriendScreenOwnPoints() { return DataManager::PlayerData() ? DataManager::PlayerData()->PlayerInfo.FriendPoint : 0; }
}  // namespace

// ---- a row

FriendScrollListCellView::FriendScrollListCellView(const FriendScrollListCellView& o)
    : MonoBehaviour(o), _trustGroup(o._trustGroup), _cancelGroup(o._cancelGroup), _trustUpSlider(o._trustUpSlider),
      _nameText(o._nameText), _lastLoginText(o._lastLoginText), _commentText(o._commentText),
      _playerInfoButton(o._playerInfoButton), _supportButton(o._supportButton), _cancelButton(o._cancelButton),
      _approveButton(o._approveButton), _rejectButton(o._rejectButton), _friendRequestButton(o._friendRequestButton),
      _trustUpImage(o._trustUpImage), _characterIconRoot(o._characterIconRoot), _characterIcon(o._characterIcon),
      _achievementIcon(o._achievementIcon) {}

// A cloned row first holds the references of the template it was copied from, and the map turns
// them to the clone's own children. A new reference field needs a place both in the copy
// constructor and here, or a clone would act on the template's object.
void FriendScrollListCellView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  for (auto* r : {&_trustGroup, &_cancelGroup, &_trustUpSlider}) map.Remap(*r);
  for (auto* t : {&_nameText, &_lastLoginText, &_commentText}) map.Remap(*t);
  for (auto* b : {&_playerInfoButton, &_supportButton, &_cancelButton, &_approveButton, &_rejectButton, &_friendRequestButton})
    map.Remap(*b);
  map.Remap(_trustUpImage);
  map.Remap(_characterIconRoot);
  map.Remap(_characterIcon);
  map.Remap(_achievementIcon);
}

void FriendScrollListCellView::Initialize() {
  // The icon is made once and reused for whatever row the cell shows later. Without a root no icon
  // is made, and UpdateView copes with that by skipping it.
  if (!_characterIcon && _characterIconRoot) _characterIcon = MakeFriendCharacterIcon(_characterIconRoot.get());
  FriendScreenSetActive(_trustUpSlider.get(), false);
  FriendScreenSetActive(_supportButton.get(), true);
}

// Fills the row from the player's label data and then shows or hides itself. A search row, or one
// without label data, leaves the texts and icon as they were.
void FriendScrollListCellView::UpdateView(const FriendListCellData& row) {
  // Kept before any check because SetCellButtonActivity and StartTrustUpAnimation work from this
  // copy; until it is set, the former does nothing.
  data_ = row;
  const FriendInfoModel& m = row.FriendInfoModel;
  if (m.SupporterLabelData && !m.IsSearch) {
    IconUnitId = m.CharacterId();
    IconUnitLevel = m.CharacterLevel();
    IconRarity = m.CharacterRarity;
    if (CharacterIcon* icon = _characterIcon.get()) {
      ShowFriendLeaderUnit(icon, IconUnitId, IconUnitLevel);
      // The row's own rarity: the master unit's, read when the row was made.
      if (IconUnitId > 0) icon->SetRarity(IconRarity);
    }
    if (_nameText) _nameText->SetText(m.PlayerName());
    if (_lastLoginText)
      _lastLoginText->SetText(ServerTimeUtility::GetLastLoginTimeText(m.LastLoginUnixTime(), LastLoginFormatKey));
    if (_commentText) _commentText->SetText(m.Comment());
    FriendScreenSetActive(_trustGroup.get(), m.IsFriend());
    TrustGaugeValue = std::clamp(m.TrustValue(), 0.f, 1.f);  // a gauge holds 0..1, as a slider would
    ShowFriendAchievementIcon(_achievementIcon.get(), m.AchievementId(), AchievementIconPath);
    SetTrustIncentiveIcon(m.IsTrustMax());
  }
  // FriendScrollSearchCellView uses the opposite condition, so of the two views lying in one cell
  // exactly one is shown for a given row.
  gameObject()->SetActive(!m.IsSearch);
}

// Turns the cell type into the buttons on show: an applying row gets the cancel group, a pending
// one approve and reject, a search row the friend request, and support or list rows the support
// button. Groups not meant for the type are switched off, since a reused cell may still show those
// of its former row.
void FriendScrollListCellView::SetCellButtonActivity(FriendConst::CellType type) {
  if (!data_) return;
  FriendScreenSetActive(_cancelGroup.get(), type == Cell::ApplyingCell);
  FriendScreenSetActive(_approveButton.get(), type == Cell::ApprovalPendingCell);
  FriendScreenSetActive(_rejectButton.get(), type == Cell::ApprovalPendingCell);
  FriendScreenSetActive(_friendRequestButton.get(), type == Cell::Search);
  const bool support = type == Cell::SupportCell || type == Cell::ListCell;
  FriendScreenSetActive(_supportButton.get(), support);
  // Showing and tapping are decided apart: a friend who cannot be supported keeps the button, but
  // greyed against taps. The same split holds for the request button on the next line.
  if (_supportButton) _supportButton->SetInteractable(data_->FriendInfoModel.IsSupport());
  if (_friendRequestButton) _friendRequestButton->SetInteractable(!data_->FriendInfoModel.IsFriendRequest());
}

// Records the name of the sprite for the reached or unreached maximum; it needs no row data, so
// StartTrustUpAnimation can call it before new data arrives.
void FriendScrollListCellView::SetTrustIncentiveIcon(bool isMax) {
  TrustIncentiveSprite = SpriteNameUtility::GetFriendTrustIncentiveSpriteName(isMax);
}

// Plays the trust gain of one row: a slider value runs from 0 to 1, then its picture fades out.
// onComplete is called once, whether the sequence ends, is killed, is replaced by a second start
// or the view is destroyed.
void FriendScrollListCellView::StartTrustUpAnimation(std::function<void()> onComplete) {
  TrustUpSliderValue = 0;
  FriendScreenSetActive(_trustUpSlider.get(), true);
  if (_trustUpImage) _trustUpImage->SetColor(engine::Color::white());
  // The gauge jumps to the value expected after the support, while the row's own data stays
  // untouched. With a count of 95, a gain of 10 and a maximum of 100, 105 / 100 is clamped to 1. A
  // maximum of 0 gives 0 instead of a division by zero.
  if (data_) {
    const int32_t max = GameConfigRepository::FriendTrustMax();
    const int32_t grown = data_->FriendInfoModel.TrustCount() + GameConfigRepository::SupportGetFriendlyPoint();
    TrustGaugeValue = max > 0 ? std::clamp(static_cast<float>(grown) / static_cast<float>(max), 0.f, 1.f) : 0.f;
    // Comparing a float for equality works here because clamp returns exactly 1 for a full or
    // overfull gauge; 99 of 100 stays below it and keeps the icon.
    if (TrustGaugeValue == 1.f) SetTrustIncentiveIcon(true);
  }
  // The tween functions run in later frames, when the row may already be gone. They hold this
  // reference and test it, and the getter answers with the end value 1 when the view no longer
  // exists.
  engine::Ref<FriendScrollListCellView> self(this);
  engine::tween::Sequence seq = engine::tween::Tweens::NewSequence();
  seq.Append(engine::tween::To([self] { return self ? self->TrustUpSliderValue : 1.f; },
                               [self](float v) {
                                 if (self) self->TrustUpSliderValue = v;
                               },
                               1.f, FriendDisplayConst::SupportEffectInTime)
                 .SetEase(engine::tween::Ease::Linear));
  // Fades to alpha 0 from the white set above. The image has its own reference, as it can vanish
  // independently of the row view.
  if (engine::Image* image = _trustUpImage.get()) {
    engine::Ref<engine::Image> img(image);
    seq.Append(engine::tween::ToAlpha([img] { return img ? img->color() : engine::Color::white(); },
                                      [img](engine::Color c) {
                                        if (img) img->SetColor(c);
                                      },
                                      0.f, FriendDisplayConst::SupportEffectOutTime)
                   .SetEase(engine::tween::Ease::Linear));
  } else {
    // Without a picture the sequence still waits as long as the fade would take, so callers see
    // the same total time in both cases.
    seq.AppendInterval(FriendDisplayConst::SupportEffectOutTime);
  }
  // A second start ends the first (its sequence goes, its caller is told).
  engine::tween::Tweens::Kill(static_cast<const engine::Object*>(this));
  // The outer exchange takes the holder out of the field, the inner one takes the function out of
  // the holder before calling it. If the kill above has already told the caller, the holder is
  // empty and nothing is called twice.
  if (auto earlier = std::exchange(trustUpDone_, nullptr); earlier && *earlier) std::exchange(*earlier, nullptr)();
  // One holder is shared by the completion, the kill and the field read in OnDestroy. Whichever
  // comes first empties it and calls the function; the others find it empty.
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  trustUpDone_ = done;
  seq.SetTarget(static_cast<const engine::Object*>(this));
  seq.OnComplete([self, done] {
    if (self) FriendScreenSetActive(self->_trustUpSlider.get(), false);
    if (auto f = std::exchange(*done, nullptr)) f();
  });
  // A sequence that is killed does not reach its end, so the waiting caller is told from here.
  // After a normal end the holder is already empty and this does nothing.
  seq.OnKill([done] {
    if (auto f = std::exchange(*done, nullptr)) f();
  });
}

// Tells a caller still waiting when the row is destroyed in the middle of the animation.
// StartCellTrustUpAnimation counts its cells down, and SupportedRowsEnumerator holds the screen
// until that count is done, so one silent cell would leave it held.
void FriendScrollListCellView::OnDestroy() {
  if (auto done = std::exchange(trustUpDone_, nullptr); done && *done) std::exchange(*done, nullptr)();
}

void FriendScrollSearchCellView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_ownCodeText);
  map.Remap(_codeInput);
  map.Remap(_searchButton);
  map.Remap(_copyButton);
}

// Codes are whole numbers, so the field is set to accept integers before the player can type.
void FriendScrollSearchCellView::Initialize() {
  if (_codeInput) _codeInput->SetContentType(engine::InputField::ContentType::IntegerNumber);
}

// Shows the player's own code, which the search row carries as its PlayerCode, grouped by digits.
void FriendScrollSearchCellView::UpdateView(const FriendListCellData& row) {
  const FriendInfoModel& m = row.FriendInfoModel;
  if (m.IsSearch && _ownCodeText) {
    int64_t code = 0;
    // stoll throws for an empty text, for one that does not start with a number, and for one too
    // large for 64 bits. Each of these ends in 0 rather than letting the exception escape into the
    // list's update.
    try {
      code = std::stoll(m.PlayerCode);
    } catch (...) {
      code = 0;
    }
    _ownCodeText->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(code));
  }
  gameObject()->SetActive(m.IsSearch);
}

// Joins view and model for one cell. The view is initialized before the subscription, so its icon
// exists by the time a first row can reach UpdateView.
void FriendScrollListCellPresenter::Initialize(FriendScrollListCellView* view) {
  view_ = engine::Ref<FriendScrollListCellView>(view);
  model_ = std::make_unique<FriendScrollListCellModel>();
  if (view) view->Initialize();
  // The callback holds the presenter itself, which owns both the model and the subscription; a
  // presenter must therefore stay at its address while subscribed. Null rows are skipped, as the
  // model may hold none yet.
  subscription_ = model_->ListCellData.Subscribe([this](const std::shared_ptr<FriendListCellData>& row) {
    if (row && view_) view_->UpdateView(*row);
  });
}

// Built like the list presenter above, for the search row. Both receive the same data, and each
// view decides from IsSearch whether it appears.
void FriendScrollSearchCellPresenter::Initialize(FriendScrollSearchCellView* view) {
  view_ = engine::Ref<FriendScrollSearchCellView>(view);
  model_ = std::make_unique<FriendScrollSearchCellModel>();
  if (view) view->Initialize();
  subscription_ = model_->ListCellData.Subscribe([this](const std::shared_ptr<FriendListCellData>& row) {
    if (row && view_) view_->UpdateView(*row);
  });
}

// The base class goes first and maps the references it owns; the ones added by this cell follow.
// The two presenters are not mapped here, as Initialize ties them to the clone's own views.
void FriendListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_listCellView);
  map.Remap(_searchCellView);
  map.Remap(_guildRoot);
  map.Remap(_guildNameText);
  map.Remap(_guildEmblem);
  map.Remap(_guildLevelGroup);
  map.Remap(_guildLevelNumber);
}

void FriendListScrollViewCell::Initialize() {
  // A second pass would add the click listeners again, and one tap would then be reported twice.
  // The flag makes repeated calls from InitializeCell harmless.
  if (initialized_) return;
  initialized_ = true;
  listPresenter_.Initialize(_listCellView.get());
  searchPresenter_.Initialize(_searchCellView.get());
  engine::Ref<FriendListScrollViewCell> self(this);
  // Takes the listener as a pointer to a member and reads it at the moment of the tap. That is
  // needed because FriendListScrollView::Activate sets the listeners on the cells separately from
  // this wiring, and sets them again with each new list.
  auto wire = [self](LudraButton* b, std::function<void(const FriendListCellData&)> FriendListScrollViewCell::*listener) {
    if (b)
      b->AddClickListener([self, listener] {
        FriendListScrollViewCell* c = self.get();
        // The row handed out is the one the cell holds when tapped, so a cell reused for another
        // player reports that player. Without data or a listener the tap has no effect.
        if (c && c->CellData && c->*listener) (c->*listener)(*c->CellData);
      });
  };
  if (FriendScrollListCellView* v = _listCellView.get()) {
    wire(v->_playerInfoButton.get(), &FriendListScrollViewCell::OnPlayerInfo);
    wire(v->_supportButton.get(), &FriendListScrollViewCell::OnSupport);
    wire(v->_cancelButton.get(), &FriendListScrollViewCell::OnCancel);
    wire(v->_approveButton.get(), &FriendListScrollViewCell::OnApprove);
    wire(v->_rejectButton.get(), &FriendListScrollViewCell::OnReject);
    wire(v->_friendRequestButton.get(), &FriendListScrollViewCell::OnFriendRequest);
  }
  if (FriendScrollSearchCellView* v = _searchCellView.get()) {
    if (v->_searchButton)
      v->_searchButton->AddClickListener([self] {
        FriendListScrollViewCell* c = self.get();
        if (!c || !c->OnSearch) return;
        FriendScrollSearchCellView* search = c->_searchCellView.get();
        // Without an input field an empty text is sent, which the presenter's OnSearch answers
        // with the not-found popup instead of a request.
        c->OnSearch(search && search->_codeInput ? search->_codeInput->text() : std::string());
      });
    if (v->_copyButton)
      v->_copyButton->AddClickListener([self] {
        if (self && self->OnCopy) self->OnCopy();
      });
  }
}

// Gives the cell a new row: base data, object name, both views and finally the guild part. It also
// serves to redraw a single row, through UpdateScrollViewData.
void FriendListScrollViewCell::SetupData(const FriendListCellData& row) {
  Base::SetupData(row);
  gameObject()->SetName(row.FriendInfoModel.IsSearch ? "FriendSearch" : "Friend" + row.FriendInfoModel.PlayerCode);
  UpdateCell(row);
  const auto legion = row.FriendInfoModel.LegionInfo();
  // No legion record, or an id below 1, means the player is in no guild. Both guild objects are
  // then hidden, which also clears away the guild of the row this cell showed before.
  const bool guild = legion && legion->LegionId >= 1;
  FriendScreenSetActive(_guildRoot.get(), guild);
  FriendScreenSetActive(_guildLevelGroup.get(), guild);
  if (guild) {
    if (GuildEmblem* emblem = _guildEmblem.get()) {
      emblem->SetSymbol(legion->LegionEmblemSymbolId);
      emblem->SetFrame(legion->LegionEmblemFrameId);
      emblem->SetColor(legion->LegionEmblemColorId);
    }
    if (_guildNameText) _guildNameText->SetText(legion->Name.value_or(""));
    GuildLevel = legion->Level;
    if (ImageNumberView* digits = _guildLevelNumber.get()) digits->SetNum(GuildLevel, ImageNumberView::ImgType::GuildLevel);
  }
}

// Passes the row to both presenters and sets the buttons last, since the list view ignores
// SetCellButtonActivity until UpdateView has stored a row.
void FriendListScrollViewCell::UpdateCell(const FriendListCellData& row) {
  CellData = row;
  if (auto* m = listPresenter_.Model()) m->SetListCellData(row);
  if (auto* m = searchPresenter_.Model()) m->SetListCellData(row);
  SetCellButtonActivity(row.CellType);
}

void FriendListScrollViewCell::SetCellButtonActivity(FriendConst::CellType type) {
  if (_listCellView) _listCellView->SetCellButtonActivity(type);
}

void FriendListScrollViewCell::SetTrustIncentiveIcon(bool isMax) {
  if (_listCellView) _listCellView->SetTrustIncentiveIcon(isMax);
}

// Without a list view there is nothing to animate, yet the callback still runs, at once. Callers
// count on one call per cell to know when all are finished.
void FriendListScrollViewCell::StartTrustUpAnimation(std::function<void()> onComplete) {
  if (_listCellView)
    _listCellView->StartTrustUpAnimation(std::move(onComplete));
  else if (onComplete)
    onComplete();
}

// ---- the list

void FriendListScrollView::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_notListText);
  map.Remap(_notListBackground);
}

// Shows a new set of rows and then hands the list's listeners to its cells. The scroll place is
// kept on request, provided the list has been set up before; otherwise it starts from the first
// row.
void FriendListScrollView::Activate(const std::vector<FriendListCellData>& rows, bool keepScroll) {
  // The list works on its own copy. Later changes to the presenter's vectors stay unseen until the
  // next Activate, or until UpdateScrollViewData redraws one row.
  auto list = std::make_shared<std::vector<FriendListCellData>>(rows);
  if (keepScroll && IsInitialized())
    Activate(std::move(list), GetScrollPosition(), false);
  else
    Activate(std::move(list), 0, false, false);
  // Done after the activation, so that the loop covers the cells the list has by then. Listeners
  // changed on the list itself take effect on the cells with the next Activate.
  for (FriendListScrollViewCell* cell : CellList()) {
    if (!cell) continue;
    cell->OnPlayerInfo = OnPlayerInfo;
    cell->OnSupport = OnSupport;
    cell->OnCancel = OnCancel;
    cell->OnApprove = OnApprove;
    cell->OnReject = OnReject;
    cell->OnFriendRequest = OnFriendRequest;
    cell->OnSearch = OnSearch;
    cell->OnCopy = OnCopy;
  }
}

// Collects the cells that are active and hold data, in list order. Sorting by index is needed
// because the cells' order in CellList is not taken to match the order on screen.
std::vector<FriendListScrollViewCell*> FriendListScrollView::Rows() const {
  std::vector<FriendListScrollViewCell*> shown;
  for (FriendListScrollViewCell* row : CellList())
    if (row && row->IsActiveCell() && row->CellData) shown.push_back(row);
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return shown;
}

// Null when no active cell shows the player, so callers have to check. The search is by code, the
// one value a row keeps while its position changes.
FriendListScrollViewCell* FriendListScrollView::RowOf(const std::string& playerCode) const {
  for (FriendListScrollViewCell* row : Rows())
    if (row->CellData->FriendInfoModel.PlayerCode == playerCode) return row;
  return nullptr;
}

// Can be called repeatedly, as a cell that is already initialized returns at once.
void FriendListScrollView::InitializeCell() {
  for (FriendListScrollViewCell* row : CellList())
    if (row) row->Initialize();
}

// With no cell on show for the player the callback runs straight away, so a caller waiting for the
// animation is not left hanging.
void FriendListScrollView::StartTrustUpAnimation(const FriendListCellData& row, std::function<void()> onComplete) {
  if (FriendListScrollViewCell* cell = RowOf(row.FriendInfoModel.PlayerCode))
    cell->StartTrustUpAnimation(std::move(onComplete));
  else if (onComplete)
    onComplete();
}

// Redraws one player's cell in place, without rebuilding the list or moving the scroll. A player
// without a cell on show is passed over.
void FriendListScrollView::UpdateScrollViewData(const FriendListCellData& row) {
  if (FriendListScrollViewCell* cell = RowOf(row.FriendInfoModel.PlayerCode)) cell->SetupData(row);
}

// Animates the rows of several players together and calls onComplete once, after the last has
// finished. Given three codes of which two are on show, the counter starts at 2 and the second
// cell to finish makes the call.
void FriendListScrollView::StartCellTrustUpAnimation(const std::vector<std::string>& codes, std::function<void()> onComplete) {
  std::vector<FriendListScrollViewCell*> cells;
  for (FriendListScrollViewCell* row : Rows())
    if (std::find(codes.begin(), codes.end(), row->CellData->FriendInfoModel.PlayerCode) != codes.end()) cells.push_back(row);
  // With no matching row no cell would ever count down, so the callback is made here.
  if (cells.empty()) {
    if (onComplete) onComplete();
    return;
  }
  // Counter and callback are shared by the cells' functions, which run in later frames, after this
  // method has returned and its locals are gone. The count is fixed before the first start, so a
  // cell that finishes at once cannot end the wait early.
  auto left = std::make_shared<size_t>(cells.size());
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  for (FriendListScrollViewCell* cell : cells)
    cell->StartTrustUpAnimation([left, done] {
      if (--*left == 0 && *done) (*done)();
    });
}

void FriendListScrollView::SetTrustIncentiveIcon(const FriendListCellData& row, bool isMax) {
  if (FriendListScrollViewCell* cell = RowOf(row.FriendInfoModel.PlayerCode)) cell->SetTrustIncentiveIcon(isMax);
}

// An empty text hides the label and leaves its old words in place; any other text shows it and
// replaces them.
void FriendListScrollView::SetNotListText(const std::string& text) {
  FriendScreenSetActive(_notListText.get(), !text.empty());
  if (!text.empty() && _notListText) _notListText->SetText(text);
}

void FriendListScrollView::SetNotListBackgroundVisible(bool visible) { FriendScreenSetActive(_notListBackground.get(), visible); }

// ---- the view

void FriendScreenView::RemapReferences(const engine::CloneMap& map) {
  // The base view maps its own references first. The tab buttons are an array and are mapped one
  // by one, the texts and groups through lists of their addresses.
  LudraScreenView::RemapReferences(map);
  for (auto& b : _tabButtons) map.Remap(b);
  for (auto* r : {&_friendCountGroup, &_friendPointGroup}) map.Remap(*r);
  for (auto* t : {&_friendCountText, &_friendPointText, &_rewardText}) map.Remap(*t);
  map.Remap(_friendPointFlashImage);
  map.Remap(_bulkSupportButton);
  map.Remap(_list);
}

// Makes the chosen tab's button untappable and the others tappable, so tapping the open tab again
// does not start its request once more.
void FriendScreenView::SetTabButtonActive(FriendConst::TabCategory tab) {
  SelectedTab = static_cast<int32_t>(tab);
  for (int32_t i = 0; i < TabCount; ++i)
    if (_tabButtons[i]) _tabButtons[i]->SetInteractable(i != SelectedTab);  // the chosen tab shows pressed
}

// The text is made from a localized format with the points filled in; without a text part the call
// does nothing.
void FriendScreenView::SetFriendPoint(int32_t points) {
  if (_friendPointText)
    _friendPointText->SetText(Zel::Common::StringFormatUtility::Fmt(Localization::Get(FriendPointFormatKey), {points}));
}

void FriendScreenView::SetFriendCountView(bool active) { FriendScreenSetActive(_friendCountGroup.get(), active); }
void FriendScreenView::SetActiveFriendPointView(bool active) { FriendScreenSetActive(_friendPointGroup.get(), active); }
void FriendScreenView::SetActiveFriendAllSupportButton(bool active) { FriendScreenSetActive(_bulkSupportButton.get(), active); }
void FriendScreenView::SetFriendBulkSupportButtonInteractable(bool interactable) {
  if (_bulkSupportButton) _bulkSupportButton->SetInteractable(interactable);
}

// Lights the point display up and lets it fade: alpha starts at 0, rises to 1 in the support
// effect's in time, and returns to 0 in its out time, the same times as the row animation uses.
void FriendScreenView::StartFriendPointUpFlashEffect() {
  engine::Image* image = _friendPointFlashImage.get();
  if (!image) return;
  engine::Ref<engine::Image> img(image);
  engine::Color c = engine::Color::white();
  c.a = 0;
  image->SetColor(c);
  // The tween's functions test the image each time, as it may be destroyed while the flash is
  // still playing.
  auto get = [img] { return img ? img->color() : engine::Color::white(); };
  auto set = [img](engine::Color v) {
    if (img) img->SetColor(v);
  };
  engine::tween::Tweens::NewSequence()
      .Append(engine::tween::ToAlpha(get, set, 1.f, FriendDisplayConst::SupportEffectInTime).SetEase(engine::tween::Ease::Linear))
      .Append(
          engine::tween::ToAlpha(get, set, 0.f, FriendDisplayConst::SupportEffectOutTime).SetEase(engine::tween::Ease::Linear))
      .SetTarget(static_cast<const engine::Object*>(image));
}

// ---- the screen

std::function<void()> FriendScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::Supporter)); };
}

// Starts a coroutine and counts it in running_ until it ends. NoticeEnumerator reads that count to
// learn whether a list request is still under way, so work it should wait for must be started
// through here and not with StartCoroutine directly.
void FriendScreenPresenter::Start(engine::Steps steps) {
  ++running_;
  engine::Ref<FriendScreenPresenter> self(this);
  // A static function takes the presenter and the steps as parameters, which a coroutine copies
  // into its own frame. Captures of a temporary lambda would be gone when the coroutine resumes
  // later.
  struct Wrap {
    static engine::Steps Go(engine::Ref<FriendScreenPresenter> s, engine::Steps inner) {
      co_yield inner;
      // Lowered after the inner steps have ended, and skipped if the presenter was destroyed in
      // the meantime.
      if (s) --s->running_;
    }
  };
  StartCoroutine(Wrap::Go(self, std::move(steps)));
}

// Wires the screen after the base class is ready: first the model's subscriptions, then tabs,
// buttons and list listeners. Without a view or model it stops there and leaves the screen
// unwired.
engine::Steps FriendScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = FriendModel();
  auto* v = FriendView();
  if (!m || !v) co_return;
  engine::Ref<FriendScreenPresenter> self(this);
  // The tab buttons below merely set the tab in the model, and this subscription does the rest.
  // Any other code that changes the tab therefore gets the same loading and highlighting.
  tabSubscription_ = m->FriendTabType.Subscribe([self](const Tab& tab) {
    if (self) self->OnTabTypeChanged(tab);
  });
  countSubscription_ = m->FriendCount.Subscribe([self](const std::string& text) {
    if (self && self->FriendView() && self->FriendView()->_friendCountText) self->FriendView()->_friendCountText->SetText(text);
  });
  // Sets the list up with the rows stored so far. The listeners assigned further down reach the
  // cells with the next Activate, when the server's rows arrive.
  InitializeContent(friendListData_, true);
  for (int32_t i = 0; i < FriendScreenView::TabCount; ++i)
    if (v->_tabButtons[i])
      v->_tabButtons[i]->AddClickListener([self, i] {
        if (self && self->FriendModel()) self->FriendModel()->SetTabType(static_cast<Tab>(i));
      });
  if (v->_bulkSupportButton)
    v->_bulkSupportButton->AddClickListener([self] {
      if (self) self->OnBulkSupport();
    });
  v->SetFriendPoint(FriendScreenOwnPoints());
  if (FriendListScrollView* list = v->_list.get()) {
    // Turns a member function taking a row into a listener for the list. The reference is tested
    // at the tap, so a listener outliving the presenter does nothing.
    auto row = [self](void (FriendScreenPresenter::*fn)(const FriendListCellData&)) {
      return [self, fn](const FriendListCellData& r) {
        if (self) (self.get()->*fn)(r);
      };
    };
    list->OnPlayerInfo = row(&FriendScreenPresenter::OnPlayerInfo);
    list->OnSupport = row(&FriendScreenPresenter::OnSupport);
    list->OnCancel = row(&FriendScreenPresenter::OnCancel);
    list->OnApprove = row(&FriendScreenPresenter::OnApprove);
    list->OnReject = row(&FriendScreenPresenter::OnReject);
    list->OnFriendRequest = row(&FriendScreenPresenter::OnFriendRequest);
    list->OnSearch = [self](const std::string& text) {
      if (self) self->OnSearch(text);
    };
    list->OnCopy = [self] {
      if (self) self->OnCopy();
    };
    list->InitializeCell();
  }
}

// Puts the player's own code on the clipboard first and then opens the popup offering to share it,
// so the code is copied even when the popup cannot be made.
void FriendScreenPresenter::OnCopy() {
  const auto& player = DataManager::PlayerData();
  const std::string code = player ? player->PlayerCode.Get() : std::string();
  Zel::Common::ClipboardUtility::SetClipboardText(code);
  const std::string message = Localization::Format("FriendIdCopySnsSendMessage", code);
  // Message and code are captured by value because the popup is prepared a frame later, when the
  // locals of this method no longer exist.
  auto* popup = LudraPopupManager::CreateOncePopup<IdCopyPopup>(IdCopyPopup::PrefabPath, [message, code](IdCopyPopup* p) {
    p->SetIsOverridePopup(true);
    p->SetTitle(Localization::Get("PlayerId"));
    p->SetDescription(Localization::Get("ClipboardPopupMessage"), Localization::Get("ClipboardPopupMessageSNS"));
    p->SetUserId(code);
    p->OnTwitterButtonClickedListener = [message](const std::string&) {
      SocialAppLauncher::OpenTwitterWithScheme(TwitterSchemes::Tweet, {message});
    };
    // The answer to sending the message may come after the player has closed the popup, so it goes
    // through a reference that can be tested.
    engine::Ref<IdCopyPopup> self = p;
    p->OnLineButtonClickedListener = [message, self](const std::string&) {
      LineMessageUtility::SendLineMessage(message, [self] {
        if (!self) return;
        self->SetIsOverridePopup(false);
        self->Close();
      });
    };
  });
  if (popup)
    popup->Open();
  else
    Zel::Common::DebugLog::LogWarning(std::string("FriendScreen: no popup ") + IdCopyPopup::PrefabPath);
}

engine::Steps FriendScreenPresenter::OnInEnumerator() {
  ActionSequence sequence(this);
  // Both parts are inserted at time 0 and so play side by side: the screen's own entrance and the
  // showing of the list.
  sequence.Insert(0, LudraScreenPresenter::OnInEnumerator());
  if (auto* v = FriendView(); v && v->_list) sequence.Insert(0, v->_list->ShowEnumerator());
  engine::Steps play = sequence.Play();
  co_yield play;
}

engine::Steps FriendScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // The news of the friend list waits for the first visit's help pages to be read.
  engine::Ref<FriendScreenPresenter> self(this);
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::Supporter), [self] {
    if (self) self->Start(self->NoticeEnumerator());
  });
}

// The request runs on while the tab button is marked at once, so the tap has a visible effect
// before the server answers.
void FriendScreenPresenter::OnTabTypeChanged(FriendConst::TabCategory tab) {
  Start(TabRequestEnumerator(tab));
  if (auto* v = FriendView()) v->SetTabButtonActive(tab);
}

// Loads the chosen tab, then shows the friend points and the bulk support button for the friend
// list alone. Both wait for the answer.
engine::Steps FriendScreenPresenter::TabRequestEnumerator(FriendConst::TabCategory tab) {
  // Shared with the request, which sets it true once the answer has been stored. After a refusal
  // it stays false, and the points and the button keep the state they had.
  auto answered = std::make_shared<bool>(false);
  engine::Steps request = tab == Tab::TabList              ? FriendListEnumerator(answered)
                          : tab == Tab::TabApprovalPending ? PendingListEnumerator(answered)
                                                           : RecommendListEnumerator(answered);
  co_yield request;
  // Looked up after the wait, not before, since the screen may have lost its view while the
  // request ran.
  auto* v = FriendView();
  if (!*answered || !v) co_return;
  v->SetActiveFriendPointView(tab == Tab::TabList);
  v->SetActiveFriendAllSupportButton(tab == Tab::TabList);
}

// Shows a set of rows from the top of the list and brings the empty-list text, the background and
// the bulk support button into line with them. The presenter's stored lists are not altered;
// changes belong in those first, followed by a call to this.
void FriendScreenPresenter::InitializeContent(const std::vector<FriendListCellData>& rows, bool isFirst) {
  auto* v = FriendView();
  auto* m = FriendModel();
  if (!v || !m) return;
  // Remembers what is on show, as RefreshBulkSupport looks for supportable friends in this copy.
  listTargetData_ = rows;
  if (FriendListScrollView* list = v->_list.get()) {
    list->Activate(rows, false);
    (void)isFirst;  // every row is made at once; nothing is pooled ahead
    // The search tab has no empty text of its own: an answer puts the search row in front, so its
    // rows are not empty.
    const Tab tab = m->FriendTabType.Value();
    if (!rows.empty())
      list->SetNotListText("");
    else if (tab == Tab::TabList)
      list->SetNotListText(Localization::Get("FriendNotListTabList"));
    else if (tab == Tab::TabApprovalPending)
      list->SetNotListText(Localization::Get("FriendNotListTabApprovalPending"));
    list->SetNotListBackgroundVisible(rows.empty());
  }
  RefreshBulkSupport();
  SeeLine::Print(FriendScreenSeeText(m->FriendTabType.Value(), FriendScreenOwnPoints(), rows));
}

// On the friend list tab the button takes taps while at least one shown friend can still be
// supported; on the other tabs its state is left alone.
void FriendScreenPresenter::RefreshBulkSupport() {
  auto* v = FriendView();
  auto* m = FriendModel();
  if (!v || !m || m->FriendTabType.Value() != Tab::TabList) return;
  v->SetFriendBulkSupportButtonInteractable(std::any_of(
      listTargetData_.begin(), listTargetData_.end(), [](const FriendListCellData& r) { return r.FriendInfoModel.IsSupport(); }));
}

// Blocks or frees the screen through the common modal. ShowSupported turns it on and
// SupportedRowsEnumerator off, so the two have to run as a pair.
void FriendScreenPresenter::SetModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(Zel::UI::Popup::ModalType::Common, on);
}

// Localizes the title itself but takes the text ready made, because callers fill names and numbers
// into it. Passing a text key would show the bare key.
void FriendScreenPresenter::ShowSystemPopup(const std::string& titleKey, const std::string& text) {
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::System;
  popup.title = ui.Localize(titleKey);
  popup.text = text;
  popup.closeButton = true;
  ui.OpenPopup(std::move(popup));
}

// Reads the friend list from the server and stores rows, count, points and notice. On a refusal
// the count shows 0 and the stored rows stay as they were. Also run after a refused action, to
// bring the screen back to the server's state.
engine::Steps FriendScreenPresenter::FriendListEnumerator(std::shared_ptr<bool> answered) {
  if (auto* v = FriendView()) v->SetFriendCountView(true);
  std::optional<ResponseSupporterNewList> answer;
  // The callback writes to a local by reference. That holds because the local lies in this
  // coroutine's frame, which exists as long as the request is being awaited here.
  engine::Steps request = SupporterApiClient::RequestSupporterListEnumerator([&answer](const auto& r) { answer = r; });
  co_yield request;
  auto* m = FriendModel();
  if (!m) co_return;
  if (!answer) {
    m->SetFriendCount(0, GameConfigRepository::FriendCountMax());
    co_return;
  }
  friendListData_ = BuildFriendListRows(answer->SupportList.value_or(std::vector<SupporterLabel>{}));
  m->SetFriendCount(static_cast<int32_t>(friendListData_.size()), GameConfigRepository::FriendCountMax());
  // The player may have changed tabs while waiting. The rows are stored in any case, but drawn
  // only if the friend list is still the open tab.
  if (m->FriendTabType.Value() == Tab::TabList) InitializeContent(friendListData_, false);
  if (auto* v = FriendView()) v->SetFriendPoint(FriendScreenOwnPoints());
  // Kept for NoticeEnumerator, which shows it after the help pages instead of in the middle of
  // loading.
  supporterNoticeInfo_ = answer->Notice;
  // The pointer is null when the list is re-read after an action, as no tab change is waiting for
  // the result then.
  if (answered) *answered = true;
}

// Loads the requests waiting for approval in the same steps as the friend list, into a list of its
// own.
engine::Steps FriendScreenPresenter::PendingListEnumerator(std::shared_ptr<bool> answered) {
  if (auto* v = FriendView()) v->SetFriendCountView(true);
  std::optional<ResponseSupporterpetitionPendinglist> answer;
  engine::Steps request =
      SupporterApiClient::RequestSupporterPetitionPendingListEnumerator([&answer](const auto& r) { answer = r; });
  co_yield request;
  auto* m = FriendModel();
  if (!m) co_return;
  if (!answer) {
    m->SetFriendCount(0, GameConfigRepository::FriendCountMax());
    co_return;
  }
  // The old rows go only after an answer has arrived, so a refusal leaves them in place.
  approvalPendingListData_.clear();
  for (FriendListCellData row : BuildFriendListRows(answer->PendingList.value_or(std::vector<SupporterLabel>{}))) {
    // The type given by the shared row builder is replaced, which makes the cells show approve and
    // reject.
    row.CellType = Cell::ApprovalPendingCell;
    approvalPendingListData_.push_back(std::move(row));
  }
  m->SetFriendCount(static_cast<int32_t>(approvalPendingListData_.size()), GameConfigRepository::FriendCountMax());
  if (m->FriendTabType.Value() == Tab::TabApprovalPending) InitializeContent(approvalPendingListData_, false);
  if (answered) *answered = true;
}

// Loads the recommended players for the search tab. The friend count has no meaning there and is
// hidden, and a refusal therefore has no count to set back.
engine::Steps FriendScreenPresenter::RecommendListEnumerator(std::shared_ptr<bool> answered) {
  if (auto* v = FriendView()) v->SetFriendCountView(false);
  std::optional<ResponseSupporterRecommend> answer;
  engine::Steps request = SupporterApiClient::RequestSupporterRecommendListEnumerator([&answer](const auto& r) { answer = r; });
  co_yield request;
  if (!answer) co_return;
  recommendUserData_.clear();
  const std::string own = DataManager::PlayerData() ? DataManager::PlayerData()->PlayerCode.Get() : std::string();
  // The search row carries the player's own code, which its view displays, and has to be the first
  // entry: ApplyEnumerator relies on it when it takes a list of size 1 to mean that no players are
  // left.
  recommendUserData_.push_back({Cell::Search, FriendListCellData::NormalCellSize, FriendInfoModel::SearchRow(own)});
  for (FriendListCellData row : BuildFriendListRows(answer->RecommendList.value_or(std::vector<SupporterLabel>{}))) {
    row.CellType = Cell::Search;
    recommendUserData_.push_back(std::move(row));
  }
  if (auto* m = FriendModel(); m && m->FriendTabType.Value() == Tab::TabSearch) ShowRecommendPage();
  if (answered) *answered = true;
}

// Shows the front of the stored list, up to the limit, in which the search row counts too. Were
// the limit 11, that would be the search row and ten players; further ones stay stored and move up
// as asked players are removed.
void FriendScreenPresenter::ShowRecommendPage() {
  const size_t n = std::min<size_t>(recommendUserData_.size(), FriendDisplayConst::RecommendUserShowMax);
  InitializeContent(std::vector<FriendListCellData>(recommendUserData_.begin(), recommendUserData_.begin() + n), false);
}

// Opens the popup with the players whose trust is full, or none if there are no names. The count
// is passed separately because it comes from the server and need not be the number of names.
void FriendScreenPresenter::OpenTrustMaxPopup(const std::vector<std::string>& names, int32_t count, bool lineAfterEach) {
  if (names.empty()) return;
  // The preparation runs once the popup has started, a frame later: it keeps its own copies.
  auto* popup = LudraPopupManager::CreateOncePopup<FriendTrustMaxPopup>(FriendTrustMaxPopup::PrefabPath,
                                                                        [names, count, lineAfterEach](FriendTrustMaxPopup* p) {
                                                                          // The two forms differ in the end: Ann and Ben give
                                                                          // "Ann\nBen\n" with a line after each, and
                                                                          // "Ann\nBen" without.
                                                                          if (lineAfterEach) {
                                                                            std::string text;
                                                                            for (const std::string& n : names) text += n + "\n";
                                                                            p->SetTrusMaxNameText(text);
                                                                          } else {
                                                                            p->SetTrusMaxNameText(names);
                                                                          }
                                                                          p->SetTrusMaxCountText(count);
                                                                        });
  if (popup) popup->Open();
}

// Passes the code rather than the row, since the cell's data may be replaced while the request is
// on its way.
void FriendScreenPresenter::OnSupport(const FriendListCellData& row) { Start(SupportEnumerator(row.FriendInfoModel.PlayerCode)); }

// A support the server took: the screen held, the own points and the gained points shown with
// their flash, and the supported rows marked as no longer supportable today.
void FriendScreenPresenter::ShowSupported(FriendScreenView& v, const std::vector<std::string>& codes, int32_t gained) {
  // Taps are blocked from here until SupportedRowsEnumerator has animated and re-ordered the rows.
  // A caller of ShowSupported must go on to run it, or the screen stays blocked.
  SetModal(true);
  v.SetFriendPoint(FriendScreenOwnPoints());
  for (const std::string& code : codes) {
    auto at = FriendScreenRowOfCode(friendListData_, code);
    if (at == friendListData_.end()) continue;
    // The stored row is changed first and the cell redrawn from it, so the later reordering starts
    // from data that already has the support used up. A code not in the friend list is skipped.
    at->FriendInfoModel.SetIsSupport(false);
    if (v._list) v._list->UpdateScrollViewData(*at);
  }
  if (v._rewardText) v._rewardText->SetText(Zel::Common::StringFormatUtility::Fmt(Localization::Get("PlusValue"), {gained}));
  SeeLine::Print("see: friend support " + (v._rewardText ? v._rewardText->text() : std::string()) + " now " +
                 (v._friendPointText ? v._friendPointText->text() : std::string()));
  v.StartFriendPointUpFlashEffect();
}

// Supports one friend: request, points and flash, a popup if someone's trust is now full, then the
// row animation. The code is taken by value because the coroutine outlives the tap that started
// it.
engine::Steps FriendScreenPresenter::SupportEnumerator(std::string code) {
  engine::Ref<FriendScreenPresenter> self(this);
  std::optional<ResponseSupporterSupport> answer;
  engine::Steps request = SupporterApiClient::RequestSupportEnumerator(
      code, [&answer](const ResponseSupporterSupport& r) { answer = r; },
      [self](int32_t) {
        // A refusal suggests that the shown rows no longer match the server, so the friend list is
        // read again; the steps below then end for want of an answer.
        if (self) self->Start(self->FriendListEnumerator());
      });
  co_yield request;
  auto* v = FriendView();
  if (!answer || !v) co_return;
  // The gain for a single support is the configured amount, while the bulk support shows the sum
  // the server reports.
  ShowSupported(*v, {code}, GameConfigRepository::SupportGetFriendPoint());
  const std::string maxName = answer->FriendlyMaxPlayerName.value_or("");
  // An empty name means that no friend reached full trust by this support, and no popup opens.
  if (!maxName.empty()) OpenTrustMaxPopup({maxName}, answer->FriendlyMaxCount, false);
  engine::Steps rows = SupportedRowsEnumerator({code});
  co_yield rows;
}

// Finishes a support in a fixed order: refresh the bulk button, animate the rows, update and
// re-order the data, redraw, release the screen. Redrawing sooner would move rows away while they
// are still animating.
engine::Steps FriendScreenPresenter::SupportedRowsEnumerator(std::vector<std::string> codes) {
  // ShowSupported has already marked the friends in friendListData_. Copying it first lets the
  // bulk button go off when nobody is left to support.
  listTargetData_ = friendListData_;
  RefreshBulkSupport();
  // Without a list on show there is no animation to wait for: the re-ordering follows at once.
  auto ended = std::make_shared<bool>(false);
  auto* v = FriendView();
  // The flag is shared because the animation sets it in a later frame. It is set by the last row
  // to finish, or at once when none of the supported friends is on show.
  if (v && v->_list)
    v->_list->StartCellTrustUpAnimation(codes, [ended] { *ended = true; });
  else
    *ended = true;
  engine::WaitUntil animated{[ended] { return *ended; }};
  co_yield animated;
  for (const std::string& code : codes) UpdateFriendListData(friendListData_, code);
  listTargetData_ = friendListData_;
  // Redrawn with the scroll place kept, so the player stays where the support button was tapped.
  if (auto* view = FriendView(); view && view->_list) view->_list->Activate(friendListData_, true);
  SetModal(false);
}

// Gathers the friends who can be supported from the whole stored list, not just from the rows on
// screen. With none left no request is sent.
void FriendScreenPresenter::OnBulkSupport() {
  std::vector<std::string> codes;
  for (const FriendListCellData& r : friendListData_)
    if (r.FriendInfoModel.IsSupport()) codes.push_back(r.FriendInfoModel.PlayerCode);
  if (codes.empty()) return;
  Start(BulkSupportEnumerator(std::move(codes)));
}

// Supports several friends with one request and then takes the same path as a single support, with
// gain and full-trust names from the answer.
engine::Steps FriendScreenPresenter::BulkSupportEnumerator(std::vector<std::string> codes) {
  engine::Ref<FriendScreenPresenter> self(this);
  std::optional<ResponseSupporterBulkSupport> answer;
  engine::Steps request = SupporterApiClient::RequestSupportBulkEnumerator(
      codes, [&answer](const ResponseSupporterBulkSupport& r) { answer = r; },
      [self](int32_t) {
        if (self) self->Start(self->FriendListEnumerator());
      });
  co_yield request;
  auto* v = FriendView();
  if (!answer || !v) co_return;
  ShowSupported(*v, codes, answer->FriendPointUp);
  // OpenTrustMaxPopup does nothing for an empty list, so a missing one can be passed as empty
  // without a check here.
  OpenTrustMaxPopup(answer->FriendlyMaxPlayerNameList.value_or(std::vector<std::string>{}), answer->FriendlyMaxCount, false);
  // The codes are moved in this last use; ShowSupported above still needed them, so the order of
  // the two must stay.
  engine::Steps rows = SupportedRowsEnumerator(std::move(codes));
  co_yield rows;
}

// Asks before an action and calls onOk on a yes. The title is a key and localized here, the text
// comes finished. The command is a local of the coroutine and so lasts until the popup's steps
// have ended.
engine::Steps FriendScreenPresenter::ConfirmEnumerator(std::string titleKey, std::string text, std::function<void()> onOk) {
  Popups::SimplePopupSCommand popup;
  popup.Title = Localization::Get(titleKey);
  popup.Text = std::move(text);
  popup.OkButtonFrameType = Popups::FrameType::Positive;
  popup.OnOkButtonClickedListener = std::move(onOk);
  engine::Steps shown = popup.Execute(nullptr);
  co_yield shown;
}

// Asks first, then withdraws the player's own friend request. Code and text are taken from the row
// now, as the answer to the question comes much later.
void FriendScreenPresenter::OnCancel(const FriendListCellData& row) {
  engine::Ref<FriendScreenPresenter> self(this);
  const std::string code = row.FriendInfoModel.PlayerCode;
  const std::string text = Zel::Common::StringFormatUtility::Fmt(Localization::Get("FriendApplyCancelConfirmMessage"),
                                                                 {row.FriendInfoModel.PlayerName()});
  Start(ConfirmEnumerator("FriendApplyCancelTitle", text, [self, code] {
    FriendScreenPresenter* s = self.get();
    if (!s) return;
    // Started without waiting, so the row can leave the list below before the server has answered.
    // The success callback is empty, since by then nothing is left to do.
    s->Start(SupporterApiClient::RequestSupporterCancelEnumerator(
        code, [](const auto&) {},
        [self](int32_t) {
          if (self) self->Start(self->FriendListEnumerator());
        }));
    // The row goes at once; a refusal re-reads the list.
    auto at = FriendScreenRowOfCode(s->friendListData_, code);
    // The row may have gone through a re-read while the question was open, hence the check before
    // erasing. With 12 stored rows, one is removed and the count is set to 11.
    if (at != s->friendListData_.end()) s->friendListData_.erase(at);
    s->InitializeContent(s->friendListData_, false);
    if (auto* m = s->FriendModel())
      m->SetFriendCount(static_cast<int32_t>(s->friendListData_.size()), GameConfigRepository::FriendCountMax());
  }));
}

void FriendScreenPresenter::OnApprove(const FriendListCellData& row) {
  Start(ApproveEnumerator(row.FriendInfoModel.PlayerCode, row.FriendInfoModel.PlayerName()));
}

// Approves a request and, unlike cancelling, removes the row after the server has agreed. A
// refusal changes no row here but starts a new read of the pending list.
engine::Steps FriendScreenPresenter::ApproveEnumerator(std::string code, std::string name) {
  engine::Ref<FriendScreenPresenter> self(this);
  std::optional<ResponseSupporterpetitionApprove> answer;
  engine::Steps request = SupporterApiClient::RequestSupporterApproveEnumerator(
      code, [&answer](const ResponseSupporterpetitionApprove& r) { answer = r; },
      [self](int32_t) {
        if (self) self->Start(self->PendingListEnumerator());
      });
  co_yield request;
  if (!answer) co_return;
  // The message gets the player's name, the friend count the answer reports, and the configured
  // maximum, in that order, which the localized text's placeholders must follow.
  ShowSystemPopup("FriendApprovalTitle",
                  Zel::Common::StringFormatUtility::Fmt(Localization::Get("FriendApprovalMessage"),
                                                        {name, answer->SupporterCount, GameConfigRepository::FriendCountMax()}));
  auto at = FriendScreenRowOfCode(approvalPendingListData_, code);
  // The list may have been read anew during the request, so the row is looked up now and may be
  // missing.
  if (at != approvalPendingListData_.end()) approvalPendingListData_.erase(at);
  InitializeContent(approvalPendingListData_, false);
  if (auto* m = FriendModel())
    m->SetFriendCount(static_cast<int32_t>(approvalPendingListData_.size()), GameConfigRepository::FriendCountMax());
}

// Rejecting asks for confirmation first, whereas approving goes straight to its request.
void FriendScreenPresenter::OnReject(const FriendListCellData& row) {
  engine::Ref<FriendScreenPresenter> self(this);
  const std::string code = row.FriendInfoModel.PlayerCode;
  const std::string text = Zel::Common::StringFormatUtility::Fmt(Localization::Get("FriendApprovalCancelConfirmMessage"),
                                                                 {row.FriendInfoModel.PlayerName()});
  Start(ConfirmEnumerator("FriendApprovalCancelConfirmTitle", text, [self, code] {
    if (self) self->Start(self->RejectEnumerator(code));
  }));
}

engine::Steps FriendScreenPresenter::RejectEnumerator(std::string code) {
  engine::Ref<FriendScreenPresenter> self(this);
  // Nothing in the answer is used, so a flag is enough to tell acceptance from refusal.
  bool answered = false;
  engine::Steps request = SupporterApiClient::RequestSupporterApplyCancelEnumerator(
      code, [&answered](const ResponseSupporterPetitionDeny&) { answered = true; },
      [self](int32_t) {
        if (self) self->Start(self->PendingListEnumerator());
      });
  co_yield request;
  if (!answered) co_return;
  ShowSystemPopup("FriendApprovalCancelTitle", Localization::Get("FriendApprovalCancelMessage"));
  // Removes the row, redraws the rest and counts the requests still waiting, as an approval does.
  auto at = FriendScreenRowOfCode(approvalPendingListData_, code);
  if (at != approvalPendingListData_.end()) approvalPendingListData_.erase(at);
  InitializeContent(approvalPendingListData_, false);
  if (auto* m = FriendModel())
    m->SetFriendCount(static_cast<int32_t>(approvalPendingListData_.size()), GameConfigRepository::FriendCountMax());
}

void FriendScreenPresenter::OnFriendRequest(const FriendListCellData& row) {
  Start(ApplyEnumerator(row.FriendInfoModel.PlayerCode));
}

// Sends a friend request from a recommended row. No refusal listener is given, so a refused
// request leaves the rows as they are.
engine::Steps FriendScreenPresenter::ApplyEnumerator(std::string code) {
  std::optional<ResponseSupporterpetitionApply> answer;
  engine::Steps request = SupporterApiClient::RequestSupporterApplyEnumerator(
      code, [&answer](const auto& r) { answer = r; }, nullptr);
  co_yield request;
  if (!answer) co_return;
  ShowSystemPopup("FriendRequestApplyTitle", Localization::Get("FriendRequestApplyMessage"));
  auto* m = FriendModel();
  // After a tab change during the request the message has been shown, but the recommended rows are
  // left alone, since redrawing would put them into another tab.
  if (!m || m->FriendTabType.Value() != Tab::TabSearch) co_return;
  auto at = FriendScreenRowOfCode(recommendUserData_, code);
  if (at != recommendUserData_.end()) recommendUserData_.erase(at);
  // One entry is the search row, so more than 1 means players remain. From the search row and two
  // players, erasing one leaves 2 and the page is redrawn; from the search row and one player 1 is
  // left, and new recommendations are requested.
  if (recommendUserData_.size() > 1) {
    ShowRecommendPage();
  } else {
    engine::Steps again = RecommendListEnumerator();
    co_yield again;
  }
}

// An empty text is answered on the spot with the not-found message, which saves a request that
// could find nobody.
void FriendScreenPresenter::OnSearch(const std::string& text) {
  if (text.empty()) {
    ShowSystemPopup("FriendErrorSupporterNotFoundTitle", Localization::Get("FriendErrorSupporterNotFoundMsg"));
    return;
  }
  Start(FindEnumerator(text));
}

// Looks up a typed code and opens the result popup. A refusal, or an answer without a player, ends
// here without a popup.
engine::Steps FriendScreenPresenter::FindEnumerator(std::string code) {
  std::optional<ResponseSupporterFind> answer;
  engine::Steps request = SupporterApiClient::RequestSupporterFindEnumerator(code, [&answer](const auto& r) { answer = r; });
  co_yield request;
  if (!answer || !answer->FoundPlayerInfo) co_return;
  engine::Ref<FriendScreenPresenter> self(this);
  // Copied because the popup's preparation runs a frame later, when this coroutine and its answer
  // have already ended.
  const SupporterInfo info = *answer->FoundPlayerInfo;
  auto* popup = LudraPopupManager::CreateOncePopup<FriendSearchResultsPopup>(
      FriendSearchResultsPopup::PrefabPath, [self, info, code](FriendSearchResultsPopup* p) {
        p->SetPlayerInfo(info, code);
        p->OnSupporterApplySuccessListener = [self, code](const ResponseSupporterpetitionApply&) {
          FriendScreenPresenter* s = self.get();
          if (!s) return;
          // The found player need not be among the recommended ones, and then there is no row to
          // mark. One that is there stays in the list marked as asked, whereas asking from the row
          // itself removes it.
          auto at = FriendScreenRowOfCode(s->recommendUserData_, code);
          if (at == s->recommendUserData_.end()) return;
          at->FriendInfoModel.SetFriendFriendRequestFlg(true);
          at->FriendInfoModel.SetFriendStatus(static_cast<int32_t>(SupporterFriendStatus::FriendRequest));
          if (auto* v = s->FriendView(); v && v->_list) v->_list->UpdateScrollViewData(*at);
        };
      });
  if (popup) popup->Open();
}

// The search row stands for the player and has no profile to open, so its tap is dropped.
void FriendScreenPresenter::OnPlayerInfo(const FriendListCellData& row) {
  if (!row.FriendInfoModel.IsSearch) Start(PlayerInfoEnumerator(row.FriendInfoModel.PlayerCode));
}

// The row's player found again, then the profile popup; what the player did there is brought
// back into the shown tab when the popup goes.
engine::Steps FriendScreenPresenter::PlayerInfoEnumerator(std::string code) {
  std::optional<ResponseSupporterFind> answer;
  engine::Steps request = SupporterApiClient::RequestSupporterFindEnumerator(code, [&answer](const auto& r) { answer = r; });
  co_yield request;
  if (!answer || !answer->FoundPlayerInfo) co_return;
  engine::Ref<FriendScreenPresenter> self(this);
  OpenOtherPlayerInformation(*answer->FoundPlayerInfo, false,
                             [self](std::shared_ptr<FriendInformationModel> model, const std::string& playerCode) {
                               FriendScreenPresenter* s = self.get();
                               // Without a change made in the profile popup the lists are still
                               // right, and neither a redraw nor a request is needed.
                               if (!s || !model || !model->IsUpdate) return;
                               // The tab is read when the popup goes, so the change is applied to
                               // whatever tab is open at that time.
                               auto* m = s->FriendModel();
                               if (!m) return;
                               switch (m->FriendTabType.Value()) {
                                 case Tab::TabSearch: {
                                   auto at = FriendScreenRowOfCode(s->recommendUserData_, playerCode);
                                   if (at == s->recommendUserData_.end()) return;
                                   // Two outcomes matter to a recommended row: asked sets status 2
                                   // and the flag, back to a stranger sets 0 and clears it. For
                                   // example, a request sent and withdrawn in the popup ends at 0.
                                   // Other states leave the row untouched.
                                   const bool asked = model->FriendState == FriendState::FriendRequest;
                                   if (!asked && model->FriendState != FriendState::Other) return;
                                   at->FriendInfoModel.SetFriendStatus(asked ? 2 : 0);
                                   at->FriendInfoModel.SetFriendFriendRequestFlg(asked);
                                   if (auto* v = s->FriendView(); v && v->_list) v->_list->UpdateScrollViewData(*at);
                                   return;
                                 }
                                 // In the other two tabs a change may add or remove rows, so the
                                 // list is read from the server again instead of being patched.
                                 case Tab::TabApprovalPending: s->Start(s->PendingListEnumerator()); return;
                                 case Tab::TabList: s->Start(s->FriendListEnumerator()); return;
                               }
                             });
}

// Shows the news text and finishes when the popup's steps do. If the notice yields no text it ends
// at once, and the caller goes on to the trust popup.
engine::Steps FriendScreenPresenter::OpenFriendInformationPopup(SupporterNoticeInfo notice) {
  const std::string text = BuildFriendNoticeText(notice);
  if (text.empty()) co_return;
  Popups::SimplePopupSCommand popup;
  popup.Title = Localization::Get("FriendInformationPopupTitle");
  popup.Text = text;
  engine::Steps shown = popup.Execute(nullptr);
  co_yield shown;
}

engine::Steps FriendScreenPresenter::NoticeEnumerator() {
  // The first friend list may still be on its way.
  engine::WaitUntil listed{[this] { return running_ <= 1; }};
  co_yield listed;
  if (!supporterNoticeInfo_) co_return;
  // Copied because another read of the friend list may replace the stored notice while the first
  // popup is open.
  const SupporterNoticeInfo notice = *supporterNoticeInfo_;
  engine::Steps information = OpenFriendInformationPopup(notice);
  // Awaited, so the popup about full trust opens after the news popup and not on top of it.
  co_yield information;
  OpenTrustMaxPopup(notice.FriendlyMaxPlayerNameList.value_or(std::vector<std::string>{}), notice.FriendlyMaxCount, true);
}

// ---- templates

void RegisterFriendScreenTemplate() {
  using namespace PopupLayout;
  // Registered along with the cell, as a row makes its leader icon from this template when it is
  // initialized.
  RegisterFriendCharacterIconTemplate();
  // Builds a cell with two rows on the same spot, one for a player and one for the search, so that
  // one cell type serves the whole list. Which of them is seen is decided by the row's data.
  engine::Templates::Register(FriendListScrollViewCell::TemplateName, [] {
    engine::GameObject* root =
        MakeRect(FriendListScrollViewCell::TemplateName, nullptr, {}, {1000, FriendListCellData::NormalCellSize});
    // Laid out from the list's top edge downwards.
    root->rectTransform()->SetAnchorMin({0.5f, 1});
    root->rectTransform()->SetAnchorMax({0.5f, 1});
    root->rectTransform()->SetPivot({0.5f, 1});
    auto* cell = root->AddComponent<FriendListScrollViewCell>();
    cell->_scrollViewCellCommon = root->AddComponent<ScrollView::LudraScrollViewCellCommon>();
    cell->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    engine::Transform* r = root->transform();
    engine::GameObject* playerRow = MakeRect("PlayerRow", r, {}, {1000, 124});
    auto* pv = playerRow->AddComponent<FriendScrollListCellView>();
    cell->_listCellView = pv;
    engine::Transform* p = playerRow->transform();
    pv->_playerInfoButton = MakeButton("PlayerInfoButton", p, {-430, 0}, {110, 110});
    // The leader's icon lies on the player button, which takes the tap (the icon's own is off).
    engine::GameObject* iconRoot = MakeRect("CharacterIconRoot", pv->_playerInfoButton->transform(), {}, {110, 110});
    // Scales the icon from its design size to the button's 110. If INIT_SIZE were 220, the factor
    // would be 0.5.
    iconRoot->transform()->SetLocalScale({110.f / IconBase::INIT_SIZE, 110.f / IconBase::INIT_SIZE, 1});
    pv->_characterIconRoot = iconRoot->transform();
    pv->_achievementIcon = MakeRect("AchievementIcon", p, {-320, 35}, {60, 36})->AddComponent<LudraImageCustom>();
    pv->_nameText = MakeText("Name", p, {-200, 35}, {300, 36});
    pv->_lastLoginText = MakeText("LastLogin", p, {150, 35}, {300, 30});
    pv->_commentText = MakeText("Comment", p, {-100, -20}, {500, 40});
    pv->_trustGroup = MakeRect("TrustGroup", p, {-100, -50}, {400, 20})->rectTransform();
    // Lies under the trust group, so hiding the group for a player who is not a friend hides the
    // animation with it.
    pv->_trustUpSlider = MakeRect("TrustUpSlider", pv->_trustGroup.get(), {}, {400, 20})->rectTransform();
    pv->_trustUpImage = MakeRect("TrustUpImage", pv->_trustUpSlider.get(), {}, {400, 20})->AddComponent<engine::Image>();
    pv->_supportButton = MakeButton("FriendSupportButton", p, {400, 0}, {160, 70});
    // Shares its place with the support and friend request buttons. SetCellButtonActivity shows
    // one of the three at a time, so they do not cover each other.
    pv->_cancelGroup = MakeRect("CancelGroup", p, {400, 0}, {160, 70})->rectTransform();
    pv->_cancelButton = MakeButton("CancelButton", pv->_cancelGroup.get(), {}, {160, 70});
    // Approve and reject are shown together, so they get places of their own: 160 apart at a width
    // of 150, which leaves a gap of 10.
    pv->_approveButton = MakeButton("ApproveButton", p, {300, 0}, {150, 70});
    pv->_rejectButton = MakeButton("RejectButton", p, {460, 0}, {150, 70});
    pv->_friendRequestButton = MakeButton("FriendRequestButton", p, {400, 0}, {160, 70});
    cell->_guildRoot = MakeRect("Guild", p, {250, -30}, {200, 40})->rectTransform();
    cell->_guildEmblem = GuildEmblem::Build("GuildEmblem", cell->_guildRoot.get());
    engine::RectTransform* emblem = cell->_guildEmblem->gameObject()->rectTransform();
    emblem->SetAnchoredPosition({-120, 0});
    // The factor 40 / 150, about 0.27, brings an emblem of 150 units down to the 40 of the guild
    // line.
    emblem->SetLocalScale({40.f / 150.f, 40.f / 150.f, 1});
    cell->_guildNameText = MakeText("GuildName", cell->_guildRoot.get(), {}, {200, 40});
    // A sibling of the guild root and not its child, which is why SetupData switches the two
    // separately.
    cell->_guildLevelGroup = MakeRect("GuildLevel", p, {160, -50}, {80, 24})->rectTransform();
    cell->_guildLevelNumber = BuildImageNumberRow("Number", cell->_guildLevelGroup.get(), {}, {80, 24});
    engine::GameObject* searchRow = MakeRect("SearchRow", r, {}, {1000, 124});
    auto* sv = searchRow->AddComponent<FriendScrollSearchCellView>();
    cell->_searchCellView = sv;
    engine::Transform* s = searchRow->transform();
    sv->_ownCodeText = MakeText("OwnCode", s, {-300, 30}, {300, 40});
    sv->_copyButton = MakeButton("CopyButton", s, {-300, -30}, {160, 50});
    engine::GameObject* field = MakeRect("CodeInput", s, {100, 0}, {300, 60});
    // The field's picture is what a touch lands on: without one the field takes no tap.
    field->AddComponent<engine::Image>();
    auto* input = field->AddComponent<LudraAlphanumericInputField>();
    input->SetTextComponent(MakeText("Text", field->transform(), {}, {300, 60}));
    sv->_codeInput = input;
    sv->_searchButton = MakeButton("SearchButton", s, {400, 0}, {160, 70});
    return root;
  });

  // Kept as a string of its own and captured by value below, since the template function runs
  // later, after this function has returned.
  const std::string name(ScreenNameText(ScreenName::FriendScreen));
  engine::Templates::Register(name, [name] {
    FriendScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<FriendScreenPresenter>(name, view);
    // The order has to follow the values of TabCategory, because a button's index is cast to the
    // tab it opens.
    const char* tabNames[FriendScreenView::TabCount] = {"ListTab", "ApprovalPendingTab", "SearchTab"};
    // Places the buttons at -600, -380 and -160; with a width of 200 and a step of 220 there is a
    // gap of 20 between them.
    for (int32_t i = 0; i < FriendScreenView::TabCount; ++i)
      view->_tabButtons[i] = MakeButton(tabNames[i], root->transform(), {-600.0f + 220 * i, 420}, {200, 70});
    view->_friendCountGroup = MakeRect("FriendCount", root->transform(), {300, 420}, {300, 50})->rectTransform();
    view->_friendCountText = MakeText("Text", view->_friendCountGroup.get(), {}, {300, 50});
    view->_friendPointGroup = MakeRect("FriendPoint", root->transform(), {600, 420}, {300, 50})->rectTransform();
    view->_friendPointText = MakeText("Text", view->_friendPointGroup.get(), {}, {300, 50});
    view->_friendPointFlashImage = MakeRect("Flash", view->_friendPointGroup.get(), {}, {300, 50})->AddComponent<engine::Image>();
    view->_rewardText = MakeText("RewardText", view->_friendPointGroup.get(), {0, 40}, {200, 40});
    view->_bulkSupportButton = MakeButton("BulkSupportButton", root->transform(), {700, -420}, {240, 70});
    engine::GameObject* listObject = MakeRect("List", root->transform(), {0, 0}, {1000, 700});
    engine::GameObject* content = MakeRect("Content", listObject->transform(), {}, {1000, 0});
    // Anchored and pivoted at the top edge like the cells, so content and rows are both measured
    // downwards from the same line.
    content->rectTransform()->SetAnchorMin({0.5f, 1});
    content->rectTransform()->SetAnchorMax({0.5f, 1});
    content->rectTransform()->SetPivot({0.5f, 1});
    auto* list = listObject->AddComponent<FriendListScrollView>();
    list->SetContent(content->rectTransform());
    list->SetHorizontal(false);
    list->SetVertical(true);
    // The model cell is made from the template registered above, so that registration must be in
    // place before the screen is built. It sits under the content, where the rows belong.
    list->cellBase = engine::InstantiateTemplate(FriendListScrollViewCell::TemplateName, content->transform())
                         ->GetComponent<FriendListScrollViewCell>();
    list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
    list->_notListText = MakeText("NotListText", listObject->transform(), {}, {600, 60});
    list->_notListBackground = MakeRect("NotListBackground", listObject->transform(), {}, {800, 400})->rectTransform();
    view->_list = list;
    // The list's presenter shares the list's object and is given the list directly, as nothing in
    // this template looks it up later.
    view->_listPresenter = listObject->AddComponent<FriendListScrollViewPresenter>();
    view->_listPresenter->ScrollView = list;
    return root;
  });
}

}  // namespace Ludra
