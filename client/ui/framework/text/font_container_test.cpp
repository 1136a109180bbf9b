#include <gtest/gtest.h>

#include <algorithm>

#include "client/resources/manager/font_asset_container.h"
#include "client/ui/framework/testing/image_test_fixture.h"
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "engine/ui/ui_test_util.h"

using namespace Zel::ResourceControl;
using Zel::UI::testing::ImageWorld;

namespace {

std::vector<uint8_t> FontBundle(const std::string& entryJson) {
  BundleBuilder b;
  BundleAssetRecord rec;
  rec.name = "font_jp";
  rec.type = "font_container";
  b.AddAsset(rec, std::vector<uint8_t>(entryJson.begin(), entryJson.end()));
  return b.Build(Zel::ResourceControl::testing::TestBundleKey());
}

Zel_FontAssetContainer* Load(ImageWorld& world, const std::string& key) {
  auto res = std::make_shared<Zel_FontAsset>(key, "font_jp");
  bool answered = false;
  Zel_FontAssetContainer* got = nullptr;
  Zel_ResourceManager::Instance()->LoadAsset<Zel_FontAssetContainer>(res, engine::GameObject::Create("Owner"),
                                                                     [&](Zel_FontAssetContainer* c) {
                                                                       answered = true;
                                                                       got = c;
                                                                     });
  EXPECT_TRUE(world.Until([&] { return answered; }));
  return got;
}

TEST(FontContainerBundleTest, FontAndPresetsComeFromTheBundle) {
  ImageWorld world;
  world.Tick();
  FontContainerRecord r;
  r.fontName = "NotoSansJP SDF";
  r.pointSize = 42;
  r.fontMaterial.name = "NotoSansJP SDF Material";
  FontMaterialRecord outline;
  outline.name = "NotoSansJP SDF Outline";
  outline.floats = {{"_OutlineWidth", 0.25f}};
  outline.colors = {{"_OutlineColor", {1, 0, 0, 1}}};
  r.materials = {outline};
  world.logic->Publish("font/jp", FontBundle(engine::json::ToJson(r)));
  Zel_FontAssetContainer* c = Load(world, "font/jp");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->fontAsset, nullptr);
  EXPECT_EQ(c->fontAsset->name(), "NotoSansJP SDF");
  EXPECT_EQ(c->fontAsset->pointSize, 42);
  EXPECT_EQ(c->fontAsset->material->name(), "NotoSansJP SDF Material");
  EXPECT_EQ(c->fontAsset->material->shader()->name(), "TextMeshPro/Distance Field");
  ASSERT_EQ(c->materials.size(), 1u);
  EXPECT_EQ(c->materials[0]->name(), "NotoSansJP SDF Outline");
  EXPECT_FLOAT_EQ(c->materials[0]->GetFloat("_OutlineWidth"), 0.25f);
  EXPECT_FLOAT_EQ(c->materials[0]->GetColor("_OutlineColor").r, 1);

  // A malformed entry loads nothing and says why.
  world.logic->Publish("font/bad", FontBundle("{\"materials\": 3}"));
  EXPECT_EQ(Load(world, "font/bad"), nullptr);
  EXPECT_TRUE(world.LogContains("[AssetBundle] font container font_jp is not readable"));
}

}  // namespace

