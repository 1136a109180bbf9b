/*
 * Draws the guild mission screen and its reward popup and connects both to the screen model. The
 * presenter asks for the mission list, waits until it is there, then subscribes; from then on a
 * change of the list or of refresh_ redraws the cells and the bulk button. A received reward
 * arrives through a subject, opens the popup, and has its update action run when the popup closes,
 * which re-sorts the list. Views and cells hold references that may be empty, so drawing skips the
 * missing parts. The RegisterTemplate methods build the object trees and fill in those references.
 */
#include "client/features/guild/mission/guild_mission_screen.h"

#include <cstdio>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/guild_column.h"
#include "client/net/messages/shared_record_services.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_setting.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// An empty reference is skipped, so a layout that lacks a text can still be drawn.
void GuildMissionSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

void GuildMissionShow(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* g = object.get()) g->SetActive(on);
}

std::string GuildMissionDigits(int64_t value) { return Zel::Common::FormatNumber(value, "N0"); }

// The master's texts as the message lookups give them (the row's own text when none is installed).
std::string GuildMissionTitle(const MasterLegionMission& row) {
  const std::string text = MessageMasterServices::LegionMissionTitle()(row);
  return text.empty() ? row.Title() : text;
}

std::string GuildMissionDescription(const MasterLegionMission& row) {
  const std::string text = MessageMasterServices::LegionMissionDescription()(row);
  return text.empty() ? row.Description() : text;
}

// The description with its target value in "{0}"; a text that takes no such value stays as it is.
std::string GuildMissionTarget(const std::string& description, int32_t value) {
  // The text comes from master data and may hold placeholders that do not fit. A failed format
  // must not stop the rest of the cell from being drawn.
  try {
    return Zel::Common::StringFormatUtility::Fmt(description, {Zel::Common::FormatArg(value)});
  } catch (const std::exception&) {
    return description;
  }
}

std::string GuildMissionTwoDigits(int32_t value) {
  // Room enough for the longest 32-bit number, eleven characters with its sign, and the
  // terminator. A value of 5 becomes "05".
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

}  // namespace

// ---- a mission cell ----

void GuildMissionScrollCellView::RemapReferences(const engine::CloneMap& map) {
  // A cloned cell has to point at its own children and not at the template's. A reference added to
  // the cell must be added here as well, or a clone would go on writing to the template.
  for (auto* t : {&titleText, &levelText, &progressText, &progressValueText, &descriptionText, &goldText, &friendPointText,
                  &guildExpText, &guildPointText, &termLimitText, &countdownText, &receiveLimitText, &mvpNameText, &mvpRatioText})
    map.Remap(*t);
  map.Remap(gauge);
  for (auto* g : {&completeIcon, &eventIconBackground, &eventIconFrame, &levelUpIcon, &mvpInProgress, &mvpNoProgress})
    map.Remap(*g);
  map.Remap(challengeButton);
  map.Remap(receiveButton);
  map.Remap(missionTypeIcon);
}

void GuildMissionScrollCellView::SetMissionTypeIcon(int32_t missionType) {
  LudraImageCustom* icon = missionTypeIcon.get();
  if (!icon) return;
  const std::string sprite = SpriteNameUtility::GetGuildMissionTypeIcon(missionType);
  // An empty name, for a type without an icon, leaves the present sprite in place.
  if (!sprite.empty()) icon->SetSpriteName(sprite);
}

// Shows the largest whole unit and drops the remainder: 90000 seconds read as 1 day, 7199 as 1
// hour and 119 as 1 minute. Below 60 a fixed text without a number is used.
std::string GuildMissionScrollCell::CountdownText(int64_t restSeconds) {
  if (restSeconds >= 86400) return Localization::Format("GuildEventMissionReaminDay", restSeconds / 86400);
  if (restSeconds >= 3600) return Localization::Format("GuildEventMissionReaminHour", restSeconds / 3600);
  if (restSeconds >= 60) return Localization::Format("GuildEventMissionReaminMinutes", restSeconds / 60);
  return Localization::Get("GuildEventMissionReaminOneMinutes");
}

