/*
 * Starts GDI+ on construction and shuts it down on destruction, if it started.
 */
#include "platform/uikit/GdiplusSession.h"

#include "platform/uikit/Gdiplus.h"

namespace platform::uikit {

GdiplusSession::GdiplusSession()
{
    Gdiplus::GdiplusStartupInput input;
    // A zero token means the start failed: Started() reports false and the destructor skips the
    // shutdown.
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok)
        token_ = 0;
}

GdiplusSession::~GdiplusSession()
{
    if (token_)
        Gdiplus::GdiplusShutdown(token_);
}

} // namespace platform::uikit
