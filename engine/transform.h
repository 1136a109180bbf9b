#pragma once
// Where objects are: a transform places its game object in the hierarchy and in space, a rect
// transform places a UI object by anchors in its parent's rectangle.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = delete;
  ~Transform() override = default;
  // Copies the local placement (position, rotation, scale and, for rect transforms, the layout).
  virtual void CopyPlacementFrom(const Transform& o);

  Transform* parent() const { return parent_; }
  // Re-parents; with `world_position_stays` the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool world_position_stays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;  // true for itself too
  // Finds a descendant by a '/'-separated path of names (direct children first).
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  Vector3 localPosition() const { return local_position_; }
  virtual void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return local_rotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(const Vector3& s);
  // The three local values at once, for code that places an object anew every frame: the
  // subtree is marked stale once, and values equal bit for bit to the current ones are left as
  // they are (when all three are, nothing is marked and the world caches stay).
  void SetLocalPlacement(const Vector3& p, const Quaternion& q, const Vector3& s);
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(const Vector3& d, bool world_space = false);
  void Rotate(const Vector3& euler, bool world_space = false);
  void LookAt(const Vector3& world_target, const Vector3& world_up = Vector3::up());
  void LookAt(const Transform& target, const Vector3& world_up = Vector3::up()) { LookAt(target.position(), world_up); }

  // Set whenever the transform changes; code that polls it clears it.
  bool hasChanged = true;

 protected:
  // Called when this transform's parent or its own local values change; rect transforms use
  // it to keep their anchored layout current.
  virtual void OnTransformChanged() {}
  void NotifyChildrenChanged();

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Engine::Impl;
  // World values are read far more often than they change (every effect, camera and bone
  // reads its parents' each frame), so each transform keeps its own until it or an ancestor
  // changes. A transform whose cache is stale has only stale descendants, which lets marking
  // stop at the first stale one. The two caches go stale apart: a world rotation is the product
  // of the local rotations alone, so a moved or scaled bone leaves its subtree's rotations valid
  // (a skeleton that only moves keeps every locked effect's parent rotation cached).
  void MarkWorldStale(bool rotation_too = true);
  const Matrix4x4& WorldMatrix() const;
  const Quaternion& WorldRotation() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_{1, 1, 1};
  mutable Matrix4x4 world_matrix_;
  mutable Quaternion world_rotation_;
  mutable bool world_matrix_valid_ = false;
  mutable bool world_rotation_valid_ = false;
};

// Transform of a UI object: a rectangle placed by anchors in its parent's rectangle.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin() const { return anchor_min_; }
  void SetAnchorMin(Vector2 v) {
    if (!(v == anchor_min_)) LayoutValuesChanged();
    anchor_min_ = v;
    Relayout();
  }
  Vector2 anchorMax() const { return anchor_max_; }
  void SetAnchorMax(Vector2 v) {
    if (!(v == anchor_max_)) LayoutValuesChanged();
    anchor_max_ = v;
    Relayout();
  }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) {
    if (!(v == pivot_)) LayoutValuesChanged();
    pivot_ = v;
    Relayout();
  }
  Vector2 anchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(Vector2 v) {
    anchored_position_ = v;
    Relayout();
  }
  Vector3 anchoredPosition3D() const { return {anchored_position_.x, anchored_position_.y, localPosition().z}; }
  void SetAnchoredPosition3D(const Vector3& v);
  Vector2 sizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vector2 v) {
    if (!(v == size_delta_)) LayoutValuesChanged();
    size_delta_ = v;
    Relayout();
  }
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // The rectangle in local space (origin at the pivot).
  Rect rect() const;
  // Sets the size along an axis, keeping the anchors: sizeDelta becomes size - anchor span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;

  void SetLocalPosition(const Vector3& p) override;
  void CopyPlacementFrom(const Transform& o) override;

 protected:
  void OnTransformChanged() override;

 private:
  Rect ParentRect() const;
  void Relayout();
  // The anchors, pivot or size changed: the object's rectangle (and its children's) may differ.
  void LayoutValuesChanged();
  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchored_position_;
  Vector2 size_delta_{100, 100};
};

}  // namespace engine
