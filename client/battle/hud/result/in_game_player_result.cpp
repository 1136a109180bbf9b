/*
 * Plays the player's own part of a battle result: the missions, the player's level gauge, one
 * panel per party unit with experience and friendship gauges, and then popups for levels gained.
 * Initialize puts texts and gauges into their before-battle state, and the tween sequences built
 * afterwards carry them to the after-battle state. Those sequences are stored on first use, so the
 * show routines and the skip path work on the same ones and must not run ahead of Initialize. The
 * page presenter chains the groups as coroutines, each yielding the next one. The templates at the
 * end build the objects and wire the references the presenters read.
 */
#include "client/battle/hud/result/in_game_player_result.h"

#include <algorithm>

#include "client/battle/hud/result/player_level_up_popup.h"
#include "client/battle/presentation/directions/in_game_result_tween_factory.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/friendly_level.h"
#include "client/data/user/player_data_accessor.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/selectable.h"

namespace Ludra {

namespace {

// A missing text is skipped, so a panel built without some of its widgets still works.
void PlayerResultSetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void PlayerResultSetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

std::string PlayerResultPlus(int32_t value) { return Zel::Common::StringUtility::GetPlus3digitSeparatorString(value); }

// A gained-value text rising to `y` and hidden when it arrives.
engine::tween::Tween PlayerResultRise(engine::Text* text, float y, float seconds) {
  // Without a text there is nothing to move and the caller gets an empty tween.
  if (!text) return {};
  // The text appears when this function is called, not when a sequence reaches it. Callers
  // therefore call it only when the gain should become visible.
  text->gameObject()->SetActive(true);
  // The callback holds a Ref and tests it, because the text may be destroyed while it is still
  // rising.
  engine::Ref<engine::Text> ref(text);
  return engine::tween::LocalMoveY(text->transform(), y, seconds).OnComplete([ref] {
    if (ref) ref->gameObject()->SetActive(false);
  });
}

}  // namespace

// ---- one unit's panel ----

void InGameResultUnitInfoView::SetLevelText(int32_t level, int32_t levelMax) {
  PlayerResultSetText(lvNowValueText.get(), std::to_string(level));
  PlayerResultSetText(lvMaxValueText.get(), std::to_string(levelMax));
}

// Puts level and gauge in place at once, without a tween. The rarity is needed because the fill
// share of a level is looked up by rarity, level and experience together.
void InGameResultUnitInfoView::SetLevelParamView(int32_t rarity, int32_t level, int32_t levelMax, int32_t exp) {
  SetLevelText(level, levelMax);
  if (ExpGaugeView)
    ExpGaugeView->SetDefalutGaugeValue(UnitRarityLevelMasterRepository::GetLevelExpSliderValue(rarity, level, exp));
}

void InGameResultUnitInfoView::SetFriendShipLevelText(int32_t level) {
  PlayerResultSetText(friendShipLvValueText.get(), std::to_string(level));
}

// Friendship counterpart of SetLevelParamView; here the fill share depends on level and points
// alone.
void InGameResultUnitInfoView::SetFriendShipLevelParamView(int32_t level, int32_t point) {
  SetFriendShipLevelText(level);
  if (FriendShipPointGaugeView)
    FriendShipPointGaugeView->SetDefalutGaugeValue(FriendlyLevelCalculator::GetLevelPointSliderValue(level, point));
}

void InGameResultUnitInfoView::SetLevelUpTextActive(bool active) { PlayerResultSetActive(levelUpText.get(), active); }
void InGameResultUnitInfoView::SetFriendShipLevelUpTextActive(bool active) {
  PlayerResultSetActive(friendShiplevelUpText.get(), active);
}
void InGameResultUnitInfoView::SetFriendShipPointTodayGotTextActive(bool active) {
  PlayerResultSetActive(friendShipPointTodayGot.get(), active);
}
void InGameResultUnitInfoView::SetGotExpValueTextActive(bool active) {
  if (gotExpValueText) gotExpValueText->gameObject()->SetActive(active);
}
void InGameResultUnitInfoView::SetGotFriendPointValueTextActive(bool active) {
  if (gotFriendPointValueText) gotFriendPointValueText->gameObject()->SetActive(active);
}
// RiseY is the local height at which the text ends, not a distance added to where it starts.
engine::tween::Tween InGameResultUnitInfoView::StartMoveUpGotExpValueText() {
  return PlayerResultRise(gotExpValueText.get(), InGameResultUnitInfoPresenter::RiseY,
                          InGameResultUnitInfoPresenter::RiseSeconds);
}
engine::tween::Tween InGameResultUnitInfoView::StartMoveUpGotFriendPointValueText() {
  return PlayerResultRise(gotFriendPointValueText.get(), InGameResultUnitInfoPresenter::RiseY,
                          InGameResultUnitInfoPresenter::RiseSeconds);
}

// Stores both states and shows the before state. The after values serve only to work out the gains
// here; the gauges reach them later through ParameterUpSequence.
void InGameResultUnitInfoPresenter::Initialize(const InGameResultStage& stage, const UnitModel& before,
                                               std::optional<CharacterInfo> beforeCharacter, std::shared_ptr<UnitModel> after,
                                               std::optional<CharacterInfo> afterCharacter) {
  // The before record is copied, so the caller's local may go away, while the after record is
  // shared and may be null.
  Model.BeforeUnitInfoModel = std::make_shared<UnitModel>(before);
  Model.AfterUnitInfoModel = std::move(after);
  Model.BeforeCharacterInfo = std::move(beforeCharacter);
  Model.AfterCharacterInfo = std::move(afterCharacter);
  // The model is complete by this point, so a panel without a view still holds its data.
  if (!view) return;
  const UnitModel& b = *Model.BeforeUnitInfoModel;
  // A second Initialize on the same panel would otherwise leave the earlier icon under IconRoot.
  // The reference is cleared as well, because no new icon is made when the loader or the root is
  // missing.
  if (UnitIcon) engine::Object::Destroy(UnitIcon->gameObject());
  UnitIcon = nullptr;
  if (itemIconLoaderSO && view->IconRoot) {
    const ItemIconData data(static_cast<int32_t>(ItemType::Unit), b.UnitId, b.Level, b.Rarity, 0);
    if (IconBase* icon = itemIconLoaderSO->CreateIcon(view->IconRoot.get(), data, false)) {
      icon->SetSize(IconBase::IconSize::M);
      // The panel has its own level text, which changes during the fill, so the icon's level is
      // hidden. The cast limits this to icons that are a CharacterIcon.
      if (auto* character = dynamic_cast<CharacterIcon*>(icon)) character->SetLevelTextActive(false);
      UnitIcon = icon;
    }
  }
  view->SetLevelParamView(b.Rarity, b.Level, b.LevelMax(), b.Exp);
  view->SetLevelUpTextActive(false);
  // Stays 0 when there is no after record. The text is written either way but kept hidden until
  // the fill starts with a real gain.
  int32_t gained = 0;
  if (const auto& a = Model.AfterUnitInfoModel)
    gained = UnitRarityLevelMasterRepository::GetBeforeToCurrentUpExp(b.Rarity, b.Level, b.Exp, a->Level, a->Exp);
  PlayerResultSetText(view->gotExpValueText.get(), PlayerResultPlus(gained));
  view->SetGotExpValueTextActive(false);
  const auto& bc = Model.BeforeCharacterInfo;
  // A unit without a character record gets no friendship block, and the rest of the setup is left
  // out with it.
  PlayerResultSetActive(view->friendShipRootObj.get(), bc.has_value());
  if (!bc) return;
  view->SetFriendShipLevelParamView(bc->FriendlyLevel, bc->FriendlyPoint);
  view->SetFriendShipLevelUpTextActive(false);
  const CharacterInfoModel record(*bc);
  // The mark is read from the before record, and the flag used depends on whether the stage was
  // played in multi mode or alone.
  view->SetFriendShipPointTodayGotTextActive(stage.IsMultiMode ? record.IsMultiDoneFlg() : record.IsSingleDoneFlg());
  // As with experience, a missing after record gives a gain of 0 and leaves the gauge where it
  // started.
  int32_t points = 0;
  if (const auto& ac = Model.AfterCharacterInfo)
    points = FriendlyLevelCalculator::GetBeforeToCurrentUpPoint(bc->FriendlyLevel, bc->FriendlyPoint, ac->FriendlyLevel,
                                                                ac->FriendlyPoint);
  PlayerResultSetText(view->gotFriendPointValueText.get(), PlayerResultPlus(points));
  view->SetGotFriendPointValueTextActive(false);
}

// Both fills are inserted at time 0, so experience and friendship rise together and the sequence
// lasts as long as the longer one. A fill that returns nothing adds nothing.
engine::tween::Sequence InGameResultUnitInfoPresenter::ParameterUpSequence() {
  auto sequence = engine::tween::Tweens::NewSequence();
  if (auto exp = StartExpUpSequence()) sequence.Insert(0, *exp);
  if (Model.BeforeCharacterInfo)
    if (auto points = StartFriendlyPointUpSequence()) sequence.Insert(0, *points);
  return sequence;
}

// Returns nothing when a view, gauge or record is missing, or when the after level is below the
// before level, since the gauge is only ever filled upwards here.
std::optional<engine::tween::Sequence> InGameResultUnitInfoPresenter::StartExpUpSequence() {
  const auto& b = Model.BeforeUnitInfoModel;
  const auto& a = Model.AfterUnitInfoModel;
  if (!view || !view->ExpGaugeView || !b || !a || a->Level < b->Level) return std::nullopt;
  // The rising number is started beside the returned sequence, not inside it, so waiting for the
  // gauge does not wait for the number. With no gain the text stays hidden.
  if (UnitRarityLevelMasterRepository::GetBeforeToCurrentUpExp(b->Rarity, b->Level, b->Exp, a->Level, a->Exp) > 0)
    view->StartMoveUpGotExpValueText();
  // The maximum is taken from the before record and copied into the hook, so the maximum shown
  // stays the same through the whole fill.
  const int32_t levelMax = b->LevelMax();
  engine::Ref<InGameResultUnitInfoPresenter> self(this);
  InGameResultFillHooks hooks;
  hooks.segment = [self, levelMax](int32_t level, float updateValue, float endValue,
                                   bool isLevelUp) -> std::optional<engine::tween::Tween> {
    // The hook can run after the panel is destroyed; it then gives no segment instead of touching
    // a dead object.
    if (!self) return std::nullopt;
    return self->StartExpUpSliderSequence(level, updateValue, endValue, isLevelUp, levelMax);
  };
  // The fill gets a level and a fill share for each end. The hook above turns each level's part
  // into a tween, which lets the level text change between parts.
  return InGameResultLevelCrossingFill(
      *view->ExpGaugeView, b->Level, UnitRarityLevelMasterRepository::GetLevelExpSliderValue(b->Rarity, b->Level, b->Exp),
      a->Level, UnitRarityLevelMasterRepository::GetLevelExpSliderValue(a->Rarity, a->Level, a->Exp), std::move(hooks));
}

// Fills the gauge within one level. `level` is the level being filled, so the text changes only
// when the segment completes.
engine::tween::Tween InGameResultUnitInfoPresenter::StartExpUpSliderSequence(int32_t level, float updateValue, float endValue,
                                                                             bool isLevelUp, int32_t levelMax) {
  engine::Ref<InGameResultUnitInfoView> v(view.get());
  return view->ExpGaugeView->StartSliderValueUpSequence(
      updateValue, endValue, nullptr,
      [v, level, isLevelUp, levelMax] {
        if (!isLevelUp || !v) return;
        // A segment for level 10 that ends in a level up writes 11 here. The last segment, which
        // stops partway, has isLevelUp false and leaves the text alone.
        v->SetLevelText(level + 1, levelMax);
        v->SetLevelUpTextActive(true);
      },
      true);
}

// Works like StartExpUpSequence, with one more case: the highest friendship level has no segment
// of its own.
std::optional<engine::tween::Sequence> InGameResultUnitInfoPresenter::StartFriendlyPointUpSequence() {
  const auto& b = Model.BeforeCharacterInfo;
  const auto& a = Model.AfterCharacterInfo;
  if (!view || !view->FriendShipPointGaugeView || !b || !a || a->FriendlyLevel < b->FriendlyLevel) return std::nullopt;
  if (FriendlyLevelCalculator::GetBeforeToCurrentUpPoint(b->FriendlyLevel, b->FriendlyPoint, a->FriendlyLevel, a->FriendlyPoint) >
      0)
    view->StartMoveUpGotFriendPointValueText();
  // At the highest level the gauge stays full: that segment is left out.
  bool anySegment = false;
  // Looks for at least one level on the way that can still fill. If 10 were the highest, going
  // from 9 to 10 finds level 9 and plays it, while starting and ending at 10 finds none.
  for (int32_t level = b->FriendlyLevel; level <= a->FriendlyLevel; ++level)
    anySegment = anySegment || !FriendlyLevelCalculator::IsMaxLevel(level);
  // With no level to fill, nothing is returned, and ParameterUpSequence goes on with the
  // experience fill alone.
  if (!anySegment) return std::nullopt;
  engine::Ref<InGameResultUnitInfoPresenter> self(this);
  InGameResultFillHooks hooks;
  hooks.segment = [self](int32_t level, float updateValue, float endValue,
                         bool isLevelUp) -> std::optional<engine::tween::Tween> {
    if (!self) return std::nullopt;
    return self->StartFriendlyPointUpSliderSequence(level, updateValue, endValue, isLevelUp);
  };
  return InGameResultLevelCrossingFill(
      *view->FriendShipPointGaugeView, b->FriendlyLevel,
      FriendlyLevelCalculator::GetLevelPointSliderValue(b->FriendlyLevel, b->FriendlyPoint), a->FriendlyLevel,
      FriendlyLevelCalculator::GetLevelPointSliderValue(a->FriendlyLevel, a->FriendlyPoint), std::move(hooks));
}

std::optional<engine::tween::Tween> InGameResultUnitInfoPresenter::StartFriendlyPointUpSliderSequence(int32_t level,
                                                                                                      float updateValue,
                                                                                                      float endValue,
                                                                                                      bool isLevelUp) {
  // Leaves this level out of the fill. The segment before it has already set the level text to the
  // highest level.
  if (FriendlyLevelCalculator::IsMaxLevel(level)) return std::nullopt;
  engine::Ref<InGameResultUnitInfoView> v(view.get());
  return view->FriendShipPointGaugeView->StartSliderValueUpSequence(
      updateValue, endValue, nullptr,
      [v, level, isLevelUp] {
        if (!isLevelUp || !v) return;
        v->SetFriendShipLevelText(level + 1);
        v->SetFriendShipLevelUpTextActive(true);
      },
      true);
}

// ---- the panels ----

void InGameResultUnitInfoGroupPresenter::Initialize(std::shared_ptr<const QuestEndResultModel> result) {
  // The model takes the new result even when it is null; in that case SetData is not called and
  // the panels stay as they are.
  Model.RequestQuestEndModel = std::move(result);
  if (Model.RequestQuestEndModel) SetData(*Model.RequestQuestEndModel);
}

void InGameResultUnitInfoGroupPresenter::SetData(const QuestEndResultModel& result) {
  // Old panels are destroyed before the list is cleared, because the list is what leads to their
  // objects. This lets SetData run more than once.
  for (auto& panel : unitInfoPresenterList)
    if (panel) engine::Object::Destroy(panel->gameObject());
  unitInfoPresenterList.clear();
  // Missing lists become empty ones, so no before list means no panels. `pair` below points into
  // the local `after` copy, which stays unchanged while the loop runs.
  std::vector<UnitInfo> before, after;
  if (auto list = result.BeforeUnitList()) before = *list;
  if (auto list = result.AfterUnitList()) after = *list;
  for (size_t i = 0; i < before.size(); ++i) {
    // A unit with no root at its index is logged and passed over; the loop goes on, since a later
    // index may still have one.
    if (i >= unitInfoRootList.size() || !unitInfoRootList[i]) {
      engine::Debug::LogError(std::string(kNoSlot) + " (unit " + std::to_string(before[i].UnitId) + ")", this);
      continue;
    }
    // The after list comes in the same party order; a list that does not is paired by unit id.
    const UnitInfo* pair = nullptr;
    if (i < after.size() && after[i].UnitId == before[i].UnitId)
      pair = &after[i];
    else {
      // For before ids 1, 2, 3 and after ids 3, 1, 2, unit 1 fails the index check and is found at
      // index 1. If an id occurs twice, the first match is taken.
      auto found = std::find_if(after.begin(), after.end(), [&](const UnitInfo& u) { return u.UnitId == before[i].UnitId; });
      if (found != after.end()) pair = &*found;
    }
    auto* go = engine::InstantiateTemplate(unitInfoPresenterPrefab, unitInfoRootList[i].get());
    auto* panel = go ? go->GetComponent<InGameResultUnitInfoPresenter>() : nullptr;
    // Ends the whole loop rather than this unit alone, because the other panels come from the same
    // prefab and would fail in the same way.
    if (!panel) {
      engine::Debug::LogError("no result unit panel at " + unitInfoPresenterPrefab, this);
      return;
    }
    UnitModel beforeModel(before[i]);
    // Both stay empty when no pair was found. The panel is still made: it shows the before state
    // with a gain of 0, and its fill functions return nothing.
    std::shared_ptr<UnitModel> afterModel;
    std::optional<CharacterInfo> afterCharacter;
    if (pair) {
      afterModel = std::make_shared<UnitModel>(*pair);
      afterCharacter = result.GetAfterCharacterInfo(afterModel->CharacterId);
    } else {
      engine::Debug::LogError(
          std::string(InGameResultUnitInfoPresenter::kNoAfterRecord) + " (unit " + std::to_string(before[i].UnitId) + ")", this);
    }
    // The after values are moved into the call, so they must not be read below this line.
    panel->Initialize(result.StageData(), beforeModel, result.GetBeforeCharacterInfo(beforeModel.CharacterId),
                      std::move(afterModel), std::move(afterCharacter));
    unitInfoPresenterList.push_back(panel);
  }
}

// Building has a visible effect: each panel's rising numbers start right here. It is therefore
// left until the fill is to play or be skipped. Inserting at 0 makes the panels fill side by side.
void InGameResultUnitInfoGroupPresenter::SetParameterUpSequence() {
  parameterUpSeqence = engine::tween::Tweens::NewSequence();
  for (auto& panel : unitInfoPresenterList)
    if (panel) parameterUpSeqence.Insert(0, panel->ParameterUpSequence());
}

engine::Steps InGameResultUnitInfoGroupPresenter::BehaviourEnunerator() {
  // A sequence already built by a skip is reused, so the gains are not started a second time.
  if (!parameterUpSeqence) SetParameterUpSequence();
  engine::Steps wait = InGameResultWaitFor(parameterUpSeqence);
  co_yield wait;
}

void InGameResultUnitInfoGroupPresenter::SkipPerformance() {
  // A skip may come before the fill has begun. The sequence is then built first, so that there is
  // something to complete and its callbacks can set the final levels.
  if (!parameterUpSeqence) SetParameterUpSequence();
  engine::tween::Tween(parameterUpSeqence).Complete(true);
}

// ---- the player information group ----

InGameResultPlayerLevels InGameResultPlayerLevels::Of(const QuestEndResultModel& result) {
  // The after values come from the current player data, not from the result. That data must
  // already include the battle's reward when this is called, or the gain comes out too small.
  InGameResultPlayerLevels l;
  const auto& now = PlayerManager::PlayerModel().PlayerInfo();
  l.CurrentLevel = now.Level;
  l.CurrentExp = now.Exp;
  if (auto before = result.BeforePlayerInfo()) {
    l.BeforeLevel = before->Level;
    l.BeforeExp = before->Exp;
  } else {
    // Without a before record both ends are the same, which gives a gain of 0, a gauge that stays
    // put and no level-up popup.
    l.BeforeLevel = l.CurrentLevel;
    l.BeforeExp = l.CurrentExp;
  }
  return l;
}

int32_t InGameResultPlayerLevels::GainedExp() const {
  return PlayerLevelMasterUtility::GetBeforeToCurrentUpExp(BeforeLevel, BeforeExp, CurrentLevel, CurrentExp);
}

// Starts fully transparent and in the before state; the show sequence is given this canvas group.
void InGameResultPlayerInfoGroupView::Initilize(const QuestEndResultModel& result) {
  if (CanvasGroup_) CanvasGroup_->SetAlpha(0);
  // Must come before SetLevelParamView, which may switch the block off again when there is no next
  // level. In the other order the block would always be left on.
  SetNextLevelExpRootObjActive(true);
  const auto levels = InGameResultPlayerLevels::Of(result);
  SetLevelParamView(levels.BeforeLevel, levels.BeforeExp);
  SetLevelUpTextActive(false);
  PlayerResultSetText(gotExpValueText.get(), PlayerResultPlus(levels.GainedExp()));
  SetGotExpValueTextActive(false);
}

void InGameResultPlayerInfoGroupView::SetLevelParamView(int32_t level, int32_t exp) {
  SetPlayerLevelText(level);
  const int32_t remain = PlayerLevelMasterUtility::GetNextLevelRemainExp(level, exp);
  // A negative remainder stands for having no next level, so the whole block is hidden instead of
  // showing a negative number.
  if (remain < 0)
    SetNextLevelExpRootObjActive(false);
  else
    SetNextLevelExpValue(remain);
  if (InGameResultGaugeView_)
    InGameResultGaugeView_->SetDefalutGaugeValue(PlayerLevelMasterUtility::GetLevelExpSliderValue(level, exp));
}

void InGameResultPlayerInfoGroupView::SetPlayerLevelText(int32_t level) {
  PlayerResultSetText(playerLevelValueText.get(), std::to_string(level));
}
void InGameResultPlayerInfoGroupView::SetNextLevelExpValue(int32_t value) {
  PlayerResultSetText(nextLevelExpValueText.get(), std::to_string(value));
}
void InGameResultPlayerInfoGroupView::SetNextLevelExpRootObjActive(bool active) {
  PlayerResultSetActive(nextLevelExpRootObj.get(), active);
}
void InGameResultPlayerInfoGroupView::SetLevelUpTextActive(bool active) { PlayerResultSetActive(levelUpText.get(), active); }
void InGameResultPlayerInfoGroupView::SetGotExpValueTextActive(bool active) {
  if (gotExpValueText) gotExpValueText->gameObject()->SetActive(active);
}
engine::tween::Tween InGameResultPlayerInfoGroupView::StartMoveUpGotExpValueText() {
  return PlayerResultRise(gotExpValueText.get(), InGameResultPlayerInfoGroupPresenter::RiseY,
                          InGameResultPlayerInfoGroupPresenter::RiseSeconds);
}

// Keeps the levels, shows the before state and passes the result on to the unit panels. The levels
// are read once here, so the later fill uses the same values as the text written now.
void InGameResultPlayerInfoGroupPresenter::Initialize(std::shared_ptr<const QuestEndResultModel> result) {
  Model.RequestQuestEndModel = result;
  if (result) levels_ = InGameResultPlayerLevels::Of(*result);
  if (view && result) view->Initilize(*result);
  // Parks the group one reference screen width to the side, the position from which the show
  // sequence brings it in.
  auto p = transform()->localPosition();
  p.x = InGameResultTweenFactory::ReferenceScreenWidth;
  transform()->SetLocalPosition(p);
  // Passed on even when null; the unit group checks for that itself.
  if (unitInfoGroupPresenter) unitInfoGroupPresenter->Initialize(result);
}

void InGameResultPlayerInfoGroupPresenter::SetShowSequence() {
  sequence = InGameResultTweenFactory::CreateInGameShowSequence(transform(), view ? view->CanvasGroup_.get() : nullptr, 0);
}

void InGameResultPlayerInfoGroupPresenter::SetLevelUpSequence() {
  // Stored before the checks, so that callers who wait for it or complete it have a sequence even
  // when there is no gauge to fill.
  levelUpSeqence = engine::tween::Tweens::NewSequence();
  if (!view || !view->InGameResultGaugeView_) return;
  // As in the unit panels, the rising number runs beside the sequence and is not waited for.
  if (levels_.GainedExp() > 0) view->StartMoveUpGotExpValueText();
  // What is still missing for the next level after the battle. It is worked out once and given
  // only to the segment of the final level.
  const int32_t endRemain = PlayerLevelMasterUtility::GetNextLevelRemainExp(levels_.CurrentLevel, levels_.CurrentExp);
  const int32_t endLevel = levels_.CurrentLevel;
  engine::Ref<InGameResultPlayerInfoGroupPresenter> self(this);
  InGameResultFillHooks hooks;
  hooks.segment = [self, endRemain, endLevel](int32_t level, float updateValue, float endValue,
                                              bool isLevelUp) -> std::optional<engine::tween::Tween> {
    if (!self) return std::nullopt;
    // Going from level 5 to 7 with 30 left at the end, the segments for levels 5 and 6 end on 0
    // and the one for level 7 ends on 30.
    return self->LevelUpSliderSequence(level, updateValue, endValue, isLevelUp, level == endLevel ? endRemain : 0);
  };
  levelUpSeqence.Append(InGameResultLevelCrossingFill(
      *view->InGameResultGaugeView_, levels_.BeforeLevel,
      PlayerLevelMasterUtility::GetLevelExpSliderValue(levels_.BeforeLevel, levels_.BeforeExp), levels_.CurrentLevel,
      PlayerLevelMasterUtility::GetLevelExpSliderValue(levels_.CurrentLevel, levels_.CurrentExp), std::move(hooks)));
}

// Fills one level of the player's gauge and counts the remaining experience down with it.
// endRemainValue is the number left standing at the end, and a negative one means there is no next
// level.
engine::tween::Tween InGameResultPlayerInfoGroupPresenter::LevelUpSliderSequence(int32_t level, float updateValue, float endValue,
                                                                                 bool isLevelUp, int32_t endRemainValue) {
  engine::Ref<InGameResultPlayerInfoGroupView> v(view.get());
  auto segment = view->InGameResultGaugeView_->StartSliderValueUpSequence(
      updateValue, endValue,
      [v, level](float r) {
        const int32_t max = PlayerLevelMasterUtility::GetNextLevelExp(level);
        // Turns the fill share into what is still missing: with 200 for the level and r at 0.25 it
        // shows 150. The cast cuts fractions off the gained part, so 150 at 0.25 shows 113, not
        // 112.
        if (v) v->SetNextLevelExpValue(max - static_cast<int32_t>(static_cast<float>(max) * r));
      },
      [v, level, isLevelUp, endRemainValue] {
        if (!v) return;
        if (isLevelUp) {
          v->SetPlayerLevelText(level + 1);
          v->SetLevelUpTextActive(true);
        }
        // Sets the exact end value, since the number counted from the fill share can be off by the
        // cut fraction.
        v->SetNextLevelExpValue(endRemainValue);
      },
      true);
  segment.OnStart([v, endRemainValue] {
    // Only the final level's segment can carry a negative remainder, because the others are given
    // 0. The block therefore disappears as that last segment starts, not earlier.
    if (endRemainValue < 0 && v) v->SetNextLevelExpRootObjActive(false);
  });
  return segment;
}

engine::Steps InGameResultPlayerInfoGroupPresenter::ShowEnumerator() {
  if (!sequence) SetShowSequence();
  engine::Steps wait = InGameResultWaitFor(sequence);
  co_yield wait;
}

// The player's level gauge finishes before the unit panels begin, since each yielded routine is
// run to its end before the next is made.
engine::Steps InGameResultPlayerInfoGroupPresenter::BehaviourEnunerator() {
  if (!levelUpSeqence) SetLevelUpSequence();
  {
    engine::Steps wait = InGameResultWaitFor(levelUpSeqence);
    co_yield wait;
  }
  if (unitInfoGroupPresenter) {
    engine::Steps units = unitInfoGroupPresenter->BehaviourEnunerator();
    co_yield units;
  }
}

// Unlike the show, the hide sequence is made anew for each call and not stored, and skipping does
// not touch it.
engine::Steps InGameResultPlayerInfoGroupPresenter::HideEnumerator() {
  auto hide = InGameResultTweenFactory::CreateInGameHideSequence(transform(), view ? view->CanvasGroup_.get() : nullptr);
  engine::Steps wait = InGameResultWaitFor(hide);
  co_yield wait;
}

// Completes the steps in playing order: slide in, level fill, unit panels. Sequences that do not
// exist yet are built first, and the routines above then find them already stored.
void InGameResultPlayerInfoGroupPresenter::SkipPerformance() {
  if (!sequence) SetShowSequence();
  engine::tween::Tween(sequence).Complete(true);
  if (!levelUpSeqence) SetLevelUpSequence();
  engine::tween::Tween(levelUpSeqence).Complete(true);
  if (unitInfoGroupPresenter) unitInfoGroupPresenter->SkipPerformance();
}

// ---- the page ----

auto InGamePlayerResultPresenter::PopupOpened() -> engine::Hook<void(const InGamePlayerResultPopup&)>& {
  // One hook shared by all pages, created on first use. It is returned by reference so that
  // callers can set it, and it is tested before each call because it may be unset.
  static engine::Hook<void(const InGamePlayerResultPopup&)> hook;
  return hook;
}

void InGamePlayerResultPresenter::Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage) {
  // The base comes first; the popup methods below read result_, which this override does not set
  // itself.
  InGameResultPerformanceBase::Initialize(result, playerSideTotalDamage);
  if (questMissionPresenter) {
    questMissionPresenter->Initialize(result);
    // Needs the result that the line before has handed over.
    questMissionPresenter->SetMission();
  }
  if (playerInfoGroupPresenter) playerInfoGroupPresenter->Initialize(result);
}

