/*
 * Builds and drives five quest list screens: daily, time, guerrilla, advent and key release. A
 * screen's model takes the chosen story from QuestStageStorageModel, ExtraQuestListBuilder turns
 * it into cell data, and the scroll view's Activate hands that data to the cells. A tapped cell
 * goes back to the presenter, which runs QuestConditionChecker::CheckQuestConfirm and, from its
 * callback, writes the chosen episode into the same storage before moving to the party select
 * screen. The quest or mission face is switched for the whole list: the daily and time presenters
 * push the new face themselves, while the other three subscribe to a reactive value in their
 * model. The templates registered at the end create the view objects that the presenters wire up
 * in OnInitialize.
 */
#include "client/features/quest/ui/rotation_quest_screens.h"

#include <algorithm>
#include <type_traits>

#include "client/core/log/localization.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/core/native/server_time_utility.h"
#include "client/protocol/clients/account_clients.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/shop_entry.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

// The background of a cell is asked for with this one difficulty, whatever the episode.
constexpr int32_t kNormalDifficulty = 1;
// Both colours keep alpha at 1, so a greyed cell gets darker but stays opaque.
const engine::Color kRotationCellActive{1, 1, 1, 1};
const engine::Color kRotationCellInactive{0.5f, 0.5f, 0.5f, 1};

// A part that was not made is skipped, so shared code may switch parts that some kinds of cell do
// not have.
template <class View>
void RotationCellShow(const engine::Ref<View>& view, bool active) {
  if (view) view->SetActiveSafe(active);
}

// The parts a cell lacks, made under its root and initialised.
template <class Cell>
void MakeRotationCellCommonParts(Cell& cell) {
  // Without a root of its own for the parts, the cell's own transform is the parent.
  engine::Transform* root = cell._questViewRoot ? cell._questViewRoot.get() : cell.transform();
  // Parts already present are kept, so a cell that comes with them does not get a second set.
  // QuestView is left out here because the daily cell has none; OnAwake makes it for the kinds
  // that use it.
  if (!cell.CommonView) cell.CommonView = QuestCellBadgeViewFactory::CreateCommonView(root);
  if (!cell.MaterialQuestView) cell.MaterialQuestView = QuestCellBadgeViewFactory::CreateMaterialQuestView(root);
  if (!cell.MissionView) cell.MissionView = QuestCellBadgeViewFactory::CreateMissionView(root);
}

// The listener holds a Ref and tests it at the tap, so a tap that arrives after the cell is gone
// does nothing. A raw pointer captured here would dangle in that case.
template <class Cell>
void HookRotationCellButton(Cell* cell) {
  if (!cell->_cellButton) return;
  engine::Ref<Cell> self(cell);
  cell->_cellButton->AddClickListener([self] {
    if (self) self->OnButtonClicked();
  });
}

// These overloads give the three episode types one name for their master data, which lets the
// templates below serve them alike. The result is a reference, so use it while the episode is
// alive.
const MasterRotationEventEpisodeModel& MasterOf(const RotationEventEpisodeInfoModel& e) {
  return e.MasterRotationEventEpisodeModel();
}
const MasterKeyEpisodeModel& MasterOf(const KeyEpisodeInfoModel& e) { return e.MasterKeyEpisodeModel(); }
const AdventEpisodeModel& MasterOf(const AdventEpisodeInfoModel& e) { return e.MasterAdvenrEpisodeModel(); }

// The common part: the reward icon (`got` greys it), the background and the information button.
template <class Episode>
void SetUpRotationCommonView(EpisodeScrollViewCellCommonView* view, const Episode& episode, bool got) {
  // Cells pass the raw pointer of their CommonView, which may be null; then there is nothing to
  // fill.
  if (!view) return;
  const auto& master = MasterOf(episode);
  view->SetIconInfo(master.EvaluationRewardType(), master.EvaluationRewardId(), master.EvaluationRewardCount(), got);
  view->SetBackgroundImage(episode.IsNoneBattleEpisode(), master.EvaluationRewardType(), kNormalDifficulty);
  view->SetInformation(episode.EpisodeId(), static_cast<int32_t>(episode.Type()), episode.IsNoneBattleEpisode());
}

// The master data holds the playable type as a plain integer, hence the cast of the enum value
// before comparing.
template <class Episode>
bool IsDailyOnce(const Episode& episode) {
  return MasterOf(episode).PlayableType() == static_cast<int32_t>(PlayerableType::DailyOnce);
}

// A once-a-day episode played today is grey and cannot be tapped. One not played today has no
// Complete status: its reward counts as got once every evaluation is cleared. The cell's tint
// covers every graphic: a tappable cell is whitened before the reward icon takes its got mark, a
// greyed one after it.
template <class Cell, class Episode>
void SetUpOnceADayCommonPart(Cell& cell, const Episode& episode) {
  // Both conditions are needed: an episode of another playable type that was challenged today
  // stays white and tappable.
  const bool playedToday = IsDailyOnce(episode) && episode.IsTodayChallenge();
  const auto flags = episode.EvaluationIdClearFlgList();
  // With flags {true, true, false} this is false, so the reward is not marked as got unless the
  // status is Complete. An empty list gives true, as std::all_of does for no elements.
  const bool allCleared = std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
  // Once a daily episode has been played today, the cleared flags no longer count and the status
  // alone decides.
  const bool got =
      episode.QuestStatus() == QuestStatus::Complete || (IsDailyOnce(episode) && !episode.IsTodayChallenge() && allCleared);
  // Whitening also undoes the grey that earlier data may have left on this cell.
  if (!playedToday) cell.SetCellColor(true);
  SetUpRotationCommonView(cell.CommonView.get(), episode, got);
  if (playedToday) cell.SetCellColor(false);
  // Set in both directions, so a cell that was locked for one episode becomes tappable again when
  // it is given another.
  if (cell._cellButton) cell._cellButton->SetInteractable(!playedToday);
}

