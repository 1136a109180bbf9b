/*
 * Runs particle systems and trails without drawing them. Constructors put each instance on a
 * shared per-run list and destructors take it off; the first access to that list while an engine
 * exists hooks StepAll into the Simulation phase. StepAll then advances the systems, followed by
 * the trails. Within a system, Play and Simulate call Restart, which only marks it fresh, and
 * Prime reads the delay and seed at the first step or emission. Particles and their exact
 * remaining lifetimes sit in two parallel vectors that must change together.
 */
#include "engine/particles/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/render_pass.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {

// Frame steps are single-precision sums (60 steps of 1/60 s are not exactly one second), so
// times closer than this count as equal: a one-second particle ends on the 60th frame, a burst
// at 0.5 s fires in the frame that starts at 0.5 s, a rate of 10 per second makes its first
// particle on the 6th frame at 60 fps.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kLifeEpsilon = kTimeEpsilon;
// Simulate advances in steps no longer than this, as a running system would.
constexpr double kSimulateStep = 1.0 / 60.0;

// Raw pointers that the lists do not own: an entry is valid because the destructor of its
// component removes it.
struct ParticleState {
  std::vector<ParticleSystem*> systems;
  std::vector<TrailRenderer*> trails;
  bool installed = false;
};

RunResetValue<ParticleState, RunResetAtExit::kKept>& ParticleRun() {
  static RunResetValue<ParticleState, RunResetAtExit::kKept> s;
  return s;
}
// Kept outside ParticleState, so the describers are registered once per process even if a new
// state installs its hook again.
bool g_describers = false;

void RegisterDescribers();
void StepAll();

// Use this rather than ParticleRun() wherever the frame hook must exist. Without an engine it
// installs nothing and leaves the flag unset, so a later call can still do it.
ParticleState& St() {
  ParticleState& s = *ParticleRun();
  if (!s.installed && Engine::Exists()) {
    s.installed = true;
    RegisterDescribers();
    Engine::Current().AddFrameHook(FramePhase::Simulation, [] { StepAll(); });
  }
  return s;
}

// Systems that are inactive or disabled are skipped whole, so their particles do not age. Trails
// get no such check here: Step tests it only before adding a point, so a disabled trail still
// loses its old ones.
void StepAll() {
  ParticleState& s = St();
  for (size_t i = 0; i < s.systems.size(); ++i) {
    ParticleSystem* p = s.systems[i];
    if (!p->gameObject() || p->gameObject()->isTemplateAsset() || !p->isActiveAndEnabled()) continue;
    double dt = p->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    p->Step(dt * p->main.simulationSpeed);
  }
  const double now = Time::timeAsDouble();
  // Steps go over a copy made of handles, because a trail's Step may destroy its object; a handle
  // whose target has gone gives null and is passed over.
  std::vector<Ref<TrailRenderer>> trails(s.trails.begin(), s.trails.end());
  for (auto& t : trails)
    if (TrailRenderer* tr = t.get(); tr && tr->gameObject() && !tr->gameObject()->isTemplateAsset()) tr->Step(now);
}

template <class T>
void Unlist(std::vector<T*>& v, T* p) {
  // std::remove keeps the order of the rest, which the lists need to stay in creation order.
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

std::string Fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Starts from the first point rather than the fallback, so the box does not stretch to the
// object's own position. Extents are half sizes: grow 0.5 adds 0.5 on each side.
Bounds PointsBounds(const std::vector<Vector3>& pts, float grow, const Vector3& fallback) {
  if (pts.empty()) return Bounds(fallback, Vector3::zero());
  Bounds b(pts[0], Vector3::zero());
  for (const auto& p : pts) b.Encapsulate(p);
  b.extents += Vector3{grow, grow, grow};
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ParticleSystem::ParticleSystem() { St().systems.push_back(this); }
// A copy takes the settings but no particles, clock or random state; it begins stopped.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : MonoBehaviour(o), main(o.main), emission(o.emission), randomSeed(o.randomSeed), state_(State::Stopped) {
  St().systems.push_back(this);
}
ParticleSystem::~ParticleSystem() {
  // ifMade avoids creating the state just to remove an entry from it.
  if (ParticleState* s = ParticleRun().ifMade()) Unlist(s->systems, this);
}
const std::vector<ParticleSystem*>& ParticleSystem::all() { return St().systems; }

void ParticleSystem::OnEnable() {
  if (main.playOnAwake && state_ == State::Stopped) {
    // Play clears auto_played_, so the flag has to be set after the call. It lets the first Step
    // undo this start if playOnAwake has been turned off by then.
    Play(false);
    auto_played_ = true;
  }
}

// The system itself comes first, and is filtered out of the child search so that no operation hits
// it twice.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
  if (!withChildren) return out;
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(false))
    if (p != this) out.push_back(p);
  return out;
}

