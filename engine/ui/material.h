#pragma once
// Shaders (looked up by name in a registry of the running engine) and materials (a shader plus
// named properties and keywords). Properties are addressed by name or by the id of the name.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/texture.h"

namespace engine {

class Shader : public Object {
 public:
  explicit Shader(std::string name) { SetName(std::move(name)); }
  // The registered shader of that name, or null when none is registered.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Registers a shader (or returns the one already registered under that name).
  static std::shared_ptr<Shader> Register(const std::string& name);
  // The shader that stands in for a missing one ("Hidden/InternalErrorShader").
  static std::shared_ptr<Shader> ErrorShader();
  // Find, falling back to the listed names in order and then to the error shader. A fallback
  // is logged as a warning naming the shader that was asked for.
  static std::shared_ptr<Shader> FindOrFallback(const std::string& name, const std::vector<std::string>& fallbacks = {});
  static int PropertyToID(const std::string& name);
  static const std::string& IdToProperty(int id);
  bool isSupported() const { return true; }
  // Names registered with every engine run: "UI/Default", "UI/Default_SoftClip", "UI/DefaultFont", "Sprites/Default",
  // "TextMeshPro/Distance Field", "TextMeshPro/Mobile/Distance Field", the particle shaders "Particles/Additive",
  // "Particles/AlphaBlended" and "Particles/AlphaBlendedPremultiply", and "Hidden/InternalErrorShader".
  static const std::vector<std::string>& BuiltinNames();
};

using ShaderPtr = std::shared_ptr<Shader>;

class MaterialPropertyBlock {
 public:
  using Value = std::variant<float, int, Color, Vector4, std::shared_ptr<Texture>>;
  void SetFloat(const std::string& name, float v) {
    values_[name] = v;
    version_.Bump();
  }
  void SetInt(const std::string& name, int v) {
    values_[name] = v;
    version_.Bump();
  }
  void SetColor(const std::string& name, const Color& v) {
    values_[name] = v;
    version_.Bump();
  }
  void SetVector(const std::string& name, const Vector4& v) {
    values_[name] = v;
    version_.Bump();
  }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    values_[name] = std::move(t);
    version_.Bump();
  }
  float GetFloat(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  bool HasProperty(const std::string& name) const { return values_.count(name) != 0; }
  bool isEmpty() const { return values_.empty(); }
  void Clear() {
    values_.clear();
    version_.Bump();
  }
  const std::map<std::string, Value>& values() const { return values_; }
  // A number no block had before, taken anew at every write (and by a copy): code that wrote
  // values can tell from it that nothing has written to the block since.
  uint64_t version() const { return version_.value; }

  // Where the float set under a name lives, for code that sets the same property again and again
  // (a blend factor every frame) without looking the name up each time. A place holds while
  // nothing but itself writes to the block: any other write (or a copy or move over the block)
  // takes a new version, and the place then sets nothing.
  struct FloatPlace {
    Value* value = nullptr;
    uint64_t version = 0;
  };
  // The place of the float under `name` (an empty place when the block holds no float there).
  FloatPlace PlaceOfFloat(const std::string& name) {
    auto it = values_.find(name);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return {};
    return {&it->second, version_.value};
  }
  // Sets the float at `place` (the place keeps holding); false, with nothing set, when it no
  // longer holds.
  bool SetFloat(FloatPlace& place, float v) {
    if (!place.value || place.version != version_.value) return false;
    *place.value = v;
    version_.Bump();
    place.version = version_.value;
    return true;
  }

 private:
  struct Version {
    static uint64_t Next();
    Version() = default;
    Version(const Version&) : value(Next()) {}
    // A block moved from loses its places too: its values went with the move.
    Version(Version&& o) noexcept : value(Next()) { o.Bump(); }
    Version& operator=(const Version&) {
      Bump();
      return *this;
    }
    Version& operator=(Version&& o) noexcept {
      Bump();
      o.Bump();
      return *this;
    }
    void Bump() { value = Next(); }
    uint64_t value = Next();
  };
  std::map<std::string, Value> values_;
  Version version_;
};

class Material : public Object {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // A copy with its own properties and keywords (the same shader); named like the source.
  Material(const Material& source);
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = {});
  // A material over the named shader, or over the error shader when none has that name.
  static std::shared_ptr<Material> Create(const std::string& shaderName, std::string name = {});
  static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> s) { shader_ = s ? std::move(s) : Shader::ErrorShader(); }

  void SetFloat(const std::string& name, float v) { props_.SetFloat(name, v); }
  void SetFloat(int id, float v) { SetFloat(Shader::IdToProperty(id), v); }
  MaterialPropertyBlock::FloatPlace PlaceOfFloat(const std::string& name) { return props_.PlaceOfFloat(name); }
  bool SetFloat(MaterialPropertyBlock::FloatPlace& place, float v) { return props_.SetFloat(place, v); }
  void SetInt(const std::string& name, int v) { props_.SetInt(name, v); }
  void SetInt(int id, int v) { SetInt(Shader::IdToProperty(id), v); }
  void SetColor(const std::string& name, const Color& v) { props_.SetColor(name, v); }
  void SetColor(int id, const Color& v) { SetColor(Shader::IdToProperty(id), v); }
  void SetVector(const std::string& name, const Vector4& v) { props_.SetVector(name, v); }
  void SetVector(int id, const Vector4& v) { SetVector(Shader::IdToProperty(id), v); }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { props_.SetTexture(name, std::move(t)); }
  void SetTexture(int id, std::shared_ptr<Texture> t) { SetTexture(Shader::IdToProperty(id), std::move(t)); }

  float GetFloat(const std::string& name) const { return props_.GetFloat(name); }
  float GetFloat(int id) const { return GetFloat(Shader::IdToProperty(id)); }
  int GetInt(const std::string& name) const;
  int GetInt(int id) const { return GetInt(Shader::IdToProperty(id)); }
  Color GetColor(const std::string& name) const { return props_.GetColor(name); }
  Color GetColor(int id) const { return GetColor(Shader::IdToProperty(id)); }
  Vector4 GetVector(const std::string& name) const;
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  std::shared_ptr<Texture> GetTexture(int id) const { return GetTexture(Shader::IdToProperty(id)); }
  bool HasProperty(const std::string& name) const { return props_.HasProperty(name); }
  bool HasProperty(int id) const { return HasProperty(Shader::IdToProperty(id)); }

  // "_Color" and "_MainTex".
  Color color() const { return HasProperty("_Color") ? GetColor("_Color") : Color::white(); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  void EnableKeyword(const std::string& k) { keywords_.insert(k); }
  void DisableKeyword(const std::string& k) { keywords_.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
  std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
  void SetShaderKeywords(const std::vector<std::string>& k) { keywords_ = {k.begin(), k.end()}; }
  // Copies the properties and keywords of another material (the shader stays).
  void CopyPropertiesFromMaterial(const Material& o) {
    props_ = o.props_;
    keywords_ = o.keywords_;
  }
  int renderQueue = 3000;
  const MaterialPropertyBlock& properties() const { return props_; }

 private:
  std::shared_ptr<Shader> shader_;
  MaterialPropertyBlock props_;
  std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
