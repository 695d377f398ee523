// SPDX-License-Identifier: GPL-3.0-or-later
// Saving onto a disk that fills up, on a tiny tmpfs of the test's own: the picture and the
// curve (PNG and SVG) come out whole or not at all, nothing of the attempt is left, what stood
// under the name before stays, and the box names the file and the reason.

#include "file_dialog_answerer.h"
#include "full_folder.h"
#include "inspector/chart_file.h"
#include "inspector/fog_curve_window.h"
#include "inspector/picture_file.h"
#include "modal_answerer.h"
#include "own_mounts.h"
#include "test_main.h"
#include "test_view.h"

#include <QAction>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <cerrno>
#include <memory>

using I = TMainFormTestAccess;

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Noise, which no PNG can squeeze into a page.
QImage NoisyPicture() {
    QImage image(440, 440, QImage::Format_RGB32);
    QRandomGenerator random(17);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

} // namespace

class FullDiskSaveTest : public QObject {
    Q_OBJECT

public:
    explicit FullDiskSaveTest(QString mounts) : mounts_(std::move(mounts)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writeCutShortLeavesOnlyWhatWasThere_data();
    void writeCutShortLeavesOnlyWhatWasThere();
    void failedSaveSaysWhichFileAndWhy_data();
    void failedSaveSaysWhichFileAndWhy();

private:
    inspector::InspectorTestAccess Inspector() { return I::inspector(*view_->form); }
    bool OpenCurveWindow();

    QString mounts_;
    std::unique_ptr<TestView> view_;
};

void FullDiskSaveTest::initTestCase() {
    // Where the test cannot mount its own file system it fails: it would prove nothing.
    QVERIFY2(mounts_.isEmpty(), qPrintable(mounts_));
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
}

void FullDiskSaveTest::cleanupTestCase() {
    view_.reset();
}

bool FullDiskSaveTest::OpenCurveWindow() {
    return view_->ShowCurveWindow() && Inspector().saveCurveAction()->isEnabled();
}

void FullDiskSaveTest::writeCutShortLeavesOnlyWhatWasThere_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("overOlder"); // the older file has the name saved under
    QTest::addColumn<bool>("pinned");    // and cannot be renamed over
    QTest::addColumn<int>("error");
    constexpr qint64 page = FullFolder::kPage;
    constexpr qint64 plenty = 4 * 1024 * 1024;
    QTest::newRow("picture, nothing fits")
        << "picture" << 0LL << "new.png" << false << false << ENOSPC;
    QTest::newRow("picture, a page fits")
        << "picture" << page << "new.png" << false << false << ENOSPC;
    QTest::newRow("picture, a page fits, over an older one")
        << "picture" << page << "brumalis.png" << true << false << ENOSPC;
    QTest::newRow("picture, all fits, the older one cannot be replaced")
        << "picture" << plenty << "brumalis.png" << true << true << EBUSY;
    QTest::newRow("curve as PNG, a page fits, over an older one")
        << "curve" << page << "kurve.png" << true << false << ENOSPC;
    QTest::newRow("curve as SVG, nothing fits, over an older one")
        << "curve" << 0LL << "kurve.svg" << true << false << ENOSPC;
    QTest::newRow("curve as SVG, a page fits")
        << "curve" << page << "kurve.svg" << false << false << ENOSPC;
    QTest::newRow("curve as SVG, all fits, the older one cannot be replaced")
        << "curve" << plenty << "kurve.svg" << true << true << EBUSY;
}

void FullDiskSaveTest::writeCutShortLeavesOnlyWhatWasThere() {
    QFETCH(QString, what);
    QFETCH(qint64, room);
    QFETCH(QString, name);
    QFETCH(bool, overOlder);
    QFETCH(bool, pinned);
    QFETCH(int, error);
    const bool curve = what == QLatin1String("curve");
    if (curve)
        QVERIFY(OpenCurveWindow());
    const QImage picture = NoisyPicture();
    QByteArray bytes;
    const QString encoded = curve ? inspector::EncodeChart(*Inspector().curveWindow()->chart(),
                                                           inspector::ChartFormatFor(name), bytes)
                                  : inspector::EncodePng(picture, bytes);
    QVERIFY2(encoded.isEmpty(), qPrintable(encoded));
    // Too big for the room left, so the write stops partway; or it fits, and the rename fails.
    QVERIFY2(pinned ? bytes.size() <= room : bytes.size() > room,
             qPrintable(QString::number(bytes.size())));

    FullFolder folder(room, overOlder ? name : QStringLiteral("older.png"));
    QVERIFY2(folder.failure().isEmpty(), qPrintable(folder.failure()));
    if (pinned)
        QVERIFY2(folder.Pin(name), qPrintable(folder.failure()));
    const QStringList before = folder.Entries();
    const QString path = folder.filePath(name);

    const QString failure = curve ? inspector::WriteChart(*Inspector().curveWindow()->chart(), path)
                                  : inspector::WritePicture(picture, path);
    QCOMPARE(failure, qt_error_string(error));
    QCOMPARE(folder.Entries(), before);
    QCOMPARE(Contents(folder.filePath(overOlder ? name : QStringLiteral("older.png"))),
             folder.existingContents());
    if (!overOlder)
        QVERIFY(!QFile::exists(path));
}

void FullDiskSaveTest::failedSaveSaysWhichFileAndWhy_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");
    QTest::newRow("Bild speichern") << "picture"
                                    << "brumalis.png";
    QTest::newRow("Kurve speichern as SVG") << "curve"
                                            << "kurve.svg";
    QTest::newRow("Kurve speichern as PNG") << "curve"
                                            << "kurve.png";
}

void FullDiskSaveTest::failedSaveSaysWhichFileAndWhy() {
    QFETCH(QString, what);
    QFETCH(QString, name);
    const bool curve = what == QLatin1String("curve");
    if (curve)
        QVERIFY(OpenCurveWindow());
    // The frame's PNG may fit into a page; writes cut short partway are the table above.
    const FullFolder folder(0, name);
    QVERIFY2(folder.failure().isEmpty(), qPrintable(folder.failure()));
    const QString path = folder.filePath(name);

    FileDialogAnswerer answer(path);
    ErrorBoxWatcher boxes;
    if (curve) {
        Inspector().saveCurveAction()->trigger();
    } else {
        Inspector().saveAction()->trigger();
        view_->DrawFrame();
    }
    QTRY_COMPARE(answer.answered, 1);
    QTRY_COMPARE(boxes.seen.size(), 1);
    // The user agreed to replace the older file, and it stays all the same.
    QCOMPARE(answer.replaced, 1);
    QCOMPARE(boxes.seen[0].caption,
             curve ? QStringLiteral("Kurve speichern") : QStringLiteral("Bild speichern"));
    QCOMPARE(boxes.seen[0].text,
             QStringLiteral("%1 konnte nicht als „%2“ gespeichert werden: %3.")
                 .arg(curve ? QStringLiteral("Die Kurve") : QStringLiteral("Das Bild"), path,
                      qt_error_string(ENOSPC)));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(folder.Entries(), QStringList{name});
    QCOMPARE(Contents(path), folder.existingContents());
}

int main(int argc, char** argv) {
    // Before the application starts any thread.
    const QString mounts = EnterOwnMounts();
    platform::Application app(argc, argv);
    FullDiskSaveTest test(mounts);
    return QTest::qExec(&test, argc, argv);
}

#include "full_disk_save_test.moc"
