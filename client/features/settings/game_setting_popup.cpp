/*
 * Builds the game settings popup and ties its four tabs to the models the presenter holds.
 * RegisterTemplate lays out the objects and their references, and once an instance initializes,
 * the Bind methods connect them. A tap on an environment or battle toggle goes through a view
 * listener to the presenter, and the highlight comes back through a subscription on the model's
 * property. A volume slider hands over its value on release, while notification rows write
 * straight into their flags. Building those rows and the presenter's closing work both wait for
 * initialized_.
 */
#include "client/features/settings/game_setting_popup.h"

#include <cmath>

#include "client/core/log/localization.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"

namespace Ludra {

namespace {

using CellType = GameSettingPopupNotificationCellData::CellTypeEnum;

// Rounds down, so 49.9 shows as 49 and 100 appears only at full volume.
std::string GameSettingVolumeText(float value) { return std::to_string(static_cast<int32_t>(std::floor(value))); }

// A switch of a setting: its image shows whether it is the one chosen (the toggle's sprite).
ToggleButtonView* MakeGameSettingToggle(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                        engine::Vector2 size) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, pos, size);
  auto* image = g->AddComponent<LudraImageCustom>();
  auto* toggle = g->AddComponent<ToggleButtonView>();
  toggle->_button = engine::Ref<LudraButton>(g->AddComponent<LudraButton>());
  toggle->_buttonImage = engine::Ref<LudraImageCustom>(image);
  return toggle;
}

}  // namespace

// Reads the slider at the moment the pointer goes up, so a whole drag gives one report with its
// final value. Nothing is sent while either field is unset.
void GameSettingSliderRelease::OnPointerUp(engine::PointerEventData&) {
  if (slider && OnReleased) OnReleased(slider->value());
}

// A clone starts out with references to the objects of its source; Remap turns each into its
// counterpart in the copy. A reference field added to the view needs its line here too, or the
// clone's field would go on pointing into the source.
void GameSettingPopupEnvironmentView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_qualityButtonGroupView);
  map.Remap(_showTextButtonGroupView);
  map.Remap(_voiceDownloadButtonGroupView);
}

void GameSettingPopupSoundView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_voiceSlider);
  map.Remap(_bgmSlider);
  map.Remap(_seSlider);
  map.Remap(_voiceValueText);
  map.Remap(_bgmValueText);
  map.Remap(_seValueText);
}

GameSettingPopupNotificationCellData GameSettingPopupNotificationCellData::Create(std::string title, std::string text,
                                                                                  CellTypeEnum cellType,
                                                                                  std::function<void(int32_t)> listener) {
  GameSettingPopupNotificationCellData d;
  d.Title = std::move(title);
  d.Text = std::move(text);
  d.CellType = cellType;
  d.OnButtonClickedListener = std::move(listener);
  return d;
}

// Picks the model property that belongs to the cell's type. The result points into the model and
// is good only as long as the model lives; it is null without a model or for a value outside the
// enum.
engine::rx::ReactiveProperty<int32_t>* GameSettingPopupNotificationCellData::Flag() const {
  if (!Model) return nullptr;
  switch (CellType) {
    case CellType::Information: return &Model->InfomationNotificationFlag;
    case CellType::StaminaRecover: return &Model->StaminaRecoverNotificationFlag;
    case CellType::Event: return &Model->EventNotificationFlag;
    case CellType::RaidStart: return &Model->RaidStartNotificationFlag;
    case CellType::RaidOpen: return &Model->RaidOpenNotificationFlag;
    case CellType::CurrentRaidHP: return &Model->CurrentRaidHPNotificationFlag;
    case CellType::APRecovered: return &Model->APRecoverNotificationFlag;
    case CellType::Investigation: return &Model->InvestigationNofiticationFlag;
  }
  return nullptr;
}

void GameSettingPopupNotificationCell::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_title);
  map.Remap(_text);
  map.Remap(_buttonGroupView);
}

