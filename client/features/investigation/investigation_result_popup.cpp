/*
 * Shows what an investigation brought: member panels with rising gauges, treasure boxes, a title
 * and the closeness level-ups. SetupData only stores the answer; OnOpenBefore builds the model and
 * fills the view from it once, and OnOpenPopupComplete starts the title, the boxes and the gauges
 * as coroutines side by side. BoxEnumerator leads to the end: it holds the modal and the screen
 * cover, waits for the level-up popups, then frees the close button and sets ended_, which the
 * back key and the modal layer's tap check. The templates at the bottom build the objects these
 * classes refer to.
 */
#include "client/features/investigation/investigation_result_popup.h"

#include <algorithm>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/friendly_level.h"
#include "client/features/investigation/investigation_party_formation_model.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/ui/selectable.h"

namespace Ludra {

namespace tw = engine::tween;

namespace {

// A null widget is skipped, here and in the next helper, so a panel whose template leaves a part
// out can still be filled.
void InvestigationResultText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void InvestigationResultShow(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

void InvestigationResultModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(Zel::UI::Popup::ModalType::Popup, on);
}

}  // namespace

// ---- the gauge ----

void InvestigationResultGaugeView::SetDefalutGaugeValue(float value) {
  // Both sliders get the same value, so no gain is visible until a fill moves the up slider away
  // from the current one.
  SetCurrentGaugeSliderValue(value);
  if (LudraGaugeViewBase* g = _gauge.get()) g->SetUpGaugeGaugeSliderValue(value, false, false);
}

void InvestigationResultGaugeView::SetCurrentGaugeSliderValue(float value) {
  if (LudraGaugeViewBase* g = _gauge.get()) g->SetCurrentGaugeSliderValue(value, false);
}

void InvestigationResultGaugeView::SetUpGaugeSliderValue(float value, bool resetAtFull) {
  if (LudraGaugeViewBase* g = _gauge.get()) g->SetUpGaugeGaugeSliderValue(std::clamp(value, 0.f, 1.f), true, resetAtFull);
}

// Reads 0 when the gauge or its up slider is not set, the same as for an empty gauge.
float InvestigationResultGaugeView::UpValue() const {
  LudraGaugeViewBase* g = _gauge.get();
  return g && g->_upGaugeSlider ? g->_upGaugeSlider->value() : 0.f;
}

tw::Sequence InvestigationResultGaugeView::StartSliderValueUpSequence(float start, float end, std::function<void()> endAction,
                                                                      bool resetAtFull) {
  // The tween can outlive this view, so its setter holds a reference and does nothing once the
  // view is gone.
  engine::Ref<InvestigationResultGaugeView> self = this;
  auto set = [self, resetAtFull](float v) {
    if (InvestigationResultGaugeView* g = self.get()) g->SetUpGaugeSliderValue(v, resetAtFull);
  };
  tw::Sequence s = tw::Tweens::NewSequence();
  // The end value is set once more before `endAction` runs, so a level-up action follows the
  // gauge's last value and not some value just short of it.
  s.Append(tw::FromTo(start, end, set, SliderValueUpDuration).OnComplete([set, end, endAction] {
    set(end);
    if (endAction) endAction();
  }));
  return s;
}

// ---- a member's panel ----

void InvestigationResultCharaStatusView::RemapReferences(const engine::CloneMap& map) {
  // Every widget reference of the panel is listed here; a newly added one needs its own line, or
  // it is not remapped when the panel is cloned.
  map.Remap(_characterIcon);
  for (auto* t : {&_levelText, &_levelUpText, &_gotExpText, &_closenessLevelText, &_closenessLevelUpText, &_gotClosenessText})
    map.Remap(*t);
  map.Remap(_closenessGotTodayMark);
  map.Remap(_closenessRoot);
  map.Remap(_expGauge);
  map.Remap(_closenessGauge);
}

void InvestigationResultCharaStatusView::SetLevelText(int32_t level) {
  InvestigationResultText(_levelText.get(), Localization::Format(LevelFormatKey, level, maxLevel_));
}

void InvestigationResultCharaStatusView::SetFriendShipLevelText(int32_t level) {
  InvestigationResultText(_closenessLevelText.get(),
                          Localization::Format(ClosenessLevelFormatKey, level, FriendlyLevelConstants::MaxFriendlyLevel));
}

// Puts the panel at the values from before the investigation and works out the steps and gains
// that ParameterUpSequence plays later. Only the icon is taken from the unit as it is after.
void InvestigationResultCharaStatusView::Initialize(const InvestigationResultMember& member) {
  member_ = member;
  const UnitModel before(member.Before);
  // Must come before SetLevelText, which prints this maximum next to the level, both here and at
  // each later level up.
  maxLevel_ = before.LevelMax();
  const int32_t rarity = before.Rarity;
  SetLevelText(member.Before.Level);
  auto expNeed = [rarity](int32_t level) -> int64_t { return UnitRarityLevelMasterRepository::GetExpMax(rarity, level); };
  // No level check is passed, so the after level gets a step even at the top; a need below 1 there
  // would read as a full gauge.
  expSteps_ =
      InvestigationResultRules::FillSteps(member.Before.Level, member.Before.Exp, member.After.Level, member.After.Exp, expNeed);
  if (InvestigationResultGaugeView* g = _expGauge.get())
    g->SetDefalutGaugeValue(InvestigationResultRules::SliderValue(member.Before.Exp, expNeed(member.Before.Level)));
  InvestigationResultShow(_levelUpText.get(), false);
  gainedExp_ = UnitRarityLevelMasterRepository::GetBeforeToCurrentUpExp(rarity, member.Before.Level, member.Before.Exp,
                                                                        member.After.Level, member.After.Exp);
  InvestigationResultText(_gotExpText.get(), Zel::Common::StringUtility::GetPlus3digitSeparatorString(gainedExp_));

  // Cleared first, so that a member without a record does not play the steps of the member shown
  // here before.
  closenessSteps_.clear();
  gainedCloseness_ = 0;
  if (member.BeforeRecord) {
    const CharacterInfo& b = *member.BeforeRecord;
    // Without an after record the before record is used for both sides, which gives one step that
    // does not move, or none at the top level.
    const CharacterInfo a = member.AfterRecord.value_or(b);
    SetFriendShipLevelText(b.FriendlyLevel);
    // A level without a row counts as a need of 0.
    auto need = [](int32_t level) -> int64_t {
      auto row = FriendlyLevelCalculator::GetFriendlyLevel(level);
      return row ? row->point_max : 0;
    };
    auto hasLevel = [](int32_t level) { return FriendlyLevelCalculator::GetFriendlyLevel(level) != nullptr; };
    closenessSteps_ =
        InvestigationResultRules::FillSteps(b.FriendlyLevel, b.FriendlyPoint, a.FriendlyLevel, a.FriendlyPoint, need, hasLevel);
    // The closeness gauge's own reading: full at the top level, empty for a level without a need.
    auto slider = [](int32_t level, int32_t point) {
      return std::clamp(FriendlyLevelCalculator::GetLevelPointSliderValue(level, point), 0.f, 1.f);
    };
    // Only the two outer ends are read again from the closeness gauge; fills of passed levels keep
    // running from 0 to 1. With a single step, both ends belong to that same step.
    if (!closenessSteps_.empty()) {
      closenessSteps_.front().start = slider(b.FriendlyLevel, b.FriendlyPoint);
      // A last step that levels up keeps its end of 1. This happens when FillSteps stops at the
      // top: from level 4 to a top level of 5 the only step is level 4 filling up.
      if (!closenessSteps_.back().levelUp) closenessSteps_.back().end = slider(a.FriendlyLevel, a.FriendlyPoint);
    }
    if (InvestigationResultGaugeView* g = _closenessGauge.get())
      g->SetDefalutGaugeValue(slider(b.FriendlyLevel, b.FriendlyPoint));
    InvestigationResultShow(_closenessLevelUpText.get(), false);
    // The mark follows the record from before, so it tells how things stood when this
    // investigation was received.
    if (engine::GameObject* mark = _closenessGotTodayMark.get()) mark->SetActive(b.InvestigationDoneFlg == 1);
    gainedCloseness_ =
        FriendlyLevelCalculator::GetBeforeToCurrentUpPoint(b.FriendlyLevel, b.FriendlyPoint, a.FriendlyLevel, a.FriendlyPoint);
    InvestigationResultText(_gotClosenessText.get(), Zel::Common::StringUtility::GetPlus3digitSeparatorString(gainedCloseness_));
  }
  // Both gain texts stay hidden until FillPart shows them for the length of their move.
  InvestigationResultShow(_gotExpText.get(), false);
  InvestigationResultShow(_gotClosenessText.get(), false);
  // Without a before record the whole closeness block is hidden, since its texts and gauge were
  // not set above.
  if (engine::GameObject* root = _closenessRoot.get()) root->SetActive(member.BeforeRecord.has_value());
  if (CharacterIcon* icon = _characterIcon.get()) {
    if (auto master = MasterUnitAccessor::GetUnit(member.After.UnitId)) {
      icon->SetupCharacterIconImageByUnit(*master);
      icon->SetRarity(master->rarity);
    } else {
      Zel::Common::DebugLog::LogWarning("InvestigationResult: no master unit " + std::to_string(member.After.UnitId));
    }
  }
}

// Builds one half of the panel's motion, for experience or closeness. The rising gain text and the
// gauge fills both start at 0, while the fills themselves run one after another. The gauge follows
// `steps` alone; `gained` only decides whether the text appears.
tw::Sequence InvestigationResultCharaStatusView::FillPart(InvestigationResultGaugeView* gauge, engine::Text* gotText,
                                                          int64_t gained, const std::vector<InvestigationGaugeStep>& steps,
                                                          bool closeness) {
  tw::Sequence part = tw::Tweens::NewSequence();
  if (gained > 0 && gotText) {
    engine::Ref<engine::Text> text = gotText;
    engine::Transform* t = gotText->transform();
    // The height is read while the sequence is built, so the move is relative to where the text
    // stands at that moment.
    const float y = t->localPosition().y;
    part.Insert(0, tw::LocalMoveY(t, y + GotValueTextMoveHeight, GotValueTextMoveDuration)
                       .OnStart([text] {
                         if (text) text->gameObject()->SetActive(true);
                       })
                       .OnComplete([text] {
                         if (text) text->gameObject()->SetActive(false);
                       }));
  }
  // Without a gauge only the text moves; the level-up callbacks hang on the fills and are left out
  // with them.
  if (!gauge) return part;
  engine::Ref<InvestigationResultCharaStatusView> self = this;
  tw::Sequence fills = tw::Tweens::NewSequence();
  for (const InvestigationGaugeStep& step : steps) {
    // Stays empty for a step without a level up, and the gauge's sequence then skips its end
    // action.
    std::function<void()> up;
    // The next level is copied, since the callback runs long after the loop's `step` is gone. When
    // the fill of level 1 ends, the text changes to 2 and the level-up text appears.
    if (step.levelUp)
      up = [self, closeness, next = step.level + 1] {
        InvestigationResultCharaStatusView* v = self.get();
        if (!v) return;
        if (closeness) {
          v->SetFriendShipLevelText(next);
          InvestigationResultShow(v->_closenessLevelUpText.get(), true);
        } else {
          v->SetLevelText(next);
          InvestigationResultShow(v->_levelUpText.get(), true);
        }
      };
    fills.Append(gauge->StartSliderValueUpSequence(step.start, step.end, up, true));
  }
  part.Insert(0, fills);
  return part;
}

tw::Sequence InvestigationResultCharaStatusView::ParameterUpSequence() {
  tw::Sequence s = tw::Tweens::NewSequence();
  s.Insert(0, FillPart(_expGauge.get(), _gotExpText.get(), gainedExp_, expSteps_, false));
  // The same condition as in Initialize, so a hidden closeness block does not get a sequence.
  if (member_.BeforeRecord)
    s.Insert(0, FillPart(_closenessGauge.get(), _gotClosenessText.get(), gainedCloseness_, closenessSteps_, true));
  return s;
}

// ---- the title ----

void ResultTitleView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_titleGroup);
  map.Remap(_completionImage);
  map.Remap(_effectLineImage);
  map.Remap(_effectPointImage);
  map.Remap(_effectRoot);
}

