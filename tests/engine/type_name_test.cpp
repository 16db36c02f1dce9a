/*
 * Checks that a type's C++ name comes out demangled with its scopes, and that a second function
 * cuts such a name down to its last part.
 */
#include "engine/type_name.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Probe {};

TEST(TypeNameTest, DemangledQualifiedName) {
  EXPECT_EQ(TypeName<Probe>(), "engine::(anonymous namespace)::Probe");
  // Compares addresses, not text: both calls must return a reference to the same object.
  EXPECT_EQ(&TypeName<Probe>(), &TypeName<Probe>());
}

TEST(TypeNameTest, SimpleNameDropsScopesAndTemplateArguments) {
  struct Case {
    const char* qualified;
    const char* simple;
  } cases[] = {
      {"core::FloatRange", "FloatRange"},
      {"core::MathUtils::IncludeBoundaries", "IncludeBoundaries"},
      {"std::vector<core::Range, std::allocator<core::Range> >", "vector"},
      {"Plain", "Plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(SimpleTypeName(c.qualified), c.simple) << c.qualified;
}

}  // namespace
}  // namespace engine