// Every graphic of a cell white (active) or grey.
void TintRotationCell(engine::GameObject* cell, const std::vector<engine::Ref<engine::Graphic>>& extra, bool isActive) {
  const engine::Color color = isActive ? kRotationCellActive : kRotationCellInactive;
  // The argument true takes in inactive children as well, so a face that is hidden now already has
  // the right tint when it is shown later.
  for (engine::MaskableGraphic* g : cell->GetComponentsInChildren<engine::MaskableGraphic>(true)) g->SetColor(color);
  // The extra list reaches graphics the search above does not return. Its entries are Refs that
  // may be empty, so they are tested one by one.
  for (auto& g : extra)
    if (g) g->SetColor(color);
}

// The quest part as the time cells show it: the boss notice without drops, the material part
// with a drop unit or role type, the mission part in the mission view.
template <class Cell, class Episode>
void ShowTimedQuestParts(Cell& cell, const Episode& episode, bool isQuest) {
  // Exactly one of the three parts is shown: the mission part for a non-quest, otherwise the
  // material part or the boss notice depending on the drops. Just the shown part is filled; a
  // hidden one keeps its former contents until its turn comes.
  const auto& master = MasterOf(episode);
  // Zero means no drop of that sort, and one non-zero value is enough. Unit type 0 with role type
  // 3 gives true, so a quest then shows the material part with its reward icon.
  const bool hasDrops = master.DropUnitType() != 0 || master.DropRoleType() != 0;
  RotationCellShow(cell.QuestView, isQuest && !hasDrops);
  RotationCellShow(cell.MaterialQuestView, isQuest && hasDrops);
  RotationCellShow(cell.MissionView, !isQuest);
  if (isQuest && !hasDrops && cell.QuestView) {
    QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*cell.QuestView, episode);
  } else if (isQuest && hasDrops && cell.MaterialQuestView) {
    QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*cell.MaterialQuestView, episode);
    cell.MaterialQuestView->SetQuestRewardIcon(master.DropUnitType(), master.DropRoleType());
  } else if (!isQuest && cell.MissionView) {
    QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(*cell.MissionView, episode);
  }
}

// The guerrilla and advent cells' faces: the boss notice for a quest, the mission part for a
// mission, and the common part with its reward icon greyed once the episode is complete.
template <class Cell, class Episode>
void ShowQuestOrMissionFace(Cell& cell, const Episode& episode, bool isQuest, bool isMission) {
  // The two flags are separate, so data that is neither quest nor mission hides both parts and
  // still gets its common part. The material part is not touched here; the advent cell has it
  // hidden from OnAwake on.
  RotationCellShow(cell.QuestView, isQuest);
  RotationCellShow(cell.MissionView, isMission);
  if (isQuest && cell.QuestView) QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*cell.QuestView, episode);
  if (isMission && cell.MissionView) QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(*cell.MissionView, episode);
  SetUpRotationCommonView(cell.CommonView.get(), episode, episode.QuestStatus() == QuestStatus::Complete);
}

// The episode a cell's data shows; null for the list's empty entry.
const RotationEventEpisodeInfoModel* EpisodeOfRotationCell(const DailyQuestCellData& d) {
  // The overloads let the cell template read any kind's data under one name. The pointer is
  // borrowed from the data's shared pointer and must not be kept beyond it.
  return d.RotationEventEpisodeInfoModel.get();
}
const RotationEventEpisodeInfoModel* EpisodeOfRotationCell(const TimeQuestCellData& d) {
  return d.RotationEventEpisodeInfoModel.get();
}
const RotationEventEpisodeInfoModel* EpisodeOfRotationCell(const GuerrillaQuestCellData& d) {
  return d.RotationEventEpisodeInfoModel.get();
}
const AdventEpisodeInfoModel* EpisodeOfRotationCell(const AdventEpisodeCellModel& d) { return d.AdventEpisodeInfoModel.get(); }
const KeyEpisodeInfoModel* EpisodeOfRotationCell(const KeyEpisodeCellData& d) { return d.KeyEpisodeInfoModel.get(); }

// The vector comes in by value and is moved into the shared one, so a freshly built list reaches
// Activate without its cells being copied.
template <class Data>
std::shared_ptr<std::vector<Data>> RotationDataList(std::vector<Data> cells) {
  return std::make_shared<std::vector<Data>>(std::move(cells));
}

// Makes the scroll list and the template cell that its cells are cloned from. The caller must
// store the returned list in its view's ScrollView, since the presenters reach the list through
// that field.
template <class Cell, class List>
List* BuildRotationQuestList(engine::Transform* parent, const char* cellName) {
  using namespace PopupLayout;
  // Below the header's strip, whose buttons lie over whatever reaches up to it.
  engine::GameObject* listObject = MakeRect("EpisodeList", parent, {0, -70}, {900, 660});
  listObject->AddComponent<engine::Image>();
  // The cell is 860 wide in a list 900 wide, which leaves 40 units over.
  auto parts =
      ScrollView::BeginScrollListTemplate<Cell>(listObject, cellName, {860, QuestSelectConst::QuestEpisodeScrollViewCellHeight});
  // The cell's references are filled between the begin and end calls, so the template is complete
  // when EndScrollListTemplate receives it. They point at the template's own components; a clone
  // gets its own through RemapReferences.
  engine::GameObject* cellObject = parts.cell->gameObject();
  cellObject->AddComponent<engine::Image>();
  parts.cell->_cellButton = cellObject->AddComponent<LudraButton>();
  parts.cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  parts.cell->_questViewRoot = cellObject->transform();
  return ScrollView::EndScrollListTemplate<List>(parts, false);
}

// Makes what the five screens share: root, title and face button. The view comes back through the
// reference parameter, so callers start with a null pointer and may use it once this has returned.
// The list is added by the caller, as its cell type differs per screen.
template <class Presenter, class View>
engine::GameObject* BuildRotationQuestScreen(ScreenName screen, View*& view) {
  using namespace PopupLayout;
  // The root gets the same text under which the screen's template is registered.
  const std::string name(ScreenNameText(screen));
  engine::GameObject* root = BuildScreenTemplateRoot<Presenter>(name, view);
  view->_title = MakeText("Title", root->transform(), {0, 460}, {800, 50});
  engine::GameObject* change = MakeRect("CellViewChangeButton", root->transform(), {700, 400}, {200, 80});
  change->AddComponent<engine::Image>();
  view->CellViewChangeButton = change->AddComponent<LudraColorTintButton>();
  return root;
}

}  // namespace

