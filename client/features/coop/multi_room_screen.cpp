/*
 * Runs the co-op waiting room: server packets change the players held by MultiDataManager,
 * UpdatePlates redraws the plates from them, and each leader goes through the model into the
 * view's load list, which one observer coroutine works off. The host opens the socket here and
 * handles its packets at once; a guest arrives connected, queues them and applies them each frame.
 * Pressing Start sends a command, and the server's Started packet leads to the request, the resume
 * record and the loading screen. hasMoved_ lets one screen change through, whichever of leaving,
 * abandoning, an error or the start comes first.
 */
#include "client/features/coop/multi_room_screen.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/multi_lobby_rooms.h"
#include "client/features/coop/multi_room_resume.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/battle/hud/command/multi_stamp.h"
#include "client/net/api/api_manager.h"
#include "client/net/api/server_error_popups.h"
#include "client/protocol/clients/multi_api.h"
#include "client/net/messages/guild_chat.records.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "client/core/util/action_extensions.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/application.h"
#include "engine/log.h"

namespace Ludra {

namespace {
using Zel::Common::DebugLog;
constexpr const char* kMultiRoomMagicCircleTemplate = "Coop/MultiRoomMagicCircle";

void RoomScreenSetModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(Zel::UI::Popup::ModalType::Common, on);
}

void RoomScreenShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void RoomScreenShowButton(const engine::Ref<LudraButton>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void RoomScreenHeaderButtons(bool enabled) {
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SetHeaderBtnEnabled(enabled);
}

void RoomScreenShowHeader() {
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SetHeaderActive(true);
}

void RoomScreenLoadingBar(bool shown) {
  if (DownloadUtility::View.ShowLoadingBar) DownloadUtility::View.ShowLoadingBar(shown);
}

// With no code source set the own code is an empty string; calling an empty function would throw.
std::string RoomScreenOwnCode() {
  const auto& source = WebSocketServices::PlayerCode();
  return source ? source() : std::string();
}

// Without a socket manager the command is dropped without a word, so a caller that waits for the
// server's answer needs another way out, such as the start timeout.
void RoomScreenSend(ClientCommand cmd, const std::string& param = "") {
  if (auto* sockets = WebSocketManager::Instance()) sockets->SendCommandToRoom(static_cast<int32_t>(cmd), param);
}

// A popup with a title, a text and one positive button; `gone` once it has closed.
void RoomScreenPopup(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                     std::function<void()> onButton, std::function<void()> gone) {
  // If no popup can be made, `gone` runs at once and `onButton` never does. The abandon and error
  // popups put their screen change into `gone`, so the player would otherwise be left in a room
  // that has ended.
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) {
    Zel::Common::SafeCall(gone);
    return;
  }
  popup->SetTitleText(Localization::Get(titleKey));
  popup->SetText(Localization::Get(textKey));
  popup->SetOkButton(std::move(onButton), Localization::Get(buttonKey));
  popup->SetDestroyedAction(std::move(gone));
  popup->Open();
}

void RoomScreenPlayVoice(VoiceDefine::TypePrefix prefix, int32_t unitId) {
  auto unit = MasterUnitAccessor::GetUnit(unitId);
  if (!unit) {
    DebugLog::LogError(std::string(MultiRoomScreenPresenter::kUnitNotFound) + std::to_string(unitId));
    return;
  }
  if (auto* sound = LudraSoundManager::Instance()) sound->PlayVoiceType(prefix, unit->character_id, unit->voice_type);
}
}  // namespace

// ---- load entry ----

void LoadCharacterData::StartLoadCoroutine(engine::Steps task, engine::MonoBehaviour* runner) {
  // The handle doubles as the mark of a running load: a second start is refused and logged.
  // Without a runner nothing starts and the handle stays empty.
  if (handle_) {
    DebugLog::LogError("co-op room: a character load of position " + std::to_string(Index) + " is already running");
    return;
  }
  if (runner) handle_ = runner->StartCoroutine(std::move(task));
}

// Stopping ends the task before its end callback, so whoever stops a load also has to take its
// entry off the list, as AllDeleteCharacter does.
void LoadCharacterData::StopLoadCoroutine(engine::MonoBehaviour* runner) {
  if (handle_ && runner) runner->StopCoroutine(handle_);
  handle_ = {};
}

// ---- plate ----

void MultiPlayerInfoPlate::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor copies the template's references; this turns them to the clone's own
  // objects. A new reference field belongs in both places, or the clone would go on drawing on the
  // template's object.
  map.Remap(_plateImage);
  map.Remap(_playerIndexText);
  map.Remap(_playerNameText);
  map.Remap(_iconRoot);
  map.Remap(_iconBaseObject);
}

