// libzip for "dorvane" and "dorvane-qt": the library (and the cryptography library behind it)
// is loaded on the first use of a zip function, when a zipped format is read, instead of at
// every start. The programs are linked with --as-needed, so these definitions stand in for the
// library's; each calls the library's own function, looked up once. Without the library the archive
// cannot be opened and the reader refuses the file as it refuses a damaged one.

#include "app/LazyLibrary.h"

#include <zip.h>

namespace {

const dorvane::lazy::TLibrary& Library() {
    static const dorvane::lazy::TLibrary library =
        dorvane::lazy::OpenLibrary(DORVANE_LIBZIP_SONAME);
    return library;
}

template <class F> F* Resolve(F* f, const char* name) {
    return dorvane::lazy::Resolve(Library(), f, name);
}

} // namespace

// The function of the library named like the one defined here: found once, null without it.
#define DORVANE_REAL(name) static auto* const real = Resolve(&name, #name)

extern "C" {

zip_source_t* zip_source_buffer_create(const void* data, zip_uint64_t len, int freep,
                                       zip_error_t* error) {
    DORVANE_REAL(zip_source_buffer_create);
    return real ? real(data, len, freep, error) : nullptr;
}

zip_t* zip_open_from_source(zip_source_t* source, int flags, zip_error_t* error) {
    DORVANE_REAL(zip_open_from_source);
    return real ? real(source, flags, error) : nullptr;
}

void zip_error_init(zip_error_t* error) {
    DORVANE_REAL(zip_error_init);
    if (real) real(error);
}

void zip_error_fini(zip_error_t* error) {
    DORVANE_REAL(zip_error_fini);
    if (real) real(error);
}

void zip_source_free(zip_source_t* source) {
    DORVANE_REAL(zip_source_free);
    if (real) real(source);
}

// The rest are called only on an archive opened above, so the library is there.
void zip_discard(zip_t* archive) {
    DORVANE_REAL(zip_discard);
    real(archive);
}

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
    DORVANE_REAL(zip_get_num_entries);
    return real(archive, flags);
}

const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    DORVANE_REAL(zip_get_name);
    return real(archive, index, flags);
}

void zip_stat_init(zip_stat_t* stat) {
    DORVANE_REAL(zip_stat_init);
    real(stat);
}

int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat) {
    DORVANE_REAL(zip_stat_index);
    return real(archive, index, flags, stat);
}

zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    DORVANE_REAL(zip_fopen_index);
    return real(archive, index, flags);
}

zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t length) {
    DORVANE_REAL(zip_fread);
    return real(file, buffer, length);
}

int zip_fclose(zip_file_t* file) {
    DORVANE_REAL(zip_fclose);
    return real(file);
}

} // extern "C"
