#pragma once
// The reader program's one service: a request of ReaderProtocol.h in, the answer out.

#include <string>
#include <string_view>

namespace dorvane {

// The encoded answer to a whole request: the file read through xylib. Empty when the request
// breaks the protocol.
// refused, when given, tells whether the file was refused.
std::string AnswerReaderRequest(std::string_view request, bool* refused = nullptr);

} // namespace dorvane