void GameSettingPopupNotificationCell::SetUp(const GameSettingPopupNotificationCellData& data) {
  cellType_ = data.CellType;
  if (_title) _title->SetText(data.Title);
  if (_text) _text->SetText(data.Text);
  if (!_buttonGroupView) return;
  _buttonGroupView->Initialize(data.OnButtonClickedListener);
  // The flag's value is the index of the toggle to light, 0 for the off button and 1 for the on
  // button. It is read once, with no subscription, so a change made elsewhere shows after the next
  // rebuild.
  if (auto* flag = data.Flag()) _buttonGroupView->SetToggleButtonActive(flag->Value());
}

void GameSettingPopupNotificationView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_ScollViewRoot);
  map.Remap(_nonSettingRoot);
  map.Remap(_scrollView);
}

void GameSettingPopupView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_tabButtonGroupView);
  for (auto& r : _rootList) map.Remap(r);
  map.Remap(_environmentView);
  map.Remap(_soundView);
  map.Remap(_battleView);
  map.Remap(_notificationView);
}

// The tab's number is also the index into _rootList: index 2 lights the third button, shows the
// third root and hides the others. Both lists therefore have to keep the order of the enum. With
// an index beyond the list, no root is shown.
void GameSettingPopupView::ShowTab(GameSettingTabIndex index) {
  const auto i = static_cast<int32_t>(index);
  if (_tabButtonGroupView) _tabButtonGroupView->SetTabButtonActive(i);
  for (size_t r = 0; r < _rootList.size(); ++r)
    if (_rootList[r]) _rootList[r]->SetActive(static_cast<int32_t>(r) == i);
}

void GameSettingPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_view);
}

// The table's order is the order of the rows on screen. The cells point into model and their
// listeners write to it, so model has to outlive both the cells and the rows built from them.
std::vector<GameSettingPopupNotificationCellData> GameSettingPopup::NotificationCells(GameSettingPopupNotificationModel& model) {
  static const std::pair<CellType, const char*> order[] = {{CellType::Information, "Information"},
                                                           {CellType::StaminaRecover, "StaminaRecover"},
                                                           {CellType::Event, "Event"},
                                                           {CellType::RaidStart, "RaidStart"},
                                                           {CellType::RaidOpen, "RaidOpen"},
                                                           {CellType::CurrentRaidHP, "CurrentRaidHP"},
                                                           {CellType::APRecovered, "APRecovered"},
                                                           {CellType::Investigation, "Investigation"}};
  std::vector<GameSettingPopupNotificationCellData> cells;
  for (const auto& [type, name] : order) {
    // The names in the table are part of the text keys: RaidOpen looks up the prefix followed by
    // RaidOpenTitle and RaidOpenText. Changing a name here breaks the lookup unless the text table
    // changes with it.
    const std::string key = std::string(kNotificationKeyPrefix) + name;
    auto cell = GameSettingPopupNotificationCellData::Create(Localization::Get(key + "Title"), Localization::Get(key + "Text"),
                                                             type, nullptr);
    // Has to come before Flag(), which would otherwise return null and leave the listener below
    // with nothing to write to.
    cell.Model = &model;
    auto* flag = cell.Flag();
    // Captures the flag's pointer, not the cell, because the cell is moved into the vector right
    // after. The index of the tapped toggle is stored as the value itself: 0 is off, 1 is on.
    cell.OnButtonClickedListener = [flag](int32_t index) {
      if (flag) flag->SetValue(index);
    };
    cells.push_back(std::move(cell));
  }
  return cells;
}

