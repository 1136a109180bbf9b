/*
 * Runs the per-frame render bookkeeping: culls renderers for the cameras, calls behaviours back,
 * chains image effects through pooled targets and records blits instead of drawing pixels.
 * Constructing a render texture, call-back or image effect calls EnsureInstalled, which hooks
 * RunRenderPass into the engine's Render phase; that hands the cameras to RenderCamera one at a
 * time. The steps meet in one per-run RenderState: the current camera and effect names set by the
 * pass are what Blit and GetTemporary stamp on their records and pool entries. User code can run
 * in the middle of a pass and destroy or move objects, so pointers held across call-backs are Refs
 * and the culling data is measured again afterwards.
 */
#include "engine/render/render_pass.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/render/layers.h"
#include "engine/render/renderers.h"
#include "engine/render/virtual_camera.h"
#include "engine/time.h"
#include "engine/camera/camera.h"
#include "engine/ui/ui_query.h"
#include "engine/run_reset_value.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Per-run state: the temporary pool, the recorder and the pass's own bookkeeping.

struct RenderPool {
  struct Entry {
    RenderTexturePtr rt;
    bool inUse = false;
    std::string takenBy;  // the effect that took it (empty: taken outside an effect)
  };
  std::vector<Entry> entries;
  int nextId = 1;

  // Reuses the first free entry whose size, depth and format all match, or makes a new one. The
  // filter mode is not part of the match, so it is set again on reuse. Entries are never erased,
  // so the pool grows to the largest number of equal targets in use at once and then stays level.
  RenderTexturePtr Take(int w, int h, int depth, RenderTextureFormat format, FilterMode filter, const std::string& by) {
    for (auto& e : entries) {
      if (e.inUse) continue;
      const RenderTexture& r = *e.rt;
      if (r.width() == w && r.height() == h && r.depth() == depth && r.format() == format) {
        e.inUse = true;
        e.takenBy = by;
        e.rt->filterMode = filter;
        return e.rt;
      }
    }
    auto rt = std::make_shared<RenderTexture>(w, h, depth, format);
    // Ids start at 1 because ReleaseTemporary takes 0 to mean a texture that is not from the pool.
    rt->temporary_id_ = nextId++;
    rt->filterMode = filter;
    rt->SetName("TempBuffer " + std::to_string(rt->temporary_id_) + " " + std::to_string(w) + "x" + std::to_string(h));
    entries.push_back({rt, true, by});
    return rt;
  }
  // Matches by address, and a texture the pool does not hold changes nothing. The entry keeps its
  // reference, so the texture lives on for the next Take.
  void Give(const RenderTexture* rt) {
    for (auto& e : entries)
      if (e.rt.get() == rt) {
        e.inUse = false;
        e.takenBy.clear();
      }
  }
};

namespace {

// The live implementers of a render interface, and what the pass asks of them: which component
// and behaviour each is (a cross cast, taken once per implementer rather than every pass) and
// which objects carry one. The tables are made again only after an implementer came or went.
template <class I>
struct Implementers {
  struct Entry {
    I* iface;
    Component* component = nullptr;
    Behaviour* behaviour = nullptr;
    // Kept apart from the pointers because a null component is a valid result of the casts, for an
    // implementer that is no Component.
    bool resolved = false;
  };
  std::vector<Entry> live;  // in the order they were made
  uint64_t version = 0;
  // Starts unequal to version, so the first Build runs even when nothing was ever added.
  uint64_t builtVersion = ~uint64_t{0};
  bool incomplete = false;  // an implementer was not yet on an object when the tables were made
  std::vector<std::pair<const Component*, size_t>> byComponent;  // sorted, index into `live`
  std::vector<const GameObject*> objects;                        // sorted

