/*
 * Checks field access by name on small record types, then copying, dotted paths and a private
 * field list. Parent and Child declare their fields through ENGINE_RECORD; a member left out of
 * that list is not found by name or carried over by a copy. Node nests them by value and by shared
 * pointer, so paths have both kinds of step to cross. Hidden keeps a second, private list for the
 * AccessInternalField test.
 */
#include "client/core/util/reflection.h"
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace Zel::Common {
namespace {

struct Child {
  int32_t Value = 0;
  ENGINE_RECORD(Child, Value)
};

struct Parent {
  int32_t Id = -1;
  std::string Name;
  float Rate = 0.5f;
  std::vector<int32_t> Numbers;
  std::shared_ptr<Child> First;
  std::shared_ptr<Child> Second;
  Child Inline;
  int32_t Bookkeeping = 9;  // not declared: never reached by name
  ENGINE_RECORD(Parent, Id, Name, Rate, Numbers, First, Second, Inline)
};

using R = ReflectionFieldUtility;

TEST(CoreReflection, FieldsByName) {
  Parent p;
  p.Name = "n";
  EXPECT_FALSE(R::GetMemberInfoByValiableName<Parent>(""));
  EXPECT_FALSE(R::GetMemberInfoByValiableName<Parent>("Bookkeeping"));
  auto info = R::GetMemberInfoByValiableName<Parent>("Rate");
  ASSERT_TRUE(info);
  // The index is the zero-based place in the ENGINE_RECORD list, Id 0, Name 1, Rate 2, so
  // reordering that list changes it.
  EXPECT_EQ(info->index, 2u);
  EXPECT_EQ(ReflectionMemberUtility::GetMemberFieldType(*info), std::type_index(typeid(float)));
  EXPECT_EQ(R::GetMemberInfoByValiableNames<Parent>({"Id", "x"})[1], std::nullopt);
  EXPECT_EQ(std::any_cast<std::string>(*R::GetValueFromInstance(&p, "Name")), "n");
  EXPECT_FALSE(R::GetValueFromInstance<Parent>(nullptr, "Name"));
  EXPECT_TRUE(R::SetValueToInstance(&p, "Id", std::any(int32_t{7})));
  EXPECT_EQ(p.Id, 7);
  EXPECT_FALSE(R::SetValueToInstance(&p, "Id", std::any(int64_t{8})));  // not exactly the member's type
  EXPECT_FALSE(R::SetValueToInstance(&p, "Rate", std::any(1.0)));
  EXPECT_FALSE(R::SetValueToInstance(&p, "Missing", std::any(1)));
  EXPECT_EQ(p.Id, 7);
  ReflectionMemberUtility::SetMemberValue(*info, p, std::any(2.0f));
  EXPECT_EQ(std::any_cast<float>(ReflectionMemberUtility::GetMemberValue(*info, p)), 2.0f);
  // A type mismatch throws here, while SetValueToInstance reports the same mismatch by returning
  // false.
  EXPECT_THROW(ReflectionMemberUtility::SetMemberValue(*info, p, std::any(2.0)), std::invalid_argument);
  // Id is 7 and Rate 2 because the rejected writes left them alone. The vector prints as a count,
  // the inline record as {...}, and Bookkeeping does not appear.
  EXPECT_EQ(R::ToStringFields(p, "Parent"),
            "Parent { Id = 7, Name = n, Rate = 2, Numbers = [0 items], First = null, Second = null, Inline = {...} }");
}

TEST(CoreReflection, CopyFieldsAndDeepCopyKeepSharing) {
  auto shared = std::make_shared<Child>();
  shared->Value = 3;
  auto p = std::make_shared<Parent>();
  p->Id = 1;
  p->Numbers = {1, 2};
  p->First = shared;
  p->Second = shared;
  p->Bookkeeping = 5;
  auto copy = DeepCopyUtility::DeepCopy(p);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->First, p->First);
  EXPECT_EQ(copy->First, copy->Second);  // one shared copy of the shared child
  EXPECT_EQ(copy->First->Value, 3);
  EXPECT_EQ(copy->Numbers, p->Numbers);
  // Changing the source child after the copy shows that the copy holds a separate Child.
  shared->Value = 4;
  EXPECT_EQ(copy->First->Value, 3);
  EXPECT_EQ(DeepCopyUtility::DeepCopy(std::shared_ptr<Parent>()), nullptr);
  Parent dst;
  FieldCopyUtility::CopyFields(p.get(), &dst);
  // CopyFields is shallow: the pointer itself is copied, so dst and p share one Child, unlike
  // after DeepCopy.
  EXPECT_EQ(dst.First, shared);
  EXPECT_EQ(dst.Bookkeeping, 9);  // undeclared fields are left alone
  FieldCopyUtility::CopyFields<Parent>(nullptr, &dst);
}

struct Node {
  int32_t Id = 0;
  std::shared_ptr<Node> Next;
  Parent Owner;
  ENGINE_RECORD(Node, Id, Next, Owner)
};

class Hidden {
 public:
  explicit Hidden(int32_t v) : count_(v) {}
  int32_t Public = 1;
  int32_t Count() const { return count_; }
  ENGINE_RECORD(Hidden, Public)

 private:
  friend struct Zel::Common::FieldCopyUtility;
  int32_t count_;
  std::shared_ptr<Child> child_;
  inline static std::string total_ = "all";
  inline static int32_t unused_ = 0;
  // Instance fields are listed as member pointers and need an object to be read; static ones are
  // listed by plain address and can be read without one. The list is private, so FieldCopyUtility
  // reaches it as a friend.
  static auto InternalFieldList() {
    return std::make_tuple(engine::Field("count", &Hidden::count_), engine::Field("child", &Hidden::child_),
                           StaticField<Hidden>("total", &Hidden::total_), StaticField<Hidden>("unused", &Hidden::unused_));
  }
};

TEST(CoreExtraReflection, ParentObjectWalksDeclaredFields) {
  Node n;
  n.Next = std::make_shared<Node>();
  n.Next->Owner.First = std::make_shared<Child>();
  // The result is the object that holds the last name of the path, so a path of one name, or an
  // empty one, gives the starting object.
  auto same = FieldCopyUtility::GetParentObject("Id", &n);
  EXPECT_EQ(same.As<Node>(), &n);
  EXPECT_EQ(FieldCopyUtility::GetParentObject("", &n).As<Node>(), &n);
  EXPECT_EQ(FieldCopyUtility::GetParentObject("Owner.Id", &n).As<Parent>(), &n.Owner);
  // Next is followed through its pointer, then Owner and Inline in place, and the walk stops
  // before Value. The answer is the live Inline inside n.Next, not a copy.
  EXPECT_EQ(FieldCopyUtility::GetParentObject("Next.Owner.Inline.Value", &n).As<Child>(), &n.Next->Owner.Inline);
  EXPECT_EQ(FieldCopyUtility::GetParentObject("Next.Owner.First.Value", &n).As<Child>(), n.Next->Owner.First.get());
  EXPECT_EQ(FieldCopyUtility::GetParentObject("Next.Owner.First.Value", &n).As<Node>(), nullptr);  // typed access
  // Walks that cannot go on answer nothing rather than a wrong owner.
  for (const char* path : {"Next.Next.Id", "Missing.Id", "Id.Value", "Owner.Bookkeeping.x", "Owner.Second.Value"}) {
    // In turn: n.Next->Next is null, Missing is not declared, Id is a plain number with no fields
    // below it, Bookkeeping is undeclared, and n.Owner.Second is null.
    SCOPED_TRACE(path);
    EXPECT_FALSE(FieldCopyUtility::GetParentObject(path, &n));
  }
  EXPECT_FALSE(FieldCopyUtility::GetParentObject<Node>("Id", nullptr));
}

TEST(CoreExtraReflection, FieldPathNamesDeclaredFields) {
  EXPECT_EQ(FieldCopyUtility::GetFieldPath(&Parent::Id), "Id");
  EXPECT_EQ(FieldCopyUtility::GetFieldPath(&Node::Owner, &Parent::Inline, &Child::Value), "Owner.Inline.Value");
  EXPECT_EQ(FieldCopyUtility::GetFieldPath(&Node::Next, &Node::Owner, &Parent::First, &Child::Value), "Next.Owner.First.Value");
  EXPECT_THROW(FieldCopyUtility::GetFieldPath(&Parent::Bookkeeping), std::logic_error);  // not declared
  EXPECT_THROW(FieldCopyUtility::GetFieldPath(&Hidden::Count), std::logic_error);        // a method
}

TEST(CoreExtraReflection, InternalFieldsByNameAndExactType) {
  Hidden h(5);
  EXPECT_EQ(FieldCopyUtility::AccessInternalField<int32_t>(&h, "count"), 5);
  EXPECT_EQ(FieldCopyUtility::AccessInternalField<std::string>(static_cast<const Hidden*>(nullptr), "total"), "all");
  EXPECT_EQ(FieldCopyUtility::AccessInternalField<int32_t>(static_cast<const Hidden*>(nullptr), "unused"), 0);
  struct Case {
    const char* name;
    bool with_object;
  };
  // In turn: an empty name, an unknown one, a field of the public record rather than the internal
  // list, a string field asked for as int32_t, and an instance field without an object.
  for (Case c : {Case{"", true}, Case{"missing", true}, Case{"Public", true}, Case{"total", true}, Case{"count", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(FieldCopyUtility::AccessInternalField<int32_t>(c.with_object ? &h : nullptr, c.name));
  }
  EXPECT_FALSE(FieldCopyUtility::AccessInternalField<int64_t>(&h, "count"));                 // not exactly the field's type
  EXPECT_FALSE(FieldCopyUtility::AccessInternalField<std::shared_ptr<Child>>(&h, "child"));  // null value
  Child plain;                                                                               // no internal list: nothing to reach
  EXPECT_FALSE(FieldCopyUtility::AccessInternalField<int32_t>(&plain, "Value"));
}

struct Marker : engine::MonoBehaviour {};

TEST(CoreExtraReflection, ComponentInChildrenOfATransformOnly) {
  engine::TestWorld world;
  auto* root = engine::GameObject::Create("root");
  auto* child = engine::GameObject::Create("child", root->transform());
  auto* m = child->AddComponent<Marker>();
  EXPECT_EQ(SerializedDeepCopyUtility::GetComponentInChildren<Marker>(root->transform()), m);
  // root is a GameObject, not its transform, so the search gives null and logs the reason even
  // though a Marker exists below it.
  EXPECT_EQ(SerializedDeepCopyUtility::GetComponentInChildren<Marker>(root), nullptr);
  EXPECT_TRUE(world.LogContains("not a transform"));
  // The Marker still exists, but this search passes over inactive objects.
  child->SetActive(false);
  EXPECT_EQ(SerializedDeepCopyUtility::GetComponentInChildren<Marker>(root->transform()), nullptr);
  EXPECT_TRUE(world.LogContains("no such component on root"));
}

}  // namespace
}  // namespace Zel::Common