void ResultTitleView::Initilize() {
  // Hides the title and its effect before the popup is seen; ShowEnumerator brings both back.
  if (engine::CanvasGroup* g = _titleGroup.get()) g->SetAlpha(0);
  if (engine::GameObject* r = _effectRoot.get()) r->SetActive(false);
}

// Shows the title after one hidden frame, plays the line and point effects and ends when they are
// over. The title itself stays visible; only the effect root is switched off again.
engine::Steps ResultTitleView::ShowEnumerator(bool playSound) {
  if (engine::CanvasGroup* g = _titleGroup.get()) g->SetAlpha(0);
  co_yield engine::NextFrame{};
  if (engine::CanvasGroup* g = _titleGroup.get()) g->SetAlpha(1);
  if (engine::GameObject* r = _effectRoot.get()) r->SetActive(true);
  if (playSound) {
    if (auto* sound = LudraSoundManager::Instance()) {
      // Set before the sound is started, so that the finish callback finds it true however early
      // it is called.
      soundPlaying_ = true;
      engine::Ref<ResultTitleView> self = this;
      SoundPlaySetting setting;
      setting.Priority = 2;
      // The result music follows the clear sound unless the title was hidden meanwhile.
      setting.Finish = [self] {
        ResultTitleView* v = self.get();
        if (!v || !v->soundPlaying_) return;
        // Cleared before the music starts, so a repeated call of the callback does not start it
        // again.
        v->soundPlaying_ = false;
        if (auto* s = LudraSoundManager::Instance()) s->PlayBgm(BgmDefine::Bgm::Result);
      };
      sound->PlaySeSystem(SeDefine::System::QuestClear, setting);
    }
  }
  tw::Sequence s = tw::Tweens::NewSequence();
  if (engine::Image* line = _effectLineImage.get()) {
    // An earlier showing leaves the line squeezed to a height of 0, so it is stretched back to 1
    // before it shrinks again.
    line->transform()->SetLocalScale({line->transform()->localScale().x, 1, 1});
    s.Insert(0, tw::ScaleY(line->transform(), 0, ShowTitleTime));
  }
  if (engine::Image* point = _effectPointImage.get()) {
    engine::Ref<engine::Image> ref = point;
    point->SetColor(engine::Color::white());
    // The point starts fully opaque and fades out in half the title's time; the reference covers
    // an image destroyed during the fade.
    s.Insert(0, tw::FromTo(
                    1.f, 0.f,
                    [ref](float a) {
                      if (!ref) return;
                      engine::Color c = engine::Color::white();
                      c.a = a;
                      ref->SetColor(c);
                    },
                    ShowTitleTime / 2));
  }
  std::shared_ptr<engine::CustomYieldInstruction> wait = s.WaitForCompletion();
  co_yield wait;
  if (engine::GameObject* r = _effectRoot.get()) r->SetActive(false);
}

