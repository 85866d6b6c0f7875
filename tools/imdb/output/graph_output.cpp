/*
 * Writes the three graph files so that a failure before the renames leaves the old ones in place.
 * Each file is built under a temporary name in the target folder, then all are closed, all targets
 * are checked, and the renames follow with stop signals held off. The relations are written first
 * because that pass also marks the films in use, which decides which title records go out. Leaving
 * early by an exception destroys the pending files, which removes their temporaries.
 */
#include "output/graph_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "file_error.h"
#include "output/stop_signals.h"
#include "tables/paged_table.h"

namespace {

// A file written under a temporary name next to its own; removed unless
// renamed into place.
class PendingFile {
 public:
  explicit PendingFile(std::filesystem::path path)
      : path_(std::move(path)), temporary_(path_.string() + ".partial-" + std::to_string(::getpid())) {
    // A flush follows as soon as the buffer reaches kFlushAt, so the spare bytes let short fields
    // cross the mark without a reallocation.
    buffer_.reserve(kFlushAt + 64);
    // Registered before the file is created, so a signal that arrives in between cannot leave a
    // temporary behind.
    remove_on_stop(temporary_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      // errno is saved before another call can change it. The destructor does not run when a
      // constructor throws, so the name has to be unregistered here.
      const int error = errno;
      forget_on_stop(temporary_);
      throw OutputError(path_, std::strerror(error));
    }
  }
  ~PendingFile() {
    if (fd_ >= 0) ::close(fd_);
    // An empty name means the file was renamed into place and there is nothing left to remove.
    if (temporary_.empty()) return;
    ::unlink(temporary_.c_str());
    forget_on_stop(temporary_);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void put(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kFlushAt) flush();
  }

  void put(int32_t number) {
    char digits[16];
    // An int32_t takes at most 11 characters, sign included, so to_chars cannot run out of room.
    put(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, number).ptr));
  }

  void close() {
    flush();
    const int closed = ::close(fd_);
    // Cleared before fail() can throw, so the destructor does not close the same descriptor again.
    fd_ = -1;
    if (closed != 0) fail();
  }

  // Throws OutputError when the path is a folder, which rename would refuse.
  void check_replaceable() const {
    // symlink_status does not follow links, as rename does not: a link to a folder passes the
    // check, and the link itself would be replaced.
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path_, error)))
      throw OutputError(path_, std::strerror(EISDIR));
  }

  // Under hold_off_stop().
  void rename_into_place() {
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) fail();
    forget_on_stop(temporary_);
    temporary_.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;

  void flush() {
    // write may take part of the buffer, so the loop goes on from what is done; a call interrupted
    // by a signal before writing anything is repeated.
    for (std::size_t done = 0; done < buffer_.size();) {
      const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) fail();
      done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
  }

  // Reads errno, so it has to be called right after the failed call. The error names the final
  // path, not the temporary one.
  [[noreturn]] void fail() const { throw OutputError(path_, std::strerror(errno)); }

  std::filesystem::path path_;
  std::string temporary_;
  int fd_ = -1;
  std::string buffer_;
};

void put_record(PendingFile& out, int32_t id, std::string_view text) {
  out.put(id);
  out.put("\t");
  out.put(text);
  out.put("\n");
}

// With only set, records whose id is not marked in it are skipped; a null only writes them all.
// The result counts the records written.
std::size_t write_records(PendingFile& out, const NamedIds& records, const PagedTable<uint8_t>* only) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (only && !only->get(records.id(i))) continue;
    put_record(out, records.id(i), records.text(i));
    ++written;
  }
  return written;
}

}  // namespace

GraphCounts write_graph(const std::filesystem::path& dir, const NamedIds& actors, const NamedIds& films,
                        const std::vector<FilmPerson>& relations) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw OutputError(dir, error.message());
  PendingFile actors_file(dir / "Attori.txt"), films_file(dir / "FilmFiltrati.txt"),
      relations_file(dir / "Relazioni.txt");

  PagedTable<uint8_t> film_in_relations{0};
  for (FilmPerson pair : relations) {
    // This loop must finish before the films are written: write_records reads these marks, and a
    // film in several relations is still written once.
    film_in_relations.at(film_of(pair)) = 1;
    relations_file.put(film_of(pair));
    relations_file.put("\t");
    relations_file.put(person_of(pair));
    relations_file.put("\n");
  }
  // Braced initializers are evaluated from left to right, so the actors are written before the
  // films.
  const GraphCounts counts{write_records(actors_file, actors, nullptr),
                           write_records(films_file, films, &film_in_relations), relations.size()};
  const std::initializer_list<PendingFile*> files = {&actors_file, &films_file, &relations_file};
  // Closing flushes the last buffer, so a full disk shows up here, while the old files are still
  // untouched.
  for (PendingFile* file : files) file->close();
  // Every target checked before any is replaced, and no stop signal in between.
  const auto hold = hold_off_stop();
  for (const PendingFile* file : files) file->check_replaceable();
  for (PendingFile* file : files) file->rename_into_place();
  return counts;
}
