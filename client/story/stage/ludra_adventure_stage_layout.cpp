#include "client/story/stage/ludra_adventure_stage_layout.h"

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

// An inactive full-area image view of type V, its image in `image`.
template <class V>
V* ImageView(const char* name, engine::Transform* parent, engine::Ref<Zel_ImageCustom> V::*image) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  auto* im = g->AddComponent<Zel_ImageCustom>();
  im->SetMyLoadingEffectEnable(false);
  auto* view = g->AddComponent<V>();
  view->*image = im;
  return view;
}
}  // namespace

LudraAdventureGraphicManager* LudraAdventureStageLayout::Build(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::CreateUI("Stage", parent);
  root->rectTransform()->SetSizeDelta({StageWidth, StageHeight});
  auto* graphic = root->AddComponent<LudraAdventureGraphicManager>();

  auto* backgrounds = Area("BackgroundArea", root->transform());
  auto* bg = backgrounds->gameObject()->AddComponent<LudraAdventureBackgroundManager>();
  bg->areaRectTransform = backgrounds;
  auto* bgTemplate =
      ImageView<LudraAdventureBackgroundView>("BackgroundView", backgrounds, &LudraAdventureBackgroundView::ImageCustom);
  bgTemplate->gameObject()->SetActive(false);
  bg->originalView = bgTemplate;
  graphic->backgroundManager = bg;

  auto* stills = Area("StillArea", root->transform());
  auto* still = stills->gameObject()->AddComponent<LudraAdventureStillManager>();
  still->_areaRectTransform = stills;
  for (int i = 0; i < StillSlotCount; ++i) {
    still->_originalViews.emplace_back(
        ImageView<LudraAdventureStillView>("StillView", stills, &LudraAdventureStillView::_imageCustom));
  }
  graphic->stillManager = still;

  engine::RectTransform* pictureRoot = Area("PictureArea", root->transform());
  auto* pictures = pictureRoot->gameObject()->AddComponent<LudraAdventurePictureManager>();
  pictures->_farArea = Area("Far", pictureRoot);
  pictures->_mediumArea = Area("Medium", pictureRoot);
  pictures->_nearArea = Area("Near", pictureRoot);
  engine::GameObject* item = engine::GameObject::CreateUI("PictureItem", pictureRoot);
  item->AddComponent<Zel_ImageCustom>()->SetMyLoadingEffectEnable(false);
  item->SetActive(false);
  pictures->_itemBase = item->GetComponent<Zel_ImageCustom>();
  graphic->pictureManager = pictures;

  auto* narrations = Area("NarrationArea", root->transform());
  auto* texts = narrations->gameObject()->AddComponent<LudraAdventureGraphicTextViewManager>();
  texts->areaRectTransform = narrations;
  texts->viewRootTransform = narrations;
  engine::GameObject* view = engine::GameObject::CreateUI("NarrationView", narrations);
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
  textView->TextView.Set(text);
  textView->CanvasGroup = group;
  textView->underlineRectTransform = underline->rectTransform();
  view->SetActive(false);
  texts->originalView = textView;
  graphic->graphicTextViewManager = texts;
  return graphic;
}

}  // namespace Zel::Adventure
