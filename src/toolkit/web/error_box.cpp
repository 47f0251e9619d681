// The error box in the page: a modal dialog of the page script's, with the
// caption, the error icon, the text, OK (focused, the default) and Cancel.
// The program waits for the answer (Asyncify) inside the delivery that
// reports the error, while the window below it is inert.
#include <string>

#include "toolkit/error_box.h"
#include "toolkit/toolkit_texts.h"
#include "toolkit/web/element.h"

namespace toolkit::native {

ErrorBoxAnswer ShowErrorBox(const std::string& caption, std::string_view message, Window* owner) {
    const std::string text = ErrorBoxText(message);
    const std::string names = std::string(texts::kErrorIconName) + '\n' + texts::kOk + '\n' + texts::kCancel;
    const bool ok = web::js::ShowErrorBox(caption, text, owner != nullptr ? web::WindowHandle(*owner) : 0, names);
    return ok ? ErrorBoxAnswer::Ok : ErrorBoxAnswer::Cancel;
}

}  // namespace toolkit::native