// ---- cells ----

template <class Kind>
RotationQuestScrollViewCell<Kind>::RotationQuestScrollViewCell(const RotationQuestScrollViewCell& o)
    : Base(o), _cellButton(o._cellButton), _questViewRoot(o._questViewRoot), _colorObjects(o._colorObjects),
      MaterialQuestView(o.MaterialQuestView), QuestView(o.QuestView), MissionView(o.MissionView), CommonView(o.CommonView),
      _materialQuestTitleSize(o._materialQuestTitleSize), _questTitleSize(o._questTitleSize) {}

// The copy constructor copies the references as they are, so in a clone they still name the source
// cell's parts until they are remapped here. A new reference field has to be added in both places,
// or taps and updates on a clone would reach the template's objects. The title sizes are plain
// values and need no remapping.
template <class Kind>
void RotationQuestScrollViewCell<Kind>::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_cellButton);
  map.Remap(_questViewRoot);
  map.Remap(_colorObjects);
  map.Remap(MaterialQuestView);
  map.Remap(QuestView);
  map.Remap(MissionView);
  map.Remap(CommonView);
}

// Makes the parts that the kind needs. Guerrilla gets common, boss notice and mission; daily gets
// common, material and mission; time, key and advent get all four. SetupData depends on this
// split, so a change to a kind's parts must be made in both methods.
template <class Kind>
void RotationQuestScrollViewCell<Kind>::OnAwake() {
  Base::OnAwake();
  HookRotationCellButton(this);
  engine::Transform* root = _questViewRoot ? _questViewRoot.get() : this->transform();
  if constexpr (std::is_same_v<Kind, GuerrillaQuestKind>) {
    // The guerrilla face has no material part.
    if (!CommonView) CommonView = QuestCellBadgeViewFactory::CreateCommonView(root);
    if (!QuestView) QuestView = QuestCellBadgeViewFactory::CreateNotifyBossQuestView(root);
    if (!MissionView) MissionView = QuestCellBadgeViewFactory::CreateMissionView(root);
    return;
  }
  MakeRotationCellCommonParts(*this);
  // The daily cell stops here without a QuestView, because its quest face is drawn in the material
  // part.
  if constexpr (std::is_same_v<Kind, DailyQuestKind>) {
    if (MaterialQuestView) MaterialQuestView->SetTitleSize(_materialQuestTitleSize);
    return;
  }
  if (!QuestView) QuestView = QuestCellBadgeViewFactory::CreateNotifyBossQuestView(root);
  // The advent face is switched by ShowQuestOrMissionFace, which leaves the material part alone,
  // so that part is hidden here once. Time and key cells size the boss notice title instead.
  if constexpr (std::is_same_v<Kind, AdventQuestKind>) {
    if (MaterialQuestView) MaterialQuestView->SetTitleSize(_materialQuestTitleSize);
    RotationCellShow(MaterialQuestView, false);
  } else if (QuestView) {
    QuestView->SetTitleSize(_questTitleSize);
  }
}

// Returns 0 both before the cell has data and for the list's empty entry, so callers need no null
// check of their own.
template <class Kind>
int32_t RotationQuestScrollViewCell<Kind>::EpisodeId() const {
  const auto* episode = this->CellData ? EpisodeOfRotationCell(*this->CellData) : nullptr;
  return episode ? episode->EpisodeId() : 0;
}

// Fills the cell for one entry and picks the face by kind at compile time. It may run again on the
// same cell with other data, so the branches set visibility in both directions and do not rely on
// the earlier state.
template <class Kind>
void RotationQuestScrollViewCell<Kind>::SetupData(const Data& data) {
  Base::SetupData(data);
  const auto* found = EpisodeOfRotationCell(data);
  // For the empty entry the base has taken the data, but name, parts and colours stay as they
  // were.
  if (!found) return;
  const auto& episode = *found;
  // The object's name ends in the episode id, so a cell for episode 1203 can be found by the
  // prefix followed by 1203.
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(episode.EpisodeId()));
  const bool isQuest = data.Type == Data::ViewType::Quest;
  if constexpr (std::is_same_v<Kind, DailyQuestKind>) {
    const auto& master = episode.MasterRotationEventEpisodeModel();
    RotationCellShow(MaterialQuestView, isQuest);
    RotationCellShow(MissionView, !isQuest);
    if (isQuest && MaterialQuestView) {
      QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*MaterialQuestView, episode);
      MaterialQuestView->SetQuestRewardIcon(master.DropUnitType(), master.DropRoleType());
    } else if (!isQuest && MissionView) {
      QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(*MissionView, episode);
    }
    // The quest or mission part is filled first because this step may tint the whole cell, and
    // that tint then covers what was just put in.
    SetUpOnceADayCommonPart(*this, episode);
    // Set after the tint, which writes the colour of the cell's graphics and would replace a
    // colour given to them earlier.
    if (isQuest && MaterialQuestView) MaterialQuestView->SetQuestStatus(episode.QuestStatus());
  } else if constexpr (std::is_same_v<Kind, TimeQuestKind>) {
    // Time cells have no once-a-day lock: they are neither tinted nor made untappable here.
    ShowTimedQuestParts(*this, episode, isQuest);
    SetUpRotationCommonView(CommonView.get(), episode, episode.QuestStatus() == QuestStatus::Complete);
  } else if constexpr (std::is_same_v<Kind, KeyEpisodeKind>) {
    // Key cells join the two schemes: the time cell's choice of parts and the daily cell's
    // once-a-day lock.
    ShowTimedQuestParts(*this, episode, isQuest);
    SetUpOnceADayCommonPart(*this, episode);
  } else {
    // Guerrilla and advent come here. The mission type is tested by itself instead of being taken
    // as the opposite of quest.
    ShowQuestOrMissionFace(*this, episode, isQuest, data.Type == Data::ViewType::Mission);
  }
}

