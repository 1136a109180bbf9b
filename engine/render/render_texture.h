#pragma once
// Render targets and image effects. Nothing is drawn: a render texture is a size, a depth, a
// format and a filter; a blit records what it would have drawn (source, destination, shader,
// pass, and the material's values at that moment) in the render recorder, which keeps every
// pass of the latest frame for tests and the dump.
//
// Temporary targets come from a pool keyed by their descriptor (size, depth, format): a
// released target is handed out again to the next request for the same descriptor. A target
// that an image effect takes and does not give back within its call is reclaimed at the end of
// the frame with one warning naming the effect, so a faulty effect cannot grow the pool.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/material.h"
#include "engine/ui/texture.h"

namespace engine {

class Camera;

enum class RenderTextureFormat {
  ARGB32 = 0,
  Depth = 1,
  ARGBHalf = 2,
  Shadowmap = 3,
  RGB565 = 4,
  ARGB4444 = 5,
  ARGB1555 = 6,
  Default = 7,
  ARGB2101010 = 8,
  DefaultHDR = 9,
  ARGBFloat = 11,
  RGFloat = 12,
  RGHalf = 13,
  RFloat = 14,
  RHalf = 15,
  R8 = 16,
};

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default);
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 0,
                                               RenderTextureFormat format = RenderTextureFormat::Default, std::string name = {});
  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  // Above 0 for a target of the temporary pool: its number in the run (1, 2, ...).
  int temporaryId() const { return temporary_id_; }
  bool isCreated() const { return created_; }
  void Create() { created_ = true; }
  void Release() { created_ = false; }
  int64_t byteSizeEstimate() const override;

  // A pooled target of the descriptor; `filter` is set on the target handed out.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::Default,
                                                     FilterMode filter = FilterMode::Bilinear);
  // Gives a temporary target back to the pool; anything else (or null) is ignored.
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
  // Targets the pool holds (handed out and free) and those handed out.
  static size_t temporaryPoolSize();
  static size_t temporaryInUse();

  // The render target of the running image effect (null: the screen).
  static std::shared_ptr<RenderTexture> active();

 private:
  friend struct RenderPool;
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::Default;
  int temporary_id_ = 0;
  bool created_ = true;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// One end of a recorded blit: a render texture's size, format and temporary id, or the screen.
struct RenderTargetInfo {
  bool screen = false;
  int width = 0;
  int height = 0;
  RenderTextureFormat format = RenderTextureFormat::Default;
  int temporaryId = 0;
  std::string name;
  static RenderTargetInfo Of(const RenderTexture* rt);
};

struct RenderPassRecord {
  int64_t frame = 0;
  std::string camera;  // empty outside the render pass
  std::string effect;  // the image effect's component type and object name, empty outside one
  RenderTargetInfo source;
  RenderTargetInfo destination;
  std::string shader;            // empty for a plain copy
  int pass = -1;                 // -1: every pass of the material, or a plain copy
  MaterialPropertyBlock values;  // the material's values when drawn
};

struct Graphics {
  // Draws `source` into `destination` (null: the screen) through the material's pass, or
  // copies it when there is no material. Sets the source as the material's "_MainTex".
  static void Blit(const std::shared_ptr<Texture>& source, const RenderTexturePtr& destination,
                   const std::shared_ptr<Material>& material = nullptr, int pass = -1);
};

class RenderRecorder {
 public:
  // The blits of the latest frame that drew any (cleared when a new frame's render pass starts).
  static const std::vector<RenderPassRecord>& passes();
  static std::vector<RenderPassRecord> passesOf(const std::string& camera);
  static void Clear();
};

}  // namespace engine
