// The scripted user for message boxes.
//
// In every test a message box that nobody expects fails the test (and gets its
// default button). A MessageBoxScript, while it lives, takes the boxes in
// order: each must match the next expectation (the fields given) and gets its
// answer; every box is recorded.
//
//   kelvo::testing::MessageBoxScript boxes;
//   boxes.Expect({.text = "Soubor nenalezen", .caption = "Hyko - chyba", .flags = MB_ICONSTOP, .answer = IDOK});
//   RunTheCode();
//   EXPECT_EQ(1u, boxes.Shown().size());
//
// Texts are cp1250, as the code under test shows them (string literals of the
// tests are compiled to cp1250 as well). The destructor fails the test for
// expected boxes that never appeared.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/msgbox.h"

namespace kelvo::testing {

struct ExpectedBox {
  std::optional<std::string> text = std::nullopt;          // the whole text
  std::optional<std::string> textContains = std::nullopt;  // a part of the text
  std::optional<std::string> caption = std::nullopt;
  std::optional<UINT> flags = std::nullopt;                // all flags, compared as a whole
  int answer = IDOK;
};

class MessageBoxScript {
 public:
  MessageBoxScript();
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  MessageBoxScript& Expect(const ExpectedBox& box);
  MessageBoxScript& Expect(const std::string& text, const std::string& caption, UINT flags, int answer = IDOK);
  // Every box beyond the expectations is answered with `answer` instead of failing.
  MessageBoxScript& AnswerOthersWith(int answer);

  const std::vector<MessageBoxRequest>& Shown() const { return m_shown; }
  size_t Pending() const { return m_expected.size() - m_next; }

 private:
  int Answer(const MessageBoxRequest& box);

  std::vector<ExpectedBox> m_expected;
  size_t m_next = 0;
  std::optional<int> m_othersAnswer;
  std::vector<MessageBoxRequest> m_shown;
  MessageBoxService m_previous;
};

// Any box fails the current test; installed before each test.
void InstallStrictMessageBoxes();
// The box as readable UTF-8 text, for failure messages.
std::string DescribeBox(const MessageBoxRequest& box);

}  // namespace kelvo::testing