// Used by SetUpOnceADayCommonPart for daily and key cells, white when tappable and grey when
// played today. The advent variant refills _colorObjects on each call, while the others treat that
// list as an addition to the children they search.
template <class Kind>
void RotationQuestScrollViewCell<Kind>::SetCellColor(bool isActive) {
  if constexpr (std::is_same_v<Kind, AdventQuestKind>) {
    // The advent cell gathers its graphics anew each time.
    _colorObjects.clear();
    // This asks for Graphic, a wider type than the MaskableGraphic used by TintRotationCell. The
    // word template is required because the type of this depends on Kind.
    for (engine::Graphic* g : this->gameObject()->template GetComponentsInChildren<engine::Graphic>(true))
      _colorObjects.emplace_back(g);
    const engine::Color color = isActive ? kRotationCellActive : kRotationCellInactive;
    for (auto& g : _colorObjects)
      if (g) g->SetColor(color);
  } else {
    TintRotationCell(this->gameObject(), _colorObjects, isActive);
  }
}

// The member definitions live in this source file, so a kind used elsewhere must be instantiated
// here. A new kind without its line would fail at link time.
template class RotationQuestScrollViewCell<DailyQuestKind>;
template class RotationQuestScrollViewCell<TimeQuestKind>;
template class RotationQuestScrollViewCell<GuerrillaQuestKind>;
template class RotationQuestScrollViewCell<AdventQuestKind>;
template class RotationQuestScrollViewCell<KeyEpisodeKind>;

// ---- presenters ----

NavigatorTalkData ExtraQuestGuide::TalkData(bool withTransitionEnd) {
  // The screen position is looked up from the character id, and the balloon is passed empty.
  // Without withTransitionEnd the last motion set is a default one, so TransitionMotion is left
  // out.
  return NavigatorTalkData({CharacterId, 1, QuestConditionChecker::GetQuestSelectCharacterPosition(CharacterId)},
                           NavigatorMotionIdSet(WaitMotion.BodyMotionId, WaitMotion.EyeMotionId, WaitMotion.MouthMotionId, false),
                           CharacterBalloonData{}, withTransitionEnd ? TransitionMotion : CubismMotionSet{});
}

std::shared_ptr<HeaderSetting> RotationQuestScreenPresenterBase::GetHeaderSetting() const {
  const bool isMulti = QuestStageStorageModel::Instance().MultiQuestData().IsMulti;
  return HeaderSetting::CreateTitleAndBackButtonHeaderSetting(
      Localization::Get(isMulti ? kMultiQuestTitleKey : kSingleQuestTitleKey));
}

// The common way in for taps on daily, time and guerrilla cells. checkType is used for the
// condition check alone; the type stored for the next screen comes from ExtraStoryQuestType and
// may differ.
void RotationQuestScreenPresenterBase::StartEpisode(const std::shared_ptr<RotationEventEpisodeInfoModel>& episode,
                                                    QuestType checkType) {
  if (!episode) return;
  const auto& master = episode->MasterRotationEventEpisodeModel();
  // The confirmation may finish after this presenter is gone, so its callback tests a Ref. It also
  // holds the episode by shared pointer, which keeps it alive even if the cell has moved on to
  // other data.
  engine::Ref<RotationQuestScreenPresenterBase> self(this);
  QuestConditionChecker::CheckQuestConfirm(
      this, master.ActualConsumeStamina(),
      [self, episode] {
        if (self) self->TransitionToPartySelectScreen(episode);
      },
      checkType, episode->EpisodeId(), master.EnemyManageId(), episode->QuestStatus(), 0);
}

// Expects a non-null episode, which StartEpisode has checked. The storage is filled before the
// move, so the selection is in place when the party screen starts.
void RotationQuestScreenPresenterBase::TransitionToPartySelectScreen(
    const std::shared_ptr<RotationEventEpisodeInfoModel>& episode) {
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetSelectedEpidodeId(episode->EpisodeId());
  storage.SetQuestType(ExtraStoryQuestType());
  storage.SetMultiSoloType(static_cast<MultiSoloType>(episode->MasterRotationEventEpisodeModel().MultiSoloType()));
  storage.SetEpisodeInfoModelBase(episode);
  // Without a manager the selection stays in the storage but no screen change happens.
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
}

namespace {

// The list's cells of the kind, from the chosen story.
std::vector<DailyQuestCellData> RotationQuestCells(DailyQuestKind, const ExtraStoryInfoModel& story, bool isMulti) {
  // The first parameter serves to pick the overload: OnPrepareInEnumerator passes Kind{} and so
  // gets the cell type that fits its list.
  return ExtraQuestListBuilder::CreateDailyQuestScrollViewCellData(story, isMulti);
}
std::vector<TimeQuestCellData> RotationQuestCells(TimeQuestKind, const ExtraStoryInfoModel& story, bool isMulti) {
  return ExtraQuestListBuilder::CreateTimeQuestScrollViewCellData(story, isMulti);
}

// The daily title is the key's text; the time title names the story's first entry (no entry: the
// template's text stays).
void SetRotationQuestTitle(DailyQuestKind, engine::Text& title, const ExtraStoryInfoModel&) {
  title.SetText(Localization::Get(DailyQuestKind::kTitleKey));
}
void SetRotationQuestTitle(TimeQuestKind, engine::Text& title, const ExtraStoryInfoModel& story) {
  if (story.StoryIdList().empty()) return;
  // For story ids {7, 9} the title carries the name of story 7.
  const RotationEventStoryMasterModel master(story.StoryIdList().front());
  title.SetText(Localization::Format(TimeQuestKind::kTitleKey, master.Name()));
}

// The wiring of the screens whose model holds the face as a reactive value: the cells follow it,
// the change button flips it, and a cell's tap reaches the presenter.
template <class Model, class Presenter, class View>
void WireRotationQuestFaces(Presenter* presenter, View& view) {
  // Model() gives a general type, so the cast checks that the presenter has the expected model. If
  // it does not, nothing is wired, neither the button nor the cell taps.
  auto* model = dynamic_cast<Model*>(presenter->Model());
  if (!model) return;
  using Face = std::decay_t<decltype(model->ViewType.Value())>;
  engine::Ref<Presenter> self(presenter);
  // A press of the button changes the model's value, the change reaches this subscriber, and
  // OnCellViewChanged passes it to the list. The button itself does not touch the list, so a
  // change made elsewhere in the model updates the cells as well.
  model->ViewType
      .Subscribe([self](const Face& type) {
        if (self) self->OnCellViewChanged(type);
      })
      .AddTo(presenter);
  if (view.CellViewChangeButton)
    view.CellViewChangeButton->AddClickListener([self] {
      // The model is fetched anew at each press instead of being captured as a raw pointer, so it
      // is read only while the presenter is alive.
      if (!self) return;
      if (auto* m = dynamic_cast<Model*>(self->Model())) m->SwitchCellViewType();
    });
  // The generic lambda takes the cell type of whichever list it is assigned to, so one helper fits
  // the three screens.
  if (view.ScrollView)
    view.ScrollView->OnCellButtonClickedListener = [self](auto* cell) {
      if (self) self->OnCellButtonClicked(cell);
    };
}

}  // namespace

