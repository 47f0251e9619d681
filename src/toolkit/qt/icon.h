// The application icon on Qt, made from PNG images embedded as resources.
#pragma once

#include <QIcon>
#include <QString>

namespace toolkit::qt {

// An icon of the PNG images in the resource folder `folder` (":/MAINICON",
// say), one image for each size. Making it reads only the images' headers;
// an image is decoded when a pixmap is asked for, the one that fits the size
// asked for, with the PNG reader alone (no image format plugin is looked
// for or loaded), and nothing decoded is kept.
QIcon EmbeddedIcon(const QString& folder);

}  // namespace toolkit::qt