// Runs the missions and then the player group, each shown before it is animated. A group that is
// not there is left out without holding up the other.
engine::Steps InGamePlayerResultPresenter::ShowPlayerResultEnumerator() {
  if (auto* missions = questMissionPresenter.get()) {
    engine::Steps show = missions->ShowEnumerator();
    co_yield show;
    engine::Steps animate = missions->BehaviourEnunerator();
    co_yield animate;
  }
  if (auto* group = playerInfoGroupPresenter.get()) {
    engine::Steps show = group->ShowEnumerator();
    co_yield show;
    engine::Steps animate = group->BehaviourEnunerator();
    co_yield animate;
  }
}

// Lists what is to be opened without opening it: the player's level up first, then one entry per
// character whose friendship level rose, in the order of the result's list.
std::vector<InGamePlayerResultPopup> InGamePlayerResultPresenter::LevelUpPopups() const {
  std::vector<InGamePlayerResultPopup> popups;
  if (!result_) return popups;
  const auto levels = InGameResultPlayerLevels::Of(*result_);
  // Several levels gained at once still make one popup, for example from 5 to 7. Its character id
  // is 0, as it belongs to no character.
  if (levels.BeforeLevel < levels.CurrentLevel)
    popups.push_back({InGamePlayerResultPopup::Kind::PlayerLevelUp, 0, levels.BeforeLevel, levels.CurrentLevel});
  const auto ups = result_->UpCharacterFriendlyList();
  // A missing list ends the search but keeps the player's entry if there is one.
  if (!ups) return popups;
  const auto& data = DataManager::PlayerData();
  for (const auto& up : *ups) {
    // Entries that gained no level get no popup.
    if (up.UpLevel < 1) continue;
    const CharacterInfo* held = nullptr;
    if (data)
      for (const auto& c : data->CharacterList)
        if (c.CharacterId == up.CharacterId) held = &c;
    // Without the stored record the levels cannot be worked out, so this character is logged and
    // left out while the others go on.
    if (!held) {
      engine::Debug::LogError(std::string(kNoCharacterRecord) + " (character " + std::to_string(up.CharacterId) + ")", this);
      continue;
    }
    // The stored record already holds the level after the battle, and the one before is counted
    // back from it: level 8 with UpLevel 2 gives 6 to 8.
    popups.push_back({InGamePlayerResultPopup::Kind::FriendshipLevelUp, up.CharacterId, held->FriendlyLevel - up.UpLevel,
                      held->FriendlyLevel});
  }
  return popups;
}

