/*
 * Turns the server's answer about the extra quests into three tabs of cells, draws each cell by
 * its quest type and sends a tap on to the matching screen. On entry the presenter fetches the
 * answer, `CreateExtraQuestTopLists` filters, splits and sorts it into the model, and choosing a
 * tab hands a copy of one list to the scroll view. Taps travel back from cell to list to presenter
 * through listeners. What the next screens need goes into `QuestStageStorageModel`, while read
 * marks and the limit time go into the local save. The storage's `IsMulti` flag switches the
 * screen between solo and co-op.
 */
#include "client/features/quest/ui/extra_quest_top_screen.h"

#include <algorithm>
#include <exception>
#include <set>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/quest/extra_quest_list_builder.h"
#include "client/features/quest/ui/rotation_quest_screens.h"
#include "client/protocol/clients/account_clients.h"
#include "client/protocol/clients/quest_api.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {

constexpr int32_t kCoopStoryType = 3;  // a limited event story of type Ex is played in co-op
constexpr const char* kKeyStoryStartLog = "ExtraQuestTop: a key story's start date is no time : ";

// The schedule of an entry of no listed event: ids and times 0, no name.
LimitedEventScheduleInfo EmptySchedule() {
  // The numbers are zeroed by hand, so the result does not depend on what the struct starts with.
  // Id 0 then stands for "no event" wherever the schedule is read.
  LimitedEventScheduleInfo s;
  s.LimitedEventId = s.QuestType = s.BgmNo = 0;
  s.StartTime = s.EndTime = s.ResultStartTime = s.ResultEndTime = 0;
  return s;
}

// A missing table and an empty one count alike: without a master row the advent cell is left out,
// whatever the server sent.
bool HasAdventStoryRow() {
  const auto rows = MasterAdventStoryAccessor::GetAllAdventStory();
  return rows && !rows->empty();
}

// The types named here go to the normal tab. Any other value, one unknown to this client included,
// ends up in the event tab.
bool IsNormalTabType(QuestType type) {
  return type == QuestType::Daily || type == QuestType::Guerrilla || type == QuestType::KeyRelease ||
         type == QuestType::Character;
}

// Both sides known and now within them (a side below 1 open); a date the master cannot read
// closes the window.
bool InMasterWindow(const std::optional<int32_t>& start, const std::optional<int32_t>& end) {
  // Both values are tested before either is read, so a missing date gives false and no access to
  // an empty optional.
  return start && end && ServerTimeUtility::CheckInTerm(*start, *end);
}

// Looks at the event's master rows, whatever the player has reached. It decides the co-op badge on
// a cell; whether the cell is listed in co-op at all is decided by the player's own episodes
// below.
bool HasCoopStory(const std::vector<MasterLimitedEventStory>& stories) {
  return std::any_of(stories.begin(), stories.end(),
                     [](const MasterLimitedEventStory& story) { return story.story_type == kCoopStoryType; });
}

// Whether the player's episodes of the event include a story played in co-op.
bool EventHasCoopStoryOfPlayer(int32_t limitedEventId) {
  // Several episodes can belong to one story. Collecting the ids in a set means each story is
  // looked up in the master once.
  std::set<int32_t> storyIds;
  for (const auto& episode : PlayerManager::PlayerModel().GetLimitedEventEpisodeInfoModelList())
    if (episode && episode->MasterLimitedEventStoryModel().LimitedEventId() == limitedEventId)
      storyIds.insert(episode->StoryId());
  return std::any_of(storyIds.begin(), storyIds.end(),
                     [](int32_t id) { return MasterLimitedEventStoryModel(id).StoryType() == kCoopStoryType; });
}

// The first key story whose start has come; a start that is no time is logged and not started.
std::shared_ptr<const MasterKeyStory> FirstStartedKeyStory() {
  // Takes the first match in table order and looks at the start date alone. One row is enough,
  // because the tab shows a single cell for the key stories together.
  const auto rows = KeyStoryMasterRepository::GetAllKeyStory();
  if (!rows) return nullptr;
  for (const MasterKeyStory& row : *rows) {
    // The try block sits inside the loop, so one unreadable date skips its own row and later rows
    // still get their turn.
    try {
      // The returned pointer shares ownership of the whole table while pointing at one row. The
      // row therefore stays valid for as long as a cell holds it.
      if (ServerTimeUtility::CheckOverCurrentTime(row.start_date)) return std::shared_ptr<const MasterKeyStory>(rows, &row);
    } catch (const std::exception&) {
      engine::Debug::LogError(std::string(kKeyStoryStartLog) + std::to_string(row.key_story_id));
    }
  }
  return nullptr;
}

// Orders by quest type alone, lower priority number first. The stable sort matters: entries of one
// type compare equal and so keep the order in which the server sent them.
void SortByDisplayPriority(std::vector<ExtraQuestTopCellData>& cells) {
  std::stable_sort(cells.begin(), cells.end(), [](const ExtraQuestTopCellData& a, const ExtraQuestTopCellData& b) {
    return ExtraQuestListBuilder::GetExtraQuestTopQuestDisplayPriority(a.GetQuestType()) <
           ExtraQuestListBuilder::GetExtraQuestTopQuestDisplayPriority(b.GetQuestType());
  });
}

// An object the template left out is skipped, so the callers need no check of their own.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Sets the mark both ways: an icon whose kind is missing from the list is switched off, so no
// selection from earlier data stays behind.
template <class Icon>
void SelectIcon(const engine::Ref<Icon>& icon, const std::vector<int32_t>& kinds, int32_t kind) {
  if (icon) icon->SetIsSelected(std::find(kinds.begin(), kinds.end(), kind) != kinds.end());
}

// Without the label its slot in the format gets an empty string. That form serves the fixed
// phrases, which are no remaining time.
std::string RemainPeriodText(const std::string& text, bool withLabel) {
  const std::string label = withLabel ? Localization::Get(ExtraQuestTopNormalCellView::kRemainLabelKey) : std::string();
  return Zel::Common::StringFormatUtility::Fmt(ExtraQuestTopNormalCellView::RemainPeriodTextFormat,
                                               {Zel::Common::FormatArg(label), Zel::Common::FormatArg(text)});
}

}  // namespace

// ---- cell data ----

ExtraQuestTopCellData::ExtraQuestTopCellData(LimitedEventScheduleInfo schedule, Ludra::ExtraStoryInfoModel extraStory,
                                             bool haventRead)
    : LimitedEventScheduleInfoModel(std::move(schedule)),
      ExtraStoryInfoModel(std::make_shared<Ludra::ExtraStoryInfoModel>(std::move(extraStory))), HaventRead(haventRead) {}

