#pragma once
// What the window and the reader program "dorvane-read" say to each other over their socket.
//
// Files of other instruments are read by xylib in a process of their own, so that a file that
// crashes the library, runs away with memory or time, or leaks, costs that process only. Both
// ends are built from one source tree and run on one machine, so numbers travel in the host's
// byte order; every length is checked against the caps below before anything is allocated.
//
// Request, window -> reader, once:
//     "DVRQ"                 4 bytes, magic
//     version                u32, ReaderProtocolVersion
//     limit                  i32, the last index the pattern may fill (Values has limit + 1 slots)
//     range                  i32, the range (scan) of the file to read, from 0
//     path length            u32, at most MaxReaderPathBytes
//     file length            u64, at most MaxReaderFileBytes
//     path                   the file's name as the user chose it (xylib's type guess, the name)
//     file                   the file's bytes, already read by the window
// The window then sends the next request, or shuts its side for writing, and the reader exits
// with 0 at the end of its input. After a refusal the reader exits without reading on.
//
// Answer, reader -> window, once per request:
//     length                 u64, the bytes of the answer that follow
//     "DVRA"                 4 bytes, magic
//     version                u32
//     ok                     u8, 1 read, 0 refused
//     format length, format  u32 + bytes, xylib's name of the file's format, "" when none
//   refused (ok = 0):
//     message length, message     u32 + bytes, at most MaxReaderTextBytes
//     title length, title         u32 + bytes, at most MaxReaderTextBytes
//   read (ok = 1):
//     last index             i32, 0 ... limit
//     greatest count         i32
//     start, step            two f64
//     lamp                   i32, -1 ... FixedLampCount - 1
//     wavelength             f64, Å, 0 for none
//     name length, name      u32 + bytes, at most MaxReaderTextBytes
//     notice length, notice  u32 + bytes, at most MaxReaderTextBytes
//     range                  i32, the range read
//     range count            u32, at most MaxReaderRanges, then for each range:
//       start, step          two f64
//       points               i64
//     counts                 (last index + 1) × i32
//
// The reader exits with ReaderExitOutOfMemory when an allocation fails under its memory limit
// with ReaderExitBadRequest when the request breaks the rules above, and with
// ReaderExitNotConfined when its system-call filter could not be installed (it then reads
// nothing); SIGSYS means the filter stopped it. Any other end (a
// signal, another exit code, an answer cut short or malformed) means it failed on the file.

#include "core/DiffractogramReaders.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

inline constexpr uint32_t ReaderProtocolVersion = 2;
inline constexpr std::size_t MaxReaderPathBytes = 1u << 16;
inline constexpr std::size_t MaxReaderFileBytes = 32u << 20;
inline constexpr std::size_t MaxReaderTextBytes = 1u << 16;
// The largest limit a request may carry: far more points than any pattern has.
inline constexpr int32_t MaxReaderLimit = 1 << 20;
inline constexpr uint32_t MaxReaderRanges = 1u << 12;

inline constexpr int ReaderExitOutOfMemory = 3;
inline constexpr int ReaderExitBadRequest = 4;
inline constexpr int ReaderExitNotConfined = 5;

struct TReaderRequest {
    int32_t Limit = 0;
    int32_t Range = 0;
    std::string Path;
    std::string Bytes;
};

std::string EncodeReaderRequest(std::string_view path, std::string_view bytes, int32_t limit,
                                int32_t range = 0);
// Nullopt when the bytes are no complete, valid request.
std::optional<TReaderRequest> DecodeReaderRequest(std::string_view message);
// How many bytes the whole request takes, from its fixed head (the first ReaderRequestHeadBytes);
// nullopt when the head is invalid.
inline constexpr std::size_t ReaderRequestHeadBytes = 4 + 4 + 4 + 4 + 4 + 8;
std::optional<std::size_t> ReaderRequestSize(std::string_view head);

std::string EncodeReaderAnswer(const TReadResult& r, const int32_t* Values,
                               std::string_view formatName = {});
// Checks every field against the request's limit and writes the counts into Values
// (limit + 1 slots). Nullopt when the answer is cut short, malformed or out of bounds.
// formatName, when given, receives the format's name.
std::optional<TReadResult> DecodeReaderAnswer(std::string_view message, int32_t* Values,
                                              int32_t limit, std::string* formatName = nullptr);

} // namespace dorvane
