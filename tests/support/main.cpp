// Test main: GoogleTest's own, plus --update-golden to rewrite the reference pictures.
#include <gtest/gtest.h>

#include <cstring>

#include "support/golden.h"
#include "support/scenario.h"

namespace {

// Removes the scenario folders of each test that passed; a failed test's stay to be looked at.
struct ScenarioFolders : ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override { scenario::end_of_test(test.result()->Passed()); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--update-golden") == 0) golden::update_mode = true;
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new ScenarioFolders);
  return RUN_ALL_TESTS();
}
