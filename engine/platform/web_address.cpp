/*
 * Decides whether an address may be opened and hands it to an external opener program.
 * OpenWebAddress runs the check first, so no process starts for a refused address. The address
 * then travels as a single argument of a spawned child, whose signal mask, process group and
 * standard input are set apart from the game's. A detached thread collects the child's exit
 * status, so the caller goes on at once.
 */
#include "engine/platform/web_address.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>  // environ

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>
#include <thread>

namespace engine {

namespace {

constexpr std::string_view kAllowedSchemes[] = {"http", "https", "market"};

std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The host of "//user@host:port/path?query": what is left of the authority without the
// user and the port.
std::string_view HostOf(std::string_view after_scheme) {
  std::string_view authority = after_scheme.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  // A bracketed IPv6 host contains colons, so it ends at ']' and not at the first ':'. With no ']'
  // the npos + 1 wraps to 0 and the host comes out empty, which is refused.
  if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

void WaitFor(pid_t pid) {
  // A signal can interrupt the wait before the child has ended, so EINTR means wait again.
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The spawned opener must not inherit our blocked signals nor read our terminal, and
// sits in its own process group so a Ctrl-C meant for the game leaves the browser alone.
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;

  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Group 0 makes the child the leader of a new group numbered by its own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    // The mask and group set above take effect only when their flags are given here.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  // A copy would destroy the same attributes and actions twice.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::optional<std::string> CheckWebAddress(std::string_view address) {
  if (address.empty()) return "the address is empty";
  for (char c : address) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fall under 0x20; as
    // unsigned it is 195 and passes.
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return "the address contains a space or a control character";
  }
  size_t colon = address.find(':');
  // Without a colon the scheme is empty and matches no allowed one, so `colon` is a real position
  // further down.
  std::string scheme = Lowercase(address.substr(0, colon == std::string_view::npos ? 0 : colon));
  if (std::find(std::begin(kAllowedSchemes), std::end(kAllowedSchemes), scheme) == std::end(kAllowedSchemes)) return "only http, https and market addresses are opened";
  std::string_view rest = address.substr(colon + 1);
  if (rest.substr(0, 2) != "//" || HostOf(rest).empty()) return "the address has no host";
  return std::nullopt;
}

bool RefuseWebAddress(std::string_view address, Log& log) {
  auto refusal = CheckWebAddress(address);
  if (refusal) log.Warning("not opening '" + std::string(address) + "': " + *refusal);
  return refusal.has_value();
}

bool OpenWebAddress(std::string_view address, Log& log, const std::string& opener) {
  if (RefuseWebAddress(address, log)) return false;
  const std::string text(address);
  SpawnSetup setup;
  std::string program = opener;
  std::string argument = text;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted. True from this
  // function means the opener started, not that it showed the page.
  int failure = posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attributes, argv, environ);
  if (failure != 0) {
    log.Warning("cannot open '" + text + "' with " + opener + ": " + std::strerror(failure));
    return false;
  }
  try {
    std::thread(WaitFor, pid).detach();
  } catch (const std::system_error&) {
    // No thread to spare: openers return quickly, so wait here rather than leave a zombie.
    WaitFor(pid);
  }
  return true;
}

}  // namespace engine
