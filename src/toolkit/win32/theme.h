// The visual styles' functions, from uxtheme when the system has it: the
// program does not import it (a system without visual styles has the
// classic look). Looked up once, for the edits' themed frame and for the
// room a push button's theme leaves around its caption.
#pragma once

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

struct ThemeFunctions {
    using Open = HANDLE(WINAPI*)(HWND, LPCWSTR);
    using Close = HRESULT(WINAPI*)(HANDLE);
    using DrawBackground = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    using PartlyTransparent = BOOL(WINAPI*)(HANDLE, int, int);
    using DrawParentBackground = HRESULT(WINAPI*)(HWND, HDC, RECT*);
    using ContentRect = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, RECT*);
    // Nothing unless every function below is there too.
    Open open = nullptr;
    Close close = nullptr;
    DrawBackground drawBackground = nullptr;
    PartlyTransparent partlyTransparent = nullptr;
    DrawParentBackground drawParentBackground = nullptr;
    ContentRect contentRect = nullptr;
};

const ThemeFunctions& Theme();

}  // namespace toolkit::win32
