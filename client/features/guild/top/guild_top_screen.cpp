/*
 * Fills and runs the guild top screen. On initialization the presenter requests the guild data,
 * waits for an answer, binds the model's values to the view, wires the buttons, and then adds
 * badges, mission lines and the leaders' 3D models. Notices start after the in-transition, and the
 * emblem animation after the move has ended. The view only writes into its widgets and mostly
 * skips missing ones, while popups opened from here write back through the model. The template
 * builder at the end creates the widgets and the hidden originals that the mission lines and
 * characters are copied from.
 */
#include "client/features/guild/top/guild_top_screen.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/guild_level_digits.h"
#include "client/features/guild/bonus/guild_bonus_popups.h"
#include "client/features/guild/chat/chat_view.h"
#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/net/api/api_manager.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/home_entry.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"

namespace Ludra {
namespace {

void GuildTopScreenSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

std::string GuildTopScreenDigits(int64_t value) { return Zel::Common::FormatNumber(value, "N0"); }

// A button missing from the template is skipped, and its handler is dropped.
void GuildTopScreenBind(const engine::Ref<LudraButton>& button, std::function<void()> onClick) {
  if (LudraButton* b = button.get()) b->AddClickListener(std::move(onClick));
}

}  // namespace

void GuildTopMissionCellView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_missionNameText);
  map.Remap(_missionLevelText);
  map.Remap(_missionProgressText);
}
void GuildTopMissionCellView::SetMissionName(const std::string& name) { GuildTopScreenSetText(_missionNameText, name); }
void GuildTopMissionCellView::SetMissionLevel(int32_t level) {
  GuildTopScreenSetText(_missionLevelText, Localization::Format("GuildTopMissionLevelFormat", level));
}
void GuildTopMissionCellView::SetMissionProgress(int32_t progress, int32_t max) {
  GuildTopScreenSetText(_missionProgressText, Localization::Format("GuildTopMissionProgressFormat",
                                                                   GuildTopScreenDigits(progress), GuildTopScreenDigits(max)));
}

// A copy of the template starts with references into the original, and this turns them to the
// copy's own objects. A reference field added to the view has to be added here too, or the copied
// screen would go on using the original's object.
void GuildTopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  for (auto* t : {&_guildNameText, &_dailyGuildPointText, &_dailyPlayerPointText, &_loginCountText, &_missionCountText})
    map.Remap(*t);
  map.Remap(_guildLevelNumber);
  map.Remap(_expGauge);
  map.Remap(_emblemAnimationRoot);
  map.Remap(_guildEmblem);
  map.Remap(_missionBalloon);
  map.Remap(_missionCellTemplate);
  map.Remap(_missionRoot);
  for (auto* b :
       {&OpenGuildInfo, &PickUpMission, &MissionButton, &MemberListButon, &BonusButton, &ChatButton, &ChatPreviewButton})
    map.Remap(*b);
  map.Remap(ChatPreview);
  for (auto* n : {&MemberListNotiView, &ChatNotiView, &MissionNotiView}) map.Remap(*n);
  map.Remap(charaLocators);
  map.Remap(character3dTemplate);
  map.Remap(characters_);
}

// The mission cell is only a pattern for copies, so it is hidden. The emblem animation stays off
// until the presenter turns it on at the end of the move.
void GuildTopScreenView::Start() {
  SetEnableScreenAnimation(false);
  if (_missionCellTemplate) _missionCellTemplate->gameObject()->SetActive(false);
}

void GuildTopScreenView::SetEmblemSymbol(int32_t symbolId) {
  if (_guildEmblem) _guildEmblem->SetSymbol(symbolId);
}
void GuildTopScreenView::SetEmblemFrame(int32_t frameId) {
  if (_guildEmblem) _guildEmblem->SetFrame(frameId);
}
void GuildTopScreenView::SetEmblemColor(int32_t colorId) {
  if (_guildEmblem) _guildEmblem->SetColor(colorId);
}

