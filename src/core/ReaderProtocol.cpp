#include "core/ReaderProtocol.h"

#include "core/Radiation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace dorvane {

namespace {

constexpr char RequestMagic[4] = {'D', 'V', 'R', 'Q'};
constexpr char AnswerMagic[4] = {'D', 'V', 'R', 'A'};

template <class T> void Put(std::string& out, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

void PutText(std::string& out, std::string_view text) {
    Put<uint32_t>(out, static_cast<uint32_t>(text.size()));
    out.append(text);
}

// Reads fields from the front of a message; once anything is missing every later read fails.
class Fields {
  public:
    explicit Fields(std::string_view message) : rest_(message) {}

    template <class T> bool Get(T& value) {
        if (rest_.size() < sizeof(T)) return false;
        std::memcpy(&value, rest_.data(), sizeof(T));
        rest_.remove_prefix(sizeof(T));
        return true;
    }
    bool Magic(const char (&magic)[4]) {
        if (rest_.size() < 4 || std::memcmp(rest_.data(), magic, 4) != 0) return false;
        rest_.remove_prefix(4);
        return true;
    }
    bool Bytes(std::size_t n, std::string_view& bytes) {
        if (rest_.size() < n) return false;
        bytes = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return true;
    }
    bool Text(std::string& text, std::size_t cap) {
        uint32_t n = 0;
        std::string_view bytes;
        if (!Get(n) || n > cap || !Bytes(n, bytes)) return false;
        text.assign(bytes);
        return true;
    }
    bool Done() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

} // namespace

std::string EncodeReaderRequest(std::string_view path, std::string_view bytes, int32_t limit,
                                int32_t range) {
    std::string out;
    out.reserve(ReaderRequestHeadBytes + path.size() + bytes.size());
    out.append(RequestMagic, 4);
    Put<uint32_t>(out, ReaderProtocolVersion);
    Put<int32_t>(out, limit);
    Put<int32_t>(out, range);
    Put<uint32_t>(out, static_cast<uint32_t>(path.size()));
    Put<uint64_t>(out, bytes.size());
    out.append(path);
    out.append(bytes);
    return out;
}

std::optional<std::size_t> ReaderRequestSize(std::string_view head) {
    Fields f(head);
    uint32_t version = 0, pathBytes = 0;
    int32_t limit = 0, range = 0;
    uint64_t fileBytes = 0;
    if (!f.Magic(RequestMagic) || !f.Get(version) || !f.Get(limit) || !f.Get(range) ||
        !f.Get(pathBytes) || !f.Get(fileBytes))
        return std::nullopt;
    if (version != ReaderProtocolVersion || limit < 0 || limit > MaxReaderLimit || range < 0 ||
        pathBytes > MaxReaderPathBytes || fileBytes > MaxReaderFileBytes)
        return std::nullopt;
    return ReaderRequestHeadBytes + pathBytes + static_cast<std::size_t>(fileBytes);
}

std::optional<TReaderRequest> DecodeReaderRequest(std::string_view message) {
    const std::optional<std::size_t> size = ReaderRequestSize(message);
    if (!size || *size != message.size()) return std::nullopt;
    Fields f(message.substr(4 + 4));
    TReaderRequest request;
    uint32_t pathBytes = 0;
    uint64_t fileBytes = 0;
    std::string_view path, bytes;
    f.Get(request.Limit);
    f.Get(request.Range);
    f.Get(pathBytes);
    f.Get(fileBytes);
    if (!f.Bytes(pathBytes, path) || !f.Bytes(static_cast<std::size_t>(fileBytes), bytes))
        return std::nullopt;
    request.Path.assign(path);
    request.Bytes.assign(bytes);
    return request;
}

std::string EncodeReaderAnswer(const TReadResult& r, const int32_t* Values,
                               std::string_view formatName) {
    std::string out;
    out.append(AnswerMagic, 4);
    Put<uint32_t>(out, ReaderProtocolVersion);
    Put<uint8_t>(out, r.Ok ? 1 : 0);
    PutText(out, formatName.substr(0, MaxReaderTextBytes));
    if (!r.Ok) {
        PutText(out, std::string_view(r.Message).substr(0, MaxReaderTextBytes));
        PutText(out, std::string_view(r.Title).substr(0, MaxReaderTextBytes));
        return out;
    }
    Put<int32_t>(out, r.LastIndex);
    Put<int32_t>(out, r.ReadMaxCount);
    Put<double>(out, r.ReadStart);
    Put<double>(out, r.ReadStep);
    Put<int32_t>(out, r.TLampIndex);
    Put<double>(out, r.Wavelength);
    PutText(out, std::string_view(r.ReadName).substr(0, MaxReaderTextBytes));
    PutText(out, std::string_view(r.Notice).substr(0, MaxReaderTextBytes));
    Put<int32_t>(out, r.Range);
    const std::size_t ranges = std::min<std::size_t>(r.Ranges.size(), MaxReaderRanges);
    Put<uint32_t>(out, static_cast<uint32_t>(ranges));
    for (std::size_t i = 0; i < ranges; ++i) {
        Put<double>(out, r.Ranges[i].Start);
        Put<double>(out, r.Ranges[i].Step);
        Put<int64_t>(out, r.Ranges[i].Points);
    }
    out.append(reinterpret_cast<const char*>(Values),
               static_cast<std::size_t>(r.LastIndex + 1) * sizeof(int32_t));
    return out;
}

std::optional<TReadResult> DecodeReaderAnswer(std::string_view message, int32_t* Values,
                                              int32_t limit, std::string* formatName) {
    Fields f(message);
    uint32_t version = 0;
    uint8_t ok = 0;
    std::string format;
    if (!f.Magic(AnswerMagic) || !f.Get(version) || version != ReaderProtocolVersion ||
        !f.Get(ok) || ok > 1 || !f.Text(format, MaxReaderTextBytes))
        return std::nullopt;
    if (formatName) *formatName = format;
    TReadResult r;
    if (ok == 0) {
        if (!f.Text(r.Message, MaxReaderTextBytes) || !f.Text(r.Title, MaxReaderTextBytes) ||
            !f.Done() || r.Message.empty())
            return std::nullopt;
        return r;
    }
    std::string_view counts;
    uint32_t ranges = 0;
    if (!f.Get(r.LastIndex) || !f.Get(r.ReadMaxCount) || !f.Get(r.ReadStart) ||
        !f.Get(r.ReadStep) || !f.Get(r.TLampIndex) || !f.Get(r.Wavelength) ||
        !f.Text(r.ReadName, MaxReaderTextBytes) || !f.Text(r.Notice, MaxReaderTextBytes) ||
        !f.Get(r.Range) || !f.Get(ranges) || ranges > MaxReaderRanges)
        return std::nullopt;
    if (r.LastIndex < 0 || r.LastIndex > limit || r.TLampIndex < -1 ||
        r.TLampIndex >= FixedLampCount || !(r.Wavelength >= 0.0) || !std::isfinite(r.Wavelength))
        return std::nullopt;
    for (uint32_t i = 0; i < ranges; ++i) {
        TRangeGrid range;
        if (!f.Get(range.Start) || !f.Get(range.Step) || !f.Get(range.Points) || range.Points < 0)
            return std::nullopt;
        r.Ranges.push_back(range);
    }
    if (r.Range < 0 || (r.Range > 0 && r.Range >= static_cast<int32_t>(r.Ranges.size())))
        return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(r.LastIndex) + 1;
    if (!f.Bytes(n * sizeof(int32_t), counts) || !f.Done()) return std::nullopt;
    std::memcpy(Values, counts.data(), counts.size());
    r.Ok = true;
    return r;
}

} // namespace dorvane