engine::Steps ResultTitleView::HideEnumerator() {
  // Clearing the flag makes a clear sound that finishes later leave the music alone.
  soundPlaying_ = false;
  if (engine::CanvasGroup* g = _titleGroup.get()) g->SetAlpha(0);
  co_return;
}

// ---- rewards ----

bool& InvestigationResultRewardScrollViewCell::IsOpenSequence() {
  // One flag shared by all cells: once an opening has started, a cell set up afterwards shows its
  // box already open.
  static engine::RunResetValue<bool> open;
  return *open;
}

// The box widget is made on the first call and reused when the cell gets other data. The data is
// stored in any case, so a cell without a box still knows its reward.
void InvestigationResultRewardScrollViewCell::SetupData(const InvestigationResultRewardCellData& data) {
  Data = data;
  const auto type = static_cast<TreasureBoxType>(data.RewardInfoModel.TreasureBox());
  if (!box_) {
    auto& make = TreasureBoxServices::Make();
    // Without a box root the box hangs directly on the cell.
    engine::Transform* parent = _boxRoot ? _boxRoot->transform() : transform();
    if (make) box_ = make(parent, IconBase::IconSize::S);
    if (!box_) Zel::Common::DebugLog::LogWarning("InvestigationResult: no treasure box widget; the reward shows without its box");
  }
  if (!box_) return;
  if (box_->switchType) box_->switchType(type);
  if (IsOpenSequence() && box_->showOpen) box_->showOpen(ItemIconData(data.RewardInfoModel, true), type);
}