float ParticleSystem::Random01() {
  // xorshift32: the same sequence on every build.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and always
  // below 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// Leaves the delay and random state alone; fresh_ makes Prime set them later, from the settings as
// they are then.
void ParticleSystem::Restart() {
  particles_.clear();
  remaining_.clear();
  time_ = 0;
  rate_accum_ = 0;
  emitting_ = true;
  fresh_ = true;
}

void ParticleSystem::Prime() {
  if (!fresh_) return;
  fresh_ = false;
  delay_left_ = main.startDelay;
  rng_ = randomSeed * 2654435761u + 0x9E3779B9u;
  // Xorshift never leaves zero: every later number would be 0 too.
  if (rng_ == 0) rng_ = 1;
}

// Resumes, starts or revives, depending on the state. A system that is already emitting is left as
// it is, apart from losing its auto-play mark.
void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->auto_played_ = false;
    switch (s->state_) {
      case State::Paused: s->state_ = State::Playing; break;
      case State::Stopped:
        s->Restart();
        s->state_ = State::Playing;
        break;
      case State::Playing:
        if (!s->emitting_) {  // stopping: emission starts again, the live particles stay
          s->emitting_ = true;
          s->time_ = 0;
          // Set here directly because fresh_ stays false on this path; the random sequence
          // therefore carries on instead of starting over.
          s->delay_left_ = s->main.startDelay;
          s->rate_accum_ = 0;
        }
        break;
    }
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren))
    if (s->state_ == State::Playing) s->state_ = State::Paused;
}

// With particles left, the system stays in Playing with emitting_ off, and Step stops it once the
// last one dies. With none left it stops at once.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior b) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->emitting_ = false;
    if (b == ParticleSystemStopBehavior::StopEmittingAndClear) {
      s->particles_.clear();
      s->remaining_.clear();
    }
    if (s->particles_.empty()) {
      s->state_ = State::Stopped;
      s->time_ = 0;
    } else if (s->state_ == State::Paused) {
      s->state_ = State::Playing;  // the live particles run out
    }
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->particles_.clear();
    s->remaining_.clear();
  }
}

// Runs the same Step as a frame does, in slices: 0.04 s becomes two steps of 1/60 s and one of
// about 0.0067 s. A time of 0 takes no step, so after a restart the system is still fresh.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* s : Family(withChildren)) {
    if (restart || s->state_ == State::Stopped) s->Restart();
    s->auto_played_ = false;
    s->state_ = State::Playing;
    double left = t;
    // Ignores the rounding remainder of the subtractions, which would otherwise cost an extra,
    // nearly empty step.
    while (left > 1e-12) {
      double step = std::min(left, kSimulateStep);
      s->Step(step);
      left -= step;
    }
    // A non-looping system may have run out during the steps; it then stays stopped instead of
    // paused.
    if (s->state_ == State::Playing) s->state_ = State::Paused;
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* s : Family(withChildren))
    if (s->state_ != State::Stopped && (s->emitting_ || !s->particles_.empty())) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  // Needed before the first draw, or an emission made ahead of the first step would not follow
  // randomSeed.
  Prime();
  for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) EmitOne();
}

// Draws five random numbers whatever the curve modes are, so switching one setting from constant
// to random does not shift the values of the others. The order of the draws is part of the
// reproducible result.
void ParticleSystem::EmitOne() {
  Particle p;
  const float life = main.startLifetime.Evaluate(Random01());
  const float speed = main.startSpeed.Evaluate(Random01());
  p.startSize = main.startSize.Evaluate(Random01());
  p.rotation = main.startRotation.Evaluate(Random01());
  p.startColor = main.startColor;
  p.startLifetime = life;
  p.remainingLifetime = life;
  Random01();
  p.randomSeed = rng_;
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform()->position();
    p.velocity = (transform()->rotation() * Vector3::forward()) * speed;
  } else {
    p.velocity = Vector3::forward() * speed;
  }
  particles_.push_back(p);
  remaining_.push_back(life);
}

