/*
 * Fills and animates the quest result's mission rows and their treasure box. The group presenter
 * is initialised with the battle result, then SetMission compares the episode before and after the
 * battle, creates one row per mission and puts stars and box in their starting state. The show,
 * behaviour and hide routines each build a tween sequence and wait for it; the behaviour one
 * chains the row sequences and ends with the box. Group, row and star each pass work down to a
 * view and tolerate its absence. The show and clear sequences are kept in fields so that a skip
 * can complete them.
 */
#include "client/battle/hud/result/in_game_quest_mission_group.h"

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_result_drop_item_group.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/presentation/directions/in_game_result_tween_factory.h"
#include "client/battle/treasure/treasure_box.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/common/ui_color_const.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {

namespace tw = engine::tween;

// Changes the alpha alone and keeps the colour. A null graphic is accepted, which the completion
// callback of the text animation relies on when a row has no shadow.
void QuestMissionSetAlpha(engine::Graphic* g, float alpha) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = alpha;
  g->SetColor(c);
}

// A sequence that plays a system sound as it starts.
tw::Sequence QuestMissionSound(SeDefine::System se) {
  // The sound sits in a callback, not in this function's body, because sequences are built well
  // before their turn: a direct call would play the sounds of all chained steps at once. The
  // manager is looked up when the callback runs, and without one the step is silent.
  return tw::Tweens::NewSequence().InsertCallback(0, [se] {
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(se);
  });
}

}  // namespace

// ---- star ----

void InGameQuestMissionStarView::SetDefault(bool isClear) {
  if (_star) _star->gameObject()->SetActive(isClear);
}

// The star is activated, made transparent and enlarged while the sequence is being built, not when
// it plays. Alpha 0 therefore matters: a star waiting behind earlier rows is already active and
// would otherwise show too soon. Scale and fade both start at time 0, together with the sound.
// Without a star image only the sound remains.
tw::Sequence InGameQuestMissionStarView::StarAnimationSequence(bool isLastClear) {
  const SeDefine::System se = isLastClear ? SeDefine::System::ConditionsAchieved_2 : SeDefine::System::ConditionsAchieved_1;
  tw::Sequence s = QuestMissionSound(se);
  if (!_star) return s;
  _star->gameObject()->SetActive(true);
  QuestMissionSetAlpha(_star.get(), 0);
  _star->transform()->SetLocalScale(engine::Vector3::one() * StartScale);
  s.Insert(0, tw::Scale(_star->transform(), 1.0f, ScaleSeconds));
  s.Insert(0, tw::Fade(_star.get(), 1.0f, FadeSeconds));
  return s;
}

void InGameQuestMissionStarPresenter::Initialize() {
  Model = {};
  if (_view) _view->SetDefault(false);
}

void InGameQuestMissionStarPresenter::SetDefault(bool isClear) {
  if (_view) _view->SetDefault(isClear);
}

tw::Sequence InGameQuestMissionStarPresenter::StarAnimationSequence(bool isLastClear) {
  // An empty sequence stands in for a missing view, so the row can insert the result without a
  // check.
  return _view ? _view->StarAnimationSequence(isLastClear) : tw::Tweens::NewSequence();
}

// ---- one mission ----

void InGameQuestMissionView::Initialize() {
  if (_missionText) {
    _missionText->SetColor(UIColorConst::MissionNotClearTextColor);
    _missionText->SetText("");
    // Only a fallback: a rect already assigned by the template is kept. Update does nothing while
    // this is null.
    if (!_missionTextRectTransform) _missionTextRectTransform = _missionText->gameObject()->rectTransform();
  }
  if (_missionTextShadow) {
    QuestMissionSetAlpha(_missionTextShadow.get(), 0);
    _missionTextShadow->SetText("");
  }
}

void InGameQuestMissionView::SetMissionText(const std::string& text) {
  if (_missionText) _missionText->SetText(text);
  if (_missionTextShadow) _missionTextShadow->SetText(text);
}

