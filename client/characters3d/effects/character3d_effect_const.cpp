/*
 * Holds the lookup tables that turn effect types, shader types and elemental charges into asset
 * names and effect ids. An effect key is made by finding the type's format and filling in id and
 * variation. Charge effects are found by kind, then level, then emission point where the table has
 * one, and a miss at any step gives an empty optional. The tables are function-local statics,
 * built on first use and shared read-only afterwards.
 */
#include "client/characters3d/effects/character3d_effect_const.h"

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::StringFormatUtility;

const std::map<ParticleSystemSimulationSpace, engine::ParticleSystemSimulationSpace>&
Character3dEffectConst::ParticleSystemSimulationSpaceDic() {
  static const std::map<ParticleSystemSimulationSpace, engine::ParticleSystemSimulationSpace> table = {
      {ParticleSystemSimulationSpace::Local, engine::ParticleSystemSimulationSpace::Local},
      {ParticleSystemSimulationSpace::World, engine::ParticleSystemSimulationSpace::World},
  };
  return table;
}

// The id fills placeholder {0} and the variation {1}, so the format constants must keep that
// order.
std::string Character3dEffectConst::Format(const char* format, int32_t id, int32_t variation) {
  return StringFormatUtility::Fmt(format, {id, variation});
}

std::string Character3dEffectConst::FormatHit(const char* format, int32_t number) {
  return StringFormatUtility::Fmt(format, {number});
}

const std::map<EffectType, const char*>& Character3dEffectNameTable::EffectNameDic() {
  using C = Character3dEffectConst;
  static const std::map<EffectType, const char*> table = {
      {EffectType::Other, C::OtherEffectName},
      {EffectType::Normal, C::NormalEffectName},
      {EffectType::Skill, C::SkillEffectName},
      {EffectType::Overdrive, C::OverdriveEffectName},
      {EffectType::MypageTap, C::MypageTapEffectName},
      {EffectType::Win, C::WinEffectName},
      {EffectType::HomeIdle, C::HomeIdle},
  };
  return table;
}

const std::map<ShaderType, std::string>& Character3dEffectNameTable::ShaderDic() {
  static const std::map<ShaderType, std::string> table = {
      {ShaderType::OutlineShader, "Ludra/Character/Outline"},
      {ShaderType::AlphaOnlyShader, "Ludra/Character/AlphaOnly"},
      {ShaderType::OutlineWhiteFadeShader, "Ludra/Character/OutlineWhiteFade"},
      {ShaderType::EyebrowShader, "Ludra/Character/Eyebrow"},
  };
  return table;
}

// A type without a format is logged and yields an empty string, so callers have to be ready for an
// empty key. A new EffectType needs a row in EffectNameDic before it can be used here.
std::string Character3dEffectNameTable::GetEffectAssetKey(EffectType type, int32_t id, int32_t variation) {
  auto it = EffectNameDic().find(type);
  if (it == EffectNameDic().end()) {
    DebugLog::LogError(
        StringFormatUtility::Fmt("Character3dEffectNameTable: no key format for effect type {0}", {static_cast<int32_t>(type)}));
    return {};
  }
  return Character3dEffectConst::Format(it->second, id, variation);
}

namespace {

using Kind = SkillEnum::ElementChargeKind;
using ByPoint = Character3dChargeEffectTable::ByPoint;
using EP = EmissionPoint;

// Flame is the same at every level.
template <class V>
std::map<int32_t, V> SameAtEveryLevel(const V& v) {
  // Levels run from 1 to 3, and each gets its own copy of the value. Level 0 or 4 is simply not in
  // the map.
  return {{1, v}, {2, v}, {3, v}};
}

}  // namespace

const std::map<Kind, std::map<int32_t, ByPoint>>& Character3dChargeEffectTable::TimelineChargeEffectMap() {
  // Each pair is effect id and variation. Blitz variations go in blocks of four per level: this
  // table takes the first two, body then foot, and RoopChargeEffectMap the next two. Level 2 is
  // therefore 4 and 5 here and 6 and 7 there. Flame has a foot entry only.
  static const std::map<Kind, std::map<int32_t, ByPoint>> table = {
      {Kind::Flame, SameAtEveryLevel(ByPoint{{EP::Foot, {464, 0}}})},
      {Kind::Blitz,
       {{1, {{EP::Body, {407, 0}}, {EP::Foot, {407, 1}}}},
        {2, {{EP::Body, {407, 4}}, {EP::Foot, {407, 5}}}},
        {3, {{EP::Body, {407, 8}}, {EP::Foot, {407, 9}}}}}},
  };
  return table;
}

