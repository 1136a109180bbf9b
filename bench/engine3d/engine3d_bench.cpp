// The 3D share of the engine against plain loops doing the same arithmetic over flat arrays:
//   - a render pass of 3 cameras over 2,000 mesh renderers (culling by mask and frustum, will-
//     render calls, drawn lists) against the frustum tests alone over an array of 2,000 boxes;
//   - one frame of 500 particle systems with 100 live particles each against the same ageing
//     and integration over flat arrays;
//   - one ray against 1,000 box colliders against slab tests over an array of 1,000 boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/render/render_pass.h"
#include "engine/render/renderers.h"
#include "engine/test_world.h"
#include "engine/camera/camera.h"

namespace {

using namespace engine;

// The result depends on i alone, so both sides of a benchmark pair get the same layout. For i from
// 0 up, x falls in [-60, 60), y in [-20, 20) and z in [-20, 180); i = 1 gives about (-37.1, -9.5,
// 12.8).
Vector3 Scatter(int i) {
  // A fixed spread of positions in front of the cameras, some outside every view.
  float a = static_cast<float>(i) * 0.61803398875f;
  return {std::fmod(a * 37.0f, 120.0f) - 60.0f, std::fmod(a * 17.0f, 40.0f) - 20.0f, std::fmod(a * 53.0f, 200.0f) - 20.0f};
}

// Both render benchmarks build this scene, so the engine pass and the plain loop work on the same
// cameras and boxes. The world is the first member, so it exists before the constructor body
// creates objects.
struct Scene2000 {
  TestWorld world;
  std::vector<Camera*> cameras;
  std::vector<Bounds> boxes;
  Scene2000() {
    auto mesh = std::make_shared<Mesh>();
    mesh->bounds = Bounds({0, 0, 0}, {1, 1, 1});
    for (int c = 0; c < 3; ++c) {
      GameObject* g = GameObject::Create("Cam" + std::to_string(c));
      g->transform()->SetPosition({static_cast<float>(c - 1) * 20.0f, 0, -10});
      g->transform()->SetEulerAngles({0, static_cast<float>(c - 1) * 10.0f, 0});
      auto* cam = g->AddComponent<Camera>();
      cam->orthographic = false;
      cam->depth = static_cast<float>(c);
      // -1 sets all mask bits, while the third camera clears bit 8. Renderers on layer 8 can
      // therefore be rejected by mask for that camera only.
      cam->cullingMask = c == 2 ? ~(1 << 8) : -1;
      cameras.push_back(cam);
    }
    for (int i = 0; i < 2000; ++i) {
      GameObject* g = GameObject::Create("R" + std::to_string(i));
      g->transform()->SetPosition(Scatter(i));
      // Objects 0, 10, 20 up to 1990 take layer 8, 200 of the 2,000.
      if (i % 10 == 0) g->SetLayer(8);
      g->AddComponent<MeshFilter>()->sharedMesh = mesh;
      auto* r = g->AddComponent<MeshRenderer>();
      // The box is stored by value, so it has to be read after the position and mesh are set;
      // moving a renderer later would not update it.
      boxes.push_back(r->bounds());
    }
    // One frame runs during setup, which keeps first-frame work out of the timed loops.
    world.Tick();
  }
};

void BM_RenderPass3Cameras2000Renderers(benchmark::State& state) {
  Scene2000 s;
  for (auto _ : state) {
    render::RunRenderPass();
    benchmark::DoNotOptimize(s.cameras[0]->drawnRenderers().size());
  }
}
BENCHMARK(BM_RenderPass3Cameras2000Renderers)->Unit(benchmark::kMicrosecond);

void BM_PlainFrustumLoop3x2000Boxes(benchmark::State& state) {
  Scene2000 s;
  std::vector<int> drawn;
  // Room for every box is reserved once and clear() keeps it, so the timed loop never allocates
  // for this list.
  drawn.reserve(2000);
  for (auto _ : state) {
    size_t total = 0;
    for (Camera* c : s.cameras) {
      Plane planes[6];
      c->CalculateFrustumPlanes(planes);
      drawn.clear();
      for (size_t i = 0; i < s.boxes.size(); ++i)
        if (GeometryUtility::TestPlanesAABB(planes, s.boxes[i])) drawn.push_back(static_cast<int>(i));
      total += drawn.size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainFrustumLoop3x2000Boxes)->Unit(benchmark::kMicrosecond);

void BM_Particles500Systems100Live(benchmark::State& state) {
  TestWorld world;
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 500; ++i) {
    auto* ps = GameObject::Create("P" + std::to_string(i))->AddComponent<ParticleSystem>();
    // The huge lifetime and the zero emission rate hold each system at the 100 particles emitted
    // by hand, so every iteration has the same load.
    ps->main.startLifetime = 1e9f;
    ps->emission.rateOverTime = 0;
    ps->Emit(100);
    systems.push_back(ps);
  }
  world.Tick();
  for (auto _ : state)
    for (ParticleSystem* ps : systems) ps->Step(1.0 / 60.0);
  benchmark::DoNotOptimize(systems[0]->particleCount());
}
BENCHMARK(BM_Particles500Systems100Live)->Unit(benchmark::kMicrosecond);

void BM_PlainParticleArrays500x100(benchmark::State& state) {
  // One system as parallel arrays, where an index is one particle. The length of remaining is the
  // live count; the other two arrays are never shortened.
  struct Flat {
    std::vector<Vector3> position, velocity;
    std::vector<double> remaining;
  };
  std::vector<Flat> systems(500);
  for (auto& f : systems) {
    f.position.assign(100, Vector3{});
    f.velocity.assign(100, Vector3{0, 0, 5});
    // Kept as double: near 1e9 neighbouring floats are 64 apart, so subtracting 1/60 from a float
    // would change nothing.
    f.remaining.assign(100, 1e9);
  }
  const double dt = 1.0 / 60.0;
  for (auto _ : state) {
    for (auto& f : systems) {
      // Survivors are packed to the front in place. w never passes i, so no unread entry is
      // overwritten: if particle 1 of 0, 1, 2 ran out, particle 2 would move to slot 1 and w would
      // end at 2.
      size_t w = 0;
      for (size_t i = 0; i < f.remaining.size(); ++i) {
        double r = f.remaining[i] - dt;
        if (r <= 1e-6) continue;
        f.remaining[w] = r;
        f.position[w] = f.position[i];
        f.velocity[w] = f.velocity[i];
        ++w;
      }
      f.remaining.resize(w);
      for (size_t i = 0; i < w; ++i) f.position[i] += f.velocity[i] * static_cast<float>(dt);
    }
    benchmark::DoNotOptimize(systems[0].position[0]);
  }
}
BENCHMARK(BM_PlainParticleArrays500x100)->Unit(benchmark::kMicrosecond);

struct Boxes1000 {
  TestWorld world;
  std::vector<Bounds> boxes;
  // Starts in front of every box, since Scatter's z is never below -20. The slight tilt takes it
  // to x = 5, y = 2 after 100 units of z, and the unit direction makes hit distances plain
  // lengths.
  Ray ray{{0, 0, -50}, Vector3{0.05f, 0.02f, 1}.normalized()};
  Boxes1000() {
    for (int i = 0; i < 1000; ++i) {
      GameObject* g = GameObject::Create("B" + std::to_string(i));
      g->transform()->SetPosition(Scatter(i));
      auto* b = g->AddComponent<BoxCollider>();
      b->size = {2, 2, 2};
      boxes.push_back(b->bounds());
    }
  }
};

void BM_Ray1000BoxColliders(benchmark::State& state) {
  Boxes1000 s;
  RaycastHit hit;
  for (auto _ : state) {
    bool any = Physics::Raycast(s.ray, hit);
    benchmark::DoNotOptimize(any);
  }
}
BENCHMARK(BM_Ray1000BoxColliders)->Unit(benchmark::kMicrosecond);

void BM_PlainSlabs1000Boxes(benchmark::State& state) {
  Boxes1000 s;
  for (auto _ : state) {
    // Starting at infinity lets the first hit win, and the strict comparison keeps the earlier box
    // on a tie. All 1,000 boxes are tested, and which stays -1 when none is hit.
    float best = INFINITY;
    int which = -1;
    for (size_t i = 0; i < s.boxes.size(); ++i) {
      float d = 0;
      if (s.boxes[i].IntersectRay(s.ray.origin, s.ray.direction, &d) && d < best) {
        best = d;
        which = static_cast<int>(i);
      }
    }
    benchmark::DoNotOptimize(which);
  }
}
BENCHMARK(BM_PlainSlabs1000Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