  // Runs inside the interface's constructor, when the derived object is not complete and a cross
  // cast to Component could not succeed. Only the pointer is stored here; Build does the casts
  // later.
  void Add(I* i) {
    live.push_back({i});
    ++version;
  }
  // Erasing shifts the later entries, so the indices in byComponent and any Entry pointer got from
  // Of are out of date after this. The version bump makes the next query rebuild the tables.
  void Remove(I* i) {
    live.erase(std::remove_if(live.begin(), live.end(), [i](const Entry& e) { return e.iface == i; }), live.end());
    ++version;
  }
  // Called by both queries, so callers need not build first. It returns at once unless the version
  // moved or the last build met a component without an object; in that case it rebuilds on each
  // query until all have one.
  void Build() {
    if (builtVersion == version && !incomplete) return;
    builtVersion = version;
    incomplete = false;
    byComponent.clear();
    objects.clear();
    for (size_t k = 0; k < live.size(); ++k) {
      Entry& e = live[k];
      if (!e.resolved) {
        e.component = dynamic_cast<Component*>(e.iface);
        e.behaviour = dynamic_cast<Behaviour*>(e.component);
        e.resolved = true;
      }
      if (!e.component) continue;
      byComponent.emplace_back(e.component, k);
      if (const GameObject* g = e.component->gameObject())
        objects.push_back(g);
      else
        incomplete = true;
    }
    std::sort(byComponent.begin(), byComponent.end());
    // An object with several implementers appears several times, which the binary search in On
    // tolerates.
    std::sort(objects.begin(), objects.end());
  }
  // Tells whether the object carries an implementer at all, enabled or not. It is a cheap filter;
  // ForEachOn makes the enabled check.
  bool On(const GameObject* g) {
    Build();
    return std::binary_search(objects.begin(), objects.end(), g);
  }
  // The implementer that is `c`, when it is one.
  const Entry* Of(const Component* c) {
    Build();
    // Index 0 is the smallest possible, so the search lands on the pair for c whatever its index:
    // (c, 0) sorts no later than (c, 5). The pointer returned leads into live and lasts only until
    // the next Add or Remove.
    auto it = std::lower_bound(byComponent.begin(), byComponent.end(), std::make_pair(c, size_t{0}));
    return it != byComponent.end() && it->first == c ? &live[it->second] : nullptr;
  }
};

// What culling reads of a renderer, taken once per pass (and again for a later camera when a
// call-back ran in between and may have moved something).
struct CullEntry {
  Renderer* renderer;
  Bounds bounds;
  int layer;
  bool callbacks;  // its object has call-back behaviours
};

struct RenderState {
  RenderPool pool;
  Implementers<IRenderCallbacks> callbacks;  // every live call-back behaviour
  Implementers<IImageEffect> effects;        // every live image effect
  std::vector<RenderPassRecord> passes;
  int64_t passesFrame = -1;
  int64_t lastPass = -1;
  std::string currentCamera;
  std::string currentEffect;
  // The destination of the image effect now running; null outside effects, and also while the last
  // effect writes to the screen.
  RenderTexturePtr active;
  bool installed = false;
  std::vector<CullEntry> cullEntries;  // the pass's buffer, kept for its capacity
};

RunResetValue<RenderState, RunResetAtExit::kKept>& RenderRun() {
  static RunResetValue<RenderState, RunResetAtExit::kKept> s;
  return s;
}
// A plain global rather than a part of RenderState: the describers are registered once for the
// process, while the frame hook is tied to the run's state.
bool g_describers = false;

void RegisterDescribers();

RenderState& St() { return *RenderRun(); }

// Gives the bare class name used in effect labels, so engine::BlendListCamera becomes
// BlendListCamera. If demangling fails, the raw type name is used. The demangled buffer comes from
// malloc, hence std::free as the deleter.
std::string TypeNameOf(const void* obj, const std::type_info& ti) {
  (void)obj;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && d ? d.get() : ti.name();
  if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
  return n;
}

// Keeps one throwing call-back from ending the pass: the exception is logged against its owner and
// the caller goes on with its clean-up. Only types derived from std::exception are caught.
template <class F>
void Guard(const Object* owner, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException(e, owner);
  }
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Render textures

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format) : depth_(depth), format_(format) {
  width_ = width;
  height_ = height;
  render::EnsureInstalled();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format,
                                                     std::string name) {
  auto rt = std::make_shared<RenderTexture>(width, height, depth, format);
  rt->SetName(std::move(name));
  return rt;
}

// Colour bytes by format, 4 where none is listed, plus 4 per pixel for any depth above 0. A
// 256x128 ARGBHalf target with depth 24 has 32768 pixels, so 262144 + 131072 = 393216 bytes.
int64_t RenderTexture::byteSizeEstimate() const {
  int64_t bpp = 4;
  switch (format_) {
    case RenderTextureFormat::ARGBHalf:
    case RenderTextureFormat::DefaultHDR:
    case RenderTextureFormat::RGFloat: bpp = 8; break;
    case RenderTextureFormat::ARGBFloat: bpp = 16; break;
    case RenderTextureFormat::R8: bpp = 1; break;
    case RenderTextureFormat::RGB565:
    case RenderTextureFormat::ARGB4444:
    case RenderTextureFormat::ARGB1555:
    case RenderTextureFormat::RHalf: bpp = 2; break;
    default: break;
  }
  // Widened before multiplying, so large sizes do not overflow int.
  int64_t pixels = static_cast<int64_t>(width_) * height_;
  return pixels * bpp + (depth_ > 0 ? pixels * 4 : 0);
}

