#pragma once
// Reading and replacing the user's files without hanging on a named pipe or a device, without
// growing memory past a cap, and without ever leaving a half-written file in place of a good
// one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane {

enum class TFileRead {
    Read,        // bytes hold the whole file
    Unavailable, // missing, no permission
    NotRegular,  // a folder, a named pipe, a device, a socket: refused before any read
    TooLarge,    // over the cap by its size, or grew past it while read; bytes are cleared
    ReadError,   // the system failed while reading
};

// Reads a regular file of at most cap bytes. The file is opened without blocking and checked
// before anything is read, so a named pipe never waits for a writer; bytes never grows past
// cap + 1 bytes, whatever the file claims.
// cancelled, when given, is looked at between pieces of the file: once set, the read stops with
// ReadError and bytes cleared.
TFileRead ReadRegularFile(const std::string& path, std::size_t cap, std::string& bytes,
                          const std::atomic<bool>* cancelled = nullptr);

// The first count bytes of a regular file (fewer when it is shorter) and its whole size, checked
// as ReadRegularFile checks: for a header that tells whether the file is complete.
TFileRead ReadRegularFileHead(const std::string& path, std::size_t count, std::string& head,
                              std::uint64_t& size);

// Why a file could not be read, in the system's words: "No such file or directory",
// "Permission denied", "Is a directory", "Is a named pipe, not a file". Asked after the read
// failed; empty for a file refused by its size (its message says so) or read.
std::string FileReadReason(const std::string& path, TFileRead read);

// The line a message adds under its designed text: "<path>: <reason>"; empty without a reason.
std::string FileReadReasonLine(const std::string& path, TFileRead read);

// The file a path names after following every symbolic link (a dangling link too: the file it
// would create). Relative links are taken from the link's folder. The path itself when it is
// no link, or when the links loop.
std::string FollowLinks(const std::string& path);

// Why a file cannot be replaced safely.
enum class TSaveProblem {
    None,
    NotRegular,        // the target is a folder, a named pipe, a device
    FolderNotWritable, // the file may be written but no new file may be made beside it
    Failed,            // anything else; Error() tells what
};

// A temporary file beside the target that replaces it only when complete on the disk:
// written, synced, closed and renamed. Anything that fails leaves the target as it was.
// With InPlace the target itself is opened and truncated instead (only after the user agreed:
// a failure then leaves it cut).
class TAtomicFile {
  public:
    enum class Mode { Safe, InPlace };

    TAtomicFile() = default;
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    ~TAtomicFile();

    // Follows links to the real target, refuses what is not a regular file before opening it,
    // removes temporary files that saves killed earlier left in that folder, and creates the
    // temporary file. Nothing of the target is touched.
    bool Open(const std::string& target, Mode mode = Mode::Safe);
    // Where the bytes go: the temporary file (or the target in place). Writers that open files
    // by name write there; Write() appends through the descriptor.
    const std::string& WritePath() const { return writePath_; }
    bool Write(std::string_view bytes);
    // Syncs, closes and renames over the target. requireBytes: an empty file counts as failed
    // (for writers that report no errors of their own).
    bool Commit(bool requireBytes = false);
    // Removes the temporary file; the target stays as it was.
    void Discard();

    TSaveProblem Problem() const { return problem_; }
    int Error() const { return error_; }
    // A writer that opened WritePath() by name failed with the system's error number.
    void NoteWriterError(int error);
    // Why the save failed and what became of the file, for the user: "the disk is full; the
    // earlier file is unchanged", "it is not a regular file", "its symbolic links loop", ...
    std::string FailureReason() const;
    // The target after following links.
    const std::string& Target() const { return target_; }

  private:
    bool Fail(TSaveProblem problem);

    std::string target_;
    std::string writePath_;
    bool inPlace_ = false;
    bool existed_ = false;
    int fd_ = -1;
    int error_ = 0;
    TSaveProblem problem_ = TSaveProblem::None;
};

// Writes bytes as the whole new content of target through a TAtomicFile. False when that failed,
// with the file's FailureReason() in reason and its Problem() in problem (when given).
bool SaveWholeFile(const std::string& target, std::string_view bytes, std::string& reason,
                   TAtomicFile::Mode mode = TAtomicFile::Mode::Safe,
                   TSaveProblem* problem = nullptr);

// Whether name is one of the temporary files TAtomicFile makes ("<name>.tmp<pid>-<n>"), and the
// process id in it.
bool IsTemporaryFileName(std::string_view name, long& pid);

// Removes the temporary files of this program's naming in folder whose process is gone and
// that the user owns. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

} // namespace dorvane
