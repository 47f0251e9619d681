// What assistive technology reads of a line editor and how it changes the
// text: the same interfaces QLineEdit offers it.
#pragma once

namespace toolkit::qt {

// Installs, once, the factory that gives each line editor its accessible interface.
void InstallLineEditorAccessibility();

}  // namespace toolkit::qt