// The base steps come first, and view and model are read after them. A missing view ends the
// setup, while a missing model just leaves the template's title in place. The button is wired to
// the presenter directly, because this model's face is not observed through a subscription.
template <class Kind>
engine::Steps RotationQuestScreenPresenter<Kind>::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = KindView();
  auto* m = KindModel();
  if (!v) co_return;
  if (m && v->_title) SetRotationQuestTitle(Kind{}, *v->_title, m->ExtraStoryInfoModel());
  engine::Ref<RotationQuestScreenPresenter> self(this);
  if (v->CellViewChangeButton)
    v->CellViewChangeButton->AddClickListener([self] {
      if (self) self->OnCellViewChangeButtonClicked();
    });
  if (v->ScrollView)
    v->ScrollView->OnCellButtonClickedListener = [self](Cell* cell) {
      if (self) self->OnCellButtonClicked(cell);
    };
}

// The list is activated before the base steps, so its cells are set up by the time those steps
// run. The multi flag is read here, at each preparation, and decides which cells the builder
// returns.
template <class Kind>
engine::Steps RotationQuestScreenPresenter<Kind>::OnPrepareInEnumerator() {
  auto* m = KindModel();
  auto* v = KindView();
  if (m && v && v->ScrollView)
    v->ScrollView->Activate(RotationDataList(RotationQuestCells(Kind{}, m->ExtraStoryInfoModel(),
                                                                QuestStageStorageModel::Instance().MultiQuestData().IsMulti)),
                            0, false, true);
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

// The order matters: the model flips first and GetViewType then gives the new face. Read the other
// way round, the list would be sent the face it already shows.
template <class Kind>
void RotationQuestScreenPresenter<Kind>::OnCellViewChangeButtonClicked() {
  if (auto* m = KindModel()) {
    m->SwitchCellViewType();
    OnCellViewChanged(m->GetViewType());
  }
}

template <class Kind>
void RotationQuestScreenPresenter<Kind>::OnCellViewChanged(typename Kind::Data::ViewType viewType) {
  if (auto* v = KindView(); v && v->ScrollView) v->ScrollView->ChangeCellViewType(viewType);
}

// A cell without data is ignored here, and an empty entry's null episode is ignored by
// StartEpisode.
template <class Kind>
void RotationQuestScreenPresenter<Kind>::OnCellButtonClicked(Cell* cell) {
  if (cell && cell->CellData) StartEpisode(cell->CellData->RotationEventEpisodeInfoModel, Kind::kQuestType);
}

// The story's own quest type is preferred; the kind's constant stands in when there is no model.
template <class Kind>
QuestType RotationQuestScreenPresenter<Kind>::ExtraStoryQuestType() const {
  auto* m = KindModel();
  return m ? static_cast<QuestType>(m->ExtraStoryInfoModel().QuestType()) : Kind::kQuestType;
}

// As with the cells, the definitions are in this file, so both kinds are instantiated here.
template class RotationQuestScreenPresenter<DailyQuestKind>;
template class RotationQuestScreenPresenter<TimeQuestKind>;

// ---- guerrilla screen ----

GuerrillaQuestScreenModel::GuerrillaQuestScreenModel() {
  // The story is read once, at construction, so it must be in the storage before this model is
  // made. It may be null, and the presenter's methods test for that.
  ExtraStoryInfoModel.SetValue(QuestStageStorageModel::Instance().ExtraStoryInfoModel());
}

// The else is essential: as two separate tests, Quest would become Mission and at once Quest
// again. A value that is neither of the two stays unchanged.
void GuerrillaQuestScreenModel::SwitchCellViewType() {
  using Type = GuerrillaQuestCellData::ViewType;
  if (ViewType.Value() == Type::Quest)
    ViewType.SetValue(Type::Mission);
  else if (ViewType.Value() == Type::Mission)
    ViewType.SetValue(Type::Quest);
}

// The parameter type is written with its namespace, since ExtraStoryInfoModel is also used as a
// member name in these classes. A story without ids is looked up under id 0.
void GuerrillaQuestScreenView::SetFirstShowBalloonText(const Ludra::ExtraStoryInfoModel& story) {
  const auto& ids = story.StoryIdList();
  FirstShowBalloonText = RotationEventStoryMasterModel(ids.empty() ? 0 : ids.front()).Serif();
}

// The returned function captures nothing, so it can be called even after the presenter is gone.
std::function<void()> GuerrillaQuestScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::GuerrillaQuest)); };
}