namespace {

engine::Steps PlayerResultPlayerLevelUp(int32_t beforeLevel, int32_t afterLevel) {
  // Shared between this routine and the popup's callback, so the flag stays valid whichever of the
  // two goes away first. The loop at the end checks it once a frame.
  auto gone = std::make_shared<bool>(false);
  auto* popup = LudraPopupManager::CreateOncePopup<PlayerLevelUpPopup>(AssetPathTable::GetPlayerLevelUpPopupPrefab(),
                                                                       [beforeLevel, afterLevel, gone](PlayerLevelUpPopup* p) {
                                                                         p->SetLevelUpParameter(beforeLevel, afterLevel);
                                                                         p->SetDestroyedAction([gone] { *gone = true; });
                                                                       });
  // Returning here matters: no destroy callback would ever set the flag, and the page would wait
  // forever.
  if (!popup) {
    engine::Debug::LogError("no " + AssetPathTable::GetPlayerLevelUpPopupPrefab() + ": the page goes on without it");
    co_return;
  }
  popup->Open();
  while (!*gone) co_yield engine::NextFrame{};
}

// The parameters are taken by value, because a coroutine that is suspended and resumed later
// cannot rely on references to the caller's objects.
engine::Steps PlayerResultFriendshipLevelUp(InGamePlayerResultPopup popup, UpCharacterFriendlyInfo entry,
                                            engine::Ref<InGamePlayerResultPresenter> page) {
  auto& make = FriendshipLevelUpServices::Command();
  // An unset service and a service that returns nothing both end up as a null command and are
  // handled together below.
  std::shared_ptr<PopupCommandBase> command = make ? make(popup.BeforeLevel, popup.AfterLevel, entry, false, false) : nullptr;
  if (!command) {
    engine::Debug::LogError(
        std::string(InGamePlayerResultPresenter::kNoFriendshipPopup) + " (character " + std::to_string(popup.CharacterId) + ")",
        page.get());
    co_return;
  }
  auto done = std::make_shared<bool>(false);
  // The queue is a local of the coroutine and so lives across the frames waited below, until the
  // command has finished.
  PopupCommandQueue queue(page.get());
  queue.AddCommand(command);
  // The bool passed at the end is ignored, since either outcome ends the wait. The loop also stops
  // when the page is destroyed, where no answer may come.
  queue.Play([done](bool) { *done = true; });
  while (!*done && page) co_yield engine::NextFrame{};
}

// Opens the popups one at a time, as each is yielded and finished before the next. Both lists are
// owned by the coroutine, because the caller passes temporaries that are gone before it resumes.
engine::Steps PlayerResultPopups(std::vector<InGamePlayerResultPopup> popups, std::vector<UpCharacterFriendlyInfo> entries,
                                 engine::Ref<InGamePlayerResultPresenter> page) {
  for (const auto& popup : popups) {
    // Called before the popup is made, so the hook hears of it even if its prefab or service then
    // turns out to be missing.
    if (auto& hook = InGamePlayerResultPresenter::PopupOpened()) hook(popup);
    if (popup.Type == InGamePlayerResultPopup::Kind::PlayerLevelUp) {
      engine::Steps shown = PlayerResultPlayerLevelUp(popup.BeforeLevel, popup.AfterLevel);
      co_yield shown;
      continue;
    }
    // The popup entry carries only levels and an id, while the popup service wants the full
    // record, so it is looked up again by character id.
    UpCharacterFriendlyInfo entry;
    for (const auto& e : entries)
      if (e.CharacterId == popup.CharacterId) entry = e;
    engine::Steps shown = PlayerResultFriendshipLevelUp(popup, entry, page);
    co_yield shown;
  }
}

}  // namespace