// `ExtraStoryInfoModel` stays null here and in the advent constructor. Code that reads a cell must
// allow for that; `GetQuestType` tells these two kinds by their own members instead.
ExtraQuestTopCellData::ExtraQuestTopCellData(std::shared_ptr<const Ludra::MasterKeyStory> keyStory)
    : LimitedEventScheduleInfoModel(EmptySchedule()), MasterKeyStory(std::move(keyStory)) {}

ExtraQuestTopCellData::ExtraQuestTopCellData(Ludra::AdventStoryInfo advent)
    : LimitedEventScheduleInfoModel(EmptySchedule()), AdventStoryInfo(std::move(advent)) {}

// Key story and advent are tested first because such cells carry no extra story to ask. A cell
// with none of the three, such as an empty one, yields type 0.
QuestType ExtraQuestTopCellData::GetQuestType() const {
  if (IsKeyStory()) return QuestType::KeyRelease;
  if (IsAdventStory()) return QuestType::Advent;
  return static_cast<QuestType>(ExtraStoryInfoModel ? ExtraStoryInfoModel->QuestType() : 0);
}

// ---- the tab lists ----

ExtraQuestTopLists CreateExtraQuestTopLists(const ResponseQuestExtraTop& response, bool isMulti) {
  // More than a conversion: it also writes the key stories, the advent record and the top time
  // into the shared storage and tidies the revival save. It should therefore run once per answer.
  ExtraQuestTopLists lists;
  // Events that are past their end but still in their result period wait here until the other
  // cells are sorted, so that they can be added at the bottom of their tab.
  std::vector<ExtraQuestTopCellData> eventResults, revivalResults;
  auto addByType = [&lists](ExtraQuestTopCellData cell) {
    (IsNormalTabType(cell.GetQuestType()) ? lists.NormalExtraQuestCellDataList : lists.EventQuestCellDataList)
        .push_back(std::move(cell));
  };
  auto& revivalSave = LudraLocalSaveManager::LocalData().RevivalEventSaveData;
  if (response.ExtraStoryInfoList) {
    for (const ExtraStoryInfo& entry : *response.ExtraStoryInfoList) {
      const auto type = static_cast<QuestType>(entry.QuestType);
      // Character quests are not offered in co-op.
      if (isMulti && type == QuestType::Character) continue;
      LimitedEventScheduleInfo schedule = EmptySchedule();
      // The first schedule with the entry's event id is taken. If none matches, the empty one
      // stays and later lookups run with event id 0.
      if (response.LimitedEventScheduleInfoList)
        for (const LimitedEventScheduleInfo& s : *response.LimitedEventScheduleInfoList)
          if (s.LimitedEventId == entry.EventId) {
            schedule = s;
            break;
          }
      // In co-op a marathon event is listed if the player holds an episode of one of its co-op
      // stories; having such stories in the master is not enough.
      if (isMulti && type == QuestType::Marathon && !EventHasCoopStoryOfPlayer(schedule.LimitedEventId)) continue;
      ExtraQuestTopCellData cell(schedule, ExtraStoryInfoModel(entry), false);
      // Both times at 0 mean no time limit, and the entry is listed without any check. One of them
      // at 0 is not enough: start 0 with end 500 still goes through the checks below.
      if (entry.StartTime == 0 && entry.EndTime == 0) {
        addByType(std::move(cell));
        continue;
      }
      // Types other than marathon follow the times the server sent with the entry. Outside them
      // the entry is dropped.
      if (type != QuestType::Marathon) {
        if (ServerTimeUtility::CheckInTerm(entry.StartTime, entry.EndTime)) addByType(std::move(cell));
        continue;
      }
      // A marathon event follows the master's dates, in two windows that meet at the end date.
      // With start 100, end 200 and result end 300, time 150 puts it among the running events, 250
      // among the results, and 350 drops it. Where both windows would match, the running one is
      // tested first and wins.
      const MasterLimitedEventModel event(schedule.LimitedEventId);
      if (RevivalAdventureMasterQuery::IsRevivalAdventure(schedule.LimitedEventId)) {
        // The clearing comes before the read check, so the check works on what is left in the save
        // afterwards.
        revivalSave.ClearValidData();
        const bool unread = revivalSave.CheckEventNotRead(schedule.LimitedEventId);
        if (unread) lists.HasUnreadRevivalEvent = true;
        cell.HaventRead = unread;
        // Once placed in a revival list, the loop moves on, so the event does not show up in the
        // event tab as well.
        if (InMasterWindow(event.StartDate(), event.EndDate())) {
          lists.RevivalEventCellDataList.push_back(std::move(cell));
          continue;
        }
        if (InMasterWindow(event.EndDate(), event.ResultEndDate())) {
          revivalResults.push_back(std::move(cell));
          continue;
        }
        cell.HaventRead = false;
      }
      if (InMasterWindow(event.StartDate(), event.EndDate()))
        addByType(std::move(cell));
      else if (InMasterWindow(event.EndDate(), event.ResultEndDate()))
        eventResults.push_back(std::move(cell));
    }
  }
  // The cell made below holds the master row of one story. The player's records of all the key
  // stories travel through the storage, where the following screens pick them up.
  auto& storage = QuestStageStorageModel::Instance();
  if (auto keyStory = FirstStartedKeyStory()) {
    std::vector<std::shared_ptr<KeyStoryInfoModel>> keyStories;
    if (response.KeyStoryInfoList)
      for (const KeyStoryInfo& info : *response.KeyStoryInfoList) keyStories.push_back(std::make_shared<KeyStoryInfoModel>(info));
    // Replaces the stored list even if the answer had no records, so none from an earlier answer
    // remain. If no key story has started, the stored list is left as it was.
    storage.SetKeyStoryInfoModelList(std::move(keyStories));
    lists.NormalExtraQuestCellDataList.emplace_back(std::move(keyStory));
  }
  // Needs a record from the server and a row in the master, and is left out in co-op. Further
  // records after the first are not used.
  if (response.AdventStoryInfoList && !response.AdventStoryInfoList->empty() && !isMulti && HasAdventStoryRow()) {
    const AdventStoryInfo& first = response.AdventStoryInfoList->front();
    storage.SetAdventStoryInfoModel(std::make_shared<AdventStoryInfoModel>(first));
    lists.EventQuestCellDataList.emplace_back(first);
  }
  // Kept for the requests that follow: the server refuses a key release whose top time is from the
  // day before.
  storage.SetExtraTopTime(response.ExtraTopTime);
  // The lists are sorted before the results are added. With the order reversed, a finished event
  // would be sorted in among the running ones of its type.
  SortByDisplayPriority(lists.EventQuestCellDataList);
  SortByDisplayPriority(lists.RevivalEventCellDataList);
  SortByDisplayPriority(lists.NormalExtraQuestCellDataList);
  for (auto& cell : eventResults) lists.EventQuestCellDataList.push_back(std::move(cell));
  for (auto& cell : revivalResults) lists.RevivalEventCellDataList.push_back(std::move(cell));
  return lists;
}

