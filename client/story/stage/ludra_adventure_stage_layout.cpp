/*
 * Creates the object tree of the story stage and wires each manager to its areas and template
 * views. The main Build gets its layers through a lookup function, so the same code serves the
 * story's own tree and a free-standing stage made by the second Build. Manager objects sit under
 * one GraphicManager object, while what is drawn goes onto the layers. InstallStoryStageParts only
 * registers the factories; nothing is built until the story template calls them.
 */
#include "client/story/stage/ludra_adventure_stage_layout.h"

#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"
#include "client/story/stage/ludra_adventure_color_mask_manager.h"
#include "client/story/stage/ludra_adventure_effect_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Zel::Adventure {
namespace {
using UI::ImageUI::Zel_ImageCustom;

// Has no size of its own: stretched to the parent, it follows the parent's size.
engine::RectTransform* Area(const char* name, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  return g->rectTransform();
}

// The object only carries the component; it is made with Create, not CreateUI, because the manager
// draws nothing itself and gets its area separately.
template <class M>
M* Manager(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent)->AddComponent<M>();
}

// A full-area image view of type V with its image.
template <class V>
V* ImageView(const char* name, engine::Transform* parent, Zel_ImageCustom*& image) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  // The image is handed back through the reference because the view types keep it in differently
  // named fields, which the caller has to fill.
  image = g->AddComponent<Zel_ImageCustom>();
  image->SetMyLoadingEffectEnable(false);
  return g->AddComponent<V>();
}
}  // namespace