// The shadow copy shrinks from double size to normal while fading in over the main text, then
// vanishes as the main text takes the cleared colour. The colour change hangs on completion, so a
// sequence that is never completed leaves the mission looking uncleared.
tw::Sequence InGameQuestMissionView::TextAnimationSequence() {
  tw::Sequence s = tw::Tweens::NewSequence();
  engine::Ref<engine::Text> shadow = _missionTextShadow, text = _missionText;
  if (shadow) {
    QuestMissionSetAlpha(shadow.get(), 0);
    shadow->transform()->SetLocalScale(engine::Vector3::one() * 2.0f);
    s.Insert(0, tw::Scale(shadow->transform(), 1.0f, ShadowScaleSeconds));
    s.Insert(0, tw::Fade(shadow.get(), 1.0f, ShadowFadeSeconds));
  }
  // The refs are captured by value, so the callback does not depend on this view's own pointer.
  s.OnComplete([shadow, text] {
    QuestMissionSetAlpha(shadow.get(), 0);
    if (text) text->SetColor(UIColorConst::MissionClearTextColor);
  });
  return s;
}

// Keeps both texts at a local x of half the main text's width, so a 600 wide rect gives 300. The
// shadow follows the main text's width, not its own, which keeps the two aligned. The position is
// written only when it differs.
void InGameQuestMissionView::Update() {
  if (!_missionTextRectTransform) return;
  const float x = _missionTextRectTransform->rect().width / 2;
  for (engine::Text* t : {_missionText.get(), _missionTextShadow.get()}) {
    if (!t) continue;
    engine::Vector3 p = t->transform()->localPosition();
    if (p.x == x) continue;
    p.x = x;
    t->transform()->SetLocalPosition(p);
  }
}

void InGameQuestMissionPresenter::Initialize() {
  if (_view) {
    auto* go = engine::InstantiateTemplate(_starTemplate, _view->StarRoot.get());
    _star = go ? go->GetComponent<InGameQuestMissionStarPresenter>() : nullptr;
    if (_star) _star->Initialize();
    _view->Initialize();
  }
  Model = {};
}

void InGameQuestMissionPresenter::SetMissionText(const std::string& text) {
  if (_view) _view->SetMissionText(text);
}

void InGameQuestMissionPresenter::SetDefaultStar(bool isClear) {
  if (_star) _star->SetDefault(isClear);
}

// Star and text start together, so the row takes as long as the longer of the two, and an appended
// row waits for both.
tw::Sequence InGameQuestMissionPresenter::QuestClearSequence(bool isLastClear) {
  tw::Sequence s = tw::Tweens::NewSequence();
  if (_star) s.Insert(0, _star->StarAnimationSequence(isLastClear));
  if (_view) s.Insert(0, _view->TextAnimationSequence());
  return s;
}

// ---- the group ----

ItemIconData InGameQuestMissionGroupPresenter::GroupModel::IconData() const {
  // Without a reward the icon data is the default value; Reward must not be read before this
  // check.
  if (!Box.Reward) return {};
  return ItemIconData(Box.Reward->ItemType, Box.Reward->ItemId, Box.Reward->Count, false, true);
}

void InGameQuestMissionGroupPresenter::Initialize(std::shared_ptr<const QuestEndResultModel> result) {
  if (_view && _view->CanvasGroup) _view->CanvasGroup->SetAlpha(0);
  // The box is created once and reused if the group is initialised again.
  if (_view && _view->TreasureBoxRoot && !_box) {
    auto* go = engine::InstantiateTemplate(_boxTemplate, _view->TreasureBoxRoot.get());
    _box = go ? go->GetComponent<TreasureBoxPresenter>() : nullptr;
    if (_box) _box->Initialize(IconBase::IconSize::M);
  }
  // The reset has to come before the result is stored, or it would wipe it.
  Model = {};
  Model.RequestQuestEndModel = std::move(result);
  auto p = transform()->localPosition();
  // Alpha 0 and this sideways offset keep the group out of view until the show sequence runs.
  p.x = InGameResultTweenFactory::ReferenceScreenWidth;
  transform()->SetLocalPosition(p);
}

