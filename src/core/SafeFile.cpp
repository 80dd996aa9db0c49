#include "core/SafeFile.h"

#include "core/FileNames.h"
#include "core/WrittenFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

  private:
    int fd_;
};

// A file's folder as the system calls open on it: "." for a bare name.
std::string FolderToOpen(const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.empty() ? "." : folder;
}

// Makes a rename durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ProcessIsGone(long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

TFileRead ReadRegularFile(const std::string& path, std::size_t cap, std::string& bytes,
                          const std::atomic<bool>* cancelled) {
    bytes.clear();
    // A device is not even opened: opening some (a tape, a modem) does something.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return TFileRead::NotRegular;
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer; regular files ignore it.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        if (errno == EISDIR || errno == ENXIO) return TFileRead::NotRegular;
        return TFileRead::Unavailable;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return TFileRead::ReadError;
    if (!S_ISREG(info.st_mode)) return TFileRead::NotRegular;
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > cap)
        return TFileRead::TooLarge;
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);

    // The size may change while reading (a file still being written); never past the cap. One
    // byte more than the size lets the read that finds the end come back without a larger
    // buffer.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > cap) {
                bytes.clear();
                return TFileRead::TooLarge;
            }
            const std::size_t grown =
                std::min(cap + 1, std::max<std::size_t>(bytes.size() * 2, 1 << 16));
            bytes.resize(grown);
        }
        // Pieces of at most 4 MiB, so that a cancelled read stops soon on a slow disk.
        if (cancelled && cancelled->load()) {
            bytes = {};
            return TFileRead::ReadError;
        }
        const std::size_t piece = std::min<std::size_t>(bytes.size() - used, 4u << 20);
        const ssize_t n = ::read(fd.Get(), bytes.data() + used, piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return TFileRead::ReadError;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > cap) {
        bytes.clear();
        return TFileRead::TooLarge;
    }
    bytes.resize(used);
    // A file that grew while it was read leaves a buffer of twice its size.
    if (bytes.capacity() > used + used / 8 + 64) bytes.shrink_to_fit();
    return TFileRead::Read;
}

TFileRead ReadRegularFileHead(const std::string& path, std::size_t count, std::string& head,
                              std::uint64_t& size) {
    head.clear();
    size = 0;
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return TFileRead::NotRegular;
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0)
        return errno == EISDIR || errno == ENXIO ? TFileRead::NotRegular : TFileRead::Unavailable;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return TFileRead::ReadError;
    if (!S_ISREG(info.st_mode) || info.st_size < 0) return TFileRead::NotRegular;
    size = static_cast<std::uint64_t>(info.st_size);
    head.resize(count);
    std::size_t used = 0;
    while (used < count) {
        const ssize_t n =
            ::pread(fd.Get(), head.data() + used, count - used, static_cast<off_t>(used));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            head.clear();
            return TFileRead::ReadError;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    head.resize(used);
    return TFileRead::Read;
}

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // The system's own limit of links in one lookup.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return current;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') target = FolderToOpen(current) + "/" + target;
        current = target;
    }
    return path;
}

bool IsTemporaryFileName(std::string_view name, long& pid) {
    // <name>.tmp<digits>-<digits>
    const std::size_t dash = name.find_last_of('-');
    if (dash == std::string_view::npos || dash + 1 == name.size()) return false;
    for (std::size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    std::size_t digits = dash;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    if (digits == dash || dash - digits > 9 || digits < 4) return false;
    if (name.substr(digits - 4, 4) != ".tmp") return false;
    if (!IsWrittenKindOfFile(name.substr(0, digits - 4))) return false;
    pid = std::stol(std::string(name.substr(digits, dash - digits)));
    return true;
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!IsTemporaryFileName(entry->d_name, pid) || !ProcessIsGone(pid)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

TAtomicFile::~TAtomicFile() {
    Discard();
}

bool TAtomicFile::Fail(TSaveProblem problem) {
    error_ = errno != 0 ? errno : EIO;
    problem_ = problem;
    return false;
}

bool TAtomicFile::Open(const std::string& target, Mode mode) {
    Discard();
    error_ = 0;
    problem_ = TSaveProblem::None;
    target_ = FollowLinks(target);
    inPlace_ = mode == Mode::InPlace;

    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    existed_ = exists;
    // Links that loop (or lead nowhere one can look) name no file to replace: writing a new
    // file in the link's place would silently drop the link.
    if (!exists && errno == ELOOP) return Fail(TSaveProblem::NotRegular);
    if (!exists && errno != ENOENT) return Fail(TSaveProblem::Failed);
    if (exists) {
        // A named pipe would block the writer, a device would be written to: never replaced.
        if (!S_ISREG(existing.st_mode)) {
            errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
            return Fail(TSaveProblem::NotRegular);
        }
        // A file the user may not write is not replaced behind their back.
        if (::access(target_.c_str(), W_OK) != 0) return Fail(TSaveProblem::Failed);
    }

    if (mode == Mode::InPlace) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd_ < 0) return Fail(TSaveProblem::Failed);
        writePath_ = target_;
        return true;
    }

    RemoveStaleTemporaryFiles(FolderToOpen(target_));
    const std::string stem = target_ + ".tmp" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::string name = stem + std::to_string(attempt);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            writePath_ = name;
            break;
        }
        if (errno == EEXIST) continue;
        const int why = errno;
        // The folder refuses new files while the file itself could be written over.
        const bool folderOnly = exists && (why == EACCES || why == EPERM);
        errno = why;
        return Fail(folderOnly ? TSaveProblem::FolderNotWritable : TSaveProblem::Failed);
    }
    if (fd_ < 0) return Fail(TSaveProblem::Failed);
    if (exists) ::fchmod(fd_, existing.st_mode & 07777);
    return true;
}

