// CObject (an empty base; run-time classes live with the command targets of
// platform/ui, there is no serialisation) and the array collections: CArray<T, ARG>, CStringArray, CObArray, CPtrArray and the
// word/dword/uint/byte arrays. Indexes and sizes are int. Elements are held by
// value; CObArray and CPtrArray hold pointers they do not own.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
  virtual ~CObject() = default;
};

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_data.empty(); }

  // growBy is accepted for compatibility; storage grows as needed.
  void SetSize(int newSize, int growBy = -1) {
    (void)growBy;
    m_data.resize(static_cast<size_t>(std::max(newSize, 0)));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(int index) const { return m_data[Check(index)]; }
  TYPE& GetAt(int index) { return m_data[Check(index)]; }
  void SetAt(int index, ARG_TYPE element) { m_data[Check(index)] = element; }
  TYPE& ElementAt(int index) { return m_data[Check(index)]; }
  const TYPE& ElementAt(int index) const { return m_data[Check(index)]; }
  const TYPE& operator[](int index) const { return m_data[Check(index)]; }
  TYPE& operator[](int index) { return m_data[Check(index)]; }
  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

  // Grows the array when index lies beyond its end.
  void SetAtGrow(int index, ARG_TYPE element) {
    ASSERT(index >= 0);
    if (index >= GetSize()) SetSize(index + 1);
    m_data[static_cast<size_t>(index)] = element;
  }
  int Add(ARG_TYPE element) {
    m_data.push_back(element);
    return GetSize() - 1;
  }
  int Append(const CArray& src) {
    int first = GetSize();
    m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    return first;
  }
  void Copy(const CArray& src) { m_data = src.m_data; }

  // Inserting beyond the end first grows the array to index.
  void InsertAt(int index, ARG_TYPE element, int count = 1) {
    ASSERT(index >= 0 && count >= 0);
    if (count <= 0) return;
    if (index >= GetSize()) SetSize(index);
    TYPE copy(element);  // element may live in this array
    m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
  }
  void InsertAt(int startIndex, const CArray* other) {
    ASSERT(other != nullptr && startIndex >= 0);
    if (!other || other->IsEmpty()) return;
    if (startIndex >= GetSize()) SetSize(startIndex);
    std::vector<TYPE> copy(other->m_data);
    m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
  }
  void RemoveAt(int index, int count = 1) {
    ASSERT(index >= 0 && count >= 0 && index + count <= GetSize());
    if (index < 0 || count <= 0 || index >= GetSize()) return;
    count = std::min(count, GetSize() - index);
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
  }

 private:
  size_t Check(int index) const {
    ASSERT(index >= 0 && index < GetSize());
    return static_cast<size_t>(index);
  }
  std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString, const CString&> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CPtrArray : public CArray<void*, void*> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
