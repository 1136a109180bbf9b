// The "MyPageScreen" template: the screen object with its presenter, view and director, the
// home UI on a canvas of its own, the home 3D camera and the roots of the characters and the
// background.
#include "client/characters3d/character/character3d_out_game.h"
#include "client/core/device/canvas_screen_fit.h"
#include "client/features/home/my_page_friendship.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Ludra {
namespace {

engine::GameObject* HomeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  return g;
}

engine::Button* HomeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                           engine::Image** image = nullptr) {
  engine::GameObject* g = HomeRect(name, parent, pos, size);
  auto* img = g->AddComponent<engine::Image>();
  if (image) *image = img;
  auto* b = g->AddComponent<engine::Button>();
  b->SetTargetGraphic(img);
  return b;
}

// The banners: a looping slide view of one page shown at a time, each page an image with its end
// date over a background strip, the whole page a button.
MyPageBannerSlideView* BuildBannerSlideView(engine::Transform* parent) {
  using Page = MyPageBannerSlideViewContents;
  engine::GameObject* root = HomeRect("BannerSlideView", parent, {0, 0}, {Page::kBannerWidth, Page::kBannerHeight});
  // One page shows at a time: the pages beside it, laid out for the slide, are clipped away.
  root->AddComponent<engine::RectMask2D>();
  engine::GameObject* strip = HomeRect("Strip", root->transform(), {0, 0}, {Page::kBannerWidth, Page::kBannerHeight});
  engine::GameObject* page = HomeRect("Banner", strip->transform(), {0, 0}, {Page::kBannerWidth, Page::kBannerHeight});
  auto* contents = page->AddComponent<Page>();
  engine::Image* image = nullptr;
  contents->_button = HomeButton("BannerImage", page->transform(), {0, 0}, {Page::kBannerWidth, Page::kBannerHeight}, &image);
  contents->_bannerImage = image;
  contents->_endDateBg = HomeRect("EndDateBg", page->transform(), {0, Page::kEndDateY}, {Page::kBannerWidth, 24});
  // The end date lies over the banner: a tap on it is the banner's.
  contents->_endDateBg->AddComponent<engine::Image>()->SetRaycastTarget(false);
  engine::GameObject* date = HomeRect("EndDateText", page->transform(), {0, Page::kEndDateY}, {Page::kBannerWidth, 24});
  contents->_endDateText = date->AddComponent<engine::Text>();
  contents->_endDateText->SetRaycastTarget(false);
  // The view wakes once its references are set: it checks its strip in Awake.
  root->SetActive(false);
  auto* view = root->AddComponent<MyPageBannerSlideView>();
  view->contentsParent = strip->rectTransform();
  view->contentsResource = contents;
  view->drawContentsNum = 1;
  view->isSlideRoop = true;
  root->SetActive(true);
  return view;
}

