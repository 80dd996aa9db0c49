#pragma once
// An enhanced metafile (.emf) of the chart through libuemf. The records draw in the drawing's
// pixels, which a window/viewport mapping stretches over a reference device as large as the
// picture's physical size, so that 800 × 600 pixels become a picture of 297 × 210 mm.

#include "output/qt/MetafileCanvas.h"

#include <memory>
#include <string>

namespace dorvane {

struct MetafileDescription {
    std::string Creator = "Created by Dorvane";
    std::string Title = "Diffractograms";
};

class EmfCanvas : public MetafileCanvas {
  public:
    // Opens fileName for writing; Ok() is false when it cannot be created.
    EmfCanvas(const std::string& fileName, int width, int height, int widthMm, int heightMm,
              const MetafileDescription& description = {});
    ~EmfCanvas() override;
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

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
    uint8_t CharsetFor(const std::vector<char32_t>&) const override;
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