RenderTexturePtr RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format, FilterMode filter) {
  RenderState& s = St();
  // Sizes below 1 are raised to 1, so halving a size repeatedly still yields a usable target. The
  // current effect's label goes along as the taker, which RenderCamera later compares to find
  // targets left unreleased.
  return s.pool.Take(std::max(width, 1), std::max(height, 1), depth, format, filter, s.currentEffect);
}

void RenderTexture::ReleaseTemporary(const RenderTexturePtr& rt) {
  // Null and non-pooled textures are ignored, so callers can release whatever they hold without
  // checking where it came from.
  if (!rt || rt->temporary_id_ == 0) return;
  St().pool.Give(rt.get());
}

size_t RenderTexture::temporaryPoolSize() { return St().pool.entries.size(); }
size_t RenderTexture::temporaryInUse() {
  size_t n = 0;
  for (const auto& e : St().pool.entries) n += e.inUse ? 1 : 0;
  return n;
}

RenderTexturePtr RenderTexture::active() { return St().active; }

RenderTargetInfo RenderTargetInfo::Of(const RenderTexture* rt) {
  RenderTargetInfo i;
  // Null stands for the screen throughout the pass, so the screen's current size is reported.
  if (!rt) {
    i.screen = true;
    i.width = Screen::width();
    i.height = Screen::height();
    return i;
  }
  i.width = rt->width();
  i.height = rt->height();
  i.format = rt->format();
  i.temporaryId = rt->temporaryId();
  i.name = rt->name();
  return i;
}

// ---------------------------------------------------------------------------------------------
// Blits and the recorder

void Graphics::Blit(const std::shared_ptr<Texture>& source, const RenderTexturePtr& destination,
                    const std::shared_ptr<Material>& material, int pass) {
  RenderState& s = St();
  // Blits may happen with no engine alive; those count as frame 0.
  int64_t frame = Engine::Exists() ? Time::frameCount() : 0;
  // The first blit of a new frame drops the previous frame's records, so the list covers one frame
  // only. RunRenderPass makes the same check.
  if (s.passesFrame != frame) {
    s.passes.clear();
    s.passesFrame = frame;
  }
  RenderPassRecord r;
  r.frame = frame;
  r.camera = s.currentCamera;
  r.effect = s.currentEffect;
  // The cast yields null for a null source as well, so that case falls through to the last branch
  // and is recorded as the screen.
  if (auto* rt = dynamic_cast<const RenderTexture*>(source.get())) {
    r.source = RenderTargetInfo::Of(rt);
  } else if (source) {
    r.source.width = source->width();
    r.source.height = source->height();
    r.source.name = source->name();
  } else {
    r.source.screen = true;
  }
  r.destination = RenderTargetInfo::Of(destination.get());
  if (material) {
    // The source is bound before the properties are read for the record. The binding stays on the
    // material after the call.
    material->SetTexture("_MainTex", source);
    r.shader = material->shader() ? material->shader()->name() : std::string();
    r.pass = pass;
    r.values = material->properties();
  }
  s.passes.push_back(std::move(r));
}

// Refers to the live list, which the next frame's first blit or pass empties; passesOf returns
// copies that outlast it.
const std::vector<RenderPassRecord>& RenderRecorder::passes() { return St().passes; }

std::vector<RenderPassRecord> RenderRecorder::passesOf(const std::string& camera) {
  std::vector<RenderPassRecord> out;
  for (const auto& p : St().passes)
    if (p.camera == camera) out.push_back(p);
  return out;
}

void RenderRecorder::Clear() { St().passes.clear(); }

// ---------------------------------------------------------------------------------------------
// The pass

IRenderCallbacks::IRenderCallbacks() {
  render::EnsureInstalled();
  St().callbacks.Add(this);
}
// A copy is an implementer of its own at a new address, so it delegates to the default constructor
// to be registered too.
IRenderCallbacks::IRenderCallbacks(const IRenderCallbacks&) : IRenderCallbacks() {}
IRenderCallbacks::~IRenderCallbacks() {
  // Asks for the state only if it exists, so an object destroyed after the run's state is gone
  // does not create a new one.
  if (RenderState* s = RenderRun().ifMade()) s->callbacks.Remove(this);
}
IImageEffect::IImageEffect() {
  render::EnsureInstalled();
  St().effects.Add(this);
}
IImageEffect::IImageEffect(const IImageEffect&) : IImageEffect() {}
IImageEffect::~IImageEffect() {
  if (RenderState* s = RenderRun().ifMade()) s->effects.Remove(this);
}