// A cell can be filled again with another mission, so whatever depends on the mission is set in
// both directions, shown or hidden, filled or emptied. Master and detail rows may be missing;
// texts then fall back to empty and amounts to 0.
void GuildMissionScrollCell::SetupData(std::shared_ptr<GuildMissionModel> mission) {
  // The previous data's handlers go first.
  if (challengeButton) challengeButton->onClick.RemoveAllListeners();
  if (receiveButton) receiveButton->onClick.RemoveAllListeners();
  mission_ = std::move(mission);
  // Stops FixedUpdate from counting towards the previous mission's end.
  countdownEnd_.reset();
  // A null mission unhooks the buttons and stops the countdown, and nothing is drawn.
  if (!mission_) return;
  const GuildMissionModel& m = *mission_;
  const auto master = m.MissionMaster();
  const auto detail = m.DetailMaster();
  const int32_t value = m.MissionValue();

  GuildMissionSetText(titleText, master ? GuildMissionTitle(*master) : std::string());
  // The current level comes from the detail row, or from the server's record without one. The
  // second number is the last level the guild can reach for now.
  GuildMissionSetText(levelText,
                      Localization::Format(kLevelKey, detail ? detail->Level() : m.MissionInfo.Level, m.GetMissionLastLevel()));
  GuildMissionSetText(progressText, Localization::Format(kProgressKey, m.MissionProgressRatio()));
  GuildMissionSetText(progressValueText, Localization::Format(kProgressValueKey, GuildMissionDigits(m.MissionInfo.Progress),
                                                              GuildMissionDigits(value)));
  // The ratio is passed on without a limit, so 5 of 4 arrives as 1.25.
  if (gauge) gauge->SetValue(m.MissionProgress());
  GuildMissionSetText(descriptionText, master ? GuildMissionTarget(GuildMissionDescription(*master), value) : std::string());
  GuildMissionSetText(goldText, GuildMissionDigits(detail ? detail->Item1Value() : 0));
  GuildMissionSetText(friendPointText, GuildMissionDigits(detail ? detail->Item2Value() : 0));
  GuildMissionSetText(guildExpText, GuildMissionDigits(detail ? detail->Item3Value() : 0));
  GuildMissionSetText(guildPointText,
                      Localization::Format(kGuildPointKey, GuildMissionDigits(detail ? detail->Item4Value() : 0)));

  if (challengeButton) challengeButton->gameObject()->SetActive(m.IsChallengableButton());
  if (master) SetMissionTypeIcon(master->MissionType());
  GuildMissionShow(completeIcon, m.IsAllComplete());
  if (termLimitText) {
    // Stays empty for a mission without an end date, which also wipes the text of the mission
    // shown before.
    std::string limit;
    if (m.IsShowQuestLimitText() && master) {
      const DateTime end = ServerTimeUtility::ConvertToDateTime(master->EndDate());
      limit = Localization::Format("GuildMissionEndDateUntil", end.Month(), end.Day(), end.Hour(), end.Minute(), end.Second());
    }
    termLimitText->SetText(limit);
  }
  GuildMissionShow(eventIconBackground, m.IsEvent());
  GuildMissionShow(eventIconFrame, m.IsEvent());
  GuildMissionShow(levelUpIcon, m.IsLevelUpped());

  if (master && master->EndDate() != GuildMissionModel::kNoEndDate) {
    // The end date is Unix time kept as text. It becomes a number once here, so that FixedUpdate
    // does not parse it again on each tick.
    countdownEnd_ = ServerTimeUtility::ConvertUnixTimeTextToInt(master->EndDate());
    // The text may have been hidden when an earlier countdown ran out. It has to be switched on
    // before FixedUpdate is called, since that call hides it again if this end is already past.
    if (countdownText) countdownText->gameObject()->SetActive(true);
    // Called directly so that the right text is there at once and not after the next tick.
    FixedUpdate();
  } else if (countdownText) {
    countdownText->SetText("");
  }

  const bool receivable = m.MissionInfo.ReceivableAsBool();
  if (receiveLimitText) {
    receiveLimitText->gameObject()->SetActive(receivable);
    if (receivable)
      receiveLimitText->SetText(Localization::Format(
          kReceiveLimitKey, ServerTimeUtility::GetDateTimeTextWithoutYear(m.MissionInfo.ReceiveExpiredTime)));
  }
  if (receiveButton) receiveButton->gameObject()->SetActive(receivable);

  // The two panels exclude each other, so one of them is visible in either case.
  const bool mvp = m.MissionInfo.HasMVP();
  GuildMissionShow(mvpInProgress, mvp);
  GuildMissionShow(mvpNoProgress, !mvp);
  if (mvp) {
    GuildMissionSetText(mvpNameText, m.MissionInfo.MvpPlayerName.value_or(""));
    GuildMissionSetText(mvpRatioText, Localization::Format(kMvpKey, m.MissionMvpProgressRatio()));
  }

  // The button's handler holds the mission weakly and does not prolong its life; the cell's own
  // mission_ is what keeps it while it is shown.
  std::weak_ptr<GuildMissionModel> weak = mission_;
  if (receiveButton)
    receiveButton->AddClickListener([weak] {
      auto shown = weak.lock();
      if (!shown) return;
      // The handler of the single receive clears the receivable flag but leaves ReceivedTime
      // alone, so the mark is set here. IsAllComplete asks no more than that the time is not -1.
      shown->MissionInfo.ReceivedTime = GuildMissionScreenModel::kReceivedMark;
      shown->RequestReceive();
    });
  // Copied as a plain number, so the handler needs neither the mission nor its master row. Without
  // a row it is 0.
  const int32_t linkType = master ? master->LinkType() : 0;
  if (challengeButton)
    challengeButton->AddClickListener([linkType] { ScreenSettingRepository::DisposeMoveScreenByLinkType(linkType); });
}