void InGameQuestMissionGroupPresenter::SetMission() {
  const auto& result = Model.RequestQuestEndModel;
  // Needs the result stored by Initialize. In a world raid nothing is filled: no rows are made and
  // the box stays as initialised.
  if (!result || result->Mode() == InGameMode::WorldRaid) return;
  Model.SetMission(result->BeforeEpisodeInfoModel().get(), result->AfterEpisodeInfoModel().get(), false);
  const size_t slots = _view ? _view->MissionRoots.size() : 0;
  // The loop uses i for both the mission list and the root list and dereferences the view, so the
  // row count must not exceed either size. A missing view counts as 0 slots.
  const size_t rows = InGameQuestMissionGroupModel::RowCount(Model.MissionDataList.size(), slots);
  for (size_t i = 0; i < rows; ++i) {
    auto* go = engine::InstantiateTemplate(_missionTemplate, _view->MissionRoots[i].get());
    auto* row = go ? go->GetComponent<InGameQuestMissionPresenter>() : nullptr;
    // Stopping here, not skipping ahead, keeps position i in the presenter list equal to mission
    // i. The clear steps look rows up by that index, and a gap would animate the wrong mission.
    if (!row) {
      engine::Debug::LogError("no quest mission row at " + _missionTemplate, this);
      break;
    }
    const auto& mission = Model.MissionDataList[i];
    row->Initialize();
    row->SetMissionText(mission.MissionText);
    // Only missions with the already-clear status start with a star; a newly cleared one starts
    // without it, and its clear sequence reveals it.
    row->SetDefaultStar(mission.ClearStatus == InGameQuestMissionGroupModel::ClearStatusType::AlreadyClear);
    _missionPresenters.push_back(row);
  }
  if (Model.Box.ClearStatus == InGameQuestMissionGroupModel::ClearStatusType::AlreadyClear)
    SetDefaultOpenTreasureBox(Model.IconData(), Model.Box.BoxType);
  else
    SetDefaultCloseTreasureBox(Model.Box.BoxType);
}

void InGameQuestMissionGroupPresenter::SetShowSequence() {
  _sequence = InGameResultTweenFactory::CreateInGameShowSequence(transform(), _view ? _view->CanvasGroup.get() : nullptr, 0);
}

void InGameQuestMissionGroupPresenter::SetClearSequence() {
  _missionClearSeqence = tw::Tweens::NewSequence();
  // Append makes the rows play one after another: steps for missions 0 and 2 play row 0, then row
  // 2, then the box. A step whose mission has no row is dropped along with its sound.
  for (const auto& step : Model.ClearSteps())
    if (step.MissionIndex < _missionPresenters.size() && _missionPresenters[step.MissionIndex])
      _missionClearSeqence.Append(_missionPresenters[step.MissionIndex]->QuestClearSequence(step.IsLastClear));
  if (!_box) return;
  switch (Model.BoxClearStep()) {
    case InGameQuestMissionGroupModel::BoxStep::Open:
      _missionClearSeqence.Append(OpenTreasureBoxSequence(Model.IconData(), Model.Box.BoxType));
      break;
    case InGameQuestMissionGroupModel::BoxStep::Unopen:
      // The sound sequence holds just a callback at time 0, so the box animation appended to it
      // starts with the sound.
      _missionClearSeqence.Append(QuestMissionSound(SeDefine::System::Result_TreasureBoxShake).Append(_box->UnopenSequence()));
      break;
    case InGameQuestMissionGroupModel::BoxStep::None: break;
  }
}

engine::Steps InGameQuestMissionGroupPresenter::ShowEnumerator() {
  SetShowSequence();
  engine::Steps wait = InGameResultWaitFor(_sequence);
  co_yield wait;
}

engine::Steps InGameQuestMissionGroupPresenter::BehaviourEnunerator() {
  SetClearSequence();
  engine::Steps wait = InGameResultWaitFor(_missionClearSeqence);
  co_yield wait;
}

engine::Steps InGameQuestMissionGroupPresenter::HideEnumerator() {
  // The hide sequence is local, so SkipPerformance does not reach it.
  auto hide = InGameResultTweenFactory::CreateInGameHideSequence(transform(), _view ? _view->CanvasGroup.get() : nullptr);
  engine::Steps wait = InGameResultWaitFor(hide);
  co_yield wait;
}

void InGameQuestMissionGroupPresenter::SkipPerformance() {
  // A skip can arrive before either routine has built its sequence. Building the missing ones
  // first lets completion bring the group, stars, text colours and box to their end state.
  if (!_sequence) SetShowSequence();
  if (!_missionClearSeqence) SetClearSequence();
  tw::Tween(_sequence).Complete(true);
  tw::Tween(_missionClearSeqence).Complete(true);
}

void InGameQuestMissionGroupPresenter::SetDefaultOpenTreasureBox(const ItemIconData& data, int32_t boxType) {
  if (_box) _box->DefaultOpen(data, static_cast<TreasureBoxType>(boxType), true);
}

