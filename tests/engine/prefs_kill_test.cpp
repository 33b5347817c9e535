#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/prefs/atomic_file.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

// A few hundred kills here; WL_KILL_ROUNDS=20000 for a long run by hand.
int KillRounds() {
  const char* rounds = std::getenv("WL_KILL_ROUNDS");
  return rounds ? std::atoi(rounds) : 300;
}

// A child saves two contents in turn as fast as it can and is killed at a random moment:
// the save file read back is always one of the two, never a mix, a part or nothing.
TEST(PrefsKillTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.txt";
  const std::string first = "# Whiskerlock save data\n" + std::string(20000, 'a') + "\n";
  const std::string second = "# Whiskerlock save data\n" + std::string(30000, 'b') + "\n";
  ASSERT_TRUE(engine::WriteFileAtomically(file, first, nullptr));
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  const int rounds = KillRounds();
  int killed_mid_run = 0;
  for (int round = 0; round < rounds; ++round) {
    // Every other round two instances save at once, as two games sharing a save would.
    const int instances = round % 2 ? 2 : 1;
    pid_t children[2] = {};
    for (int i = 0; i < instances; ++i) {
      children[i] = fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        for (unsigned n = i;; ++n) engine::WriteFileAtomically(file, n % 2 ? first : second, nullptr);
      }
    }
    usleep(static_cast<useconds_t>(delay_us(random)));
    for (int i = 0; i < instances; ++i) {
      kill(children[i], SIGKILL);
      int status = 0;
      ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
      killed_mid_run += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    const std::string content = testing_support::ReadFile(file);
    ASSERT_TRUE(content == first || content == second)
        << "round " << round << ": " << content.size() << " bytes, neither the old nor the new file";
  }
  EXPECT_EQ(killed_mid_run, rounds + rounds / 2);
  std::printf("%d kills while saving, every file whole\n", killed_mid_run);
}

}  // namespace