std::vector<engine::Steps> InGamePlayerResultPresenter::PopupEnumerators() {
  std::vector<UpCharacterFriendlyInfo> entries;
  if (result_)
    if (auto ups = result_->UpCharacterFriendlyList()) entries = *ups;
  std::vector<engine::Steps> steps;
  // The list of popups is worked out now, when this is called, and not when the routine runs. One
  // routine holds them all, which keeps them from opening over each other.
  steps.push_back(PlayerResultPopups(LevelUpPopups(), std::move(entries), engine::Ref<InGamePlayerResultPresenter>(this)));
  return steps;
}

// Gives one routine per group that exists and leaves it to the caller how they are run.
std::vector<engine::Steps> InGamePlayerResultPresenter::HideEnumerators() {
  std::vector<engine::Steps> hides;
  if (questMissionPresenter) hides.push_back(questMissionPresenter->HideEnumerator());
  if (playerInfoGroupPresenter) hides.push_back(playerInfoGroupPresenter->HideEnumerator());
  return hides;
}

void InGamePlayerResultPresenter::SkipGroups() {
  if (questMissionPresenter) questMissionPresenter->SkipPerformance();
  if (playerInfoGroupPresenter) playerInfoGroupPresenter->SkipPerformance();
}

// ---- templates ----

