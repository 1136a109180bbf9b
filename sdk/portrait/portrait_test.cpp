/*
 * Exercises the portrait runtime in small engine worlds: parameter clamping, opacity products,
 * sorting, bounds, material copies, a clip-driven run and a portrait built from a JSON document.
 * All tests but the last share a fixture whose constructor builds a root with a model and a
 * controller, and two child drawables. Changes go in through the model, the controller or a clip
 * and are read back from the renderers or the model's record. Each test declares its world before
 * it creates an object, and a renderer's opacity is a stored value that follows a part only once
 * the renderer is told.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/anim/animation_playables.h"
#include "engine/anim/animator.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"
#include "engine/template_document.h"
#include "sdk/portrait/portrait.h"

namespace sdk::portrait {
namespace {

// A portrait of two drawables: the face (part PartHead, order 3, half opaque itself) and the
// arm (part PartArm at 0.8, order 1).
struct Portrait {
  // Members are initialised in the order they are declared, so the root must stay above the two
  // components added to it.
  engine::GameObject* root = engine::GameObject::Create("Portrait");
  Model* model = root->AddComponent<Model>();
  RenderController* controller = root->AddComponent<RenderController>();
  // Both renderers are set in the constructor body, because Add needs the root to parent to.
  DrawableRenderer* face = nullptr;
  DrawableRenderer* arm = nullptr;

  Portrait() {
    model->AddParameter("ParamAngleX", -30, 30, 0);
    model->AddParameter("ParamEyeOpen", 0, 1, 1);
    model->AddPart("PartHead");
    // Takes the default opacity of 1, so the face's product depends only on the controller and its
    // own 0.5.
    model->AddPart("PartArm", 0.8f);
    // The face is added before the arm, and the record and the dump list drawables in that
    // hierarchy order: index 0 is D_face, index 1 is D_arm.
    face = Add("D_face", "PartHead", 3, 0.5f, {{-1, -2, 0}, {3, 4, 0}});
    arm = Add("D_arm", "PartArm", 1, 1, {{0, 0, 0}});
  }
  // Puts the drawable's data and its renderer on one child object, since the renderer takes part,
  // order and vertices from the drawable beside it.
  DrawableRenderer* Add(const std::string& id, const std::string& part, int32_t order, float opacity,
                        std::vector<engine::Vector3> vertices) {
    engine::GameObject* go = engine::GameObject::Create(id);
    go->transform()->SetParent(root->transform());
    auto* d = go->AddComponent<Drawable>();
    d->id = id;
    d->partId = part;
    d->renderOrder = order;
    d->opacity = opacity;
    d->vertexPositions = std::move(vertices);
    return go->AddComponent<DrawableRenderer>();
  }
};

TEST(SdkPortraitModel, ParameterValuesStayInTheirRange) {
  engine::TestWorld world;
  Portrait p;
  struct Case {
    std::string property;
    float value;
    bool known;
    float expect;  // ParamAngleX afterwards
  } cases[] = {{"parameter/ParamAngleX", 45, true, 30},
               {"parameter/ParamAngleX", -45, true, -30},
               {"parameter/ParamAngleX", 12.5f, true, 12.5f},
               {"parameter/ParamNone", 5, false, 12.5f},
               {"ParamAngleX", 5, false, 12.5f},
               {"part/PartNone", 5, false, 12.5f}};
  // The rows build on each other: the third leaves 12.5, and the three refused names after it must
  // leave that value alone. A name without its prefix is refused as well as an unknown id.
  for (const auto& c : cases) {
    EXPECT_EQ(p.model->SetAnimatedFloat(c.property, c.value), c.known) << c.property;
    EXPECT_FLOAT_EQ(p.model->FindParameter("ParamAngleX")->value, c.expect) << c.property << " " << c.value;
  }
  // The range is 0 to 1 and the default 2, so the value starts at 1.
  const Parameter& late = p.model->AddParameter("ParamLate", 0, 1, 2);
  EXPECT_FLOAT_EQ(late.value, 1) << "a default outside the range is clamped too";
  p.model->expressions = {"smile"};
  p.model->physicsRig = "hair";
  world.Tick();
  EXPECT_FLOAT_EQ(p.model->FindParameter("ParamEyeOpen")->value, 1) << "expressions and physics move nothing";
}

TEST(SdkPortraitRenderer, ShownOpacityIsControllerTimesPartTimesDrawable) {
  engine::TestWorld world;
  Portrait p;
  struct Case {
    float controller, head, arm;
    float face_shown, arm_shown;
  } cases[] = {{1, 1, 0.8f, 0.5f, 0.8f}, {0.5f, 1, 0.8f, 0.25f, 0.4f}, {0.5f, 0.2f, 0, 0.05f, 0}, {0, 1, 1, 0, 0}};
  // Third row: the face shows 0.5 x 0.2 x 0.5 = 0.05 and the arm 0.5 x 0 x 1 = 0.
  for (const auto& c : cases) {
    p.model->SetPartOpacity("PartHead", c.head);
    p.model->SetPartOpacity("PartArm", c.arm);
    // Comes after the part changes because this call is what tells the renderers. Rows two and
    // three both pass 0.5 and expect different results, so an unchanged value must tell them too.
    p.controller->SetOpacity(c.controller);
    EXPECT_FLOAT_EQ(p.face->opacity(), c.face_shown) << c.controller << " " << c.head;
    EXPECT_FLOAT_EQ(p.arm->opacity(), c.arm_shown) << c.controller << " " << c.arm;
  }
  p.model->SetPartOpacity("PartArm", 1);
  EXPECT_FLOAT_EQ(p.arm->opacity(), 0) << "not worked out again until told";
  p.controller->SetOpacity(1);
  EXPECT_FLOAT_EQ(p.arm->opacity(), 1);
}

TEST(SdkPortraitRenderer, SortingOrderIsTheControllersPlusTheRenderOrder) {
  engine::TestWorld world;
  Portrait p;
  p.controller->SetSortingOrder(100);
  EXPECT_EQ(p.face->sortingOrder, 103);
  EXPECT_EQ(p.arm->sortingOrder, 101);
  // Expects -5 + 3 = -2, so the order is worked out from the drawable's own order again and not
  // added to the earlier 103.
  p.controller->SetSortingOrder(-5);
  EXPECT_EQ(p.face->sortingOrder, -2);
  p.controller->SetSortingLayer("Front");
  EXPECT_EQ(p.face->sortingLayerID, engine::SortingLayer::NameToID("Front"));
  EXPECT_EQ(p.arm->sortingOrder, -4) << "the layer keeps the order";
}

TEST(SdkPortraitRenderer, BoundsComeFromTheVerticesInModelSpace) {
  engine::TestWorld world;
  Portrait p;
  // The face spans -1 to 3 in x and -2 to 4 in y, so its centre is (1, 1) and its size 4 by 6;
  // moving the root by 10 shifts the centre to x = 11 and leaves the size.
  p.root->transform()->SetLocalPosition({10, 0, 0});
  const engine::Bounds b = p.face->bounds();
  EXPECT_FLOAT_EQ(b.center.x, 11);
  EXPECT_FLOAT_EQ(b.center.y, 1);
  EXPECT_FLOAT_EQ(b.size().x, 4);
  EXPECT_FLOAT_EQ(b.size().y, 6);
}

TEST(SdkPortraitRenderer, StandardMaterialsCarryTheStencilAndInstancesTheEngineSuffix) {
  engine::TestWorld world;
  Portrait p;
  p.face->SetSharedMaterial(CreateStandardMaterial("material/character2d/unlit_masked"));
  EXPECT_TRUE(p.face->sharedMaterial()->HasProperty(kStencilRefProperty));
  // Asking for the renderer's own material makes the instanced copy, which is where the suffix
  // comes from.
  auto own = p.face->material();
  EXPECT_EQ(own->name(), "material/character2d/unlit_masked (Instance)");
  EXPECT_EQ(BaseMaterialName(own->name()), "material/character2d/unlit_masked");
  EXPECT_EQ(BaseMaterialName("unlit"), "unlit");
  EXPECT_TRUE(own->HasProperty(kStencilRefProperty)) << "the copy keeps the property";
}

// Motions are plain clips: curves on the root's "parameter/<id>" and "part/<id>".
TEST(SdkPortraitClip, ClipsMoveParametersAndPartsAndTheFrameIsRecorded) {
  engine::TestWorld world;
  Portrait p;
  // The animator sits on the root beside the model, so the curves' empty binding path reaches the
  // model's properties.
  auto* animator = p.root->AddComponent<engine::Animator>();
  auto clip = std::make_shared<engine::AnimationClip>("body_01");
  // Rises by 60 per second and passes the parameter's maximum of 30 at half a second, so the end
  // of the clip tests the clamp.
  clip->SetCurve("", "parameter/ParamAngleX", engine::AnimationCurve::Linear(0, 0, 1, 60));
  clip->SetCurve("", "part/PartArm", engine::AnimationCurve::Constant(0, 1, 0.25f));
  clip->SetLength(1);
  engine::PlayableGraph g = animator->playableGraph();
  g.GetOutput(0).SetSourcePlayable(engine::AnimationClipPlayable::Create(g, clip));
  g.Play();
  p.controller->SetSortingOrder(100);
  world.Ticks(15, 1.0 / 60);  // the clip stands at 0.25 s: 15 degrees
  EXPECT_NEAR(p.model->FindParameter("ParamAngleX")->value, 15, 1e-3);
  EXPECT_FLOAT_EQ(p.model->FindPart("PartArm")->opacity, 0.25f);
  EXPECT_FLOAT_EQ(p.arm->opacity(), 0.25f) << "the renderers are told after the animation pass";
  world.Ticks(45, 1.0 / 60);  // 60 degrees asked for, 30 allowed
  EXPECT_FLOAT_EQ(p.model->FindParameter("ParamAngleX")->value, 30);
  EXPECT_FLOAT_EQ(p.model->FindParameter("ParamEyeOpen")->value, 1) << "what no curve names stays";

  const Model::Record& r = p.model->record();
  // The record must come from the frame just run, not from an earlier one.
  EXPECT_EQ(r.frame, engine::Time::frameCount());
  ASSERT_EQ(r.parameters.size(), 2u);
  EXPECT_FLOAT_EQ(r.parameters[0].second, 30);
  ASSERT_EQ(r.drawables.size(), 2u);
  EXPECT_EQ(r.drawables[1].id, "D_arm");
  EXPECT_EQ(r.drawables[1].sortingOrder, 101);

  std::ostringstream dump;
  engine::DumpUiTree(dump, p.root);
  // The face reads 1 x 1 x 0.5 at 100 + 3 and the arm 1 x 0.25 x 1 at 100 + 1.
  EXPECT_NE(dump.str().find("sdk::portrait::Model(parameters=[ParamAngleX:30 ParamEyeOpen:1] "
                            "drawables=[D_face:0.5@103 D_arm:0.25@101])"),
            std::string::npos)
      << dump.str();
}

}  // namespace
}  // namespace sdk::portrait

namespace sdk::portrait {
namespace {

// The default of 45 lies outside -30 to 30 on purpose of the clamping check, and the text
// "renderOrder":2 is searched for literally by the test below, so it must keep this spelling.
constexpr const char* kPortraitDocument = R"({"format":"ludra-template","version":1,"root":{"name":"Portrait",
  "components":[
    {"type":"PortraitModel","fields":{"parameters":[{"id":"ParamAngleX","minimum":-30,"maximum":30,"defaultValue":45}],
       "parts":[{"id":"PartArm","opacity":0.5}],"expressions":["smile"],"physicsRig":"hair"}},
    {"type":"PortraitRenderController","fields":{"opacity":0.8,"sortingOrder":10,"sortingLayer":"Front"}}],
  "children":[{"name":"D_arm","components":[
    {"type":"PortraitDrawable","fields":{"id":"D_arm","partId":"PartArm","renderOrder":2,"opacity":0.5,
       "vertexPositions":[{"x":1,"y":2,"z":0},{"x":3,"y":6,"z":0}]}},
    {"type":"PortraitDrawableRenderer","fields":{"color":{"r":0.5,"g":0.5,"b":0.5,"a":1},
       "materials":[{"name":"material/character2d/unlit","floats":{"_StencilRef":0}}]}}]}]}})";

TEST(SdkPortraitTemplate, ADocumentDescribesTheModelItsDrawablesAndItsController) {
  engine::TestWorld world;
  // Must come before the parse, which needs the component types to be registered.
  InstallComponentTypes();
  std::string error;
  auto doc = engine::TemplateDocument::Parse(kPortraitDocument, nullptr, &error);
  ASSERT_TRUE(doc) << error;
  // Built twice from one parsed document, so the materials of the two portraits can be compared by
  // pointer at the end.
  engine::GameObject* a = doc->Build();
  engine::GameObject* b = doc->Build();
  auto* model = a->GetComponent<Model>();
  ASSERT_TRUE(model);
  ASSERT_EQ(model->parameters().size(), 1u);
  EXPECT_FLOAT_EQ(model->parameters()[0].value, 30) << "the default, clamped to the range";
  EXPECT_FLOAT_EQ(model->FindPart("PartArm")->opacity, 0.5f);
  EXPECT_EQ(model->expressions, std::vector<std::string>{"smile"});
  EXPECT_EQ(model->physicsRig, "hair");
  auto* controller = a->GetComponent<RenderController>();
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->SortingOrder(), 10);
  EXPECT_EQ(controller->SortingLayer(), "Front");
  ASSERT_EQ(model->Renderers().size(), 1u);
  DrawableRenderer* r = model->Renderers()[0];
  EXPECT_EQ(r->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // No frame has run since the build, so the renderer is told by hand; it then shows 0.8 x 0.5 x
  // 0.5 = 0.2 at order 10 + 2.
  r->OnModelOpacityDidChange();
  r->OnControllerSortingDidChange();
  EXPECT_FLOAT_EQ(r->opacity(), 0.8f * 0.5f * 0.5f);
  EXPECT_EQ(r->sortingOrder, 12);
  const Drawable* d = r->GetComponent<Drawable>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->vertexPositions.size(), 2u);
  ASSERT_TRUE(r->sharedMaterial());
  EXPECT_EQ(r->sharedMaterial()->name(), "material/character2d/unlit");
  EXPECT_NE(r->sharedMaterial(), b->GetComponent<Model>()->Renderers()[0]->sharedMaterial()) << "each portrait its own";

  std::string bad = kPortraitDocument;
  // 15 is the length of the replaced text, quotes and colon included. A string where a number
  // belongs must already fail in Parse, with the field named in the error.
  bad.replace(bad.find("\"renderOrder\":2"), 15, "\"renderOrder\":\"x\"");
  EXPECT_FALSE(engine::TemplateDocument::Parse(bad, nullptr, &error));
  EXPECT_NE(error.find("renderOrder"), std::string::npos) << error;
}

}  // namespace
}  // namespace sdk::portrait
