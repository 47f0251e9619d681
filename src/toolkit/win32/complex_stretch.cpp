/*
 * Looks up the Uniscribe string functions in usp10.dll on the first call and hands the same table
 * to each later caller.
 */
#include "toolkit/win32/complex_stretch.h"

#include "toolkit/win32/system_function.h"

namespace toolkit::win32 {

const UniscribeFunctions& Uniscribe() {
    static const UniscribeFunctions functions = [] {
        UniscribeFunctions found;
        HMODULE usp10 = SystemLibrary(L"usp10.dll");
        found.analyse = SystemFunction<UniscribeFunctions::Analyse>(usp10, "ScriptStringAnalyse");
        found.out = SystemFunction<UniscribeFunctions::Out>(usp10, "ScriptStringOut");
        found.positionToX = SystemFunction<UniscribeFunctions::PositionToX>(usp10, "ScriptStringCPtoX");
        found.xToPosition = SystemFunction<UniscribeFunctions::XToPosition>(usp10, "ScriptStringXtoCP");
        found.free = SystemFunction<UniscribeFunctions::Free>(usp10, "ScriptStringFree");
        // Callers test only analyse, so one missing partner clears it: no analysis starts that
        // could not be drawn, measured or freed.
        if (!found.out || !found.positionToX || !found.xToPosition || !found.free) found.analyse = nullptr;
        return found;
    }();
    return functions;
}

}  // namespace toolkit::win32