namespace render {

int64_t lastPassFrame() { return St().lastPass; }

// Called from many constructors, so repeated calls must be cheap and harmless. Without an engine
// it does nothing, and a later call made while one exists does the installing.
void EnsureInstalled() {
  if (!Engine::Exists()) return;
  RegisterDescribers();
  RenderState& s = St();
  if (s.installed) return;
  s.installed = true;
  Engine::Current().AddFrameHook(FramePhase::Render, [] { RunRenderPass(); });
}

namespace {

template <class I, class F>
void ForEachOn(Implementers<I>& implementers, GameObject* g, F&& fn) {
  // Copied first: a call-back may add or remove components. Only implementers are kept: what a
  // component implements does not change.
  std::vector<Ref<Component>> list;
  for (const auto& c : g->components())
    if (implementers.Of(c.get())) list.emplace_back(c.get());
  for (auto& ref : list) {
    Component* c = ref.get();
    // An earlier call-back in this loop may have destroyed the component.
    if (!c) continue;
    // Looked up again for every call, since the previous one may have added or removed
    // implementers and so moved the entries. For the same reason the entry must not be touched
    // after fn returns.
    const auto* e = implementers.Of(c);
    if (!e || !e->behaviour || !e->behaviour->isActiveAndEnabled()) continue;
    fn(e->iface, c);
  }
}

struct PassContext {
  std::vector<CullEntry> entries;
  // Starts true so the first camera fills the list. Later cameras reuse it until a call-back step
  // sets this again.
  bool stale = true;