tw::Sequence InvestigationResultRewardScrollViewCell::OpenTreasureBox(engine::Transform* effectRoot) {
  // Set before the checks below, so even a cell that has no box to open marks the opening as
  // started. Such a cell returns an empty sequence, which the caller can insert like a real one.
  IsOpenSequence() = true;
  tw::Sequence s = tw::Tweens::NewSequence();
  if (!Data || !box_ || !box_->open) return s;
  const auto type = static_cast<TreasureBoxType>(Data->RewardInfoModel.TreasureBox());
  s.Append(box_->open(ItemIconData(Data->RewardInfoModel, true), type, "Result_TreasureBoxOpen_1", effectRoot));
  return s;
}

void InvestigationResultRewardScrollView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_content);
  for (auto& c : Cells) map.Remap(c);
}

void InvestigationResultRewardScrollView::Activate(const std::vector<InvestigationResultRewardCellData>& list) {
  // Old cells are destroyed and the list is emptied first, so a second call replaces the rewards
  // instead of adding to them.
  for (auto& c : Cells)
    if (c) engine::Object::Destroy(c->gameObject());
  Cells.clear();
  engine::Transform* parent = _content ? _content->transform() : transform();
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* g = engine::InstantiateTemplate(CellTemplate, parent);
    auto* cell = g ? g->GetComponent<InvestigationResultRewardScrollViewCell>() : nullptr;
    // Without a usable template the rest of the list would fail in the same way, so the loop stops
    // here; a half-made object is destroyed so that it does not stay in the list's content.
    if (!cell) {
      Zel::Common::DebugLog::LogError(std::string("InvestigationResult: no reward cell template ") + CellTemplate);
      if (g) engine::Object::Destroy(g);
      return;
    }
    g->SetName("Reward" + std::to_string(i + 1));
    // Cells stand in a row to the right: the first at 0, the second at CellSize, the third at
    // twice that.
    if (engine::RectTransform* r = g->rectTransform()) r->SetAnchoredPosition({CellSize * static_cast<float>(i), 0});
    cell->SetupData(list[i]);
    Cells.push_back(cell);
  }
}

