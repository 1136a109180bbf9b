#pragma once
// Particle systems and trails as a deterministic record-level simulation: nothing is drawn,
// but every particle (position, velocity, rotation, size, colour, lifetimes) can be read and
// written, and counts and times are exact per frame.
//
// Systems step in the engine's Simulation phase (after the behaviours' LateUpdate, before the
// layout and render passes), every system of the run in creation order, each in this order:
//   1. age: every particle's remaining lifetime falls by the step; 2. remove: particles whose
//   lifetime is used up go; 3. emit: the start delay runs off first, then the emission rate
//   accumulates over the time crossed and bursts whose time was crossed fire (t0 <= burst < t1,
//   loops wrapping at the duration); 4. move: the particles that existed before this step's
//   emission move by velocity x step.
// The step is the frame's delta time (unscaled with `useUnscaledTime`) x `simulationSpeed`.
// A non-looping system stops emitting at its duration and is stopped when its last particle
// dies. Emission is a point emitter along the object's forward: shape and over-lifetime
// modules do not exist.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/renderers.h"
#include "engine/transform.h"

namespace engine {

// A value that is a constant or random between two constants.
struct MinMaxCurve {
  enum class Mode { Constant = 0, TwoConstants = 3 };
  Mode mode = Mode::Constant;
  float constantMin = 0;
  float constantMax = 0;
  MinMaxCurve() = default;
  MinMaxCurve(float c) : constantMin(c), constantMax(c) {}
  MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constantMin(lo), constantMax(hi) {}
  float constant() const { return constantMax; }
  // `t` in 0..1 picks between the two constants.
  float Evaluate(float t) const { return mode == Mode::Constant ? constantMax : constantMin + (constantMax - constantMin) * t; }
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct Particle {
  Vector3 position;  // in the system's simulation space
  Vector3 velocity;
  float rotation = 0;         // degrees
  float angularVelocity = 0;  // degrees per second
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
  float remainingLifetime = 0;
  float startLifetime = 0;
  uint32_t randomSeed = 0;
};

struct ParticleBurst {
  float time = 0;
  int count = 1;
  int cycleCount = 1;  // 0: every interval for ever
  float repeatInterval = 0.01f;
};

class ParticleSystem : public MonoBehaviour {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    MinMaxCurve startLifetime{5};
    MinMaxCurve startSpeed{5};
    MinMaxCurve startSize{1};
    MinMaxCurve startRotation{0};  // degrees
    Color startColor{1, 1, 1, 1};
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
  };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& o);
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  uint32_t randomSeed = 0;  // the random sequence restarts from it on every fresh play

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior b = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Advances by `t` seconds at once (from a fresh start when `restart`) and leaves the system
  // paused there.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  // Emitting or holding particles (itself or, with children, any system below it).
  bool IsAlive(bool withChildren = true) const;
  // Emits `count` particles now (within the particle limit).
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  float time() const { return static_cast<float>(time_); }
  void SetTime(float t) { time_ = t; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Copies up to `size` particles into the buffer; returns how many.
  int GetParticles(Particle* out, int size) const;
  int GetParticles(std::vector<Particle>& out) const { return GetParticles(out.data(), static_cast<int>(out.size())); }
  // Replaces the first `count` particles (the rest are dropped when `count` is fewer).
  void SetParticles(const Particle* in, int count);
  void SetParticles(const std::vector<Particle>& in) { SetParticles(in.data(), static_cast<int>(in.size())); }

  // One step of `dt` seconds (the Simulation phase calls it with the frame's step).
  void Step(double dt);
  // Every system of the run, in creation order.
  static const std::vector<ParticleSystem*>& all();

 protected:
  void OnEnable() override;

 private:
  enum class State { Stopped = 0, Playing = 1, Paused = 2 };
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void Restart();
  void EmitOne();
  float Random01();
  void EmitSpan(double t0, double t1, int& budget);
  void Prime();

  State state_ = State::Stopped;
  bool emitting_ = false;
  double time_ = 0;
  double delay_left_ = 0;
  double rate_accum_ = 0;
  uint32_t rng_ = 1;
  // Settings are read when the system first steps after a fresh start, so that a system made
  // by code and set up after AddComponent (which plays it on awake) starts as set up.
  bool fresh_ = false;
  bool auto_played_ = false;
  std::vector<Particle> particles_;
  std::vector<double> remaining_;  // exact remaining lifetimes
};

class ParticleSystemRenderer : public Renderer, public IAnimatable {
 public:
  enum class RenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4, None = 5 };
  ParticleSystemRenderer();
  ParticleSystemRenderer(const ParticleSystemRenderer& o);
  RenderMode renderMode = RenderMode::Billboard;
  float maxParticleSize = 0.5f;
  std::shared_ptr<Mesh> mesh;
  // The box around the live particles of the system on this object (each grown by its size);
  // a point at the object when there are none.
  Bounds bounds() const override;
  bool SetAnimatedFloat(std::string_view property, float value) override {
    return SetAnimatedMaterialValue(*this, property, value);
  }
};

// Keeps the positions its object passed through in the last `time` seconds (scaled time),
// one point whenever it has moved `minVertexDistance` from the last one.
class TrailRenderer : public Renderer, public IAnimatable {
 public:
  TrailRenderer();
  TrailRenderer(const TrailRenderer& o);
  ~TrailRenderer() override;
  float time = 5;
  float minVertexDistance = 0.1f;
  float widthMultiplier = 1;
  bool emitting = true;
  bool autodestruct = false;

  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int i) const { return points_.at(static_cast<size_t>(i)).position; }
  std::vector<Vector3> GetPositions() const;
  void Clear() { points_.clear(); }
  Bounds bounds() const override;
  bool SetAnimatedFloat(std::string_view property, float value) override {
    return SetAnimatedMaterialValue(*this, property, value);
  }
  // One step at scaled time `now` (the Simulation phase calls it).
  void Step(double now);
  static const std::vector<TrailRenderer*>& all();

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  std::vector<Point> points_;
  bool had_points_ = false;
  bool has_last_ = false;
  Vector3 last_added_;
};

}  // namespace engine
