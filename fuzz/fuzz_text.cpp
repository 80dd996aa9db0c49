// Text from files becomes valid UTF-8, and converting it again changes nothing. Short inputs are
// also number tokens: the reader's quick decimal path must agree with from_chars.

#include "core/DiffractogramText.h"
#include "core/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void CheckRealToken(std::string_view token) {
    const auto v = dorvane::ParseRealToken(token);
    if (!v) return;
    const char* first = token.data() + (token[0] == '+' ? 1 : 0);
    const char* last = token.data() + token.size();
    double reference = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, reference);
    if (ec == std::errc::result_out_of_range) {
        if (*v != 0.0) std::abort(); // only underflow is accepted, as zero
        return;
    }
    if (ec != std::errc() || ptr != last) std::abort(); // accepted what from_chars refuses
    if (std::memcmp(&reference, &*v, sizeof reference) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = dorvane::TextFromFile(bytes);
    if (!dorvane::IsValidUtf8(text)) std::abort();
    if (dorvane::TextFromFile(text) != text) std::abort();
    if (dorvane::IsValidUtf8(bytes) && text != bytes) std::abort();
    if (size > 0 && size <= 40) CheckRealToken(bytes);
    return 0;
}
