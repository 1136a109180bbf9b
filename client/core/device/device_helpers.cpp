/*
 * Passes on the engine's screen size, reads resident memory from the Linux process status file,
 * and copies mesh positions and normals out for editing and back on Update.
 */
#include "client/core/device/device_helpers.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/application.h"
#include "engine/ui/graphic.h"

namespace Ludra {

int32_t DisplaySize::ScreenWidth(bool) { return engine::Screen::width(); }
int32_t DisplaySize::ScreenHeight(bool) { return engine::Screen::height(); }

uint32_t ProcessMemoryInfo::GetUsePhysicsMemSize() {
  if (engine::Application::isEditor()) return 0;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      int64_t kb = 0;
      if (!(status >> kb) || kb < 0) return 0;
      // Whole division drops the remainder: 2047 kB gives 1.
      return static_cast<uint32_t>(kb / 1024);
    }
    // Skips the rest of the line, so that the next word read is again a key.
    std::string rest;
    std::getline(status, rest);
  }
  return 0;
}

MeshDataCache::MeshDataCache(std::shared_ptr<engine::Mesh> m) : mesh(std::move(m)) {
  if (!mesh) return;
  for (const auto& v : mesh->vertices) {
    vertices.push_back(v.position);
    normals.push_back(v.normal);
  }
}

void MeshDataCache::Update() {
  if (!mesh) return;
  // The copies are public and may be resized; the shortest of the three lists bounds the write.
  const size_t n = std::min({mesh->vertices.size(), vertices.size(), normals.size()});
  for (size_t i = 0; i < n; ++i) {
    mesh->vertices[i].position = vertices[i];
    mesh->vertices[i].normal = normals[i];
  }
}

}  // namespace Ludra