  void Refresh(RenderState& s) {
    // A call-back may have added call-back behaviours as well as moved things.
    entries.clear();
    entries.reserve(Renderer::all().size());
    for (Renderer* r : Renderer::all()) {
      GameObject* g = r->gameObject();
      if (!g || g->isTemplateAsset() || !r->isActiveAndEnabled()) continue;
      entries.push_back({r, r->bounds(), g->layer(), s.callbacks.On(g)});
    }
    stale = false;
  }
};

void RenderCamera(Camera* cam, RenderState& s, PassContext& ctx) {
  Camera::SetCurrent(cam);
  s.currentCamera = cam->gameObject()->name();
  // The camera's own call-backs may destroy it, so this is tested after each group of them before
  // cam is used again.
  Ref<Camera> keep(cam);
  GameObject* camObj = cam->gameObject();
  const bool camCallbacks = s.callbacks.On(camObj);

  if (camCallbacks) {
    ForEachOn(s.callbacks, camObj, [](IRenderCallbacks* cb, Component* c) { Guard(c, [cb] { cb->OnPreCull(); }); });
    // Set before the check below, so the next camera measures afresh even if this one is gone.
    ctx.stale = true;
    if (!keep) return;
  }
  if (ctx.stale) ctx.Refresh(s);

  Plane planes[6];
  cam->CalculateFrustumPlanes(planes);
  const int32_t mask = cam->cullingMask;
  // Held as Refs because the OnWillRenderObject calls below run before the list is handed to the
  // camera and may destroy renderers in it.
  std::vector<Ref<Renderer>> drawn;
  drawn.reserve(ctx.entries.size());
  std::vector<Renderer*> withCallbacks;
  for (const CullEntry& e : ctx.entries) {
    if (!LayerMask::Contains(mask, e.layer)) continue;
    if (!GeometryUtility::TestPlanesAABB(planes, e.bounds)) continue;
    drawn.emplace_back(e.renderer);
    // RunRenderPass cleared this flag on all renderers beforehand and nothing here sets it back to
    // false, so after the pass it means that at least one camera drew the renderer.
    e.renderer->SetVisibleByRenderPass(true);
    // Call-backs are put off until the loop is done: run here, they could destroy renderers that
    // the remaining entries still point to.
    if (e.callbacks) withCallbacks.push_back(e.renderer);
  }
  if (!withCallbacks.empty()) {
    // Turned into Refs before the first call-back runs, as one renderer's call-back may destroy
    // another renderer.
    std::vector<Ref<Renderer>> refs(withCallbacks.begin(), withCallbacks.end());
    for (auto& ref : refs) {
      Renderer* r = ref.get();
      if (!r || !r->gameObject()) continue;
      ForEachOn(s.callbacks, r->gameObject(),
                [](IRenderCallbacks* cb, Component* c) { Guard(c, [cb] { cb->OnWillRenderObject(); }); });
    }
    ctx.stale = true;
  }
  if (!keep) return;
  cam->SetDrawnRenderers(std::move(drawn));
  cam->drawnFrame = Time::frameCount();

  if (camCallbacks) {
    ForEachOn(s.callbacks, camObj, [](IRenderCallbacks* cb, Component* c) { Guard(c, [cb] { cb->OnPreRender(); }); });
    ForEachOn(s.callbacks, camObj, [](IRenderCallbacks* cb, Component* c) { Guard(c, [cb] { cb->OnPostRender(); }); });
    ctx.stale = true;
    if (!keep) return;
  }

  // Collected before any effect runs, because the loop must know which one is last. Whether an
  // effect is enabled is settled here and not asked again.
  std::vector<std::pair<Ref<Component>, IImageEffect*>> effects;
  if (!s.effects.On(camObj)) return;
  ForEachOn(s.effects, camObj, [&effects](IImageEffect* fx, Component* c) { effects.emplace_back(c, fx); });
  // The object may carry only disabled effects; then no temporary target is taken.
  if (effects.empty()) return;

  RenderTexturePtr target = std::dynamic_pointer_cast<RenderTexture>(cam->targetTexture);
  const int w = cam->pixelWidth(), h = cam->pixelHeight();
  // Taken while currentEffect is empty, so the leak scan below never blames an effect for it. The
  // same holds for the destinations.
  RenderTexturePtr source = RenderTexture::GetTemporary(w, h, 24, RenderTextureFormat::Default);
  std::map<std::string, int> leaks;
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    // With two effects and no target texture, the first reads temporary A and writes temporary B,
    // then A is released; the second reads B and writes to null, the screen, then B is released.
    RenderTexturePtr dest = last ? target : RenderTexture::GetTemporary(w, h, 0, RenderTextureFormat::Default);
    Component* c = effects[i].first.get();
    if (c) {
      std::string label = TypeNameOf(c, typeid(*c)) + " on " + c->gameObject()->name();
      // While this is set, the blits and temporaries of the effect carry its label, such as "Bloom
      // on Main Camera".
      s.currentEffect = label;
      s.active = dest;
      IImageEffect* fx = effects[i].second;
      Guard(c, [&] { fx->OnRenderImage(source, dest); });
      s.currentEffect.clear();
      s.active = nullptr;
      // Entries still under this label were not released during the call. The mark changes the
      // taker's name, so a second effect with the same label does not count them again, and they
      // stay in use, so no later effect in this pass is given them.
      for (auto& e : s.pool.entries)
        if (e.inUse && e.takenBy == label) {
          e.takenBy = "\x01" + label;  // leaked in this call; reclaimed at the end of the frame
          ++leaks[label];
        }
    }
    RenderTexture::ReleaseTemporary(source);
    source = dest;
  }
  if (source && source != target) RenderTexture::ReleaseTemporary(source);
  for (const auto& [label, n] : leaks)
    Debug::LogWarning("Image effect " + label + " did not release " + std::to_string(n) +
                      " temporary render target(s); reclaimed at the end of the frame");
}

// Frees just the marked entries. Targets taken outside an effect have an empty taker and stay in
// use until they are released.
void ReclaimLeaked(RenderState& s) {
  for (auto& e : s.pool.entries)
    if (e.inUse && !e.takenBy.empty() && e.takenBy[0] == '\x01') {
      e.inUse = false;
      e.takenBy.clear();
    }
}

}  // namespace

