#include "toolkit/win32/text_extent.h"

#include <string>

namespace toolkit::win32 {

SIZE TextExtent(HWND window, std::string_view text) {
    const std::wstring wide = Widen(text);
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, DefaultFont(window));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {size.cx, metrics.tmHeight};
}

}  // namespace toolkit::win32
