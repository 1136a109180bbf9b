/*
 * Builds the layouts of nine popups in code and registers each under its class's PrefabPath. Each
 * registration passes a closure that has PopupLayout::BuildFrame make the frame and fill in the
 * popup and its inner transform, then creates the parts, stores them in the popup's fields and
 * returns the root. Positions are relative to the parent given to MakeRect, so moving a group
 * moves its children. The unit and equipment popup also registers five cell templates that its
 * detail list draws on. Popup code reaches these parts through the fields, so a field left unset
 * here is empty there.
 */
#include "client/screens/common/popups/shared_popup_templates.h"

#include <functional>
#include <string>

#include "client/core/log/localization.h"
#include "client/screens/common/detail/detail_info_select_popup.h"
#include "client/screens/common/detail/unit_equip_detail_popup.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/popups/consumption_popup.h"
#include "client/screens/common/popups/image_viewer_popup.h"
#include "client/screens/common/popups/item_common_confirm_popup.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/screens/common/popups/text_input_popup.h"
#include "client/screens/common/sort/sort_menu_popup.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

using PopupLayout::MakeRect;

// Labels take no raycasts, so a label laid over a button lets the tap through to the button. The
// OK label of the item confirmation, for example, covers 220 by 50 of a 240 by 60 button.
LudraTextMeshProText* SharedPopupText(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
  auto* t = MakeRect(name, parent, at, size)->AddComponent<LudraTextMeshProText>();
  t->SetRaycastTarget(false);
  return t;
}

// The image gives the button a graphic to draw and to be hit on. Callers also fetch it from the
// button with GetComponent, so it has to stay on the same object.
template <class Button>
Button* SharedPopupButton(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
  engine::GameObject* g = MakeRect(name, parent, at, size);
  g->AddComponent<LudraImageCustom>();
  return g->AddComponent<Button>();
}

void RegisterCharacterSortMenuPopupTemplate() {
  const std::string path = Popups::CharacterSortMenuPopup::PrefabPath;
  // The path is captured by value, as in the other registrations here, because the local string
  // ends with this function.
  engine::Templates::Register(path, [path] {
    Popups::CharacterSortMenuPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<Popups::CharacterSortMenuPopup>(path, 700, true, p, inner);
    // AddSortMenuPopupParts returns a callable that makes a button by name, and it is called at
    // once for the luck button. The label below is looked up when this closure runs, so the
    // localization table has to be loaded by then.
    p->LuckButton = Popups::AddSortMenuPopupParts(p, inner)("LuckButton");
    // The popup names every sort but luck from its type; the luck button keeps this text.
    if (LudraTextMeshProText* text = p->LuckButton->_buttonText.get()) text->SetText(Localization::Get("SortMenuButton_Luck"));
    return root;
  });
}

// The texts are plain labels in fixed boxes, stacked from the title down to the details, with no
// scroll view among them. The button keeps clear of the details box: their centres are 160 apart,
// while half their heights add up to 100.
void RegisterScrollCustomPopupTemplate() {
  const std::string path = Popups::LudraScrollCustomPopup::PrefabPath;
  engine::Templates::Register(path, [path] {
    Popups::LudraScrollCustomPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<Popups::LudraScrollCustomPopup>(path, 700, true, p, inner);
    p->_titleText = SharedPopupText("TitleText", inner, {0, 230}, {500, 50});
    p->_name = SharedPopupText("Name", inner, {0, 160}, {500, 50});
    p->_description = SharedPopupText("Description", inner, {0, 80}, {500, 90});
    p->_detail = SharedPopupText("Detail", inner, {0, -40}, {500, 140});
    p->_okButton = SharedPopupButton<LudraColorTintButton>("OkButton", inner, {0, -200}, {240, 60});
    return root;
  });
}