engine::Steps GuerrillaQuestScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = GuerrillaView();
  auto* m = GuerrillaModel();
  if (!v || !m) co_return;
  WireRotationQuestFaces<GuerrillaQuestScreenModel>(this, *v);
  engine::Ref<GuerrillaQuestScreenPresenter> self(this);
  // The balloon text follows the story held in the model. A null story is skipped and leaves the
  // former text, and the view is fetched again on each change.
  m->ExtraStoryInfoModel
      .Subscribe([self](const std::shared_ptr<Ludra::ExtraStoryInfoModel>& story) {
        if (self && story && self->GuerrillaView()) self->GuerrillaView()->SetFirstShowBalloonText(*story);
      })
      .AddTo(this);
}

engine::Steps GuerrillaQuestScreenPresenter::OnPrepareInEnumerator() {
  auto* m = GuerrillaModel();
  auto* v = GuerrillaView();
  if (m && v && v->ScrollView) {
    // The local shared pointer keeps the story alive while the cells are built. With no story the
    // list is still activated, from a default story, so it does not keep the cells of an earlier
    // preparation.
    const auto story = m->ExtraStoryInfoModel.Value();
    v->ScrollView->Activate(
        RotationDataList(ExtraQuestListBuilder::CreateGuerrillaQuestScrollViewCellData(
            story ? *story : Ludra::ExtraStoryInfoModel{}, QuestStageStorageModel::Instance().MultiQuestData().IsMulti)),
        0, false, true);
    // The cells take the face chosen so far.
    OnCellViewChanged(m->ViewType.Value());
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

// The tutorial starts after the base's move-end steps, when the screen's own transition work is
// done.
engine::Steps GuerrillaQuestScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::GuerrillaQuest));
}

// Reached in two ways, from the model's subscription and from OnPrepareInEnumerator, so it must
// stand being given the face the list already shows.
void GuerrillaQuestScreenPresenter::OnCellViewChanged(GuerrillaQuestCellData::ViewType viewType) {
  if (auto* v = GuerrillaView(); v && v->ScrollView) v->ScrollView->ChangeCellViewType(viewType);
}

void GuerrillaQuestScreenPresenter::OnCellButtonClicked(GuerrillaQuestScrollViewCell* cell) {
  if (cell && cell->CellData) StartEpisode(cell->CellData->RotationEventEpisodeInfoModel, QuestType::Guerrilla);
}

// Both a missing model and a missing story fall back to Guerrilla.
QuestType GuerrillaQuestScreenPresenter::ExtraStoryQuestType() const {
  auto* m = GuerrillaModel();
  const auto story = m ? m->ExtraStoryInfoModel.Value() : nullptr;
  return story ? static_cast<QuestType>(story->QuestType()) : QuestType::Guerrilla;
}

// ---- advent screen ----

AdventScreenModel::AdventScreenModel() {
  // Read once at construction, so the advent story has to be stored before the screen's model is
  // created; null is possible.
  AdventStoryInfoModel.SetValue(QuestStageStorageModel::Instance().AdventStoryInfoModel());
}

// Flips between the two faces through one else-if chain, so a single call makes at most one change
// and subscribers see one new value.
void AdventScreenModel::SwitchCellViewType() {
  using Type = AdventEpisodeCellModel::ViewType;
  if (ViewType.Value() == Type::Quest)
    ViewType.SetValue(Type::Mission);
  else if (ViewType.Value() == Type::Mission)
    ViewType.SetValue(Type::Quest);
}

void AdventScreenView::Initialize() {
  if (_title) _title->SetText(Localization::Get(kTitleKey));
}

// An empty action is not hooked up, because calling an empty std::function throws at the tap.
void AdventScreenView::SetOnExchangeButton(std::function<void()> action) {
  if (_exchangeButton && action) _exchangeButton->AddClickListener(std::move(action));
}

// The single-quest title is used without looking at the multi flag, in line with
// TransitionToPartySelectScreen, which stores Solo for advent episodes.
std::shared_ptr<HeaderSetting> AdventScreenPresenter::GetHeaderSetting() const {
  return HeaderSetting::CreateTitleAndBackButtonHeaderSetting(Localization::Get(kSingleQuestTitleKey));
}

std::function<void()> AdventScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::Advent)); };
}

// View and model are both required here; without either, neither title, cells nor exchange button
// are set up.
engine::Steps AdventScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = AdventView();
  auto* m = AdventModel();
  if (!v || !m) co_return;
  v->Initialize();
  WireRotationQuestFaces<AdventScreenModel>(this, *v);
  engine::Ref<AdventScreenPresenter> self(this);
  v->SetOnExchangeButton([self] {
    if (self) self->OnExchangeButtonClicked();
  });
}

engine::Steps AdventScreenPresenter::OnPrepareInEnumerator() {
  auto* m = AdventModel();
  auto* v = AdventView();
  if (m && v && v->ScrollView) {
    // A missing story gives a default one, so the list is activated in either case. The face held
    // in the model is then applied again, as Activate has brought in new cell data.
    const auto story = m->AdventStoryInfoModel.Value();
    v->ScrollView->Activate(RotationDataList(ExtraQuestListBuilder::CreateExtraQuestAdventEpisodeScrollViewCellData(
                                story ? *story : Ludra::AdventStoryInfoModel{})),
                            0, false, true);
    OnCellViewChanged(m->ViewType.Value());
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

// Here the tutorial call comes before the base's move-in steps, unlike the guerrilla screen, which
// waits for the end of the move.
engine::Steps AdventScreenPresenter::OnMoveInEnumerator() {
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::Advent));
  engine::Steps base = LudraScreenPresenter::OnMoveInEnumerator();
  co_yield base;
}

void AdventScreenPresenter::OnCellViewChanged(AdventEpisodeCellModel::ViewType viewType) {
  if (auto* v = AdventView(); v && v->ScrollView) v->ScrollView->ChangeCellViewType(viewType);
}

// The episode is tested here as well as the cell, because its master data is read straight away
// for the check.
void AdventScreenPresenter::OnCellButtonClicked(AdventQuestScrollViewCell* cell) {
  if (!cell || !cell->CellData || !cell->CellData->AdventEpisodeInfoModel) return;
  // A shared copy, so the confirmation callback keeps this episode even if the cell is given other
  // data meanwhile.
  const auto episode = cell->CellData->AdventEpisodeInfoModel;
  const auto& master = episode->MasterAdvenrEpisodeModel();
  engine::Ref<AdventScreenPresenter> self(this);
  // The advent's episodes are checked as daily quests.
  QuestConditionChecker::CheckQuestConfirm(
      this, master.ActualConsumeStamina(),
      [self, episode] {
        if (self) self->TransitionToPartySelectScreen(episode);
      },
      QuestType::Daily, episode->EpisodeId(), master.EnemyManageId(), episode->QuestStatus(), 0);
}

