// Libraries opened on first use: a function is found in its library, and a missing library or
// function ends the program with a message that names it.
#include "engine/lazy/lazy_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/guid.h"
#include "platform/md5.h"

namespace engine::detail {
namespace {

TEST(LazyLibraryTest, FindsAFunctionInItsLibraryOnFirstUse) {
  LazyLibrary math("libm.so.6");
  const auto cosine = math.Find<double (*)(double)>("cos");
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(math.Find<double (*)(double)>("cos"), cosine);
}

bool IsMapped(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// OpenSSL serves the digest and random identifiers, which a run may never ask for.
TEST(LazyLibraryTest, OpenSslIsOpenedByTheFirstDigestAndServesIt) {
  EXPECT_FALSE(IsMapped("libcrypto.so.3")) << "mapped before anything asked for it";
  EXPECT_EQ(MD5::HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(IsMapped("libcrypto.so.3"));
  EXPECT_NE(Guid::NewGuid(), Guid::NewGuid());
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
