#pragma once
// What the two party screens share: paging the ten parties on the shared slide view, the edit
// mode in which one party is changed, saving it, renaming it, the recommended formation, the
// blank-party check that locks the decision button and the question asked before an unsaved
// edit is dropped. Edit mode is not a flag here: the background mask is the mark (shown by the
// party edit while the working copy differs from the party as it began), and every decision
// made while editing reads it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/party/ui/party_slide_view.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/screens/common/party/party_edit.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tween_helpers.h"

namespace Ludra {

class PartyCommonScreenModel : public ScreenModelBase {
 public:
  const engine::rx::ReactiveProperty<std::shared_ptr<PartyModel>>& PartyInfoModel() const { return _partyInfoModel; }
  void SetPartyInfoModel(std::shared_ptr<PartyModel> m) { _partyInfoModel.SetValueAndForceNotify(std::move(m)); }
  const engine::rx::ReactiveProperty<std::shared_ptr<std::vector<std::shared_ptr<PartyModel>>>>& PartyInfoModelList() const {
    return _partyInfoModelList;
  }
  void SetPartyInfoModelList(std::vector<std::shared_ptr<PartyModel>> list) {
    _partyInfoModelList.SetValueAndForceNotify(std::make_shared<std::vector<std::shared_ptr<PartyModel>>>(std::move(list)));
  }

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<PartyModel>> _partyInfoModel;
  engine::rx::ReactiveProperty<std::shared_ptr<std::vector<std::shared_ptr<PartyModel>>>> _partyInfoModelList;
};

class PartyCommonUIView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* PrefabPath = "PartyCommonUIView";
  static constexpr const char* AutoEditButtonKey = "PartyAutoEditButtonText";
  static constexpr const char* DecisionButtonKey = "PartyDecisionButtonText";
  static constexpr const char* BlankWarningKey = "PartyBlankWarningText";

  PartyCommonUIView() = default;
  PartyCommonUIView(const PartyCommonUIView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> AutoFormationButton, DecisionButton, PartyNameEditButton;
  engine::Ref<engine::Text> _decisionButtonText, _partyNameText, _partyAutoEditButtonText, _partyBlankWarningText;
  engine::Ref<engine::GameObject> _partyNameFrameRoot;

  void Initialize();
  // The decision button takes taps exactly when the party has no blank slot; the warning shows
  // exactly when it has one.
  void SetBlankSetting(bool isBlank);
  bool IsBlankWarningShown() const;
  void SetDecisionButtonActive(bool v);
  void SetDecisionButtonText(const std::string& text);
  void SetAutoFormationButtonActive(bool v);
  void SetPartyNameText(const std::string& text);
  std::string GetPartyNameText() const;
  void SetPartyBlankWarningTextActive(bool v);
  void SetPartyNameFrameRootActive(bool v);
};

class PartyCommonScreenView : public LudraScreenView {
 public:
  PartyCommonScreenView() = default;
  PartyCommonScreenView(const PartyCommonScreenView& o) : LudraScreenView(o), _partyCommonUIViewRoot(o._partyCommonUIViewRoot) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenView::RemapReferences(map);
    map.Remap(_partyCommonUIViewRoot);
  }
  engine::Ref<engine::Transform> _partyCommonUIViewRoot;
  PartyCommonUIView* GetPartyCommonUIView() const { return _partyCommonUIView.get(); }
  // The client's one slide view (null without its template).
  Ludra::PartyCommonSlideView* SlideView() const { return PartyCommonSlideViewDirector::Shared(); }
  // The UI view from its template under its root, and the shared slide view (once).
  virtual void Initialize();
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<PartyCommonUIView> _partyCommonUIView;
};

