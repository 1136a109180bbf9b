// Templates described by data: the tree a document builds, references inside it, assets named by
// it, one tree (and one set of materials) per instance, and documents refused as a whole.
#include "engine/template_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/texture.h"

namespace engine {
namespace {

// An area's behaviour, registered by name with its own field list.
class Banner : public MonoBehaviour {
 public:
  int32_t count = 0;
  std::string label;
  // target and anchors hold node paths inside the document's own tree, while effect names an asset
  // that goes through the resolver, so this one component covers both ways a field can refer to
  // something.
  Ref<GameObject> target;
  TemplateRef effect;
  std::vector<Ref<Transform>> anchors;
  ENGINE_RECORD(Banner, count, label, target, effect, anchors)
};

// The root's Banner names Body/Hips, a node written later in the text, so a reference has to be
// settled against the whole tree and not against what has been read so far. Hips is also inactive,
// which must not hide it from a path. localBounds.center gives y alone, and the test expects the
// axes left out to read as 0.
constexpr const char* kDocument = R"({"format":"ludra-template","version":1,"root":{
  "name":"Hero","layer":8,
  "components":[{"type":"Banner","fields":{"count":3,"label":"hi","target":"Body/Hips","effect":"spark",
                                           "anchors":["","Body"]}}],
  "children":[
    {"name":"Body","position":{"x":1,"y":2,"z":3},"rotation":{"y":90},"scale":{"x":2,"y":2,"z":2},
     "components":[{"type":"SkinnedMeshRenderer","fields":{"mesh":"hero_body",
        "localBounds":{"center":{"y":1},"extents":{"x":0.5,"y":1,"z":0.5}},"rootBone":"Body/Hips",
        "bones":["Body/Hips"],"materials":[{"name":"skin","shader":"Unlit/Texture",
          "colors":{"_Color":{"r":1,"g":0.5,"b":0.25,"a":1}},"textures":{"_MainTex":"hero_tex","_Mask":"gone"}}]}}],
     "children":[{"name":"Hips","active":false,"components":[{"type":"BoxCollider","fields":{"size":{"x":2,"y":1,"z":1},"isTrigger":true}}]}]},
    {"name":"Weapon","components":[{"type":"MeshRenderer","fields":{"mesh":"sword",
        "bounds":{"extents":{"x":0.1,"y":1,"z":0.1}},"sortingOrder":4,"materials":[{"name":"steel"}]}}]}]}})";

class EngineTemplateDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the first Parse: component types are looked up while parsing, and an
    // unknown one refuses the document.
    ComponentTypes::Register<Banner>("Banner");
    texture = Texture2D::Create(2, 2);
  }
  std::shared_ptr<const TemplateDocument> Parse(const std::string& text, std::string* error = nullptr) {
    // The resolver given here writes to asked and reads texture through this, so a document
    // registered by a test must not be built after the fixture has gone.
    return TemplateDocument::Parse(
        text,
        [this](const std::string& name, std::type_index type) -> std::shared_ptr<void> {
          // Noted before the name is looked at, so failed lookups are counted as well as
          // successful ones.
          asked.push_back(name);
          // The conversion to shared_ptr<Texture> comes before the one to shared_ptr<void>. The
          // request is for Texture, so the untyped pointer has to be the address of the Texture
          // base and not of the Texture2D that derives from it.
          if (name == "hero_tex" && type == std::type_index(typeid(Texture))) return std::shared_ptr<Texture>(texture);
          if (name == "spark" && type == std::type_index(typeid(TemplateRef)))
            return std::make_shared<TemplateRef>(TemplateRef{"fx/spark"});
          // Names without an entry, such as "gone", end up here and play the part of an unresolved
          // asset.
          return nullptr;
        },
        error);
  }
  TestWorld world;
  std::shared_ptr<Texture2D> texture;
  std::vector<std::string> asked;
};