void InGameQuestMissionGroupPresenter::SetDefaultCloseTreasureBox(int32_t boxType) {
  if (_box) _box->SwitchTreasureBox(static_cast<TreasureBoxType>(boxType));
}

tw::Sequence InGameQuestMissionGroupPresenter::OpenTreasureBoxSequence(const ItemIconData& data, int32_t boxType) {
  tw::Sequence s = QuestMissionSound(SeDefine::System::Result_TreasureBoxOpen);
  if (_box) s.Append(_box->OpenSequence(data, static_cast<TreasureBoxType>(boxType), "Result_TreasureBoxOpen", nullptr));
  return s;
}

// ---- templates ----

void InGameQuestMissionTemplates::Register() {
  // The row template refers to the star by key and instantiates it in the row's Initialize, so
  // both registrations must be done before SetMission creates rows.
  engine::Templates::Register(Star, [] {
    auto* go = engine::GameObject::CreateUI("InGameQuestMissionStar");
    go->rectTransform()->SetSizeDelta({40, 40});
    auto* v = go->AddComponent<InGameQuestMissionStarView>();
    v->_starBase = InGameResultTemplates::Rect("_starBase", go->transform(), {}, {40, 40})->AddComponent<engine::Image>();
    v->_star = InGameResultTemplates::Rect("_star", go->transform(), {}, {40, 40})->AddComponent<engine::Image>();
    v->_starBase->SetRaycastTarget(false);
    v->_star->SetRaycastTarget(false);
    go->AddComponent<InGameQuestMissionStarPresenter>()->_view = v;
    return go;
  });
  engine::Templates::Register(Mission, [] {
    auto* go = engine::GameObject::CreateUI("InGameQuestMission");
    go->rectTransform()->SetSizeDelta({700, 50});
    auto* v = go->AddComponent<InGameQuestMissionView>();
    v->StarRoot = InGameResultTemplates::Rect("StarRoot", go->transform(), {-320, 0}, {40, 40})->transform();
    auto* textRoot = InGameResultTemplates::Rect("TextRoot", go->transform(), {-290, 0}, {600, 40});
    // Main text and shadow get the same parent, size and position, so that the shadow lands
    // exactly on the text when its scale reaches 1.
    for (auto* field : {&v->_missionText, &v->_missionTextShadow}) {
      auto* text = InGameResultTemplates::Rect(field == &v->_missionText ? "_missionText" : "_missionTextShadow",
                                               textRoot->transform(), {}, {600, 40})
                       ->AddComponent<engine::Text>();
      text->SetRaycastTarget(false);
      *field = text;
    }
    v->_missionTextRectTransform = v->_missionText->gameObject()->rectTransform();
    auto* p = go->AddComponent<InGameQuestMissionPresenter>();
    p->_view = v;
    p->_starTemplate = Star;
    return go;
  });
}

// Builds the group directly under the parent and stores only keys for the rows and the box. Those
// templates must be registered by the time Initialize and SetMission instantiate them.
InGameQuestMissionGroupPresenter* InGameQuestMissionTemplates::BuildGroup(engine::Transform* parent) {
  auto* go = InGameResultTemplates::Rect("QuestMissionGroup", parent, {0, 200}, {1000, 180});
  auto* v = go->AddComponent<InGameQuestMissionGroupView>();
  v->CanvasGroup = go->AddComponent<engine::CanvasGroup>();
  for (int32_t i = 0; i < MissionSlots; ++i) {
    const std::string name = "MissionRoot" + std::to_string(i);
    // Slots 0, 1 and 2 get y 55, 0 and -55, which leaves a gap of 5 between rows 50 high.
    v->MissionRoots.push_back(
        InGameResultTemplates::Rect(name.c_str(), go->transform(), {-150, 55.0f - 55.0f * static_cast<float>(i)}, {700, 50})
            ->transform());
  }
  v->TreasureBoxRoot = InGameResultTemplates::Rect("TreasureBoxRoot", go->transform(), {380, 0}, {110, 110})->transform();
  auto* p = go->AddComponent<InGameQuestMissionGroupPresenter>();
  p->_view = v;
  p->_missionTemplate = Mission;
  p->_boxTemplate = InGameResultDropItemGroupTemplates::TreasureBox;
  return p;
}

}  // namespace Ludra
