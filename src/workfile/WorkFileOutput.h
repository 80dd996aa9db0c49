#pragma once
// Where a saved work file goes. The file is written beside its target under another name and
// put in the target's place only when every byte is on the disk, so a failed save never costs
// the user the previous file.

#include <string>
#include <string_view>

namespace dorvane {

class TWorkFileOutput {
  public:
    virtual ~TWorkFileOutput() = default;

    // Each returns false on failure, with the system's error number in Error().
    // Open fails when the target cannot be written at all; nothing is changed then.
    virtual bool Open(const std::string& target) = 0;
    virtual bool Write(std::string_view bytes) = 0;
    // Flushes to the disk and replaces the target.
    virtual bool Commit() = 0;
    // Throws away what was written; the target stays as it was.
    virtual void Discard() = 0;
    virtual int Error() const = 0;
};

// The real one: a temporary file in the target's folder, synced and renamed over the target.
// A replaced file keeps its permissions; a symbolic link is followed to the file it names.
class TAtomicFileOutput : public TWorkFileOutput {
  public:
    TAtomicFileOutput() = default;
    TAtomicFileOutput(const TAtomicFileOutput&) = delete;
    TAtomicFileOutput& operator=(const TAtomicFileOutput&) = delete;
    ~TAtomicFileOutput() override;

    bool Open(const std::string& target) override;
    bool Write(std::string_view bytes) override;
    bool Commit() override;
    void Discard() override;
    int Error() const override { return error_; }

  private:
    bool Fail();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

} // namespace dorvane