bool TAtomicFile::Write(std::string_view bytes) {
    if (fd_ < 0) {
        errno = EBADF;
        return Fail(TSaveProblem::Failed);
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(TSaveProblem::Failed);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool TAtomicFile::Commit(bool requireBytes) {
    if (fd_ < 0) {
        errno = EBADF;
        return Fail(TSaveProblem::Failed);
    }
    struct stat written {};
    if (requireBytes && (::fstat(fd_, &written) != 0 || written.st_size == 0)) {
        errno = ENOSPC;
        return Fail(TSaveProblem::Failed);
    }
    // The data of writers that opened the file by name is synced through this descriptor too.
    if (::fsync(fd_) != 0) return Fail(TSaveProblem::Failed);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail(TSaveProblem::Failed);
    if (inPlace_) {
        writePath_.clear();
        return true;
    }
    if (::rename(writePath_.c_str(), target_.c_str()) != 0) return Fail(TSaveProblem::Failed);
    writePath_.clear();
    SyncFolder(FolderToOpen(target_));
    return true;
}

void TAtomicFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!writePath_.empty() && !inPlace_) ::unlink(writePath_.c_str());
    writePath_.clear();
}

bool SaveWholeFile(const std::string& target, std::string_view bytes, std::string& reason,
                   TAtomicFile::Mode mode, TSaveProblem* problem) {
    TAtomicFile file;
    if (file.Open(target, mode) && file.Write(bytes) && file.Commit()) return true;
    reason = file.FailureReason();
    if (problem) *problem = file.Problem();
    return false;
}

void TAtomicFile::NoteWriterError(int error) {
    error_ = error != 0 ? error : EIO;
    problem_ = TSaveProblem::Failed;
}

std::string TAtomicFile::FailureReason() const {
    std::string why;
    if (problem_ == TSaveProblem::NotRegular)
        why = error_ == EISDIR  ? "it is a folder"
              : error_ == ELOOP ? "its symbolic links loop, so they name no file"
                                : "it is not a regular file (a named pipe or a device)";
    else if (problem_ == TSaveProblem::FolderNotWritable)
        why = "its folder allows no new file";
    else if (error_ == ENOSPC || error_ == EDQUOT)
        why = "the disk is full";
    else
        why = std::strerror(error_ != 0 ? error_ : EIO);
    // Nothing but the temporary file was touched unless the user chose to write in place.
    if (problem_ == TSaveProblem::Failed && existed_)
        why += inPlace_ ? "; the file was being written over and may be cut short"
                        : "; the earlier file is unchanged";
    return why;
}

std::string FileReadReason(const std::string& path, TFileRead read) {
    switch (read) {
    case TFileRead::Read:
    case TFileRead::TooLarge:
        return {};
    case TFileRead::ReadError:
        return std::strerror(EIO);
    case TFileRead::Unavailable:
    case TFileRead::NotRegular:
        break;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(info.st_mode)) return "Is a named pipe, not a file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "Is a device, not a file";
    if (S_ISSOCK(info.st_mode)) return "Is a socket, not a file";
    // A regular file that could not be opened: ask the system why.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) return std::strerror(errno);
    return std::strerror(EIO);
}

std::string FileReadReasonLine(const std::string& path, TFileRead read) {
    const std::string reason = FileReadReason(path, read);
    return reason.empty() ? std::string() : path + ": " + reason;
}

} // namespace dorvane
