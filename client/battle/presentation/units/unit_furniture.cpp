#include "client/battle/presentation/units/unit_furniture.h"

#include <sstream>

#include "engine/engine.h"

namespace Ludra {
namespace {

engine::Steps Done() { co_return; }

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Every recorded piece: its object, its name in the records and what it remembers.
class RecordedPiece {
 public:
  RecordedPiece(std::shared_ptr<SeamRecorder> r, engine::Transform* parent, const std::string& kind, const std::string& owner)
      : r_(std::move(r)), name_(kind + "(" + owner + ")") {
    object_ = engine::GameObject::Create(name_, parent);
    Record("Create");
  }
  virtual ~RecordedPiece() = default;
  void Record(const std::string& call) const { r_->Record(name_ + "." + call); }
  engine::GameObject* Obj() const { return object_.get(); }
  RecordedFurnitureState state;

 private:
  std::shared_ptr<SeamRecorder> r_;
  std::string name_;
  engine::Ref<engine::GameObject> object_;
};

class RecordedGauge : public IInGameHpSpGauge, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize(const InGameHpSpGaugeModel& m) override {
    Record("Initialize(role=" + std::to_string(m.Role) + " type=" + std::to_string(m.UnitType) + " hp=" + std::to_string(m.Hp) +
           "/" + std::to_string(m.HpLimit) + " sp=" + std::to_string(m.Sp) + "/" + std::to_string(m.SpLimit) +
           " mp=" + std::to_string(m.Mp) + ")");
  }
  engine::Steps FadeInEnumerator(float seconds) override {
    Record("FadeIn(" + Num(seconds) + ")");
    state.Shown = true;
    return Done();
  }
  engine::Steps FadeOutEnumerator(float seconds) override {
    Record("FadeOut(" + Num(seconds) + ")");
    state.Shown = false;
    return Done();
  }
  void SetCommandText(const std::string& text) override {
    Record("SetCommandText(" + text + ")");
    state.CommandText = text;
  }
  void SetCommandTextEnableColor(bool enabled) override {
    Record(std::string("SetCommandTextEnableColor(") + (enabled ? "true" : "false") + ")");
    state.CommandTextEnabled = enabled;
  }
  void SetTribe(Tribe tribe) override { Record("SetTribe(" + std::to_string(static_cast<int32_t>(tribe)) + ")"); }
};

class RecordedIcons : public IUnitStatusIconGroup, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize(int32_t rows, int32_t columns, float seconds) override {
    Record("Initialize(" + std::to_string(rows) + "," + std::to_string(columns) + "," + Num(seconds) + ")");
  }
  void SetIconSize(float size, bool resize) override { Record("SetIconSize(" + Num(size) + (resize ? ",resize" : "") + ")"); }
  void SetCellWidth(float width) override { Record("SetCellWidth(" + Num(width) + ")"); }
  void SetSpacing(float x, float y) override { Record("SetSpacing(" + Num(x) + "," + Num(y) + ")"); }
  engine::Steps FadeInEnumerator(float seconds) override {
    Record("FadeIn(" + Num(seconds) + ")");
    state.Shown = true;
    return Done();
  }
  engine::Steps FadeOutEnumerator(float seconds) override {
    Record("FadeOut(" + Num(seconds) + ")");
    state.Shown = false;
    return Done();
  }
  void ReleaseAllUnitStatus() override {
    Record("ReleaseAll");
    state.StatusCount = 0;
  }
  void RegisterUnitStatus(const UnitStatusDataGroup& statuses) override {
    Record("Register(" + std::to_string(statuses.StatusDataList.size()) + ")");
    state.StatusCount += static_cast<int32_t>(statuses.StatusDataList.size());
  }
};

class RecordedCursor : public IInGameTargetCursor, public RecordedPiece {
 public:
  RecordedCursor(std::shared_ptr<SeamRecorder> r, engine::Transform* parent, const std::string& owner)
      : RecordedPiece(std::move(r), parent, "Cursor", owner) {
    // A child, so that the cursor's layer is seen to reach its whole tree.
    engine::GameObject::Create("CursorImage", Obj()->transform());
  }
  engine::GameObject* Object() const override { return Obj(); }
  engine::Steps InitializeEnumerator(bool isPlayer) override {
    Record(std::string("Initialize(") + (isPlayer ? "player" : "enemy") + ")");
    return Done();
  }
  void StartLoopAnimation() override { Record("StartLoop"); }
  void StopLoopAnimation() override { Record("StopLoop"); }
};