// Runs from the last child to the first, because each DestroyImmediate shortens the child list and
// a rising index would step over objects.
void MultiPlayerInfoPlate::ClearIcon() {
  iconUnitId_ = 0;
  if (engine::Transform* root = _iconRoot.get())
    for (int i = root->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(root->GetChild(i)->gameObject());
}

// `index` is the player's number from 0, not the plate's position: with two players the third
// plate gets index 0 and shows number 1 again, for the first player's second unit. The old icon
// goes first, so an unknown unit leaves the plate without one while the name, kind and code are
// still set.
void MultiPlayerInfoPlate::SetPlayerInfo(int32_t index, const std::string& playerName, int32_t unitId, int32_t unitLevel,
                                         PlayerType type, const std::string& playerCode) {
  ClearIcon();
  if (_plateImage) _plateImage->SetSpriteName(SpriteNameUtility::GetPlayerIndexPlate(index + 1));
  if (_playerIndexText) _playerIndexText->SetText(Localization::Format(kIndexFormatKey, index + 1));
  if (auto unit = MasterUnitAccessor::GetUnit(unitId)) {
    engine::Transform* root = _iconRoot.get();
    // The icon's own template: its pictures and its button over them take the player's tap (a
    // bare icon had neither, and the plate's picture took the tap).
    const std::string iconPath = AssetPathTable::GetCharacterIconPrefab();
    if (root && !engine::Templates::Has(iconPath)) RegisterCharacterIconTemplate();
    engine::GameObject* iconObject = root ? engine::InstantiateTemplate(iconPath, root) : nullptr;
    CharacterIcon* icon = iconObject ? iconObject->GetComponent<CharacterIcon>() : nullptr;
    if (root && !icon) DebugLog::LogError("co-op room: the character icon template " + iconPath + " has no CharacterIcon");
    if (icon) {
      iconObject->SetName("CharacterIcon");
      icon->Initialize();
      icon->SetLevel(unitLevel);
      icon->SetRarity(unit->rarity);
      icon->SetLevelTextActive(true);
      icon->SetupCharacterIconImageByUnit(*unit);
      // The icon's listener goes through a Ref and not through `this`, so a tap after the plate is
      // gone does nothing.
      engine::Ref<MultiPlayerInfoPlate> self(this);
      icon->OnIconButtonClickedListener = [self](IconBase*) {
        if (MultiPlayerInfoPlate* plate = self.get()) plate->OnIconClicked();
      };
      iconUnitId_ = unitId;
    }
  } else {
    DebugLog::LogError("co-op room: no unit " + std::to_string(unitId) + " for a player plate");
  }
  SetPlayerName(playerName);
  type_ = type;
  playerCode_ = playerCode;
  RoomScreenShow(_iconBaseObject, false);
  // A colour change still waiting for its frame is stopped, so that the kind set last decides the
  // colours.
  if (typeChange_) StopCoroutine(typeChange_);
  typeChange_ = StartCoroutine(SetTypeEnumerator(type, index));
}

// Here `index` is the plate's own position, as no player stands behind it. Clearing the kind and
// the code makes OnIconClicked ignore taps on the plate.
void MultiPlayerInfoPlate::SetPlayerRetrieve(int32_t index) {
  ClearIcon();
  type_ = PlayerType::Empty;
  playerCode_.clear();
  if (typeChange_) StopCoroutine(typeChange_);
  typeChange_ = StartCoroutine(SetTypeEnumerator(PlayerType::Empty, index));
  if (_plateImage) _plateImage->SetSpriteName(SpriteNameUtility::GetPlayerIndexPlate(index + 1));
  SetPlayerName(Localization::Get(kEmptySlotKey));
  if (_playerIndexText) _playerIndexText->SetText(Localization::Format(kIndexFormatKey, index + 1));
  RoomScreenShow(_iconBaseObject, true);
}

// One request or popup at a time: a second tap is ignored while the answer is awaited or the popup
// is open. OpenUnitInfoEnumerator clears the request's handle, and the popup's destroyed action
// clears the Ref, which makes the icon answer again.
void MultiPlayerInfoPlate::OnIconClicked() {
  if (unitInfoRequest_ || openPopup_ || playerCode_.empty() || type_ == PlayerType::Empty) return;
  unitInfoRequest_ = StartCoroutine(OpenUnitInfoEnumerator(playerCode_, PartyPartIndex(type_)));
}

// Both parameters are taken by value and live in the coroutine: the plate may be filled anew while
// the request runs, and the popup then still shows the player who was tapped.
engine::Steps MultiPlayerInfoPlate::OpenUnitInfoEnumerator(std::string playerCode, int32_t partyPartIndex) {
  std::optional<ResponseMultiquestPlayerinfo> info;
  engine::Steps request = MultiApi::MultiquestPlayerinfoEnumerator(std::move(playerCode),
                                                                   [&info](const ResponseMultiquestPlayerinfo& r) { info = r; });
  co_yield request;
  // Cleared before the answer is looked at, so a failed request also leaves the icon ready for
  // another tap.
  unitInfoRequest_ = {};
  if (!info) co_return;
  engine::Ref<MultiPlayerInfoPlate> self(this);
  auto* popup = LudraPopupManager::CreateOncePopup<MultiPlayerUnitInfoPopup>(
      MultiPlayerUnitInfoPopup::PrefabPath,
      [shown = *info, partyPartIndex](MultiPlayerUnitInfoPopup* p) { p->OnInitialize(shown, partyPartIndex); });
  if (!popup) co_return;
  openPopup_ = popup;
  popup->SetDestroyedAction([self] {
    if (MultiPlayerInfoPlate* plate = self.get()) plate->openPopup_ = {};
  });
  popup->Open();
}

void MultiPlayerInfoPlate::CloseCurrentOpenPopup() {
  if (MultiPlayerUnitInfoPopup* popup = openPopup_.get()) popup->Close();
}

void MultiPlayerInfoPlate::SetPlayerName(const std::string& name) {
  if (_playerNameText) _playerNameText->SetText(name);
}

// The colours are set one frame late and from scratch: white for every graphic, then the kind's
// own tint. Without the white pass, a plate that turns grey twice would go from 0.5 to 0.25.
engine::Steps MultiPlayerInfoPlate::SetTypeEnumerator(PlayerType type, int32_t index) {
  co_yield engine::NextFrame{};
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  auto times = [](engine::Color a, engine::Color b) { return engine::Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };
  std::vector<engine::MaskableGraphic*> graphics = gameObject()->GetComponentsInChildren<engine::MaskableGraphic>(true);
  for (auto* g : graphics) g->SetColor(engine::Color::white());
  const engine::Color player = UiColorHelper::GetPlayerColor(index + 1);
  engine::Text* indexText = _playerIndexText.get();
  engine::Text* nameText = _playerNameText.get();
  // Set before the switch, so that the grey of a second unit's plate also dims the player's
  // colour: a red of 1 becomes 0.5.
  if (indexText) indexText->SetColor(player);
  switch (type) {
    case PlayerType::Sub:
      if (indexText) indexText->gameObject()->SetActive(true);
      if (nameText) nameText->gameObject()->SetActive(true);
      for (auto* g : graphics) g->SetColor(times(g->color(), grey));
      break;
    case PlayerType::Leader:
      if (indexText) indexText->gameObject()->SetActive(true);
      if (nameText) nameText->gameObject()->SetActive(true);
      for (auto* g : graphics) g->SetColor(engine::Color::white());
      if (indexText) indexText->SetColor(player);
      break;
    case PlayerType::Empty:
      if (indexText) indexText->gameObject()->SetActive(false);
      if (nameText) nameText->gameObject()->SetActive(true);
      for (auto* g : graphics) g->SetColor(times(g->color(), grey));
      if (nameText) nameText->SetColor(engine::Color::white());
      break;
  }
}

// ---- view ----

const std::array<engine::Vector3, MultiRoomScreenView::PositionCount> MultiRoomScreenView::MagicCircleRotationList{
    engine::Vector3{0, 0, 355}, engine::Vector3{0, 0, 1.4f}, engine::Vector3{0, 0, 357}, engine::Vector3{0, 0, 0.71f}};

// Copies the object references alone; the load list, the observer and the field of view start
// fresh in a clone and are set up by Initialize.
MultiRoomScreenView::MultiRoomScreenView(const MultiRoomScreenView& o)
    : LudraScreenView(o), _questTitleText(o._questTitleText), _passwordText(o._passwordText), _titleLine(o._titleLine),
      _canvasRect(o._canvasRect), _passwordObject(o._passwordObject), _standbyRoot(o._standbyRoot), _twiceRoot(o._twiceRoot),
      _twiceCheckImage(o._twiceCheckImage), _settingButtons(o._settingButtons), _settingTexts(o._settingTexts),
      StartButton(o.StartButton), StampButtom(o.StampButtom), TwiceButton(o.TwiceButton),
      PrivateReleaseButton(o.PrivateReleaseButton), _requestToJoinGuildMemberButton(o._requestToJoinGuildMemberButton),
      _character3dList(o._character3dList), _character3dRootList(o._character3dRootList), _stampRootList(o._stampRootList),
      _playerIndexList(o._playerIndexList), _playerInfoPlateList(o._playerInfoPlateList), _camera3d(o._camera3d) {}

void MultiRoomScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_questTitleText);
  map.Remap(_passwordText);
  map.Remap(_titleLine);
  map.Remap(_canvasRect);
  map.Remap(_passwordObject);
  map.Remap(_standbyRoot);
  map.Remap(_twiceRoot);
  map.Remap(_twiceCheckImage);
  for (auto& r : _settingButtons) map.Remap(r);
  for (auto& r : _settingTexts) map.Remap(r);
  map.Remap(StartButton);
  map.Remap(StampButtom);
  map.Remap(TwiceButton);
  map.Remap(PrivateReleaseButton);
  map.Remap(_requestToJoinGuildMemberButton);
  for (auto& r : _character3dList) map.Remap(r);
  for (auto& r : _character3dRootList) map.Remap(r);
  for (auto& r : _stampRootList) map.Remap(r);
  for (auto& r : _playerIndexList) map.Remap(r);
  for (auto& r : _playerInfoPlateList) map.Remap(r);
  map.Remap(_camera3d);
}

