#pragma once
// Ruby (small reading aids) over runs of base characters of a plain text. The markup
// "<ruby>base:reading</ruby>" is cut out of the text, one small view per ruby is made, and
// after every mesh rebuild each hidden ruby whose base characters are all drawn is placed
// centred over them and shown. Positions count UTF-16 units, as the text's mesh does.
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Ludra {

class RubyView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kTemplatePath = "RubyView";

  engine::Ref<engine::Text> _text;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  void SetText(const std::string& text);
  void SetFontSize(int32_t fontSize);
  void SetCanvasGroupAlphaActive(bool active);
  bool IsCanvasGroupActive() const;
};

struct RubyData {
  int32_t StartIndex = 0;
  int32_t EndIndex = 0;
  int32_t EndIndexTextLength = 0;
  std::string Text;
  engine::Ref<Ludra::RubyView> RubyView;
};

class RubyText : public engine::BaseMeshEffect {
 public:
  static constexpr const char* HeadRubyTag = "<ruby>";
  static constexpr const char* FootRubyTag = "</ruby>";
  // The template of the ruby views (a small text with a canvas group; its offset lifts the
  // reading above the base).
  static std::string& RubyRootPrefabPath();

  std::string CreateRubyObject(const std::string& text);
  std::string AddRubyObject(const std::string& text);
  static std::string CutRuby(std::vector<RubyData>& dataList, const std::string& text, bool isAddList);
  void DestroyRubyObject();
  float GetMaxMojiHeightPositionY(int32_t startIndex, int32_t endIndex) const;

  void ModifyMesh(engine::VertexHelper& vh) override;
  void OnDisable() override;
  void OnDestroy() override;

  int32_t _rubyFontSize = 18;
  const std::vector<RubyData>& RubyDataList() const { return _rubyDataList; }

 private:
  void ModifyVertices(const std::vector<engine::UIVertex>& stream);
  void CreateMissingViews();

  std::vector<RubyData> _rubyDataList;
  std::vector<engine::Vector2> _mojiPosition;
  bool _hasMojiPosition = false;
  std::string _stockText;
};

}  // namespace Ludra
