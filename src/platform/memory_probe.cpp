/*
 * Finds how many bytes the process may still take, as the least of three separate figures, and
 * tunes the C library's heap and thread stacks. Each figure is parsed from a text under /proc or
 * /sys/fs/cgroup, or comes from getrlimit, and the functions outside the anonymous namespace that
 * parse take the text itself, not a path. What cannot be read becomes kUnknownMemory, the largest
 * uint64_t, so that std::min passes over it with no special case.
 */
#include "platform/memory_probe.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty text and no error; number_in then makes
// kUnknownMemory of it.
std::string text_of(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t number_in(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits must come first: "max", an empty text or a figure beyond 64 bits gives kUnknownMemory,
  // while what follows the digits, such as " kB" or a line feed, is ignored.
  return error == std::errc() && end != text.data() ? value : kUnknownMemory;
}

// This process's memory cgroups and every one above each limit it.
uint64_t cgroup_available() {
  uint64_t least = kUnknownMemory;
  for (const MemoryCgroup& own : memory_cgroups(text_of("/proc/self/cgroup"))) {
    const std::filesystem::path root = own.root;
    // The leading slashes must go, since root / "/a" would drop root and give "/a". For "/a/b" the
    // loop below then looks at a/b, a and root.
    std::string_view inside = own.relative;
    while (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    for (std::filesystem::path group = inside.empty() ? root : root / inside;; group = group.parent_path()) {
      least = std::min(least, cgroup_room(text_of(group / own.limit_file), text_of(group / own.usage_file)));
      // The second test ends the walk at "/", which is its own parent, should root not be met on
      // the way up.
      if (group == root || group == group.parent_path()) break;
    }
  }
  return least;
}

bool address_space_limited() {
  rlimit limit{};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

uint64_t address_space_available() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknownMemory;
  const uint64_t pages = number_in(text_of("/proc/self/statm"));  // its first figure: the whole size
  if (pages == kUnknownMemory) return kUnknownMemory;
  const uint64_t size = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > size ? limit.rlim_cur - size : 0;
}

}  // namespace

uint64_t meminfo_available(std::string_view meminfo) {
  const size_t at = meminfo.find("MemAvailable:");
  if (at == std::string_view::npos) return kUnknownMemory;
  const uint64_t kibibytes = number_in(meminfo.substr(at + 13));
  return kibibytes == kUnknownMemory ? kUnknownMemory : kibibytes * 1024;
}

std::vector<MemoryCgroup> memory_cgroups(std::string_view proc_self_cgroup) {
  std::vector<MemoryCgroup> groups;
  while (!proc_self_cgroup.empty()) {
    const std::string_view line = proc_self_cgroup.substr(0, proc_self_cgroup.find('\n'));
    // The last line may lack a line feed; the minimum keeps the removal within the text.
    proc_self_cgroup.remove_prefix(std::min(proc_self_cgroup.size(), line.size() + 1));
    // "ID:CONTROLLERS:PATH"; v2's line is "0::PATH".
    const size_t first = line.find(':'), second = line.find(':', first + 1);
    // With no colon at all, first + 1 wraps to 0 and the second search starts over, which does no
    // harm because first is tested too.
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string relative(line.substr(second + 1));
    if (line.substr(0, first) == "0" && controllers.empty()) {
      groups.push_back({"/sys/fs/cgroup", relative, "memory.max", "memory.current"});
    } else if (("," + std::string(controllers) + ",").find(",memory,") != std::string::npos) {
      groups.push_back({"/sys/fs/cgroup/memory", relative, "memory.limit_in_bytes", "memory.usage_in_bytes"});
    }
  }
  return groups;
}

uint64_t cgroup_room(std::string_view max, std::string_view current) {
  const uint64_t limit = number_in(max), used = number_in(current);
  if (limit == kUnknownMemory || used == kUnknownMemory) return kUnknownMemory;  // "max", or no such group
  return limit > used ? limit - used : 0;
}

uint64_t memory_available() {
  return std::min({cgroup_available(), meminfo_available(text_of("/proc/meminfo")), address_space_available()});
}

void plan_the_heap() {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  if (!address_space_limited()) return;
  mallopt(M_ARENA_MAX, 1);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, kLimitedThreadStack) == 0) pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
}

uint64_t thread_stack_bytes() {
  return address_space_limited() ? kLimitedThreadStack + static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}
