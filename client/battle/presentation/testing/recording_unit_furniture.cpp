/*
 * Gives tests unit furniture that writes a line of text to a SeamRecorder for each operation
 * instead of showing anything. The factory methods at the end hand their shared recorder to every
 * piece they make, so the calls of all pieces land in one list in call order. Apart from the
 * barrier, the pieces build on RecordedPiece, which makes the engine object, prefixes the records
 * with its name and holds the state that RecordedStateOf reads back. Step methods record and
 * change state when they are called, then return an empty sequence. Start-up code also installs
 * the factory as the default one.
 */
#include "client/battle/presentation/testing/recording_unit_furniture.h"

#include <sstream>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

// A test program that links this library gives its units recorded furniture wherever the HUD's
// and the effects' factories make none.
const bool kRecordedFurnitureIsTheDefault = [] {
  // Each call of the hook makes a new factory with a new recorder, so pieces from two default
  // factories do not share a call list. A test that wants to read the calls builds the factory
  // itself with a recorder it keeps.
  DefaultUnitFurnitureFactoryHook() = [] {
    return std::make_shared<RecordingUnitFurnitureFactory>(std::make_shared<SeamRecorder>());
  };
  // The value carries no information; the constant exists so that its initializer runs the
  // assignment above during static initialization.
  return true;
}();

// A coroutine with nothing to wait for. The methods that return it are plain functions, so their
// records appear at the call, even if the returned steps are never run.
engine::Steps Done() { co_return; }

// Default stream formatting keeps six significant digits and drops trailing zeros: 0.5f gives
// "0.5" and 1.0f gives "1", where std::to_string would give "0.500000". Expected strings in tests
// depend on this form.
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Every recorded piece: its object, its name in the records and what it remembers.
class RecordedPiece {
 public:
  // Kind "Icons" and owner "E1" give the name "Icons(E1)", used both for the object under the
  // parent and as the record prefix. The first record of a piece is therefore "Icons(E1).Create",
  // written before any derived constructor body runs.
  RecordedPiece(std::shared_ptr<SeamRecorder> r, engine::Transform* parent, const std::string& kind, const std::string& owner)
      : r_(std::move(r)), name_(kind + "(" + owner + ")") {
    object_ = engine::GameObject::Create(name_, parent);
    Record("Create");
  }
  virtual ~RecordedPiece() = default;
  void Record(const std::string& call) const { r_->Record(name_ + "." + call); }
  engine::GameObject* Obj() const { return object_.get(); }
  // Derived classes write only the fields that concern them. Gauge, icons and counters update
  // Shown; cursor, text and arrow never touch the state, so theirs keeps its defaults, with Shown
  // true.
  RecordedFurnitureState state;

 private:
  // Shared with the factory and the other pieces, so the recorder lives at least as long as any
  // piece that may still write to it.
  std::shared_ptr<SeamRecorder> r_;
  std::string name_;
  engine::Ref<engine::GameObject> object_;
};

// HP, SP and MP values are not kept in the state; a test finds them only in the recorded text. The
// fade flag and the command text are kept as well as recorded.
class RecordedGauge : public IInGameHpSpGauge, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  // Limits follow their values after a slash, for example "Gauge(A).Initialize(role=2 type=1
  // hp=900/1000 sp=0/100 mp=0)". Changing the spacing or order changes what tests have to match.
  void Initialize(const InGameHpSpGaugeModel& m) override {
    Record("Initialize(role=" + std::to_string(m.Role) + " type=" + std::to_string(m.UnitType) + " hp=" + std::to_string(m.Hp) +
           "/" + std::to_string(m.HpLimit) + " sp=" + std::to_string(m.Sp) + "/" + std::to_string(m.SpLimit) +
           " mp=" + std::to_string(m.Mp) + ")");
  }
  // Shown flips at the call, not after the given seconds, which appear only in the record. A test
  // sees the end state without running any frames.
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
  // The tribe is recorded as its number, since std::to_string has no text for enumerators.
  void SetTribe(Tribe tribe) override { Record("SetTribe(" + std::to_string(static_cast<int32_t>(tribe)) + ")"); }
  void SetHp(int64_t hp) override { Record("SetHp(" + std::to_string(hp) + ")"); }
  void SetSp(int32_t sp) override { Record("SetSp(" + std::to_string(sp) + ")"); }
  void SetMp(int32_t mp) override { Record("SetMp(" + std::to_string(mp) + ")"); }
  engine::Steps DamageValueEnumerator(int64_t damage) override {
    Record("DamageValue(" + std::to_string(damage) + ")");
    return Done();
  }
  // Only the number of hits is recorded, so two lists of equal length with different damage give
  // the same line.
  engine::Steps DamageEnumerator(const std::vector<HitDamageData>& hits) override {
    Record("Damage(hits=" + std::to_string(hits.size()) + ")");
    return Done();
  }
  engine::Steps HealEnumerator(int64_t heal) override {
    Record("Heal(" + std::to_string(heal) + ")");
    return Done();
  }
  engine::Steps GetSpEnumerator(int32_t sp) override {
    Record("GetSp(" + std::to_string(sp) + ")");
    return Done();
  }
  // Recorded as "SetMpStep" so that it can be told from the immediate SetMp above: the same value
  // 3 gives "SetMpStep(3)" here and "SetMp(3)" there.
  engine::Steps SetMpEnumerator(int32_t mp) override {
    Record("SetMpStep(" + std::to_string(mp) + ")");
    return Done();
  }
  engine::Steps MpRecoverEnumerator(int32_t mp) override {
    Record("MpRecover(" + std::to_string(mp) + ")");
    return Done();
  }
  engine::Steps UpdateHpEnumerator(int64_t hp) override {
    Record("UpdateHp(" + std::to_string(hp) + ")");
    return Done();
  }
  engine::Steps UpdateSpEnumerator(int32_t sp) override {
    Record("UpdateSp(" + std::to_string(sp) + ")");
    return Done();
  }
};