// Inserts every opening at 0, so the boxes open together. Cells that are destroyed, hidden or
// without data are passed over, and with none left the sequence is empty and silent.
tw::Sequence InvestigationResultRewardScrollView::OpenAllTreasureBox(engine::Transform* effectRoot) {
  tw::Sequence s = tw::Tweens::NewSequence();
  bool any = false;
  for (auto& c : Cells)
    if (c && c->gameObject()->activeInHierarchy() && c->Data) {
      s.Insert(0, c->OpenTreasureBox(effectRoot));
      any = true;
    }
  // The box plays no sound of its own: one for all the boxes opening together.
  if (any)
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Result_TreasureBoxOpen_1);
  return s;
}

// ---- the popup's view ----

void InvestigationResultPopupView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_canvasGroup);
  map.Remap(_closeButton);
  map.Remap(_detailPanel);
  for (auto& v : _statusViews) map.Remap(v);
  map.Remap(_rewardList);
  map.Remap(_titleView);
  map.Remap(_bonusItemText);
  map.Remap(_screenGraphicsCast);
}

void InvestigationResultPopupView::SetItemBonusCount(int32_t count) {
  InvestigationResultText(_bonusItemText.get(), InvestigationPartyFormationRules::BonusCountText(count));
}

// Without a panel or a detail view nothing is shown; otherwise the view is created before the
// panel is shown.
void InvestigationResultPopupView::SetupDetail(InvestigationDetailView* detail) {
  InvestigationDetailViewStateBase* panel = _detailPanel.get();
  if (!panel || !detail) return;
  panel->CreateView(detail);
  panel->Show();
}

void InvestigationResultPopupView::InvestigationingCharactersStatus(const std::vector<InvestigationResultMember>& members) {
  // All panels are hidden first, so a party smaller than the number of panels leaves the rest
  // hidden. Members beyond the last panel are not shown.
  for (auto& v : _statusViews) InvestigationResultShow(v.get(), false);
  for (size_t i = 0; i < members.size() && i < _statusViews.size(); ++i) {
    InvestigationResultCharaStatusView* v = _statusViews[i].get();
    if (!v) continue;
    // This also decides who takes part later: SetParameterUpSequence picks only the active panels.
    v->gameObject()->SetActive(true);
    v->Initialize(members[i]);
  }
}

void InvestigationResultPopupView::SetParameterUpSequence() {
  // Starts from a fresh sequence and puts every member at 0, so all panels rise at the same time.
  parameterUp_ = tw::Tweens::NewSequence();
  for (auto& v : _statusViews)
    if (v && v->gameObject()->activeSelf()) parameterUp_.Insert(0, v->ParameterUpSequence());
}

void InvestigationResultPopupView::SkipPerformance() {
  // If the fills have not been started yet, the sequence is built now, so that there is something
  // to complete.
  if (!parameterUp_) SetParameterUpSequence();
  parameterUp_.Complete(true);
}

engine::Steps InvestigationResultPopupView::BehaviourEnunerator() {
  SetParameterUpSequence();
  std::shared_ptr<engine::CustomYieldInstruction> wait = parameterUp_.WaitForCompletion();
  co_yield wait;
}

