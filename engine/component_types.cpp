/*
 * Fills a process-wide table, keyed by name, through which component types are added to game
 * objects and loaded from JSON, and supplies the engine's own entries. Types whose state needs
 * setters or helper objects go through records: the JSON is read into a fresh record, then ApplyTo
 * copies it onto the component. The colliders and the camera are read straight into their members.
 * The engine's entries are registered on the first lookup or listing, and one mutex guards the
 * table.
 */
#include "engine/component_types.h"

#include <mutex>

#include "engine/anim/animator.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "engine/camera/camera.h"

namespace engine {

namespace {

// What every renderer reads: its materials (made afresh for each tree) and its sorting and
// shadow settings.
struct RendererFields {
  std::vector<std::shared_ptr<Material>> materials;
  int32_t sortingLayerID = 0;
  int32_t sortingOrder = 0;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  bool enabled = true;
  ENGINE_RECORD(RendererFields, materials, sortingLayerID, sortingOrder, shadowCastingMode, receiveShadows, enabled)

  void ApplyRenderer(Renderer& r) const {
    // The whole record is written, not just the keys a document gave: with no materials key the
    // renderer is handed an empty list, and with no enabled key it is switched on.
    r.SetSharedMaterials(materials);
    r.sortingLayerID = sortingLayerID;
    r.sortingOrder = sortingOrder;
    r.shadowCastingMode = shadowCastingMode;
    r.receiveShadows = receiveShadows;
    r.SetEnabled(enabled);
  }
};

// A mesh renderer with the mesh filter it draws: the mesh by name with its local bounds.
struct MeshRendererFields : RendererFields {
  std::string mesh;
  Bounds bounds;
  ENGINE_RECORD_EXTENDS(MeshRendererFields, RendererFields, mesh, bounds)

  void ApplyTo(MeshRenderer& r) const {
    ApplyRenderer(r);
    // Without a mesh name no filter is added and bounds goes unused. With one, a filter already on
    // the object is reused, so a document may list the renderer alone.
    if (mesh.empty()) return;
    MeshFilter* filter = r.GetComponent<MeshFilter>();
    if (!filter) filter = r.gameObject()->AddComponent<MeshFilter>();
    auto m = std::make_shared<Mesh>();
    m->name = mesh;
    m->bounds = bounds;
    filter->SetMesh(std::move(m));
  }
};

struct SkinnedMeshRendererFields : RendererFields {
  std::string mesh;
  Bounds localBounds;
  Ref<Transform> rootBone;
  std::vector<Ref<Transform>> bones;
  SkinQuality quality = SkinQuality::Auto;
  bool updateWhenOffscreen = false;
  bool skinnedMotionVectors = true;
  ENGINE_RECORD_EXTENDS(SkinnedMeshRendererFields, RendererFields, mesh, localBounds, rootBone, bones, quality,
                        updateWhenOffscreen, skinnedMotionVectors)

  void ApplyTo(SkinnedMeshRenderer& r) const {
    ApplyRenderer(r);
    if (!mesh.empty()) {
      auto m = std::make_shared<Mesh>();
      m->name = mesh;
      // localBounds serves twice: as the new mesh's bounds here, and below as the renderer's own,
      // which is set even when no mesh is named.
      m->bounds = localBounds;
      r.SetSharedMesh(std::move(m));
    }
    r.localBounds = localBounds;
    // The node paths were already turned into transforms while the record was read, so these are
    // plain copies.
    r.rootBone = rootBone;
    r.bones = bones;
    r.quality = quality;
    r.updateWhenOffscreen = updateWhenOffscreen;
    r.skinnedMotionVectors = skinnedMotionVectors;
  }
};

struct ParticleSystemRendererFields : RendererFields {
  ParticleSystemRenderer::RenderMode renderMode = ParticleSystemRenderer::RenderMode::Billboard;
  float maxParticleSize = 0.5f;
  ENGINE_RECORD_EXTENDS(ParticleSystemRendererFields, RendererFields, renderMode, maxParticleSize)

  void ApplyTo(ParticleSystemRenderer& r) const {
    ApplyRenderer(r);
    r.renderMode = renderMode;
    r.maxParticleSize = maxParticleSize;
  }
};

// The particle system's main and emission settings, constants only; the defaults are the
// modules' own.
struct ParticleSystemFields {
  // These two modules only supply the defaults below. They must stay declared first, since members
  // are initialised in declaration order and duration, for one, reads main while the record is
  // being built.
  ParticleSystem::MainModule main;
  ParticleSystem::EmissionModule emission;
  float duration = main.duration;
  bool loop = main.loop;
  float startDelay = main.startDelay;
  float startLifetime = main.startLifetime.constant();
  float startSpeed = main.startSpeed.constant();
  float startSize = main.startSize.constant();
  float startRotation = main.startRotation.constant();
  Color startColor = main.startColor;
  int32_t maxParticles = main.maxParticles;
  ParticleSystemSimulationSpace simulationSpace = main.simulationSpace;
  float simulationSpeed = main.simulationSpeed;
  bool useUnscaledTime = main.useUnscaledTime;
  bool playOnAwake = main.playOnAwake;
  bool emissionEnabled = emission.enabled;
  float rateOverTime = emission.rateOverTime;
  uint32_t randomSeed = 0;
  static constexpr auto FieldList() {
    using F = ParticleSystemFields;
    // A new setting needs a member, a Field here and a line in ApplyTo. Without the Field its JSON
    // key is ignored; without the line the value is read and then dropped.
    return engine::Fields(Field("duration", &F::duration), Field("loop", &F::loop), Field("startDelay", &F::startDelay),
                          Field("startLifetime", &F::startLifetime), Field("startSpeed", &F::startSpeed),
                          Field("startSize", &F::startSize), Field("startRotation", &F::startRotation),
                          Field("startColor", &F::startColor), Field("maxParticles", &F::maxParticles),
                          Field("simulationSpace", &F::simulationSpace), Field("simulationSpeed", &F::simulationSpeed),
                          Field("useUnscaledTime", &F::useUnscaledTime), Field("playOnAwake", &F::playOnAwake),
                          Field("emissionEnabled", &F::emissionEnabled), Field("rateOverTime", &F::rateOverTime),
                          Field("randomSeed", &F::randomSeed));
  }