void RunRenderPass() {
  RenderState& s = St();
  const int64_t frame = Time::frameCount();
  s.lastPass = frame;
  // Needed besides the check in Blit: in a frame without blits, the recorder would otherwise still
  // show the previous frame.
  if (s.passesFrame != frame) {
    s.passes.clear();
    s.passesFrame = frame;
  }
  for (Renderer* r : Renderer::all()) r->SetVisibleByRenderPass(false);
  std::vector<Ref<Camera>> cams;
  {
    std::vector<Camera*> list = Camera::allCameras();  // creation order
    // The stable sort keeps creation order among equal depths. Cameras of depth 1 and -1 render as
    // -1, then 1.
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : list) cams.emplace_back(c);
  }
  PassContext ctx;
  // Borrows the buffer left by the last pass for its capacity. Its old contents are not read, as
  // the context starts stale and Refresh clears them; the swap after the loop gives it back.
  ctx.entries.swap(s.cullEntries);
  for (auto& ref : cams) {
    Camera* c = ref.get();
    // Template assets stand outside every scene: their cameras draw nothing.
    if (!c || !c->isActiveAndEnabled() || c->gameObject()->isTemplateAsset()) continue;
    RenderCamera(c, s, ctx);
    // Cleared here rather than in RenderCamera, which has several early returns.
    Camera::SetCurrent(nullptr);
    s.currentCamera.clear();
  }
  ctx.entries.swap(s.cullEntries);
  ReclaimLeaked(s);
}

}  // namespace render

// ---------------------------------------------------------------------------------------------
// Dump lines

namespace {
std::string ShadowText(const Renderer& r) {
  switch (r.shadowCastingMode) {
    case ShadowCastingMode::Off: return "shadows=off";
    case ShadowCastingMode::On: return {};
    case ShadowCastingMode::TwoSided: return "shadows=twoSided";
    case ShadowCastingMode::ShadowsOnly: return "shadows=only";
  }
  return {};
}
// Centre, then full size: a unit box at the origin gives bounds=(0,0,0 1x1x1).
std::string BoundsText(const Bounds& b) {
  Vector3 c = b.center, z = b.size();
  return "bounds=(" + Num(c.x) + "," + Num(c.y) + "," + Num(c.z) + " " + Num(z.x) + "x" + Num(z.y) + "x" + Num(z.z) + ")";
}
// Ordinary values are left out to keep dump lines short: shadow mode On and sorting order 0 print
// nothing. Visibility is the answer of the latest pass.
std::string RendererText(const Renderer& r, const std::string& extra) {
  std::string out = r.isVisible() ? "visible" : "notVisible";
  if (!extra.empty()) out += " " + extra;
  out += " " + BoundsText(r.bounds());
  if (std::string sh = ShadowText(r); !sh.empty()) out += " " + sh;
  if (r.sortingOrder != 0) out += " order=" + std::to_string(r.sortingOrder);
  return out;
}

void RegisterDescribers() {
  if (g_describers) return;
  g_describers = true;
  RegisterComponentDescriber<MeshRenderer>([](const MeshRenderer& r) {
    const MeshFilter* f = r.GetComponent<MeshFilter>();
    std::string mesh = f && f->sharedMesh ? "mesh=\"" + f->sharedMesh->name + "\"" : std::string();
    return RendererText(r, mesh);
  });
  RegisterComponentDescriber<SkinnedMeshRenderer>([](const SkinnedMeshRenderer& r) {
    std::string mesh = r.sharedMesh() ? "mesh=\"" + r.sharedMesh()->name + "\"" : std::string();
    // The space is added only when a mesh name precedes it, since RendererText puts its own space
    // before the whole text.
    if (!r.bones.empty()) mesh += std::string(mesh.empty() ? "" : " ") + "bones=" + std::to_string(r.bones.size());
    return RendererText(r, mesh);
  });
  RegisterComponentDescriber<Camera>([](const Camera& c) {
    std::string out = "depth=" + Num(c.depth);
    // -1 has every bit set, so no layer is masked out and nothing is printed. A mask lacking only
    // layer 8 prints as 0xFFFFFEFF.
    if (c.cullingMask != -1) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(c.cullingMask));
      out += std::string(" mask=0x") + buf;
    }
    // drawnFrame is negative until the camera has rendered, so drew=0 means it rendered and found
    // nothing, while no entry means it has not rendered yet.
    if (c.drawnFrame >= 0) out += " drew=" + std::to_string(c.drawnRenderers().size());
    if (c.targetTexture)
      out += " target=" + std::to_string(c.targetTexture->width()) + "x" + std::to_string(c.targetTexture->height());
    return out;
  });
  RegisterComponentDescriber<BlendListCamera>([](const BlendListCamera& v) {
    std::string out = "entries=" + std::to_string(v.instructions.size());
    out += " duration=" + Num(v.Duration());
    if (v.follow) out += " follow=\"" + v.follow->gameObject()->name() + "\"";
    if (v.lookAt) out += " lookAt=\"" + v.lookAt->gameObject()->name() + "\"";
    return out;
  });
}
}  // namespace

}  // namespace engine
