// Written by tools/make-lazy-uemf.py from libuemf's headers; run it again rather than edit.
//
// libuemf for "dorvane-qt": the library is loaded when an EMF or WMF file is first written,
// not at every start. The program is linked with --as-needed and without the library, so these
// definitions stand in for the library's functions the metafile canvases call; each calls the
// library's own, looked up once. One the canvases call and this file lacks fails the link.
// Without the library each fails as the library reports a failure (no file is started), and
// UemfMissing() says why.

#include "output/qt/UemfLibrary.h"

#include <uwmf.h>

#include "app/LazyLibrary.h"

#include <string>

namespace {

using dorvane::lazy::TLibrary;

const TLibrary& Library() {
    static const TLibrary library = dorvane::lazy::OpenLibrary(DORVANE_LIBUEMF_SONAME);
    return library;
}

template <class F> F* Resolve(F* f, const char* name) {
    return dorvane::lazy::Resolve(Library(), f, name);
}

} // namespace

namespace dorvane {

std::string UemfMissing() {
    const TLibrary& library = Library();
    return library.Handle ? std::string() : library.Error;
}

} // namespace dorvane

// The function of the library named like the one defined here: found once, null without it.
#define DORVANE_REAL(name) static auto* const real = Resolve(&name, #name)

extern "C" {

char* U_EMRARC_set(const U_RECTL rclBox, const U_POINTL ptlStart, const U_POINTL ptlEnd) {
    DORVANE_REAL(U_EMRARC_set);
    return real ? real(rclBox, ptlStart, ptlEnd) : nullptr;
}

char* U_EMRELLIPSE_set(const U_RECTL rclBox) {
    DORVANE_REAL(U_EMRELLIPSE_set);
    return real ? real(rclBox) : nullptr;
}

char* U_EMREOF_set(const U_CBPLENTRIES cbPalEntries, const PU_LOGPLTNTRY PalEntries, EMFTRACK* et) {
    DORVANE_REAL(U_EMREOF_set);
    return real ? real(cbPalEntries, PalEntries, et) : nullptr;
}

char* U_EMREXTTEXTOUTW_set(U_RECTL rclBounds, uint32_t iGraphicsMode, U_FLOAT exScale,
                           U_FLOAT eyScale, PU_EMRTEXT emrtext) {
    DORVANE_REAL(U_EMREXTTEXTOUTW_set);
    return real ? real(rclBounds, iGraphicsMode, exScale, eyScale, emrtext) : nullptr;
}

char* U_EMRHEADER_set(const U_RECTL rclBounds, const U_RECTL rclFrame,
                      U_PIXELFORMATDESCRIPTOR* const pfmtDesc, U_CBSTR nDesc,
                      uint16_t* const Description, const U_SIZEL szlDevice,
                      const U_SIZEL szlMillimeters, const uint32_t bOpenGL) {
    DORVANE_REAL(U_EMRHEADER_set);
    return real ? real(rclBounds, rclFrame, pfmtDesc, nDesc, Description, szlDevice, szlMillimeters,
                       bOpenGL)
                : nullptr;
}

char* U_EMRINTERSECTCLIPRECT_set(const U_RECTL rclClip) {
    DORVANE_REAL(U_EMRINTERSECTCLIPRECT_set);
    return real ? real(rclClip) : nullptr;
}

char* U_EMRPOLYGON_set(const U_RECTL rclBounds, const uint32_t count, const U_POINTL* points) {
    DORVANE_REAL(U_EMRPOLYGON_set);
    return real ? real(rclBounds, count, points) : nullptr;
}

char* U_EMRPOLYLINE_set(const U_RECTL rclBounds, const uint32_t count, const U_POINTL* points) {
    DORVANE_REAL(U_EMRPOLYLINE_set);
    return real ? real(rclBounds, count, points) : nullptr;
}

char* U_EMRRECTANGLE_set(const U_RECTL rclBox) {
    DORVANE_REAL(U_EMRRECTANGLE_set);
    return real ? real(rclBox) : nullptr;
}

char* U_EMRRESTOREDC_set(const int32_t iRelative) {
    DORVANE_REAL(U_EMRRESTOREDC_set);
    return real ? real(iRelative) : nullptr;
}

char* U_EMRSAVEDC_set(void) {
    DORVANE_REAL(U_EMRSAVEDC_set);
    return real ? real() : nullptr;
}

char* U_EMRSETBKMODE_set(const uint32_t iMode) {
    DORVANE_REAL(U_EMRSETBKMODE_set);
    return real ? real(iMode) : nullptr;
}

char* U_EMRSETMAPMODE_set(const uint32_t iMode) {
    DORVANE_REAL(U_EMRSETMAPMODE_set);
    return real ? real(iMode) : nullptr;
}

char* U_EMRSETPOLYFILLMODE_set(const uint32_t iMode) {
    DORVANE_REAL(U_EMRSETPOLYFILLMODE_set);
    return real ? real(iMode) : nullptr;
}

char* U_EMRSETROP2_set(const uint32_t iMode) {
    DORVANE_REAL(U_EMRSETROP2_set);
    return real ? real(iMode) : nullptr;
}

char* U_EMRSETTEXTALIGN_set(const uint32_t iMode) {
    DORVANE_REAL(U_EMRSETTEXTALIGN_set);
    return real ? real(iMode) : nullptr;
}

char* U_EMRSETTEXTCOLOR_set(const U_COLORREF crColor) {
    DORVANE_REAL(U_EMRSETTEXTCOLOR_set);
    return real ? real(crColor) : nullptr;
}

char* U_EMRSETVIEWPORTEXTEX_set(const U_SIZEL szlExtent) {
    DORVANE_REAL(U_EMRSETVIEWPORTEXTEX_set);
    return real ? real(szlExtent) : nullptr;
}

char* U_EMRSETVIEWPORTORGEX_set(const U_POINTL ptlOrigin) {
    DORVANE_REAL(U_EMRSETVIEWPORTORGEX_set);
    return real ? real(ptlOrigin) : nullptr;
}

char* U_EMRSETWINDOWEXTEX_set(const U_SIZEL szlExtent) {
    DORVANE_REAL(U_EMRSETWINDOWEXTEX_set);
    return real ? real(szlExtent) : nullptr;
}

char* U_EMRSETWINDOWORGEX_set(const U_POINTL ptlOrigin) {
    DORVANE_REAL(U_EMRSETWINDOWORGEX_set);
    return real ? real(ptlOrigin) : nullptr;
}

U_FONT* U_FONT_set(int16_t Height, int16_t Width, int16_t Escapement, int16_t Orientation,
                   int16_t Weight, uint8_t Italic, uint8_t Underline, uint8_t StrikeOut,
                   uint8_t CharSet, uint8_t OutPrecision, uint8_t ClipPrecision, uint8_t Quality,
                   uint8_t PitchAndFamily, char* FaceName) {
    DORVANE_REAL(U_FONT_set);
    return real ? real(Height, Width, Escapement, Orientation, Weight, Italic, Underline, StrikeOut,
                       CharSet, OutPrecision, ClipPrecision, Quality, PitchAndFamily, FaceName)
                : nullptr;
}

U_PEN U_PEN_set(uint16_t Style, uint16_t Width, U_COLORREF Color) {
    DORVANE_REAL(U_PEN_set);
    return real ? real(Style, Width, Color) : U_PEN{};
}

U_WLOGBRUSH U_WLOGBRUSH_set(uint16_t Style, U_COLORREF Color, uint16_t Hatch) {
    DORVANE_REAL(U_WLOGBRUSH_set);
    return real ? real(Style, Color, Hatch) : U_WLOGBRUSH{};
}

char* U_WMRARC_set(U_POINT16 StartArc, U_POINT16 EndArc, U_RECT16 rect) {
    DORVANE_REAL(U_WMRARC_set);
    return real ? real(StartArc, EndArc, rect) : nullptr;
}

char* U_WMRELLIPSE_set(U_RECT16 rect) {
    DORVANE_REAL(U_WMRELLIPSE_set);
    return real ? real(rect) : nullptr;
}

char* U_WMREOF_set(void) {
    DORVANE_REAL(U_WMREOF_set);
    return real ? real() : nullptr;
}

char* U_WMREXTTEXTOUT_set(U_POINT16 Dst, int16_t Length, uint16_t Opts, const char* string,
                          int16_t* dx, U_RECT16 rect) {
    DORVANE_REAL(U_WMREXTTEXTOUT_set);
    return real ? real(Dst, Length, Opts, string, dx, rect) : nullptr;
}

char* U_WMRHEADER_set(U_PAIRF* size, unsigned int dpi) {
    DORVANE_REAL(U_WMRHEADER_set);
    return real ? real(size, dpi) : nullptr;
}

char* U_WMRINTERSECTCLIPRECT_set(U_RECT16 rect) {
    DORVANE_REAL(U_WMRINTERSECTCLIPRECT_set);
    return real ? real(rect) : nullptr;
}

char* U_WMRLINETO_set(U_POINT16 coord) {
    DORVANE_REAL(U_WMRLINETO_set);
    return real ? real(coord) : nullptr;
}

char* U_WMRMOVETO_set(U_POINT16 coord) {
    DORVANE_REAL(U_WMRMOVETO_set);
    return real ? real(coord) : nullptr;
}

char* U_WMRPOLYGON_set(uint16_t Length, const U_POINT16* Data) {
    DORVANE_REAL(U_WMRPOLYGON_set);
    return real ? real(Length, Data) : nullptr;
}

char* U_WMRPOLYLINE_set(uint16_t Length, const U_POINT16* Data) {
    DORVANE_REAL(U_WMRPOLYLINE_set);
    return real ? real(Length, Data) : nullptr;
}

char* U_WMRRECTANGLE_set(U_RECT16 rect) {
    DORVANE_REAL(U_WMRRECTANGLE_set);
    return real ? real(rect) : nullptr;
}

char* U_WMRRESTOREDC_set(int16_t DC) {
    DORVANE_REAL(U_WMRRESTOREDC_set);
    return real ? real(DC) : nullptr;
}

char* U_WMRSAVEDC_set(void) {
    DORVANE_REAL(U_WMRSAVEDC_set);
    return real ? real() : nullptr;
}

char* U_WMRSETBKMODE_set(uint16_t Mode) {
    DORVANE_REAL(U_WMRSETBKMODE_set);
    return real ? real(Mode) : nullptr;
}

char* U_WMRSETMAPMODE_set(uint16_t Mode) {
    DORVANE_REAL(U_WMRSETMAPMODE_set);
    return real ? real(Mode) : nullptr;
}

char* U_WMRSETPOLYFILLMODE_set(uint16_t Mode) {
    DORVANE_REAL(U_WMRSETPOLYFILLMODE_set);
    return real ? real(Mode) : nullptr;
}

char* U_WMRSETROP2_set(uint16_t Mode) {
    DORVANE_REAL(U_WMRSETROP2_set);
    return real ? real(Mode) : nullptr;
}

char* U_WMRSETTEXTALIGN_set(uint16_t Mode) {
    DORVANE_REAL(U_WMRSETTEXTALIGN_set);
    return real ? real(Mode) : nullptr;
}

char* U_WMRSETTEXTCOLOR_set(U_COLORREF Color) {
    DORVANE_REAL(U_WMRSETTEXTCOLOR_set);
    return real ? real(Color) : nullptr;
}

char* U_WMRSETWINDOWEXT_set(U_POINT16 extent) {
    DORVANE_REAL(U_WMRSETWINDOWEXT_set);
    return real ? real(extent) : nullptr;
}

char* U_WMRSETWINDOWORG_set(U_POINT16 coord) {
    DORVANE_REAL(U_WMRSETWINDOWORG_set);
    return real ? real(coord) : nullptr;
}

U_COLORREF colorref3_set(uint8_t red, uint8_t green, uint8_t blue) {
    DORVANE_REAL(colorref3_set);
    return real ? real(red, green, blue) : U_COLORREF{};
}

char* createbrushindirect_set(uint32_t* ihBrush, EMFHANDLES* eht, U_LOGBRUSH lb) {
    DORVANE_REAL(createbrushindirect_set);
    return real ? real(ihBrush, eht, lb) : nullptr;
}

char* createpen_set(uint32_t* ihPen, EMFHANDLES* eht, U_LOGPEN lopn) {
    DORVANE_REAL(createpen_set);
    return real ? real(ihPen, eht, lopn) : nullptr;
}

char* deleteobject_set(uint32_t* ihObject, EMFHANDLES* eht) {
    DORVANE_REAL(deleteobject_set);
    return real ? real(ihObject, eht) : nullptr;
}

int emf_append(U_ENHMETARECORD* rec, EMFTRACK* et, int freerec) {
    DORVANE_REAL(emf_append);
    return real ? real(rec, et, freerec) : 1;
}

int emf_finish(EMFTRACK* et, EMFHANDLES* eht) {
    DORVANE_REAL(emf_finish);
    return real ? real(et, eht) : 1;
}

int emf_free(EMFTRACK** et) {
    DORVANE_REAL(emf_free);
    return real ? real(et) : 1;
}

int emf_htable_create(uint32_t initsize, uint32_t chunksize, EMFHANDLES** eht) {
    DORVANE_REAL(emf_htable_create);
    return real ? real(initsize, chunksize, eht) : 1;
}

int emf_htable_free(EMFHANDLES** eht) {
    DORVANE_REAL(emf_htable_free);
    return real ? real(eht) : 1;
}

int emf_start(const char* name, const uint32_t initsize, const uint32_t chunksize, EMFTRACK** et) {
    DORVANE_REAL(emf_start);
    return real ? real(name, initsize, chunksize, et) : 1;
}

char* emrtext_set(U_POINTL ptlReference, U_NUM_STR NumString, uint32_t cbChar, void* String,
                  uint32_t fOptions, U_RECTL rcl, uint32_t* Dx) {
    DORVANE_REAL(emrtext_set);
    return real ? real(ptlReference, NumString, cbChar, String, fOptions, rcl, Dx) : nullptr;
}

char* extcreatefontindirectw_set(uint32_t* ihFont, EMFHANDLES* eht, const char* elf,
                                 const char* elfw) {
    DORVANE_REAL(extcreatefontindirectw_set);
    return real ? real(ihFont, eht, elf, elfw) : nullptr;
}

U_LOGBRUSH logbrush_set(uint32_t lbStyle, U_COLORREF lbColor, int32_t lbHatch) {
    DORVANE_REAL(logbrush_set);
    return real ? real(lbStyle, lbColor, lbHatch) : U_LOGBRUSH{};
}

U_LOGFONT logfont_set(int32_t lfHeight, int32_t lfWidth, int32_t lfEscapement,
                      int32_t lfOrientation, int32_t lfWeight, uint8_t lfItalic,
                      uint8_t lfUnderline, uint8_t lfStrikeOut, uint8_t lfCharSet,
                      uint8_t lfOutPrecision, uint8_t lfClipPrecision, uint8_t lfQuality,
                      uint8_t lfPitchAndFamily, uint16_t* lfFaceName) {
    DORVANE_REAL(logfont_set);
    return real ? real(lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight, lfItalic,
                       lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision,
                       lfQuality, lfPitchAndFamily, lfFaceName)
                : U_LOGFONT{};
}

U_LOGPEN logpen_set(uint32_t lopnStyle, U_POINT lopnWidth, U_COLORREF lopnColor) {
    DORVANE_REAL(logpen_set);
    return real ? real(lopnStyle, lopnWidth, lopnColor) : U_LOGPEN{};
}

U_POINT16 point16_set(int16_t x, int16_t y) {
    DORVANE_REAL(point16_set);
    return real ? real(x, y) : U_POINT16{};
}

U_POINTL point32_set(int32_t x, int32_t y) {
    DORVANE_REAL(point32_set);
    return real ? real(x, y) : U_POINTL{};
}

char* selectobject_set(uint32_t ihObject, EMFHANDLES* eht) {
    DORVANE_REAL(selectobject_set);
    return real ? real(ihObject, eht) : nullptr;
}

U_SIZEL sizel_set(int32_t x, int32_t y) {
    DORVANE_REAL(sizel_set);
    return real ? real(x, y) : U_SIZEL{};
}

char* wcreatebrushindirect_set(uint32_t* ihBrush, WMFHANDLES* wht, U_WLOGBRUSH lb) {
    DORVANE_REAL(wcreatebrushindirect_set);
    return real ? real(ihBrush, wht, lb) : nullptr;
}

char* wcreatefontindirect_set(uint32_t* ihFont, WMFHANDLES* wht, U_FONT* uf) {
    DORVANE_REAL(wcreatefontindirect_set);
    return real ? real(ihFont, wht, uf) : nullptr;
}

char* wcreatepenindirect_set(uint32_t* ihPen, WMFHANDLES* wht, U_PEN pen) {
    DORVANE_REAL(wcreatepenindirect_set);
    return real ? real(ihPen, wht, pen) : nullptr;
}

char* wdeleteobject_set(uint32_t* ihObject, WMFHANDLES* wht) {
    DORVANE_REAL(wdeleteobject_set);
    return real ? real(ihObject, wht) : nullptr;
}

int wmf_append(U_METARECORD* rec, WMFTRACK* wt, int freerec) {
    DORVANE_REAL(wmf_append);
    return real ? real(rec, wt, freerec) : 1;
}

int wmf_finish(WMFTRACK* wt) {
    DORVANE_REAL(wmf_finish);
    return real ? real(wt) : 1;
}

int wmf_free(WMFTRACK** wt) {
    DORVANE_REAL(wmf_free);
    return real ? real(wt) : 1;
}

int wmf_header_append(U_METARECORD* rec, WMFTRACK* et, int freerec) {
    DORVANE_REAL(wmf_header_append);
    return real ? real(rec, et, freerec) : 1;
}

int wmf_htable_create(uint32_t initsize, uint32_t chunksize, WMFHANDLES** wht) {
    DORVANE_REAL(wmf_htable_create);
    return real ? real(initsize, chunksize, wht) : 1;
}

int wmf_htable_free(WMFHANDLES** wht) {
    DORVANE_REAL(wmf_htable_free);
    return real ? real(wht) : 1;
}

int wmf_start(const char* name, uint32_t initsize, uint32_t chunksize, WMFTRACK** wt) {
    DORVANE_REAL(wmf_start);
    return real ? real(name, initsize, chunksize, wt) : 1;
}

char* wselectobject_set(uint32_t ihObject, WMFHANDLES* wht) {
    DORVANE_REAL(wselectobject_set);
    return real ? real(ihObject, wht) : nullptr;
}

} // extern "C"