// Sets the screen up for the player's part in the room. A guest loses Start, the password release
// and the twice switch; the host loses the standby text. The invitation button needs both a guild
// and the host's part.
void MultiRoomScreenView::Initialize(const QuestStageStorageModel& storage, bool isGuildMember) {
  const bool isHost = storage.MultiQuestData().MultiPlayerType == MultiPlayerType::Host;
  if (storage.MultiQuestData().MultiPlayerType == MultiPlayerType::Guest) {
    RoomScreenShowButton(StartButton, false);
    RoomScreenShowButton(PrivateReleaseButton, false);
    RoomScreenShow(_twiceRoot, false);
  } else if (isHost) {
    RoomScreenShow(_standbyRoot, false);
    RoomScreenShowButton(PrivateReleaseButton, storage.MultiRoominfo().UsePassword != 0);
  }
  // Each character template becomes an instance of its own under its position's root.
  for (size_t i = 0; i < PositionCount; ++i) {
    // The template's character serves as a mould: a copy goes under the same root, the mould is
    // destroyed, and the list then points at the copy, so the rest of the view works with the
    // copy. A position lacking its character or root is skipped.
    Character3dOutGameWorldPresenter* proto = _character3dList[i].get();
    engine::Transform* root = _character3dRootList[i].get();
    if (!proto || !root) continue;
    engine::GameObject* made = engine::Instantiate(proto->gameObject(), root);
    engine::Object::Destroy(proto->gameObject());
    _character3dList[i] = made->GetComponent<Character3dOutGameWorldPresenter>();
    if (auto* c = _character3dList[i].get()) c->Initialize();
  }
  for (auto& mark : _playerIndexList) RoomScreenShow(mark, false);
  // The load list is emptied before the observer starts. The check on observer_ keeps a second
  // Initialize from starting another observer on the same list.
  loadList_.clear();
  if (!observer_) observer_ = StartCoroutine(LoadObserverEnumerator());
  fieldOfView_ = MultiRoomPlates::CameraFieldOfView(static_cast<float>(engine::Screen::width()),
                                                    static_cast<float>(engine::Screen::height()));
  if (auto* camera = _camera3d.get()) camera->fieldOfView = fieldOfView_;
  RoomScreenShowButton(_requestToJoinGuildMemberButton, isGuildMember && isHost);
}

// A room without a password hides the whole password box. Comments fill the buttons from the left:
// comments 0 and 5 put 5 on the first button and hide the second.
void MultiRoomScreenView::SetRoomSettingInfo(const MultiRoominfo& room) {
  if (room.UsePassword != 0) {
    if (_passwordText) _passwordText->SetText(room.RoomPassword.value_or(""));
  } else {
    RoomScreenShow(_passwordObject, false);
  }
  const std::vector<int32_t> shown = MultiRoomPlates::CommentButtons(room.Comment1, room.Comment2);
  for (size_t i = 0; i < _settingButtons.size(); ++i) {
    RoomScreenShow(_settingButtons[i], i < shown.size());
    if (i < shown.size() && _settingTexts[i])
      _settingTexts[i]->SetText(Localization::Get(MultiDefine::RoomCommentKey(static_cast<RoomComment>(shown[i]))));
  }
}

void MultiRoomScreenView::SetQuestTitle(const std::string& title) {
  if (_questTitleText) _questTitleText->SetText(title);
  engine::Ref<engine::Text> text = _questTitleText;
  engine::Ref<engine::RectTransform> line = _titleLine;
  // The lambda captures nothing and takes the Refs as parameters: a coroutine keeps its
  // parameters, but not the closure, which is gone when this method returns. The width is read one
  // frame later, from the text just set, and the line's height is kept.
  auto widen = [](engine::Ref<engine::Text> t, engine::Ref<engine::RectTransform> l) -> engine::Steps {
    co_yield engine::NextFrame{};
    if (t && l) l->SetSizeDelta({t->preferredWidth() + TitleBarAddSize, l->sizeDelta().y});
  };
  StartCoroutine(widen(text, line));
}

void MultiRoomScreenView::OnLoadCharacter(std::shared_ptr<LoadCharacterData> data) {
  if (data) loadList_.push_back(std::move(data));
}

// Starts each queued load and never ends by itself. After a start it looks for the next entry
// without waiting, so several positions can load at the same time; it waits a frame when the list
// is empty or everything in it is already loading. Entries stay listed while they load, which is
// how AllDeleteCharacter finds the ones to cancel.
engine::Steps MultiRoomScreenView::LoadObserverEnumerator() {
  while (true) {
    while (loadList_.empty()) co_yield engine::NextFrame{};
    auto next = std::find_if(loadList_.begin(), loadList_.end(), [](const auto& d) { return !d->IsLoading(); });
    if (next == loadList_.end()) {
      co_yield engine::NextFrame{};
      continue;
    }
    // The local pointer keeps the entry alive even if its load ends at once and takes it off the
    // list. The callback gets a weak one, since it is stored in the coroutine the entry itself
    // holds, and a strong one would keep both alive.
    std::shared_ptr<LoadCharacterData> entry = *next;
    std::weak_ptr<LoadCharacterData> weak = entry;
    engine::Ref<MultiRoomScreenView> self(this);
    entry->StartLoadCoroutine(LoadCharacterEnumerator(entry->Index, entry->UnitId,
                                                      [self, weak] {
                                                        auto* v = self.get();
                                                        auto e = weak.lock();
                                                        if (!v || !e) return;
                                                        auto& list = v->loadList_;
                                                        list.erase(std::remove(list.begin(), list.end(), e), list.end());
                                                      }),
                              this);
  }
}

// Loads one character and then places what depends on its model. An index outside the positions is
// clamped to the nearest one, and a unit missing from the master data loads variation 0. The
// character is held by a Ref, because it can disappear while the model loads.
engine::Steps MultiRoomScreenView::LoadCharacterEnumerator(int32_t index, int32_t unitId, std::function<void()> onEnd) {
  const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(PositionCount) - 1));
  auto unit = MasterUnitAccessor::GetUnit(unitId);
  engine::Ref<Character3dOutGameWorldPresenter> character = _character3dList[at];
  engine::Transform* root = _character3dRootList[at].get();
  if (character) {
    if (auto* circle = character->MagicCircleObj.get()) circle->SetActive(false);
    character->CreateLoadingEffect(_camera3d.get(), root ? root->localPosition() : engine::Vector3{0, 0, 0});
    engine::Steps load = character->Load3dModelEnumerator(unit ? unit->variation_id : 0, false, nullptr);
    co_yield load;
  }
  if (const auto& mark = _playerIndexList[at]) {
    // The number sits over the head, and the head locator is looked up under the loaded character,
    // so the mark is placed only after the load.
    mark->SetActive(true);
    if (auto* rect = mark->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(ToCanvasPosition(GetHeadPosition(root)));
  }
  if (auto* c = character.get()) {
    // The circle comes last: CreateStamp takes a character with a circle and no loading effect as
    // ready for a stamp.
    c->CreateMagicCircle(c->transform(), kMagicCircleLayer, c->transform()->position(), MagicCircleRotationList[at],
                         {0.1f, 0.1f, 0.1f});
    if (auto* circle = c->MagicCircleObj.get()) circle->SetActive(true);
  }
  // Takes the entry off the load list; without this call it would stay there as a running load.
  Zel::Common::SafeCall(onEnd);
}

// Turns viewport coordinates from 0 to 1 into canvas coordinates counted from the centre: on a
// canvas 1920 wide, 0.75 becomes 1440 - 960 = 480. Without a camera or a canvas the result is the
// centre.
engine::Vector2 MultiRoomScreenView::ToCanvasPosition(const engine::Vector3& world) const {
  const engine::Camera* camera = _camera3d.get();
  const engine::RectTransform* canvas = _canvasRect.get();
  if (!camera || !canvas) return {0, 0};
  const engine::Vector3 v = camera->WorldToViewportPoint(world);
  const float w = canvas->rect().width, h = canvas->rect().height;
  return {v.x * w - w * 0.5f, v.y * h - h * 0.5f};
}

// Searches everything below the root, inactive objects too, for the first name that contains the
// locator's name, and returns a point 0.4 above it. With no match it logs an error and returns the
// origin, so a caller that wants no misplaced object has to look for the head first, as
// CreateStamp does.
engine::Vector3 MultiRoomScreenView::GetHeadPosition(engine::Transform* root) const {
  if (root)
    for (engine::Transform* t : root->gameObject()->GetComponentsInChildren<engine::Transform>(true))
      if (t != root && t->gameObject()->name().find(kHeadLocatorName) != std::string::npos) {
        engine::Vector3 p = t->position();
        p.y += 0.4f;
        return p;
      }
  DebugLog::LogError(std::string("co-op room: no head locator under ") + (root ? root->gameObject()->name() : "(none)"));
  return {0, 0, 0};
}

