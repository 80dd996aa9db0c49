#include "core/Text.h"

namespace dorvane {

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned lowest = 0; // smallest code point of this length, to refuse overlong forms
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, lowest = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, lowest = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, lowest = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= more) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned cc = p[k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += more + 1;
    }
    return true;
}

std::string TextFromFile(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string FirstCharacters(std::string_view text, int count) {
    size_t pos = 0;
    for (int n = 0; n < count && pos < text.size(); ++n) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return std::string(text.substr(0, pos));
}

std::string TerminalMessage(std::string_view subject, std::string_view text,
                            std::string_view title) {
    const size_t end = text.find('\n');
    std::string out = "dorvane: ";
    if (!subject.empty()) out.append(subject).append(": ");
    out.append(text.substr(0, end)).append(" (").append(title).append(")\n");
    for (size_t at = end; at != std::string_view::npos;) {
        const size_t next = text.find('\n', at + 1);
        const std::string_view line =
            text.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        if (!line.empty()) out.append("dorvane: ").append(line).append("\n");
        at = next;
    }
    return out;
}

} // namespace dorvane
