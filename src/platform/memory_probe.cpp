#include "platform/memory_probe.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string text_of(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t number_in(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end != text.data() ? value : kUnknownMemory;
}

// The cgroup (v2) of this process and every one above it limit it.
uint64_t cgroup_available() {
  const std::string membership = text_of("/proc/self/cgroup");
  const size_t path_at = membership.find("0::");
  if (path_at == std::string::npos) return kUnknownMemory;
  std::string relative = membership.substr(path_at + 3);
  relative = relative.substr(0, relative.find('\n'));
  uint64_t least = kUnknownMemory;
  for (std::filesystem::path group = "/sys/fs/cgroup" + relative;; group = group.parent_path()) {
    least = std::min(least, cgroup_room(text_of(group / "memory.max"), text_of(group / "memory.current")));
    if (group == "/sys/fs/cgroup" || group == group.parent_path()) break;
  }
  return least;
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
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) mallopt(M_ARENA_MAX, 1);
}