// Shows one stamp at a time per position. An index outside the positions is ignored.
void MultiRoomScreenView::CreateStamp(int32_t iconNo, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(PositionCount)) return;
  const size_t at = static_cast<size_t>(index);
  engine::Transform* stampRoot = _stampRootList[at].get();
  if (!stampRoot) return;
  // The old stamp goes before the checks below, so a stamp that is then refused still clears the
  // one before it.
  for (int i = stampRoot->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(stampRoot->GetChild(i)->gameObject());
  // Only over a character that stands loaded on its circle and has a head to show it over.
  Character3dOutGameWorldPresenter* character = _character3dList[at].get();
  if (!character || character->HasLoadingEffect() || !character->MagicCircleObj) return;
  engine::Transform* root = _character3dRootList[at].get();
  // The same search as in GetHeadPosition, made beforehand to avoid its logged error and its
  // fallback to the origin.
  bool hasHead = false;
  if (root)
    for (engine::Transform* t : root->gameObject()->GetComponentsInChildren<engine::Transform>(true))
      hasHead = hasHead || (t != root && t->gameObject()->name().find(kHeadLocatorName) != std::string::npos);
  if (!hasHead || !engine::Templates::Has(StampObject::TemplatePath)) return;
  engine::GameObject* made = engine::InstantiateTemplate(StampObject::TemplatePath, stampRoot);
  if (!made) return;
  if (auto* rect = made->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(ToCanvasPosition(GetHeadPosition(root)));
  if (auto* stamp = made->GetComponent<StampObject>()) stamp->CreateStamp(iconNo, nullptr);
}

engine::GameObject* MultiRoomScreenView::StampAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(PositionCount)) return nullptr;
  engine::Transform* root = _stampRootList[static_cast<size_t>(index)].get();
  if (!root) return nullptr;
  return root->childCount() > 0 ? root->GetChild(0)->gameObject() : nullptr;
}

// With false it cancels the running loads and hides the numbers, while finished models stay;
// UpdatePlates uses this before it queues the leaders again. With true the finished models and
// their circles go too, for leaving the room.
void MultiRoomScreenView::AllDeleteCharacter(bool isDelete3dRoot) {
  for (const auto& entry : loadList_) {
    entry->StopLoadCoroutine(this);
    const size_t at = static_cast<size_t>(std::clamp(entry->Index, 0, static_cast<int32_t>(PositionCount) - 1));
    if (auto* c = _character3dList[at].get()) {
      c->CancelLoadingModel(true);
      if (auto* circle = c->MagicCircleObj.get()) engine::Object::Destroy(circle);
      c->MagicCircleObj = nullptr;
    }
  }
  // The stopped loads never reach their end callback, which would have removed their entries, so
  // the list is emptied here.
  loadList_.clear();
  for (auto& mark : _playerIndexList) RoomScreenShow(mark, false);
  if (!isDelete3dRoot) return;
  for (auto& ref : _character3dList)
    if (auto* c = ref.get()) {
      c->DeleteModel();
      if (auto* circle = c->MagicCircleObj.get()) engine::Object::Destroy(circle);
      c->MagicCircleObj = nullptr;
    }
}

void MultiRoomScreenView::SetTwiceCheckImage(bool isOn) { RoomScreenShow(_twiceCheckImage, isOn); }

void MultiRoomScreenView::SetPasswordRootInactive() { RoomScreenShow(_passwordObject, false); }

void MultiRoomScreenView::DisableRequestToJoinGuildMemberButton() {
  if (_requestToJoinGuildMemberButton) _requestToJoinGuildMemberButton->SetInteractable(false);
}

// ---- presenter ----

bool MultiRoomScreenPresenter::IsHost() const {
  return QuestStageStorageModel::Instance().MultiQuestData().MultiPlayerType == MultiPlayerType::Host;
}

std::optional<std::vector<std::string>> MultiRoomScreenPresenter::GetPredownloadAssetkeyList() const {
  std::vector<std::string> keys;
  for (int32_t i = 1; i <= 10; ++i) keys.push_back(ResourcePathUtility::GetMultiStamp(i));
  return keys;
}

std::string MultiRoomScreenPresenter::QuestTitle(const MultiRoominfo& room) {
  switch (static_cast<QuestType>(room.QuestType)) {
    case QuestType::Daily:
    case QuestType::Time:
    case QuestType::Guerrilla:
    case QuestType::Marathon:
    case QuestType::KeyRelease: return MultiRoomInfoModel(room).EpisodeTitle;
    default: DebugLog::LogError(std::string(kNotMultiQuest) + std::to_string(room.QuestType)); return "";
  }
}

// Fills the view first and connects the buttons and the model after the base step. The listeners
// hold Refs, so one that fires after the screen is gone does nothing. Without a view nothing is
// connected.
engine::Steps MultiRoomScreenPresenter::OnInitialize() {
  QuestStageStorageModel& storage = QuestStageStorageModel::Instance();
  MultiRoomScreenView* view = View();
  if (view) {
    const auto& player = DataManager::PlayerData();
    view->Initialize(storage, player && player->PlayerInfo.BelongToGuild());
    view->SetRoomSettingInfo(storage.MultiRoominfo());
    // Start stays off until UpdatePlates has counted at least two players.
    if (view->StartButton) view->StartButton->SetInteractable(false);
  }
  // The header buttons stay off until OnMoveEndEnumerator has the room running, or until the
  // player leaves.
  RoomScreenHeaderButtons(false);
  {
    engine::Steps base = LudraScreenPresenter::OnInitialize();
    co_yield base;
  }
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->Hide(false);
  if (view) view->SetQuestTitle(QuestTitle(storage.MultiRoominfo()));
  if (!view) co_return;
  engine::Ref<MultiRoomScreenView> viewRef(view);
  engine::Ref<MultiRoomScreenPresenter> self(this);
  if (view->StartButton)
    view->StartButton->AddClickListener([self] {
      if (self) self->OnClickedStartButton();
    });
  if (view->StampButtom)
    view->StampButtom->AddClickListener([self] {
      if (self) self->OnClickStampButton();
    });
  if (view->TwiceButton)
    view->TwiceButton->AddClickListener([self] {
      if (self) self->OnClickTwiceButton();
    });
  if (view->PrivateReleaseButton)
    view->PrivateReleaseButton->AddClickListener([self] {
      if (self) self->OnClickPrivateReleaseButton();
    });
  if (view->_requestToJoinGuildMemberButton)
    view->_requestToJoinGuildMemberButton->AddClickListener([self] {
      if (self) self->RequestToJoinGuildMember();
    });
  if (MultiRoomScreenModel* model = RoomModel()) {
    // The property hands a new subscriber its current value, which stands for no seated player
    // yet, so the first one is skipped; later ones queue a load.
    model->MultiRoomLoadCharacterData()
        .AsObservable()
        .Skip(1)
        .Subscribe([viewRef](const MultiRoomLoadCharacterInfo& info) {
          if (viewRef) viewRef->OnLoadCharacter(std::make_shared<LoadCharacterData>(info.SeatIndex, info.UnitId));
        })
        .AddTo(gameObject());
    // No value is skipped here: the first one sets the check mark to the switch's starting state.
    model->IsTwice()
        .Subscribe([viewRef](bool twice) {
          if (viewRef) viewRef->SetTwiceCheckImage(twice);
        })
        .AddTo(gameObject());
  }
}

