#include "platform/base/cstring.h"

#include <gtest/gtest.h>

TEST(CString, Basics) {
  CString s("abc");
  EXPECT_EQ(3, s.GetLength());
  EXPECT_EQ(CString("abc"), s);
}