// ---- cell views ----

void ExtraQuestTopNormalCellView::RemapReferences(const engine::CloneMap& map) {
  // After a template is cloned these references still name the source's widgets; the map turns
  // them into the clone's own. A reference added to the class needs a line here too, or the clone
  // would change the template's widget.
  map.Remap(_eventTitleText);
  map.Remap(_remainPeriodText);
  map.Remap(_backgroundImage);
  map.Remap(_unitTypeIconGroup);
  map.Remap(_roleTypeIconGroup);
  map.Remap(_spiritIconView);
  map.Remap(_physicalIconView);
  map.Remap(_technicIconView);
  map.Remap(_positiveIconView);
  map.Remap(_negativeIconView);
  map.Remap(_attackRoleIconView);
  map.Remap(_tankRoleIconView);
  map.Remap(_enhanceRoleIconView);
  map.Remap(_healRoleIconView);
  map.Remap(Button);
  map.Remap(_questInfoRoot);
  map.Remap(_eventInfoTextObject);
  map.Remap(_newIconObject);
}

void ExtraQuestTopNormalCellView::SetEventTitleText(const std::string& text) {
  if (_eventTitleText) _eventTitleText->SetText(text);
}

void ExtraQuestTopNormalCellView::SetBackgroundImage(const std::string& path) {
  if (_backgroundImage) _backgroundImage->LoadAsset(path);
}

// Switches the text on before setting it, because other quest types hide it and one view may be
// given another type later.
void ExtraQuestTopNormalCellView::SetRemainPeriodText(const std::string& text, bool isRemainText) {
  SetRemainPeriodTextActive(true);
  if (_remainPeriodText) _remainPeriodText->SetText(RemainPeriodText(text, isRemainText));
}

void ExtraQuestTopNormalCellView::SetRemainPeriodTextActive(bool active) {
  if (_remainPeriodText) _remainPeriodText->gameObject()->SetActive(active);
}

// The root is the parent of both badges, so it has to be on for either to be seen. With neither
// wanted, the whole corner is hidden.
void ExtraQuestTopNormalCellView::SetQuestInfoRootActive(bool isMulti, bool isNew) {
  ShowObject(_eventInfoTextObject, isMulti);
  ShowObject(_newIconObject, isNew);
  ShowObject(_questInfoRoot, isMulti || isNew);
}

void ExtraQuestTopNormalCellView::SetUnitTypeIconGroupActive(bool active) { ShowObject(_unitTypeIconGroup, active); }

// The numbers are the master's unit types and do not follow the order of the fields: technic is 2
// and physical is 3. A list of 1 and 4 lights the spirit and negative icons and turns the other
// three off.
void ExtraQuestTopNormalCellView::SetUnitTypeIconIsSelected(const std::vector<int32_t>& unitTypes) {
  SelectIcon(_spiritIconView, unitTypes, 1);
  SelectIcon(_technicIconView, unitTypes, 2);
  SelectIcon(_physicalIconView, unitTypes, 3);
  SelectIcon(_negativeIconView, unitTypes, 4);
  SelectIcon(_positiveIconView, unitTypes, 5);
}

void ExtraQuestTopNormalCellView::SetRoleTypeIconGroupActive(bool active) { ShowObject(_roleTypeIconGroup, active); }

// Enhance is 2 and tank is 3 here, although the template places the tank icon before the enhance
// icon. Match by number, not by position.
void ExtraQuestTopNormalCellView::SetRoleTypeIconIsSelected(const std::vector<int32_t>& roleTypes) {
  SelectIcon(_attackRoleIconView, roleTypes, 1);
  SelectIcon(_enhanceRoleIconView, roleTypes, 2);
  SelectIcon(_tankRoleIconView, roleTypes, 3);
  SelectIcon(_healRoleIconView, roleTypes, 4);
}

void ExtraQuestTopNormalCellView::SetActive(bool active) { gameObject()->SetActive(active); }

// The same duty as in the normal view, for the smaller set of widgets this look has.
void ExtraQuestTopGuerrillaCellView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_eventTitleText);
  map.Remap(_remainPeriodText);
  map.Remap(_backgroundImage);
  map.Remap(Button);
  map.Remap(_questInfoRoot);
}

void ExtraQuestTopGuerrillaCellView::SetEventTitleText(const std::string& text) {
  if (_eventTitleText) _eventTitleText->SetText(text);
}

void ExtraQuestTopGuerrillaCellView::SetBackgroundImage(const std::string& path) {
  if (_backgroundImage) _backgroundImage->LoadAsset(path);
}

// This look has no fixed phrases, so the label is put in front of each text.
void ExtraQuestTopGuerrillaCellView::SetRemainPeriodText(const std::string& text) {
  SetRemainPeriodTextActive(true);
  if (_remainPeriodText) _remainPeriodText->SetText(RemainPeriodText(text, true));
}

void ExtraQuestTopGuerrillaCellView::SetRemainPeriodTextActive(bool active) {
  if (_remainPeriodText) _remainPeriodText->gameObject()->SetActive(active);
}

void ExtraQuestTopGuerrillaCellView::SetQuestInfoRootActive(bool active) { ShowObject(_questInfoRoot, active); }

void ExtraQuestTopGuerrillaCellView::SetActive(bool active) { gameObject()->SetActive(active); }

// ---- cell ----

ExtraQuestTopScrollViewCell::ExtraQuestTopScrollViewCell(const ExtraQuestTopScrollViewCell& o)
    : Base(o), _guerrillaCellView(o._guerrillaCellView), _normalCellView(o._normalCellView) {}

// The copy constructor takes over the two views as they are. This step points them at the clone's
// own, after the base has mapped its part.
void ExtraQuestTopScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_guerrillaCellView);
  map.Remap(_normalCellView);
}

