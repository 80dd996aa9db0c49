#include "core/SafeFile.h"

#include "core/FileNames.h"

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

// The files this program replaces through temporary files: work files and pictures. Only
// temporary files of these are ever removed as stale.
bool IsOwnKindOfFile(std::string_view name) {
    static constexpr std::array<std::string_view, 7> Extensions = {".dvw", ".bmp", ".wmf", ".emf",
                                                                   ".png", ".svg", ".pdf"};
    if (name.size() < 5) return false;
    std::string ext(name.substr(name.size() - 4));
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view e : Extensions)
        if (ext == e) return true;
    return false;
}

bool ProcessIsGone(long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

TFileRead ReadRegularFile(const std::string& path, std::size_t cap, std::string& bytes) {
    bytes.clear();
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
        const ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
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
    if (!IsOwnKindOfFile(name.substr(0, digits - 4))) return false;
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

    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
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
        inPlace_ = true;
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
        inPlace_ = false;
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
    inPlace_ = false;
}

} // namespace dorvane