TEST_F(EngineTemplateDocument, BuildsItsTreeAndEveryInstanceOwnsItsTreeAndMaterials) {
  std::string error;
  auto doc = Parse(kDocument, &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_TRUE(asked.empty()) << "nothing is resolved before a build";
  TemplateDocument::RegisterFactory("chara/hero", doc);

  // Two instances of one registered document, so that the checks below can tell what is shared
  // from what belongs to one instance.
  GameObject* a = InstantiateTemplate("chara/hero");
  GameObject* b = InstantiateTemplate("chara/hero");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Hero");
  EXPECT_EQ(a->layer(), 8);
  Transform* body = a->transform()->Find("Body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(body->localScale(), (Vector3{2, 2, 2}));
  // Compared with a tolerance because the angle is read back from the stored rotation and may
  // differ from 90 by rounding.
  EXPECT_NEAR(body->localEulerAngles().y, 90, 1e-3);
  GameObject* hips = body->Find("Hips")->gameObject();
  EXPECT_FALSE(hips->activeSelf());
  auto* box = hips->GetComponent<BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, (Vector3{2, 1, 1}));
  EXPECT_EQ(box->center, (Vector3{0, 0, 0})) << "a missing field keeps the component's default";

  auto* skin = body->gameObject()->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(skin && skin->sharedMesh());
  EXPECT_EQ(skin->sharedMesh()->name, "hero_body");
  // The document gives extents (0.5, 1, 0.5), which are half sizes, while this constructor takes
  // the full size, hence (1, 2, 1).
  EXPECT_EQ(skin->localBounds, Bounds(Vector3{0, 1, 0}, Vector3{1, 2, 1}));
  EXPECT_EQ(skin->rootBone.get(), hips->transform()) << "a node path resolves inside its own instance";
  ASSERT_EQ(skin->bones.size(), 1u);
  EXPECT_EQ(skin->bones[0].get(), hips->transform());
  ASSERT_TRUE(skin->sharedMaterial());
  EXPECT_EQ(skin->sharedMaterial()->name(), "skin");
  EXPECT_EQ(skin->sharedMaterial()->color(), (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(skin->sharedMaterial()->mainTexture(), texture);
  EXPECT_EQ(skin->sharedMaterial()->GetTexture("_Mask"), nullptr) << "an unresolved asset stays empty";

  auto* weapon = a->transform()->Find("Weapon")->gameObject();
  auto* mesh = weapon->GetComponent<MeshRenderer>();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->sortingOrder, 4);
  // A material that names no shader has the default one, without the missing shader's warning.
  ASSERT_TRUE(mesh->sharedMaterial() && mesh->sharedMaterial()->shader());
  EXPECT_EQ(mesh->sharedMaterial()->shader()->name(), "Standard");
  EXPECT_FALSE(world.LogContains("Shader \"\" not found"));
  // The document lists just a MeshRenderer on Weapon. Its "mesh" and "bounds" fields are expected
  // on a MeshFilter beside it, which the build has to add.
  auto* filter = weapon->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter && filter->mesh());
  EXPECT_EQ(filter->mesh()->name, "sword");
  EXPECT_EQ(filter->mesh()->bounds.extents, (Vector3{0.1f, 1, 0.1f}));

  auto* banner = a->GetComponent<Banner>();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->count, 3);
  EXPECT_EQ(banner->label, "hi");
  EXPECT_EQ(banner->target.get(), hips);
  EXPECT_EQ(banner->effect.path, "fx/spark");
  ASSERT_EQ(banner->anchors.size(), 2u);
  EXPECT_EQ(banner->anchors[0].get(), a->transform()) << "the empty path is the root";
  EXPECT_EQ(banner->anchors[1].get(), body);

  // The second instance is a tree of its own with materials of its own.
  auto* skin_b = b->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(skin_b->rootBone.get(), b->transform()->Find("Body/Hips"));
  ASSERT_NE(skin_b->sharedMaterial(), skin->sharedMaterial());
  // Changes the first instance's material after both are built; if the two shared state behind
  // different pointers, the second one's colour would turn green as well.
  skin->sharedMaterial()->SetColor(Color{0, 1, 0, 1});
  EXPECT_EQ(skin_b->sharedMaterial()->color(), (Color{1, 0.5f, 0.25f, 1}));

  // The unresolved name was asked for by both builds and logged once.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "gone"), 2);
  // Counted before LoadTemplate below, since a further build asks for the name again. The quotes
  // in the search match the name as the message prints it, and each matching line adds 1.
  int logged = 0;
  for (const auto& l : world.logs()) logged += l.text.find("'gone'") != std::string::npos;
  EXPECT_EQ(logged, 1);

  // The template asset and its instances go through the same factory.
  GameObject* asset = Resources::LoadTemplate("chara/hero");
  ASSERT_TRUE(asset);
  // Instantiating the loaded asset has to give a live object, not another asset, and the material
  // on its Body must differ from the asset's own.
  GameObject* c = Instantiate(asset);
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->isTemplateAsset());
  EXPECT_NE(c->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>()->sharedMaterial(),
            asset->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>()->sharedMaterial());
}

TEST_F(EngineTemplateDocument, BrokenDocumentsAreRefusedNamingThePlace) {
  // Leaves the outer object open: a case appends its root node and one closing brace. The cases
  // without head test the envelope itself, so they spell out the whole document.
  const std::string head = R"({"format":"ludra-template","version":1,"root":)";
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // a part of the error
  } cases[] = {
      {"unknown component type", head + R"({"children":[{"components":[{"type":"Nope"}]}]}})",
       "unknown component type 'Nope' at $.root.children[0].components[0]"},
      {"wrong field type", head + R"({"components":[{"type":"BoxCollider","fields":{"isTrigger":"yes"}}]}})",
       "$.root.components[0].fields.isTrigger"},
      {"wrong type inside a math value", head + R"({"position":{"x":"far"}}})", "$.root.position.x"},
      {"wrong type of an area's field", head + R"({"components":[{"type":"Banner","fields":{"count":"many"}}]}})",
       "$.root.components[0].fields.count"},
      {"node path naming no node", head + R"({"components":[{"type":"Banner","fields":{"target":"Body/Nope"}}]}})",
       "no node at the path 'Body/Nope'"},
      {"node path in a list",
       head + R"({"children":[{"name":"A"}],"components":[{"type":"Banner","fields":{"anchors":["A","B"]}}]}})",
       "$.root.components[0].fields.anchors[1]"},
      {"another format", R"({"format":"ludra-timeline","version":1,"root":{}})", "not a template document"},
      {"another version", R"({"format":"ludra-template","version":2,"root":{}})", "version 2"},
      {"no root", R"({"format":"ludra-template","version":1})", "$.root"},
      {"not JSON", "{", "malformed JSON"},
  };
  // A case passes when Parse returns null and the error contains the expected part. For the list
  // case that part ends in anchors[1]: "A" at index 0 names a real child, so the error has to
  // point at "B" and not at the list as a whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Parse(c.text, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