// Both looks get the same handler. `SetupData` shows one of them at a time, so a tap reaches
// `OnButtonClicked` once whichever look is on.
void ExtraQuestTopScrollViewCell::OnAwake() {
  Base::OnAwake();
  // The listeners hold a checked reference instead of a bare `this`, so a click arriving after the
  // cell is destroyed does nothing.
  engine::Ref<ExtraQuestTopScrollViewCell> self(this);
  auto hook = [self](const engine::Ref<LudraButton>& button) {
    if (button)
      button->AddClickListener([self] {
        if (self) self->OnButtonClicked();
      });
  };
  if (_normalCellView) hook(_normalCellView->Button);
  if (_guerrillaCellView) hook(_guerrillaCellView->Button);
}

// Passes the cell itself; the receiver reads the data from it at the time of the tap.
void ExtraQuestTopScrollViewCell::OnButtonClicked() {
  if (OnCellButtonClickedListener) OnCellButtonClickedListener(this);
}

// Runs whenever the cell is given data, perhaps after showing another type. Each type therefore
// sets its texts and badges in full, and the lines after the switch set what depends on the type
// alone.
void ExtraQuestTopScrollViewCell::SetupData(const ExtraQuestTopCellData& data) {
  Base::SetupData(data);
  const QuestType type = data.GetQuestType();
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(static_cast<int32_t>(type)));
  ExtraQuestTopNormalCellView* normal = _normalCellView.get();
  // Stands in for a missing extra story, so the cases below can read times and story ids without a
  // null check. It has to outlive `story`, which may refer to it.
  const Ludra::ExtraStoryInfoModel empty;
  const Ludra::ExtraStoryInfoModel& story = data.ExtraStoryInfoModel ? *data.ExtraStoryInfoModel : empty;
  // A case whose view is missing breaks out instead of returning, so the closing lines still set
  // which look is visible.
  switch (type) {
    case QuestType::Character:
      if (!normal) break;
      normal->SetEventTitleText(Localization::Get("ExtraQuestTopCharacterQuestTitle"));
      normal->SetBackgroundImage(ResourcePathUtility::GetExtraQuestTopCharacterQuestTitleBackgroundPath());
      normal->SetRemainPeriodTextActive(false);
      normal->SetQuestInfoRootActive(false, false);
      break;
    case QuestType::Marathon:
      if (!normal) break;
      normal->SetEventTitleText(data.LimitedEventScheduleInfoModel.Name.value_or(""));
      normal->SetBackgroundImage(ResourcePathUtility::GetExtraQuestTopMarathonEventTitleBackgroundPath(
          data.LimitedEventScheduleInfoModel.LimitedEventId));
      // Also sets the badges, which is why this case has no badge call of its own, unlike its
      // neighbours.
      SetUpMarathonPeriod(data);
      break;
    case QuestType::KeyRelease:
      if (!normal) break;
      normal->SetEventTitleText(Localization::Get("ExtraQuestTopReleaseQuestTitle"));
      normal->SetBackgroundImage(ResourcePathUtility::GetExtraQuestTopReleaseQuestTitleBackgroundPath());
      normal->SetRemainPeriodTextActive(false);
      normal->SetQuestInfoRootActive(true, false);
      break;
    case QuestType::Advent:
      // The type was derived from the advent record, but the optional is still checked because the
      // lines below read the id and the end time from it.
      if (!normal || !data.AdventStoryInfo) break;
      normal->SetEventTitleText(Localization::Get("ExtraQuestTopAdventQuestTitle"));
      normal->SetBackgroundImage(
          ResourcePathUtility::GetExtraQuestTopAdventQuestTitleBackgroundPath(data.AdventStoryInfo->AdventId));
      normal->SetRemainPeriodText(ServerTimeUtility::GetRemainingTimeText(data.AdventStoryInfo->EndTime), true);
      normal->SetQuestInfoRootActive(false, false);
      break;
    // The drop icons follow the entry's first story; story id 0 is asked for when the list is
    // empty. The icon groups themselves are switched on after the switch.
    case QuestType::Daily: {
      if (!normal) break;
      normal->SetEventTitleText(Localization::Get("ExtraQuestTopDailyQuestTitle"));
      normal->SetBackgroundImage(ResourcePathUtility::GetExtraQuestTopDailyQuestTitleBackgroundPath());
      normal->SetRemainPeriodTextActive(false);
      normal->SetQuestInfoRootActive(true, false);
      const int32_t storyId = story.StoryIdList().empty() ? 0 : story.StoryIdList().front();
      normal->SetRoleTypeIconIsSelected(ExtraQuestListBuilder::GetRotationEventQuestDropRoleTypeList(storyId));
      normal->SetUnitTypeIconIsSelected(ExtraQuestListBuilder::GetRotationEventQuestDropUnitTypeList(storyId));
      break;
    }
    case QuestType::Time:
      if (!normal) break;
      normal->SetEventTitleText(Localization::Get("ExtraQuestTopTimeQuestTitle"));
      normal->SetBackgroundImage(ResourcePathUtility::GetExtraQuestTopTimeQuestTitleBackgroundPath());
      normal->SetRemainPeriodText(ServerTimeUtility::GetRemainingTimeText(story.EndTime()), true);
      normal->SetQuestInfoRootActive(true, false);
      break;
    case QuestType::Guerrilla:
      // The one type with its own look. It checks that view and not `normal`, so it also works in
      // a cell without the regular look.
      if (!_guerrillaCellView) break;
      _guerrillaCellView->SetEventTitleText(Localization::Get("GuerrillaQuestTitle"));
      _guerrillaCellView->SetBackgroundImage(ResourcePathUtility::GetExtraQuestTopGuerrillaQuestTitleBackgroundPath());
      _guerrillaCellView->SetRemainPeriodText(ServerTimeUtility::GetRemainingTimeText(story.EndTime()));
      _guerrillaCellView->SetQuestInfoRootActive(true);
      break;
    default: break;
  }
  // Exactly one look is on after this. Both are set each time, because the cell may have shown the
  // other one before.
  if (_guerrillaCellView) _guerrillaCellView->SetActive(type == QuestType::Guerrilla);
  if (normal) {
    normal->SetActive(type != QuestType::Guerrilla);
    // The groups belong to daily quests. They are switched off for the other types, so the icons
    // of an earlier daily cell do not stay visible.
    normal->SetUnitTypeIconGroupActive(type == QuestType::Daily);
    normal->SetRoleTypeIconGroupActive(type == QuestType::Daily);
  }
}