namespace {

engine::Text* PlayerResultText(const char* name, engine::Transform* parent, engine::Vector2 at) {
  return InGameResultTemplates::Rect(name, parent, at, {160, 40})->AddComponent<engine::Text>();
}

// The panel's icon factory: a unit icon (image, rarity frame, level text, button) kept inactive
// under the panel as the one template it makes.
std::shared_ptr<ItemIconLoaderScriptableObject> PlayerResultUnitIconLoader(engine::Transform* panel) {
  const float size = IconBase::INIT_SIZE;
  auto* go = InGameResultTemplates::Rect("CharacterIconTemplate", panel, {}, {size, size});
  auto* icon = go->AddComponent<CharacterIcon>();
  // Makes one full-size picture layer under the icon. Its raycast is off, so the layers do not
  // take pointer hits from the icon itself.
  auto image = [&](const char* name) {
    auto* img = InGameResultTemplates::Rect(name, go->transform(), {}, {size, size})->AddComponent<LudraImageCustom>();
    img->SetRaycastTarget(false);
    return img;
  };
  icon->iconBaseImage = image("IconBase");
  icon->iconImage = image("IconImage");
  icon->rarityFrame = image("RarityFrame");
  icon->levelText =
      InGameResultTemplates::Rect("LevelText", go->transform(), {0, -55}, {size, 30})->AddComponent<LudraTextMeshProText>();
  icon->levelText->SetRaycastTarget(false);
  // The object is only a pattern for CreateIcon and must not be seen in the panel.
  go->SetActive(false);
  auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
  // Registered under the same item type that Initialize asks for; with another type the loader
  // would have no matching entry.
  loader->iconObject.push_back({static_cast<int32_t>(ItemType::Unit), icon});
  return loader;
}

}  // namespace

