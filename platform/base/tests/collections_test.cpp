#include "platform/base/collections.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Join(const CStringArray& a) {
  std::string s;
  for (int i = 0; i < a.GetSize(); ++i) s += (i ? "," : "") + a[i].str();
  return s;
}

TEST(CArray, AddInsertRemoveKeepOrder) {
  CStringArray a;
  EXPECT_EQ(0, a.Add("b"));
  EXPECT_EQ(1, a.Add(CString("d")));
  a.InsertAt(0, "a");
  a.InsertAt(2, "c");
  EXPECT_EQ("a,b,c,d", Join(a));
  a.InsertAt(1, "x", 2);
  EXPECT_EQ("a,x,x,b,c,d", Join(a));
  a.RemoveAt(1, 2);
  EXPECT_EQ("a,b,c,d", Join(a));
  a.RemoveAt(3);
  EXPECT_EQ("a,b,c", Join(a));
  EXPECT_EQ(3, a.GetCount());
  EXPECT_EQ(2, a.GetUpperBound());
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CArray, InsertingAnElementOfItselfCopiesItFirst) {
  CStringArray a;
  a.Add("first");
  a.Add("second");
  a.InsertAt(0, a[1], 3);  // the reference would dangle once storage moves
  EXPECT_EQ("second,second,second,first,second", Join(a));
}

TEST(CArray, GrowsWhenWrittenOrInsertedBeyondTheEnd) {
  CArray<int, int> a;
  a.SetAtGrow(3, 7);
  ASSERT_EQ(4, a.GetSize());
  EXPECT_EQ(0, a[0]);
  EXPECT_EQ(7, a[3]);
  a.InsertAt(6, 9);
  ASSERT_EQ(7, a.GetSize());
  EXPECT_EQ(0, a[5]);
  EXPECT_EQ(9, a[6]);
  a.SetSize(2);
  EXPECT_EQ(2, a.GetSize());
  a.SetSize(4);
  EXPECT_EQ(0, a[3]) << "new elements are value-initialised";
}

TEST(CArray, ElementAccessWritesThrough) {
  CArray<double> a;
  a.SetSize(3);
  a[0] = 1.5;
  a.ElementAt(1) = 2.5;
  a.SetAt(2, 3.5);
  EXPECT_DOUBLE_EQ(1.5, a.GetAt(0));
  EXPECT_DOUBLE_EQ(2.5, a.GetData()[1]);
  EXPECT_DOUBLE_EQ(3.5, a[2]);

  CArray<double> b;
  b.Add(9);
  b.Append(a);
  EXPECT_EQ(4, b.GetSize());
  b.InsertAt(1, &a);
  EXPECT_EQ(7, b.GetSize());
  EXPECT_DOUBLE_EQ(1.5, b[1]);
  CArray<double> c;
  c.Copy(b);
  EXPECT_EQ(7, c.GetSize());
}

struct Counted : CObject {
  explicit Counted(int* alive) : alive(alive) { ++*alive; }
  ~Counted() override { --*alive; }
  int* alive;
};

TEST(CObArray, HoldsPointersItDoesNotOwn) {
  int alive = 0;
  {
    CObArray a;
    auto owned = std::make_unique<Counted>(&alive);
    a.Add(owned.get());
    a.RemoveAll();
    EXPECT_EQ(1, alive) << "removing does not delete";
    CObject* base = owned.release();
    delete base;  // deleted through the base: the virtual destructor runs
  }
  EXPECT_EQ(0, alive);
  CPtrArray p;
  int x = 3;
  p.Add(&x);
  EXPECT_EQ(&x, p[0]);
}

}  // namespace
