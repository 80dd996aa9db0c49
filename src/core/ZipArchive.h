#pragma once
// Reading the zipped instrument formats (BRML, RASX): an archive opened over the file's bytes
// and its parts read whole, within the limits every reader keeps.

#include "core/InstrumentFile.h"

#include <zip.h>

#include <memory>
#include <string>
#include <string_view>

namespace dorvane {

struct TZipArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TZipArchive = std::unique_ptr<zip_t, TZipArchiveCloser>;

// The archive over bytes (which must outlive it); null when they are no zip archive.
TZipArchive OpenZipArchive(std::string_view bytes);

// The whole part at index, counted towards what the file unpacks to (format names the format
// in that refusal). A part that cannot be unpacked or is larger than a scan can be is refused
// with refusalPrefix + name + " cannot be unpacked" / " is too large to be a scan".
std::string ReadZipEntry(zip_t* archive, zip_uint64_t index, const std::string& name,
                         TInstrumentFile& file, std::string_view format,
                         const std::string& refusalPrefix);

} // namespace dorvane