void GuildMissionScrollCell::FixedUpdate() {
  if (!countdownEnd_) return;
  // Widened before subtracting, so that a far-off end date cannot overflow 32 bits.
  const int64_t rest = static_cast<int64_t>(*countdownEnd_) - ServerTimeUtility::GetCurrentUnixTime();
  // At exactly 0 the last text is still shown. One second later the text is hidden and the end
  // forgotten, and further ticks return at the top.
  if (rest < 0) {
    countdownEnd_.reset();
    if (countdownText) countdownText->gameObject()->SetActive(false);
    return;
  }
  GuildMissionSetText(countdownText, CountdownText(rest));
}

// ---- the view ----

void GuildMissionScrollView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(listRoot);
  map.Remap(cellTemplate);
  // The list of cells already made is remapped too, so a clone of the view does not reuse the
  // cells of its source.
  map.Remap(cells_);
}

void GuildMissionScrollView::Activate(const std::vector<std::shared_ptr<GuildMissionModel>>& list) {
  GuildFillColumn(
      cells_, listRoot.get(), cellTemplate.get(), 230.0f, list,
      [](GuildMissionScrollCell* cell, const std::shared_ptr<GuildMissionModel>& mission) { cell->SetupData(mission); });
}

void GuildMissionScreenView::RemapReferences(const engine::CloneMap& map) {
  // The base class has references of its own to remap, so its part must stay in.
  LudraScreenView::RemapReferences(map);
  map.Remap(remainDaysText);
  map.Remap(remainTimeText);
  map.Remap(BulkReceiveButton);
  map.Remap(scrollView);
}

void GuildMissionScreenView::ActivateMissionView(const std::vector<std::shared_ptr<GuildMissionModel>>& list) {
  if (scrollView) scrollView->Activate(list);
}

const std::vector<engine::Ref<GuildMissionScrollCell>>& GuildMissionScreenView::Cells() const {
  // Gives the reference something lasting to refer to when there is no scroll view.
  static const std::vector<engine::Ref<GuildMissionScrollCell>> none;
  return scrollView ? scrollView->Cells() : none;
}

