/*
 * Runs the loading displays: a fading black screen with an optional tip, a counted icon with a
 * progress bar, a spinning indicator and a root for loading effects. The black screen and the bar
 * are driven by reactive models: callers change a model value, and subscriptions made in
 * Initialize pass it on to the objects shown. The tips come from one shared table that is filled
 * on the first Tips loading and then kept. The bar's presenter counts show requests, while its
 * view turns progress into digits, a gauge and icon frames.
 */
#include "client/screens/loading_views.h"

#include <memory>
#include <sstream>

#include "client/core/log/debug_log.h"
#include "client/core/util/csv_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/screen_setting.h"
#include "client/screens/parallel_steps.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/run_reset_value.h"

namespace Ludra {
using Zel::Common::CsvUtility;
using Zel::Common::DebugLog;
namespace {

struct TipsStatics {
  engine::Hook<std::optional<std::string>()> source;
  LoadingTipsTable table;
};

TipsStatics& Tips() {
  static engine::RunResetValue<TipsStatics> s;
  return *s;
}

}  // namespace

auto LoadingTipsTable::TipsTextSource() -> engine::Hook<std::optional<std::string>()>& { return Tips().source; }
LoadingTipsTable& LoadingTipsTable::Shared() { return Tips().table; }

TipsData LoadingTipsTable::PerseToTipsData(TipsData tipsData, TipsDataColumn column, const std::string& dataText) {
  if (column == TipsDataColumn::description) tipsData.Description = dataText;
  if (column == TipsDataColumn::title) tipsData.Title = dataText;
  return tipsData;
}

// Ends with a stored list even when the source is unset or the read fails; that list is then
// empty, and later calls return at the first check instead of reading again.
engine::Steps LoadingTipsTable::LoadTipsDataEnumerator(std::function<void()> onComplete) {
  if (tipsList_) co_return;
  co_yield engine::NextFrame{};
  // Another caller may have filled the list during the yielded frame, so it is checked again
  // before reading.
  if (tipsList_) co_return;
  ++loadCount_;
  std::vector<TipsData> list;
  std::optional<std::string> text = TipsTextSource() ? TipsTextSource()() : std::nullopt;
  if (!text) {
    DebugLog::LogError("LoadingTipsTable: the tips file could not be read");
  } else {
    std::vector<std::vector<std::string>> rows = CsvUtility::CsvToList(*text);
    // Maps each cell position to a field by header name, so column order is free and unknown
    // columns are skipped. With the header "id,title,description", the row "7,Hello,World" gives
    // the title Hello and the description World.
    std::vector<std::optional<TipsDataColumn>> columns;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (r == 0) {
        for (const std::string& name : rows[0]) {
          if (name == "title")
            columns.emplace_back(TipsDataColumn::title);
          else if (name == "description")
            columns.emplace_back(TipsDataColumn::description);
          else
            columns.emplace_back(std::nullopt);
        }
        continue;
      }
      TipsData tip;
      bool any = false;
      // Cells beyond the header's width have no column and are ignored.
      for (size_t c = 0; c < rows[r].size() && c < columns.size(); ++c) {
        if (rows[r][c].empty() || !columns[c]) continue;
        tip = PerseToTipsData(std::move(tip), *columns[c], rows[r][c]);
        any = true;
      }
      // A row with no text in a known column adds no tip, so blank lines can never be picked.
      if (any) list.push_back(std::move(tip));
    }
  }
  tipsList_ = std::move(list);
  if (onComplete) onComplete();
}

std::optional<TipsData> LoadingTipsTable::GetRandomTipsData() {
  // The empty check must come first: size() - 1 on an empty list would wrap round to a huge upper
  // bound.
  if (!tipsList_ || tipsList_->empty()) return std::nullopt;
  std::uniform_int_distribution<size_t> pick(0, tipsList_->size() - 1);
  return (*tipsList_)[pick(random_)];
}

// Creates the objects once; later calls keep the existing root, which lets Initialize be called
// again.
void LoadingPresenter::Build() {
  if (rootObj_) return;
  rootObj_ = engine::GameObject::CreateUI("LoadingRoot", transform());
  rootGroup_ = rootObj_->AddComponent<engine::CanvasGroup>();
  colorImage_ = engine::GameObject::CreateUI("BackgroundColorImage", rootObj_->transform());
  tipsRoot_ = engine::GameObject::CreateUI("TipsRoot", rootObj_->transform());
}

