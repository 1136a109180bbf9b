#pragma once
// Diced pictures: each source picture (a pattern) is cut into square cells stored in shared
// atlas textures, with a list per pattern of which atlas cell belongs at each cell position.
// The container is an asset of the bundle format (type "dicing_container"); the cell walks
// here are what the dicing image draws and hit-tests with.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/resources/manager/assets.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/records.h"
#include "engine/ui/texture.h"

namespace Zel::UI::Dicing {

class Zel_DicingTextureContainer;

// A cell quad: `v` = (x min, y min, x max, y max) in picture pixels, `uvRect` in the atlas.
struct QuadVerts {
  engine::Vector4 v;
  engine::Rect uvRect;
  bool isAllTransparent = false;
};

// Receives a cell's rectangle in the caller's space and its uv rectangle in the atlas.
using VertexDelegate = std::function<void(const engine::Rect& position, const engine::Rect& uv)>;

class Zel_DicingTextureData {
 public:
  const std::string& Name() const { return name; }
  void SetName(std::string v) { name = std::move(v); }
  const std::string& AtlasName() const { return atlasName; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  void SetUp(std::string n, std::string atlas, int32_t w, int32_t h, std::vector<int32_t> cells, int32_t transparent);

  // The cached quads, built again when asked for another container.
  const std::vector<QuadVerts>& GetVerts(const Zel_DicingTextureContainer* container);
  // A cell index that is missing or outside the atlas is a transparent cell (logged once).
  std::vector<QuadVerts> CreateVerts(const Zel_DicingTextureContainer* container);
  // The cells of the uv rectangle (picture units; repeats beyond 0..1, mirrors with a negative
  // size) mapped into `position`.
  void ForeachVertexList(const engine::Rect& position, const engine::Rect& uv, bool skipTransparent,
                         const Zel_DicingTextureContainer* container, const VertexDelegate& cb);
  // The same in picture pixels.
  void ForeachVertexList(const engine::Rect& uv, bool skipTransparent, const Zel_DicingTextureContainer* container,
                         const VertexDelegate& cb);
  // One unrepeated part of the picture (0..1 units).
  void ForeachVertexListSub(const engine::Rect& uv, bool skipTransparent, const Zel_DicingTextureContainer* container,
                            const VertexDelegate& cb);

  std::string name;
  std::string atlasName;
  int32_t width = 0, height = 0;
  std::vector<int32_t> cellIndexList;
  int32_t transparentIndex = 0;
  std::vector<QuadVerts> verts;
  const Zel_DicingTextureContainer* lastVertsCreateContainer = nullptr;

  ENGINE_RECORD(Zel_DicingTextureData, name, atlasName, width, height, cellIndexList, transparentIndex)

 private:
  bool badIndexLogged_ = false;
};

class Zel_DicingTextureContainer : public Zel::ResourceControl::Zel_CustomScriptableObject {
 public:
  int32_t CellSize() const { return cellSize; }
  void SetCellSize(int32_t v) { cellSize = v; }
  int32_t Padding() const { return padding; }
  void SetPadding(int32_t v) { padding = v; }
  bool IsPotTexture() const { return isPotTexture; }
  void SetIsPotTexture(bool v) { isPotTexture = v; }
  const std::vector<engine::Ref<engine::Texture2D>>& AtlasTextures() const { return atlasTextures; }
  void SetAtlasTextures(std::vector<engine::Ref<engine::Texture2D>> v) { atlasTextures = std::move(v); }
  const std::vector<std::shared_ptr<Zel_DicingTextureData>>& TextureDataArray() const { return textureDataArray; }
  void SetTextureDataArray(std::vector<std::shared_ptr<Zel_DicingTextureData>> v) { textureDataArray = std::move(v); }
  const std::vector<std::string>& LastBuildHashs() const { return lastBuildHashs; }
  void SetLastBuildHashs(std::vector<std::string> v) { lastBuildHashs = std::move(v); }

  std::shared_ptr<Zel_DicingTextureData> GetTextureData(const std::string& pattern) const;
  bool ContainPattern(const std::string& pattern) const { return GetTextureData(pattern) != nullptr; }
  std::vector<std::string> GetPatternNames() const;
  engine::Texture2D* GetAtlasTexture(const std::string& name) const;

  int32_t cellSize = 128;
  int32_t padding = 3;
  bool isPotTexture = true;
  std::vector<engine::Ref<engine::Texture2D>> atlasTextures;
  std::vector<std::shared_ptr<Zel_DicingTextureData>> textureDataArray;
  std::vector<std::string> lastBuildHashs;
};

// The JSON of a "dicing_container" bundle entry: the container's fields, the atlases named as
// texture assets of the same bundle.
struct DicingContainerRecord {
  int32_t cellSize = 128;
  int32_t padding = 3;
  bool isPotTexture = true;
  std::vector<std::string> atlasTextures;
  std::vector<Zel_DicingTextureData> textureDataArray;
  std::vector<std::string> lastBuildHashs;
  ENGINE_RECORD(DicingContainerRecord, cellSize, padding, isPotTexture, atlasTextures, textureDataArray, lastBuildHashs)
};

}  // namespace Zel::UI::Dicing