namespace {

std::string FontJson() {
  FontContainerRecord r;
  r.fontName = "NotoSansJP SDF";
  r.fontMaterial.name = "NotoSansJP SDF Material";
  FontMaterialRecord outline;
  outline.name = "NotoSansJP SDF Outline";
  r.materials = {outline};
  return engine::json::ToJson(r);
}

Zel::UI::Text::Zel_TextMeshProText* MakeText(const std::string& key, int32_t preset = 0) {
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* g = engine::testing::MakeRect("Text", canvas->transform(), {}, {600, 100});
  auto* t = g->AddComponent<Zel::UI::Text::Zel_TextMeshProText>();
  t->SetFontAssetReference(std::make_shared<Zel_FontAsset>(key, "font_jp"));
  t->SetMaterialPresetIndex(preset);
  return t;
}

TEST(Zel_TextMeshProTextTest, TextsSetBeforeTheContainerShowAfterIt) {
  ImageWorld world;
  world.Tick();
  world.logic->Publish("font/jp", FontBundle(FontJson()));
  auto* plain = MakeText("font/jp", 1);
  auto* formatted = MakeText("font/jp");
  plain->SetText("こんにちは");
  formatted->SetText("{0} / {1}", 3, 12.5f);
  EXPECT_EQ(plain->text(), "");
  EXPECT_TRUE(plain->IsPreviousSetText());
  EXPECT_EQ(plain->font(), nullptr);
  ASSERT_TRUE(world.Until([&] { return plain->FontAssetContainer() && formatted->FontAssetContainer(); }));
  EXPECT_EQ(plain->text(), "こんにちは");
  EXPECT_EQ(formatted->text(), "3 / 12.5");
  EXPECT_EQ(plain->font()->name(), "NotoSansJP SDF");
  EXPECT_EQ(plain->fontSharedMaterial()->name(), "NotoSansJP SDF Outline");
  EXPECT_EQ(formatted->fontSharedMaterial()->name(), "NotoSansJP SDF Material");

  // Setting the font changes nothing; a preset beyond the list gives the fallback material.
  plain->SetFont(engine::FontAsset::Create("Other"));
  EXPECT_EQ(plain->font()->name(), "NotoSansJP SDF");
  plain->SetMaterialPresetIndex(5);
  EXPECT_EQ(plain->fontSharedMaterial(), Zel::UI::Text::Zel_TextMeshProTextBase::CacheEmptyMaterial());
  // Picking a preset by its material's name.
  plain->SetFontSharedMaterial(plain->GetFontMaterialByIndex(0));
  EXPECT_EQ(plain->MaterialPresetIndex(), 0);
  EXPECT_TRUE(plain->IsSetted());
}

}  // namespace

#include "client/core/log/localization.h"
#include "client/ui/framework/scroll/soft_clip_material.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"