// The party screens' small name-entry popup: OK hands the text to the listener and closes.
class InputPartyNamePopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InputPartyNamePopup";
  static constexpr const char* TitleKey = "InputPartyNamePopupTitleText";
  static constexpr const char* TextKey = "InputPartyNamePopupText";

  InputPartyNamePopup() = default;
  InputPartyNamePopup(const InputPartyNamePopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _text, _inputField;
  engine::Ref<LudraButton> _decisionButton;
  std::function<void()> OnDecisionButtonClickedListener;

  void OnDecisionButtonClicked();
  void SetTitleText(const std::string& text);
  void SetText(const std::string& text);
  void SetInputFieldText(const std::string& text);
  std::string GetInputFieldText() const;

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  int64_t clickToken_ = 0;
};

// The parts of the common presenter that do not depend on the screen's types.
struct PartyCommonScreenRules {
  static constexpr const char* EditCheckTitleKey = "EditPartyCheckPopupTitleText";
  static constexpr const char* EditCheckTextKey = "EditPartyCheckPopupText";
  static constexpr const char* DecisionKey = "Decision";
  static constexpr const char* AutoEditTitleKey = "PartyAutoEditPopupTitle";
  static constexpr const char* AutoEditTextKey = "PartyAutoEditPopupText";
  static constexpr const char* ConfirmKey = "ConfirmText";
  static constexpr const char* InputErrorTitleKey = "InputError";
  static constexpr const char* InputErrorTextKey = "PartyInputErrorCautionText";

  // The units the character information screen pages through when a slot opens it: every unit
  // the player holds, in the saved character sort (none of the party or growth priorities).
  static CharacterUnitList InformationUnitList();
  // Always ten pages, page i showing party i + 1: the player's model of that number, else a
  // placeholder.
  static std::vector<PartySlideContentsData> BuildPages(const std::vector<std::shared_ptr<PartyModel>>& list);
  // The page to open: the party being edited, else the locally selected one, kept within 0–9.
  static int32_t FirstPageIndex();
  static bool IsEditing();
  // The leave-edit question; OK ends the edit, then runs `okCallBack`.
  static void OpenEndEditPartyCheckPopup(std::function<void()> okCallBack);
  static void OpenInputErrorPopup();
  // The recommended formation's question; OK fills `party` and runs `done`.
  static void OpenAutoEditPopup(const PartyInfo& party, std::function<void()> done);
  // Sends the party under edit ("/tutorial/partyupdate" while the tutorial plays, else
  // "/party/update"); `onSaved` runs only on success.
  static engine::Steps UpdatePartyEnumerator(std::function<void()> onSaved);
  // The name popup, its empty-name refusal and the server's name check; `accepted` gets the name
  // the server agreed to unchanged.
  static void OpenPartyNamePopup(int32_t partyNo, const std::string& shownName, engine::MonoBehaviour* host,
                                 std::function<void(const std::string&)> accepted);
  // "see: party <no> "<name>" | <slot> | … | editing|saved" for the page on show (see-log only).
  static std::string SeeLineOf(const PartySlideContentsData& page, bool editing);
  static void PrintSeeLine(const PartySlideContentsData* page, bool editing);
  // A move that keeps this screen on the stack (and so the edit): the slot screens.
  static void MoveKeepingEdit(ScreenName screen, std::function<void(ScreenPresenterBase*)> send = nullptr);
  // The character select for a slot: kept on the stack for a slot's unit, or (`disposeMove`) the
  // empty slot's own move; the select is told the co-op mode when one is given.
  static void OpenCharacterSelect(bool disposeMove, std::optional<bool> isMulti = std::nullopt);
  // The character information on the slot's unit, paging the player's units in the saved sort,
  // without exchanging the unit there.
  static void OpenCharacterInformation(PartySlotPresenter* slot, std::optional<bool> isMulti = std::nullopt);
  // The equipment select for the slot's unit (noted in the edit).
  static void OpenEquipSelect(PartySlotPresenter* slot, bool isMulti = false);
  // The equipment information on the slot's piece (nothing without one), stepping through every
  // owned piece in the saved equipment sort, without exchanging the piece there.
  static void OpenEquipInformation(PartySlotPresenter* slot, std::optional<bool> isMulti = std::nullopt);
  // Every owned piece of equipment in the saved equipment sort, the party's own pieces ascending.
  static std::vector<std::shared_ptr<EquipmentInfoModel>> InformationEquipList();
  // The one party edit's state (null before the party edit is installed).
  static Ludra::PartyEditState* EditState();
};