engine::Steps MultiRoomScreenPresenter::OnInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
  if (MultiRoomScreenModel* model = RoomModel())
    RoomScreenPlayVoice(VoiceDefine::TypePrefix::Outgame_Matching_01, model->CurrentPartyLeaderUnitId());
}

// Connects the room once the screen stands. The host enters the socket room here and lets the
// server's join packets fill the plates; a guest came in through the lobby and takes over its open
// connection. The header is unlocked at the end, so it stays locked while the host waits and for a
// guest whose room has already ended.
engine::Steps MultiRoomScreenPresenter::OnMoveEndEnumerator() {
  {
    engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
    co_yield base;
  }
  MultiDataManager* manager = MultiDataManager::Instance();
  WebSocketManager* sockets = WebSocketManager::Instance();
  engine::Ref<MultiRoomScreenPresenter> self(this);
  // The room by its id and the player's part in it (never its hash or password).
  SeeLine::Print("see: coop room " + MultiDataManager::RoomId() + (IsHost() ? " host" : " guest"));
  if (IsHost()) {
    // Clears the last room's seats before the first join packet can arrive.
    manager->ResetRoomState();
    auto connected = std::make_shared<bool>(false);
    sockets->EnteringToRoom([connected] { *connected = true; },
                            [self](const MultiMessagePacket& p) {
                              if (self) self->MessageProcess(p);
                            },
                            [self] {
                              if (self) self->OpenSocketErrorPopup();
                            });
    // Besides a connection, a lost screen or a socket error ends the wait; otherwise a connection
    // that fails would hold the coroutine for ever.
    engine::WaitUntil open{[connected, self] { return *connected || !self || self->isSocketError; }};
    co_yield open;
  } else {
    // The room can be abandoned while the guest is still on the way here; the popup then leads
    // back, and no callback is taken over.
    if (manager->IsAbandon()) {
      OpenAbandonPopup();
      co_return;
    }
    UpdatePlates();
    sockets->OverwriteRoomMessageCallback([self](const MultiMessagePacket& p) {
      if (self) self->CatchPacket(&p);
    });
    sockets->OverwriteRoomCloseCallback([self] {
      if (self) self->OpenSocketErrorPopup();
    });
    // The packets that came while the lobby entered, after the seats they already gave.
    packetList_.clear();
    packetCheck_ = StartCoroutine(PacketCheckEnumerator());
    // Sent last, when the callbacks and the packet loop are in place, so that no answer to it is
    // missed.
    RoomScreenSend(ClientCommand::ReadyToStart);
  }
  RoomScreenHeaderButtons(true);
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SetEnableCommonMenuBlock(false);
}

// hasMoved_ is set first, so that popups closing from here on start no second screen change. The
// packet loop and the start timeout are stopped before the socket is closed.
engine::Steps MultiRoomScreenPresenter::BeforeMoveOutEnumerator() {
  hasMoved_ = true;
  if (MultiRoomScreenView* view = View())
    for (auto& plate : view->_playerInfoPlateList)
      if (plate) plate->CloseCurrentOpenPopup();
  if (packetCheck_) StopCoroutine(packetCheck_);
  if (startedTimeout_) StopCoroutine(startedTimeout_);
  if (auto* sockets = WebSocketManager::Instance()) sockets->ManualCloseSession();
  RoomScreenHeaderButtons(true);
  engine::Steps base = LudraScreenPresenter::BeforeMoveOutEnumerator();
  co_yield base;
}

// Redraws the whole room from the player list after any change. Running loads are cancelled first,
// then the plates are set, and then each leader is queued again. A count that Fill rejects ends it
// before plates, Start or leaders are touched.
void MultiRoomScreenPresenter::UpdatePlates() {
  MultiRoomScreenView* view = View();
  if (!view) return;
  view->AllDeleteCharacter(false);
  const auto& players = MultiDataManager::Instance()->MultiRoomPlayerInfoList();
  auto fill = MultiRoomPlates::Fill(players.size());
  if (!fill) return;
  if (view->StartButton) view->StartButton->SetInteractable(MultiRoomPlates::IsStartInteractable(players.size()));
  for (size_t i = 0; i < MultiRoomPlates::PlateCount; ++i) {
    MultiPlayerInfoPlate* plate = view->_playerInfoPlateList[i].get();
    if (!plate) continue;
    // With one player, plates 1 to 3 have index -1 and become empty slots. With two, plate 2 takes
    // player 0 again, this time with the second unit's id and level.
    const MultiRoomPlateFill& f = (*fill)[i];
    if (f.playerIndex < 0) {
      plate->SetPlayerRetrieve(static_cast<int32_t>(i));
      continue;
    }
    const MultiRoomplayerdata& p = players[static_cast<size_t>(f.playerIndex)].playerData;
    const bool sub = f.type == MultiPlayerInfoPlate::PlayerType::Sub;
    plate->SetPlayerInfo(f.playerIndex, p.PlayerName.value_or(""), sub ? p.SecondUnitId : p.LeaderUnitId,
                         sub ? p.SecondUnitLevel : p.LeaderUnitLevel, f.type, p.PlayerCode.value_or(""));
  }
  // Only leaders stand in the 3D view; second units appear on plates alone. The values set here
  // reach the view's load list through the subscription made in OnInitialize.
  if (MultiRoomScreenModel* model = RoomModel())
    for (size_t i = 0; i < players.size(); ++i)
      model->SetLoadCharacterInfo(static_cast<int32_t>(i), players[i].playerData.LeaderUnitId);
  // The seats in order, by the players' names, each time they change.
  std::string seats = "see: coop seats " + std::to_string(players.size());
  for (const auto& player : players) seats += " \"" + player.playerData.PlayerName.value_or("") + "\"";
  if (seats != lastSeatsSeeLine_) SeeLine::Print(seats);
  lastSeatsSeeLine_ = seats;
}

// The host's socket calls this directly, a guest's packets come through ApplyCaughtPackets.
// Commands without a case are ignored here, among them PrivateReleased: the host reset its own
// password display when it released the room.
void MultiRoomScreenPresenter::MessageProcess(const MultiMessagePacket& packet) {
  switch (static_cast<ServerCommand>(packet.Cmd)) {
    case ServerCommand::PlayerIcon: OnPlayerIcon(packet); break;
    case ServerCommand::PlayerJoin: OnPlayerJoin(packet); break;
    case ServerCommand::PlayerRetrieve: OnPlayerRetrieve(packet); break;
    case ServerCommand::Abandon:
      OnAbandon();
      WebSocketManager::Instance()->ManualCloseSession();
      break;
    case ServerCommand::Started: OnStarted(); break;
    case ServerCommand::RoomLocked: MultiDataManager::Instance()->SetIsRoomLocked(true); break;
    default: break;
  }
}

// Keeps a copy and does no other work, so the room does not change in the middle of a socket
// callback.
void MultiRoomScreenPresenter::CatchPacket(const MultiMessagePacket* packet) {
  if (!packet) {
    DebugLog::LogWarning("no packet");
    return;
  }
  packetList_.push_back(*packet);
}

engine::Steps MultiRoomScreenPresenter::PacketCheckEnumerator() {
  while (true) {
    ApplyCaughtPackets();
    co_yield engine::NextFrame{};
  }
}

void MultiRoomScreenPresenter::ApplyCaughtPackets() {
  // In arrival order: a join and a leave of one frame keep their order.
  std::vector<MultiMessagePacket> packets;
  // The swap empties the queue before the work starts: packets caught during the loop wait for the
  // next frame and cannot disturb the iteration.
  packets.swap(packetList_);
  for (const MultiMessagePacket& packet : packets) {
    switch (static_cast<ServerCommand>(packet.Cmd)) {
      case ServerCommand::PlayerIcon:
      case ServerCommand::PlayerJoin:
      case ServerCommand::PlayerRetrieve:
      case ServerCommand::Started:
      case ServerCommand::RoomLocked: MessageProcess(packet); break;
      case ServerCommand::PrivateReleased: ResetPasswordDisplay(); break;
      case ServerCommand::Abandon:
        OnAbandon();
        WebSocketManager::Instance()->ManualCloseSession();
        break;
      case ServerCommand::Error: break;
      default: DebugLog::LogWarning(std::string(kUnexpectedCommand) + std::to_string(packet.Cmd)); break;
    }
  }
}