// Called from the confirmation callback with a non-null episode. The type stored is that of the
// story, not the Daily used for the check.
void AdventScreenPresenter::TransitionToPartySelectScreen(const std::shared_ptr<AdventEpisodeInfoModel>& episode) {
  auto* m = AdventModel();
  const auto story = m ? m->AdventStoryInfoModel.Value() : nullptr;
  // The story's end time goes into the local save data before the move, with 0 when there is no
  // story. The change is made in memory first, and SaveLocalData then stores it.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(story ? story->EndTime() : 0);
  LudraLocalSaveManager::SaveLocalData();
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetSelectedEpidodeId(episode->EpisodeId());
  storage.SetQuestType(ExtraStoryQuestType());
  // Fixed to Solo, where the rotation and key screens take the value from the episode's master
  // data.
  storage.SetMultiSoloType(MultiSoloType::Solo);
  storage.SetEpisodeInfoModelBase(episode);
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
}

void AdventScreenPresenter::OnExchangeButtonClicked() {
  auto* m = AdventModel();
  const auto story = m ? m->AdventStoryInfoModel.Value() : nullptr;
  // The id is copied out now and captured as a number, so the callback below needs neither this
  // presenter nor the story when it runs.
  const int32_t adventId = story ? story->AdventId() : 0;
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  manager->MoveScreen(
      ScreenName::CommonShopScreen,
      {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [adventId](ScreenPresenterBase* shop) {
         if (!shop) return;
         // The tab is set before the cast, so it is applied to a shop presenter of any type. An
         // empty hook is skipped.
         if (auto& set = NewFooterPresenter::Services().shopTargetTab) set(shop, ScreenName::ExchangeTopScreen);
         auto* screen = dynamic_cast<LudraScreenPresenter*>(shop);
         // A shop that is not a LudraScreenPresenter keeps the chosen tab but gets no background
         // and no advent id.
         if (!screen) return;
         screen->SetBackgroundPath(ResourcePathUtility::GetBackgroundImagePath(AdventScreenPresenter::kExchangeBackgroundId));
         // The exchange tab lists this advent's exchanges.
         auto from = std::make_shared<ExchangeTopScreenModel>();
         // The id has to be set before the next step, which moves the model away and leaves this
         // pointer null.
         from->SetAdventId(adventId);
         if (auto& hand = ShopEntryServices::Get().shopContext) hand(shop, std::move(from));
       }});
}

QuestType AdventScreenPresenter::ExtraStoryQuestType() const {
  auto* m = AdventModel();
  const auto story = m ? m->AdventStoryInfoModel.Value() : nullptr;
  return story ? static_cast<QuestType>(story->QuestType()) : QuestType::Advent;
}

// ---- key release episode screen ----

ExtraQuestReleaseEpisodeScreenModel::ExtraQuestReleaseEpisodeScreenModel() {
  // The model keeps its own copy of the story, so replacing the stored one later does not alter
  // this screen. Without a stored story keyStory_ stays as default-constructed.
  if (auto story = QuestStageStorageModel::Instance().KeyStoryInfoModel()) keyStory_ = *story;
}

// Whatever is not Quest turns into Quest, so a third value would be brought back to the quest
// face. The guerrilla and advent models leave such a value alone.
void ExtraQuestReleaseEpisodeScreenModel::SwitchCellViewType() {
  ViewType.SetValue(ViewType.Value() == KeyEpisodeCellData::ViewType::Quest ? KeyEpisodeCellData::ViewType::Mission
                                                                            : KeyEpisodeCellData::ViewType::Quest);
}

void ExtraQuestReleaseEpisodeScreenView::SetTitleText(const std::string& text) {
  if (TitleText) TitleText->SetText(text);
}

// Negative time is raised to 0 first, so an expired story shows 0 and 0. For example 125 seconds
// gives 2 minutes and 5 seconds, and 3725 gives 62 and 5, as minutes are not split into hours.
void ExtraQuestReleaseEpisodeScreenView::UpdateRemainTime(int64_t seconds) {
  const int64_t r = std::max<int64_t>(seconds, 0);
  if (RemainTimeText) RemainTimeText->SetText(Localization::Format(kRemainTimeKey, r / 60, r % 60));
}

// Used for the condition check as well as for the stored type, so on this screen the two agree.
QuestType ExtraQuestReleaseEpisodeScreenPresenter::ExtraStoryQuestType() const {
  auto* m = ReleaseModel();
  return m ? static_cast<QuestType>(m->KeyStoryInfoModel().QuestType()) : QuestType::KeyRelease;
}

engine::Steps ExtraQuestReleaseEpisodeScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = ReleaseView();
  auto* m = ReleaseModel();
  if (!v || !m) co_return;
  // The end time is saved as the screen opens, where the advent screen does it on the way to party
  // selection. It comes after the test above, since it needs the model.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(m->KeyStoryInfoModel().EndTime());
  LudraLocalSaveManager::SaveLocalData();
  WireRotationQuestFaces<ExtraQuestReleaseEpisodeScreenModel>(this, *v);
}

