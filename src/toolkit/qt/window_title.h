// A window's title exactly as given, the empty title included.
#pragma once

#include <QString>
#include <QWidget>

namespace toolkit::qt {

// Sets the title. Qt shows the application's name in place of an empty
// title; on X11 the window's name is then emptied again each time the
// window is shown, before it is mapped.
void SetWindowTitleExactly(QWidget& window, const QString& title);

}  // namespace toolkit::qt