void GuildTopScreenView::GuildName(const std::string& name) { GuildTopScreenSetText(_guildNameText, name); }
void GuildTopScreenView::SetGuildLevel(int32_t level) { ShowGuildLevelDigits(_guildLevelNumber.get(), level); }
void GuildTopScreenView::SetGuildExp(float fraction) {
  if (!_expGauge) {
    Zel::Common::DebugLog::LogError("GuildTopScreenView: no experience gauge");
    return;
  }
  _expGauge->SetValue(fraction);
}
void GuildTopScreenView::DailyGuildPoint(int32_t point) {
  GuildTopScreenSetText(_dailyGuildPointText, Localization::Format("GuildTopDailyGuildPointFormat", GuildTopScreenDigits(point)));
}
void GuildTopScreenView::DailyPlayerPoint(int32_t point) {
  GuildTopScreenSetText(_dailyPlayerPointText,
                        Localization::Format("GuildTopDailyPlayerPointFormat", GuildTopScreenDigits(point)));
}
// Shown as plain numbers without a localized format: 12 logins among 30 members gives "12/30".
void GuildTopScreenView::SetLoginPeopleCount(int32_t today, int32_t members) {
  GuildTopScreenSetText(_loginCountText, std::to_string(today) + "/" + std::to_string(members));
}
void GuildTopScreenView::SetMissionCount(int32_t current, int32_t max) {
  GuildTopScreenSetText(_missionCountText, Localization::Format("GuildTopMissionCountFormat", current, max));
}
void GuildTopScreenView::EnableMissionBalloon(bool on) {
  if (_missionBalloon) _missionBalloon->SetActive(on);
}
void GuildTopScreenView::EnableMissionButton(bool on) {
  if (MissionButton) MissionButton->gameObject()->SetActive(on);
}
// The original is switched on just for the copying, so that the copy starts active, and is then
// hidden again. Copying it while hidden would give a line that neither shows nor counts in
// MissionCellCount. Each call adds a line and none removes the earlier ones.
void GuildTopScreenView::SetPickUpMissionDetail1(const LegionPickupMissionInfo& info, int32_t missionValue) {
  if (!_missionCellTemplate || !_missionRoot) return;
  engine::GameObject* original = _missionCellTemplate->gameObject();
  original->SetActive(true);
  engine::GameObject* made = engine::Instantiate(original, _missionRoot.get());
  original->SetActive(false);
  if (auto* cell = made ? made->GetComponent<GuildTopMissionCellView>() : nullptr) {
    cell->SetMissionName(info.GetMissionTitle());
    cell->SetMissionLevel(info.Level);
    cell->SetMissionProgress(info.Progress, missionValue);
  }
}
void GuildTopScreenView::SetEnableScreenAnimation(bool on) {
  if (_emblemAnimationRoot) _emblemAnimationRoot->SetActive(on);
}
// The hidden original lives under the same root as its copies, so it is left out by identity, and
// inactive children are left out as well. The original with two active copies gives 2.
size_t GuildTopScreenView::MissionCellCount() const {
  if (!_missionRoot) return 0;
  size_t n = 0;
  for (int i = 0; i < _missionRoot->childCount(); ++i) {
    engine::GameObject* child = _missionRoot->GetChild(i)->gameObject();
    if (child != _missionCellTemplate->gameObject() && child->activeSelf()) ++n;
  }
  return n;
}