// Expects the normal view to exist: its caller has checked that, and the pointer is used here
// without a further test.
void ExtraQuestTopScrollViewCell::SetUpMarathonPeriod(const ExtraQuestTopCellData& data) {
  ExtraQuestTopNormalCellView* normal = _normalCellView.get();
  const LimitedEventScheduleInfo& schedule = data.LimitedEventScheduleInfoModel;
  const auto stories = LimitedEventMasterRepository::GetAllLimitedEventStoryList(schedule.LimitedEventId);
  // Without the master's stories the co-op badge cannot be decided. The method logs the event and
  // leaves both the badges and the period text as they were.
  if (!stories) {
    engine::Debug::LogError(std::string(kMissingStoriesLog) + std::to_string(schedule.LimitedEventId));
    return;
  }
  normal->SetQuestInfoRootActive(HasCoopStory(*stories), data.HaventRead);
  // The phases follow the server's schedule, not the master dates that chose the list. With start
  // 100, end 200, result start 250 and result end 300: at 150 the time left until 200 is shown, at
  // 220 the collecting phrase, and at 270 the result phrase. The middle phase needs an event with
  // a point ranking.
  if (ServerTimeUtility::CheckInTerm(schedule.StartTime, schedule.EndTime)) {
    normal->SetRemainPeriodText(ServerTimeUtility::GetRemainingTimeText(schedule.EndTime), true);
  } else if (ServerTimeUtility::CheckInTerm(schedule.EndTime, schedule.ResultStartTime) &&
             MasterLimitedEventModel(schedule.LimitedEventId).PointRankingFlg() != 0) {
    normal->SetRemainPeriodText(Localization::Get("ExtraQuestTopMarthonEventCollectPeriodText"), false);
  } else if (ServerTimeUtility::CheckInTerm(schedule.ResultStartTime, schedule.ResultEndTime)) {
    normal->SetRemainPeriodText(Localization::Get("ExtraQuestTopMarthonEventResultAnnouncePeriodText"), false);
  } else {
    // Reached outside the three phases, and also between end and result start for an event without
    // a ranking. The period text is not touched.
    engine::Debug::LogError(kOutOfPeriodLog);
  }
}

// ---- list ----

void ExtraQuestTopScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  // The base runs first, as the listeners below go onto the cells it has set up. They are assigned
  // again at each activation, which replaces the old ones and does not stack them.
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<ExtraQuestTopScrollView> self(this);
  for (ExtraQuestTopScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnCellButtonClickedListener = [self](ExtraQuestTopScrollViewCell* c) {
        // The list's own listener is looked up at the time of the tap, so the presenter may set it
        // before or after the cells exist.
        if (self) Zel::Common::ActionExtensions::SafeCall(self->OnCellButtonClickedListener, c);
      };
}

// Leaves out cells that are inactive or hold no data, then sorts by index, so the result follows
// the list whatever order `CellList` has.
std::vector<ExtraQuestTopScrollViewCell*> ExtraQuestTopScrollView::ShownCells() const {
  std::vector<ExtraQuestTopScrollViewCell*> cells;
  for (ExtraQuestTopScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData) cells.push_back(cell);
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return cells;
}

// ---- view ----

void ExtraQuestTopScreenView::ChangeTab(ExtraQuestType type) {
  // Remembered here because a tap on a cell stores this tab for the way back.
  CurrentTabType = type;
  const bool isEvent = type == ExtraQuestType::Event, isRevival = type == ExtraQuestType::Revival,
             isNormal = type == ExtraQuestType::Normal;
  // The button of the open tab is disabled and the other two enabled, so the open tab cannot be
  // chosen again. The sprites differ by place: left, middle and right.
  if (EventQuestTabButton) EventQuestTabButton->SetEnable(!isEvent);
  if (RevivalEventTabButton) RevivalEventTabButton->SetEnable(!isRevival);
  if (NormalExtraQuestTabButton) NormalExtraQuestTabButton->SetEnable(!isNormal);
  if (_eventQuestTabButtonImage) _eventQuestTabButtonImage->SetSpriteName(SpriteNameUtility::GetLeftTabButtonSpriteName(isEvent));
  if (_revivalEventTabButtonImage)
    _revivalEventTabButtonImage->SetSpriteName(SpriteNameUtility::GetMiddleTabButtonSpriteName(isRevival));
  if (_normalExtraQuestTabButtonImage)
    _normalExtraQuestTabButtonImage->SetSpriteName(SpriteNameUtility::GetRightTabButtonSpriteName(isNormal));
}

void ExtraQuestTopScreenView::SetTabsInteractable(size_t eventCount, size_t revivalEventCount) {
  // An empty event or revival tab cannot be opened by hand. The normal tab is left alone, as it is
  // the fallback when the other two are empty.
  if (EventQuestTabButton) EventQuestTabButton->SetInteractable(eventCount > 0);
  if (RevivalEventTabButton) RevivalEventTabButton->SetInteractable(revivalEventCount > 0);
}

void ExtraQuestTopScreenView::SetRevivalEventTabNewIconActive(bool active) { ShowObject(_revivalEventTabNewIconObject, active); }

// ---- presenter ----

std::shared_ptr<HeaderSetting> ExtraQuestTopScreenPresenter::GetHeaderSetting() const {
  const bool isMulti = QuestStageStorageModel::Instance().MultiQuestData().IsMulti;
  return HeaderSetting::CreateTitleAndBackButtonHeaderSetting(
      Localization::Get(isMulti ? kMultiQuestTitleKey : kSingleQuestTitleKey));
}

// Solo or co-op is settled when the handler is requested, not when the button is tapped. The
// handler carries just the number, so it does not need the presenter to be alive.
std::function<void()> ExtraQuestTopScreenPresenter::GetTutorialBtnClickedEvent() {
  const bool isMulti = QuestStageStorageModel::Instance().MultiQuestData().IsMulti;
  const auto number = isMulti ? PersonalTutorialNumber::MultiQuest : PersonalTutorialNumber::SingleQuest;
  return [number] { TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(number)); };
}