void GuildMissionScreenView::SetBulkReceiveButtonInteractable(bool on) {
  if (BulkReceiveButton) BulkReceiveButton->SetInteractable(on);
}

void GuildMissionScreenView::SetExpiredTime(int32_t restSeconds) {
  // The presenter goes on calling this after the expiry, so a negative rest is held at 0. As an
  // example, 93784 seconds show as 1 day and 02, 03, 04 for hours, minutes and seconds.
  const int32_t rest = restSeconds < 0 ? 0 : restSeconds;
  GuildMissionSetText(remainDaysText, std::to_string(rest / 86400) + Localization::Get(kDayUnitKey));
  GuildMissionSetText(remainTimeText,
                      Localization::Format(kTimeKey, GuildMissionTwoDigits(rest % 86400 / 3600),
                                           GuildMissionTwoDigits(rest % 3600 / 60), GuildMissionTwoDigits(rest % 60)));
}

// ---- the reward popup ----

void GuildGetMissionRewardScrollCell::RemapReferences(const engine::CloneMap& map) {
  for (auto* t : {&titleText, &goldText, &friendPointText, &guildExpText, &guildPointText}) map.Remap(*t);
}

void GuildGetMissionRewardScrollCell::SetupData(const GuildMissionRewardRow& row) {
  const auto master = row.MissionMaster();
  // The level is added even when the master row is missing, so such a row still shows its level.
  GuildMissionSetText(titleText, (master ? GuildMissionTitle(*master) : std::string()) + " Lv." + std::to_string(row.Level));
  GuildMissionSetText(goldText, GuildMissionDigits(row.Gold));
  GuildMissionSetText(friendPointText, GuildMissionDigits(row.FriendPoint));
  GuildMissionSetText(guildExpText, GuildMissionDigits(row.GuildExp));
  GuildMissionSetText(guildPointText, GuildMissionDigits(row.GuildPoint));
}

void GuildGetMissionRewardPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&titleText, &descriptionText, &goldText, &friendPointText, &guildExpText, &guildPointText}) map.Remap(*t);
  map.Remap(confirmButton);
  for (auto* g : {&listObject, &bulkObject, &overflowPlayerNotice, &overflowGuildNotice}) map.Remap(*g);
  map.Remap(scrollView);
}

void GuildGetMissionRewardScrollView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(listRoot);
  map.Remap(cellTemplate);
  map.Remap(cells_);
}

void GuildGetMissionRewardScrollView::Activate(const std::vector<GuildMissionRewardRow>& rows) {
  GuildFillColumn(cells_, listRoot.get(), cellTemplate.get(), 90.0f, rows,
                  [](GuildGetMissionRewardScrollCell* cell, const GuildMissionRewardRow& row) { cell->SetupData(row); });
}

const std::vector<engine::Ref<GuildGetMissionRewardScrollCell>>& GuildGetMissionRewardPopup::Rows() const {
  static const std::vector<engine::Ref<GuildGetMissionRewardScrollCell>> none;
  return scrollView ? scrollView->Cells() : none;
}

void GuildGetMissionRewardPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // The listener goes through a reference it can test, and so does nothing once the popup has been
  // destroyed.
  engine::Ref<GuildGetMissionRewardPopup> self(this);
  if (confirmButton)
    confirmButton->AddClickListener([self] {
      if (self) self->Close();
    });
}

// The popup has two bodies in the same place. This one lists a row for each mission and hides the
// totals; SetBulkRewardItems does the reverse, so one call of either leaves a single body visible.
void GuildGetMissionRewardPopup::SetRewardItems(const std::vector<GuildMissionRewardRow>& rows) {
  if (scrollView) scrollView->Activate(rows);
  GuildMissionShow(listObject, true);
  GuildMissionShow(bulkObject, false);
}

void GuildGetMissionRewardPopup::SetBulkRewardItems(int64_t gold, int64_t friendPoint, int64_t guildExp, int64_t guildPoint) {
  GuildMissionSetText(goldText, GuildMissionDigits(gold));
  GuildMissionSetText(friendPointText, GuildMissionDigits(friendPoint));
  GuildMissionSetText(guildExpText, GuildMissionDigits(guildExp));
  GuildMissionSetText(guildPointText, GuildMissionDigits(guildPoint));
  GuildMissionShow(listObject, false);
  GuildMissionShow(bulkObject, true);
}