// A stamp counts only if its sender still sits at the named seat: with b at seat 1, a stamp for
// seat 1 from a is dropped.
void MultiRoomScreenPresenter::OnPlayerIcon(const MultiMessagePacket& packet) {
  MultiServerCommandParser::ParseServerCommand(packet, [this](const MultiServerParam& p) {
    const auto* icon = std::get_if<MultiPlayerIconParam>(&p);
    if (!icon || !MultiDataManager::Instance()->IsPlayerAtSeat(icon->indexNo, icon->playerCode)) return;
    SeeLine::Print("see: coop stamp " + std::to_string(icon->indexNo) + " " + std::to_string(icon->iconNo));
    if (MultiRoomScreenView* view = View()) view->CreateStamp(icon->iconNo, icon->indexNo);
  });
}

// `seat` is read right after the parse, so this relies on the parser calling back before it
// returns. A packet that yields no join leaves it at -1, and neither plates nor sound follow.
void MultiRoomScreenPresenter::OnPlayerJoin(const MultiMessagePacket& packet) {
  int32_t seat = -1;
  MultiServerCommandParser::ParseServerCommand(packet, [&seat](const MultiServerParam& p) {
    if (const auto* join = std::get_if<MultiPlayerJoinParam>(&p)) {
      seat = join->indexNo;
      MultiDataManager::Instance()->AddPlayer(*join);
    }
  });
  if (seat < 0) return;
  UpdatePlates();
  // Seats count from 0, so seat 3 is the fourth and last and gets the completed sound; seats 0 to
  // 2 get the ordinary one.
  if (auto* sound = LudraSoundManager::Instance())
    sound->PlaySeSystem(seat == 3 ? SeDefine::System::MatchingComplete : SeDefine::System::MatchingAdd);
}

// Removes the player from the shared list and redraws. For the own code it also sets the flag
// GuestRetrieveEnumerator waits for, so a guest who leaves goes back to the lobby only after the
// server has confirmed it.
void MultiRoomScreenPresenter::OnPlayerRetrieve(const MultiMessagePacket& packet) {
  bool parsed = false;
  MultiServerCommandParser::ParseServerCommand(packet, [this, &parsed](const MultiServerParam& p) {
    const auto* leave = std::get_if<MultiPlayerRetrieveParam>(&p);
    if (!leave) return;
    parsed = true;
    if (leave->retrievePlayerCode == RoomScreenOwnCode()) isReceiveRetrieveCommand = true;
    MultiDataManager::Instance()->RemovePlayer(*leave);
  });
  if (parsed) UpdatePlates();
}

// Three cases: a guest gets the popup, and the flag ends a leave that is still waiting; a host who
// asked to leave moves on at once; a host who did not ask gets the popup and moves when it closes.
void MultiRoomScreenPresenter::OnAbandon() {
  if (!IsHost()) {
    isGuestReceiveAbandonCommand = true;
    OpenAbandonPopup();
    return;
  }
  if (isAnyAbandon) {
    RoomScreenShowHeader();
    MoveTo(QuestStageStorageModel::Instance().MultiRoominfo().QuestType == static_cast<int32_t>(QuestType::KeyRelease)
               ? ScreenName::ExtraQuestReleaseScreen
               : ScreenName::ExtraQuestTopScreen);
    return;
  }
  OpenAbandonPopup();
}

// The leave hangs on the popup's end and not on its button, so closing it in any way leads out of
// the room.
void MultiRoomScreenPresenter::OpenAbandonPopup() {
  engine::Ref<MultiRoomScreenPresenter> self(this);
  RoomScreenPopup("MultiRoomAbandonTitle", "MultiRoomAbandonText", "ConfirmText", nullptr, [self] {
    if (self) self->LeaveRoomAfterEnd();
  });
}

// Shared by the abandon popup and a failed start request. The first check ends it early when
// another way out has already started a screen change.
void MultiRoomScreenPresenter::LeaveRoomAfterEnd() {
  if (hasMoved_) return;
  WebSocketManager::Instance()->ManualCloseSession();
  RoomScreenShowHeader();
  if (!IsHost()) {
    MoveTo(ScreenName::MultiLobbyScreen);
    return;
  }
  MoveTo(QuestStageStorageModel::Instance().MultiRoominfo().QuestType == static_cast<int32_t>(QuestType::KeyRelease)
             ? ScreenName::ExtraQuestReleaseScreen
             : ScreenName::ExtraQuestTopScreen);
}

// The first call wins and later ones are dropped, so two events in a row, such as an abandon and a
// socket error, cannot start two moves.
void MultiRoomScreenPresenter::MoveTo(ScreenName screen) {
  if (hasMoved_) return;
  hasMoved_ = true;
  if (auto* screens = LudraTransitionScreenManager::Instance())
    screens->MoveScreen(screen, {.dispose = true, .loading = LoadingConst::Type::Black});
}

void MultiRoomScreenPresenter::OnBackScreen() {
  if (IsHost()) {
    engine::Ref<MultiRoomScreenPresenter> self(this);
    RoomScreenPopup(
        "MultiRoomAbandonTitleHostTitle", "MultiRoomAbandonTitleHostText", "ConfirmText",
        [self] {
          if (self) self->RetrieveScreen();
        },
        nullptr);
    return;
  }
  if (MultiDataManager::Instance()->IsRoomLocked()) return;
  RetrieveScreen();
}

void MultiRoomScreenPresenter::AndroidBack() {
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  if (isQuestStart || (header && !header->IsBackButtonEnable())) return;
  OnBackScreen();
}

// The leave has to be sent before the socket closes, or it could no longer go out.
void MultiRoomScreenPresenter::OnApplicationQuit() {
  RoomScreenSend(ClientCommand::Retrieve);
  if (auto* sockets = WebSocketManager::Instance()) sockets->ManualCloseSession();
}

// Sends the leave and clears the characters, but does not change the screen itself. The host waits
// for the server's Abandon packet, where OnAbandon reads isAnyAbandon and moves without a popup; a
// guest waits in a coroutine for its own leave.
void MultiRoomScreenPresenter::RetrieveScreen() {
  RoomScreenSend(ClientCommand::Retrieve);
  if (MultiRoomScreenView* view = View()) view->AllDeleteCharacter(true);
  if (IsHost()) {
    isAnyAbandon = true;
    return;
  }
  StartCoroutine(GuestRetrieveEnumerator());
}

// The modal layer is on while the answer is awaited. It is released for each of the three endings,
// because the abandon and error popups take over from there.
engine::Steps MultiRoomScreenPresenter::GuestRetrieveEnumerator() {
  RoomScreenSetModal(true);
  while (!isReceiveRetrieveCommand && !isGuestReceiveAbandonCommand && !isSocketError) co_yield engine::NextFrame{};
  RoomScreenSetModal(false);
  if (!isReceiveRetrieveCommand) co_return;  // the abandon or the error popup leads on
  WebSocketManager::Instance()->ManualCloseSession();
  MoveTo(ScreenName::MultiLobbyScreen);
  RoomScreenShowHeader();
}