  void ApplyTo(ParticleSystem& p) const {
    auto& m = p.main;
    m.duration = duration;
    m.loop = loop;
    m.startDelay = startDelay;
    // A document gives one plain number for each of these four, wrapped as a constant curve: a
    // startLifetime of 2 becomes MinMaxCurve(2).
    m.startLifetime = MinMaxCurve(startLifetime);
    m.startSpeed = MinMaxCurve(startSpeed);
    m.startSize = MinMaxCurve(startSize);
    m.startRotation = MinMaxCurve(startRotation);
    m.startColor = startColor;
    m.maxParticles = maxParticles;
    m.simulationSpace = simulationSpace;
    m.simulationSpeed = simulationSpeed;
    m.useUnscaledTime = useUnscaledTime;
    m.playOnAwake = playOnAwake;
    p.emission.enabled = emissionEnabled;
    p.emission.rateOverTime = rateOverTime;
    p.randomSeed = randomSeed;
  }
};

// These settings are applied through setters, so Animator is registered with this record rather
// than a list of member pointers.
struct AnimatorFields {
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  ENGINE_RECORD(AnimatorFields, speed, updateMode, cullingMode)

  void ApplyTo(Animator& a) const {
    a.SetSpeed(speed);
    a.SetUpdateMode(updateMode);
    a.SetCullingMode(cullingMode);
  }
};

struct Registry {
  std::mutex mutex;
  // Find hands out pointers to these entries after releasing the lock; that relies on std::map
  // never moving its nodes when others are inserted.
  std::map<std::string, ComponentTypes::Entry> entries;
};

Registry& Types() {
  // Built on first use, so a registration made during another source file's static initialisation
  // finds it ready.
  static Registry r;
  return r;
}

// The engine's own types, there before any lookup.
void RegisterEngineTypes() {
  ComponentTypes::Register<MeshRenderer, MeshRendererFields>("MeshRenderer");
  ComponentTypes::Register<SkinnedMeshRenderer, SkinnedMeshRendererFields>("SkinnedMeshRenderer");
  ComponentTypes::Register<ParticleSystem, ParticleSystemFields>("ParticleSystem");
  ComponentTypes::Register<ParticleSystemRenderer, ParticleSystemRendererFields>("ParticleSystemRenderer");
  ComponentTypes::Register<Animator, AnimatorFields>("Animator");
  // From here on the field list points into the component itself, so a key missing from the
  // document leaves the member as AddComponent made it, whereas the records above write their own
  // default over it.
  ComponentTypes::Register<BoxCollider>("BoxCollider",
                                        Fields(Field("isTrigger", &BoxCollider::isTrigger), Field("center", &BoxCollider::center),
                                               Field("size", &BoxCollider::size)));
  ComponentTypes::Register<SphereCollider>(
      "SphereCollider", Fields(Field("isTrigger", &SphereCollider::isTrigger), Field("center", &SphereCollider::center),
                               Field("radius", &SphereCollider::radius)));
  ComponentTypes::Register<CapsuleCollider>(
      "CapsuleCollider", Fields(Field("isTrigger", &CapsuleCollider::isTrigger), Field("center", &CapsuleCollider::center),
                                Field("radius", &CapsuleCollider::radius), Field("height", &CapsuleCollider::height),
                                Field("direction", &CapsuleCollider::direction)));
  ComponentTypes::Register<Camera>(
      "Camera", Fields(Field("orthographic", &Camera::orthographic), Field("orthographicSize", &Camera::orthographicSize),
                       Field("fieldOfView", &Camera::fieldOfView), Field("nearClipPlane", &Camera::nearClipPlane),
                       Field("farClipPlane", &Camera::farClipPlane), Field("depth", &Camera::depth),
                       Field("cullingMask", &Camera::cullingMask), Field("backgroundColor", &Camera::backgroundColor),
                       Field("rect", &Camera::rect)));
}

void EnsureEngineTypes() {
  // The initialiser runs once even when threads race; the others wait until it has finished. Its
  // registrations go through Add, which therefore must not call this function: it would re-enter
  // the running initialiser.
  static const bool done = [] {
    RegisterEngineTypes();
    return true;
  }();
  (void)done;
}

}  // namespace

void ComponentTypes::Add(Entry e) {
  auto& r = Types();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::string name = e.name;
  r.entries[name] = std::move(e);
}

const ComponentTypes::Entry* ComponentTypes::Find(const std::string& name) {
  // Has to come before the lock: on the first call it registers types through Add, which takes the
  // same non-recursive mutex and would deadlock.
  EnsureEngineTypes();
  auto& r = Types();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.entries.find(name);
  return it == r.entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentTypes::Names() {
  EnsureEngineTypes();
  auto& r = Types();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<std::string> out;
  // std::map iterates in key order, so the names come out sorted, Animator ahead of BoxCollider.
  for (const auto& [name, e] : r.entries) out.push_back(name);
  return out;
}

}  // namespace engine