// Shows the level-up popups one at a time, each waiting until the one before has been played. The
// list is taken by value because the coroutine still reads it after many frames.
engine::Steps InvestigationResultPopupView::FriendLevelUp(std::vector<UpCharacterFriendlyInfo> list) {
  for (const UpCharacterFriendlyInfo& entry : list) {
    if (entry.UpLevel < 1) continue;
    const auto& player = DataManager::PlayerData();
    // Points into the player data and is looked up anew for each entry; it is not used after the
    // wait below, during which that data could change.
    const CharacterInfo* current = nullptr;
    if (player)
      for (const CharacterInfo& c : player->CharacterList)
        if (c.CharacterId == entry.CharacterId) current = &c;
    if (!current) {
      Zel::Common::DebugLog::LogWarning("InvestigationResult: no character " + std::to_string(entry.CharacterId) +
                                        " for its closeness level up");
      continue;
    }
    auto& make = FriendshipLevelUpServices::Command();
    // The old level is worked out backwards: a character now at 5 who gained 2 is shown going from
    // 3 to 5. The player data must therefore already hold the new level.
    std::shared_ptr<PopupCommandBase> command =
        make ? make(current->FriendlyLevel - entry.UpLevel, current->FriendlyLevel, entry, false, true) : nullptr;
    // Skipped with a warning, as there would be no popup whose end the loop below could wait for.
    if (!command) {
      Zel::Common::DebugLog::LogWarning("InvestigationResult: no closeness level-up popup for character " +
                                        std::to_string(entry.CharacterId));
      continue;
    }
    // Shared with the callback, so the flag stays valid even if this coroutine is dropped before
    // the callback comes.
    auto done = std::make_shared<bool>(false);
    // The queue lives in the coroutine and so stays alive until the popup has reported its end.
    PopupCommandQueue queue(LudraPopupManager::Instance());
    queue.AddCommand(command);
    queue.Play([done](bool) { *done = true; });
    while (!*done) co_yield engine::NextFrame{};
  }
}

void InvestigationResultPopupView::SetCloseEvent(std::function<void()> close) {
  LudraButton* b = _closeButton.get();
  if (!b) return;
  // Old listeners go first, so that setting the event again leaves one close action on the button.
  b->onClick.RemoveAllListeners();
  b->AddClickListener([close] {
    if (close) close();
  });
}

void InvestigationResultPopupView::SetEnalbeScreenGraphicsCast(bool enable) {
  if (engine::GameObject* g = _screenGraphicsCast.get()) g->SetActive(enable);
}

// ---- the popup ----

void InvestigationResultPopupPresenter::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_view);
}

// Only stores its input. It has to be called before the popup opens, since OnOpenBefore reads the
// answer once and does not look at it again for a later change.
void InvestigationResultPopupPresenter::SetupData(InvestigationDetailView* detail, ResponseInvestigationReceive response) {
  detail_ = detail;
  response_ = std::move(response);
}

void InvestigationResultPopupPresenter::AndroidBack() {
  // The back key does nothing until BoxEnumerator has finished, so the result cannot be left
  // halfway through its rewards.
  if (ended_) LudraPopupBase::AndroidBack();
}

void InvestigationResultPopupPresenter::OnModalLayerAnyTapButtonClicked() {
  // The same condition holds for a tap on the modal layer.
  if (ended_) LudraPopupBase::OnModalLayerAnyTapButtonClicked();
}

void InvestigationResultPopupPresenter::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  // A repeated call keeps the model and the filled views as they are.
  if (built_) return;
  built_ = true;
  // Opened without an answer, the popup shows an empty result: no members and no rewards.
  model_.emplace(response_.value_or(ResponseInvestigationReceive{}));
  InvestigationResultPopupView* v = _view.get();
  if (!v) return;
  const auto beforeUnits = response_ ? response_->BeforeUnitList.value_or(std::vector<UnitInfo>{}) : std::vector<UnitInfo>{};
  // Every member but one counts: four units give 3, one gives 0. The size is made signed before
  // the subtraction, so an empty party gives -1, raised to 0, and not a huge unsigned number.
  v->SetItemBonusCount(std::max<int32_t>(0, static_cast<int32_t>(beforeUnits.size()) - 1));
  v->SetupDetail(detail_.get());
  // A unit without a master row yields 0, which Members takes as having no record.
  v->InvestigationingCharactersStatus(model_->Members([](int32_t unitId) {
    auto unit = MasterUnitAccessor::GetUnit(unitId);
    return unit ? unit->character_id : 0;
  }));
  if (v->_titleView) v->_titleView->Initilize();
  if (v->_rewardList) v->_rewardList->Activate(model_->GetRewardCellDataList());
  // The cover stays on until BoxEnumerator switches it off at its end.
  v->SetEnalbeScreenGraphicsCast(true);
}