// Puts the display back to hidden and gives it a new model with type None. Build has to come first
// because the type handler uses the objects without null checks. The old subscription is disposed
// before the model it listens to is replaced, so a pointer taken earlier from Model() is no longer
// valid after this.
void LoadingPresenter::Initialize() {
  Build();
  rootObj_->SetActive(false);
  rootGroup_->SetAlpha(0);
  colorImage_->SetActive(false);
  tipsRoot_->SetActive(false);
  subscription_.Dispose();
  model_ = std::make_unique<LoadingSetting>();
  engine::Ref<LoadingPresenter> self = this;
  subscription_ = model_->_type.Subscribe([self](const LoadingConst::Type& t) {
    if (LoadingPresenter* p = self.get()) p->OnTypeChanged(t);
  });
  subscription_.AddTo(this);
}

// Turns both parts off and then on as the type needs, so no part is left from the previous type.
// Tip texts are cleared so that an old tip does not stay until ShowEnumerator picks a new one.
void LoadingPresenter::OnTypeChanged(LoadingConst::Type type) {
  colorImage_->SetActive(false);
  tipsRoot_->SetActive(false);
  if (type != LoadingConst::Type::None) colorImage_->SetActive(true);
  if (type == LoadingConst::Type::Tips) {
    tipsRoot_->SetActive(true);
    tipsTitle_.clear();
    tipsText_.clear();
  }
}

// Does nothing for type None, so the type must be set on the model before this runs. For Tips, the
// table is loaded and the text chosen while the root is still inactive; only then does the fade
// start, with the tip already in place.
engine::Steps LoadingPresenter::ShowEnumerator() {
  if (!model_) Initialize();
  LoadingConst::Type type = model_->LoadingType();
  if (type == LoadingConst::Type::None) co_return;
  if (type == LoadingConst::Type::Tips) {
    LoadingTipsTable& table = LoadingTipsTable::Shared();
    engine::Steps load = table.LoadTipsDataEnumerator(nullptr);
    co_yield load;
    if (std::optional<TipsData> tip = table.GetRandomTipsData()) {
      tipsTitle_ = tip->Title;
      tipsText_ = tip->Description;
    } else {
      // No tip to show: the black screen alone.
      tipsRoot_->SetActive(false);
    }
  }
  rootObj_->SetActive(true);
  engine::Steps fade = WaitTween(engine::tween::Fade(rootGroup_.get(), 1.0f, VisibleAnimationTime));
  co_yield fade;
}

engine::Steps LoadingPresenter::HideEnumerator() {
  if (!model_) Initialize();
  LoadingConst::Type type = model_->LoadingType();
  // A `RemainBlack` screen stays up until a later hide with another type.
  if (type == LoadingConst::Type::None || type == LoadingConst::Type::RemainBlack) co_return;
  engine::Steps fade = WaitTween(engine::tween::Fade(rootGroup_.get(), 0.0f, VisibleAnimationTime));
  co_yield fade;
  // The root may have been destroyed while the fade ran.
  if (rootObj_) rootObj_->SetActive(false);
}

// Peels digits off from the ones upwards. For 25 and three images, image 0 gets 5, image 1 gets 2
// and image 2 is inactive. The count starts at 1, so 0 still shows one digit. A number with more
// digits than images loses its highest ones.
void LoadingDisplayHelper::SetAtlasValueImagesNumber(std::vector<DigitImage>& images, int number) {
  int digits = 1;
  for (int n = number; n >= 10; n /= 10) ++digits;
  for (size_t i = 0; i < images.size(); ++i) {
    images[i].active = static_cast<int>(i) < digits;
    if (images[i].active) images[i].digit = number % 10;
    number /= 10;
  }
}

// Scales up only on screens taller in proportion than the base ratio, by how much they exceed it;
// wider screens keep 1. An empty size also gives 1, which avoids dividing by zero.
float LoadingDisplayHelper::GetStandingCharacterRatio(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  return ratio > ScreenSettingConst::BaseAspectRatio ? ratio / ScreenSettingConst::BaseAspectRatio : 1.0f;
}

// The copy constructor copies the source's references, and this points them at the clone's own
// objects. A new reference member has to be added in both places. The digits are not copied, so a
// clone needs Initialize before it can show any.
void LoadingBarView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_rootCanvasGroup);
  map.Remap(_barRootCanvasGroup);
  map.Remap(_percentImages);
  map.Remap(_loadingIconImage);
  map.Remap(_gaugeView);
}