class RecordedIcons : public IUnitStatusIconGroup, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize(int32_t rows, int32_t columns, float seconds) override {
    Record("Initialize(" + std::to_string(rows) + "," + std::to_string(columns) + "," + Num(seconds) + ")");
  }
  // The flag adds text only when set: size 24 gives "SetIconSize(24,resize)" with it and
  // "SetIconSize(24)" without.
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
  // The only place that lowers StatusCount; fading out leaves the count as it is.
  void ReleaseAllUnitStatus() override {
    Record("ReleaseAll");
    state.StatusCount = 0;
  }
  // The count adds up over calls: registering 2 and then 3 statuses leaves 5, until
  // ReleaseAllUnitStatus sets it back to 0. Entries are not compared, so a status registered twice
  // counts twice.
  void RegisterUnitStatus(const UnitStatusDataGroup& statuses) override {
    Record("Register(" + std::to_string(statuses.StatusDataList.size()) + ")");
    state.StatusCount += static_cast<int32_t>(statuses.StatusDataList.size());
  }
};

class RecordedCursor : public IInGameTargetCursor, public RecordedPiece {
 public:
  // Has its own constructor because it adds a child object. The base must be built first, since
  // Obj() supplies the child's parent. The child itself writes no record.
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
  engine::Steps PlaySelectedAnimation(bool shouldFadeOut) override {
    Record(std::string("Selected(") + (shouldFadeOut ? "fade" : "stay") + ")");
    return Done();
  }
};

class RecordedText : public IUnitEffectText, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize(int32_t order) override { Record("Initialize(" + std::to_string(order) + ")"); }
  void SetCanvasIgnoreParentGroups(bool ignore) override {
    Record(std::string("SetCanvasIgnoreParentGroups(") + (ignore ? "true" : "false") + ")");
  }
  // Three hits for 120 damage, critical but without curse, give "Damage(hits=3 damage=120
  // critical)".
  engine::Steps ShowDamageAnimationEnumerator(int32_t hits, int64_t damage, bool critical, bool curse) override {
    Record("Damage(hits=" + std::to_string(hits) + " damage=" + std::to_string(damage) + Flags(critical, curse) + ")");
    return Done();
  }
  engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool critical, bool curse) override {
    Record("Total(damage=" + std::to_string(damage) + Flags(critical, curse) + ")");
    return Done();
  }
  engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t id) override {
    Record("DamageOnly(damage=" + std::to_string(damage) + " id=" + std::to_string(id) + ")");
    return Done();
  }
  void HideDamageOnlyAnimation(int32_t id) override { Record("HideDamageOnly(" + std::to_string(id) + ")"); }
  engine::Steps ShowHealAnimationEnumerator(int64_t heal) override {
    Record("Heal(" + std::to_string(heal) + ")");
    return Done();
  }
  engine::Steps ShowMpRecoverAnimationEnumerator(int32_t mp) override {
    Record("Mp(" + std::to_string(mp) + ")");
    return Done();
  }
  engine::Steps ShowSpBoostAnimationEnumerator(int32_t sp) override {
    Record("Sp(" + std::to_string(sp) + ")");
    return Done();
  }
  // The template is the row the parameters came from: its material and font size tell it.
  engine::Steps StartTextAnimationEnumerator(const InGameTextEffectParam& p) override {
    // The text stands in quotes, so an empty string or one with spaces at its ends stays visible
    // in the record.
    Record(std::string("Text(material=") + InGameTextEffectParamTable::MaterialName(p.TextMaterialType) +
           " size=" + std::to_string(p.FontSize) + " text=\"" + p.Text + "\")");
    return Done();
  }

 private:
  // Each word brings its own leading space, so the result can be appended straight after a number:
  // both flags give " critical curse", and neither gives an empty string.
  static std::string Flags(bool critical, bool curse) {
    return std::string(critical ? " critical" : "") + (curse ? " curse" : "");
  }
};