const std::map<Kind, std::map<int32_t, ByPoint>>& Character3dChargeEffectTable::RoopChargeEffectMap() {
  static const std::map<Kind, std::map<int32_t, ByPoint>> table = {
      {Kind::Flame, SameAtEveryLevel(ByPoint{{EP::Foot, {464, 1}}})},
      {Kind::Blitz,
       {{1, {{EP::Body, {407, 2}}, {EP::Foot, {407, 3}}}},
        {2, {{EP::Body, {407, 6}}, {EP::Foot, {407, 7}}}},
        {3, {{EP::Body, {407, 10}}, {EP::Foot, {407, 11}}}}}},
  };
  return table;
}

const std::map<Kind, std::map<int32_t, EffectIdAndVariation>>& Character3dChargeEffectTable::ChargeCounteredEffectMap() {
  // Keyed by level alone, with no emission point. The Blitz variations continue after the last one
  // in the loop table, 11, so level 1 is 12 and level 3 is 14.
  static const std::map<Kind, std::map<int32_t, EffectIdAndVariation>> table = {
      {Kind::Flame, SameAtEveryLevel(EffectIdAndVariation{464, 3})},
      {Kind::Blitz, {{1, {407, 12}}, {2, {407, 13}}, {3, {407, 14}}}},
  };
  return table;
}

// Uses find at each step because the tables are const and a miss is a normal result. Blitz, level
// 2, Body gives {407, 6}; Flame at Body gives nullopt since Flame has only a Foot entry, and so
// does any kind other than Flame and Blitz.
std::optional<EffectIdAndVariation> Character3dChargeEffectTable::GetRoopChargeEffectIdAndvariation(Kind kind, int32_t level,
                                                                                                    EmissionPoint point) {
  const auto& t = RoopChargeEffectMap();
  auto k = t.find(kind);
  if (k == t.end()) return std::nullopt;
  auto l = k->second.find(level);
  if (l == k->second.end()) return std::nullopt;
  auto p = l->second.find(point);
  if (p == l->second.end()) return std::nullopt;
  return p->second;
}

// Same search without the point step: Blitz at level 3 gives {407, 14}, while an unlisted kind or
// level gives nullopt.
std::optional<EffectIdAndVariation> Character3dChargeEffectTable::GetChargeCounteredEffec(Kind kind, int32_t level) {
  const auto& t = ChargeCounteredEffectMap();
  auto k = t.find(kind);
  if (k == t.end()) return std::nullopt;
  auto l = k->second.find(level);
  if (l == k->second.end()) return std::nullopt;
  return l->second;
}

Character3dEffectSetting::EffectOption Character3dChargeEffectTable::ChargeCounteredEffectOption() {
  // Starts from the defaults so that only the rotation lock differs; a change to the defaults
  // carries over to this effect.
  Character3dEffectSetting::EffectOption o = Character3dEffectSetting::EffectOption::CreateDefault();
  o.IsRotateLock = true;
  return o;
}

const char* EmissionPointName(EmissionPoint p) {
  // Indexed by the enum's numeric value, so the order here must follow EmissionPoint:
  // EmissionPoint_0 sits at index 9. Adding a name also means raising the bound of 19 below.
  static const char* const names[] = {"Foot",
                                      "Body",
                                      "Head",
                                      "RightWeapon",
                                      "LeftWeapon",
                                      "Neck",
                                      "MagicPoint",
                                      "BlessPoint",
                                      "Root",
                                      "EmissionPoint_0",
                                      "EmissionPoint_1",
                                      "EmissionPoint_2",
                                      "EmissionPoint_3",
                                      "EmissionPoint_4",
                                      "EmissionPoint_5",
                                      "EmissionPoint_6",
                                      "EmissionPoint_7",
                                      "EmissionPoint_8",
                                      "EmissionPoint_9"};
  auto i = static_cast<int32_t>(p);
  // The signed index lets a negative value be caught as well as one past the end; both give a
  // question mark instead of reading outside the array.
  return i >= 0 && i < 19 ? names[i] : "?";
}

const char* ElementChargeKindName(Kind k) {
  // Also indexed by enum value, with 11 names matching the bound below; a name inserted in the
  // middle would shift all those after it.
  static const char* const names[] = {"None",    "Flame", "Wind", "Earth",  "Water",       "Ice",
                                      "Shining", "Blitz", "Dark", "Poison", "NonElemental"};
  auto i = static_cast<int32_t>(k);
  return i >= 0 && i < 11 ? names[i] : "?";
}

}  // namespace Ludra