class RecordedText : public IUnitEffectText, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize(int32_t order) override { Record("Initialize(" + std::to_string(order) + ")"); }
  void SetCanvasIgnoreParentGroups(bool ignore) override {
    Record(std::string("SetCanvasIgnoreParentGroups(") + (ignore ? "true" : "false") + ")");
  }
};

class RecordedArrow : public IInGameCommandTargetArrow, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize() override { Record("Initialize"); }
};

class RecordedCounters : public ICountSkillUiGroup, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize(int32_t count, int32_t modelSize) override {
    Record("Initialize(" + std::to_string(count) + "," + std::to_string(modelSize) + ")");
  }
  engine::Steps CountEnumerator(const UnitCountSkillGroupModel&) override {
    Record("Count");
    return Done();
  }
  void SetCountInverval() override { Record("SetCountInverval"); }
  engine::Steps DeadEnumerator() override {
    Record("Dead");
    return Done();
  }
  engine::Steps FadeEnumerator(bool isFadeIn, float seconds) override {
    Record(std::string(isFadeIn ? "FadeIn(" : "FadeOut(") + Num(seconds) + ")");
    state.Shown = isFadeIn;
    return Done();
  }
};

class RecordedBarrier : public IUnitBarrierEffect {
 public:
  RecordedBarrier(std::shared_ptr<SeamRecorder> r, std::string owner) : r_(std::move(r)), owner_(std::move(owner)) {}
  void HideAllEffect() override { r_->Record("Barrier(" + owner_ + ").HideAll"); }

 private:
  std::shared_ptr<SeamRecorder> r_;
  std::string owner_;
};

}  // namespace

std::shared_ptr<IInGameHpSpGauge> RecordingUnitFurnitureFactory::CreateHpSpGauge(engine::Transform* parent,
                                                                                 const std::string& owner, bool worldRaidBoss) {
  return std::make_shared<RecordedGauge>(r_, parent, worldRaidBoss ? "BossGauge" : "Gauge", owner);
}
std::shared_ptr<IUnitStatusIconGroup> RecordingUnitFurnitureFactory::CreateStatusIconGroup(engine::Transform* parent,
                                                                                           const std::string& owner) {
  return std::make_shared<RecordedIcons>(r_, parent, "Icons", owner);
}
std::shared_ptr<IInGameTargetCursor> RecordingUnitFurnitureFactory::CreateTargetCursor(engine::Transform* parent,
                                                                                       const std::string& owner) {
  return std::make_shared<RecordedCursor>(r_, parent, owner);
}
std::shared_ptr<IUnitEffectText> RecordingUnitFurnitureFactory::CreateUnitEffectText(engine::Transform* parent,
                                                                                     const std::string& owner) {
  return std::make_shared<RecordedText>(r_, parent, "Text", owner);
}
std::shared_ptr<IInGameCommandTargetArrow> RecordingUnitFurnitureFactory::CreateCommandTargetArrow(engine::Transform* parent,
                                                                                                   const std::string& owner) {
  return std::make_shared<RecordedArrow>(r_, parent, "Arrow", owner);
}
std::shared_ptr<ICountSkillUiGroup> RecordingUnitFurnitureFactory::CreateCountSkillGroup(engine::Transform* parent,
                                                                                         const std::string& owner) {
  return std::make_shared<RecordedCounters>(r_, parent, "Counters", owner);
}
std::shared_ptr<IUnitBarrierEffect> RecordingUnitFurnitureFactory::CreateBarrierEffect(engine::Transform*,
                                                                                       const std::string& owner) {
  return std::make_shared<RecordedBarrier>(r_, owner);
}

const RecordedFurnitureState* RecordedStateOf(const IUnitFurniture* piece) {
  if (const auto* p = dynamic_cast<const RecordedPiece*>(piece)) return &p->state;
  return nullptr;
}

}  // namespace Ludra
