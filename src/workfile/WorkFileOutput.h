#pragma once
// Where a saved work file goes. The file is written beside its target under another name and
// put in the target's place only when every byte is on the disk, so a failed save never costs
// the user the previous file.

#include "core/SafeFile.h"

#include <cstring>
#include <string>
#include <string_view>

namespace dorvane {

class TWorkFileOutput {
  public:
    virtual ~TWorkFileOutput() = default;

    // Each returns false on failure, with the system's error number in Error().
    // Open fails when the target cannot be written at all; nothing is changed then.
    virtual bool Open(const std::string& target) = 0;
    // Writes over the target itself; only when the user agreed after Open failed with
    // FolderNotWritable.
    virtual bool OpenInPlace(const std::string& /*target*/) { return false; }
    virtual bool Write(std::string_view bytes) = 0;
    // Flushes to the disk and replaces the target.
    virtual bool Commit() = 0;
    // Throws away what was written; the target stays as it was.
    virtual void Discard() = 0;
    virtual int Error() const = 0;
    // Why Open failed.
    virtual TSaveProblem Problem() const { return TSaveProblem::Failed; }
    // Why the save failed and what became of the earlier file, for the user.
    virtual std::string FailureReason() const { return std::strerror(Error()); }
};

// The real one: a temporary file in the target's folder, synced and renamed over the target.
// A replaced file keeps its permissions; a symbolic link is followed to the file it names.
class TAtomicFileOutput : public TWorkFileOutput {
  public:
    bool Open(const std::string& target) override { return file_.Open(target); }
    bool OpenInPlace(const std::string& target) override {
        return file_.Open(target, TAtomicFile::Mode::InPlace);
    }
    bool Write(std::string_view bytes) override { return file_.Write(bytes); }
    bool Commit() override { return file_.Commit(); }
    void Discard() override { file_.Discard(); }
    int Error() const override { return file_.Error(); }
    TSaveProblem Problem() const override { return file_.Problem(); }
    std::string FailureReason() const override { return file_.FailureReason(); }
    // A failure of the system seen outside Write and Commit.
    void NoteWriterError(int error) { file_.NoteWriterError(error); }

  private:
    TAtomicFile file_;
};

} // namespace dorvane