void InGamePlayerResultTemplates::Register() {
  // The page also uses the mission group and the player level-up popup, so their templates are
  // registered together with the unit panel.
  InGameQuestMissionTemplates::Register();
  PlayerLevelUpPopup::RegisterTemplate();
  engine::Templates::Register(UnitInfo, [] {
    auto* go = engine::GameObject::CreateUI("InGameResultUnitInfo");
    go->rectTransform()->SetSizeDelta({220, 260});
    auto* t = go->transform();
    auto* v = go->AddComponent<InGameResultUnitInfoView>();
    v->CanvasGroup_ = go->AddComponent<engine::CanvasGroup>();
    v->IconRoot = InGameResultTemplates::Rect("IconRoot", t, {0, 70}, {100, 100})->transform();
    v->lvNowValueText = PlayerResultText("lvNowValueText", t, {-40, 0});
    v->lvMaxValueText = PlayerResultText("lvMaxValueText", t, {40, 0});
    v->levelUpText = PlayerResultText("levelUpText", t, {0, 30})->gameObject();
    v->ExpGaugeView = InGameResultTemplates::Gauge("ExpGaugeView", t, {0, -20}, {200, 20});
    // Placed on the gauge's own position, so the gained number rises out of the bar.
    v->gotExpValueText = PlayerResultText("gotExpValueText", t, {0, -20});
    // The friendship widgets are children of this root, so switching it off in Initialize hides
    // them together for units without a character record.
    auto* friendship = InGameResultTemplates::Rect("friendShipRootObj", t, {0, -80}, {220, 80});
    v->friendShipRootObj = friendship;
    auto* f = friendship->transform();
    v->friendShipLvValueText = PlayerResultText("friendShipLvValueText", f, {-60, 20});
    v->friendShiplevelUpText = PlayerResultText("friendShiplevelUpText", f, {40, 20})->gameObject();
    v->friendShipPointTodayGot = PlayerResultText("friendShipPointTodayGot", f, {60, -30})->gameObject();
    v->FriendShipPointGaugeView = InGameResultTemplates::Gauge("FriendShipPointGaugeView", f, {0, 0}, {200, 20});
    v->gotFriendPointValueText = PlayerResultText("gotFriendPointValueText", f, {0, 0});
    auto* panel = go->AddComponent<InGameResultUnitInfoPresenter>();
    panel->view = v;
    // Each panel gets a loader of its own, whose icon pattern sits under that panel and goes away
    // with it.
    panel->itemIconLoaderSO = PlayerResultUnitIconLoader(t);
    return go;
  });
}

