#include "reader/ReaderService.h"

#include "core/ReaderProtocol.h"
#include "core/XylibReader.h"

#include <optional>
#include <vector>

namespace dorvane {

std::string AnswerReaderRequest(std::string_view request, bool* refused) {
    const std::optional<TReaderRequest> r = DecodeReaderRequest(request);
    if (!r) return {};
    std::vector<int32_t> values(static_cast<std::size_t>(r->Limit) + 1, 0);
    std::string format;
    const TReadResult read =
        ReadDiffractogramWithXylib(r->Bytes, r->Path, values.data(), r->Limit, r->Range, &format);
    if (refused) *refused = !read.Ok;
    return EncodeReaderAnswer(read, values.data(), format);
}

} // namespace dorvane