void GuildGetMissionRewardPopup::SetOverflowPlayerReward(bool on) { GuildMissionShow(overflowPlayerNotice, on); }
void GuildGetMissionRewardPopup::SetOverflowGuildReward(bool on) { GuildMissionShow(overflowGuildNotice, on); }
void GuildGetMissionRewardPopup::SetTitle(const std::string& text) { GuildMissionSetText(titleText, text); }
void GuildGetMissionRewardPopup::SetDescription(const std::string& text) { GuildMissionSetText(descriptionText, text); }

void GuildGetMissionRewardPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildGetMissionRewardPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame sets p and inner. The parts below hang under inner, and the references in p have
    // to be filled before the root is returned.
    engine::GameObject* root = BuildFrame<GuildGetMissionRewardPopup>(PrefabPath, 900, false, p, inner);
    p->titleText = MakeText("Title", inner, {0, 330}, {500, 50});
    p->descriptionText = MakeText("Description", inner, {0, 270}, {500, 50});
    p->listObject = MakeRect("List", inner, {0, 40}, {500, 380});
    p->scrollView = p->listObject->AddComponent<GuildGetMissionRewardScrollView>();
    p->scrollView->listRoot = MakeRect("Content", p->listObject->transform(), {0, 150}, {500, 80})->transform();
    engine::GameObject* cell = MakeRect("RewardCell", p->scrollView->listRoot.get(), {}, {500, 80});
    // The texts made here belong to the row template. The popup has texts of the same names for
    // the bulk totals further down, which are separate objects.
    auto* c = cell->AddComponent<GuildGetMissionRewardScrollCell>();
    c->titleText = MakeText("Title", cell->transform(), {0, 20}, {480, 36});
    c->goldText = MakeText("Gold", cell->transform(), {-180, -20}, {110, 30});
    c->friendPointText = MakeText("FriendPoint", cell->transform(), {-60, -20}, {110, 30});
    c->guildExpText = MakeText("GuildExp", cell->transform(), {60, -20}, {110, 30});
    c->guildPointText = MakeText("GuildPoint", cell->transform(), {180, -20}, {110, 30});
    // The template serves as the source for rows and is not a row itself, so it stays hidden.
    cell->SetActive(false);
    p->scrollView->cellTemplate = c;
    p->bulkObject = MakeRect("Bulk", inner, {0, 40}, {500, 380});
    engine::Transform* bulk = p->bulkObject->transform();
    p->goldText = MakeText("Gold", bulk, {0, 120}, {400, 50});
    p->friendPointText = MakeText("FriendPoint", bulk, {0, 40}, {400, 50});
    p->guildExpText = MakeText("GuildExp", bulk, {0, -40}, {400, 50});
    p->guildPointText = MakeText("GuildPoint", bulk, {0, -120}, {400, 50});
    p->overflowPlayerNotice = MakeRect("OverflowPlayer", inner, {0, -200}, {500, 40});
    // This text is fixed while the template is built. Showing or hiding the notice is left to the
    // popup's setters, which the presenter calls for each reward.
    MakeText("Text", p->overflowPlayerNotice->transform(), {}, {500, 40})
        ->SetText(Localization::Get("GuildRewardOverflowPlayer"));
    p->overflowGuildNotice = MakeRect("OverflowGuild", inner, {0, -250}, {500, 40});
    MakeText("Text", p->overflowGuildNotice->transform(), {}, {500, 40})->SetText(Localization::Get("GuildRewardOverflowGuild"));
    p->confirmButton = MakeButton("ConfirmButton", inner, {0, -330}, {240, 70});
    return root;
  });
}

// ---- the presenter ----

