#pragma once
// The real display size, the memory the client's own process uses, the collection point of
// scene changes and an editable copy of a mesh's vertices and normals.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {
struct Mesh;
}

namespace Ludra {

struct DisplaySize {
  // The display in pixels (the engine's screen here); `needPointSize` has no effect.
  static int32_t ScreenWidth(bool needPointSize = false);
  static int32_t ScreenHeight(bool needPointSize = false);
};

struct ProcessMemoryInfo {
  // The resident memory of this process in MiB (kilobytes / 1024); 0 inside the editor or
  // when the figure cannot be read.
  static uint32_t GetUsePhysicsMemSize();
};

struct GcUtility {
  // Scene finalisation, asset unloading and stacked-screen disposal call this. The client frees
  // memory as it goes, so there is nothing to collect; it stays the one hook for such a point.
  static void CommonGC() {}
};

class MeshDataCache {
 public:
  explicit MeshDataCache(std::shared_ptr<engine::Mesh> mesh);
  // Writes the (edited) copies back to the mesh.
  void Update();

  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> normals;
};

}  // namespace Ludra