// The base step is awaited first, and the view is fetched after it. Without a view nothing is
// hooked up and the saved limit time stays as it was.
engine::Steps ExtraQuestTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = TopView();
  if (!v) co_return;
  engine::Ref<ExtraQuestTopScreenPresenter> self(this);
  // Ties a button to a member function through a checked reference, so a click that comes after
  // the presenter is gone has no effect.
  auto hook = [self](const engine::Ref<LudraColorTintButton>& button, void (ExtraQuestTopScreenPresenter::*handler)()) {
    if (button)
      button->AddClickListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  hook(v->QuestScheduleButton, &ExtraQuestTopScreenPresenter::OnQuestScheduleButtonClicked);
  hook(v->EventQuestTabButton, &ExtraQuestTopScreenPresenter::OnEventTabButtonClicked);
  hook(v->RevivalEventTabButton, &ExtraQuestTopScreenPresenter::OnRevivalTabButtonClicked);
  hook(v->NormalExtraQuestTabButton, &ExtraQuestTopScreenPresenter::OnNormalTabButtonClicked);
  if (v->ScrollView)
    v->ScrollView->OnCellButtonClickedListener = [self](ExtraQuestTopScrollViewCell* cell) {
      if (self) self->OnCellButtonClicked(cell);
    };
  // Clears the limit left by a quest opened earlier, as no quest is chosen on this screen yet. A
  // tap on a cell writes the new one. Saving right away keeps the reset through a restart.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(0);
  LudraLocalSaveManager::SaveLocalData();
  // Starts hidden; the answer can switch it on in `CreateScrollViewCellData`, which by itself does
  // not switch it off.
  v->SetRevivalEventTabNewIconActive(false);
}

// The steps depend on each other: co-op checks for maintenance before asking for the quests, the
// lists are built from the answer, and the first tab is chosen from the lists.
engine::Steps ExtraQuestTopScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  if (QuestStageStorageModel::Instance().MultiQuestData().IsMulti) {
    engine::Steps maintenance = MaintenanceApiClient::RequestMaintenanceCheckEnumerator(MaintenanceType::Multi, nullptr);
    co_yield maintenance;
  }
  // The answer outlives this step if the screen goes before it arrives.
  auto answer = std::make_shared<std::optional<ResponseQuestExtraTop>>();
  engine::Steps request =
      ExtraQuestApiClient::RequestExtraTopEnumerator([answer](const ResponseQuestExtraTop& r) { *answer = r; });
  co_yield request;
  // Model and view are fetched after the waits, as they may have gone in the meantime. If no
  // answer was stored, the lists stay empty and no tab is opened.
  auto* m = TopModel();
  auto* v = TopView();
  if (!*answer || !m || !v) co_return;
  // The answer is kept whole because the schedule button later needs its path.
  m->ResponseQuestExtraTop = **answer;
  CreateScrollViewCellData(**answer);
  ExtraQuestType first = ExtraQuestType::Normal;
  auto* manager = LudraTransitionScreenManager::Instance();
  // Coming back, the player returns to the tab that was open at the tap, even if its list is empty
  // by now. Otherwise the first tab with content wins, in the order event, revival, normal. If
  // events are empty and there are two revival events, revival opens.
  if (manager && manager->IsBackTransition()) {
    if (auto* shared = LudraScreenManager::Instance()) first = static_cast<ExtraQuestType>(shared->ExtraQuestTopScreenTabIndex);
  } else if (!m->EventQuestCellDataList.empty()) {
    first = ExtraQuestType::Event;
  } else if (!m->RevivalEventCellDataList.empty()) {
    first = ExtraQuestType::Revival;
  }
  // Calls the shared method and not the revival button's handler, so opening the screen on the
  // revival tab does not mark its events as read.
  OnTabButtonClicked(first);
  v->SetTabsInteractable(m->EventQuestCellDataList.size(), m->RevivalEventCellDataList.size());
}

std::optional<NavigatorTalkData> ExtraQuestTopScreenPresenter::GetCubismCharacterInitialParametor() {
  return ExtraQuestGuide::TalkData(true);
}

engine::Steps ExtraQuestTopScreenPresenter::OnInEnumerator() {
  // The character may be ready later than the screen. Its voice and motion need the presenter, so
  // the step waits for it before the base plays the entry.
  engine::WaitUntil character{[this] { return GetCubismCharacterManagePresenter() != nullptr; }};
  co_yield character;
  PlayCubismCharacterVoice(ExtraQuestGuide::TransitionMotion, ExtraQuestGuide::WaitMotion, VoiceDefine::SysemPrefix::Extra_Top,
                           ExtraTopInVoiceSuffix);
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

engine::Steps ExtraQuestTopScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // Shown by itself in solo play once the move has ended; in co-op the tutorial is reached through
  // the header's button.
  if (!QuestStageStorageModel::Instance().MultiQuestData().IsMulti)
    TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::SingleQuest));
}

// Replaces all three lists of the model by moving the new ones in. Nothing is drawn until a tab is
// activated.
void ExtraQuestTopScreenPresenter::CreateScrollViewCellData(const ResponseQuestExtraTop& response) {
  auto* m = TopModel();
  if (!m) return;
  ExtraQuestTopLists lists = CreateExtraQuestTopLists(response, QuestStageStorageModel::Instance().MultiQuestData().IsMulti);
  m->EventQuestCellDataList = std::move(lists.EventQuestCellDataList);
  m->RevivalEventCellDataList = std::move(lists.RevivalEventCellDataList);
  m->NormalExtraQuestCellDataList = std::move(lists.NormalExtraQuestCellDataList);
  if (lists.HasUnreadRevivalEvent)
    if (auto* v = TopView()) v->SetRevivalEventTabNewIconActive(true);
}

// The tab's look changes even without a model; filling the list needs the model and the scroll
// view. The buttons and the screen's first display both come through here.
void ExtraQuestTopScreenPresenter::OnTabButtonClicked(ExtraQuestType type) {
  auto* v = TopView();
  auto* m = TopModel();
  if (!v) return;
  v->ChangeTab(type);
  if (!m || !v->ScrollView) return;
  const std::vector<ExtraQuestTopCellData>* cells = type == ExtraQuestType::Event     ? &m->EventQuestCellDataList
                                                    : type == ExtraQuestType::Revival ? &m->RevivalEventCellDataList
                                                    : type == ExtraQuestType::Normal  ? &m->NormalExtraQuestCellDataList
                                                                                      : nullptr;
  // The scroll view gets its own copy, so later changes to the read marks in the model do not show
  // in the open list. They appear the next time the tab is activated.
  if (cells) v->ScrollView->Activate(std::make_shared<std::vector<ExtraQuestTopCellData>>(*cells), 0, false, true);
}