// Turns on the modal layer and the loading bar and sends the start; the handling of Started or of
// an error takes them off again. isQuestStart also blocks the back key and makes a later socket
// error lead the host to the title.
void MultiRoomScreenPresenter::OnClickedStartButton() {
  RoomScreenSetModal(true);
  RoomScreenLoadingBar(true);
  isQuestStart = true;
  MultiQuestStartParam param;
  MultiRoomScreenModel* model = RoomModel();
  param.twiceFlag = model && model->IsTwice().Value() ? 1 : 0;
  RoomScreenSend(ClientCommand::QuestStart, MultiMessageParamBase::ToJson(param));
  if (startedTimeout_) StopCoroutine(startedTimeout_);
  startedTimeout_ = StartCoroutine(StartedTimeoutEnumerator());
}

engine::Steps MultiRoomScreenPresenter::StartedTimeoutEnumerator() {
  // A start the server never settles would leave the modal layer on for ever.
  co_yield engine::WaitForSecondsRealtime{StartedTimeoutSeconds};
  // Nothing is left to do if the screen has moved or the error popup is already up; OnStarted
  // stops this coroutine in the normal case.
  if (hasMoved_ || isSocketError) co_return;
  DebugLog::LogWarning("co-op room: no start from the server within 30 s");
  if (auto* sockets = WebSocketManager::Instance()) sockets->CloseAll();
  OpenSocketErrorPopup();
}

void MultiRoomScreenPresenter::OnClickTwiceButton() {
  if (MultiRoomScreenModel* model = RoomModel()) model->SetTwiceFlag(!model->IsTwice().Value());
}

void MultiRoomScreenPresenter::OnClickStampButton() {
  if (!engine::Templates::Has(MultiStampPresenter::TemplatePath)) return;
  engine::GameObject* made = engine::InstantiateTemplate(MultiStampPresenter::TemplatePath, gameObject()->transform());
  auto* panel = made ? made->GetComponent<MultiStampPresenter>() : nullptr;
  if (!panel) return;
  panel->Initialize(StampView::ViewType::Room);
  // Choosing a stamp only sends its number. Pictures are drawn by OnPlayerIcon from the server's
  // packets, after its seat check.
  panel->OnCreateStamp = [](int32_t number) {
    MultiRoomStampParam param;
    param.iconNo = number;
    RoomScreenSend(ClientCommand::Icon, MultiMessageParamBase::ToJson(param));
  };
  stampPresenter_ = panel;
  panel->StartCoroutine(panel->ShowEnumerator());
}

void MultiRoomScreenPresenter::RequestToJoinGuildMember() {
  // One invitation per room: the button stays off whatever the answer.
  if (MultiRoomScreenView* view = View()) view->DisableRequestToJoinGuildMemberButton();
  RequestLegionChatRequestMultiQuest request;
  request.RoomId = MultiDataManager::RoomId();
  auto data = RequestDataFactory::Create<RequestLegionChatRequestMultiQuest, RequestLegionChatResponseMultiQuest>(
      std::move(request),
      [](const RequestLegionChatResponseMultiQuest&) {
        RoomScreenPopup("GuildMultiInviteChatPopupTitle", "GuildMultiInviteChatPopupDescription", "ConfirmText", nullptr,
                        nullptr);
      },
      [](int32_t code) {
        if (code == GuildGoneCode)
          RoomScreenPopup("GuildErrorPopupTitle", "GuildNotJoinPlayerErrorPopupDescriptionByGuildDeleteOrGuildBanish",
                          "ConfirmText", nullptr, nullptr);
        else
          RoomScreenPopup("", "", "ConfirmText", nullptr, nullptr);
      },
      true, nullptr);
  data->SetIsHideLoading(true);
  if (auto* api = ApiManager::Instance()) api->Send(data);
}

// The release waits for the popup to be gone, and the shared flag tells a press from any other way
// of closing. The host's own display is reset at once, without waiting for the server.
void MultiRoomScreenPresenter::OnClickPrivateReleaseButton() {
  engine::Ref<MultiRoomScreenPresenter> self(this);
  auto pressed = std::make_shared<bool>(false);
  RoomScreenPopup(
      "MultiRoomPrivateReleaseTitle", "MultiRoomPrivateReleaseText", "MultiRoomPrivateReleaseButtonText",
      [pressed] { *pressed = true; },
      [self, pressed] {
        if (!self || !*pressed) return;
        self->ResetPasswordDisplay();
        RoomScreenSend(ClientCommand::PrivateRelease);
      });
}

// Changes a copy of the stored room and puts it back, so the storage and the view agree that there
// is no password. The host calls it on releasing, a guest on the server's packet.
void MultiRoomScreenPresenter::ResetPasswordDisplay() {
  QuestStageStorageModel& storage = QuestStageStorageModel::Instance();
  MultiRoominfo room = storage.MultiRoominfo();
  room.UsePassword = 0;
  room.RoomPassword = MultiApi::kNoPassword;
  storage.SetMultiRoominfo(room);
  if (MultiRoomScreenView* view = View()) {
    RoomScreenShowButton(view->PrivateReleaseButton, false);
    view->SetPasswordRootInactive();
  }
}

// The timeout is stopped first, as the server has answered. The modal layer is not touched here;
// StartedEnumerator releases it before the move.
void MultiRoomScreenPresenter::OnStarted() {
  SeeLine::Print("see: coop start " + MultiDataManager::RoomId());
  if (startedTimeout_) StopCoroutine(startedTimeout_);
  RoomScreenLoadingBar(false);
  StartCoroutine(StartedEnumerator(IsHost()));
}

// Sets *done only when a response arrived and was handled. On failure it stays false and
// LeaveRoomAfterEnd takes over; a success without a response leaves it false too. The flags are
// shared because the callbacks can outlast the coroutine.
engine::Steps MultiRoomScreenPresenter::QuestStartRequestEnumerator(std::shared_ptr<bool> done) {
  auto answered = std::make_shared<bool>(false);
  engine::Ref<MultiRoomScreenPresenter> self(this);
  engine::Steps request = MultiApi::RequestMultiquestStart(
      MultiDataManager::RoomId(), MultiDataManager::RoomHash(),
      [self, answered, done](const std::optional<ResponseMultiquestStart>& r) {
        *answered = true;
        if (!self || !r) return;
        if (!self->isSocketError) RoomScreenSetModal(true);
        // Written before the response is handed on and the screen moves, so a process killed from
        // here on finds a record for rejoining.
        MultiRoomResumeSave::SaveInGameResumeData(RoomScreenOwnCode());
        if (MultiRoomScreenModel* model = self->RoomModel()) model->SetResponseMultiquestStart(*r);
        *done = true;
      },
      [self, answered] {
        *answered = true;
        if (self) self->LeaveRoomAfterEnd();
      });
  co_yield request;
  while (!*answered) co_yield engine::NextFrame{};
}

// The order differs by role: the host makes its request first and then tells the room with
// StartCompleted; a guest asks after the voice line. If the request fails, the coroutine ends and
// the host does not send StartCompleted.
engine::Steps MultiRoomScreenPresenter::StartedEnumerator(bool isHost) {
  auto done = std::make_shared<bool>(false);
  if (isHost) {
    engine::Steps request = QuestStartRequestEnumerator(done);
    co_yield request;
    if (!*done) co_return;
    RoomScreenSend(ClientCommand::StartCompleted);
  }
  // The screen may have been left during the host's request; the start is then dropped and the
  // connection closed.
  if (hasMoved_) {
    WebSocketManager::Instance()->ManualCloseSession();
    co_return;
  }
  const auto& players = MultiDataManager::Instance()->MultiRoomPlayerInfoList();
  if (!players.empty()) RoomScreenPlayVoice(VoiceDefine::TypePrefix::Ingame_Sortie, players.front().playerData.LeaderUnitId);
  if (!isHost) {
    engine::Steps request = QuestStartRequestEnumerator(done);
    co_yield request;
    if (!*done) co_return;
  }
  WebSocketManager::Instance()->ManualCloseSession();
  if (auto* panel = stampPresenter_.get())
    if (panel->IsShowingStampView()) panel->StartCoroutine(panel->HideEnumerator());
  RoomScreenSetModal(false);
  // The response is copied out of the model, since this screen is disposed of in the move; the
  // callback below then holds the copy and not the presenter.
  std::optional<ResponseMultiquestStart> response;
  if (MultiRoomScreenModel* model = RoomModel()) response = model->Response();
  // Checked again because a guest's request took time in which an error or a leave may have moved
  // the screen.
  if (hasMoved_) co_return;
  hasMoved_ = true;
  if (auto* screens = LudraTransitionScreenManager::Instance())
    screens->MoveScreen<LudraScreenPresenter>(
        ScreenName::MultiLoadingScreen,
        {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [response](LudraScreenPresenter* loading) {
           auto* model = loading ? dynamic_cast<MultiLoadingScreenModel*>(loading->Model()) : nullptr;
           if (!model) return;
           model->SetIsRetrun(false);
           model->SetWsUri(MultiDataManager::WebSocketUri());
           if (response) model->SetResponseMultiquestStart(*response);
         }});
}