engine::Steps InvestigationResultPopupPresenter::OnOpenPopupComplete() {
  engine::Steps base = LudraPopupBase::OnOpenPopupComplete();
  co_yield base;
  // The performance runs once for each popup object, however often the opening completes.
  if (isInitialize_ || !_view) co_return;
  isInitialize_ = true;
  // None of the three waits for another, so the gauges may still be rising while the boxes open.
  StartCoroutine(TitleEnumerator());
  StartCoroutine(BoxEnumerator());
  StartCoroutine(ParameterEnumerator());
}

engine::Steps InvestigationResultPopupPresenter::TitleEnumerator() {
  if (ResultTitleView* title = _view ? _view->_titleView.get() : nullptr) {
    // Shown without the clear sound, and therefore without the result music that would follow it.
    engine::Steps show = title->ShowEnumerator(false);
    co_yield show;
  }
}

engine::Steps InvestigationResultPopupPresenter::ParameterEnumerator() {
  if (InvestigationResultPopupView* v = _view.get()) {
    engine::Steps run = v->BehaviourEnunerator();
    co_yield run;
  }
}

// Runs the fixed order of the performance: modal on, a short wait, boxes, a second wait, level-up
// popups, then the release of the popup. Closing becomes possible only in the last lines, so a
// step added here delays it.
engine::Steps InvestigationResultPopupPresenter::BoxEnumerator() {
  InvestigationResultModal(true);
  co_yield engine::NextFrame{};  // the reward list shows
  co_yield engine::WaitForSeconds{BoxStartWait};
  // A static function without captures, so the delayed sound does not depend on this coroutine's
  // variables. It runs beside the boxes and does not hold them up.
  struct Sound {
    static engine::Steps Play() {
      co_yield engine::WaitForSeconds{AddPointSoundDelay};
      if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Result_AddPoint);
    }
  };
  StartCoroutine(Sound::Play());
  // The sequence is not awaited; the fixed wait after it gives the boxes their time, whatever
  // their number.
  if (InvestigationResultPopupView* v = _view.get(); v && v->_rewardList) v->_rewardList->OpenAllTreasureBox(v->transform());
  co_yield engine::NextFrame{};
  co_yield engine::WaitForSeconds{AfterBoxWait};
  // The view is fetched again after each wait, as it may have been destroyed in the meantime.
  if (InvestigationResultPopupView* v = _view.get()) {
    engine::Steps levelUps =
        v->FriendLevelUp(response_ ? response_->UpCharacterFriendlyList.value_or(std::vector<UpCharacterFriendlyInfo>{})
                                   : std::vector<UpCharacterFriendlyInfo>{});
    // Goes on only after the last level-up popup has ended; with no entries it passes straight
    // through.
    co_yield levelUps;
  }
  InvestigationResultPopupView* v = _view.get();
  if (v) v->SetEnalbeScreenGraphicsCast(false);
  // Ends the modal switched on at the start of this coroutine; an early return between the two
  // would leave it on.
  InvestigationResultModal(false);
  engine::Ref<InvestigationResultPopupPresenter> self = this;
  // The button gets its close action only now, so taps during the performance do not close the
  // popup.
  if (v)
    v->SetCloseEvent([self] {
      if (InvestigationResultPopupPresenter* p = self.get()) p->Close();
    });
  // Set last, when the modal and the cover are already gone.
  ended_ = true;
}

// ---- templates ----