// The ids are taken by value because the steps run on over many frames, after the caller's
// argument may be gone.
engine::Steps GuildTopScreenView::LoadCharacters(std::vector<int32_t> unitIds) {
  // Shadows go off first, so a root that ends up without a character shows none.
  for (auto& locator : charaLocators)
    if (locator) locator->SetEnableShadow(false);
  // The shorter list sets the end: five ids with three roots load the first three, and two ids
  // leave the third root empty.
  for (size_t i = 0; i < unitIds.size() && i < charaLocators.size(); ++i) {
    GuildCharaLocator* root = charaLocators[i].get();
    Character3dOutGameWorldPresenter* proto = character3dTemplate.get();
    // Skipping does not shift the others, since unit i belongs to root i. If the second of three
    // units is unknown, the third still stands on the third root.
    if (!root || !proto) continue;
    // A unit the master does not know has no model to show: its root stays empty.
    // Looked up quietly: the place of an unknown unit is simply left empty.
    auto unit = master_lookup::One<MasterUnit>("unit_id", unitIds[i]);
    if (!unit) {
      Zel::Common::DebugLog::Log("guild top: no unit " + std::to_string(unitIds[i]) + " to show");
      continue;
    }
    engine::GameObject* made = engine::Instantiate(proto->gameObject(), root->transform());
    // The original character is kept inactive, so its copy has to be switched on before it is
    // initialized.
    made->SetActive(true);
    engine::Ref<Character3dOutGameWorldPresenter> character(made->GetComponent<Character3dOutGameWorldPresenter>());
    if (!character) continue;
    character->Initialize();
    // Stored before its model loads, so Characters() can also hold characters that are still
    // loading.
    characters_.push_back(character);
    root->SetEnableShadow(true);
    // The callback checks the reference again because the character may have been destroyed while
    // its model was loading. Only here is the 3D object enabled, so a half-loaded model is not
    // shown.
    engine::Steps load = character->Load3dModelEnumerator(unit->variation_id, true, [character] {
      if (!character) return;
      if (Character3dBaseView* v = character->View()) v->Set3dObjectEnabled(true);
      character->IsDisplayIn3dModel = true;
    });
    // Waiting inside the loop loads one model at a time, and the next copy is made only after this
    // one has finished.
    co_yield load;
  }
}

// The order matters: the request has to be answered before the values are bound and the missions
// read, and the characters come last because their loading takes longest to wait for step by step.
engine::Steps GuildTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  GuildTopModel* model = TopModel();
  GuildTopScreenView* view = View();
  if (!model || !view) co_return;
  // Success and failure both set this flag, so the frame-by-frame wait below ends in either case.
  // After a failure the error hook is called and the setup goes on with what the model holds. The
  // flag is shared, so an answer that comes after these steps were dropped still writes to live
  // memory.
  auto answered = std::make_shared<bool>(false);
  model->RequestLegionTop([answered] { *answered = true; },
                          [answered](int32_t code) {
                            *answered = true;
                            Zel::Common::SafeCall(GuildTopPopups::Installed().requestError, code);
                          });
  while (!*answered) co_yield engine::NextFrame{};
  Bind();
  SetButtons();

  const auto& data = DataManager::PlayerData();
  // Null when there is no player data or it carries no notification block, and the member and
  // mission badges then stay off. The chat badge does not depend on it, as it asks the chat
  // manager for unread messages.
  const LegionNotificationInfo* notices =
      data && data->PlayerInfo.LegionNotificationInfo ? &*data->PlayerInfo.LegionNotificationInfo : nullptr;
  if (view->MemberListNotiView) view->MemberListNotiView->SetNotiActive(notices && notices->IsNotifyApplyMemberAsBool());
  if (view->ChatNotiView) view->ChatNotiView->SetNotiActive(GuildChatManager::SharedInstance()->IsUnreadMessage());
  if (view->MissionNotiView) view->MissionNotiView->SetNotiActive(notices && notices->IsNotifyMission());

  view->SetMissionCount(model->AchievedMissionCount, model->MissionMaxCount);
  view->SetEnableScreenAnimation(false);
  view->EnableMissionBalloon(!model->PickupMissionList.empty());
  for (const LegionPickupMissionInfo& info : model->PickupMissionList) {
    // The pick-up info carries only the progress, and the target comes from the master row for
    // this mission and level. With a progress of 30 and a row value of 100 the line is given 30
    // and 100. A mission without a row is logged and gets no line, while the rest still show.
    auto row = MasterLegionMissionDetailRepository::RetrieveBylegionMissionIdAndLevel(info.MasterLegionMissionId, info.Level);
    if (!row) {
      Zel::Common::DebugLog::LogError("master_legion_mission_detailで指定のレコードが見つかりません");
      continue;
    }
    view->SetPickUpMissionDetail1(info, row->MissionValue());
  }
  // The button depends on the mission count and the balloon on the pick-up list, so one can be
  // visible without the other.
  view->EnableMissionButton(model->MissionCount > 0);

  // The leaders' models, under the loading bar.
  LoadingBarPresenter* bar = UIRootManager::Exist() ? UIRootManager::Instance()->GetLoadingBarPresenter() : nullptr;
  // The bar may be missing when there is no UI root. If present it stays up until the last model
  // has loaded, because the steps below are waited for before it is hidden.
  if (bar) bar->ShowLoading();
  engine::Steps characters = view->LoadCharacters(model->LeaderUnitIdList);
  co_yield characters;
  if (bar) bar->HideLoading();
}