// Works out the marks again from the local save. It runs when another tab is opened, so revival
// cells keep their new mark during the visit that marks them read and lose it on the next.
void ExtraQuestTopScreenPresenter::RefreshRevivalReadMarks() {
  auto* m = TopModel();
  if (!m) return;
  const auto& save = LudraLocalSaveManager::LocalData().RevivalEventSaveData;
  bool anyUnread = false;
  for (auto& cell : m->RevivalEventCellDataList) {
    cell.HaventRead = save.CheckEventNotRead(cell.LimitedEventScheduleInfoModel.LimitedEventId);
    anyUnread = anyUnread || cell.HaventRead;
  }
  // Sets the tab's icon either way, so it goes out once no revival event in the list is unread.
  if (auto* v = TopView()) v->SetRevivalEventTabNewIconActive(anyUnread);
}

void ExtraQuestTopScreenPresenter::OnEventTabButtonClicked() {
  OnTabButtonClicked(ExtraQuestType::Event);
  RefreshRevivalReadMarks();
}

// The list is shown first, still with its new marks, and then its events are recorded as read.
// Reading the marks again is left to the other two tabs, so the icon on the tab also stays until
// one of them is opened.
void ExtraQuestTopScreenPresenter::OnRevivalTabButtonClicked() {
  OnTabButtonClicked(ExtraQuestType::Revival);
  auto* m = TopModel();
  if (!m) return;
  auto& save = LudraLocalSaveManager::LocalData().RevivalEventSaveData;
  // Opening the tab counts as reading each event in it, tapped or not. The end of the result
  // period is saved along with the id.
  for (const auto& cell : m->RevivalEventCellDataList)
    save.SaveEventInfo(cell.LimitedEventScheduleInfoModel.LimitedEventId, cell.LimitedEventScheduleInfoModel.ResultEndTime);
  LudraLocalSaveManager::SaveLocalData();
}

void ExtraQuestTopScreenPresenter::OnNormalTabButtonClicked() {
  OnTabButtonClicked(ExtraQuestType::Normal);
  RefreshRevivalReadMarks();
}

void ExtraQuestTopScreenPresenter::OnCellButtonClicked(ExtraQuestTopScrollViewCell* cell) {
  // A cell without data is ignored, so the method below can rely on having a record.
  if (cell && cell->CellData) OnCellButtonClicked(*cell->CellData);
}

void ExtraQuestTopScreenPresenter::OnCellButtonClicked(const ExtraQuestTopCellData& clicked) {
  // A copy: the move below may destroy the list and the cell that holds `clicked`.
  const ExtraQuestTopCellData cell = clicked;
  // For key stories and advent this stores null, which also removes the story of an earlier tap.
  QuestStageStorageModel::Instance().SetExtraStoryInfoModel(cell.ExtraStoryInfoModel);
  // Kept outside this screen because the move disposes of the presenter and its view.
  // `OnPrepareInEnumerator` reads it when the player comes back.
  if (auto* shared = LudraScreenManager::Instance())
    if (auto* v = TopView()) shared->ExtraQuestTopScreenTabIndex = static_cast<int>(v->CurrentTabType);
  auto move = [](ScreenName screen) {
    if (auto* manager = LudraTransitionScreenManager::Instance()) manager->MoveScreen(screen, {.dispose = true});
  };
  // A type without a case moves nowhere, though the tab and the limit time are still stored.
  switch (cell.GetQuestType()) {
    case QuestType::Character: move(ScreenName::CharacterQuestScreen); break;
    case QuestType::Daily: move(ScreenName::DailyQuestScreen); break;
    case QuestType::Time: move(ScreenName::TimeQuestScreen); break;
    case QuestType::Guerrilla: move(ScreenName::GuerrillaQuestScreen); break;
    // The one type that does not name its screen here: a coroutine works out where to go from the
    // event's id.
    case QuestType::Marathon: TransitionMarathonEventScreen(cell); break;
    case QuestType::KeyRelease: move(ScreenName::ExtraQuestReleaseScreen); break;
    case QuestType::Advent: move(ScreenName::AdventScreen); break;
    default: break;
  }
  // Runs after the move was requested and therefore reads the copy, not the clicked cell. Cells
  // without an extra story save 0, which means no limit.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(
      cell.ExtraStoryInfoModel ? cell.ExtraStoryInfoModel->EndTime() : 0);
  LudraLocalSaveManager::SaveLocalData();
}

void ExtraQuestTopScreenPresenter::OnQuestScheduleButtonClicked() {
  auto* m = TopModel();
  // The path is empty before the answer has arrived, and also when the server sent none. The popup
  // is still opened in both cases.
  const std::string path = m && m->ResponseQuestExtraTop ? m->ResponseQuestExtraTop->SchedulePath.value_or("") : "";
  const std::string title = Localization::Get(kScheduleTitleKey);
  const std::string url = Popups::ServiceUrlTable::ConvertToStaticWebViewUrl(path, "");
  // Title and address are captured by value and set before `Open`, so the page is known by the
  // time the popup appears. The result may be null, hence the check before opening.
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::WebViewPopup>(Popups::WebViewPopup::PrefabPath,
                                                                         [title, url](Popups::WebViewPopup* p) {
                                                                           p->SetTitle(title);
                                                                           p->SetUrl(url);
                                                                         });
  if (popup) popup->Open();
}

void ExtraQuestTopScreenPresenter::TransitionMarathonEventScreen(const ExtraQuestTopCellData& cell) {
  // Passes the event id by value, so the coroutine does not depend on the cell after this call.
  StartCoroutine(
      ExtraQuestListBuilder::TransitionMarathonEventTopEnumerator(cell.LimitedEventScheduleInfoModel.LimitedEventId, false));
}

// ---- template ----

