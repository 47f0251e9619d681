/*
 * Looks up the visual styles' functions by name in uxtheme.dll at the first call of Theme() and
 * keeps the table for the rest of the program's run.
 */
#include "toolkit/win32/theme.h"

#include "toolkit/win32/system_function.h"

namespace toolkit::win32 {

const ThemeFunctions& Theme() {
    static const ThemeFunctions functions = [] {
        ThemeFunctions found;
        HMODULE uxtheme = SystemLibrary(L"uxtheme.dll");
        found.open = SystemFunction<ThemeFunctions::Open>(uxtheme, "OpenThemeData");
        found.close = SystemFunction<ThemeFunctions::Close>(uxtheme, "CloseThemeData");
        found.drawBackground = SystemFunction<ThemeFunctions::DrawBackground>(uxtheme, "DrawThemeBackground");
        found.partlyTransparent = SystemFunction<ThemeFunctions::PartlyTransparent>(uxtheme, "IsThemeBackgroundPartiallyTransparent");
        found.drawParentBackground = SystemFunction<ThemeFunctions::DrawParentBackground>(uxtheme, "DrawThemeParentBackground");
        found.contentRect = SystemFunction<ThemeFunctions::ContentRect>(uxtheme, "GetThemeBackgroundContentRect");
        // An opened theme is of use only together with the other functions, so the lack of a
        // single one clears `open` as well, and callers can test that field alone for the whole
        // table.
        if (!found.close || !found.drawBackground || !found.partlyTransparent || !found.drawParentBackground ||
            !found.contentRect)
            found.open = nullptr;
        return found;
    }();
    return functions;
}

}  // namespace toolkit::win32