void LoadingBarView::Initialize() {
  SetRootActive(false);
  ShowIcon();
  if (_gaugeView) _gaugeView->SetFillAmount(0);
  // One digit entry for each image; SetProgress fills only as many digits as this makes.
  digits_.assign(_percentImages.size(), {});
  for (auto& img : _percentImages)
    if (img) img->gameObject()->SetActive(false);
  SetProgress(0);
}

namespace {
// A missing group is ignored, so a view without a bar or root still works.
void SetGroupActive(engine::CanvasGroup* group, bool active) {
  if (!group) return;
  group->SetAlpha(active ? 1.0f : 0.0f);
  if (group->gameObject()->activeSelf() != active) group->gameObject()->SetActive(active);
}
}  // namespace

void LoadingBarView::SetRootActive(bool active) { SetGroupActive(_rootCanvasGroup.get(), active); }
void LoadingBarView::SetBarActive(bool active) { SetGroupActive(_barRootCanvasGroup.get(), active); }

// Cuts the percentage down rather than rounding it: 0.25 gives the digits 5 and 2, and 0.999 shows
// 99, so 100 appears only at full progress.
void LoadingBarView::SetProgress(float progress) {
  LoadingDisplayHelper::SetAtlasValueImagesNumber(digits_, static_cast<int>(progress * 100));
  for (size_t i = 0; i < _percentImages.size() && i < digits_.size(); ++i)
    if (engine::Image* img = _percentImages[i].get()) img->gameObject()->SetActive(digits_[i].active);
  if (_gaugeView) _gaugeView->SetFillAmount(progress);
}

// Hidden digits give an empty string, which keeps each index matched to its image.
std::vector<std::string> LoadingBarView::PercentSprites() const {
  std::vector<std::string> out;
  for (const auto& d : digits_) out.push_back(d.active ? SpriteNameUtility::GetDownloadNumberImage(d.digit) : "");
  return out;
}

// Frame indexes run from 0 to 3 while sprite numbers run from 1 to 4.
void LoadingBarView::ShowIcon() { iconSprite_ = SpriteNameUtility::GetLoadingIconImage(_loadingIconIndex + 1); }

void LoadingBarView::Update() {
  // The icon turns every 50 ms while the root shows.
  if (!_rootCanvasGroup || !_rootCanvasGroup->gameObject()->activeInHierarchy()) return;
  iconElapsed_ += engine::Time::deltaTime();
  // Catches up after a long frame and keeps the remainder: 0.12 s from index 3 steps to 0 and then
  // 1, leaving about 0.02 s.
  while (iconElapsed_ >= IconInterval) {
    iconElapsed_ -= IconInterval;
    _loadingIconIndex = (_loadingIconIndex + 1) % IconFrames;
    ShowIcon();
  }
}

std::string LoadingBarView::DumpState() const {
  std::string percent;
  // Digits are stored ones first, so they are read backwards to print 25 as "25".
  for (auto it = digits_.rbegin(); it != digits_.rend(); ++it)
    if (it->active) percent += std::to_string(it->digit);
  const bool root = _rootCanvasGroup && _rootCanvasGroup->gameObject()->activeSelf();
  const bool bar = _barRootCanvasGroup && _barRootCanvasGroup->gameObject()->activeSelf();
  std::ostringstream o;
  o << "LoadingBarView(" << (root ? "shown" : "hidden") << " icon=\"" << iconSprite_ << "\"";
  if (bar) o << " bar percent=" << percent << " gauge=" << Gauge();
  o << ")";
  return o.str();
}

// Links the model to the view. Each callback checks a reference to the presenter, and then its
// view, because either may be gone when a value changes.
void LoadingBarPresenter::Initialize() {
  if (LoadingBarView* view = _view.get()) view->Initialize();
  engine::Ref<LoadingBarPresenter> self = this;
  model_._progress
      .Subscribe([self](const float& p) {
        LoadingBarPresenter* me = self.get();
        // Negative progress is the "not set" mark and never reaches the view.
        if (!me || p < 0 || !me->_view) return;
        me->_view->SetProgress(p);
      })
      .AddTo(this);
  model_._isLoadingActive
      .Subscribe([self](const bool& on) {
        if (LoadingBarPresenter* me = self.get(); me && me->_view) me->_view->SetRootActive(on);
      })
      .AddTo(this);
  model_._isLoadingBarActive
      .Subscribe([self](const bool& on) {
        LoadingBarPresenter* me = self.get();
        if (!me) return;
        if (me->_view) me->_view->SetBarActive(on);
        if (!on) return;
        // A bar that comes up starts from nothing.
        me->model_._progress.SetValue(-1);
        me->model_.SetProgress(0);
      })
      .AddTo(this);
}