void RegisterInvestigationResultPopupTemplate() {
  using namespace PopupLayout;
  // Registered under the name that Activate asks for; the cell component added here is what
  // Activate looks for on the copy.
  engine::Templates::Register(InvestigationResultRewardScrollView::CellTemplate, [] {
    engine::GameObject* root = MakeRect(InvestigationResultRewardScrollView::CellTemplate, nullptr, {}, {120, 120});
    auto* cell = root->AddComponent<InvestigationResultRewardScrollViewCell>();
    cell->_boxRoot = MakeRect("BoxRoot", root->transform(), {}, {110, 110})->rectTransform();
    return root;
  });
  engine::Templates::Register(InvestigationResultPopupPresenter::PrefabPath, [] {
    InvestigationResultPopupPresenter* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<InvestigationResultPopupPresenter>(InvestigationResultPopupPresenter::PrefabPath, 1000, false, popup, inner);
    // The view sits on the popup's own root object, so the two share their lifetime.
    auto* view = root->AddComponent<InvestigationResultPopupView>();
    popup->_view = view;
    view->_canvasGroup = popup->_innerCanvasGroup;
    view->_detailPanel = BuildInvestigationCompletePanel(inner);
    if (engine::RectTransform* r = view->_detailPanel->gameObject()->rectTransform()) r->SetAnchoredPosition({0, 320});
    // Builds a gauge from two sliders of the same size in the same place, one for the current
    // value and one for the rising value, with the view that drives them on the same object.
    auto gauge = [](const char* name, engine::Transform* parent, engine::Vector2 at) {
      engine::GameObject* g = MakeRect(name, parent, at, {200, 16});
      auto* base = g->AddComponent<LudraGaugeViewBase>();
      base->_currentGaugeSlider = MakeRect("Current", g->transform(), {}, {200, 16})->AddComponent<engine::Slider>();
      base->_upGaugeSlider = MakeRect("Up", g->transform(), {}, {200, 16})->AddComponent<engine::Slider>();
      auto* view = g->AddComponent<InvestigationResultGaugeView>();
      view->_gauge = base;
      return view;
    };
    for (int i = 0; i < InvestigationConst::MaxSelectCountTeam; ++i) {
      // Panels stand 220 apart, 10 more than their width: the first at -330, the second at -110,
      // the third at 110.
      engine::GameObject* g = MakeRect("Member" + std::to_string(i + 1), inner, {-330.0f + 220 * i, 60}, {210, 260});
      auto* s = g->AddComponent<InvestigationResultCharaStatusView>();
      engine::Transform* t = g->transform();
      s->_characterIcon = MakeRect("Icon", t, {0, 80}, {100, 100})->AddComponent<CharacterIcon>();
      s->_levelText = MakeText("LevelText", t, {0, 10}, {200, 30});
      s->_levelUpText = MakeText("LevelUpText", t, {60, 10}, {100, 30});
      s->_gotExpText = MakeText("GotExpText", t, {0, -10}, {200, 30});
      s->_expGauge = gauge("ExpGauge", t, {0, -30});
      // All closeness widgets hang below this object, so Initialize can hide them with one call.
      s->_closenessRoot = MakeRect("Closeness", t, {0, -90}, {210, 80});
      engine::Transform* c = s->_closenessRoot->transform();
      s->_closenessLevelText = MakeText("ClosenessLevelText", c, {0, 20}, {200, 30});
      s->_closenessLevelUpText = MakeText("ClosenessLevelUpText", c, {60, 20}, {100, 30});
      s->_closenessGotTodayMark = MakeRect("GotToday", c, {-90, 20}, {30, 30});
      s->_gotClosenessText = MakeText("GotClosenessText", c, {0, 0}, {200, 30});
      s->_closenessGauge = gauge("ClosenessGauge", c, {0, -20});
      // The order of this list is the party order, as members are matched to panels by index.
      view->_statusViews.push_back(s);
      // Hidden until a member is assigned to the panel.
      g->SetActive(false);
    }
    view->_bonusItemText = MakeText("BonusItemText", inner, {0, -120}, {500, 40});
    engine::GameObject* list = MakeRect("RewardList", inner, {-300, -220}, {700, 130});
    auto* rewards = list->AddComponent<InvestigationResultRewardScrollView>();
    // The list's own rectangle is the content, so the cells are placed directly in it.
    rewards->_content = list->rectTransform();
    view->_rewardList = rewards;
    engine::GameObject* title = MakeRect("Title", root->transform(), {0, 440}, {600, 100});
    auto* titleView = title->AddComponent<ResultTitleView>();
    titleView->_titleGroup = title->AddComponent<engine::CanvasGroup>();
    titleView->_completionImage = MakeRect("Completion", title->transform(), {}, {500, 80})->AddComponent<engine::Image>();
    // Line and point lie below this root, so the title can switch its effect on and off without
    // hiding itself.
    titleView->_effectRoot = MakeRect("Effect", title->transform(), {}, {600, 100});
    titleView->_effectLineImage =
        MakeRect("Line", titleView->_effectRoot->transform(), {}, {600, 8})->AddComponent<engine::Image>();
    titleView->_effectPointImage =
        MakeRect("Point", titleView->_effectRoot->transform(), {}, {40, 40})->AddComponent<engine::Image>();
    view->_titleView = titleView;
    view->_closeButton = MakeButton("CloseButton", inner, {0, -400}, {240, 70});
    engine::GameObject* cast = MakeRect("ScreenGraphicsCast", root->transform(), {}, {1920, 1080});
    // Alpha 0 makes the cover invisible, but its object can still be switched on and off as a
    // whole.
    cast->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // Off in the template; OnOpenBefore turns it on for the performance.
    cast->SetActive(false);
    view->_screenGraphicsCast = cast;
    return root;
  });
}

}  // namespace Ludra
