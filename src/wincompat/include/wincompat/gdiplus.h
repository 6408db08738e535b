// wincompat/gdiplus.h — the flat GDI+ API and the few wrapper classes used
// here: start-up, images decoded from files, graphics on a DC, scaled drawing.
// The wrappers (Image, Graphics) are what portable code uses: the flat
// objects behind them are not reachable through the system's own wrappers.
#pragma once

#include "wincompat/types.h"

namespace Gdiplus {

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
};

enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

using DebugEventProc = void(WINAPI*)(int level, char* message);

struct GdiplusStartupInput {
    UINT32 GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
    void* NotificationHook;
    void* NotificationUnhook;
};

// Opaque flat-API objects.
struct GpImage;
struct GpGraphics;

Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void WINAPI GdiplusShutdown(ULONG_PTR token);

namespace DllExports {
Status WINAPI GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
Status WINAPI GdipLoadImageFromFileICM(const WCHAR* filename, GpImage** image);
Status WINAPI GdipGetImageWidth(GpImage* image, UINT* width);
Status WINAPI GdipGetImageHeight(GpImage* image, UINT* height);
Status WINAPI GdipDisposeImage(GpImage* image);
Status WINAPI GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
Status WINAPI GdipDeleteGraphics(GpGraphics* graphics);
Status WINAPI GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode);
Status WINAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
}  // namespace DllExports

// The image wrapper: a file decoded on construction; GetLastStatus tells
// whether that worked; destruction disposes of the decoded image.
class Image {
public:
    explicit Image(const WCHAR* filename, BOOL use_embedded_color_management = FALSE);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Status GetLastStatus() const { return last_status_; }
    UINT GetWidth();
    UINT GetHeight();
    GpImage* native() const { return native_; }

private:
    GpImage* native_ = nullptr;
    Status last_status_ = Ok;
};

// The graphics wrapper: a GDI+ graphics object on a DC for the wrapper's
// lifetime; each call's status is also kept for GetLastStatus.
class Graphics {
public:
    explicit Graphics(HDC dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status GetLastStatus() const { return last_status_; }
    Status SetInterpolationMode(InterpolationMode mode);
    // The whole image scaled into the rectangle.
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);

private:
    Status keep(Status status);
    GpGraphics* native_ = nullptr;
    Status last_status_ = Ok;
};

}  // namespace Gdiplus

using Gdiplus::DllExports::GdipCreateFromHDC;
using Gdiplus::DllExports::GdipDeleteGraphics;
using Gdiplus::DllExports::GdipDisposeImage;
using Gdiplus::DllExports::GdipDrawImageRectI;
using Gdiplus::DllExports::GdipGetImageHeight;
using Gdiplus::DllExports::GdipGetImageWidth;
using Gdiplus::DllExports::GdipLoadImageFromFile;
using Gdiplus::DllExports::GdipSetInterpolationMode;
