// The reader program's reading path in this process, instrumented: a request of the protocol
// for the input (see FuzzExtensions.h for its first byte), answered as dorvane-read answers it,
// and the answer decoded as the window decodes it. What xylib keeps of a refused file goes with
// the reader process in real use, so the library's leaks are not reported here.

#include "FuzzChecks.h"
#include "FuzzExtensions.h"
#include "core/Radiation.h"
#include "core/ReaderProtocol.h"
#include "core/Text.h"
#include "reader/ReaderService.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using fuzzcheck::Require;

bool IsKnownRefusal(const dorvane::TReadResult& r) {
    return fuzzcheck::IsKnownOtherFormatRefusal(r);
}

} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libxy.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const dorvane::fuzz::FuzzFile file = dorvane::fuzz::FuzzFileOf(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (bytes.size() > dorvane::MaxReaderFileBytes) return 0;

    const std::string answer = dorvane::AnswerReaderRequest(
        dorvane::EncodeReaderRequest(file.Path, bytes, file.Limit, file.Range));
    // Exactly Limit + 1 slots on the heap, so a write beyond them is caught.
    const auto values = std::make_unique<int32_t[]>(static_cast<std::size_t>(file.Limit) + 1);
    const std::optional<dorvane::TReadResult> r =
        dorvane::DecodeReaderAnswer(answer, values.get(), file.Limit);
    Require(r.has_value(), "every answer decodes");
    if (!r->Ok) {
        Require(IsKnownRefusal(*r), "a refusal shows one of the known message boxes");
        return 0;
    }
    Require(r->LastIndex >= 0 && r->LastIndex <= file.Limit, "LastIndex within the slots");
    Require(r->TLampIndex >= -1 && r->TLampIndex < dorvane::FixedLampCount, "a known lamp");
    Require(std::isfinite(r->ReadStart) && std::isfinite(r->ReadStep), "a usable grid");
    Require(dorvane::IsValidUtf8(r->ReadName), "a UTF-8 name");
    Require(r->ReadMaxCount >= 0, "a greatest count of at least 0");
    return 0;
}