template <class TView, class TModel>
class PartyCommonScreenPresenter : public LudraScreenPresenter {
 public:
  TView* View() const { return dynamic_cast<TView*>(_view.get()); }
  TModel* ScreenModel() const { return dynamic_cast<TModel*>(Model()); }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<TModel>(); }

  Ludra::PartyCommonSlideView* SlideView() const { return View() ? View()->SlideView() : nullptr; }
  PartyCommonUIView* UIView() const { return View() ? View()->GetPartyCommonUIView() : nullptr; }
  std::shared_ptr<PartyModel> CurrentPartyInfoModel() const {
    auto* slide = SlideView();
    const PartySlideContentsData* page = slide ? slide->CurrentShowContentsData() : nullptr;
    return page ? page->PartyInfoModel : nullptr;
  }
  int32_t CurrentPartyNo() const {
    auto m = CurrentPartyInfoModel();
    return m ? m->PartyNo() : 0;
  }
  std::string CurrentPartyName() const {
    auto m = CurrentPartyInfoModel();
    return m ? m->PartyName() : std::string();
  }

  engine::Steps OnInitialize() override {
    engine::Steps base = LudraScreenPresenter::OnInitialize();
    co_yield base;
    if (auto* v = View()) {
      v->Initialize();
      if (auto* slide = SlideView()) v->CanvasGroups.emplace_back(slide->CanvasGroup());
    }
    Bind();
    SetEvent();
  }

  engine::Steps OnPrepareInEnumerator() override {
    engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
    co_yield base;
    auto* v = View();
    if (auto* slide = SlideView(); slide && v) slide->SetRenderCamera(v->Cameras.empty() ? nullptr : v->Cameras.front().get());
    if (auto* edit = PartyEditState()) edit->SetEditPartySwapSourceInfo(std::nullopt);
    if (PartyCommonScreenRules::IsEditing())
      InitializeStateOfMask();
    else
      InitializeStateOfNoneMask();
  }

  void OnFinalize() override {
    LudraScreenPresenter::OnFinalize();
    if (auto* slide = SlideView()) slide->DestroyDependantGameObject();
  }

  engine::Steps BeforeMoveOutEnumerator() override {
    auto* manager = LudraTransitionScreenManager::Instance();
    if (manager && !PartyUtility::IsPartyReletionScreen(manager->TransitionDistinationScreenName()))
      PartyEditSwapModel::EndEditParty();
    engine::Steps base = LudraScreenPresenter::BeforeMoveOutEnumerator();
    co_yield base;
  }

  void AndroidBack() override {
    if (TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep()) return;
    LudraScreenPresenter::AndroidBack();
  }

  void OnBackScreen() override {
    if (!PartyCommonScreenRules::IsEditing()) {
      LudraScreenPresenter::OnBackScreen();
      return;
    }
    engine::Ref<PartyCommonScreenPresenter> self(this);
    OpenEndEditPartyCheckPopup([self] {
      if (self) self->LudraScreenPresenter::OnBackScreen();
    });
  }

  void SetAllObjectVisible(bool isVisible) override {
    LudraScreenPresenter::SetAllObjectVisible(isVisible);
    if (auto* slide = SlideView()) CanvasGroupUtility::SetCanvasGroupActive(slide->CanvasGroup(), isVisible);
  }

  virtual void Bind() {
    auto* model = ScreenModel();
    if (!model) return;
    engine::Ref<PartyCommonScreenPresenter> self(this);
    model->PartyInfoModel()
        .Subscribe([self](const std::shared_ptr<PartyModel>& m) {
          if (m && self) self->OnPartyDataChanged(m);
        })
        .AddTo(this);
    model->PartyInfoModelList()
        .Subscribe([self](const std::shared_ptr<std::vector<std::shared_ptr<PartyModel>>>& list) {
          if (list && self) self->OnPartyDataListChanged(*list);
        })
        .AddTo(this);
  }

  virtual void SetEvent() {
    engine::Ref<PartyCommonScreenPresenter> self(this);
    if (auto* ui = UIView()) {
      if (ui->AutoFormationButton)
        ui->AutoFormationButton->AddClickListener([self] {
          if (self) self->OnAutoEditButtonClicked();
        });
      if (ui->DecisionButton)
        ui->DecisionButton->AddClickListener([self] {
          if (self) self->OnDecisionButtonClicked();
        });
      if (ui->PartyNameEditButton)
        ui->PartyNameEditButton->AddClickListener([self] {
          if (self) self->OnPartyNameEditButton();
        });
    }
    if (auto* slide = SlideView()) {
      auto on = [self](void (PartyCommonScreenPresenter::*handler)(PartySlotPresenter*)) {
        return [self, handler](PartySlotPresenter* slot) {
          if (self && slot) (self.get()->*handler)(slot);
        };
      };
      slide->Listeners.OnCharacterButtonClickedListener = on(&PartyCommonScreenPresenter::OnCharacterButtonClicked);
      slide->Listeners.OnCharacterButtonLongPressedListener = on(&PartyCommonScreenPresenter::OnCharacterButtonLongPressed);
      slide->Listeners.OnEquipButtonClickedListener = on(&PartyCommonScreenPresenter::OnEquipButtonClicked);
      slide->Listeners.OnEquipButtonLongPressedListener = on(&PartyCommonScreenPresenter::OnEquipButtonLongPressed);
      slide->Listeners.OnBlankButtonClickedListener = on(&PartyCommonScreenPresenter::OnBlankButtonClicked);
      slide->OnSlideListener = [self] {
        if (self) self->OnSlide();
      };
    }
  }

  virtual void InitializeStateOfMask() {
    if (auto* slide = SlideView()) {
      slide->SetArrowButtonActive(false);
      slide->SetScrollBarActive(false);
    }
    if (auto* model = ScreenModel()) model->SetPartyInfoModel(PartyEditSwapModel::GetEditPartyInfoModel());
  }

  virtual void InitializeStateOfNoneMask() {
    if (auto* slide = SlideView()) {
      slide->SetArrowButtonActive(true);
      slide->SetScrollBarActive(true);
    }
    if (auto* model = ScreenModel()) model->SetPartyInfoModelList(PartyUtility::GetPartyInfoModelList());
    if (auto* edit = PartyEditState()) edit->SetEditTargetPartyInfo(nullptr);
  }

  virtual void OnDecisionButtonClicked() {
    if (TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep()) TutorialStateHelper::GuideNext();
  }

  // The slot handlers record the touched slot as the swap source; derived screens call them
  // first and then open the slot's screen.
  virtual void OnCharacterButtonClicked(PartySlotPresenter* slot) { RecordSwapSource(slot); }
  virtual void OnCharacterButtonLongPressed(PartySlotPresenter* slot) { RecordSwapSource(slot); }
  virtual void OnEquipButtonClicked(PartySlotPresenter* slot) { RecordSwapSource(slot); }
  virtual void OnEquipButtonLongPressed(PartySlotPresenter* slot) {
    if (slot->EquipmentInfoModel()) RecordSwapSource(slot);
  }
  virtual void OnBlankButtonClicked(PartySlotPresenter* slot) { RecordSwapSource(slot); }

  void OnSlide() {
    if (auto* ui = UIView()) ui->SetPartyNameText(CurrentPartyName());
    CheckIsBlankInSelectedParty();
    PrintSeeLine();
  }

  void CheckIsBlankInSelectedParty() {
    const bool blank = PartyCommonScreenRules::IsEditing() ? PartyEditSwapModel::IsBlankEditingParty()
                                                           : PartyUtility::IsBlankParty(CurrentPartyNo());
    if (auto* ui = UIView()) ui->SetBlankSetting(blank);
  }

  void UpdateParty() {
    engine::Ref<PartyCommonScreenPresenter> self(this);
    StartCoroutine(PartyCommonScreenRules::UpdatePartyEnumerator([self] {
      if (self) self->OnEndPartyUpdate();
    }));
  }

  void UpdateScreen() {
    auto* bg = BackgroundManager::Instance();
    if (PartyCommonScreenRules::IsEditing()) {
      if (bg) bg->ShowMask();
      InitializeStateOfMask();
    } else {
      if (bg) bg->HideMask();
      InitializeStateOfNoneMask();
    }
  }

  void OpenEndEditPartyCheckPopup(std::function<void()> okCallBack) {
    PartyCommonScreenRules::OpenEndEditPartyCheckPopup(std::move(okCallBack));
  }

  void OnAutoEditButtonClicked() {
    auto party = CurrentPartyInfoModel();
    if (!party) return;
    engine::Ref<PartyCommonScreenPresenter> self(this);
    PartyCommonScreenRules::OpenAutoEditPopup(*party->PartyInfo(), [self] {
      if (self) self->UpdateScreen();
    });
  }

  void OnPartyNameEditButton() {
    auto party = CurrentPartyInfoModel();
    if (!party) return;
    auto* ui = UIView();
    engine::Ref<PartyCommonScreenPresenter> self(this);
    std::shared_ptr<PartyInfo> info = party->PartyInfo();
    PartyCommonScreenRules::OpenPartyNamePopup(CurrentPartyNo(), ui ? ui->GetPartyNameText() : std::string(), this,
                                               [self, info](const std::string& name) {
                                                 if (!self) return;
                                                 if (auto* u = self->UIView()) u->SetPartyNameText(name);
                                                 PartyEditSwapModel::SetEditPartyNameInfo(*info, name);
                                                 self->UpdateScreen();
                                               });
  }

 protected:
  static Ludra::PartyEditState* PartyEditState();

  void OnEndPartyUpdate() {
    LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = CurrentPartyNo();
    LudraLocalSaveManager::SaveLocalData();
    if (auto* bg = BackgroundManager::Instance()) bg->HideMask();
    InitializeStateOfNoneMask();
  }

  void PrintSeeLine() const {
    auto* slide = SlideView();
    PartyCommonScreenRules::PrintSeeLine(slide ? slide->CurrentShowContentsData() : nullptr, PartyCommonScreenRules::IsEditing());
  }

 private:
  void RecordSwapSource(PartySlotPresenter* slot) {
    auto party = CurrentPartyInfoModel();
    if (party) PartyEditSwapModel::SetEditPartySwapSourceInfo(*party->PartyInfo(), slot->PartySlotIndex());
  }

  void ShowPages(std::vector<PartySlideContentsData> pages, int32_t first) {
    auto* slide = SlideView();
    if (!slide) return;
    slide->SetupDependantGameObject();
    slide->SetData(std::move(pages), first);
    CheckIsBlankInSelectedParty();
    if (auto* ui = UIView()) ui->SetPartyNameText(CurrentPartyName());
    PrintSeeLine();
  }
  void OnPartyDataChanged(const std::shared_ptr<PartyModel>& partyModel) {
    ShowPages({PartySlideContentsData(partyModel->PartyNo(), partyModel)}, 0);
  }
  void OnPartyDataListChanged(const std::vector<std::shared_ptr<PartyModel>>& list) {
    ShowPages(PartyCommonScreenRules::BuildPages(list), PartyCommonScreenRules::FirstPageIndex());
  }
};

template <class TView, class TModel>
Ludra::PartyEditState* PartyCommonScreenPresenter<TView, TModel>::PartyEditState() {
  return PartyCommonScreenRules::EditState();
}

}  // namespace Ludra