// Replaces the rows as a whole: the old ones are destroyed and new ones built in the order of the
// data, so a row keeps nothing across a rebuild except what the model holds.
void GameSettingPopupNotificationScrollView::SetData(const std::vector<GameSettingPopupNotificationCellData>& cells) {
  for (auto& c : cells_)
    if (c) engine::Object::Destroy(c->gameObject());
  cells_.clear();
  engine::Transform* parent = _content ? _content.get() : transform();
  // The content runs from its top edge down, as long as its cells.
  const float height = kCellPitch * static_cast<float>(cells.size());
  if (engine::RectTransform* content = parent->gameObject()->rectTransform())
    content->SetSizeDelta({content->sizeDelta().x, height});
  // Rows are placed around the middle of the content, the first one half a pitch below its top
  // edge. With 8 cells the height is 8 pitches, the first row sits at 3.5 pitches and the last at
  // -3.5.
  float y = height / 2 - kCellPitch / 2;
  for (const auto& data : cells) {
    using namespace PopupLayout;
    engine::GameObject* row =
        MakeRect("NotificationCell_" + std::to_string(static_cast<int32_t>(data.CellType)), parent, {0, y}, {900, 110});
    y -= kCellPitch;
    auto* cell = row->AddComponent<GameSettingPopupNotificationCell>();
    cell->_title = engine::Ref<engine::Text>(MakeText("Title", row->transform(), {-250, 25}, {400, 40}));
    cell->_text = engine::Ref<engine::Text>(MakeText("Text", row->transform(), {-250, -25}, {400, 40}));
    auto* group = row->AddComponent<ToggleButtonGroupView>();
    // The toggles are added in the order of their values, so a position in the list equals the
    // flag it sets: off at x 200, on at 360.
    for (int32_t value = 0; value < 2; ++value)
      group->_toggleButtonViewList.emplace_back(
          MakeGameSettingToggle(value == 0 ? "OffButton" : "OnButton", row->transform(), {200.0f + 160 * value, 0}, {140, 70}));
    cell->_buttonGroupView = engine::Ref<ToggleButtonGroupView>(group);
    // SetUp skips references that are unset, so it comes only after the texts and the toggle group
    // are in place.
    cell->SetUp(data);
    cells_.emplace_back(cell);
  }
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);  // from the first cell
}

engine::Steps GameSettingPopup::OnInitializeOnce() {
  ZEL_RUN_HOOK(LudraPopupBase::OnInitializeOnce());
  // The presenter is initialized before the bindings, since they read its models and subscribe to
  // them; BindSound takes the volumes just once.
  _presenter.Initialize();
  initialized_ = true;
  if (!_view) co_return;
  // The callbacks below hold this reference and test it, so one that fires after the popup is
  // destroyed does nothing.
  engine::Ref<GameSettingPopup> self(this);
  _presenter.Tab()
      .TabIndex
      .Subscribe([self](GameSettingTabIndex index) {
        if (self && self->_view) self->_view->ShowTab(index);
      })
      .AddTo(subscriptions_);
  if (_view->_tabButtonGroupView) {
    ZEL_RUN_HOOK(_view->_tabButtonGroupView->InitializeEnumerator([self](int32_t index) {
      if (self) self->_presenter.OnTabButtonClicked(index);
    }));
  }
  BindEnvironment();
  BindSound();
  BindBattle();
  if (auto* n = _view->_notificationView.get()) {
    if (n->_ScollViewRoot) n->_ScollViewRoot->SetActive(true);
    if (n->_nonSettingRoot) n->_nonSettingRoot->SetActive(false);
    n->OnActivated = [self] {
      if (self) self->RebuildNotificationCells();
    };
    // If the view was already active when OnActivated was set, that activation has been missed, so
    // the rows are built here.
    if (n->gameObject()->activeInHierarchy()) RebuildNotificationCells();
  }
}