// Each subscription goes into disposables_. The view is held by a checked reference, but some
// handlers hold the model as a bare pointer, so they must not outlive it; OnDestroy clears them
// before the base teardown.
void GuildTopScreenPresenter::Bind() {
  GuildTopModel* model = TopModel();
  engine::Ref<GuildTopScreenView> view(View());
  model->GuildName
      .Subscribe([view](const std::string& name) {
        if (view) view->GuildName(name);
      })
      .AddTo(disposables_);
  model->EmblemSymbolId
      .Subscribe([view](int32_t id) {
        if (view) view->SetEmblemSymbol(id);
      })
      .AddTo(disposables_);
  model->EmblemFrameId
      .Subscribe([view](int32_t id) {
        if (view) view->SetEmblemFrame(id);
      })
      .AddTo(disposables_);
  model->EmblemColorId
      .Subscribe([view](int32_t id) {
        if (view) view->SetEmblemColor(id);
      })
      .AddTo(disposables_);
  model->GuildLevel
      .Subscribe([view](int32_t level) {
        if (view) view->SetGuildLevel(level);
      })
      .AddTo(disposables_);
  // The raw experience value is ignored, since the gauge takes a fraction that the model works out
  // from its current state.
  model->GuildExp
      .Subscribe([view, model](int32_t) {
        if (view) view->SetGuildExp(model->ExpGaugeCalc());
      })
      .AddTo(disposables_);
  model->GuildDailyPoint
      .Subscribe([view](int32_t point) {
        if (view) view->DailyGuildPoint(point);
      })
      .AddTo(disposables_);
  model->PlayerDailyPoint
      .Subscribe([view](int32_t point) {
        if (view) view->DailyPlayerPoint(point);
      })
      .AddTo(disposables_);
  // One handler serves both counts and reads both current values, so a change in either redraws
  // the whole text. If "12/30" is shown and a member joins, the member count alone turns it into
  // "12/31".
  auto logins = [view, model](int32_t) {
    if (view) view->SetLoginPeopleCount(model->DailyLoginCount.Value(), model->GuildMemberCount.Value());
  };
  model->DailyLoginCount.Subscribe(logins).AddTo(disposables_);
  model->GuildMemberCount.Subscribe(logins).AddTo(disposables_);
}

void GuildTopScreenPresenter::SetButtons() {
  GuildTopScreenView* view = View();
  engine::Ref<GuildTopScreenPresenter> self(this);
  // Makes a click handler that moves to the given screen and disposes this one. The screen value
  // is captured by copy because the click comes long after this function has returned.
  auto move = [](ScreenName screen) {
    return [screen] { LudraTransitionScreenManager::Instance()->MoveScreen(screen, {.dispose = true}); };
  };
  GuildTopScreenBind(view->OpenGuildInfo, [self] {
    if (self) self->OpenOwnGuildInfo();
  });
  // The pick-up area and the mission button lead to the same screen.
  GuildTopScreenBind(view->PickUpMission, move(ScreenName::GuildMissionScreen));
  GuildTopScreenBind(view->MissionButton, move(ScreenName::GuildMissionScreen));
  GuildTopScreenBind(view->MemberListButon, move(ScreenName::GuildMemberListScreen));
  GuildTopScreenBind(view->BonusButton, [self] {
    if (self) self->OpenBonusInfo();
  });
  GuildTopScreenBind(view->ChatButton, [self] {
    if (self) self->OpenChat();
  });
  // The preview and the chat button share OpenChat, so both fetch the leader units and clear the
  // badge.
  GuildTopScreenBind(view->ChatPreviewButton, [self] {
    if (self) self->OpenChat();
  });
}

