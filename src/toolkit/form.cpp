#include "toolkit/form.h"

#include <QFile>

#include "toolkit/accessibility.h"
#include "toolkit/form_loader.h"

namespace toolkit {

TForm::TForm(QWidget* owner) : QWidget(owner) { InstallAccessibility(); }

bool TForm::SetProperty(std::string_view name, const PropertyValue& value) {
    // Width and Height are those of the client area, as ClientWidth and ClientHeight.
    if (name == "Caption") {
        setWindowTitle(QString::fromStdString(AsText(value)));
    } else if (name == "Left") {
        setGeometry(AsCoordinate(value), geometry().y(), width(), height());
    } else if (name == "Top") {
        setGeometry(geometry().x(), AsCoordinate(value), width(), height());
    } else if (name == "Width" || name == "ClientWidth") {
        resize(AsCoordinate(value), height());
    } else if (name == "Height" || name == "ClientHeight") {
        resize(width(), AsCoordinate(value));
    } else if (name == "LCLVersion") {
        AsText(value);  // the version the description was made with; no effect
    } else {
        return false;
    }
    return true;
}

void TForm::ReadDescription() {
    const std::string resource = QString::fromStdString(ClassName(*metaObject())).toUpper().toStdString();
    LoadForm(*this, ReadResource(resource), resource);
}

std::string ClassName(const QMetaObject& meta) {
    return QString::fromLatin1(meta.className()).section(':', -1).toStdString();
}

std::string ReadResource(std::string_view name) {
    QFile file(QStringLiteral(":/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!file.open(QIODevice::ReadOnly)) {
        throw DescriptionError("there is no resource \"" + std::string(name) + "\"");
    }
    return file.readAll().toStdString();
}

}  // namespace toolkit