engine::Steps GuildMissionScreenPresenter::OnInitialize() {
  // The base steps come first, and the model is looked up after they have been yielded. Without a
  // model the screen ends its set-up here and stays unbound.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  GuildMissionScreenModel* model = MissionModel();
  if (!model) co_return;
  model->RequestMissionList();
  // A refused list leaves the screen waiting (the request manager's popups have run); the wait
  // ends with the screen.
  while (!model->MissionInfoList.Value()) co_yield engine::NextFrame{};
  Bind();
  // Comes after the binding, because IsLevelUpped reads the same notices to show the level-up
  // icons.
  model->RequestNotifiDisable();
}

// Subscribes once the list is there. The handlers capture a testable reference and not the bare
// this, and the subscriptions go into bag_, which OnDestroy clears.
void GuildMissionScreenPresenter::Bind() {
  GuildMissionScreenModel* model = MissionModel();
  GuildMissionScreenView* view = View();
  if (!model || !view) return;
  engine::Ref<GuildMissionScreenPresenter> self(this);
  refresh_.SetValue(false);
  model->MissionInfoList
      .Subscribe([self](const GuildMissionList&) {
        if (self) self->Redraw();
      })
      .AddTo(bag_);
  // OpenRewardPopup sets this to true and the popup's closing sets it back to false, so the list
  // is redrawn at both moments.
  refresh_
      .Subscribe([self](bool) {
        if (self) self->Redraw();
      })
      .AddTo(bag_);
  model->OnRewardReceived
      .Subscribe([self](const std::pair<ResponseLegionMissionReceive, GuildMissionScreenModel::UpdateAction>& got) {
        if (!self) return;
        // Copied, because the popup's fill function takes them along and the close handler still
        // needs the update after this notification has returned.
        const ResponseLegionMissionReceive response = got.first;
        auto update = got.second;
        self->OpenRewardPopup([response, update](GuildGetMissionRewardPopup* p) {
          p->SetTitle(Localization::Get("GuildGetMissionRewardPopupTitle"));
          p->SetDescription(Localization::Get("GuildGetMissionRewardPopupReceivedLabel"));
          std::vector<GuildMissionRewardRow> rows;
          // An absent list of missions or of rewards counts as empty. Each mission gets its own
          // row with its rewards summed by type.
          for (const auto& info : response.MissionRewardInfoList.value_or(std::vector<LegionMissionRewardInfo>{})) {
            const auto sums = GuildMissionScreenModel::CountRewardInfo(info.RewardList.value_or(std::vector<LegionRewardInfo>{}));
            GuildMissionRewardRow row;
            row.MissionId = info.MasterLegionMissionId;
            row.Level = info.Level;
            row.Gold = sums.gold;
            row.FriendPoint = sums.friendPoint;
            row.GuildExp = sums.guildExp;
            row.GuildPoint = sums.guildPoint;
            rows.push_back(row);
          }
          p->SetRewardItems(rows);
          p->SetOverflowPlayerReward(response.IsOverflowPlayerRewardAsBool());
          p->SetOverflowGuildReward(response.IsOverflowLegionRewardAsBool());
          // The re-sorting is held back until the popup closes, so the order changes when the
          // player is back at the list.
          p->closedEvent.Add([update] { Zel::Common::SafeCall(update); });
        });
      })
      .AddTo(bag_);
  model->OnRewardBulkReceived
      .Subscribe([self](const std::pair<ResponseLegionMissionBulkReceive, GuildMissionScreenModel::UpdateAction>& got) {
        if (!self) return;
        const ResponseLegionMissionBulkReceive response = got.first;
        auto update = got.second;
        self->OpenRewardPopup([response, update](GuildGetMissionRewardPopup* p) {
          const auto rewards = response.RewardList.value_or(std::vector<LegionRewardInfo>{});
          p->SetTitle(Localization::Get("GuildGetMissionAllRewardPopupTitle"));
          p->SetDescription(
              Localization::Format("GuildGetMissionAllRewardPopupReceivedLabel", static_cast<int32_t>(rewards.size())));
          const auto sums = GuildMissionScreenModel::CountRewardInfo(rewards);
          p->SetBulkRewardItems(sums.gold, sums.friendPoint, sums.guildExp, sums.guildPoint);
          p->SetOverflowPlayerReward(response.IsOverflowPlayerRewardAsBool());
          p->SetOverflowGuildReward(response.IsOverflowLegionRewardAsBool());
          p->closedEvent.Add([update] { Zel::Common::SafeCall(update); });
        });
      })
      .AddTo(bag_);
  if (view->BulkReceiveButton) {
    // Old listeners are removed first, so that one press cannot send the request twice.
    view->BulkReceiveButton->onClick.RemoveAllListeners();
    view->BulkReceiveButton->AddClickListener([self] {
      if (self && self->MissionModel()) self->MissionModel()->RequestBulkReceive();
    });
  }
  // Until this is set, Update leaves the remaining time alone, as no expiry has come from the
  // server yet.
  bound_ = true;
}