// The template is checked before a popup is created. `closed` has one of two ways to run: at once
// when there is no popup, or through the popup's destroyed action, which is set before opening so
// that even a quick close reports back.
void GuildTopScreenPresenter::OpenTemplatePopup(const std::string& path, std::function<void()> closed) {
  LudraPopupBase* popup = engine::Templates::Has(path) ? LudraPopupManager::CreateOncePopup<LudraPopupBase>(path) : nullptr;
  if (!popup) {
    Zel::Common::DebugLog::LogWarning("guild: no popup " + path);
    Zel::Common::SafeCall(closed);
    return;
  }
  popup->SetDestroyedAction(std::move(closed));
  popup->Open();
}

// The popup is created only when the answer arrives, so a failed request opens nothing and just
// calls the error hook. The presenter is held by a checked reference because the screen may have
// been left by then; the popup still opens, but nothing follows its edits.
void GuildTopScreenPresenter::OpenOwnGuildInfo() {
  RequestLegionShow request;
  LegionInfoConverter::SetSelfGuildId(request);
  engine::Ref<GuildTopScreenPresenter> self(this);
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionShow, ResponseLegionShow>(
      std::move(request),
      [self](const ResponseLegionShow& shown) {
        auto* popup = LudraPopupManager::CreateOncePopup<GuildInfoEditPopup>(
            GuildInfoEditPopup::PrefabPath, [self, shown](GuildInfoEditPopup* p) {
              if (!p) return;
              // Read mode has to be set up first, since the read model asked for on the next line
              // is what FollowGuildInfo subscribes to.
              p->SetupAsReadMode(shown, GuildRelation::MyGuild, nullptr);
              if (GuildInfoModel* read = p->ReadModel(); read && self) self->FollowGuildInfo(*p, *read);
            });
        if (popup) popup->Open();
      },
      [](int32_t code) { Zel::Common::SafeCall(GuildTopPopups::Installed().requestError, code); }, true, nullptr));
}

// Emblem changes go to the screen's model at once, while the name is only remembered and written
// when the popup is destroyed.
void GuildTopScreenPresenter::FollowGuildInfo(GuildInfoEditPopup& popup, GuildInfoModel& read) {
  // What the popup shows last; written to the screen when it has gone (the popup's model goes with
  // it).
  struct Shown {
    std::string name;
    int32_t frame = 0, symbol = 0, color = 0;
  };
  GuildTopModel* model = TopModel();
  if (!model) return;
  // The emblem ids start from the screen's own model, not from the popup. If the popup never
  // reports an emblem row, closing it writes back the ids that were already shown.
  auto shown = std::make_shared<Shown>(
      Shown{read.GuildName.Value(), model->EmblemFrameId.Value(), model->EmblemSymbolId.Value(), model->EmblemColorId.Value()});
  engine::Ref<GuildTopScreenPresenter> self(this);
  // Finds the presenter and its model afresh for each write, because the popup can outlive the
  // screen. When either is gone the write is skipped.
  auto withModel = [self](auto&& write) {
    if (GuildTopModel* m = self ? self->TopModel() : nullptr) write(*m);
  };
  // These subscriptions are tied to the popup's object and not to disposables_, so they end with
  // the popup and do not pile up each time it is opened.
  engine::GameObject* owner = popup.gameObject();
  read.GuildName.Subscribe([shown](const std::string& name) { shown->name = name; }).AddTo(owner);
  read.EmblemFrame
      .Subscribe([shown, withModel](const std::shared_ptr<const MasterLegionEmblemFrame>& row) {
        // A null row means there is no emblem part to show, so the last known id is kept: with
        // frame 3 shown, a null leaves 3 in both the record and the screen. The symbol and colour
        // below follow the same rule.
        if (!row) return;
        shown->frame = row->legion_emblem_frame_id;
        withModel([&](GuildTopModel& m) { m.EmblemFrameId.SetValue(row->legion_emblem_frame_id); });
      })
      .AddTo(owner);
  read.EmblemSymbol
      .Subscribe([shown, withModel](const std::shared_ptr<const MasterLegionEmblemSymbol>& row) {
        if (!row) return;
        shown->symbol = row->legion_emblem_symbol_id;
        withModel([&](GuildTopModel& m) { m.EmblemSymbolId.SetValue(row->legion_emblem_symbol_id); });
      })
      .AddTo(owner);
  read.EmblemColor
      .Subscribe([shown, withModel](const std::shared_ptr<const MasterLegionEmblemColor>& row) {
        if (!row) return;
        shown->color = row->legion_emblem_color_id;
        withModel([&](GuildTopModel& m) { m.EmblemColorId.SetValue(row->legion_emblem_color_id); });
      })
      .AddTo(owner);
  // Reads only the remembered values, since the popup's own model can no longer be used here. This
  // is also the one place where an edited name reaches the screen's model.
  popup.SetDestroyedAction([shown, withModel] {
    withModel([&](GuildTopModel& m) {
      m.SetGuildName(shown->name);
      m.SetGuildEmblemFarame(shown->frame);
      m.SetGuildEmblemSymbol(shown->symbol);
      m.SetGuildEmblemColor(shown->color);
    });
  });
}