engine::GameObject* BuildMyPageScreen() {
  auto* root = engine::GameObject::Create(std::string(ScreenNameText(ScreenName::MyPageScreen)));
  auto* presenter = root->AddComponent<MyPageScreenPresenter>();
  auto* view = root->AddComponent<MyPageScreenView>();
  auto* director = root->AddComponent<MyPageDirector>();
  presenter->_view = view;
  presenter->_homeView = view;
  presenter->_myPageDirector = director;

  // The 3D scene: its camera, and the roots the characters and the background are made under.
  auto* cameraObj = engine::GameObject::Create("Camera3d", root->transform());
  auto* camera = cameraObj->AddComponent<engine::Camera>();
  camera->orthographic = false;
  camera->cullingMask = (1 << MyPageScreenView::kCharacterLayer) | (1 << MyPageScreenView::kBackgroundLayer);
  cameraObj->transform()->SetLocalPosition({0, 1.2f, 0});
  cameraObj->transform()->SetLocalEulerAngles({0, 180, 0});
  view->Camera3d = camera;
  view->Cameras.emplace_back(camera);
  director->CharacterCamera = camera;
  view->Character3dInstantiateRoot = engine::GameObject::Create("Character3dInstantiateRoot", root->transform())->transform();
  view->BackGround3dInstantiateRoot = engine::GameObject::Create("BackGround3dInstantiateRoot", root->transform())->transform();

  auto* bg = engine::GameObject::Create("MyPage3dBackground", view->BackGround3dInstantiateRoot.get());
  presenter->_myPage3dBackgroundPresenter = bg->AddComponent<MyPage3dBackgroundPresenter>();
  auto* bgView = engine::GameObject::Create("MyPage3dBackgroundView", bg->transform())->AddComponent<MyPage3dBackgroundView>();
  for (int i = 1; i <= MyPage3dBackgroundPresenter::BackgroundMeshCount; ++i)
    bgView->_bgMaterialList.push_back(
        engine::Material::Create(engine::Shader::Register("Ludra/MyPage/Background"), "mypage_bg_" + std::to_string(i)));
  presenter->_myPage3dBackgroundPresenter->View = bgView;
  auto* cast = engine::GameObject::Create("MyPage3dCharacterGenerate", view->Character3dInstantiateRoot.get());
  auto* generator = cast->AddComponent<MyPage3dCharacterGeneratePresenter>();
  generator->_view = cast->AddComponent<MyPage3dCharacterGenerateView>();
  generator->_myPageDirector = director;
  generator->_myPageMerchantCharacterPresenter =
      engine::GameObject::Create("MyPageMerchant", cast->transform())->AddComponent<MyPageMerchantCharacterPresenter>();
  presenter->_myPage3dCharacterGeneratePresenter = generator;
  // The out-game 3D character every home character copies; the template itself stays hidden.
  auto* character3d = engine::GameObject::Create("Character3dTemplate", cast->transform());
  auto* character3dPresenter = character3d->AddComponent<Character3dOutGameWorldPresenter>();
  character3dPresenter->_view = character3d->AddComponent<Character3dOutGameWorldView>();
  character3d->SetActive(false);
  generator->_character3dTemplate = character3dPresenter;
  // The drop items lie in front of the camera, between it and the characters.
  auto* drops = engine::GameObject::Create("MyPageDropItemGenerate", view->Character3dInstantiateRoot.get());
  drops->transform()->SetLocalPosition({-1.7f, 0.9f, -3.5f});
  presenter->_myPageDropItemGeneratePresenter = drops->AddComponent<MyPageDropItemGeneratePresenter>();
  presenter->_myPageDropItemGeneratePresenter->_view = drops->AddComponent<MyPageDropItemGenerateView>();

  // The home UI.
  auto* ui = engine::GameObject::CreateUI("MyPageUi", root->transform());
  auto* canvas = ui->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  ui->AddComponent<engine::GraphicRaycaster>();
  CanvasScreenFit::Add(ui);
  ui->rectTransform()->SetSizeDelta({1920, 1080});
  view->UiRootCanvasGroup = ui->AddComponent<engine::CanvasGroup>();
  // The whole screen takes drags for the camera, on a canvas of its own sorted behind every
  // other one (the header's and footer's buttons share the home UI's order).
  auto* dragArea = HomeRect("CameraDragArea", ui->transform(), {0, 0}, {1920, 1080});
  auto* dragCanvas = dragArea->AddComponent<engine::Canvas>();
  dragCanvas->SetOverrideSorting(true);
  dragCanvas->SetSortingOrder(-1);
  dragArea->AddComponent<engine::GraphicRaycaster>();
  dragArea->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  auto* controller = root->AddComponent<MyPageCameraController>();
  controller->_3DCamera = camera;
  controller->_dragImageDetector = dragArea->AddComponent<DragImageDetector>();
  controller->_myPageScreenPresenter = presenter;
  presenter->_myPageCameraController = controller;
  view->BannerUiRoot = HomeRect("BannerUiRoot", ui->transform(), {-700, 250}, {420, 180})->rectTransform();
  presenter->_bannerSlideView = BuildBannerSlideView(view->BannerUiRoot.get());
  view->LeftArrowButton = HomeButton("LeftArrowButton", ui->transform(), {-880, 0}, {100, 140});
  view->RightArrowButton = HomeButton("RightArrowButton", ui->transform(), {880, 0}, {100, 140});
  engine::Image* treeImage = nullptr;
  view->TutorialTreeButton = HomeButton("TutorialTreeButton", ui->transform(), {600, 200}, {160, 160}, &treeImage);
  view->tutorialTreeButtonImage = treeImage;
  view->VipAppealButton = HomeButton("VipAppealButton", ui->transform(), {-800, -250}, {200, 120});
  // The drop items' floating texts, over the home UI's canvas.
  auto* dropTexts = presenter->_myPageDropItemGeneratePresenter->_view.get();
  dropTexts->_textRoot = HomeRect("DropItemTextRoot", ui->transform(), {0, 0}, {1920, 1080})->rectTransform();
  dropTexts->_canvasRect = ui->rectTransform();
  dropTexts->_camera = camera;
  return root;
}

}  // namespace

void RegisterMyPageScreenTemplate() {
  RegisterMyPageSceneTemplates();
  RegisterMyPageFriendshipTemplates();
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::MyPageScreen)), BuildMyPageScreen);
}

}  // namespace Ludra