void RegisterTextInputPopupTemplate() {
  const std::string path = TextInputPopup::PrefabPath;
  engine::Templates::Register(path, [path] {
    TextInputPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<TextInputPopup>(path, 600, true, p, inner);
    p->_titleText = SharedPopupText("TitleText", inner, {0, 180}, {500, 50});
    p->_sentenceText = SharedPopupText("SentenceText", inner, {0, 100}, {500, 80});
    // The field object carries both the image and the input component, so the image's rectangle is
    // the area that takes the tap.
    engine::GameObject* field = MakeRect("InputField", inner, {0, 0}, {460, 60});
    field->AddComponent<engine::Image>();
    p->_inputField = field->AddComponent<LudraInputField>();
    // The placeholder is a child of the field and so moves with it. It is 20 narrower than the
    // field, which leaves 10 on either side.
    p->_placeholderText = SharedPopupText("Placeholder", field->transform(), {}, {440, 50});
    p->_decideButton = SharedPopupButton<LudraColorTintButton>("DecideButton", inner, {0, -160}, {240, 60});
    return root;
  });
}

void RegisterItemCommonConfirmPopupTemplate() {
  const std::string path = ItemCommonConfirmPopup::PrefabPath;
  engine::Templates::Register(path, [path] {
    ItemCommonConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<ItemCommonConfirmPopup>(path, 640, true, p, inner);
    // The loader is built from templates under the popup's root, so it belongs to this popup's own
    // hierarchy.
    p->itemIconLoaderSO = CreateItemIconLoaderFromTemplates(root->transform());
    p->titleText = SharedPopupText("TitleText", inner, {0, 200}, {500, 50});
    p->iconRoot = MakeRect("IconRoot", inner, {0, 110}, {120, 120})->transform();
    p->description = SharedPopupText("Description", inner, {0, 20}, {500, 80});
    // The use, purchase and gold purchase groups have the same place and size. They are
    // alternatives, and each is a separate object so that it can be switched on or off with its
    // texts.
    p->useGroup = MakeRect("Use", inner, {0, -60}, {500, 50});
    p->haveUseText = SharedPopupText("HaveUseText", p->useGroup->transform(), {}, {500, 50});
    p->purchaseGroup = MakeRect("Purchase", inner, {0, -60}, {500, 50});
    // Price and owned amount sit side by side: each is 240 wide and their centres are 240 apart,
    // so they touch without overlapping and fill 480 of the group's 500.
    p->priceText = SharedPopupText("PriceText", p->purchaseGroup->transform(), {-120, 0}, {240, 50});
    p->haveText = SharedPopupText("HaveText", p->purchaseGroup->transform(), {120, 0}, {240, 50});
    p->goldPurchaseGroup = MakeRect("GoldPurchase", inner, {0, -60}, {500, 50});
    p->goldPriceText = SharedPopupText("GoldPriceText", p->goldPurchaseGroup->transform(), {}, {500, 50});
    p->okButton = SharedPopupButton<LudraButton>("OkButton", inner, {0, -170}, {240, 60});
    // This is the image SharedPopupButton added, so it can only be fetched once the button exists.
    p->buttonImage = p->okButton->GetComponent<LudraImageCustom>();
    p->buttonText = SharedPopupText("Text", p->okButton->transform(), {}, {220, 50});
    return root;
  });
}