// Neither callback uses the presenter, so the bonus popup needs nothing from this screen when the
// answer comes.
void GuildTopScreenPresenter::OpenBonusInfo() {
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionBonusList, ResponseLegionBonusList>(
      RequestLegionBonusList{}, [](const ResponseLegionBonusList& answer) { GuildBonusInfoPopup::Show(answer); },
      [](int32_t code) { Zel::Common::SafeCall(GuildTopPopups::Installed().requestError, code); }, true, nullptr));
}

// The chat opens only after the leader units have been fetched, so the chat manager has the
// current ones before the view appears.
void GuildTopScreenPresenter::OpenChat() {
  GuildTopModel* model = TopModel();
  if (!model) return;
  engine::Ref<GuildTopScreenPresenter> self(this);
  engine::Steps asked = model->RequestGuildMemberGetLeaderUnitInfo(
      [self](const ResponseLegionMemberGetleaderunitinfo& response) {
        GuildChatManager* chat = GuildChatManager::SharedInstance();
        // Read before the data is deleted, because the answer is needed again below to decide
        // whether the opened view must reload its list.
        const bool deleted = chat->IsDeleteMssage();
        if (deleted) chat->DeleteMessageData();
        // An answer without a list counts as an empty one, so the leader units kept from an
        // earlier answer are still replaced.
        chat->ReplaceLeaderUnitId(response.LeaderUnitInfoList.value_or(std::vector<LeaderUnitInfo>{}));
        if (UIRootManager::Exist()) {
          // A view that was built earlier may still show the deleted messages, so it is reloaded
          // only when something was deleted.
          if (ChatViewController* opened = UIRootManager::Instance()->OpenChatView(); opened && deleted)
            if (auto* list = opened->gameObject()->GetComponentInChildren<ChatView>(true)) list->Reload();
        }
        // Only the badge belongs to this screen. The chat work above also runs when the screen has
        // gone before the answer came.
        if (self && self->View() && self->View()->ChatNotiView) self->View()->ChatNotiView->SetNotiActive(false);
      },
      nullptr);
  StartCoroutine(asked);
}

engine::Steps GuildTopScreenPresenter::OnInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
  if (GuildTopModel* model = TopModel()) {
    // Set only when there is a model, just before the notices start. They run as a coroutine of
    // their own and are not waited for, so the transition can finish while notices are still
    // showing.
    notificationsStarted_ = true;
    StartCoroutine(GuildTopNotificationSequence(*model, GuildTopPopups::Installed()));
  }
}

engine::Steps GuildTopScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  // The base steps end first, so the tutorial and the emblem animation do not start while the
  // screen is still moving in.
  co_yield base;
  TutorialStateHelper::ExecutePersonalTutorial(kTutorialNumber);
  if (GuildTopScreenView* view = View()) view->SetEnableScreenAnimation(true);
}

