/*
 * Turns the laid-out character quads in a coroutine that runs one frame after it is scheduled.
 * Each pass rebuilds the mesh, which undoes the previous turn and schedules the next pass, and
 * then turns the fresh quads. The pending_ flag keeps several requests within a frame down to one
 * pass.
 */
#include "client/ui/framework/text/vertical_text.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

void LudraVerticalTextMeshPro::SetVerticalText(const std::string& text) {
  SetText(text);
  ScheduleVerticalPass();
}

void LudraVerticalTextMeshPro::ForceMeshUpdate() {
  LudraTextMeshProText::ForceMeshUpdate();
  if (gameObject()->activeInHierarchy()) ScheduleVerticalPass();
}

void LudraVerticalTextMeshPro::ScheduleVerticalPass() {
  if (pending_ || !gameObject()->activeInHierarchy()) return;
  pending_ = true;
  StartCoroutine(VerticalPass());
}

engine::Steps LudraVerticalTextMeshPro::VerticalPass() {
  co_yield nullptr;
  // Must be cleared before ForceMeshUpdate below, or ScheduleVerticalPass would return early and
  // the repetition would end.
  pending_ = false;
  if (!_offset) {
    if (engine::GameObject* asset = engine::Resources::LoadTemplate(OffsetPrefabPath))
      _offset = asset->GetComponent<LudraVerticalTextOffset>();
  }
  if (LudraVerticalTextOffset* o = _offset.get()) {
    _nonRotatableCharacters = o->NonRotatableCharacters();
    _offsetCharacters = o->OffsetCharacters();
  }
  ForceMeshUpdate();  // schedules the next pass, so the text stays vertical through layout changes
  ++passCount_;
  if (textInfo().characterCount == 0) co_return;
  ApplyVertical();
}

void LudraVerticalTextMeshPro::ApplyVertical() {
  engine::RichTextInfo& info = textInfo();
  for (int i = 0; i < info.characterCount && i < static_cast<int>(info.characterInfo.size()); ++i) {
    const engine::RichCharacterInfo& ch = info.characterInfo[i];
    if (!ch.isVisible) continue;
    if (ch.materialReferenceIndex < 0 || ch.materialReferenceIndex >= info.materialCount()) continue;
    std::vector<engine::Vector3>& v = info.meshInfo[ch.materialReferenceIndex].vertices;
    if (ch.vertexIndex < 0 || static_cast<size_t>(ch.vertexIndex) + VertexCount > v.size()) continue;
    if (ch.lineNumber < 0 || ch.lineNumber >= static_cast<int>(info.lineInfo.size())) continue;
    const engine::RichLineInfo& line = info.lineInfo[ch.lineNumber];
    engine::Vector3* quad = &v[ch.vertexIndex];
    const engine::Vector3 c = (quad[0] + quad[2]) * 0.5f;
    // The quad turns about its own centre c, keeps its x and takes the line's middle as its y:
    // ascender 30 and line height 40 give 10.
    const engine::Vector3 t{c.x, line.ascender - line.lineHeight * 0.5f, c.z};
    // Characters above 0xFFFF become 0, which both lookups below skip, so they are turned and get
    // no offset.
    const char16_t unit = ch.character <= 0xFFFF ? static_cast<char16_t>(ch.character) : 0;
    const bool upright =
        unit && std::find(_nonRotatableCharacters.begin(), _nonRotatableCharacters.end(), unit) != _nonRotatableCharacters.end();
    const float angle = upright ? 0.0f : 1.5707964f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    for (int k = 0; k < VertexCount; ++k) {
      const engine::Vector3 d = quad[k] - c;
      quad[k] = engine::Vector3{d.x * cs - d.y * sn, d.x * sn + d.y * cs, d.z} + t;
    }
    // The offset is turned along with the text: (3, 5) moves the quad by -5 in x and +3 in y.
    if (auto it = _offsetCharacters.find(unit); unit && it != _offsetCharacters.end())
      for (int k = 0; k < VertexCount; ++k) {
        quad[k].x -= it->second.y;
        quad[k].y += it->second.x;
      }
  }
  UpdateVertexData();
}

}  // namespace Ludra
