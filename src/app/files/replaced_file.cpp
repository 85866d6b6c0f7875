#include "app/files/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

namespace {

std::mutex temporaryMutex;
std::string temporaryPath;  // guarded by temporaryMutex: the temporary file being written, or empty

std::string folder_of(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

std::optional<struct stat> link_status(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

bool folder_takes_new_files(const std::string& path) { return access(folder_of(path).c_str(), W_OK | X_OK) == 0; }

bool written_in_place(const std::optional<struct stat>& status, const std::string& path) {
  return status && (!S_ISREG(status->st_mode) || !folder_takes_new_files(path));
}

// The longest name the folder's file system takes, which may be less than NAME_MAX.
size_t longest_name_in(const std::string& folder) {
  const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

bool name_fits(const std::string& path) {
  return std::filesystem::path(path).filename().string().size() <= longest_name_in(folder_of(path));
}

// Beside the file and named after it, unless that name would be too long.
std::string temporary_template(const std::string& path) {
  const std::string beside = path + ".tmpXXXXXX";
  return name_fits(beside) ? beside : folder_of(path) + "/.tmpXXXXXX";
}

// An existing file keeps its permissions; a new one gets those open() would give it.
mode_t mode_for(const std::optional<struct stat>& status) {
  if (status) return status->st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno != EINTR) return errno;
    if (written > 0) text.remove_prefix(written);
  }
  return 0;
}

int write_in_place(const std::string& path, std::string_view text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = write_all(fd, text);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

struct Opened {
  int fd;
  int error;  // when fd is -1
};

// The temporary file, created and made known to an interruption in one step.
Opened create_temporary(std::string& name) {
  const std::lock_guard lock(temporaryMutex);
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {fd, errno};
  temporaryPath = name;
  return {fd, 0};
}

int replace(const std::string& path, std::string_view text, mode_t mode) {
  std::string temporary = temporary_template(path);
  const auto [fd, open_error] = create_temporary(temporary);
  if (fd < 0) return open_error;
  int error = write_all(fd, text);
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  const std::lock_guard lock(temporaryMutex);
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  temporaryPath.clear();
  return error;
}

// 0, or the errno.
int write_whole(const std::string& path, std::string_view text, std::optional<mode_t> mode) {
  const std::optional<struct stat> status = link_status(path);
  if (written_in_place(status, path)) return write_in_place(path, text);
  const int error = replace(path, text, mode ? *mode : mode_for(status));
  if (error != 0) remove_regular_file(path);
  return error;
}

}  // namespace

std::optional<Failure> write_whole_file(const std::string& path, std::string_view text, std::optional<mode_t> mode) {
  const int error = write_whole(path, text, mode);
  if (error == 0) return std::nullopt;
  return Failure{std::strerror(error)};
}

std::string why_unwritable(const std::string& path) {
  const auto failed = [](const std::string& what, int error) { return what + ": " + std::strerror(error); };
  const std::optional<struct stat> status = link_status(path);
  const int lookup_error = status ? 0 : errno;
  if (written_in_place(status, path)) {
    // Writing through a dangling link makes its target: only the write can tell.
    return access(path.c_str(), W_OK) == 0 || errno == ENOENT ? "" : failed(path, errno);
  }
  const std::string folder = folder_of(path);
  struct stat folder_status {};
  if (stat(folder.c_str(), &folder_status) != 0) return failed(folder, errno);
  if (!S_ISDIR(folder_status.st_mode)) return failed(folder, ENOTDIR);
  if (!folder_takes_new_files(path)) return failed(folder, errno);
  if (status) return "";
  // A new name: one the file system cannot take fails only at the rename, after the whole ranking.
  if (lookup_error != ENOENT) return failed(path, lookup_error);
  return name_fits(path) ? "" : failed(path, ENAMETOOLONG);
}

std::optional<mode_t> remove_regular_file(const std::string& path) {
  const std::optional<struct stat> status = link_status(path);
  if (!status || !S_ISREG(status->st_mode) || unlink(path.c_str()) != 0) return std::nullopt;
  return status->st_mode & 07777;
}

void remove_temporary_file_for_good() {
  temporaryMutex.lock();  // never unlocked: the process is about to end
  if (!temporaryPath.empty()) unlink(temporaryPath.c_str());
}
