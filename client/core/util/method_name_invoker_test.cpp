#include "client/core/util/method_name_invoker.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

struct Counter {
  int32_t total = 0;
  int32_t Add(int32_t n, const std::string& why) {
    total += n;
    last = why;
    return total;
  }
  void Reset() { total = 0; }
  int32_t Total() const { return total; }
  void Fail() { throw std::runtime_error("boom"); }
  std::string last;
};

struct Greeter : engine::MonoBehaviour {
  std::string Greet(std::string who) { return "hi " + who; }
};

TEST(CoreExtraMethodNameInvoker, CallsRegisteredMethodsByName) {
  MethodTable<Counter>::Register("Add", &Counter::Add);
  MethodTable<Counter>::Register("Reset", &Counter::Reset);
  MethodTable<Counter>::Register("Total", &Counter::Total);
  MethodTable<Counter>::Register("Fail", &Counter::Fail);
  EXPECT_FALSE(MethodTable<Counter>::GetMethod("Missing"));

  Counter c;
  MethodNameInvoker add(&c, *MethodTable<Counter>::GetMethod("Add"));
  EXPECT_EQ(add.MethodName(), "Add");
  std::string why = "first";
  EXPECT_EQ(std::any_cast<int32_t>(add.Invoke({int32_t{3}, why})), 3);
  EXPECT_EQ(std::any_cast<int32_t>(add.Invoke({int32_t{4}, std::string("second")})), 7);
  EXPECT_EQ(c.last, "second");
  EXPECT_EQ(std::any_cast<int32_t>(MethodNameInvoker(&c, *MethodTable<Counter>::GetMethod("Total")).Invoke()), 7);

  MethodNameInvoker reset(&c, *MethodTable<Counter>::GetMethod("Reset"));
  EXPECT_FALSE(reset.Invoke().has_value());  // a void method answers nothing
  EXPECT_EQ(c.total, 0);

  // Wrong arguments are refused before the call: nothing changes.
  EXPECT_THROW(add.Invoke({int32_t{1}}), std::invalid_argument);
  EXPECT_THROW(add.Invoke({int64_t{1}, why}), std::invalid_argument);
  EXPECT_THROW(add.Invoke({why, int32_t{1}}), std::invalid_argument);
  EXPECT_EQ(c.total, 0);
  EXPECT_THROW(MethodNameInvoker(&c, *MethodTable<Counter>::GetMethod("Fail")).Invoke(), std::runtime_error);

  // The target must exist and be of the method's type.
  EXPECT_THROW(MethodNameInvoker(static_cast<Counter*>(nullptr), *MethodTable<Counter>::GetMethod("Add")), std::invalid_argument);
  std::string other;
  EXPECT_THROW(MethodNameInvoker(&other, *MethodTable<Counter>::GetMethod("Add")), std::invalid_argument);
}

TEST(CoreExtraMethodNameInvoker, EngineObjectTargetIsCheckedForLife) {
  engine::TestWorld world;
  MethodTable<Greeter>::Register("Greet", &Greeter::Greet);
  auto* g = engine::GameObject::Create("g")->AddComponent<Greeter>();
  MethodNameInvoker greet(g, *MethodTable<Greeter>::GetMethod("Greet"));
  EXPECT_EQ(std::any_cast<std::string>(greet.Invoke({std::string("you")})), "hi you");
  engine::Object::DestroyImmediate(g->gameObject());
  EXPECT_THROW(greet.Invoke({std::string("you")}), engine::MissingReferenceError);
}

}  // namespace
}  // namespace Zel::Common
