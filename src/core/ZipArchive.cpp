/*
 * Opens a zip archive held in memory and unpacks single entries into strings. OpenZipArchive
 * yields an owning handle or null; ReadZipEntry works on that handle and reports trouble by
 * throwing EInstrumentFileRefusal, so a string it returns holds the complete entry.
 */
#include "core/ZipArchive.h"

#include "core/InstrumentReaders.h"

namespace dorvane {

namespace {

struct TEntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

} // namespace

TZipArchive OpenZipArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the bytes with the caller: libzip neither copies nor frees them.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // Only a successful open takes over the source; after a failure it must be freed here.
    if (!archive) zip_source_free(source);
    zip_error_fini(&error);
    return TZipArchive(archive);
}

std::string ReadZipEntry(zip_t* archive, zip_uint64_t index, const std::string& name,
                         TInstrumentFile& file, std::string_view format,
                         const std::string& refusalPrefix) {
    const auto refuse = [&](const char* why) {
        throw EInstrumentFileRefusal{refusalPrefix + name + why};
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Size is meaningful only when its valid bit is set. As refuse throws, the limit check and the
    // allocation below never use an unset size.
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        refuse(" cannot be unpacked");
    if (stat.size > MaxArchiveEntryBytes) refuse(" is too large to be a scan");
    // Parts that share their packed bytes (a small archive of many large parts) are counted as
    // what they unpack to.
    file.CountUnpacked(static_cast<std::size_t>(stat.size), format);
    std::unique_ptr<zip_file_t, TEntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry) refuse(" cannot be unpacked");
    std::string text(static_cast<std::size_t>(stat.size), '\0');
    std::size_t done = 0;
    // zip_fread may deliver less than asked for, so reading goes on until the string is full; 0
    // (early end) or -1 (error) stops it, and the shortfall is refused below.
    while (done < text.size()) {
        const zip_int64_t n = zip_fread(entry.get(), text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done != text.size()) refuse(" cannot be unpacked");
    return text;
}

} // namespace dorvane
