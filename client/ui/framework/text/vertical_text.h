#pragma once
// A rich text set vertically: the renderer lays the text out as usual, then every visible
// character's quad is turned a quarter turn and stood at the middle of its line, so the lines
// become columns. Characters that must stay upright are not turned; single characters can be
// moved by a table of offsets (the "TextOffset" object of the built-in resources). It is the
// game's text: its font comes from the font container (a text set before it arrives shows, and
// turns, once it has), with the localisation key and material changes of the game's texts.
#include <string>
#include <unordered_map>
#include <vector>

#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/steps.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraVerticalTextOffset : public engine::MonoBehaviour {
 public:
  std::vector<char16_t> _nonRotatableCharacters;
  OffsetTable _offsetTable;
  // A fresh dictionary from the table at each read.
  std::unordered_map<char16_t, engine::Vector2> OffsetCharacters() { return _offsetTable.GetTable(); }
  const std::vector<char16_t>& NonRotatableCharacters() const { return _nonRotatableCharacters; }
};

class LudraVerticalTextMeshPro : public LudraTextMeshProText {
 public:
  static constexpr const char* OffsetPrefabPath = "TextOffset";
  static constexpr int VertexCount = 4;

  void SetVerticalText(const std::string& text);
  void Refresh() { ScheduleVerticalPass(); }
  // The renderer's rebuild; while the object is active it schedules a vertical pass.
  void ForceMeshUpdate() override;
  engine::Vector2 GetAdjustSize() const { return {preferredWidth(), preferredHeight()}; }

  int32_t PassCount() const { return passCount_; }
  // A deactivated object's pending pass is stopped with it.
  void OnDisable() override {
    pending_ = false;
    LudraTextMeshProText::OnDisable();
  }

 private:
  void ScheduleVerticalPass();
  engine::Steps VerticalPass();
  void ApplyVertical();

  std::vector<char16_t> _nonRotatableCharacters;
  std::unordered_map<char16_t, engine::Vector2> _offsetCharacters;
  engine::Ref<LudraVerticalTextOffset> _offset;
  bool pending_ = false;
  int32_t passCount_ = 0;
};

}  // namespace Ludra
