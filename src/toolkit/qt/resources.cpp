// The program's resources on Qt: compiled into the executable with the
// resource system, each under its own name.
#include <QFile>

#include "toolkit/native.h"

namespace toolkit::native {

std::string ReadResource(std::string_view name) {
    QFile file(QStringLiteral(":/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!file.open(QIODevice::ReadOnly)) {
        throw DescriptionError("there is no resource \"" + std::string(name) + "\"");
    }
    return file.readAll().toStdString();
}

}  // namespace toolkit::native