namespace {

// Builds a 40 by 40 icon whose image sits on the same object. The icon has to be told about its
// image here, since adding the component alone does not connect the two.
template <class Icon>
engine::Ref<Icon> MakeTypeIcon(const std::string& name, engine::Transform* parent, float x) {
  engine::GameObject* object = PopupLayout::MakeRect(name, parent, {x, 0}, {40, 40});
  auto* icon = object->AddComponent<Icon>();
  icon->iconImage = object->AddComponent<LudraImageCustom>();
  return engine::Ref<Icon>(icon);
}

// Builds one model cell that holds both looks, each with its own button and texts. The references
// set here are the ones that `RemapReferences` turns over to each clone.
ExtraQuestTopScrollView* BuildExtraQuestTopList(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* listObject = MakeRect("ExtraQuestList", parent, {0, -60}, {1100, 760});
  listObject->AddComponent<engine::Image>();
  // The cell's height comes from the list's own constant, so the template and the scroll
  // calculation use the same value.
  auto parts = ScrollView::BeginScrollListTemplate<ExtraQuestTopScrollViewCell>(listObject, "ExtraQuestCell",
                                                                                {1060, ExtraQuestTopScrollView::kCellSize});
  engine::GameObject* cellObject = parts.cell->gameObject();
  // the regular look
  engine::GameObject* normalObject = MakeRect("NormalCellView", cellObject->transform(), {}, {1060, 190});
  auto* normal = normalObject->AddComponent<ExtraQuestTopNormalCellView>();
  normal->_backgroundImage = normalObject->AddComponent<LudraImageCustom>();
  // The button shares its object with the background image, so the tappable area is the whole look
  // and not a small part of it.
  normal->Button = normalObject->AddComponent<LudraButton>();
  normal->_eventTitleText = MakeText("EventTitle", normalObject->transform(), {-100, 40}, {700, 50});
  normal->_remainPeriodText = MakeText("RemainPeriod", normalObject->transform(), {-100, -40}, {700, 40});
  // From left to right the icons stand in the order of their type numbers 1 to 5, 50 units apart
  // and centred on the group.
  engine::GameObject* unitGroup = MakeRect("UnitTypeIconGroup", normalObject->transform(), {380, 40}, {260, 40});
  normal->_unitTypeIconGroup = unitGroup;
  normal->_spiritIconView = MakeTypeIcon<UnitTypeIconView>("SpiritIcon", unitGroup->transform(), -100);
  normal->_technicIconView = MakeTypeIcon<UnitTypeIconView>("TechnicIcon", unitGroup->transform(), -50);
  normal->_physicalIconView = MakeTypeIcon<UnitTypeIconView>("PhysicalIcon", unitGroup->transform(), 0);
  normal->_negativeIconView = MakeTypeIcon<UnitTypeIconView>("NegativeIcon", unitGroup->transform(), 50);
  normal->_positiveIconView = MakeTypeIcon<UnitTypeIconView>("PositiveIcon", unitGroup->transform(), 100);
  // Four icons, 50 units apart from -75 to 75. Tank stands second although its number is 3, so
  // position and role number differ in this row.
  engine::GameObject* roleGroup = MakeRect("RoleTypeIconGroup", normalObject->transform(), {380, -20}, {220, 40});
  normal->_roleTypeIconGroup = roleGroup;
  normal->_attackRoleIconView = MakeTypeIcon<RoleIconView>("AttackRoleIcon", roleGroup->transform(), -75);
  normal->_tankRoleIconView = MakeTypeIcon<RoleIconView>("TankRoleIcon", roleGroup->transform(), -25);
  normal->_enhanceRoleIconView = MakeTypeIcon<RoleIconView>("EnhanceRoleIcon", roleGroup->transform(), 25);
  normal->_healRoleIconView = MakeTypeIcon<RoleIconView>("HealRoleIcon", roleGroup->transform(), 75);
  // The co-op text and the new mark are children of this object, so hiding it hides both at once.
  engine::GameObject* info = MakeRect("QuestInfoRoot", normalObject->transform(), {-420, 70}, {200, 40});
  normal->_questInfoRoot = info;
  normal->_eventInfoTextObject = MakeText("MultiText", info->transform(), {-50, 0}, {100, 40})->gameObject();
  normal->_newIconObject = MakeRect("NewIcon", info->transform(), {50, 0}, {60, 40});
  parts.cell->_normalCellView = normal;
  // the guerrilla look
  engine::GameObject* guerrillaObject = MakeRect("GuerrillaCellView", cellObject->transform(), {}, {1060, 190});
  // Same size and place as the regular look, so the two would overlap if both were active.
  // `SetupData` makes sure that one of them is off.
  auto* guerrilla = guerrillaObject->AddComponent<ExtraQuestTopGuerrillaCellView>();
  guerrilla->_backgroundImage = guerrillaObject->AddComponent<LudraImageCustom>();
  guerrilla->Button = guerrillaObject->AddComponent<LudraButton>();
  guerrilla->_eventTitleText = MakeText("EventTitle", guerrillaObject->transform(), {-100, 40}, {700, 50});
  guerrilla->_remainPeriodText = MakeText("RemainPeriod", guerrillaObject->transform(), {-100, -40}, {700, 40});
  guerrilla->_questInfoRoot = MakeRect("QuestInfoRoot", guerrillaObject->transform(), {-420, 70}, {200, 40});
  parts.cell->_guerrillaCellView = guerrilla;
  return ScrollView::EndScrollListTemplate<ExtraQuestTopScrollView>(parts, false);
}

// `image` is optional: the tabs pass one because `ChangeTab` swaps their sprites, while the
// schedule button keeps its picture and passes none.
engine::Ref<LudraColorTintButton> MakeTintButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                                 engine::Ref<LudraImageCustom>* image = nullptr) {
  engine::GameObject* object = PopupLayout::MakeRect(name, parent, position, {300, 80});
  auto* picture = object->AddComponent<LudraImageCustom>();
  if (image) *image = engine::Ref<LudraImageCustom>(picture);
  return engine::Ref<LudraColorTintButton>(object->AddComponent<LudraColorTintButton>());
}

}  // namespace

// Registers a builder under the screen's name; the objects are made when the builder runs, not
// here. It must have been called before the screen is first requested.
void RegisterExtraQuestTopScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::ExtraQuestTopScreen));
  // The name is captured by value, as the builder is kept long after this function has returned.
  engine::Templates::Register(name, [name] {
    ExtraQuestTopScreenView* view = nullptr;
    // Fills in `view`, which the lines below then connect to the widgets they make.
    engine::GameObject* root = BuildScreenTemplateRoot<ExtraQuestTopScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    view->EventQuestTabButton = MakeTintButton("EventQuestTab", t, {-320, 400}, &view->_eventQuestTabButtonImage);
    view->RevivalEventTabButton = MakeTintButton("RevivalEventTab", t, {0, 400}, &view->_revivalEventTabButtonImage);
    view->NormalExtraQuestTabButton =
        MakeTintButton("NormalExtraQuestTab", t, {320, 400}, &view->_normalExtraQuestTabButtonImage);
    // A child of the revival tab's button, so it moves with the button and can be made only after
    // it.
    view->_revivalEventTabNewIconObject =
        PopupLayout::MakeRect("RevivalNewIcon", view->RevivalEventTabButton->transform(), {120, 30}, {60, 40});
    view->QuestScheduleButton = MakeTintButton("QuestScheduleButton", t, {700, 400});
    view->ScrollView = BuildExtraQuestTopList(t);
    return root;
  });
}

}  // namespace Ludra
