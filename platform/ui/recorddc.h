// A DC that lists the drawing calls made on it, for exact assertions on what
// a view prints. It measures text as a real device with its metrics does (an
// A4 printer of 300 dots per inch, or the screen) and draws nothing.
#pragma once

#include <vector>

#include "platform/ui/dc.h"

class CRecordDC : public CDC {
 public:
  explicit CRecordDC(BOOL bPrinter = TRUE);
  const std::vector<DCCall>& Calls() const { return m_calls; }
  // The calls of one operation ("TextOut", "Rectangle", ...), in order.
  std::vector<DCCall> Calls(LPCTSTR op) const;
  // The texts of the TextOut and DrawText calls, in order.
  std::vector<CString> Texts() const;
  // One line per call: "TextOut 100 -200 "Hyko" [Times New Roman 50 700]".
  CString Dump() const;
  void Clear() { m_calls.clear(); }

 protected:
  void Record_(const DCCall& call) override { m_calls.push_back(call); }

 private:
  std::vector<DCCall> m_calls;
};
