// Template documents packed by the bundle tool: registered as factories when their bundle loads
// them, built afresh per instance with assets of the same bundle, gone when the bundle unloads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "engine/anim/animation_clip.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"
#include "engine/template_document.h"
#include "engine/test_world.h"

namespace Zel::ResourceControl {
namespace {

using testing::Bytes;
using testing::WriteAll;

// An area's component naming other assets of the bundle.
class EffectSlot : public engine::MonoBehaviour {
 public:
  // Filled from the name "walk", which the bundle tool takes from anim/walk.anim, so it shows a
  // reference resolved inside one bundle.
  std::shared_ptr<engine::AnimationClip> clip;
  // Given the name "nowhere", which no file of the bundle has; it must stay null without failing
  // the whole template.
  std::shared_ptr<engine::AnimationClip> missing;
  // Holds only the path of the other template; nothing is built until a caller instantiates that
  // path.
  engine::TemplateRef effect;
  // The record's names are the keys under "fields" in kHero, so renaming a member here means
  // changing the document too.
  ENGINE_RECORD(EffectSlot, clip, missing, effect)
};

// One document covers each kind of reference: a clip that exists, one that does not, another
// template, and a material written inline. The white _Color is the value the material check
// further down relies on.
constexpr const char* kHero = R"({"format":"ludra-template","version":1,"root":{"name":"Hero",
  "components":[{"type":"EffectSlot","fields":{"clip":"walk","missing":"nowhere","effect":"spark"}},
                {"type":"MeshRenderer","fields":{"mesh":"hero","materials":[{"name":"skin","colors":{"_Color":{"r":1,"g":1,"b":1,"a":1}}}]}}],
  "children":[{"name":"Head"}]}})";
// The smallest usable template, a root with a name only; it is reached through the hero's effect
// reference.
constexpr const char* kSpark = R"({"format":"ludra-template","version":1,"root":{"name":"Spark"}})";
constexpr const char* kWalk = R"({"name":"walk","length":1,"curves":[]})";
// Valid JSON of the right format and version, so the load fails at the component type, which is
// never registered, and not at parsing.
constexpr const char* kBroken = R"({"format":"ludra-template","version":1,"root":{"components":[{"type":"NoSuchType"}]}})";

// Returns what the command writes to standard output, read in pieces of up to 4096 bytes. The exit
// status is dropped and a failed popen gives an empty string, so a failure shows up later, when
// the manifest does not parse.
std::string OutputOf(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

TEST(EngineTemplateBundles, PackedDocumentsInstantiateApartAndGoWithTheirBundle) {
  engine::TestWorld world;
  // The document names its component by this string, so the type must be registered before the
  // hero is loaded.
  engine::ComponentTypes::Register<EffectSlot>("EffectSlot");
  std::string src = world.dataDir() + "/content";
  WriteAll(src + "/chara/hero.template", Bytes(kHero));
  WriteAll(src + "/fx/spark.template", Bytes(kSpark));
  WriteAll(src + "/anim/walk.anim", Bytes(kWalk));
  WriteAll(src + "/broken.template", Bytes(kBroken));
  std::string out = world.dataDir() + "/out/chara.bundle";
  std::string listed = OutputOf(std::string(LUDRA_BUNDLE_TOOL) + " " + src + " " + out + " --list");
  // The first line of the tool's listing is the manifest; the rest is cut off before parsing.
  auto manifest = BundleManifest::Parse(listed.substr(0, listed.find('\n')));
  ASSERT_TRUE(manifest) << listed;
  const BundleAssetRecord* listedHero = manifest->Find("hero");
  ASSERT_TRUE(listedHero);
  EXPECT_EQ(listedHero->type, "template");
  // The asset's name is the bare file stem, while its entry keeps the folder below the source
  // root.
  EXPECT_EQ(listedHero->entry, "assets/chara/hero.template");

  // The packed file is encoded, so it is decoded with the bundle key before the bundle is opened
  // from memory.
  auto plain = BundleCodec::Decode(testing::ReadAll(out), Ludra::LudraResourceSettings::BundleKey());
  ASSERT_TRUE(plain);
  auto bundle = AssetBundle::LoadFromMemoryAsync(*plain)->assetBundle;
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(engine::Templates::Has("hero")) << "registered when the bundle loads the record";

  auto req = bundle->LoadAssetAsync("hero", &IsAssetOfType<engine::GameObject>);
  ASSERT_TRUE(req->asset);
  // Held as a Ref so that its end can be observed after the unload below.
  engine::Ref<engine::GameObject> asset(dynamic_cast<engine::GameObject*>(req->asset.get()));
  EXPECT_TRUE(asset->isTemplateAsset());
  EXPECT_EQ(asset->name(), "Hero");

  // Two ways to an instance, by registered name and from the loaded asset; both must give separate
  // objects.
  engine::GameObject* a = engine::InstantiateTemplate("hero");
  engine::GameObject* b = engine::Instantiate(asset.get());
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->transform()->Find("Head"));
  auto* slot = a->GetComponent<EffectSlot>();
  ASSERT_TRUE(slot);
  ASSERT_TRUE(slot->clip);
  EXPECT_EQ(slot->clip->name(), "walk") << "a clip of the same bundle";
  EXPECT_FALSE(slot->missing);
  EXPECT_EQ(slot->effect.path, "spark");
  engine::Ref<engine::GameObject> spark(engine::InstantiateTemplate(slot->effect.path));
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->name(), "Spark");
  auto matA = a->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  auto matB = b->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  ASSERT_TRUE(matA && matB);
  EXPECT_NE(matA, matB);
  // Red goes to the first instance only; the second must still read the white that the document
  // gave it.
  matA->SetColor(engine::Color{1, 0, 0, 1});
  EXPECT_EQ(matB->color(), engine::Color::white()) << "a write to one instance's shared material stays there";

  // Clears earlier lines so that the count below covers the broken template alone.
  world.ClearLogs();
  EXPECT_FALSE(bundle->LoadAssetAsync("broken", &IsAssetOfType<engine::GameObject>)->asset);
  // The second request must fail from the remembered result; parsing again would log a second
  // error and make the count 2.
  EXPECT_FALSE(bundle->LoadAssetAsync("broken", &IsAssetOfType<engine::GameObject>)->asset);
  int errors = 0;
  for (const auto& l : world.logs()) errors += l.type == engine::LogType::Error;
  EXPECT_EQ(errors, 1) << "parsed once, one line";
  EXPECT_TRUE(world.LogContains("unknown component type 'NoSuchType'"));

  // False leaves loaded objects alone, yet the factories and the template asset must still go.
  bundle->Unload(false);
  EXPECT_FALSE(engine::Templates::Has("hero"));
  EXPECT_FALSE(engine::Templates::Has("spark"));
  EXPECT_FALSE(asset) << "the template asset goes with its factory";
  // Neither way of reaching the template may answer once its factory is gone.
  EXPECT_FALSE(engine::Resources::LoadTemplate("hero"));
  EXPECT_FALSE(engine::InstantiateTemplate("hero"));
  EXPECT_TRUE(engine::IsAlive(a)) << "instances are scene objects and stay";
}

}  // namespace
}  // namespace Zel::ResourceControl