// `layer` must know Background, Still, Picture, Character, Effect and GraphicText. It is called
// only while this function runs and is not kept, so it may refer to data that ends with the
// caller.
LudraAdventureGraphicManager* LudraAdventureStageLayout::Build(engine::Transform* managerParent, const LayerLookup& layer) {
  engine::GameObject* root = engine::GameObject::Create("GraphicManager", managerParent);
  auto* graphic = root->AddComponent<LudraAdventureGraphicManager>();
  // Shared by the ImageView calls below, each of which overwrites it, so it must be stored in the
  // new view before the next call.
  Zel_ImageCustom* image = nullptr;

  auto* bg = Manager<LudraAdventureBackgroundManager>("BackgroundManager", root->transform());
  bg->areaRectTransform = layer("Background");
  auto* bgTemplate = ImageView<LudraAdventureBackgroundView>("BackgroundView", layer("Background"), image);
  bgTemplate->imageCustom = image;
  // The template lies in the visible layer, so it is switched off to keep it from being drawn
  // beside its copies.
  bgTemplate->gameObject()->SetActive(false);
  bg->originalView = bgTemplate;
  graphic->backgroundManager = bg;

  auto* still = Manager<LudraAdventureStillManager>("StillManager", root->transform());
  still->_areaRectTransform = layer("Still");
  // Stills get a fixed set of three views, each with its own image, where the background has a
  // single template.
  for (int i = 0; i < StillSlotCount; ++i) {
    auto* slot = ImageView<LudraAdventureStillView>("StillView", layer("Still"), image);
    slot->_imageCustom = image;
    still->_originalViews.emplace_back(slot);
  }
  graphic->stillManager = still;

  auto* pictures = Manager<LudraAdventurePictureManager>("PictureManager", root->transform());
  // Creation order is the draw order: far first, near last. Swapping these lines would change
  // which pictures cover which.
  pictures->_farArea = Area("Far", layer("Picture"));
  pictures->_mediumArea = Area("Medium", layer("Picture"));
  pictures->_nearArea = Area("Near", layer("Picture"));
  engine::GameObject* item = engine::GameObject::CreateUI("PictureItem", layer("Picture"));
  item->AddComponent<Zel_ImageCustom>()->SetMyLoadingEffectEnable(false);
  item->SetActive(false);
  // Fetches the very component added two lines above, with its loading effect already off.
  pictures->_itemBase = item->GetComponent<Zel_ImageCustom>();
  graphic->pictureManager = pictures;

  {  // 2D characters: a 500 x 700 view per slot, the portrait under its root
    auto* characters = Manager<LudraAdventureCubismCharacterManager>("CubismCharacterManager", root->transform());
    characters->areaRectTransform = layer("Character");
    engine::GameObject* v = engine::GameObject::CreateUI("CharacterCubismView", layer("Character"));
    v->rectTransform()->SetSizeDelta({CharacterWidth, CharacterHeight});
    // The root is a child of the view, so copying the view copies the root with it; a root
    // elsewhere would be shared by all slots.
    engine::GameObject* characterRoot = engine::GameObject::CreateUI("CharacterRoot", v->transform());
    v->AddComponent<Zel_AdventureTween>();
    auto* characterView = v->AddComponent<LudraAdventureCubismCharacterView>();
    characterView->characterRootTransform = characterRoot->transform();
    v->SetActive(false);
    characters->originalView = characterView;
    graphic->cubismCharacterManager = characters;
  }
  {  // effects: a full-area view per slot, the effect object under its root
    auto* effects = Manager<LudraAdventureEffectManager>("EffectManager", root->transform());
    effects->areaRectTransform = layer("Effect");
    engine::GameObject* v = engine::GameObject::CreateUI("EffectView", layer("Effect"));
    // Same shape as the character view, but stretched over the layer instead of having a fixed
    // size.
    engine::RectTransformUtility::StretchToParent(v->rectTransform());
    engine::GameObject* effectRoot = engine::GameObject::CreateUI("EffectRoot", v->transform());
    v->AddComponent<Zel_AdventureTween>();
    auto* effectView = v->AddComponent<LudraAdventureEffectView>();
    effectView->effectRootTransform = effectRoot->transform();
    v->SetActive(false);
    effects->originalView = effectView;
    graphic->effectManager = effects;
  }

  auto* texts = Manager<LudraAdventureGraphicTextViewManager>("GraphicTextViewManager", root->transform());
  // Both fields get the same layer: the texts' area is also the parent of their views.
  texts->areaRectTransform = layer("GraphicText");
  texts->viewRootTransform = layer("GraphicText");
  engine::GameObject* view = engine::GameObject::CreateUI("NarrationView", layer("GraphicText"));
  // As wide as the stage and one and a half font sizes high: 1334 x 42 for a font size of 28.
  view->rectTransform()->SetSizeDelta({StageWidth, NarrationFontSize * 1.5f});
  auto* group = view->AddComponent<engine::CanvasGroup>();
  engine::GameObject* label = engine::GameObject::CreateUI("Text", view->transform());
  engine::RectTransformUtility::StretchToParent(label->rectTransform());
  auto* text = label->AddComponent<UI::Text::Zel_TextMeshProText>();
  text->SetFontSize(NarrationFontSize);
  engine::GameObject* underline = engine::GameObject::CreateUI("Underline", view->transform());
  // The line is 4 high and starts with a width delta of 0. Its offset is -28 * 0.75 = -21, half
  // the view's height of 42, which puts it at the lower edge when anchored to the centre.
  underline->rectTransform()->SetSizeDelta({0, 4});
  underline->rectTransform()->SetAnchoredPosition({0, -NarrationFontSize * 0.75f});
  underline->AddComponent<engine::Image>();
  auto* textView = view->AddComponent<LudraAdventureGraphicTextView>();
  // The view finds none of its parts by itself here: text, group and underline must be set before
  // it becomes the manager's template.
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
  // The list is evaluated left to right, so the layers become siblings in this order, from
  // Background at the back to Picture in front.
  engine::RectTransform* layers[] = {Area("Background", stage->transform()), Area("Character", stage->transform()),
                                     Area("Still", stage->transform()),      Area("GraphicText", stage->transform()),
                                     Area("Effect", stage->transform()),     Area("Picture", stage->transform())};
  // The array is captured by value, so the lookup holds its own six pointers.
  return Build(stage->transform(), [layers](std::string_view name) -> engine::RectTransform* {
    for (auto* l : layers)
      if (l->gameObject()->name() == name) return l;
    // Any other name gives null. "Mask" is one: this stage has no colour mask.
    return nullptr;
  });
}

LudraAdventureColorMaskManager* LudraAdventureStageLayout::BuildColorMask(engine::Transform* maskLayer) {
  engine::GameObject* g = engine::GameObject::CreateUI("ColorMaskManager", maskLayer);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  auto* image = g->AddComponent<engine::Image>();
  // Black with alpha 0: invisible until the manager changes the colour.
  image->SetColor({0, 0, 0, 0});
  // An invisible image could still catch taps over the whole layer, so it is taken out of hit
  // testing.
  image->SetRaycastTarget(false);
  auto* mask = g->AddComponent<LudraAdventureColorMaskManager>();
  mask->colorImage = image;
  return mask;
}

void InstallStoryStageParts() {
  // Must be a reference: the factories have to land in the shared record, not in a copy. Calling
  // this again just sets the same two once more.
  AdventureSceneParts& parts = LudraAdventureSceneParts();
  parts.GraphicManager = [](const AdventureSceneTree& tree) -> Zel_AdventureGraphicManagerBase* {
    // Capturing `tree` by reference works because Build is done with the lookup before it returns.
    return LudraAdventureStageLayout::Build(tree.root->transform(), [&tree](std::string_view name) { return tree.Layer(name); });
  };
  parts.ColorMaskManager = [](const AdventureSceneTree& tree) -> Zel_AdventureColorMaskManagerBase* {
    return LudraAdventureStageLayout::BuildColorMask(tree.Layer("Mask"));
  };
}

}  // namespace Zel::Adventure
