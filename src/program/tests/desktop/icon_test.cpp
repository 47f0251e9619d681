// The application icon made from the embedded PNGs (the offscreen platform):
// its sizes, the image that each size asked for gets, and that no image
// format plugin is loaded for it.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTest>

#include "toolkit/qt/icon.h"

namespace {

const QString kFolder = QStringLiteral(":/MAINICON");

// An embedded image as decoded (by Qt's own PNG reader: detecting the
// format would load the image plugins), scaled down to `shown` if smaller.
QImage Embedded(int size, int shown) {
    QImageReader reader(kFolder + QStringLiteral("/%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (shown != size) image = image.scaled(shown, shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The shared objects of this process that Qt loads as image format plugins.
QStringList ImageFormatPluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList loaded;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) loaded.append(QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1)));
    }
    loaded.removeDuplicates();
    return loaded;
}

}  // namespace

class IconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void HasTheSixSizes() {
        const QIcon icon = toolkit::qt::EmbeddedIcon(kFolder);
        QVERIFY(!icon.isNull());
        QList<QSize> sizes = icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        const QList<QSize> expected = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QCOMPARE(sizes, expected);
    }

    void EachSizeGetsTheFittingImage_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("decodedFrom");
        QTest::addColumn<int>("shown");
        for (int size : {16, 32, 48, 64, 128, 256}) QTest::addRow("%d exactly", size) << size << size << size;
        // Between two sizes the larger image is scaled down; above them all the largest is kept.
        QTest::newRow("24 from 32") << 24 << 32 << 24;
        QTest::newRow("100 from 128") << 100 << 128 << 100;
        QTest::newRow("8 from 16") << 8 << 16 << 8;
        QTest::newRow("512 gets 256") << 512 << 256 << 256;
    }

    void EachSizeGetsTheFittingImage() {
        QFETCH(int, asked);
        QFETCH(int, decodedFrom);
        QFETCH(int, shown);
        const QIcon icon = toolkit::qt::EmbeddedIcon(kFolder);
        QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(shown, shown));
        const QImage image = icon.pixmap(asked).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.size(), QSize(shown, shown));
        QCOMPARE(image, Embedded(decodedFrom, shown));
    }

    void ADisabledIconDiffersFromTheNormalOne() {
        const QIcon icon = toolkit::qt::EmbeddedIcon(kFolder);
        const QImage normal = icon.pixmap(48, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(48, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        QVERIFY(disabled.convertToFormat(normal.format()) != normal);
    }

    void AFolderWithoutImagesGivesANullIcon() {
        QVERIFY(toolkit::qt::EmbeddedIcon(QStringLiteral(":/NOSUCHICON")).isNull());
    }

    // Run last: every size has been decoded by now.
    void NoImageFormatPluginIsLoaded() {
        const QIcon icon = toolkit::qt::EmbeddedIcon(kFolder);
        for (const QSize& size : icon.availableSizes()) QVERIFY(!icon.pixmap(size).isNull());
        QCOMPARE(ImageFormatPluginsLoaded(), QStringList());
    }
};

QTEST_MAIN(IconTest)
#include "icon_test.moc"
