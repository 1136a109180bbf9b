/*
 * Runs a talk from the tap to its end as a chain of callbacks. StartTalkAdv blocks transitions,
 * draws a conversation row and starts a coroutine that reports it to the server; the gains in the
 * answer are stored before the scene plays. When the stage is set up, a listener may hand the
 * character to a friendship performance or advice, and the end of the scene either leaves the
 * ending to that or finishes the talk itself. These paths meet in TalkEnd, where `talking_` lets
 * only the first through. Hooks in HomeServices, when set, replace the server call, the story
 * player and the stage lookup.
 */
#include "client/features/home/my_page_talk.h"

#include <algorithm>
#include <random>

#include "client/core/native/server_time_utility.h"
#include "client/core/util/collection_helpers.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/home/home_seams.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/portraits/portrait_character.h"
#include "client/data/user/friendly_level.h"
#include "client/screens/services/friendship_entry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tween.h"

namespace Ludra {
namespace {

void TalkBlockTransition(bool block) {
  if (auto* m = LudraTransitionScreenManager::Instance()) m->SetIsBlockTransition(block);
}

void TalkSetModal(bool active) {
  if (UIRootManager::Exist()) UIRootManager::Instance()->SetActiveModal(active);
}

const CharacterInfo* TalkOwnedCharacter(int32_t characterId) {
  const auto& player = DataManager::PlayerData();
  if (!player) return nullptr;
  // The result points into the player's own list, so it holds only until that list changes.
  // Callers read it at once and look it up again the next time.
  for (const auto& c : player->CharacterList)
    if (c.CharacterId == characterId) return &c;
  return nullptr;
}

// `count` must be at least 1, since 0 would wrap the upper bound to the largest size_t. Both
// bounds are included: a count of 3 gives 0, 1 or 2.
size_t TalkPickIndex(size_t count) {
  std::uniform_int_distribution<size_t> pick(0, count - 1);
  return pick(Zel::Common::RandomUtility::Generator());
}

// The story player plays the block of the character's talk script; `ended` once it has ended
// (a refused or failed start too, so that the talk still ends).
void TalkPlayStory(const std::string& scriptPath, const std::string& blockId, std::function<void()> ended) {
  // The hook takes over the duty to call `ended`; nothing below runs after it.
  if (HomeServices::Get().talkStory) {
    HomeServices::Get().talkStory(scriptPath, blockId, std::move(ended));
    return;
  }
  auto* player = LudraAdventureManager::Instance();
  if (!player) {
    engine::Debug::LogError("home: no story player for the talk");
    // Runs before this function returns, so the talk's end handling then happens inside the
    // coroutine that asked for the scene.
    if (ended) ended();
    return;
  }
  player->InitilizeAdventure(false, "", false);
  player->InitilizeAdventure(false, blockId, false);
  player->StartAdventure(scriptPath, [ended](const std::string& error) {
    if (!error.empty()) engine::Debug::LogError("home: talk story: " + error);
    if (ended) ended();
  });
}

// The story player's 2D character manager: the one the talk found at its start, else the stage's own.
Zel::Adventure::LudraAdventureCubismCharacterManager* TalkCubismManager(
    const engine::Ref<Zel::Adventure::LudraAdventureCubismCharacterManager>& found) {
  if (found) return found.get();
  auto* graphic = Zel::Adventure::LudraAdventureGraphicManager::Of(LudraAdventureManager::Instance());
  return graphic ? graphic->CubismCharacterManager() : nullptr;
}

// The story's 2D characters call `listener` whenever a scene is set up; null clears it.
void TalkSetInitializeListener(Zel::Adventure::LudraAdventureCubismCharacterManager* characters, std::function<void()> listener) {
  // Without a hook or a manager the listener is dropped. No performance can start then, and the
  // talk ends through the one-frame fallback that OnTalkStoryEnded starts.
  if (HomeServices::Get().talkInitializeListener) {
    HomeServices::Get().talkInitializeListener(std::move(listener));
    return;
  }
  if (characters) characters->OnInitializeActionListener = std::move(listener);
}

// The story's 2D character object of `characterId` and where its view stands; null when the
// stage has none.
engine::GameObject* TalkFindPortrait(Zel::Adventure::LudraAdventureCubismCharacterManager* characters, int32_t characterId,
                                     engine::Vector3& localPosition) {
  // Without the hook, `localPosition` is written only when a portrait is found, so the caller has
  // to give it a starting value.
  if (HomeServices::Get().talkPortrait) return HomeServices::Get().talkPortrait(characterId, localPosition);
  auto* view = characters ? characters->GetCharacterCubismView(characterId) : nullptr;
  CharacterCubismPresenter* portrait = view ? view->CharacterCubismPresenter() : nullptr;
  if (!portrait) return nullptr;
  localPosition = view->transform()->localPosition();
  return portrait->gameObject();
}

}  // namespace

// ---- icon --------------------------------------------------------------------------------------

void MyPageTalkIcon::SetPosition(const engine::Vector3& p) {
  // Only the height of `p` counts. With p.y = 1.5 the icon stands at (-0.25, 1.9, 0) and the tween
  // moves it between 1.9 and 1.95.
  const engine::Vector3 at = engine::Vector3{0, p.y, 0} + TalkIconPosition;
  transform()->SetLocalPosition(at);
  engine::tween::LocalMove(transform(), {at.x, at.y + AnimationOffsetY, 0}, 0.75f)
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(-1, engine::tween::LoopType::Yoyo)
      .SetTarget(gameObject());
}

// A type without an image returns before `CurrentType` is set, so the sprite name and the type
// keep matching each other.
void MyPageTalkIcon::SetImage(TalkIconType type) {
  switch (type) {
    case TalkIconType::Friendship: SpriteName = kSpriteNames[0]; break;
    case TalkIconType::MerchantUnread: SpriteName = kSpriteNames[1]; break;
    case TalkIconType::MerchantReaded:
      SpriteName = kSpriteNames[2];
      // The negative x of the scale mirrors this image; the other images leave the scale alone.
      transform()->SetLocalScale(MerchantIconScale);
      break;
    default: return;
  }
  CurrentType = type;
}

void MyPageTalkIcon::Remove() { engine::Object::Destroy(gameObject()); }

// The new icon has no sprite yet. The presenter gives it one right afterwards through
// OnChangeTalkIconType, which needs `_talkIcon` to be stored by then.
void MyPage3dCharacterTalkView::CreateTalkIcon(engine::Transform* parent, const engine::Vector3& position) {
  auto* icon = engine::GameObject::Create("MyPageTalkIcon", parent)->AddComponent<MyPageTalkIcon>();
  icon->Initialize();
  icon->SetBillboardCamera(_billboardTargetCamera.get());
  icon->SetPosition(position);
  _talkIcon = icon;
}

void MyPage3dCharacterTalkView::SetTalkIconActive(bool active) {
  if (_talkIcon) _talkIcon->gameObject()->SetActive(active);
}

void MyPage3dCharacterTalkView::SetTalkIconImage(TalkIconType type) {
  if (_talkIcon) _talkIcon->SetImage(type);
}

// ---- presenter ---------------------------------------------------------------------------------

void MyPage3dCharacterTalkPresenter::Initialize(const LocateCharacterInfo& info) {
  Model.LocateCharacterInfo = info;
  // The empty reference skips any manager kept from an earlier call and asks the story player for
  // its present stage.
  _cubismManager = TalkCubismManager({});
  // Reset before the lookup, so that a presenter initialised again cannot keep the previous
  // character when the unit has no record.
  Model.CharacterId = -1;
  if (auto unit = MasterUnitAccessor::GetUnit(info.UnitId))
    Model.CharacterId = unit->character_id;
  else
    engine::Debug::LogError("home: talk: no unit record " + std::to_string(info.UnitId));
  engine::Ref<MyPage3dCharacterTalkPresenter> self(this);
  // From here on the read state drives the icon: setting `ReadType` to Readed after the server
  // call is enough to hide it.
  Model.ReadType
      .Subscribe([self](TalkReadType type) {
        if (self) self->OnChangeTalkIconType(type);
      })
      .AddTo(this);
}

void MyPage3dCharacterTalkPresenter::CreateTalkIcon(engine::Transform* parent, const engine::Vector3& position) {
  if (Model.LocateCharacterInfo.Status != static_cast<int32_t>(TalkReadType::Unread) || !_view) return;
  _view->CreateTalkIcon(parent, position);
  Model.ReadType.SetValue(TalkReadType::Unread);
  // Called directly as well, because the property may already hold Unread and setting an equal
  // value need not notify anyone. The new icon needs its image in either case.
  OnChangeTalkIconType(Model.ReadType.Value());
}

void MyPage3dCharacterTalkPresenter::OnChangeTalkIconType(TalkReadType type) {
  if (!_view) return;
  // Reading only hides the icon. The object stays, so a later Unread can show it again.
  if (type == TalkReadType::Readed) {
    _view->SetTalkIconActive(false);
    return;
  }
  _view->SetTalkIconActive(true);
  _view->SetTalkIconImage(TalkIconType::Friendship);
}

// Missing data does not stop the draw: a character the player does not own leaves the level at its
// default, an absent history counts as nothing heard, and an absent table gives no rows. Each call
// draws afresh, so StartTalkAdv calls it once and passes the chosen row on.
std::optional<MasterConversation> MyPage3dCharacterTalkPresenter::LotteryConversation() const {
  TalkRules::TalkChoiceInput in;
  in.characterId = Model.CharacterId;
  if (const CharacterInfo* owned = TalkOwnedCharacter(Model.CharacterId)) in.friendlyLevel = owned->FriendlyLevel;
  in.heardIds = Model.LocateCharacterInfo.ConversationHistoryIdList.value_or(std::vector<int32_t>{});
  in.readType = Model.ReadType.Value();
  in.now = ServerTimeUtility::GetCurrentDateTime();
  auto all = master_lookup::All<MasterConversation>();
  std::vector<MasterConversation> rows = all ? *all : std::vector<MasterConversation>{};
  return TalkRules::LotteryConversation(rows, in, TalkPickIndex);
}

// The block and the modal layer go up before the draw, so no other tap or screen change can come
// between. `talking_` is set here because both StartFriendshipPerformance and TalkEnd ignore calls
// while it is false.
void MyPage3dCharacterTalkPresenter::StartTalkAdv() {
  TalkBlockTransition(true);
  TalkSetModal(true);
  talking_ = true;
  std::optional<MasterConversation> conversation = LotteryConversation();
  // Undone by hand rather than through TalkEnd: the director's start listener has not run yet, so
  // its end listener must not run either.
  if (!conversation) {
    TalkSetModal(false);
    TalkBlockTransition(false);
    talking_ = false;
    engine::Debug::LogError("home: no conversation for character " + std::to_string(Model.CharacterId));
    return;
  }
  conversationId_ = conversation->conversation_id;
  // The coroutine takes the row by value, since the local `conversation` is gone once this method
  // returns.
  StartCoroutine(RequestCharacterConversation(*conversation));
}

// Reports the conversation, waits for the answer and only then plays the scene, so that the gains
// are known when the stage is first set up.
engine::Steps MyPage3dCharacterTalkPresenter::RequestCharacterConversation(MasterConversation conversation) {
  engine::Ref<MyPage3dCharacterTalkPresenter> self(this);
  // Paired with OnTalkAdvEndListener in TalkEnd.
  if (_myPageDirector && _myPageDirector->OnTalkAdvStartListener) _myPageDirector->OnTalkAdvStartListener();
  auto answered = [self](const ResponseCharacterConversation& r) {
    // An answer without a list is stored as an empty one, which replaces the gains of the previous
    // talk.
    if (self) self->_upCharacterFriendlyInfoList = r.UpCharacterFriendlyList.value_or(std::vector<UpCharacterFriendlyInfo>{});
  };
  const int32_t unitId = Model.LocateCharacterInfo.UnitId;
  if (HomeServices::Get().characterConversation) {
    engine::Steps s = HomeServices::Get().characterConversation(unitId, conversation.conversation_id, answered);
    co_yield s;
  } else {
    engine::Steps s = MyPageApi::RequestCharacterConversation(unitId, conversation.conversation_id, answered);
    co_yield s;
  }
  // The presenter may have gone while the request ran, so `self` is tested before any member is
  // touched.
  if (!self) co_return;
  // Hides the icon through the subscription made in Initialize, and makes later draws use the
  // Readed state.
  Model.ReadType.SetValue(TalkReadType::Readed);
  // Cleared before the listener is set, because the listener tests this flag and would refuse to
  // start if it were still true from the last talk.
  performanceShown_ = false;
  // Set before the scene starts, since the stage may be set up, or the story may already end,
  // within the call that plays it.
  TalkSetInitializeListener(TalkCubismManager(_cubismManager), [self] {
    if (self) self->StartFriendshipPerformance();
  });
  // The character id selects the script file; the row's `script_path` is passed as the block to
  // play inside it.
  TalkPlayStory(ResourcePathUtility::GetMyPageCharacterScenarioPath(Model.CharacterId), conversation.script_path, [self] {
    if (self) self->OnTalkStoryEnded();
  });
}

std::optional<UpCharacterFriendlyInfo> MyPage3dCharacterTalkPresenter::GetUpCharacterFriendlyInfo() const {
  std::optional<UpCharacterFriendlyInfo> found;
  for (const auto& e : _upCharacterFriendlyInfoList)
    if (e.CharacterId == Model.CharacterId) found = e;
  return found;
}

// Decides whether OnTalkStoryEnded may finish the talk at once. At the maximum level with 0 points
// gained it is false and the talk ends with the scene. Below the maximum it is true even with 0
// points, which is the case where the advice can appear.
bool MyPage3dCharacterTalkPresenter::WaitsForPerformance() const {
  const CharacterInfo* owned = TalkOwnedCharacter(Model.CharacterId);
  std::optional<UpCharacterFriendlyInfo> info = GetUpCharacterFriendlyInfo();
  return owned && !_upCharacterFriendlyInfoList.empty() && info &&
         (!FriendlyLevelCalculator::IsMaxLevel(owned->FriendlyLevel) || info->AddPoint != 0);
}

// An answer without an entry for the character counts as no gain. One unheard final talk is
// enough, whatever its dates or level, and an absent history means that none was heard.
bool MyPage3dCharacterTalkPresenter::IsFriendshipAdvice() const {
  std::optional<UpCharacterFriendlyInfo> info = GetUpCharacterFriendlyInfo();
  if (info && info->AddPoint != 0) return false;
  auto all = master_lookup::All<MasterConversation>();
  if (!all) return false;
  for (const auto& c : *all) {
    if (c.character_id != Model.CharacterId || c.condition_type != static_cast<int32_t>(TalkConditionType::FinalTalk)) continue;
    const auto& heard = Model.LocateCharacterInfo.ConversationHistoryIdList;
    bool wasHeard = heard && std::find(heard->begin(), heard->end(), c.conversation_id) != heard->end();
    if (!wasHeard) return true;
  }
  return false;
}

void MyPage3dCharacterTalkPresenter::StartFriendshipPerformance() {
  // The listener fires at more than one set-up in a talk; the flag keeps the performance to one.
  if (!talking_ || performanceShown_) return;
  engine::Vector3 position{0, 0, 0};
  engine::GameObject* character = TalkFindPortrait(TalkCubismManager(_cubismManager), Model.CharacterId, position);
  // Leaves `performanceShown_` false, so a later set-up can try again once the character stands on
  // the stage.
  if (!character || !WaitsForPerformance()) return;
  // Set before anything opens, so that a further set-up, or the fallback waiting one frame, finds
  // the ending already taken over.
  performanceShown_ = true;
  engine::Ref<MyPage3dCharacterTalkPresenter> self(this);
  auto end = [self] {
    if (self) self->TalkEnd();
  };
  engine::Transform* parent = UIRootManager::Instance() ? UIRootManager::Instance()->transform() : nullptr;
  // Tested first because WaitsForPerformance is true for both endings; what remains after this is
  // shown as a performance.
  if (IsFriendshipAdvice()) {
    FriendshipEntry::OpenAdvice(parent, character, position, end);
    return;
  }
  MyPageFriendshipPerformancePresenter* performance = MyPageFriendshipPerformancePresenter::Make(parent);
  performance_ = performance;
  performance->Initialize();
  performance->SetUpCharacterFriendlyInfo(_upCharacterFriendlyInfoList, Model.CharacterId);
  performance->SetCubismCharacter(character, position);
  performance->SetParameter(Model.CharacterId);
  performance->StartAnimation();
  performance->OnFinishListener = end;
}

void MyPage3dCharacterTalkPresenter::OnTalkStoryEnded() {
  // The scene lifts the talk's modal layer when it starts; one that never started (its script
  // missing or empty, the story player busy or absent) ends with the layer still up, and home
  // would take no tap again.
  TalkSetModal(false);
  // A gain the player should see ends the talk through its performance or advice. The stage's
  // set-up after the scene may come just after this call; if by then neither has started (the
  // character was not on the stage), the talk ends all the same.
  if (!WaitsForPerformance()) {
    TalkEnd();
    return;
  }
  // With a performance or advice already running, its own end callback calls TalkEnd and nothing
  // is left to do here.
  if (!performanceShown_) StartCoroutine(EndUnlessPerformanceEnumerator());
}

engine::Steps MyPage3dCharacterTalkPresenter::EndUnlessPerformanceEnumerator() {
  co_yield engine::NextFrame{};
  // The flag stays true after a performance has finished, so one that was over within the frame is
  // not reported as missing.
  if (!performanceShown_) {
    engine::Debug::LogWarning("home: no friendship performance for character " + std::to_string(Model.CharacterId));
    TalkEnd();
  }
}

void MyPage3dCharacterTalkPresenter::TalkEnd() {
  if (!talking_) return;
  // Cleared before the listeners run, so a listener that leads back here returns at once and the
  // end is announced a single time.
  talking_ = false;
  // Removed so that scenes played after this talk no longer call this presenter.
  TalkSetInitializeListener(TalkCubismManager(_cubismManager), nullptr);
  if (_myPageDirector && _myPageDirector->OnTalkAdvEndListener) _myPageDirector->OnTalkAdvEndListener();
  if (OnFinishTalkListener) OnFinishTalkListener();
  // Released last: the home screen stays locked until both listeners have done their work.
  TalkBlockTransition(false);
}

// Takes the present time from the server clock, whereas GetOffsetConditionValue is given it by the
// caller.
Zel::Common::DateTime MyPage3dCharacterTalkPresenter::GetConditionTypeDateTime(const std::string& text, TalkConditionType type) {
  return TalkRules::GetConditionTypeDateTime(text, type, ServerTimeUtility::GetCurrentDateTime());
}

void MyPage3dCharacterTalkPresenter::GetOffsetConditionValue(TalkConditionType type, Zel::Common::DateTime& start,
                                                             const std::string& text1, Zel::Common::DateTime& end,
                                                             const std::string& text2, const Zel::Common::DateTime& now) {
  TalkRules::GetOffsetConditionValue(type, start, text1, end, text2, now);
}

}  // namespace Ludra
