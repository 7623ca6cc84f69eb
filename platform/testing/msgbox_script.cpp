#include "platform/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/base/encoding.h"

namespace kelvo::testing {
namespace {

std::string DescribeExpected(const ExpectedBox& e) {
  std::string d;
  if (e.text) d += " text \"" + Cp1250ToUtf8(*e.text) + "\"";
  if (e.textContains) d += " text containing \"" + Cp1250ToUtf8(*e.textContains) + "\"";
  if (e.caption) d += " caption \"" + Cp1250ToUtf8(*e.caption) + "\"";
  if (e.flags) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " flags 0x%X", *e.flags);
    d += buf;
  }
  return d.empty() ? std::string(" any box") : d;
}

bool Matches(const ExpectedBox& e, const MessageBoxRequest& box) {
  if (e.text && box.text.str() != *e.text) return false;
  if (e.textContains && box.text.str().find(*e.textContains) == std::string::npos) return false;
  if (e.caption && box.caption.str() != *e.caption) return false;
  if (e.flags && box.flags != *e.flags) return false;
  return true;
}

}  // namespace

std::string DescribeBox(const MessageBoxRequest& box) {
  char flags[32];
  std::snprintf(flags, sizeof flags, "0x%X", box.flags);
  return "caption \"" + Cp1250ToUtf8(box.caption.str()) + "\", text \"" + Cp1250ToUtf8(box.text.str()) +
         "\", flags " + flags;
}

void InstallStrictMessageBoxes() {
  SetMessageBoxService([](const MessageBoxRequest& box) {
    ADD_FAILURE() << "Unexpected message box: " << DescribeBox(box);
    return DefaultMessageBoxAnswer(box.flags);
  });
}

MessageBoxScript::MessageBoxScript() {
  m_previous = SetMessageBoxService([this](const MessageBoxRequest& box) { return Answer(box); });
}

MessageBoxScript::~MessageBoxScript() {
  SetMessageBoxService(std::move(m_previous));
  for (size_t i = m_next; i < m_expected.size(); ++i)
    ADD_FAILURE() << "Expected message box never shown:" << DescribeExpected(m_expected[i]);
}

MessageBoxScript& MessageBoxScript::Expect(const ExpectedBox& box) {
  m_expected.push_back(box);
  return *this;
}

MessageBoxScript& MessageBoxScript::Expect(const std::string& text, const std::string& caption, UINT flags,
                                           int answer) {
  return Expect(ExpectedBox{text, std::nullopt, caption, flags, answer});
}

MessageBoxScript& MessageBoxScript::AnswerOthersWith(int answer) {
  m_othersAnswer = answer;
  return *this;
}

int MessageBoxScript::Answer(const MessageBoxRequest& box) {
  m_shown.push_back(box);
  if (m_next < m_expected.size()) {
    const ExpectedBox& e = m_expected[m_next];
    if (Matches(e, box)) {
      ++m_next;
      return e.answer;
    }
    if (!m_othersAnswer) {
      ADD_FAILURE() << "Message box " << DescribeBox(box) << " where the script expects" << DescribeExpected(e);
      ++m_next;
      return DefaultMessageBoxAnswer(box.flags);
    }
    return *m_othersAnswer;
  }
  if (m_othersAnswer) return *m_othersAnswer;
  ADD_FAILURE() << "Unexpected message box: " << DescribeBox(box);
  return DefaultMessageBoxAnswer(box.flags);
}

}  // namespace kelvo::testing