// Builds the page from the inside out: missions, player group, unit group, and last the page
// presenter that ties them together. The unit panels are not made here but in SetData, once a
// result is known.
engine::GameObject* InGamePlayerResultTemplates::BuildPage() {
  auto* go = InGameResultTemplates::BuildPageBase<InGamePlayerResultView>("InGamePlayerResult");
  InGameQuestMissionGroupPresenter* missions = InGameQuestMissionTemplates::BuildGroup(go->transform());
  auto* group = InGameResultTemplates::Rect("PlayerInfoGroup", go->transform(), {0, -60}, {1200, 500});
  auto* t = group->transform();
  auto* v = group->AddComponent<InGameResultPlayerInfoGroupView>();
  v->CanvasGroup_ = group->AddComponent<engine::CanvasGroup>();
  v->playerLevelValueText = PlayerResultText("playerLevelValueText", t, {-450, 200});
  v->levelUpText = PlayerResultText("levelUpText", t, {-450, 240})->gameObject();
  v->InGameResultGaugeView_ = InGameResultTemplates::Gauge("InGameResultGaugeView_", t, {-100, 200}, {300, 20});
  v->gotExpValueText = PlayerResultText("gotExpValueText", t, {-100, 200});
  // The number is a child of this root, so hiding the root at the last level takes the label area
  // and the number away together.
  auto* nextRoot = InGameResultTemplates::Rect("nextLevelExpRootObj", t, {250, 200}, {200, 40});
  v->nextLevelExpRootObj = nextRoot;
  v->nextLevelExpValueText = PlayerResultText("nextLevelExpValueText", nextRoot->transform(), {});
  auto* players = group->AddComponent<InGameResultPlayerInfoGroupPresenter>();
  players->view = v;
  // A child of the player group, so it slides and fades with it. That is why the unit group needs
  // no show or hide sequence of its own.
  auto* unitsGo = InGameResultTemplates::Rect("UnitInfoGroup", t, {0, -60}, {1200, 300});
  auto* units = unitsGo->AddComponent<InGameResultUnitInfoGroupPresenter>();
  units->view = unitsGo->AddComponent<InGameResultUnitInfoGroupView>();
  // The same key under which Register stores the panel's builder, so Register must have run before
  // SetData makes the panels.
  units->unitInfoPresenterPrefab = UnitInfo;
  for (int32_t i = 0; i < UnitSlots; ++i) {
    const std::string name = "UnitInfoRoot" + std::to_string(i);
    // The roots stand 240 apart starting at -480, so the first three are at -480, -240 and 0. With
    // a width of 220 this leaves a gap of 20 between neighbours. Their number limits how many
    // units SetData can show.
    units->unitInfoRootList.push_back(
        InGameResultTemplates::Rect(name.c_str(), unitsGo->transform(), {-480.0f + 240.0f * static_cast<float>(i), 0}, {220, 260})
            ->transform());
  }
  players->unitInfoGroupPresenter = units;
  auto* page = go->AddComponent<InGamePlayerResultPresenter>();
  // Fetched by its base type; the view was added by BuildPageBase above.
  page->View = go->GetComponent<InGameResultBaseView>();
  page->playerInfoGroupPresenter = players;
  page->questMissionPresenter = missions;
  return go;
}

}  // namespace Ludra