namespace {

using Ludra::LudraTextMeshProText;

LudraTextMeshProText* MakeGameText(engine::Transform* parent, const std::string& key) {
  engine::GameObject* g = engine::testing::MakeRect("Text", parent, {}, {600, 100});
  auto* t = g->AddComponent<LudraTextMeshProText>();
  t->SetFontAssetReference(std::make_shared<Zel_FontAsset>(key, "font_jp"));
  return t;
}

TEST(LudraTextMeshProTextTest, LocalisedTextsOutlineColourAndMaterialChangesByName) {
  ImageWorld world;
  world.Tick();
  Ludra::Localization::LoadTable("Japanese", "Key,Japanese\nTitle,タイトル\n");
  world.logic->Publish("font/jp", FontBundle(FontJson()));
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  LudraTextMeshProText* t = MakeGameText(canvas->transform(), "font/jp");
  t->SetLocalizationKey("", true);
  EXPECT_FALSE(t->IsSetted());
  t->SetLocalizationKey("Title", false);
  t->ChangeMaterial("NotoSansJP SDF Outline");  // waits for the container
  EXPECT_TRUE(t->IsChangeingMaterial());
  ASSERT_TRUE(world.Until([&] { return !t->IsChangeingMaterial(); }));
  EXPECT_EQ(t->text(), "タイトル");
  EXPECT_EQ(t->MaterialPresetIndex(), 1);
  EXPECT_EQ(t->material()->name(), "NotoSansJP SDF Outline");

  // A text set by code stays unless forced.
  t->SetText("自由");
  t->SetLocalizationKey("Title", false);
  EXPECT_EQ(t->text(), "自由");
  t->SetLocalizationKey("Title", true);
  EXPECT_EQ(t->text(), "タイトル");

  // The outline colour is this text's own: the preset is not touched.
  t->SetOutlineColor({0, 0, 1, 1});
  EXPECT_FLOAT_EQ(t->OutlineColor().b, 1);
  EXPECT_EQ(t->material(), t->FontMaterial());
  EXPECT_FALSE(t->GetFontMaterialByIndex(1)->HasProperty("_OutlineColor"));

  // An unknown name is logged and skipped; the preset stays.
  t->ChangeMaterial("Shadow");
  ASSERT_TRUE(world.Until([&] { return !t->IsChangeingMaterial(); }));
  EXPECT_TRUE(world.LogContains("Shadowの名前のフォントマテリアルは存在しません"));
  EXPECT_EQ(t->MaterialPresetIndex(), 1);
  // An inactive text starts no change.
  t->SetActive(false);
  t->ChangeMaterial(t->GetFontMaterialByIndex(0));
  EXPECT_FALSE(t->IsChangeingMaterial());
}

TEST(LudraTextMeshProTextTest, ALayoutTextWithSizeTagsWaitsForTheContainer) {
  ImageWorld world;
  world.Tick();
  world.logic->Publish("font/jp", FontBundle(FontJson()));
  engine::Templates::Register("SizedText", [] {
    engine::GameObject* g = engine::GameObject::CreateUI("SizedText");
    auto* t = g->AddComponent<LudraTextMeshProText>();
    t->engine::RichText::SetText("<size=50%>小</size>");
    t->SetFontAssetReference(std::make_shared<Zel_FontAsset>("font/jp", "font_jp"));
    return g;
  });
  auto* t = engine::InstantiateTemplate("SizedText")->GetComponent<LudraTextMeshProText>();
  EXPECT_EQ(t->text(), "");
  ASSERT_TRUE(world.Until([&] { return t->FontAssetContainer() != nullptr; }));
  EXPECT_EQ(t->text(), "<size=50%>小</size>");
}

// The soft clip of a text in a list cell: it waits for the font container and for a material
// change under way, then draws with a soft-clip copy of the material it ended with, shared by
// every text of that material in the list.
TEST(LudraTextMeshProTextTest, ASoftClippedTextWaitsForItsMaterialChangeAndSharesTheClipCopy) {
  using Ludra::ScrollView::SoftClipMaterialUtility;
  ImageWorld world;
  world.Tick();
  world.logic->Publish("font/jp", FontBundle(FontJson()));
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* cell = engine::testing::MakeRect("Cell", canvas->transform(), {}, {600, 200});
  auto* common = cell->AddComponent<Ludra::ScrollView::LudraScrollViewCellCommon>();
  common->_canvas = cell->AddComponent<engine::Canvas>();
  LudraTextMeshProText* a = MakeGameText(cell->transform(), "font/jp");
  LudraTextMeshProText* b = MakeGameText(cell->transform(), "font/jp");
  a->SetText("一");
  b->SetText("二");
  a->ChangeMaterial("NotoSansJP SDF Outline");
  b->ChangeMaterial("NotoSansJP SDF Outline");
  auto dic = std::make_shared<Ludra::ScrollView::SoftClipMaterialDictionary>();
  Ludra::ScrollView::SoftClipData data{0.01f, 0.02f, 0, 0, 0.1f, 0.9f, 0, 1, Ludra::ScrollView::SoftClipDirection::Vertical};
  common->OnSetupSoftClip(dic, data);
  ASSERT_TRUE(world.Until([&] { return a->FontAssetContainer() != nullptr; }));
  EXPECT_TRUE(dic->empty());  // the change is still under way
  ASSERT_TRUE(world.Until([&] { return common->RunningMaterialChanges() == 0; }));
  ASSERT_EQ(dic->size(), 1u);
  std::shared_ptr<engine::Material> clip = dic->begin()->second;
  EXPECT_EQ(a->material(), clip);
  EXPECT_EQ(b->material(), clip);
  EXPECT_EQ(clip->shader()->name(), SoftClipMaterialUtility::TextShaderName);
  EXPECT_NE(clip->name().find("NotoSansJP SDF Outline"), std::string::npos);
  EXPECT_FLOAT_EQ(clip->GetFloat(SoftClipMaterialUtility::ClipTop), 0.9f);
  EXPECT_FLOAT_EQ(clip->GetFloat(SoftClipMaterialUtility::SoftnessBottom), 0.02f);
  EXPECT_EQ(a->MaterialPresetIndex(), 1);
  EXPECT_EQ(a->text(), "一");

  // A refill finds the copy in the dictionary and makes no other.
  common->OnSetupSoftClip(dic, data);
  ASSERT_TRUE(world.Until([&] { return common->RunningMaterialChanges() == 0; }));
  EXPECT_EQ(dic->size(), 1u);
  EXPECT_EQ(a->material(), clip);
}

}  // namespace