const std::vector<LoadingDisplayHelper::DigitImage>& LoadingBarPresenter::PercentImages() const {
  static const std::vector<LoadingDisplayHelper::DigitImage> none;
  return _view ? _view->PercentDigits() : none;
}

void LoadingBarPresenter::ShowLoading() {
  if (model_.ReferenceCount == 0) model_._isLoadingActive.SetValue(true);
  ++model_.ReferenceCount;
}

// Two shows need two hides: the count goes 2, 1, 0 and the icon goes only at 0. A surplus hide is
// brought back to 0, so it cannot cancel a later show.
void LoadingBarPresenter::HideLoading() {
  --model_.ReferenceCount;
  if (model_.ReferenceCount < 1) {
    model_._isLoadingActive.SetValue(false);
    model_.ReferenceCount = 0;
  }
}

void LoadingBarPresenter::ShowLoadingAndBar() {
  ShowLoading();
  model_._isLoadingBarActive.SetValue(true);
}

// The bar is not counted: it goes at once, even while other requests keep the icon up.
void LoadingBarPresenter::HideLoadingAndBar() {
  HideLoading();
  model_._isLoadingBarActive.SetValue(false);
}

void LoadingBarPresenter::SetProgress(int now, int max) {
  if (max == 0) return;  // no total yet: nothing to show
  model_.SetProgress(static_cast<float>(now) / static_cast<float>(max));
}

// The minus sign makes the turn clockwise. At 1 second, 360 / 0.6 gives 600 degrees, and 600 mod
// 360 gives -240.
int32_t LoadingIndicatorView::AngleAt(float seconds) {
  const int64_t whole = static_cast<int64_t>(seconds * 360.0f / OneTurnTime);
  return -static_cast<int32_t>(whole % 360);
}

void LoadingIndicatorView::Update() {
  angle_ = AngleAt(engine::Time::realtimeSinceStartup());
  if (engine::Image* img = _image.get()) img->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(angle_)});
}

std::string LoadingIndicatorView::DumpState() const { return "LoadingIndicatorView(angle=" + std::to_string(angle_) + ")"; }

// Fills in only what is missing, so the other methods call it first and work in whatever order
// they are used.
void LoadingEffectPresenter::Initialize() {
  if (!view_) view_ = gameObject()->GetComponent<LoadingEffectView>();
  if (!view_) view_ = gameObject()->AddComponent<LoadingEffectView>();
  if (!view_->LoadingEffectRoot) {
    engine::GameObject* root = engine::GameObject::CreateUI("LoadingEffectRoot", transform());
    view_->LoadingEffectRoot = root->GetComponent<engine::RectTransform>();
  }
  root_ = view_->LoadingEffectRoot->transform();
}

engine::GameObject* LoadingEffectPresenter::LoadingEffect() {
  Initialize();
  const std::string& path = view_->CommonLoadingEffectPrefab;
  if (path == LoadingEffectView::kCommonLoadingEffectPrefab && !engine::Templates::Has(path))
    engine::Templates::Register(path, [] { return engine::GameObject::CreateUI(LoadingEffectView::kCommonLoadingEffectPrefab); });
  return engine::Resources::LoadTemplate(path);
}

void LoadingEffectPresenter::CleanUpEffect() {
  Initialize();
  // Works on its own list of children, so destroying them cannot disturb the loop.
  std::vector<engine::Transform*> children = root_->children();
  for (engine::Transform* c : children) engine::Object::Destroy(c->gameObject());
}

void LoadingEffectPresenter::SetLoadingEffectCreateRootActive(bool isActive) {
  Initialize();
  if (root_->gameObject()->activeSelf() != isActive) root_->gameObject()->SetActive(isActive);
}

bool LoadingPresenter::IsRootActive() const { return rootObj_ && rootObj_->activeSelf(); }
bool LoadingPresenter::IsColorImageActive() const { return colorImage_ && colorImage_->activeSelf(); }
bool LoadingPresenter::IsTipsRootActive() const { return tipsRoot_ && tipsRoot_->activeSelf(); }

}  // namespace Ludra