// Showing and hiding are only recorded. State.Shown stays true after HideTargetArrow, so tests
// have to look at the calls.
class RecordedArrow : public IInGameCommandTargetArrow, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize() override { Record("Initialize"); }
  void ShowTargetArrow() override { Record("Show"); }
  void HideTargetArrow() override { Record("Hide"); }
};

class RecordedCounters : public ICountSkillUiGroup, public RecordedPiece {
 public:
  using RecordedPiece::RecordedPiece;
  engine::GameObject* Object() const override { return Obj(); }
  void Initialize(int32_t count, int32_t modelSize) override {
    Record("Initialize(" + std::to_string(count) + "," + std::to_string(modelSize) + ")");
  }
  // The model is ignored: the record tells that a count took place, not its values.
  engine::Steps CountEnumerator(const UnitCountSkillGroupModel&) override {
    Record("Count");
    return Done();
  }
  void SetCountInverval() override { Record("SetCountInverval"); }
  engine::Steps DeadEnumerator() override {
    Record("Dead");
    return Done();
  }
  // One method serves both directions but records the same words as the other pieces' separate
  // fades: false with 0.3 seconds gives "FadeOut(0.3)" and clears Shown.
  engine::Steps FadeEnumerator(bool isFadeIn, float seconds) override {
    Record(std::string(isFadeIn ? "FadeIn(" : "FadeOut(") + Num(seconds) + ")");
    state.Shown = isFadeIn;
    return Done();
  }
};

// Stands apart from RecordedPiece: it has no engine object, writes no "Create" record and keeps no
// state. It builds the "Barrier(owner)." prefix by hand, so its lines have the same form as those
// of the other pieces.
class RecordedBarrier : public IUnitBarrierEffect {
 public:
  RecordedBarrier(std::shared_ptr<SeamRecorder> r, std::string owner) : r_(std::move(r)), owner_(std::move(owner)) {}
  void HideAllEffect() override { r_->Record("Barrier(" + owner_ + ").HideAll"); }
  void UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& statuses) override {
    r_->Record("Barrier(" + owner_ + ").Update(" + std::to_string(statuses.size()) + ")");
  }
  void StopBarrierEffect(bool restart) override {
    r_->Record("Barrier(" + owner_ + ").Stop(" + (restart ? "true" : "false") + ")");
  }
  void SetBarrierVisible() override { r_->Record("Barrier(" + owner_ + ").Visible"); }
  void SetBarrierInvisible() override { r_->Record("Barrier(" + owner_ + ").Invisible"); }
  // The spelling follows the interface's method name, and tests must match it letter for letter.
  void HydeBarrierEffect() override { r_->Record("Barrier(" + owner_ + ").Hyde"); }
  void UnhydeBarrierEffect() override { r_->Record("Barrier(" + owner_ + ").Unhyde"); }

 private:
  std::shared_ptr<SeamRecorder> r_;
  std::string owner_;
};

}  // namespace

// The boss flag changes only the name: the same class records as "BossGauge(A)" instead of
// "Gauge(A)", which lets a test tell which kind was asked for.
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
// The parent is unused because a barrier creates no object to place under it.
std::shared_ptr<IUnitBarrierEffect> RecordingUnitFurnitureFactory::CreateBarrierEffect(engine::Transform*,
                                                                                       const std::string& owner) {
  return std::make_shared<RecordedBarrier>(r_, owner);
}

// IUnitFurniture and RecordedPiece are separate bases of a piece, so only a dynamic_cast can cross
// between them. It gives null for a null pointer and for pieces of other classes. The result
// points into the piece: it shows later changes and is valid only while the piece lives.
const RecordedFurnitureState* RecordedStateOf(const IUnitFurniture* piece) {
  if (const auto* p = dynamic_cast<const RecordedPiece*>(piece)) return &p->state;
  return nullptr;
}

}  // namespace Ludra