void RegisterConsumptionPopupTemplate() {
  const std::string path = Popups::LudraConsumptionPopup::PrefabPath;
  engine::Templates::Register(path, [path] {
    Popups::LudraConsumptionPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<Popups::LudraConsumptionPopup>(path, 640, true, p, inner);
    p->_titleText = SharedPopupText("TitleText", inner, {0, 200}, {500, 50});
    p->_text = SharedPopupText("Text", inner, {0, 120}, {500, 90});
    p->_attentionText = SharedPopupText("AttentionText", inner, {0, 50}, {500, 40});
    // The before side hangs directly on the inner transform, unlike the after side, which has a
    // root of its own.
    p->_beforeIcon = MakeRect("BeforeIcon", inner, {-200, -20}, {60, 60})->AddComponent<LudraImageCustom>();
    p->_beforeLabelText = SharedPopupText("BeforeLabel", inner, {-100, -20}, {140, 40});
    p->_beforeValue = SharedPopupText("BeforeValue", inner, {-100, -60}, {140, 40});
    p->_arrowObj = MakeRect("Arrow", inner, {0, -40}, {40, 40});
    // One root holds the after icon, label and value, so they can be hidden together. Their places
    // are relative to it: the label's height is -40 + 20 = -20 and the value's is -40 - 20 = -60,
    // the same rows as the before side. Moving this root alone would break that alignment.
    p->_afterValueTextRootObj = MakeRect("AfterRoot", inner, {150, -40}, {240, 80});
    p->_afterIcon =
        MakeRect("AfterIcon", p->_afterValueTextRootObj->transform(), {-80, 20}, {60, 60})->AddComponent<LudraImageCustom>();
    p->_afterLabelText = SharedPopupText("AfterLabel", p->_afterValueTextRootObj->transform(), {20, 20}, {140, 40});
    p->_afterValue = SharedPopupText("AfterValue", p->_afterValueTextRootObj->transform(), {20, -20}, {140, 40});
    // The no and OK buttons are 220 wide with centres 260 apart, which leaves a gap of 40.
    p->_noButton = SharedPopupButton<LudraButton>("NoButton", inner, {-130, -170}, {220, 60});
    p->_noButtontext = SharedPopupText("Text", p->_noButton->transform(), {}, {200, 50});
    p->_okButton = SharedPopupButton<LudraButton>("OkButton", inner, {130, -170}, {220, 60});
    p->_okButtonText = SharedPopupText("Text", p->_okButton->transform(), {}, {200, 50});
    // This button sits midway between the other two and overlaps both: it is 220 wide and only 130
    // from each centre. It is laid out to replace the pair, not to stand beside it.
    p->_notEnoughCloseButton = SharedPopupButton<LudraColorTintButton>("NotEnoughCloseButton", inner, {0, -170}, {220, 60});
    return root;
  });
}

void RegisterItemDetailPopupTemplate() {
  const std::string path = ItemDetailPopup::PrefabPath;
  engine::Templates::Register(path, [path] {
    ItemDetailPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<ItemDetailPopup>(path, 600, true, p, inner);
    // A new child goes last and would be drawn over the frame, so the background is moved to the
    // first place. It hangs on the root, not on the inner transform, to lie behind the whole
    // frame.
    p->farBg = MakeRect("FarBg", root->transform(), {}, {1334, 750});
    p->farBg->transform()->SetAsFirstSibling();
    // The icons the popup copies for its item: the item icon, and the guild icon for guild items.
    RegisterItemIconTemplates();
    // The holder is switched off before the icons are made under it, so these copies stay out of
    // sight and serve only as sources for the popup's own icons.
    engine::GameObject* icons = engine::GameObject::CreateUI("IconTemplates", root->transform());
    icons->SetActive(false);
    // The item icon is found by its path, which is why the icon templates are registered first. If
    // none can be made, itemIconPrefab stays empty and the rest of the popup is still built.
    if (engine::GameObject* item = engine::InstantiateTemplate(AssetPathTable::GetItemIconPrefab(), icons->transform()))
      p->itemIconPrefab = item->GetComponent<ItemIcon>();
    // The guild icon is made directly under the holder, with no lookup by path.
    p->guildIconPrefab = MakeItemIconTemplate<GuildIcon>("GuildIcon", icons->transform());
    p->titleText = SharedPopupText("TitleText", inner, {0, 200}, {500, 50});
    // The icon, name and sentence hang on this root and are placed relative to it, so they move
    // and hide as one. The button stays outside and keeps its place.
    p->itemDetailRootTransform = MakeRect("DetailRoot", inner, {0, 40}, {500, 240})->transform();
    p->itemIconParentTransform = MakeRect("IconParent", p->itemDetailRootTransform.get(), {-180, 40}, {120, 120})->transform();
    p->itemNameText = SharedPopupText("ItemNameText", p->itemDetailRootTransform.get(), {60, 80}, {360, 50});
    p->sentenceText = SharedPopupText("SentenceText", p->itemDetailRootTransform.get(), {60, -20}, {360, 140});
    p->button = SharedPopupButton<LudraButton>("Button", inner, {0, -170}, {240, 60});
    // The button's own image is kept beside the button so that the popup can change its picture.
    p->buttonImg = p->button->GetComponent<LudraImageCustom>();
    p->buttonText = SharedPopupText("Text", p->button->transform(), {}, {220, 50});
    return root;
  });
}

