// The window's decoding of what the reader program answers: a reader broken by a file may send
// anything, and nothing of it may be trusted. The first byte is the limit's choice (odd: 6
// points, else MaxPoints), the rest the answer.

#include "core/Diffractogram.h"
#include "core/ReaderProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int limit = data[0] % 2 ? 6 : dorvane::MaxPoints;
    const auto values = std::make_unique<int32_t[]>(static_cast<std::size_t>(limit) + 1);
    const std::optional<dorvane::TReadResult> r = dorvane::DecodeReaderAnswer(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), values.get(), limit);
    if (r && r->Ok && (r->LastIndex < 0 || r->LastIndex > limit)) {
        std::fputs("broken promise: LastIndex within the slots\n", stderr);
        std::abort();
    }
    return 0;
}
