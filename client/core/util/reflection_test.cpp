#include "client/core/util/reflection.h"

#include <gtest/gtest.h>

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
  EXPECT_THROW(ReflectionMemberUtility::SetMemberValue(*info, p, std::any(2.0)), std::invalid_argument);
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
  shared->Value = 4;
  EXPECT_EQ(copy->First->Value, 3);
  EXPECT_EQ(DeepCopyUtility::DeepCopy(std::shared_ptr<Parent>()), nullptr);
  Parent dst;
  FieldCopyUtility::CopyFields(p.get(), &dst);
  EXPECT_EQ(dst.First, shared);
  EXPECT_EQ(dst.Bookkeeping, 9);  // undeclared fields are left alone
  FieldCopyUtility::CopyFields<Parent>(nullptr, &dst);
}

}  // namespace
}  // namespace Zel::Common