std::function<void()> GuildTopScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(kTutorialNumber); };
}

// Unlike the button moves, this one asks for the black loading and passes the home presenter to
// the hook that centres its view.
void GuildTopScreenPresenter::OnBackScreen() {
  // Home comes back with its camera at the centre, whichever side it was left on.
  LudraTransitionScreenManager::Instance()->MoveScreen(
      ScreenName::MyPageScreen,
      {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [](ScreenPresenterBase* home) {
         Zel::Common::SafeCall(HomeEntryServices::Get().centerViewPoint, home);
       }});
}

// With the chat open the back key closes just the chat and the player stays here. The next press
// finds it closed and gets the base handling.
void GuildTopScreenPresenter::AndroidBack() {
  if (UIRootManager::Exist() && UIRootManager::Instance()->IsChatOpenView()) {
    UIRootManager::Instance()->CloseChatView();
    return;
  }
  LudraScreenPresenter::AndroidBack();
}

void GuildTopScreenPresenter::OnDestroy() {
  // Cleared before the base teardown, so a late value change cannot reach handlers whose view or
  // model is being taken down.
  disposables_.Clear();
  LudraScreenPresenter::OnDestroy();
}

void GuildTopScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::GuildTopScreen));
  // The builder keeps its own copy of the name, because it can run after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    GuildTopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<GuildTopScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    // Three leaders' places, each with its shadow, and the 3D character their copies come from.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* place = engine::GameObject::Create("GuildCharaLocator" + std::to_string(i), t);
      // The three places stand side by side at x = -2, 0 and 2, all at depth 5.
      place->transform()->SetLocalPosition({-2.0f + 2.0f * static_cast<float>(i), 0, 5});
      auto* locator = place->AddComponent<GuildCharaLocator>();
      locator->shadow = engine::GameObject::Create("Shadow", place->transform());
      // Off from the start, as LoadCharacters turns a shadow on only for a root that gets a
      // character.
      locator->shadow->SetActive(false);
      view->charaLocators.emplace_back(locator);
    }
    engine::GameObject* proto = engine::GameObject::Create("Character3d", t);
    auto* character = proto->AddComponent<Character3dOutGameWorldPresenter>();
    character->_view = proto->AddComponent<Character3dOutGameWorldView>();
    // This object is only copied and never shown itself, and LoadCharacters activates each copy.
    proto->SetActive(false);
    view->character3dTemplate = character;
    view->_emblemAnimationRoot = MakeRect("EmblemAnimationRoot", t, {-700, 350}, {200, 200});
    view->_guildEmblem = GuildEmblem::Build("GuildEmblem", t);
    // Placed on the same spot as the animation root above and the guild information button below,
    // so a tap on the emblem opens the information.
    view->_guildEmblem->gameObject()->rectTransform()->SetAnchoredPosition({-700, 350});
    view->_guildNameText = MakeText("GuildName", t, {-300, 420}, {600, 60});
    view->_guildLevelNumber = BuildGuildLevelDigits("GuildLevel", t, {-300, 360}, {120, 50});
    view->_expGauge = MakeRect("ExpGauge", t, {-100, 360}, {300, 30})->AddComponent<engine::Slider>();
    view->_dailyGuildPointText = MakeText("DailyGuildPoint", t, {400, 420}, {400, 50});
    view->_dailyPlayerPointText = MakeText("DailyPlayerPoint", t, {400, 360}, {400, 50});
    view->_loginCountText = MakeText("LoginCount", t, {400, 300}, {400, 50});
    view->_missionBalloon = MakeRect("MissionBalloon", t, {-500, 0}, {700, 400});
    // The count and the mission root are children of the balloon, so hiding the balloon hides them
    // and the mission lines together.
    view->_missionCountText = MakeText("MissionCount", view->_missionBalloon->transform(), {0, 170}, {600, 50});
    view->_missionRoot = MakeRect("MissionRoot", view->_missionBalloon->transform(), {0, -20}, {680, 300})->transform();
    // The cell sits under the root that also receives its copies, which is why MissionCellCount
    // has to leave it out.
    engine::GameObject* cell = MakeRect("GuildTopMissionCell", view->_missionRoot.get(), {}, {680, 90});
    view->_missionCellTemplate = cell->AddComponent<GuildTopMissionCellView>();
    view->_missionCellTemplate->_missionNameText = MakeText("MissionName", cell->transform(), {-150, 20}, {380, 40});
    view->_missionCellTemplate->_missionLevelText = MakeText("MissionLevel", cell->transform(), {150, 20}, {200, 40});
    view->_missionCellTemplate->_missionProgressText = MakeText("MissionProgress", cell->transform(), {0, -25}, {600, 40});
    cell->SetActive(false);
    // Each entry names a button field of the view through a member pointer, so one loop can create
    // and store them. A button added here also needs its line in RemapReferences and a handler in
    // SetButtons.
    struct Entry {
      engine::Ref<LudraButton> GuildTopScreenView::*button;
      const char* name;
      engine::Vector2 pos;
    };
    // The four buttons at y = -400 stand 200 apart and are 180 wide, which leaves gaps of 20.
    const Entry buttons[] = {{&GuildTopScreenView::OpenGuildInfo, "OpenGuildInfo", {-700, 350}},
                             {&GuildTopScreenView::PickUpMission, "PickUpMission", {-500, -250}},
                             {&GuildTopScreenView::MissionButton, "MissionButton", {300, -400}},
                             {&GuildTopScreenView::MemberListButon, "MemberListButon", {500, -400}},
                             {&GuildTopScreenView::BonusButton, "BonusButton", {700, -400}},
                             {&GuildTopScreenView::ChatButton, "ChatButton", {100, -400}}};
    for (const Entry& e : buttons) view->*(e.button) = MakeButton(e.name, t, e.pos, {180, 100});
    // The badge is a child of its button, so it moves and hides with it. The button must already
    // exist, which is why the badges are made after the loop above.
    auto badge = [](engine::Ref<LudraButton>& button) {
      engine::GameObject* made = MakeRect("NotiView", button->transform(), {70, 40}, {40, 40});
      auto* noti = made->AddComponent<NotiView>();
      noti->Initialize();
      return engine::Ref<NotiView>(noti);
    };
    // The chat preview: its button under the lines, whose texts take no tap; the line template is
    // the lines' first child.
    engine::GameObject* preview = MakeRect("ChatPreview", t, {450, -150}, {700, 200});
    // Created before the lines, so that the lines are drawn over it.
    view->ChatPreviewButton = MakeButton("ChatPreviewButton", preview->transform(), {}, {700, 200});
    engine::GameObject* lines = MakeRect("Lines", preview->transform(), {}, {700, 200});
    // Lines are 60 high with 4 between them, so three take 3 * 60 + 2 * 4 = 188 and fit the height
    // of 200, while a fourth would not.
    lines->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(4);
    engine::GameObject* line = MakeRect("ChatLine", lines->transform(), {}, {700, 60});
    auto* lineCell = line->AddComponent<GuildTopChatCell>();
    auto label = [line](const char* name) {
      auto* text = MakeRect(name, line->transform(), {}, {700, 60})->AddComponent<engine::RichText>();
      // The texts cover the preview button, and without this they would catch the tap meant for
      // it.
      text->SetRaycastTarget(false);
      text->SetFontSize(26);
      return engine::Ref<engine::RichText>(text);
    };
    // Both labels fill the same area of the line, one for player messages and one for system
    // messages.
    lineCell->playerMessageLabel = label("Player");
    lineCell->systemMessageLabel = label("System");
    view->ChatPreview = preview->AddComponent<GuildTopChatView>();
    view->ChatPreview->layoutGroup = lines->transform();
    view->ChatPreview->chatCellBase = lineCell;
    view->MemberListNotiView = badge(view->MemberListButon);
    view->ChatNotiView = badge(view->ChatButton);
    view->MissionNotiView = badge(view->MissionButton);
    return root;
  });
}

}  // namespace Ludra
