#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"

#include <algorithm>
#include <cctype>

#include "client/story/script/story_script_constants.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "client/story/stage/stage_positions.h"
#include "client/ui/framework/image/zel_image_custom.h"
#include "engine/resources.h"
#include "engine/ui/text.h"

namespace Zel::Adventure {
namespace {
engine::Steps Done() { co_return; }

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool IsOff(const std::string& s) {
  std::string lower = s;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "off";
}
}  // namespace

// ---- view ----------------------------------------------------------------------------------------

void LudraAdventureGraphicTextView::SetUp(Zel_IAdventureManager* manager, const std::string& objectName,
                                          engine::RectTransform* area) {
  adventureManager = manager;
  gameObject()->SetName(objectName);
  areaRectTransform = area;
  OnInitialize();
}

void LudraAdventureGraphicTextView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(CanvasGroup);
  map.Remap(underlineRectTransform);
  if (auto* found = map.Find(TextView.Get())) TextView.Set(dynamic_cast<engine::Component*>(found));
}

float LudraAdventureGraphicTextView::GetTextPreferredWidth() const {
  engine::Component* text = TextView.Get();
  if (auto* rich = dynamic_cast<engine::RichText*>(text)) return rich->preferredWidth();
  if (auto* plain = dynamic_cast<engine::Text*>(text)) return plain->preferredWidth();
  return 0;
}

void LudraAdventureGraphicTextView::SetUnderliningText(const std::string& text) {
  SetText(text);
  if (underlineRectTransform) {
    engine::Vector2 size = underlineRectTransform->sizeDelta();
    size.x = GetTextPreferredWidth() + TextSpaceWidth;
    underlineRectTransform->SetSizeDelta(size);
  }
}

void LudraAdventureGraphicTextView::SetPosition(engine::Vector2 position) {
  if (auto* rt = gameObject()->rectTransform()) rt->SetAnchoredPosition(position);
}

engine::Steps LudraAdventureGraphicTextView::ShowAsync(float time) {
  if (!CanvasGroup) return Done();
  return StageFades::WaitTween(StageFades::GroupAlpha(CanvasGroup.get(), 1, time, &showAnimationCurve));
}

engine::Steps LudraAdventureGraphicTextView::HideAsync(float time) {
  if (!CanvasGroup) return Done();
  return StageFades::WaitTween(StageFades::GroupAlpha(CanvasGroup.get(), 0, time, &showAnimationCurve));
}

void LudraAdventureGraphicTextView::Show() {
  if (CanvasGroup) CanvasGroup->SetAlpha(1);
}

void LudraAdventureGraphicTextView::Hide() {
  if (CanvasGroup) CanvasGroup->SetAlpha(0);
}

// ---- manager -------------------------------------------------------------------------------------

void LudraAdventureGraphicTextViewManager::SetUp(Zel_IAdventureManager* manager) {
  AdventureManager = manager;
  Initialize();
}

void LudraAdventureGraphicTextViewManager::Initialize() {
  for (auto& [name, view] : viewDic_) {
    if (view) engine::Object::DestroyImmediate(view->gameObject());
  }
  viewDic_.clear();
  if (originalView) originalView->Hide();
}

const std::string& LudraAdventureGraphicTextViewManager::DefaultObjectName() {
  if (cachedDefaultObjectName_.empty()) {
    cachedDefaultObjectName_ = std::string("LudraAdventureGraphicTextViewManager") +
                               std::string(StoryScriptText::DefaultViewNameSeparator) + UI::ImageUI::NewLoadId();
  }
  return cachedDefaultObjectName_;
}

std::string LudraAdventureGraphicTextViewManager::FixObjectName(const std::string& name) {
  std::string trimmed = Trimmed(name);
  return trimmed.empty() ? DefaultObjectName() : trimmed;
}

LudraAdventureGraphicTextView* LudraAdventureGraphicTextViewManager::GetObjectByName(const std::string& name) const {
  // A const lookup cannot make the default name; a blank name finds it only once made.
  std::string fixed = Trimmed(name);
  if (fixed.empty()) fixed = cachedDefaultObjectName_;
  for (const auto& [key, view] : viewDic_) {
    if (key == fixed) return view.get();
  }
  return nullptr;
}

LudraAdventureGraphicTextView* LudraAdventureGraphicTextViewManager::GetView(const Zel_AdventureUniversalData& data) {
  std::string name = FixObjectName(data.Arg1());
  if (auto* found = GetObjectByName(name)) return found;
  if (!originalView) return nullptr;
  engine::GameObject* copy = engine::Instantiate(originalView->gameObject(), viewRootTransform.get());
  copy->SetActive(true);
  auto* view = copy->GetComponent<LudraAdventureGraphicTextView>();
  view->SetUp(AdventureManager, name, areaRectTransform.get());
  view->Hide();
  viewDic_.emplace_back(name, view);
  return view;
}

engine::Steps LudraAdventureGraphicTextViewManager::SetText(const Zel_AdventureUniversalData& data) {
  auto* view = GetView(data);
  if (!view) return Done();
  engine::Vector3 p = StagePosition(AdventureManager, areaRectTransform.get(), data.Position());
  view->SetPosition({p.x, p.y});
  view->SetUnderliningText(data.Text());
  if (IsOff(data.Arg2())) {
    view->Hide();
  } else {
    view->Show();
  }
  return Done();
}

engine::Steps LudraAdventureGraphicTextViewManager::SetVisible(const Zel_AdventureUniversalData& data) {
  auto* view = GetView(data);
  float time = StageCells::Seconds(data);
  if (!view) return Done();
  return IsOff(data.Arg2()) ? view->HideAsync(time) : view->ShowAsync(time);
}

void LudraAdventureGraphicTextViewManager::RemoveView(const Zel_AdventureUniversalData& data) { RemoveView(GetView(data)); }

void LudraAdventureGraphicTextViewManager::RemoveView(LudraAdventureGraphicTextView* view) {
  auto it = std::find_if(viewDic_.begin(), viewDic_.end(), [&](const auto& e) { return e.second.get() == view; });
  if (it == viewDic_.end()) return;
  viewDic_.erase(it);
  if (view) engine::Object::DestroyImmediate(view->gameObject());
}

}  // namespace Zel::Adventure