void RegisterImageViewerPopupTemplate() {
  const std::string path = Popups::ImageViewerScreenPopup::PrefabPath;
  engine::Templates::Register(path, [path] {
    Popups::ImageViewerScreenPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<Popups::ImageViewerScreenPopup>(path, 750, true, p, inner);
    // The view object carries the image, the scroll rectangle and the pinch detector, so dragging
    // and pinching work on the same area.
    engine::GameObject* view = MakeRect("ScrollRect", inner, {}, {1334, 750});
    view->AddComponent<engine::Image>();
    p->_scrollRect = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = MakeRect("ViewerImage", view->transform(), {}, {1024, 1024});
    p->_viewerImage = content->AddComponent<LudraImageCustom>();
    // The scroll rectangle moves this object. At its starting size the picture is 1024 high in a
    // view of 750, which leaves 274 to scroll, while its width of 1024 fits within 1334.
    p->_scrollRect->SetContent(content->rectTransform());
    // The icon hangs on the inner transform, not on the scrolled content, so it stays put while
    // the picture moves.
    p->_viewerIcon = MakeRect("ViewerIcon", inner, {560, 300}, {80, 80})->AddComponent<LudraImageCustom>();
    p->PinchDetector = view->AddComponent<Zel::InputSystem::PinchDetector>();
    return root;
  });
}

// The gacha's pick-up list: the units' icons above, the equipment's below, in rows.
void RegisterDetailInfoSelectPopupTemplate() {
  const std::string path = DetailInfoSelectPopupL::PrefabPath;
  engine::Templates::Register(path, [path] {
    DetailInfoSelectPopupL* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<DetailInfoSelectPopupL>(path, 750, true, p, inner);
    // The two icons below are looked up by path, so their templates have to be registered before
    // that. The item detail popup makes the same call, so it can run more than once in a program.
    RegisterItemIconTemplates();
    engine::GameObject* icons = engine::GameObject::CreateUI("IconTemplates", root->transform());
    icons->SetActive(false);
    // One copy of each icon is made here and shared by both lists, since their cells only refer to
    // it.
    engine::GameObject* unitIcon = engine::InstantiateTemplate(AssetPathTable::GetCharacterIconPrefab(), icons->transform());
    engine::GameObject* equipIcon = engine::InstantiateTemplate(AssetPathTable::GetEquipIconPrefab(), icons->transform());
    // Builds one list in three steps: Begin makes the cell template, the cell's fields are filled,
    // and End finishes the list. The fields have to be set before End. Both lists use the same
    // cell type, so each cell gets both icon sources; one that could not be made is left unset.
    auto list = [&](const char* name, engine::Vector2 at) {
      engine::GameObject* listObject = MakeRect(name, inner, at, {620, 220});
      auto parts =
          ScrollView::BeginScrollListTemplate<DetailInfoSelectScrollViewCell>(listObject, "DetailInfoSelectCell", {140, 140});
      if (unitIcon) parts.cell->_characterIconPrefab = unitIcon->GetComponent<CharacterIcon>();
      if (equipIcon) parts.cell->_equipIconPrefab = equipIcon->GetComponent<EquipIcon>();
      parts.cell->_iconRoot = MakeRect("IconRoot", parts.cell->transform(), {}, {140, 140})->transform();
      return ScrollView::EndScrollListTemplate<DetailInfoSelectScrollView>(parts, false);
    };
    // Each list is 220 high and their centres are 260 apart, which leaves 40 between them.
    p->_unitScrollView = list("UnitScrollView", {0, 120});
    p->_equipScrollView = list("EquipScrollView", {0, -140});
    return root;
  });
}

// One presenter template of the detail list's cells: the presenter and its view on a root of the
// kind's height, `parts` adding the view's texts.
template <class Presenter, class View>
void RegisterDetailInfoCellTemplate(DetailInfoCellType type, float height, std::function<void(View*, engine::Transform*)> parts) {
  // The path comes from the cell kind, so each kind has one template, and the presenter for a kind
  // is found by asking for the same path.
  const std::string path = DetailInfoConst::PresenterPrefabPath(type);
  // Everything is captured by value, because the closure must not depend on the arguments of a
  // call that has ended.
  engine::Templates::Register(path, [path, height, parts] {
    // There is no parent: the cell's root stands alone until a list places a copy.
    engine::GameObject* root = MakeRect(path, nullptr, {}, {560, height});
    auto* view = root->AddComponent<View>();
    // The presenter is joined to its view here, so the parts callback only has to fill the view's
    // fields.
    root->AddComponent<Presenter>()->_view = view;
    parts(view, root->transform());
    return root;
  });
}