// Emits what falls between t0 and t1 on the system's clock. The budget is shared by rate and
// bursts, and by all spans of one step; particles beyond it are dropped, not made up for later.
void ParticleSystem::EmitSpan(double t0, double t1, int& budget) {
  if (!emission.enabled || t1 < t0) return;
  auto emit = [&](int n) {
    for (int i = 0; i < n && budget > 0; ++i, --budget) EmitOne();
  };
  rate_accum_ += static_cast<double>(emission.rateOverTime) * (t1 - t0);
  // The fraction carries over: at rate 90 and 1/60 s steps, 1.5 gives one particle and leaves 0.5,
  // then 2.0 gives two. The epsilon can round up a sum just short of a whole number, hence the
  // clamp at 0 below.
  int n = static_cast<int>(std::floor(rate_accum_ + kTimeEpsilon));
  if (n > 0) {
    rate_accum_ = std::max(0.0, rate_accum_ - n);
    emit(n);
  }
  for (const auto& b : emission.bursts) {
    for (int k = 0; b.cycleCount <= 0 || k < b.cycleCount; ++k) {
      // The smallest interval keeps bt growing, so a burst with endless cycles and interval 0
      // still reaches the break.
      double bt = b.time + static_cast<double>(k) * std::max(b.repeatInterval, 0.0001f);
      // Both ends of the span are shifted by the same epsilon, so a burst on the border of two
      // steps fires in just one of them.
      if (bt >= t1 - kTimeEpsilon || bt >= main.duration) break;
      if (bt >= t0 - kTimeEpsilon) emit(b.count);
    }
  }
}

// Advances a playing system by dt; paused and stopped ones ignore the call.
void ParticleSystem::Step(double dt) {
  if (state_ != State::Playing || dt < 0) return;
  if (auto_played_) {
    auto_played_ = false;
    if (!main.playOnAwake) {  // switched off right after it was added
      state_ = State::Stopped;
      emitting_ = false;
      return;
    }
  }
  Prime();
  // 1. age, 2. remove
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    double r = remaining_[i] - dt;
    if (r <= kLifeEpsilon) continue;
    remaining_[w] = r;
    particles_[w] = particles_[i];
    particles_[w].remainingLifetime = static_cast<float>(r);
    ++w;
  }
  particles_.resize(w);
  remaining_.resize(w);
  const size_t before = w;
  // 3. emit
  if (emitting_) {
    double d = dt;
    // Only the part of the step left after the delay emits: with 0.05 s of delay and a 0.1 s step,
    // 0.05 s remains.
    if (delay_left_ > 0) {
      double take = std::min(d, delay_left_);
      delay_left_ -= take;
      d -= take;
    }
    // Clamped because maxParticles may have been lowered below the live count.
    int budget = std::max(0, main.maxParticles - particleCount());
    const double duration = std::max(static_cast<double>(main.duration), 0.0);
    if (d > 0) {
      // A step can cross the end of the loop: with duration 0.5, time 0.4 and 0.3 s to go, it
      // emits for 0.4 to 0.5, wraps, emits for 0 to 0.2 and ends at 0.2. A duration of 0 takes the
      // other branch, as this loop would make no progress.
      if (main.loop && duration > 0) {
        double t = time_;
        while (d > 1e-12) {
          double end = std::min(t + d, duration);
          EmitSpan(t, end, budget);
          d -= end - t;
          t = end;
          if (t >= duration - kTimeEpsilon) t = 0;
        }
        time_ = t;
      } else {
        double end = std::min(time_ + d, duration);
        EmitSpan(time_, end, budget);
        time_ = end;
        if (time_ >= duration - kTimeEpsilon) emitting_ = false;
      }
    }
  }
  // 4. move
  for (size_t i = 0; i < before; ++i) {
    Particle& p = particles_[i];
    p.position += p.velocity * static_cast<float>(dt);
    p.rotation += p.angularVelocity * static_cast<float>(dt);
  }
  if (!emitting_ && particles_.empty()) {
    state_ = State::Stopped;
    time_ = 0;
  }
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
  if (!out || size <= 0) return 0;
  int n = std::min(size, particleCount());
  std::copy_n(particles_.begin(), n, out);
  return n;
}

// Cannot add particles: count is clamped to the live number. With three live and count 1, the
// first is overwritten and the other two go. The exact lifetimes are reloaded from the floats
// passed in.
void ParticleSystem::SetParticles(const Particle* in, int count) {
  count = std::max(0, std::min(count, particleCount()));
  for (int i = 0; i < count; ++i) {
    particles_[static_cast<size_t>(i)] = in[i];
    remaining_[static_cast<size_t>(i)] = in[i].remainingLifetime;
  }
  particles_.resize(static_cast<size_t>(count));
  remaining_.resize(static_cast<size_t>(count));
}

