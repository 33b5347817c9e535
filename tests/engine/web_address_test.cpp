/*
 * Checks which addresses count as web addresses, and that opening one hands it intact to a
 * separate opener program. The first test calls the address check directly. The others run a small
 * shell script as the opener, which reports its arguments through a file, while a log sink gathers
 * warnings. Because the opener is another process, results are polled for rather than read at
 * once.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/web_address.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(WebAddressTest, OnlyWebAndStoreAddressesWithAHost) {
  const char* allowed[] = {
      "http://example.com",
      "https://example.com/path?q=1&r=2#top",
      "HTTPS://Example.com:8080/",
      "https://user@example.com/",
      "https://[::1]/x",
      "market://details?id=com.example.whiskerlock",
  };
  for (const char* address : allowed) {
    EXPECT_EQ(engine::CheckWebAddress(address), std::nullopt) << address;
  }
  // Covers other schemes, an empty host (even with a port or user present), a missing "//", spaces
  // and control characters, shell text, a leading dash and the empty string.
  const char* refused[] = {
      "javascript:alert(1)",
      "file:///etc/passwd",
      "mailto:someone@example.com",
      "ftp://example.com",
      "http://",
      "https://:443/",
      "https://user@/",
      "https:example.com",
      "https://a b",
      "https://x\n",
      "https://x\t",
      "https://x\x7f",
      "; rm -rf /",
      "`x`",
      "-https://example.com",
      "",
  };
  for (const char* address : refused) {
    auto reason = engine::CheckWebAddress(address);
    EXPECT_TRUE(reason && !reason->empty()) << address;
  }
}

// Processes whose parent is this test: a reaped opener leaves none behind.
int ChildCount() {
  int count = 0;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries without a readable stat line are skipped: /proc also holds things that are not
    // processes, and a process can vanish between listing and reading.
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold anything, so read after its last ')'.
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state, ppid;
    // For "42 (sh) S 17 ..." this reads "S" and then "17". An ended child keeps its entry and
    // parent id until it is waited for, so zombies are counted too.
    rest >> state >> ppid;
    if (ppid == self) ++count;
  }
  return count;
}

// Waits for something another process does; the bound only keeps a broken run from hanging.
template <class Done>
bool Eventually(Done done) {
  // 2000 rounds of 10 ms give about 20 seconds.
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A stand-in opener that writes how many arguments it got, then each on its own line.
class WebOpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    opener_ = dir_ / "opener";
    output_ = dir_ / "arguments";
    // The script writes to a .tmp file and then renames it, so once the output file exists its
    // content is complete.
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << output_.string() << ".tmp'\nmv '"
                           << output_.string() << ".tmp' '" << output_.string() << "'\n";
    fs::permissions(opener_, fs::perms::owner_all);
    log_.set_echo(false);
    log_.AddSink([this](engine::LogLevel level, const std::string& line) {
      // Keeping warnings alone lets the tests compare exact counts whatever else is logged.
      if (level == engine::LogLevel::Warning) warnings_.push_back(line);
    });
  }

  std::string Output() const { return testing_support::ReadFile(output_); }

  testing_support::TempFolder folder_;
  fs::path dir_, opener_, output_;
  engine::Log log_;
  std::vector<std::string> warnings_;
};

TEST_F(WebOpenerTest, AddressReachesTheOpenerAsOneArgumentAndNoZombieStays) {
  // A shell would split or expand these characters, so the count of 1 and the unchanged text show
  // that none interpreted the address.
  const std::string address = "https://example.com/find?q=a;b&c=$(id)`id`|d>e'f\"g";
  // Taken before the opening, so children that already exist do not disturb the comparison.
  const int children_before = ChildCount();
  ASSERT_TRUE(engine::OpenWebAddress(address, log_, opener_.string()));
  ASSERT_TRUE(Eventually([&] { return fs::exists(output_); }));
  EXPECT_EQ(Output(), "1\n" + address + "\n");
  EXPECT_TRUE(Eventually([&] { return ChildCount() == children_before; }));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(WebOpenerTest, RefusedOrUnstartableOpensNothingAndWarns) {
  EXPECT_FALSE(engine::OpenWebAddress("file:///etc/passwd", log_, opener_.string()));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("file:///etc/passwd"), std::string::npos) << warnings_[0];
  EXPECT_FALSE(engine::OpenWebAddress("https://example.com", log_, (dir_ / "no-such-opener").string()));
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[1].find("no-such-opener"), std::string::npos) << warnings_[1];
  // The refused address was given the working opener, so this file would exist had the script run
  // to its end.
  EXPECT_FALSE(fs::exists(output_));
}

}  // namespace