void GameSettingPopup::BindEnvironment() {
  auto* v = _view ? _view->_environmentView.get() : nullptr;
  if (!v) return;
  auto& m = _presenter.Environment();
  engine::Ref<GameSettingPopup> self(this);
  // The entries of groups and listeners are matched by position, so a new setting needs one in
  // both, in the same place, and a higher loop limit.
  const std::pair<engine::Ref<ToggleButtonGroupView>, engine::rx::ReactiveProperty<int32_t>*> groups[] = {
      {v->_qualityButtonGroupView, &m.Quality},
      {v->_showTextButtonGroupView, &m.AdvMessageSpeedType},
      {v->_voiceDownloadButtonGroupView, &m.VoiceDownloadFlag}};
  v->OnQualityButtonClickedListener = [self](int32_t i) {
    if (self) self->_presenter.OnQualityButtonClicked(i);
  };
  v->OnShowTextButtonClickedListener = [self](int32_t i) {
    if (self) self->_presenter.OnShowTextButtonClicked(i);
  };
  v->OnVoiceDownloadButtonClickedListener = [self](int32_t i) {
    if (self) self->_presenter.OnVoiceDownloadButtonClicked(i);
  };
  std::function<void(int32_t)>* listeners[] = {&v->OnQualityButtonClickedListener, &v->OnShowTextButtonClickedListener,
                                               &v->OnVoiceDownloadButtonClickedListener};
  for (size_t i = 0; i < 3; ++i) {
    auto group = groups[i].first;
    if (!group) continue;
    group->Initialize(*listeners[i]);
    // The highlight follows the property, not the tap, so a value set from elsewhere lights the
    // right toggle as well.
    groups[i]
        .second
        ->Subscribe([group](int32_t value) {
          if (group) group->SetToggleButtonActive(value);
        })
        .AddTo(subscriptions_);
  }
}

// Unlike the toggles, the sliders do not subscribe to their volume: it is read once here, and
// later changes run only from the slider to the presenter.
void GameSettingPopup::BindSound() {
  auto* v = _view ? _view->_soundView.get() : nullptr;
  if (!v) return;
  auto& m = _presenter.Sound();
  engine::Ref<GameSettingPopup> self(this);
  struct Row {
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;
    engine::rx::ReactiveProperty<float>* volume;
    GameSettingSoundCategory category;
    std::function<void(float)>* listener;
  } rows[] = {
      {v->_voiceSlider, v->_voiceValueText, &m.VoiceVolume, GameSettingSoundCategory::Voice, &v->OnVoicePointerUpListener},
      {v->_bgmSlider, v->_bgmValueText, &m.BgmVolume, GameSettingSoundCategory::Bgm, &v->OnBgmPointerUpListener},
      {v->_seSlider, v->_seValueText, &m.SeVolume, GameSettingSoundCategory::Se, &v->OnSePointerUpListener}};
  for (auto& r : rows) {
    // Copied out of the row because the listener outlives the local rows array, which ends with
    // this method.
    const GameSettingSoundCategory category = r.category;
    *r.listener = [self, category](float value) {
      if (self) self->_presenter.OnVolumePointerUp(category, value);
    };
    if (!r.slider) continue;
    // This does not raise onValueChanged, so the text beside the slider is written by hand on the
    // next line.
    r.slider->SetValueWithoutNotify(r.volume->Value());
    if (r.text) r.text->SetText(GameSettingVolumeText(r.volume->Value()));
    auto text = r.text;
    // Moving only changes the text; the value is taken at the release.
    r.slider->onValueChanged.AddListener([text](float value) {
      if (text) text->SetText(GameSettingVolumeText(value));
    });
    // An existing component is reused; a second one on the same slider would report each release
    // twice.
    auto* release = r.slider->GetComponent<GameSettingSliderRelease>();
    if (!release) release = r.slider->gameObject()->AddComponent<GameSettingSliderRelease>();
    release->slider = r.slider;
    release->OnReleased = *r.listener;
  }
}

void GameSettingPopup::BindBattle() {
  auto* v = _view ? _view->_battleView.get() : nullptr;
  if (!v || !v->_specialSkillEffectButtonGroupView) return;
  engine::Ref<GameSettingPopup> self(this);
  v->OnSpecialSkillEffectButtonClickedListener = [self](int32_t i) {
    if (self) self->_presenter.OnSpecialSkillEffectButtonClicked(i);
  };
  auto group = v->_specialSkillEffectButtonGroupView;
  group->Initialize(v->OnSpecialSkillEffectButtonClickedListener);
  _presenter.Battle()
      .SpecialSkillEffectFlag
      .Subscribe([group](int32_t value) {
        if (group) group->SetToggleButtonActive(value);
      })
      .AddTo(subscriptions_);
}

void GameSettingPopup::RebuildNotificationCells() {
  if (!initialized_ || !_view || !_view->_notificationView || !_view->_notificationView->_scrollView) return;
  _view->_notificationView->_scrollView->SetData(NotificationCells(_presenter.Notification()));
}