// The unit or equipment detail: the header (title, name, voice actor, rarity, role and picture)
// and the list of the detail cells, each made from its kind's presenter template.
void RegisterUnitAndEquipDetailInfoPopupTemplate() {
  // Both type arguments are written out in these calls because View cannot be deduced from a
  // lambda passed as a std::function. The status cell is the tallest: its parts reach from 190
  // down to -180, inside a height of 400 that runs from 200 to -200.
  RegisterDetailInfoCellTemplate<DetailInfoScrollViewCellStatusPresenter, DetailInfoScrollViewCellStatusView>(
      DetailInfoCellType::StatusInfoCell, 400, [](DetailInfoScrollViewCellStatusView* v, engine::Transform* at) {
        v->_titleText = SharedPopupText("TitleText", at, {0, 170}, {520, 40});
        v->_hpText = SharedPopupText("HpText", at, {0, 100}, {520, 40});
        v->_offenseText = SharedPopupText("OffenseText", at, {0, 40}, {520, 40});
        v->_defenseText = SharedPopupText("DefenseText", at, {0, -20}, {520, 40});
        v->_speedText = SharedPopupText("SpeedText", at, {0, -80}, {520, 40});
        // The comment root is left empty here; it only marks where comment content goes.
        v->_commentRoot = MakeRect("CommentRoot", at, {0, -150}, {520, 60});
      });
  RegisterDetailInfoCellTemplate<DetailInfoScrollViewCellEventBonusPresenter, DetailInfoScrollViewCellEventBonusView>(
      DetailInfoCellType::EventBonusInfoCell, 100, [](DetailInfoScrollViewCellEventBonusView* v, engine::Transform* at) {
        v->_eventBonusText = SharedPopupText("EventBonusText", at, {}, {520, 80});
      });
  // The small ruby line sits 30 above the name, so it overlaps the top of the name's box by 2:
  // half their heights add up to 32.
  RegisterDetailInfoCellTemplate<DetailInfoScrollViewCellOverdrivePresenter, DetailInfoScrollViewCellOverdriveView>(
      DetailInfoCellType::OverdriveInfoCell, 165, [](DetailInfoScrollViewCellOverdriveView* v, engine::Transform* at) {
        v->_overdriveNameRubyText = SharedPopupText("OverdriveNameRubyText", at, {0, 60}, {520, 24});
        v->_overdriveNameText = SharedPopupText("OverdriveNameText", at, {0, 30}, {520, 40});
        v->_descriptionText = SharedPopupText("DescriptionText", at, {0, -40}, {520, 80});
      });
  // Icons stand at both ends of the name row. The name is 400 wide, so it ends 200 from the
  // centre, and the icons begin at 205.
  RegisterDetailInfoCellTemplate<DetailInfoScrollViewCellUnitSkillPresenter, DetailInfoScrollViewCellUnitSkillView>(
      DetailInfoCellType::UnitSkillInfoCell, 165, [](DetailInfoScrollViewCellUnitSkillView* v, engine::Transform* at) {
        v->_skillTypeIcon = MakeRect("SkillTypeIcon", at, {-230, 45}, {50, 50})->AddComponent<LudraImageCustom>();
        v->_roleIcon = MakeRect("RoleIcon", at, {230, 45}, {50, 50})->AddComponent<LudraImageCustom>();
        v->_skillNameRubyText = SharedPopupText("SkillNameRubyText", at, {0, 65}, {400, 24});
        v->_skillNameText = SharedPopupText("SkillNameText", at, {0, 40}, {400, 40});
        v->_consumeMpText = SharedPopupText("ConsumeMpText", at, {200, 0}, {140, 30});
        v->_skillDescriptionText = SharedPopupText("SkillDescriptionText", at, {0, -40}, {520, 70});
      });
  // The equipment skill cell has only a description, so it is 100 high rather than the unit
  // skill's 165.
  RegisterDetailInfoCellTemplate<DetailInfoScrollViewCellEquipSkillPresenter, DetailInfoScrollViewCellEquipSkillView>(
      DetailInfoCellType::EquipSkillInfoCell, 100, [](DetailInfoScrollViewCellEquipSkillView* v, engine::Transform* at) {
        v->_skillDescriptionText = SharedPopupText("SkillDescriptionText", at, {}, {520, 80});
      });

  const std::string path = UnitAndEquipDetailInfoPopupL::PrefabPath;
  engine::Templates::Register(path, [path] {
    UnitAndEquipDetailInfoPopupL* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<UnitAndEquipDetailInfoPopupL>(path, 750, true, p, inner);
    p->_farBg = MakeRect("FarBg", root->transform(), {}, {1334, 750});
    // As in the item detail popup, the background has to come first among the root's children to
    // be drawn behind the frame.
    p->_farBg->transform()->SetAsFirstSibling();
    p->_popupTitleText = SharedPopupText("PopupTitleText", inner, {0, 300}, {600, 50});
    // The unit and equipment headers share one place and size, so only one is meant to show at a
    // time. Each holds its own pictures, while the title and name below them are outside both and
    // serve either kind.
    p->_unitHeaderRoot = MakeRect("UnitHeader", inner, {-300, 100}, {400, 400});
    p->_unitImage = MakeRect("UnitImage", p->_unitHeaderRoot->transform(), {}, {360, 360})->AddComponent<LudraImageCustom>();
    p->_roleIcon = MakeRect("RoleIcon", p->_unitHeaderRoot->transform(), {-150, 170}, {50, 50})->AddComponent<LudraImageCustom>();
    p->_closenessIcon = MakeRect("ClosenessIcon", p->_unitHeaderRoot->transform(), {150, 170}, {50, 50});
    p->_cvText = SharedPopupText("CvText", p->_unitHeaderRoot->transform(), {0, -180}, {360, 30});
    p->_equipHeaderRoot = MakeRect("EquipHeader", inner, {-300, 100}, {400, 400});
    p->_equipImage = MakeRect("EquipImage", p->_equipHeaderRoot->transform(), {}, {360, 360})->AddComponent<LudraImageCustom>();
    // The frame is made after the picture and so is drawn over it. It is 380 against 360, so it
    // stands out by 10 on each side.
    p->_equipFrame = MakeRect("EquipFrame", p->_equipHeaderRoot->transform(), {}, {380, 380})->AddComponent<LudraImageCustom>();
    p->_titleText = SharedPopupText("TitleText", inner, {-300, -140}, {400, 40});
    p->_nameText = SharedPopupText("NameText", inner, {-300, -190}, {400, 50});
    // The list runs from -40 to 540 across, and the headers end at -100, which leaves 60 between
    // the columns.
    engine::GameObject* listObject = MakeRect("DetailList", inner, {250, 0}, {580, 560});
    // The width of 560 matches the presenter roots registered above. Their heights are 100, 165 or
    // 400, and the cell starts with the 165 of the overdrive and unit skill kinds.
    auto parts = ScrollView::BeginScrollListTemplate<DetailInfoScrollViewCell>(listObject, "DetailInfoCell", {560, 165});
    // The title has its own root so that a cell can hide the whole title row at once.
    parts.cell->_titleRoot = MakeRect("TitleRoot", parts.cell->transform(), {0, 60}, {560, 40});
    parts.cell->_titleText = SharedPopupText("TitleText", parts.cell->_titleRoot->transform(), {}, {560, 40});
    p->_scrollView = ScrollView::EndScrollListTemplate<DetailInfoScrollView>(parts, false);
    return root;
  });
}

}  // namespace

// Registers the nine popups; the first call also registers the detail cells. LudraScrollPopup is
// not among them. A new shared popup needs its own function above, a call here and its PrefabPath
// in the list the test opens.
void RegisterSharedPopupTemplates() {
  RegisterUnitAndEquipDetailInfoPopupTemplate();
  RegisterDetailInfoSelectPopupTemplate();
  RegisterItemDetailPopupTemplate();
  RegisterImageViewerPopupTemplate();
  RegisterCharacterSortMenuPopupTemplate();
  RegisterScrollCustomPopupTemplate();
  RegisterTextInputPopupTemplate();
  RegisterItemCommonConfirmPopupTemplate();
  RegisterConsumptionPopupTemplate();
}

}  // namespace Ludra
