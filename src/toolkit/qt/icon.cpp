#include "toolkit/qt/icon.h"

#include <QApplication>
#include <QDirIterator>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace toolkit::qt {

namespace {

// A reader of a PNG image that never asks the image format plugins: with
// the format given and its detection off, Qt uses its own PNG handler.
// Detection would otherwise load every installed image plugin (gif, ico,
// jpeg, svg) to ask each whether it reads the file.
class PngReader : public QImageReader {
public:
    explicit PngReader(const QString& path) : QImageReader(path, QByteArrayLiteral("png")) {
        setAutoDetectImageFormat(false);
    }
};

// Decoding every size of the icon allocates and frees some hundred
// kilobytes in pieces (the images, their converted copies, the window
// property made of them). The C library keeps freed memory for later
// allocations; here it is handed back to the system at once, since the
// program will not need it again.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

class EmbeddedIconEngine : public QIconEngine {
public:
    struct Image {
        QString path;
        QSize size;
    };

    explicit EmbeddedIconEngine(std::vector<Image> images)
        : images_(std::move(images)), recent_(std::make_shared<Recent>()) {
        std::sort(images_.begin(), images_.end(),
                  [](const Image& a, const Image& b) { return Area(a.size) < Area(b.size); });
    }

    QIconEngine* clone() const override { return new EmbeddedIconEngine(images_); }

    QString key() const override { return QStringLiteral("EmbeddedIconEngine"); }

    bool isNull() override { return images_.empty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        static_cast<void>(mode);
        static_cast<void>(state);
        QList<QSize> sizes;
        for (const Image& image : images_) sizes.push_back(image.size);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        static_cast<void>(mode);
        static_cast<void>(state);
        const Image* image = BestFor(size);
        if (image == nullptr) return {};
        return Fitted(image->size, size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        static_cast<void>(state);
        const Image* image = BestFor(size);
        if (image == nullptr) return {};
        QPixmap result = Recent::Find(recent_, image->path, size);
        if (result.isNull()) {
            QImage decoded = PngReader(image->path).read();
            if (decoded.isNull()) return {};
            const QSize fitted = Fitted(decoded.size(), size);
            if (decoded.size() != fitted) decoded = decoded.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            result = QPixmap::fromImage(std::move(decoded));
            Recent::Keep(recent_, image->path, size, result);
        }
        if (mode != QIcon::Normal) {
            // Disabled, active and selected as the style draws them.
            QStyleOption option;
            option.palette = QApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        const QSize shown = (QSizeF(drawn.size()) / ratio).toSize();
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            drawn);
    }

private:
    // The pixmaps decoded since the event loop last ran. Qt asks for the same
    // sizes more than once in a row (on X11 every size of the icon, when a
    // window is created and again when its icon is set); they are decoded
    // once and let go when the event loop runs next.
    struct Recent {
        struct Entry {
            QString path;
            QSize size;
            QPixmap pixmap;
        };
        std::vector<Entry> entries;

        static QPixmap Find(const std::shared_ptr<Recent>& recent, const QString& path, QSize size) {
            for (const Entry& entry : recent->entries) {
                if (entry.size == size && entry.path == path) return entry.pixmap;
            }
            return {};
        }

        static void Keep(const std::shared_ptr<Recent>& recent, const QString& path, QSize size, const QPixmap& pixmap) {
            if (recent->entries.empty()) {
                QTimer::singleShot(0, [weak = std::weak_ptr<Recent>(recent)] {
                    if (const std::shared_ptr<Recent> still = weak.lock()) still->entries.clear();
                    GiveBackFreedMemory();
                });
            }
            recent->entries.push_back({path, size, pixmap});
        }
    };

    static qint64 Area(QSize size) { return qint64{size.width()} * size.height(); }

    // The image's size made to fit into the size asked for, proportions kept;
    // an icon is never larger than asked.
    static QSize Fitted(QSize image, QSize asked) {
        if (image.width() <= asked.width() && image.height() <= asked.height()) return image;
        return image.scaled(asked, Qt::KeepAspectRatio);
    }

    // The smallest image that covers the size asked for, or else the largest.
    const Image* BestFor(QSize asked) const {
        if (images_.empty()) return nullptr;
        for (const Image& image : images_) {
            if (image.size.width() >= asked.width() && image.size.height() >= asked.height()) return &image;
        }
        return &images_.back();
    }

    std::vector<Image> images_;
    std::shared_ptr<Recent> recent_;
};

}  // namespace

QIcon EmbeddedIcon(const QString& folder) {
    std::vector<EmbeddedIconEngine::Image> images;
    for (QDirIterator files(folder, QDir::Files); files.hasNext();) {
        const QString path = files.next();
        const QSize size = PngReader(path).size();  // from the header alone
        if (size.isValid()) images.push_back({path, size});
    }
    if (images.empty()) return {};
    return QIcon(new EmbeddedIconEngine(std::move(images)));
}

}  // namespace toolkit::qt
