#pragma once
// EMF and WMF pictures read back record by record: header, physical size, polylines and texts.

#include "platform/Canvas.h"

#include <uwmf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dorvane::test {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::u16string Utf16At(const char* p, size_t count) {
    std::u16string s(count, u'\0');
    std::memcpy(s.data(), p, count * 2);
    return s;
}

struct EmfContents {
    U_EMRHEADER Header{};
    std::u16string Description;
    std::vector<std::vector<TPoint>> Polylines;
    std::vector<std::u16string> Texts;
    std::vector<uint32_t> Types;
    uint32_t MapMode = 0;
    U_SIZEL WindowExt{};
    U_SIZEL ViewportExt{};
};

inline EmfContents ParseEmf(const std::string& bytes) {
    EmfContents out;
    size_t at = 0;
    while (at + sizeof(U_EMR) <= bytes.size()) {
        U_EMR emr;
        std::memcpy(&emr, bytes.data() + at, sizeof emr);
        if (emr.nSize < sizeof(U_EMR) || at + emr.nSize > bytes.size()) {
            ADD_FAILURE() << "record overruns the file at " << at;
            break;
        }
        const char* rec = bytes.data() + at;
        out.Types.push_back(emr.iType);
        if (emr.iType == U_EMR_HEADER) {
            std::memcpy(&out.Header, rec, std::min<size_t>(sizeof out.Header, emr.nSize));
            out.Description = Utf16At(rec + out.Header.offDescription, out.Header.nDescription);
        } else if (emr.iType == U_EMR_SETMAPMODE) {
            out.MapMode = reinterpret_cast<const U_EMRSETMAPMODE*>(rec)->iMode;
        } else if (emr.iType == U_EMR_SETWINDOWEXTEX) {
            out.WindowExt = reinterpret_cast<const U_EMRSETWINDOWEXTEX*>(rec)->szlExtent;
        } else if (emr.iType == U_EMR_SETVIEWPORTEXTEX) {
            out.ViewportExt = reinterpret_cast<const U_EMRSETVIEWPORTEXTEX*>(rec)->szlExtent;
        } else if (emr.iType == U_EMR_POLYLINE) {
            const auto* pl = reinterpret_cast<const U_EMRPOLYLINE*>(rec);
            std::vector<TPoint> points;
            for (uint32_t i = 0; i < pl->cptl; ++i)
                points.push_back({pl->aptl[i].x, pl->aptl[i].y});
            out.Polylines.push_back(points);
        } else if (emr.iType == U_EMR_EXTTEXTOUTW) {
            const auto* t = reinterpret_cast<const U_EMREXTTEXTOUTW*>(rec);
            out.Texts.push_back(Utf16At(rec + t->emrtext.offString, t->emrtext.nChars));
        }
        if (emr.iType == U_EMR_EOF) break;
        at += emr.nSize;
    }
    return out;
}

struct WmfContents {
    U_WMRPLACEABLE Placeable{};
    U_WMRHEADER Header{};
    U_POINT16 WindowExt{};
    std::vector<std::vector<TPoint>> Polylines;
    std::vector<std::string> Texts;
    // Of the font created last before each text.
    std::vector<uint8_t> TextCharsets;
    std::vector<std::string> TextFaces;
    // Each text's start and the sum of its advances.
    std::vector<int> TextX, TextWidths;
    bool Ended = false;
};

inline WmfContents ParseWmf(const std::string& bytes) {
    WmfContents out;
    const char* begin = bytes.data();
    const char* limit = begin + bytes.size();
    const int headerSize = wmfheader_get(begin, limit, &out.Placeable, &out.Header);
    if (headerSize <= 0) {
        ADD_FAILURE() << "no WMF header";
        return out;
    }
    uint8_t charset = 0;
    std::string face;
    const char* rec = begin + headerSize;
    while (rec < limit) {
        const size_t size = U_WMRRECSAFE_get(rec, limit);
        if (size == 0) {
            ADD_FAILURE() << "unsafe record at " << (rec - begin);
            break;
        }
        const uint8_t type = static_cast<uint8_t>(rec[4]);
        if (type == U_WMR_SETWINDOWEXT) {
            U_WMRSETWINDOWEXT_get(rec, &out.WindowExt);
        } else if (type == U_WMR_POLYLINE) {
            uint16_t count = 0;
            const char* data = nullptr;
            U_WMRPOLYLINE_get(rec, &count, &data);
            std::vector<TPoint> points;
            for (uint16_t i = 0; i < count; ++i) {
                U_POINT16 p;
                std::memcpy(&p, data + 4 * i, 4);
                points.push_back({p.x, p.y});
            }
            out.Polylines.push_back(points);
        } else if (type == (U_WMR_CREATEFONTINDIRECT & 0xFF)) {
            const char* font = nullptr;
            U_WMRCREATEFONTINDIRECT_get(rec, &font);
            U_FONT f;
            std::memcpy(&f, font, sizeof f - sizeof f.FaceName);
            charset = f.CharSet;
            const char* name = font + U_SIZE_FONT_CORE;
            face.assign(name, strnlen(name, 32));
        } else if (type == U_WMR_EXTTEXTOUT) {
            U_POINT16 dst;
            int16_t length = 0;
            uint16_t opts = 0;
            const char* text = nullptr;
            const int16_t* dx = nullptr;
            U_RECT16 rect;
            U_WMREXTTEXTOUT_get(rec, &dst, &length, &opts, &text, &dx, &rect);
            out.Texts.emplace_back(text, static_cast<size_t>(length));
            out.TextCharsets.push_back(charset);
            out.TextFaces.push_back(face);
            out.TextX.push_back(dst.x);
            int width = 0;
            for (int16_t i = 0; dx && i < length; ++i) {
                int16_t d;
                std::memcpy(&d, dx + i, sizeof d);
                width += d;
            }
            out.TextWidths.push_back(width);
        } else if (type == U_WMR_EOF) {
            out.Ended = true;
            break;
        }
        rec += size;
    }
    return out;
}

} // namespace dorvane::test
