// Libraries opened on first use: a function is found in its library, and a missing library or
// function ends the program with a message that names it.
#include "engine/lazy/lazy_library.h"

#include <gtest/gtest.h>

namespace engine::detail {
namespace {

TEST(LazyLibraryTest, FindsAFunctionInItsLibraryOnFirstUse) {
  LazyLibrary math("libm.so.6");
  const auto cosine = math.Find<double (*)(double)>("cos");
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(math.Find<double (*)(double)>("cos"), cosine);
}

TEST(LazyLibraryDeathTest, AMissingLibraryOrFunctionEndsTheProgramWithItsName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(LazyLibrary("libnightlight-absent.so.0").Symbol("f"),
               "Nightlight cannot open libnightlight-absent.so.0");
  EXPECT_DEATH(LazyLibrary("libm.so.6").Symbol("no_such_function"),
               "Nightlight cannot find no_such_function in libm.so.6");
}

}  // namespace
}  // namespace engine::detail