void GuildMissionScreenPresenter::Redraw() {
  GuildMissionScreenModel* model = MissionModel();
  GuildMissionScreenView* view = View();
  // refresh_ can fire for reasons of its own, so the list is checked here again and not taken for
  // granted.
  if (!model || !view || !model->MissionInfoList.Value()) return;
  view->ActivateMissionView(*model->MissionInfoList.Value());
  // The bulk button follows the flags in the list, which is why it is set again on each redraw and
  // goes dead after a successful bulk receive.
  view->SetBulkReceiveButtonInteractable(model->AnyReceivable());
}

void GuildMissionScreenPresenter::OpenRewardPopup(std::function<void(GuildGetMissionRewardPopup*)> fill) {
  // The response handler has already changed the missions in place without a notification. Setting
  // this before the popup is made redraws the cells, so received rewards lose their button behind
  // the popup.
  refresh_.SetValue(true);
  engine::Ref<GuildMissionScreenPresenter> self(this);
  auto* popup = LudraPopupManager::CreateOncePopup<GuildGetMissionRewardPopup>(GuildGetMissionRewardPopup::PrefabPath,
                                                                               [fill, self](GuildGetMissionRewardPopup* p) {
                                                                                 if (!p) return;
                                                                                 // The fill function registers its update on
                                                                                 // closedEvent before the refresh handler below is
                                                                                 // added. Keep that order, so that the re-sorting is
                                                                                 // registered ahead of the last redraw.
                                                                                 fill(p);
                                                                                 p->closedEvent.Add([self] {
                                                                                   if (self) self->refresh_.SetValue(false);
                                                                                 });
                                                                               });
  // Creation may yield no popup, in which case there is nothing to open.
  if (popup) popup->Open();
}

void GuildMissionScreenPresenter::Update() {
  LudraScreenPresenter::Update();
  GuildMissionScreenModel* model = MissionModel();
  GuildMissionScreenView* view = View();
  if (!bound_ || !model || !view) return;
  // The difference turns negative after the expiry, and SetExpiredTime holds it at 0.
  view->SetExpiredTime(model->ExpiredTime.Value() - ServerTimeUtility::GetCurrentUnixTime());
}

engine::Steps GuildMissionScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // Started after the base class's steps for moving in have been yielded, so the tutorial does not
  // run ahead of them.
  TutorialStateHelper::ExecutePersonalTutorial(kTutorialNumber);
}

std::function<void()> GuildMissionScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(kTutorialNumber); };
}

