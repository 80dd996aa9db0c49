#include "core/DiffractogramReaders.h"

#include "core/DiffractogramFormats.h"
#include "core/DiffractogramReadersInternal.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

// Only "/" ends a folder: a backslash is an ordinary character of a file's name.
std::size_t LastSeparator(std::string_view path) {
    return path.find_last_of('/');
}

// The file's own part of the path: after the last separator.
std::string_view BaseName(std::string_view path) {
    const std::size_t sep = LastSeparator(path);
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

} // namespace

std::string ExtensionOf(std::string_view path) {
    const std::string_view base = BaseName(path);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(base.substr(dot));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

std::string NameFromPath(std::string_view path) {
    const std::string_view base = BaseName(path);
    return TextFromFile(base.substr(0, base.rfind('.')));
}

std::string FolderOf(std::string_view path) {
    const std::size_t sep = LastSeparator(path);
    if (sep == std::string_view::npos) return {};
    if (sep == 0) return std::string(path.substr(0, 1)); // the root folder
    return std::string(path.substr(0, sep));
}

namespace readers {

int32_t GreatestCount(const int32_t* values, int count) {
    int32_t greatest = 0;
    for (int i = 0; i < count; ++i)
        greatest = std::max(greatest, values[i]);
    return greatest;
}

void DropTrailingZero(const int32_t* values, TReadResult& r) {
    if (r.LastIndex >= 0 && values[r.LastIndex] == 0) --r.LastIndex;
}

void ReadIntensityList(TTextCursor& text, TPointStore& store, TReadResult& r) {
    while (!text.Ended() && store.Count() < store.Capacity())
        store.Push(text.ReadCount());
    r.LastIndex = store.Count() - 1;
    r.ReadMaxCount = GreatestCount(store.Values(), store.Count());
    DropTrailingZero(store.Values(), r);
}

} // namespace readers

TReadResult ReadDiffractogramBytes(std::string_view bytes, const TDiffractogramFormat& format,
                                   std::string_view path, int32_t* Values, int Limit) {
    using namespace readers;
    TReadResult r;
    TPointStore store(Values, std::min(Limit, OwnReadersLimit));
    try {
        format.Read(bytes, store, r);
        // A pattern needs a point, and a grid that arithmetic can use.
        if (r.LastIndex < 0 || r.LastIndex >= store.Capacity()) ThrowWrongFormat();
        if (!std::isfinite(r.ReadStart) || !std::isfinite(r.ReadStep)) ThrowWrongFormat();
    } catch (const EDiffractogramRefusal& refusal) {
        return TReadResult::Refused(refusal.Message, refusal.Title);
    } catch (const EDiffractogramFormat&) {
        return TReadResult::Refused("Wrong file format", "Sorry!");
    }
    ApplyNameRule(format.Name, path, r);
    r.Ok = true;
    return r;
}

} // namespace dorvane