// The presenter's event and raid notification step runs before the base class starts closing, and
// only from the Active state; called in another state, this goes straight to the base.
void GameSettingPopup::Close() {
  if (initialized_ && CurrentState() == Zel::UI::Popup::PopupState::Active) _presenter.SetEventAndRaidNotification();
  LudraPopupBase::Close();
}

// The presenter's part runs after the base class has finished its own closing steps, and is
// skipped for a popup that was never initialized.
engine::Steps GameSettingPopup::OnClosePopupComplete() {
  ZEL_RUN_HOOK(LudraPopupBase::OnClosePopupComplete());
  if (initialized_) ZEL_RUN_HOOK(_presenter.OnPopupClosedEnumerator());
}

void GameSettingPopup::OnDestroy() {
  subscriptions_.Dispose();
  LudraPopupBase::OnDestroy();
}

void GameSettingPopup::RegisterTemplate() {
  const std::string path = AssetPathTable::GetGameSettingPopupPrefab();
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    GameSettingPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GameSettingPopup>(path, 900, true, popup, inner);
    auto* view = root->AddComponent<GameSettingPopupView>();
    popup->_view = engine::Ref<GameSettingPopupView>(view);
    // The tabs.
    auto* tabs = MakeRect("Tabs", inner, {0, 320}, {900, 80})->AddComponent<TabButtonGroupView>();
    // These names, rootNames below and the indexes into roots share one order, which has to agree
    // with GameSettingTabIndex because ShowTab uses one number for both lists.
    const char* tabNames[] = {"EnvironmentTab", "SoundTab", "BattleTab", "NotificationTab"};
    for (int32_t i = 0; i < 4; ++i) {
      LudraButton* b = MakeButton(tabNames[i], tabs->transform(), {-330.0f + 220 * i, 0}, {200, 70});
      auto* tab = b->gameObject()->AddComponent<TabButtonView>();
      tab->_button = engine::Ref<LudraButton>(b);
      tabs->_tabButtonViewList.emplace_back(tab);
    }
    view->_tabButtonGroupView = engine::Ref<TabButtonGroupView>(tabs);
    const char* rootNames[] = {"EnvironmentRoot", "SoundRoot", "BattleRoot", "NotificationRoot"};
    std::vector<engine::Transform*> roots;
    for (const char* name : rootNames) {
      engine::GameObject* r = MakeRect(name, inner, {0, -40}, {900, 600});
      view->_rootList.emplace_back(r);
      roots.push_back(r->transform());
    }
    // A row of toggles, ordered by the values they stand for.
    auto toggles = [](engine::Transform* parent, const std::string& name, float y, std::vector<const char*> labels) {
      engine::GameObject* row = MakeRect(name, parent, {0, y}, {900, 90});
      auto* group = row->AddComponent<ToggleButtonGroupView>();
      // Centres the row: the toggles stand 180 apart, so three start at -180 and two at -90.
      float x = -static_cast<float>(labels.size() - 1) * 90;
      for (const char* label : labels) {
        group->_toggleButtonViewList.emplace_back(MakeGameSettingToggle(label, row->transform(), {x, 0}, {160, 70}));
        x += 180;
      }
      return group;
    };
    auto* env = roots[0]->gameObject()->AddComponent<GameSettingPopupEnvironmentView>();
    env->_qualityButtonGroupView =
        engine::Ref<ToggleButtonGroupView>(toggles(roots[0], "Quality", 180, {"EnergySaving", "Normal", "Highest"}));
    env->_showTextButtonGroupView =
        engine::Ref<ToggleButtonGroupView>(toggles(roots[0], "MessageSpeed", 40, {"Fast", "Normal", "Slow"}));
    env->_voiceDownloadButtonGroupView =
        engine::Ref<ToggleButtonGroupView>(toggles(roots[0], "VoiceDownload", -100, {"Off", "On"}));
    view->_environmentView = engine::Ref<GameSettingPopupEnvironmentView>(env);

    auto* sound = roots[1]->gameObject()->AddComponent<GameSettingPopupSoundView>();
    // Pointers to members let one loop fill both view fields of each slider, so a slider's name,
    // fields and height stay together in one entry.
    struct SliderSlot {
      const char* name;
      engine::Ref<engine::Slider> GameSettingPopupSoundView::*slider;
      engine::Ref<engine::Text> GameSettingPopupSoundView::*text;
      float y;
    } sliders[] = {{"VoiceSlider", &GameSettingPopupSoundView::_voiceSlider, &GameSettingPopupSoundView::_voiceValueText, 160},
                   {"BgmSlider", &GameSettingPopupSoundView::_bgmSlider, &GameSettingPopupSoundView::_bgmValueText, 20},
                   {"SeSlider", &GameSettingPopupSoundView::_seSlider, &GameSettingPopupSoundView::_seValueText, -120}};
    for (const auto& s : sliders) {
      engine::GameObject* g = MakeRect(s.name, roots[1], {-60, s.y}, {600, 40});
      g->AddComponent<engine::Image>();
      auto* slider = g->AddComponent<engine::Slider>();
      slider->SetMinValue(0);
      slider->SetMaxValue(100);
      sound->*s.slider = engine::Ref<engine::Slider>(slider);
      sound->*s.text = engine::Ref<engine::Text>(MakeText(std::string(s.name) + "Value", roots[1], {330, s.y}, {100, 40}));
    }
    view->_soundView = engine::Ref<GameSettingPopupSoundView>(sound);

    auto* battle = roots[2]->gameObject()->AddComponent<GameSettingPopupBattleView>();
    battle->_specialSkillEffectButtonGroupView =
        engine::Ref<ToggleButtonGroupView>(toggles(roots[2], "SpecialSkillEffect", 100, {"Off", "On"}));
    view->_battleView = engine::Ref<GameSettingPopupBattleView>(battle);

    auto* notification = roots[3]->gameObject()->AddComponent<GameSettingPopupNotificationView>();
    engine::GameObject* scrollRoot = MakeRect("ScrollViewRoot", roots[3], {}, {900, 600});
    // A view of five cells that the list scrolls under, its content hung from the view's top.
    engine::GameObject* viewport = MakeRect("ScrollView", scrollRoot->transform(), {}, {900, 600});
    viewport->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});  // takes the drags between the cells
    viewport->AddComponent<engine::RectMask2D>();
    auto* scrollRect = viewport->AddComponent<engine::ScrollRect>();
    scrollRect->SetHorizontal(false);
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::GameObject* content = MakeRect("Content", viewport->transform(), {}, {900, 600});
    // Anchors and pivot are on the top edge, so when SetData changes the height the content grows
    // downwards and its top stays at the viewport's.
    content->rectTransform()->SetAnchorMin({0.5f, 1});
    content->rectTransform()->SetAnchorMax({0.5f, 1});
    content->rectTransform()->SetPivot({0.5f, 1});
    content->rectTransform()->SetAnchoredPosition({0, 0});
    scrollRect->SetViewport(viewport->rectTransform());
    scrollRect->SetContent(content->rectTransform());
    auto* scroll = viewport->AddComponent<GameSettingPopupNotificationScrollView>();
    // The component sits on the viewport, so it has to be told where the rows belong; without
    // _content, SetData would put them on the viewport itself, where they would not scroll.
    scroll->_content = engine::Ref<engine::Transform>(content->transform());
    scroll->_scrollRect = engine::Ref<engine::ScrollRect>(scrollRect);
    notification->_ScollViewRoot = engine::Ref<engine::GameObject>(scrollRoot);
    notification->_nonSettingRoot = engine::Ref<engine::GameObject>(MakeRect("NonSettingRoot", roots[3], {}, {900, 600}));
    notification->_scrollView = engine::Ref<GameSettingPopupNotificationScrollView>(scroll);
    view->_notificationView = engine::Ref<GameSettingPopupNotificationView>(notification);
    return root;
  });
}

}  // namespace Ludra
