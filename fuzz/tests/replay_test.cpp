// Replays the seeds and the findings of one fuzz target through its entry
// function, compiled here without libFuzzer: a finding that comes back fails
// the test (the target's check aborts, a sanitizer build reports).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Findings whose fault is not mended yet in its module: each is replayed by
// the DISABLED_ instantiation only. Remove the line once the module is fixed.
struct Unmended {
  const char* target;
  const char* input;  // as listed: regress/<target>/<file>
  const char* fault;
};
// e.g. {"dbf_hyko", "regress/dbf_hyko/<file>", "dbf: what goes wrong"},
const std::vector<Unmended> kUnmended = {};

bool IsUnmended(const std::string& input) {
  for (const Unmended& u : kUnmended)
    if (std::string(u.target) == FUZZ_TARGET_NAME && input == u.input) return true;
  return false;
}

const std::vector<std::string>& AllInputs() {
  static const std::vector<std::string> inputs = {
#include FUZZ_INPUTS_INC
  };
  return inputs;
}

std::vector<std::string> Inputs(const std::string& folder, bool unmended) {
  std::vector<std::string> out;
  for (const std::string& input : AllInputs())
    if (input.rfind(folder, 0) == 0 && IsUnmended(input) == unmended) out.push_back(input);
  return out;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(info.param.rfind('/') + 1);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(info.index);
}

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, RunsClean) {
  fuzz::ShowUnmendedFaults(IsUnmended(GetParam()));
  fuzz::TakeEveryInputThroughFiles(true);
  const std::string bytes = fuzz::ReadBytes(std::string(FUZZ_SOURCE_DIR) + "/" + GetParam());
  ASSERT_TRUE(!bytes.empty() || GetParam().find("empty") != std::string::npos) << "missing input " << GetParam();
  EXPECT_EQ(0, LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  fuzz::ShowUnmendedFaults(false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Replay, testing::ValuesIn(Inputs("corpus/", false)), TestName);
INSTANTIATE_TEST_SUITE_P(Findings, Replay, testing::ValuesIn(Inputs("regress/", false)), TestName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Unmended, Replay, testing::ValuesIn(Inputs("regress/", true)), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
