#include "workfile/WorkFileOutput.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {

namespace fs = std::filesystem;

namespace {

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

TAtomicFileOutput::~TAtomicFileOutput() {
    Discard();
}

bool TAtomicFileOutput::Fail() {
    error_ = errno != 0 ? errno : EIO;
    return false;
}

bool TAtomicFileOutput::Open(const std::string& target) {
    Discard();
    error_ = 0;
    std::error_code ec;
    fs::path path(target);
    if (fs::is_symlink(path, ec)) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) path = resolved;
    }

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        // A folder or a file the user may not write is not replaced behind their back.
        if (!S_ISREG(existing.st_mode)) {
            errno = EISDIR;
            return Fail();
        }
        if (::access(path.c_str(), W_OK) != 0) return Fail();
    }

    const std::string stem = path.string() + ".tmp" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + std::to_string(attempt);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = name;
            break;
        }
        if (errno != EEXIST) return Fail();
    }
    if (fd_ < 0) return Fail();
    if (exists) ::fchmod(fd_, existing.st_mode & 07777);
    target_ = path.string();
    return true;
}

bool TAtomicFileOutput::Write(std::string_view bytes) {
    if (fd_ < 0) {
        errno = EBADF;
        return Fail();
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail();
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool TAtomicFileOutput::Commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return Fail();
    }
    if (::fsync(fd_) != 0) return Fail();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail();
    temporary_.clear();
    SyncFolder(fs::path(target_).parent_path());
    return true;
}

void TAtomicFileOutput::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

} // namespace dorvane
