#include "client/story/stage/ludra_adventure_stage_layout.h"

#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Zel::Adventure {
namespace {
using UI::ImageUI::Zel_ImageCustom;

engine::RectTransform* Area(const char* name, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  return g->rectTransform();
}

template <class M>
M* Manager(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent)->AddComponent<M>();
}

// A full-area image view of type V with its image.
template <class V>
V* ImageView(const char* name, engine::Transform* parent, Zel_ImageCustom*& image) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  image = g->AddComponent<Zel_ImageCustom>();
  image->SetMyLoadingEffectEnable(false);
  return g->AddComponent<V>();
}
}  // namespace

LudraAdventureGraphicManager* LudraAdventureStageLayout::Build(engine::Transform* managerParent, const LayerLookup& layer) {
  engine::GameObject* root = engine::GameObject::Create("GraphicManager", managerParent);
  auto* graphic = root->AddComponent<LudraAdventureGraphicManager>();
  Zel_ImageCustom* image = nullptr;

  auto* bg = Manager<LudraAdventureBackgroundManager>("BackgroundManager", root->transform());
  bg->areaRectTransform = layer("Background");
  auto* bgTemplate = ImageView<LudraAdventureBackgroundView>("BackgroundView", layer("Background"), image);
  bgTemplate->imageCustom = image;
  bgTemplate->gameObject()->SetActive(false);
  bg->originalView = bgTemplate;
  graphic->backgroundManager = bg;

  auto* still = Manager<LudraAdventureStillManager>("StillManager", root->transform());
  still->_areaRectTransform = layer("Still");
  for (int i = 0; i < StillSlotCount; ++i) {
    auto* slot = ImageView<LudraAdventureStillView>("StillView", layer("Still"), image);
    slot->_imageCustom = image;
    still->_originalViews.emplace_back(slot);
  }
  graphic->stillManager = still;

  auto* pictures = Manager<LudraAdventurePictureManager>("PictureManager", root->transform());
  pictures->_farArea = Area("Far", layer("Picture"));
  pictures->_mediumArea = Area("Medium", layer("Picture"));
  pictures->_nearArea = Area("Near", layer("Picture"));
  engine::GameObject* item = engine::GameObject::CreateUI("PictureItem", layer("Picture"));
  item->AddComponent<Zel_ImageCustom>()->SetMyLoadingEffectEnable(false);
  item->SetActive(false);
  pictures->_itemBase = item->GetComponent<Zel_ImageCustom>();
  graphic->pictureManager = pictures;

  auto* texts = Manager<LudraAdventureGraphicTextViewManager>("GraphicTextViewManager", root->transform());
  texts->areaRectTransform = layer("GraphicText");
  texts->viewRootTransform = layer("GraphicText");
  engine::GameObject* view = engine::GameObject::CreateUI("NarrationView", layer("GraphicText"));
  view->rectTransform()->SetSizeDelta({StageWidth, NarrationFontSize * 1.5f});
  auto* group = view->AddComponent<engine::CanvasGroup>();
  engine::GameObject* label = engine::GameObject::CreateUI("Text", view->transform());
  engine::RectTransformUtility::StretchToParent(label->rectTransform());
  auto* text = label->AddComponent<UI::Text::Zel_TextMeshProText>();
  text->SetFontSize(NarrationFontSize);
  engine::GameObject* underline = engine::GameObject::CreateUI("Underline", view->transform());
  underline->rectTransform()->SetSizeDelta({0, 4});
  underline->rectTransform()->SetAnchoredPosition({0, -NarrationFontSize * 0.75f});
  underline->AddComponent<engine::Image>();
  auto* textView = view->AddComponent<LudraAdventureGraphicTextView>();
  textView->textView.Set(text);
  textView->canvasGroup = group;
  textView->underlineRectTransform = underline->rectTransform();
  view->SetActive(false);
  texts->originalView = textView;
  graphic->textViewManager = texts;
  return graphic;
}

LudraAdventureGraphicManager* LudraAdventureStageLayout::Build(engine::Transform* parent) {
  engine::GameObject* stage = engine::GameObject::CreateUI("Stage", parent);
  stage->rectTransform()->SetSizeDelta({StageWidth, StageHeight});
  engine::RectTransform* layers[] = {Area("Background", stage->transform()), Area("Still", stage->transform()),
                                     Area("GraphicText", stage->transform()), Area("Picture", stage->transform())};
  return Build(stage->transform(), [layers](std::string_view name) -> engine::RectTransform* {
    for (auto* l : layers)
      if (l->gameObject()->name() == name) return l;
    return nullptr;
  });
}

void InstallStoryStageParts() {
  AdventureSceneParts& parts = LudraAdventureSceneParts();
  parts.GraphicManager = [](const AdventureSceneTree& tree) -> Zel_AdventureGraphicManagerBase* {
    return LudraAdventureStageLayout::Build(tree.root->transform(), [&tree](std::string_view name) { return tree.Layer(name); });
  };
}

}  // namespace Zel::Adventure