engine::Steps ExtraQuestReleaseEpisodeScreenPresenter::OnPrepareInEnumerator() {
  // The flag is read once, before any waiting, so the maintenance check and the list are based on
  // the same value.
  const bool isMulti = QuestStageStorageModel::Instance().MultiQuestData().IsMulti;
  if (isMulti) {
    // For multi play the maintenance check runs to its end before the list is filled. In single
    // play this step is left out.
    engine::Steps maintenance = MaintenanceApiClient::RequestMaintenanceCheckEnumerator(MaintenanceType::Multi, nullptr);
    co_yield maintenance;
  }
  auto* m = ReleaseModel();
  auto* v = ReleaseView();
  if (m && v) {
    v->SetTitleText(m->KeyStoryInfoModel().MasterModel().Name());
    if (v->ScrollView)
      v->ScrollView->Activate(RotationDataList(ExtraQuestListBuilder::CreateExtraQuestReleaseEpisodeScrollViewCellData(
                                  m->KeyStoryInfoModel(), isMulti)),
                              0, false, true);
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

// Recomputes the remaining time on each update instead of counting down, so a pause causes no
// drift. The end time is widened to 64 bits before the subtraction: an end of 1000 at time 875
// gives 125, and a time past the end gives a negative number, which UpdateRemainTime clamps.
void ExtraQuestReleaseEpisodeScreenPresenter::Update() {
  auto* m = ReleaseModel();
  auto* v = ReleaseView();
  if (m && v) v->UpdateRemainTime(int64_t{m->KeyStoryInfoModel().EndTime()} - ServerTimeUtility::GetCurrentUnixTime());
}

void ExtraQuestReleaseEpisodeScreenPresenter::OnCellViewChanged(KeyEpisodeCellData::ViewType viewType) {
  if (auto* v = ReleaseView(); v && v->ScrollView) v->ScrollView->ChangeCellViewType(viewType);
}

void ExtraQuestReleaseEpisodeScreenPresenter::OnCellButtonClicked(ExtraQuestReleaseEpisodeScrollViewCell* cell) {
  if (!cell || !cell->CellData || !cell->CellData->KeyEpisodeInfoModel) return;
  auto episode = cell->CellData->KeyEpisodeInfoModel;
  const auto& master = episode->MasterKeyEpisodeModel();
  engine::Ref<ExtraQuestReleaseEpisodeScreenPresenter> self(this);
  // The stamina cost comes from the episode itself, while the other screens take it from the
  // master data.
  QuestConditionChecker::CheckQuestConfirm(
      this, episode->ActualConsumeStamina(),
      [self, episode] {
        if (self) self->TransitionToPartySelectScreen(episode);
      },
      ExtraStoryQuestType(), episode->EpisodeId(), master.EnemyManageId(), episode->QuestStatus(), 0);
}

// Follows the same order as the other screens: fill the storage, then move. The solo or multi type
// comes from the key episode's master data.
void ExtraQuestReleaseEpisodeScreenPresenter::TransitionToPartySelectScreen(const std::shared_ptr<KeyEpisodeInfoModel>& episode) {
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetSelectedEpidodeId(episode->EpisodeId());
  storage.SetQuestType(ExtraStoryQuestType());
  storage.SetMultiSoloType(static_cast<MultiSoloType>(episode->MasterKeyEpisodeModel().MultiSoloType()));
  storage.SetEpisodeInfoModelBase(episode);
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
}

// ---- templates ----

void RegisterRotationQuestScreenTemplates() {
  // The key is the screen's name text and the value a function that builds the screen. It captures
  // nothing, so it can be run whenever the template is asked for.
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::DailyQuestScreen)), [] {
    DailyQuestScreenView* view = nullptr;
    engine::GameObject* root = BuildRotationQuestScreen<DailyQuestScreenPresenter>(ScreenName::DailyQuestScreen, view);
    // The view pointer is null until BuildRotationQuestScreen has set it, so the list must be
    // stored after that call.
    view->ScrollView =
        BuildRotationQuestList<DailyQuestScrollViewCell, DailyQuestScrollView>(root->transform(), "DailyQuestCell");
    return root;
  });
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::TimeQuestScreen)), [] {
    TimeQuestScreenView* view = nullptr;
    engine::GameObject* root = BuildRotationQuestScreen<TimeQuestScreenPresenter>(ScreenName::TimeQuestScreen, view);
    view->ScrollView = BuildRotationQuestList<TimeQuestScrollViewCell, TimeQuestScrollView>(root->transform(), "TimeQuestCell");
    return root;
  });
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::GuerrillaQuestScreen)), [] {
    GuerrillaQuestScreenView* view = nullptr;
    engine::GameObject* root = BuildRotationQuestScreen<GuerrillaQuestScreenPresenter>(ScreenName::GuerrillaQuestScreen, view);
    view->ScrollView =
        BuildRotationQuestList<GuerrillaQuestScrollViewCell, GuerrillaQuestScrollView>(root->transform(), "GuerrillaQuestCell");
    return root;
  });
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::AdventScreen)), [] {
    AdventScreenView* view = nullptr;
    engine::GameObject* root = BuildRotationQuestScreen<AdventScreenPresenter>(ScreenName::AdventScreen, view);
    view->ScrollView =
        BuildRotationQuestList<AdventQuestScrollViewCell, AdventQuestScrollView>(root->transform(), "AdventQuestCell");
    // The button lies 100 units below CellViewChangeButton and has the same size; with a height of
    // 80 a gap of 20 remains between them.
    view->_exchangeButton = PopupLayout::MakeButton("ExchangeButton", root->transform(), {700, 300}, {200, 80});
    return root;
  });
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::ExtraQuestReleaseEpisodeScreen)), [] {
    ExtraQuestReleaseEpisodeScreenView* view = nullptr;
    engine::GameObject* root =
        BuildRotationQuestScreen<ExtraQuestReleaseEpisodeScreenPresenter>(ScreenName::ExtraQuestReleaseEpisodeScreen, view);
    // Both fields name the same label, so SetTitleText writes to the title made by the shared
    // builder and no second text is needed.
    view->TitleText = view->_title;
    // Placed 60 units below the title; this is the label that Update rewrites through
    // UpdateRemainTime.
    view->RemainTimeText = PopupLayout::MakeText("RemainTime", root->transform(), {0, 400}, {600, 40});
    view->ScrollView = BuildRotationQuestList<ExtraQuestReleaseEpisodeScrollViewCell, ExtraQuestReleaseEpisodeScrollView>(
        root->transform(), "KeyEpisodeCell");
    return root;
  });
}

}  // namespace Ludra
