#include "platform/qt/QtFonts.h"

#include <cmath>

namespace dorvane {

namespace {

struct FamilyAlias {
    const char* Name;
    const char* Installed;
};

// "CE" faces are the same designs with a Central European code page.
constexpr FamilyAlias Aliases[] = {
    {"Arial", "Liberation Sans"},
    {"Arial CE", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times New Roman CE", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier New CE", "Liberation Mono"},
};

// The name a work file gets back for an installed face (the first alias listed for it).
const char* PortableName(const QString& family) {
    for (const FamilyAlias& a : Aliases)
        if (family.compare(QLatin1String(a.Installed), Qt::CaseInsensitive) == 0) return a.Name;
    return nullptr;
}

void ApplyStyles(QFont& q, const TFont& font) {
    q.setFamily(ResolveFontFamily(font.Name));
    q.setBold(font.Style.Bold);
    q.setItalic(font.Style.Italic);
    q.setUnderline(font.Style.Underline);
    q.setStrikeOut(font.Style.StrikeOut);
}

int UsableSize(int points) {
    return points < 1 ? 1 : points;
}

} // namespace

QString ResolveFontFamily(const std::string& name) {
    const QString family = QString::fromStdString(name).trimmed();
    for (const FamilyAlias& a : Aliases)
        if (family.compare(QLatin1String(a.Name), Qt::CaseInsensitive) == 0)
            return QLatin1String(a.Installed);
    return family;
}

QFont ToQFont(const TFont& font) {
    QFont q;
    ApplyStyles(q, font);
    q.setPointSize(UsableSize(font.Size));
    return q;
}

QFont ToQFontAtDpi(const TFont& font, int dpi) {
    QFont q;
    ApplyStyles(q, font);
    q.setPixelSize(static_cast<int>(std::lround(UsableSize(font.Size) * dpi / 72.0)));
    return q;
}

TFont FromQFont(const QFont& font, TColor color) {
    TFont f;
    const char* portable = PortableName(font.family());
    f.Name = portable ? portable : font.family().toStdString();
    if (font.pointSize() > 0)
        f.Size = font.pointSize();
    else if (font.pixelSize() > 0)
        f.Size = static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
    f.Color = color;
    f.Style.Bold = font.bold();
    f.Style.Italic = font.italic();
    f.Style.Underline = font.underline();
    f.Style.StrikeOut = font.strikeOut();
    return f;
}

} // namespace dorvane