namespace {

using Ludra::LudraTextMeshProText;
using Zel::UI::Text::Zel_TextMeshProTextBase;

// A text as the templates built in code make it: no font reference of its own.
LudraTextMeshProText* MakeBareText(engine::Transform* parent, const std::string& name) {
  return engine::testing::MakeRect(name, parent, {}, {600, 100})->AddComponent<LudraTextMeshProText>();
}

TEST(TextFontsTest, ATextWithoutAReferenceTakesTheDefaultContainerAndACopyLoadsItsOwn) {
  ImageWorld world;
  world.Tick();
  world.logic->Publish("font/font_jp", FontBundle(FontJson()));
  Zel_TextMeshProTextBase::InstallTextFonts("font/font_jp");
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  LudraTextMeshProText* t = MakeBareText(canvas->transform(), "Name");
  t->SetText("名前");
  EXPECT_EQ(t->text(), "");  // held back until the container arrives
  ASSERT_TRUE(world.Until([&] { return t->FontAssetContainer() != nullptr; }));
  EXPECT_EQ(t->text(), "名前");
  EXPECT_EQ(t->FontAsset()->AssetKey(), "font/font_jp");
  EXPECT_EQ(t->font()->name(), "NotoSansJP SDF");

  // A copy of a text still waiting shows its text once its own font arrives, with its original gone.
  LudraTextMeshProText* waiting = MakeBareText(canvas->transform(), "Waiting");
  waiting->SetText("元");
  auto* c = engine::Instantiate(waiting->gameObject(), canvas->transform())->GetComponent<LudraTextMeshProText>();
  engine::Object::DestroyImmediate(waiting->gameObject());
  ASSERT_TRUE(world.Until([&] { return c->FontAssetContainer() != nullptr; }));
  EXPECT_EQ(c->text(), "元");
  // A copy of a text with a reference of its own holds its own reference of the same container.
  LudraTextMeshProText* own = MakeGameText(canvas->transform(), "font/font_jp");
  auto* ownCopy = engine::Instantiate(own->gameObject(), canvas->transform())->GetComponent<LudraTextMeshProText>();
  ASSERT_NE(ownCopy->FontAsset(), nullptr);
  EXPECT_NE(ownCopy->FontAsset(), own->FontAsset());
  EXPECT_EQ(ownCopy->FontAsset()->AssetKey(), "font/font_jp");
  for (int i = 0; i < Zel_TextMeshProTextBase::kFontWaitFrames + 5; ++i) world.Tick();
  EXPECT_FALSE(world.LogContains("Text: no font"));
}

// A template built in code sets its texts before any font exists: the template itself never
// shows or starts, so only its copies wait for the font, and they show their text once it comes.
TEST(TextFontsTest, ATemplatesOwnTextIsNoBlankTextItsCopyShowsIt) {
  ImageWorld world;
  world.Tick();
  world.logic->Publish("font/font_jp", FontBundle(FontJson()));
  Zel_TextMeshProTextBase::InstallTextFonts("font/font_jp");
  engine::Templates::Register("FontWatchTemplate", [] {
    engine::GameObject* root = engine::GameObject::CreateUI("FontWatchTemplate");
    MakeBareText(root->transform(), "Label")->SetText("見出し");
    return root;
  });
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* copy = engine::InstantiateTemplate("FontWatchTemplate", canvas->transform());
  auto* label = copy->GetComponentInChildren<LudraTextMeshProText>();
  ASSERT_NE(label, nullptr);
  for (int i = 0; i < 2 * Zel_TextMeshProTextBase::kFontWaitFrames; ++i) world.Tick();
  EXPECT_EQ(label->text(), "見出し");
  EXPECT_FALSE(world.LogContains("Text: no font")) << "the template's own text is not on show";
  engine::Templates::Unregister("FontWatchTemplate");
}

// A text left without its font is an error naming its object path once it has been on show for
// the frames allowed, once; hidden frames do not count, and a text that gets its font is no error.
TEST(TextFontsTest, ATextStillWaitingForItsFontAfterItsFramesIsAnErrorNamingItsPath) {
  ImageWorld world;
  world.Tick();
  Zel_TextMeshProTextBase::InstallTextFonts("");  // nothing gives the texts a font
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* popup = engine::testing::MakeRect("Popup", canvas->transform(), {}, {600, 400});
  LudraTextMeshProText* shown = MakeBareText(popup->transform(), "Label");
  shown->SetText("見えない");
  LudraTextMeshProText* hidden = MakeBareText(canvas->transform(), "Hidden");
  hidden->SetText("隠れた");
  hidden->gameObject()->SetActive(false);
  const std::string error = "Text: no font for \"Canvas/Popup/Label\" (no font container named); its text stays blank";
  for (int i = 1; i < Zel_TextMeshProTextBase::kFontWaitFrames; ++i) world.Tick();
  EXPECT_FALSE(world.LogContains("Text: no font"));
  world.Tick();
  world.Tick();
  EXPECT_TRUE(world.LogContains(error));
  EXPECT_FALSE(world.LogContains("Canvas/Hidden"));
  for (int i = 0; i < 2 * Zel_TextMeshProTextBase::kFontWaitFrames; ++i) world.Tick();
  EXPECT_EQ(std::count_if(world.logs().begin(), world.logs().end(),
                          [&](const engine::TestWorld::LogEntry& e) { return e.text.find(error) != std::string::npos; }),
            1);  // once per path
  hidden->gameObject()->SetActive(true);
  for (int i = 0; i < Zel_TextMeshProTextBase::kFontWaitFrames + 1; ++i) world.Tick();
  EXPECT_TRUE(world.LogContains("Text: no font for \"Canvas/Hidden\""));
}

}  // namespace
