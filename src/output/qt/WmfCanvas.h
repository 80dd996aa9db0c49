#pragma once
// An old-style Windows metafile (.wmf) with its placeable header, through libuemf. The header
// declares the physical size in twips; the records draw in the picture's pixels, which the
// window extent maps onto that size. Text is stored one byte per character in the code page
// its font names.

#include "output/qt/MetafileCanvas.h"

#include <memory>
#include <string>

namespace dorvane {

class WmfCanvas : public MetafileCanvas {
  public:
    // Opens fileName for writing; Ok() is false when it cannot be created.
    WmfCanvas(const std::string& fileName, int width, int height, int widthMm, int heightMm);
    ~WmfCanvas() override;
    WmfCanvas(const WmfCanvas&) = delete;
    WmfCanvas& operator=(const WmfCanvas&) = delete;

  protected:
    bool CreatePen(const PenKey& pen, uint32_t& handle) override;
    bool CreateBrush(const BrushKey& brush, uint32_t& handle) override;
    bool CreateFont(const FontKey& font, uint32_t& handle) override;
    bool SelectObject(uint32_t handle) override;
    bool DeleteObject(uint32_t handle) override;
    bool SetNotXor(bool notXor) override;
    bool SetTextColor(TColor color) override;
    bool SaveDC() override;
    bool RestoreDC() override;
    bool IntersectClip(const TRect& r) override;
    bool EmitPolyline(const std::vector<TPoint>& points) override;
    bool EmitPolygon(const std::vector<TPoint>& points) override;
    bool EmitRectangle(const TRect& r) override;
    bool EmitEllipse(const TRect& r) override;
    bool EmitArc(const TRect& r, TPoint start, TPoint end) override;
    bool EmitText(int x, int baseline, const std::vector<char32_t>& text,
                  const std::vector<int>& advances) override;
    uint8_t CharsetFor(const std::vector<char32_t>& text) const override;
    bool InSymbolFont(char32_t c) const override;
    bool IsOpen() const override;
    bool EmitEndOfFile() override;
    bool Close(bool write) override;

  private:
    bool Append(char* record);
    void Free();

    // libuemf's file and object table, opaque here.
    struct Device;
    std::unique_ptr<Device> device_;
};

} // namespace dorvane