engine::Steps GuildMissionScreenPresenter::OnOutEnumerator() {
  // Asked for before the base steps of leaving begin, while the model is still at hand. The model
  // itself holds the request back as long as a reward is waiting.
  if (GuildMissionScreenModel* model = MissionModel()) model->RequestMissionNotiOff();
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

void GuildMissionScreenPresenter::OnDestroy() {
  // The subscriptions go before the base class takes the screen down, so no notification can start
  // a redraw in between.
  bag_.Clear();
  LudraScreenPresenter::OnDestroy();
}

void GuildMissionScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::GuildMissionScreen));
  // The name is captured by value, because the builder is kept and run after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    GuildMissionScreenView* view = nullptr;
    // Creates the root with the presenter and hands back the view through its second argument. The
    // references set below are what the view and its cells draw into.
    engine::GameObject* root = BuildScreenTemplateRoot<GuildMissionScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    view->remainDaysText = MakeText("RemainDays", t, {-500, 450}, {200, 50});
    view->remainTimeText = MakeText("RemainTime", t, {-250, 450}, {250, 50});
    view->BulkReceiveButton = MakeButton("BulkReceiveButton", t, {650, 450}, {240, 70});
    engine::GameObject* scroll = MakeRect("Scroll", t, {0, -40}, {1400, 800});
    view->scrollView = scroll->AddComponent<GuildMissionScrollView>();
    view->scrollView->listRoot = MakeRect("Content", scroll->transform(), {0, 300}, {1400, 220})->transform();
    engine::GameObject* cellObj = MakeRect("GuildMissionCell", view->scrollView->listRoot.get(), {}, {1400, 220});
    auto* cell = cellObj->AddComponent<GuildMissionScrollCell>();
    engine::Transform* c = cellObj->transform();
    cell->titleText = MakeText("Title", c, {-400, 80}, {500, 40});
    cell->levelText = MakeText("Level", c, {-80, 80}, {160, 40});
    cell->descriptionText = MakeText("Description", c, {-400, 30}, {500, 40});
    cell->progressText = MakeText("Progress", c, {-400, -20}, {160, 40});
    cell->progressValueText = MakeText("ProgressValue", c, {-220, -20}, {200, 40});
    // The slider component sits on its own rectangle, and the cell keeps the component and not the
    // object.
    cell->gauge = MakeRect("Gauge", c, {-300, -60}, {400, 20})->AddComponent<engine::Slider>();
    cell->goldText = MakeText("Gold", c, {100, 30}, {120, 40});
    cell->friendPointText = MakeText("FriendPoint", c, {230, 30}, {120, 40});
    cell->guildExpText = MakeText("GuildExp", c, {100, -20}, {120, 40});
    cell->guildPointText = MakeText("GuildPoint", c, {230, -20}, {120, 40});
    cell->termLimitText = MakeText("TermLimit", c, {-400, -90}, {400, 30});
    cell->countdownText = MakeText("Countdown", c, {-100, -90}, {200, 30});
    cell->receiveLimitText = MakeText("ReceiveLimit", c, {560, -60}, {240, 30});
    cell->completeIcon = MakeRect("CompleteIcon", c, {600, 60}, {80, 80});
    cell->eventIconBackground = MakeRect("EventIconBackground", c, {-650, 0}, {100, 100});
    cell->eventIconFrame = MakeRect("EventIconFrame", c, {-650, 0}, {110, 110});
    cell->levelUpIcon = MakeRect("LevelUpIcon", c, {0, 80}, {60, 30});
    cell->mvpInProgress = MakeRect("MvpInProgress", c, {380, 0}, {200, 100});
    // The contributor's name and ratio are children of the panel, so hiding the panel hides them
    // too. The panel for no contributor has the same place and size, as SetupData shows one or the
    // other.
    cell->mvpNameText = MakeText("MvpName", cell->mvpInProgress->transform(), {0, 20}, {200, 36});
    cell->mvpRatioText = MakeText("MvpRatio", cell->mvpInProgress->transform(), {0, -20}, {200, 36});
    cell->mvpNoProgress = MakeRect("MvpNoProgress", c, {380, 0}, {200, 100});
    cell->challengeButton = MakeButton("ChallengeButton", c, {600, 0}, {160, 60});
    cell->receiveButton = MakeButton("ReceiveButton", c, {600, -10}, {160, 60});
    cell->missionTypeIcon = MakeRect("MissionTypeIcon", c, {-650, 0}, {90, 90})->AddComponent<LudraImageCustom>();
    // Hidden because it is the pattern for the mission cells and holds no mission of its own.
    cellObj->SetActive(false);
    view->scrollView->cellTemplate = cell;
    return root;
  });
}

}  // namespace Ludra