// Closes the session and sets isSocketError before anything else, which ends the waits in
// OnMoveEndEnumerator and GuestRetrieveEnumerator. After a screen change no popup follows.
// Otherwise the target depends on role and progress: the title for a host who has pressed Start,
// the quest top for a host before that, the lobby for a guest.
void MultiRoomScreenPresenter::OpenSocketErrorPopup() {
  if (auto* sockets = WebSocketManager::Instance()) sockets->ManualCloseSession();
  isSocketError = true;
  RoomScreenSetModal(false);
  RoomScreenLoadingBar(false);
  if (hasMoved_) return;
  engine::Ref<MultiRoomScreenPresenter> self(this);
  if (IsHost() && isQuestStart) {
    RoomScreenPopup("ApiServerRetryErrorTitle", "ApiInfoStatusErrorToTitle", "ToTitleButtonText", nullptr, [self] {
      if (!self || self->hasMoved_) return;
      // Set by hand, because this way out does not go through MoveTo.
      self->hasMoved_ = true;
      ServerErrorPopups::MoveTitle();
    });
  } else if (IsHost()) {
    RoomScreenPopup("ApiServerRetryErrorTitle", "ApiInfoStatusErrorToQuestSelsect", "ToQuest", nullptr, [self] {
      if (!self) return;
      RoomScreenShowHeader();
      self->MoveTo(ScreenName::ExtraQuestTopScreen);
    });
  } else {
    RoomScreenPopup("ApiServerRetryErrorTitle", "ApiInfoStatusErrorToMultiLobby", "ToLobby", nullptr, [self] {
      if (!self) return;
      RoomScreenShowHeader();
      self->MoveTo(ScreenName::MultiLobbyScreen);
    });
  }
}

// ---- template ----

void RegisterMultiRoomScreenTemplate() {
  RegisterMultiStampTemplates();
  const std::string name(ScreenNameText(ScreenName::MultiRoomScreen));
  // The builder can run after this function has returned, so it takes the name by value.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    MultiRoomScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<MultiRoomScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    view->_canvasRect = root->rectTransform();
    view->_questTitleText = MakeText("QuestTitle", t, {0, 460}, {900, 60});
    view->_titleLine = MakeRect("TitleLine", t, {0, 420}, {900, 6})->rectTransform();
    engine::GameObject* password = MakeRect("PasswordObject", t, {700, 460}, {300, 60});
    view->_passwordObject = password;
    view->_passwordText = MakeText("PasswordText", password->transform(), {}, {300, 60});
    for (size_t i = 0; i < 2; ++i) {
      engine::GameObject* b = MakeRect("SettingButton_" + std::to_string(i), t, {-700.0f + 260.0f * i, 380}, {240, 60});
      view->_settingButtons[i] = b;
      view->_settingTexts[i] = MakeText("SettingText", b->transform(), {}, {240, 60});
    }
    view->StartButton = MakeButton("StartButton", t, {700, -440}, {300, 100});
    view->StampButtom = MakeButton("StampButton", t, {-800, -440}, {140, 100});
    engine::GameObject* twice = MakeRect("TwiceRoot", t, {400, -440}, {200, 100});
    view->_twiceRoot = twice;
    view->TwiceButton = MakeButton("TwiceButton", twice->transform(), {}, {200, 100});
    view->_twiceCheckImage = MakeRect("TwiceCheckImage", twice->transform(), {-70, 0}, {50, 50});
    view->PrivateReleaseButton = MakeButton("PrivateReleaseButton", t, {700, 380}, {260, 70});
    view->_requestToJoinGuildMemberButton = MakeButton("RequestToJoinGuildMemberButton", t, {-400, -440}, {260, 100});
    // Shares its place with the Start button: Initialize hides this text for the host and the
    // button for a guest.
    view->_standbyRoot = MakeText("StandbyRoot", t, {700, -440}, {400, 100})->gameObject();
    engine::GameObject* camera = engine::GameObject::Create("Camera3d", t);
    view->_camera3d = camera->AddComponent<engine::Camera>();
    for (size_t i = 0; i < MultiRoomScreenView::PositionCount; ++i) {
      // Positions 0 to 3 stand at x -3, -1, 1 and 3.
      const float x = -3.0f + 2.0f * static_cast<float>(i);
      engine::GameObject* charRoot = engine::GameObject::Create("Character3dRoot_" + std::to_string(i), t);
      charRoot->transform()->SetLocalPosition({x, 0, 5});
      view->_character3dRootList[i] = charRoot->transform();
      // The seat's character stands in its root: the model, its magic circle and the head the
      // player's number and stamps are placed over.
      engine::GameObject* proto = engine::GameObject::Create("Character3d_" + std::to_string(i), charRoot->transform());
      auto* v3 = proto->AddComponent<Character3dOutGameWorldView>();
      auto* c3 = proto->AddComponent<Character3dOutGameWorldPresenter>();
      c3->_view = v3;
      c3->_magicCirclePrefab.path = kMultiRoomMagicCircleTemplate;
      view->_character3dList[i] = c3;
      view->_stampRootList[i] = MakeRect("StampRoot_" + std::to_string(i), t, {}, {10, 10})->transform();
      engine::GameObject* mark = MakeRect("PlayerIndex_" + std::to_string(i), t, {}, {60, 60});
      mark->AddComponent<LudraImageCustom>()->SetSpriteName("multi_player_index_" + std::to_string(i + 1));
      view->_playerIndexList[i] = mark;
      engine::GameObject* plateObject =
          MakeRect("PlayerInfoPlate_" + std::to_string(i), t, {-600.0f + 400.0f * i, -300}, {380, 120});
      auto* plate = plateObject->AddComponent<MultiPlayerInfoPlate>();
      plate->_plateImage = plateObject->AddComponent<LudraImageCustom>();
      plate->_playerIndexText = MakeText("PlayerIndexText", plateObject->transform(), {-150, 30}, {60, 40});
      plate->_playerNameText = MakeText("PlayerNameText", plateObject->transform(), {40, 30}, {260, 40});
      plate->_iconRoot = MakeRect("IconRoot", plateObject->transform(), {-130, -20}, {100, 100})->transform();
      // Lies on the same spot as the icon: SetPlayerInfo hides this frame and SetPlayerRetrieve
      // shows it.
      plate->_iconBaseObject = MakeRect("IconBase", plateObject->transform(), {-130, -20}, {100, 100});
      view->_playerInfoPlateList[i] = plate;
    }
    return root;
  });
  // The magic circle under each leader: a flat disc the room view places and rotates.
  if (!engine::Templates::Has(kMultiRoomMagicCircleTemplate))
    engine::Templates::Register(kMultiRoomMagicCircleTemplate, [] { return engine::GameObject::Create("MagicCircle"); });
}

}  // namespace Ludra