// ---------------------------------------------------------------------------------------------

ParticleSystemRenderer::ParticleSystemRenderer() {
  St();
  render::EnsureInstalled();
}
ParticleSystemRenderer::ParticleSystemRenderer(const ParticleSystemRenderer& o)
    : Renderer(o), IAnimatable(o), renderMode(o.renderMode), maxParticleSize(o.maxParticleSize), mesh(o.mesh) {
  render::EnsureInstalled();
}

// Local positions are turned into world space first, and the box grows by half of the largest
// start size.
Bounds ParticleSystemRenderer::bounds() const {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particleCount() == 0) return Renderer::bounds();
  std::vector<Particle> parts(static_cast<size_t>(ps->particleCount()));
  ps->GetParticles(parts);
  const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
  std::vector<Vector3> pts;
  float size = 0;
  for (const auto& p : parts) {
    pts.push_back(local ? transform()->TransformPoint(p.position) : p.position);
    size = std::max(size, p.startSize);
  }
  return PointsBounds(pts, size * 0.5f, transform()->position());
}

TrailRenderer::TrailRenderer() {
  St().trails.push_back(this);
  render::EnsureInstalled();
}
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Renderer(o), IAnimatable(o), time(o.time), minVertexDistance(o.minVertexDistance), widthMultiplier(o.widthMultiplier),
      emitting(o.emitting), autodestruct(o.autodestruct) {
  St().trails.push_back(this);
}
TrailRenderer::~TrailRenderer() {
  if (ParticleState* s = ParticleRun().ifMade()) Unlist(s->trails, this);
}
const std::vector<TrailRenderer*>& TrailRenderer::all() { return St().trails; }

std::vector<Vector3> TrailRenderer::GetPositions() const {
  std::vector<Vector3> out;
  for (const auto& p : points_) out.push_back(p.position);
  return out;
}

Bounds TrailRenderer::bounds() const { return PointsBounds(GetPositions(), widthMultiplier * 0.5f, transform()->position()); }

// Expires old points before adding a new one. With time 0.5 and now 2.0, a point from 1.5 stays
// and one from 1.4 goes.
void TrailRenderer::Step(double now) {
  const double oldest = now - static_cast<double>(time);
  points_.erase(
      std::remove_if(points_.begin(), points_.end(), [oldest](const Point& p) { return p.time < oldest - kTimeEpsilon; }),
      points_.end());
  if (emitting && isActiveAndEnabled()) {
    Vector3 pos = transform()->position();
    // A point is added once the object has moved far enough from the last one added (also
    // after that one expired), so a trail that stands still runs out.
    if (!has_last_ || Vector3::Distance(last_added_, pos) >= minVertexDistance) {
      points_.push_back({pos, now});
      last_added_ = pos;
      has_last_ = true;
    }
  }
  if (!points_.empty()) had_points_ = true;
  // Without had_points_, a trail that has not yet recorded anything would destroy its object on
  // the first step.
  if (autodestruct && had_points_ && points_.empty()) Object::Destroy(gameObject());
}

// ---------------------------------------------------------------------------------------------

namespace {
void RegisterDescribers() {
  if (g_describers) return;
  g_describers = true;
  RegisterComponentDescriber<ParticleSystem>([](const ParticleSystem& p) {
    // The order of the tests matters: "stopping" is what remains, a playing system that no longer
    // emits.
    std::string state = p.isPaused() ? "paused" : p.isStopped() ? "stopped" : p.isEmitting() ? "playing" : "stopping";
    return state + " t=" + Fixed(p.time(), 2) + " n=" + std::to_string(p.particleCount());
  });
  RegisterComponentDescriber<ParticleSystemRenderer>([](const ParticleSystemRenderer& r) {
    return std::string(r.isVisible() ? "visible" : "notVisible") + " order=" + std::to_string(r.sortingOrder);
  });
  RegisterComponentDescriber<TrailRenderer>([](const TrailRenderer& t) {
    return std::string(t.isVisible() ? "visible" : "notVisible") + " points=" + std::to_string(t.positionCount()) +
           " time=" + Fixed(t.time, 2);
  });
}
}  // namespace

}  // namespace engine
