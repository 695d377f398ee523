// SPDX-License-Identifier: GPL-3.0-or-later
// "Bild speichern …": the next frame, as the file dialog names it, written all or nothing,
// exactly where the typed name says; a write that fails leaves no file and says why in a box,
// and changes nothing else. "Kurve speichern …": the curve window's chart as PNG or SVG, while
// the window is open.

#include "file_dialog_answerer.h"
#include "folder_contents.h"
#include "inspector/fog_curve_window.h"
#include "inspector/picture_file.h"
#include "modal_answerer.h"
#include "recording_surface.h"
#include "test_main.h"
#include "typing.h"
#include "view_probe.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using I = TMainFormTestAccess;

// Triggers the form's save actions, answers the dialogs they open, and compares the files on disk
// with the frame or chart that was on screen. A picture save takes the steps trigger, drawn frame,
// dialog, write, so those tests draw a frame and then wait in the event loop; a curve save is
// finished when its trigger returns. The tests share one open view and two temporary folders, one
// serving as the home and the other as a place to save to. Several tests compare whole folder
// listings, so a test that leaves a file behind can make a later one fail.
class PictureSaveTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order of declaration, with initTestCase first and
    // cleanupTestCase last. A slot ending in _data is not a test of its own: it fills the table
    // for the test of the same name, which then runs once for each row.
    void initTestCase();
    void cleanupTestCase();
    void savedPictureIsTheFrameOpaqueAtFullSize();
    void cancellingWritesNothing();
    void failedSaveLeavesNoFileAndSaysWhy();
    void failedWriteLeavesNothingBehind_data();
    void failedWriteLeavesNothingBehind();
    void savedWhereItsNameSays_data();
    void savedWhereItsNameSays();
    void aTypedNameThatIsThereIsReplacedAfterAsking();
    void aTypedFolderNameWithQuotationMarksOpensIt();
    void withoutAViewThereIsNothingToSave();
    void curveSavedAsTheChosenKind_data();
    void curveSavedAsTheChosenKind();
    void curveCanBeSavedOnlyWhileItShows();
    void rightClickIntoTheCurveOffersItsSave();

private:
    // Dereferences view_, so it can be called only between initTestCase, which makes the view, and
    // cleanupTestCase, which destroys it.
    inspector::InspectorTestAccess Inspector() { return I::inspector(*view_->form); }
    QString Pictures() const { return home_->filePath(QStringLiteral("Pictures")); }
    // Every file and folder in the home and the other folder, as full paths.
    QStringList Everything() const;
    // Asks to save, and draws the frame that is saved.
    QImage StartSave();

    std::unique_ptr<TestView> view_;
    QTemporaryDir folder_;
    std::unique_ptr<QTemporaryDir> home_;
};

// If a check in here fails, QtTest runs none of the tests, so they can rely on both folders and on
// the open view.
void PictureSaveTest::initTestCase() {
    QVERIFY(folder_.isValid());
    // A home of the test's own, with a pictures folder, so the dialog opens where the test
    // knows every file.
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    QVERIFY(QDir(home_->path()).mkpath(QStringLiteral("Pictures")));
    // Both variables are set before the view is made, so that code run by the form already finds
    // the test's home. On Unix, Qt looks for the user's own folder settings below XDG_CONFIG_HOME;
    // a value inherited from the environment could otherwise lead the pictures folder out of this
    // home.
    qputenv("HOME", home_->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home_->filePath(QStringLiteral(".config")).toLocal8Bit());
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
}

// Members are destroyed in reverse order of declaration, which would delete both folders before
// the view. The reset here ends the view while they still exist.
void PictureSaveTest::cleanupTestCase() {
    view_.reset();
}

void PictureSaveTest::savedPictureIsTheFrameOpaqueAtFullSize() {
    const QString path = folder_.filePath(QStringLiteral("saved.png"));
    // The answerer and the box watcher have to exist before the action is triggered, because a
    // modal dialog runs its own event loop and something must already be there to answer it.
    FileDialogAnswerer answer(path);
    ErrorBoxWatcher boxes;
    Inspector().saveAction()->trigger();
    // The frame drawn next is the one saved; nothing is asked before it is on screen.
    QCOMPARE(answer.answered, 0);
    view_->DrawFrame();
    // Keeps the frame's pixels by value, so the comparison below still has this frame even if
    // lastFrame is replaced while the event loop runs.
    const QImage frame = view_->lastFrame;
    // Runs the event loop until the dialog has been answered; a plain comparison right after
    // DrawFrame could come too early.
    QTRY_COMPARE(answer.answered, 1);
    QCOMPARE(answer.offered, home_->filePath(QStringLiteral("Pictures/brumalis.png")));
    QCOMPARE(answer.offered, inspector::DefaultPicturePath());
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(boxes.seen.isEmpty());

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(440, 440));
    QVERIFY(!saved.hasAlphaChannel());
    // QImage's comparison also fails when only the formats differ, so both sides are brought to
    // the same one and just the pixels count.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             frame.convertToFormat(QImage::Format_RGB32));
    // Only that file: the temporary one it was written through is gone.
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{"saved.png"});
    // The next test expects this folder to hold no files at all.
    QVERIFY(QFile::remove(path));
}

void PictureSaveTest::cancellingWritesNothing() {
    FileDialogAnswerer cancel;
    ErrorBoxWatcher boxes;
    Inspector().saveAction()->trigger();
    view_->DrawFrame();
    QTRY_COMPARE(cancel.answered, 1);
    // The save runs on to its end inside the turn that asked, so once no dialog is left open,
    // whatever it would have written or said is there.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

void PictureSaveTest::failedSaveLeavesNoFileAndSaysWhy() {
    // The folder chosen in the dialog is gone by the time the picture is written.
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("vanishing")));
    const QString path = folder_.filePath(QStringLiteral("vanishing/brumalis.png"));
    // The fog state and the applied settings are copied before the save, to be compared once it
    // has failed.
    const fog::FogState fog = I::fog(*view_->form);
    const fog::FogState applied = Inspector().applied();

    FileDialogAnswerer answer(path);
    // The folder is removed only after the dialog has been answered: the dialog still finds it
    // there, and the write is the step that meets the missing folder.
    answer.afterAnswer = [this] {
        QDir(folder_.filePath(QStringLiteral("vanishing"))).removeRecursively();
    };
    ErrorBoxWatcher boxes;
    Inspector().saveAction()->trigger();
    view_->DrawFrame();
    QTRY_COMPARE(answer.answered, 1);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].caption, QStringLiteral("Bild speichern"));
    // Only the fixed start of the message is compared; the reason that follows the colon is left
    // open.
    QVERIFY2(boxes.seen[0].text.startsWith(
                 QStringLiteral("Das Bild konnte nicht als „%1“ gespeichert werden: ").arg(path)),
             qPrintable(boxes.seen[0].text));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(folder_.path()).entryList(QDir::Files).isEmpty());

    // Nothing else changed: the same fog, frames going on, no frame watched.
    QCOMPARE(I::fog(*view_->form).fogEnd, fog.fogEnd);
    QCOMPARE(Inspector().applied().fogMode, applied.fogMode);
    QVERIFY(!I::framesWatched(*view_->form));
    const int angle = I::angle(*view_->form);
    view_->DrawFrame();
    // The angle runs from 1 to 360 and each frame adds one: 45 gives 46, 359 gives 360, and 360
    // gives 360 % 360 + 1 = 1. Exactly one step shows that the failed save has not stopped the
    // drawing.
    QCOMPARE(I::angle(*view_->form), angle % 360 + 1);
}

void PictureSaveTest::failedWriteLeavesNothingBehind_data() {
    QTest::addColumn<QString>("name");
    // Even the superuser the tests may run as cannot create files in /proc.
    QTest::newRow("a folder nobody may write to") << QStringLiteral("/proc/brumalis-test.png");
    // Names without a leading slash are taken relative to the test's folder, where the test
    // creates plain.txt and folder but not missing.
    QTest::newRow("a folder that does not exist") << QStringLiteral("missing/brumalis.png");
    QTest::newRow("a file where the folder should be") << QStringLiteral("plain.txt/brumalis.png");
    QTest::newRow("a folder in place of the file") << QStringLiteral("folder");
}

// Calls WritePicture directly, without dialog or view, and expects a text that is not empty as the
// sign of failure.
void PictureSaveTest::failedWriteLeavesNothingBehind() {
    QFETCH(QString, name);
    QFile plain(folder_.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // This folder stays after the row; mkpath also succeeds when the folder is already there, so
    // the next row can repeat the call.
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("folder")));
    // Taken after plain.txt and folder were made, so both belong to the expected state. Hidden
    // entries are listed too, since a leftover temporary file may have a name that starts with a
    // dot.
    const QStringList before =
        QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QImage frame(440, 440, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    const QString path = name.startsWith('/') ? name : folder_.filePath(name);
    QVERIFY(!inspector::WritePicture(frame, path).isEmpty());
    // Asks for a file and not for mere existence, because in the last row a folder stands at this
    // path and has to remain.
    QVERIFY(!QFileInfo(path).isFile());
    QCOMPARE(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             before);
    // The listing above does not go into subfolders, so a file left inside this one needs a check
    // of its own.
    QVERIFY(QDir(folder_.filePath(QStringLiteral("folder"))).isEmpty());
    QVERIFY(plain.remove());
}

QStringList PictureSaveTest::Everything() const {
    QStringList all;
    for (const QString& root : {home_->path(), folder_.path()})
        for (const QString& entry : EverythingUnder(root))
            all << QDir(root).filePath(entry);
    // Sorted so that two listings can be compared whatever order the folders are read in; a caller
    // that adds a path has to sort again.
    all.sort();
    return all;
}

// Returns the frame that the file must match. Answerers and watchers have to be set up before the
// call, since the dialog follows from the frame drawn here.
QImage PictureSaveTest::StartSave() {
    Inspector().saveAction()->trigger();
    view_->DrawFrame();
    return view_->lastFrame;
}

void PictureSaveTest::savedWhereItsNameSays_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // {pictures} is the folder the dialog opens in, {folder} another one, {home} the home.
    // Quotation marks are Qt's separator between names when a dialog takes several;
    // in a save they are part of the one name.
    QTest::newRow("quotation marks") << R"(Nebel "q".png)"
                                     << R"({pictures}/Nebel "q".png)";
    QTest::newRow("a full path with quotation marks") << R"({folder}/Nebel "q".png)"
                                                      << R"({folder}/Nebel "q".png)";
    // The marks stay, so the name ends in a quotation mark and not in .png. It still has a dot
    // with letters after it, and no second .png is added.
    QTest::newRow("a whole name in quotation marks") << R"("Nebel.png")"
                                                     << R"({pictures}/"Nebel.png")";
    QTest::newRow("two quoted words") << R"("a" "b".png)"
                                      << R"({pictures}/"a" "b".png)";
    QTest::newRow("one quotation mark") << R"(Nebel ".png)"
                                        << R"({pictures}/Nebel ".png)";
    // There is no dot in this name, so .png is appended, after the closing quotation mark.
    QTest::newRow("quotation marks and no suffix") << R"(Nebel "q")"
                                                   << R"({pictures}/Nebel "q".png)";
    // The pictures folder holds both Unter and "Unter". If the marks were dropped, the save would
    // succeed in the wrong folder, which the comparison of the full listing brings to light.
    QTest::newRow("a folder with quotation marks") << R"("Unter"/Bild.png)"
                                                   << R"({pictures}/"Unter"/Bild.png)";
    QTest::newRow("the home folder by tilde, with quotation marks") << R"(~/Nebel "q".png)"
                                                                    << R"({home}/Nebel "q".png)";
    // The double space and the space before the dot must both survive; trimming or simplifying the
    // name would give a different file.
    QTest::newRow("spaces") << "Nebel  mit Leerzeichen .png"
                            << "{pictures}/Nebel  mit Leerzeichen .png";
    QTest::newRow("letters beyond ASCII") << "Nebelkäfer ß €.png"
                                          << "{pictures}/Nebelkäfer ß €.png";
    QTest::newRow("a full path with letters beyond ASCII") << "{folder}/Ordner ä/Bild €.png"
                                                           << "{folder}/Ordner ä/Bild €.png";
    QTest::newRow("a full path") << "{folder}/nebel.png"
                                 << "{folder}/nebel.png";
    // A relative path counts from the folder the dialog shows, not from the working directory of
    // the process.
    QTest::newRow("a relative path") << "Unter/nebel.png"
                                     << "{pictures}/Unter/nebel.png";
    QTest::newRow("the home folder by tilde") << "~/nebel.png"
                                              << "{home}/nebel.png";
    QTest::newRow("a bare name") << "nebel"
                                 << "{pictures}/nebel.png";
}

void PictureSaveTest::savedWhereItsNameSays() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // Takes the text by value because replace changes the string it is called on. The rows use
    // placeholders for the temporary folders, whose paths differ from run to run.
    const auto place = [this](QString name) {
        return name.replace(QStringLiteral("{pictures}"), Pictures())
            .replace(QStringLiteral("{folder}"), folder_.path())
            .replace(QStringLiteral("{home}"), home_->path());
    };
    // The folders the names lead into.
    for (const QString& folder : {QStringLiteral("Unter"), QStringLiteral(R"("Unter")")})
        QVERIFY(QDir(Pictures()).mkpath(folder));
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("Ordner ä")));
    const QString path = place(saved);
    // Taken after the folders were made and before the save, so the one difference allowed
    // afterwards is the picture itself. A file in the wrong place or a leftover temporary one
    // makes the final comparison fail.
    QStringList expected = Everything() << path;
    expected.sort();

    FileDialogAnswerer answer(place(typed));
    answer.typeName = true;
    ErrorBoxWatcher boxes;
    const QImage frame = StartSave();
    QTRY_COMPARE(answer.answered, 1);
    // The picture is written inside the turn that asked, before the dialog's loop is left.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(Everything().join('\n')));
    // The format is named because a file such as "Nebel.png", closing mark included, does not end
    // in .png.
    QCOMPARE(QImage(path, "PNG").convertToFormat(QImage::Format_RGB32),
             frame.convertToFormat(QImage::Format_RGB32));
    // Nothing anywhere else.
    QCOMPARE(Everything(), expected);
    QVERIFY(QFile::remove(path));
}

void PictureSaveTest::aTypedNameThatIsThereIsReplacedAfterAsking() {
    const QString path = QDir(Pictures()).filePath(QStringLiteral(R"(Nebel "q".png)"));
    QFile older(path);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    // "q.png" is what Qt's dialog would make of the name.
    QFile other(QDir(Pictures()).filePath(QStringLiteral("q.png")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("other");
    other.close();

    FileDialogAnswerer answer(QStringLiteral(R"(Nebel "q".png)"));
    answer.typeName = true;
    ErrorBoxWatcher boxes;
    const QImage frame = StartSave();
    QTRY_COMPARE(answer.answered, 1);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // Exactly one question: with none, the older file would have been replaced without asking.
    QCOMPARE(answer.replaced, 1);
    QVERIFY(boxes.seen.isEmpty());
    // The older content was plain text and no image, so reading back the frame proves that the
    // file was replaced.
    QCOMPARE(QImage(path, "PNG").convertToFormat(QImage::Format_RGB32),
             frame.convertToFormat(QImage::Format_RGB32));
    // This file must keep its content; it would have been overwritten if the typed name had been
    // reduced to the part between the marks.
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("other"));
    other.close();
    QVERIFY(QFile::remove(path));
    QVERIFY(other.remove());
}

void PictureSaveTest::aTypedFolderNameWithQuotationMarksOpensIt() {
    const QString inner = QDir(Pictures()).filePath(QStringLiteral(R"("Ordner")"));
    QVERIFY(QDir().mkpath(inner));
    // The folder's name first, then, in the folder the dialog shows next, the picture's.
    QStringList shown;
    // Returns true only when it has typed into the dialog, and otherwise counts on being called
    // again. Once two folders are recorded it does nothing more, so a dialog that stays open by
    // mistake is not typed into a third time.
    ModalAnswerer answer([&shown](QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        auto* edit = widget.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (dialog == nullptr || edit == nullptr || shown.size() == 2)
            return false;
        // Activating a window takes effect only after a while, so the typing waits for a later
        // call, when the dialog can hold the keyboard focus.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return false;
        }
        // Recorded before typing, so the size also tells the pass: 1 means the folder's name is
        // due, 2 the picture's.
        shown << dialog->directory().absolutePath();
        edit->setFocus();
        // Selects the text already in the field, so that typing replaces it instead of adding to
        // it.
        edit->selectAll();
        Type(edit, shown.size() == 1 ? QStringLiteral(R"("Ordner")") : QStringLiteral("bild"));
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    });
    // Whether to replace the folder, as if it were a file: no.
    QStringList questions;
    // Reacts only to message boxes that belong to a file dialog. Should a question come up, it is
    // closed with No so that the test goes on, and its recorded text makes the check below fail.
    ModalAnswerer decline([&questions](QWidget& widget) {
        auto* question = qobject_cast<QMessageBox*>(&widget);
        if (question == nullptr || !qobject_cast<QFileDialog*>(question->parentWidget()))
            return false;
        questions << question->text();
        question->button(QMessageBox::No)->click();
        return true;
    });
    ErrorBoxWatcher boxes;
    StartSave();
    QTRY_COMPARE(shown.size(), 2);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(shown, (QStringList{Pictures(), inner}));
    QCOMPARE(questions, QStringList());
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(EverythingUnder(inner), QStringList{"bild.png"});
    QVERIFY(QDir(inner).removeRecursively());
}

void PictureSaveTest::withoutAViewThereIsNothingToSave() {
    // Declared before the form that is given it, and so destroyed after it.
    RecordingSurface surface;
    TMainForm form(surface);
    QVERIFY(!I::glReady(form));
    ErrorBoxWatcher boxes;
    I::inspector(form).saveAction()->trigger();
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text,
             QStringLiteral("Es gibt kein Bild: die OpenGL-Ansicht ist nicht geöffnet."));
    // Without a view no frame would follow, so the request must not be left waiting for one.
    QVERIFY(!I::framesWatched(form));
}

void PictureSaveTest::curveSavedAsTheChosenKind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::newRow("a name ending in .svg, as SVG") << "kurve.svg"
                                                   << "kurve.svg";
    QTest::newRow("a name ending in .png, as PNG") << "kurve.png"
                                                   << "kurve.png";
    QTest::newRow("a bare name, as PNG") << "kurve"
                                         << "kurve.png";
}

void PictureSaveTest::curveSavedAsTheChosenKind() {
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QVERIFY(view_->ShowCurveWindow());
    const QChart& chart = *Inspector().curveWindow()->chart();
    const QSize size = chart.size().toSize();

    FileDialogAnswerer answer(folder_.filePath(name));
    ErrorBoxWatcher boxes;
    Inspector().saveCurveAction()->trigger();
    // Compared at once, without waiting: the curve needs no new frame, so the dialog has come and
    // gone by the time trigger returns.
    QCOMPARE(answer.answered, 1);
    QCOMPARE(answer.offered, home_->filePath(QStringLiteral("Pictures/brumalis-nebelkurve.png")));
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{saved});
    const QString path = folder_.filePath(saved);
    if (saved.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        // The SVG keeps the chart's logical size whatever the screen's pixel ratio is, while the
        // PNG below is scaled by it.
        QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));
        // Text stays text, for slides and worksheets.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Nebelfaktor f"));
    } else {
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        const qreal ratio = Inspector().curveWindow()->devicePixelRatioF();
        // The PNG is in device pixels: a chart of 600 by 400 at a ratio of 1.5 has to give 900 by
        // 600.
        QCOMPARE(image.size(), (QSizeF(size) * ratio).toSize());
        // The current mode's curve is drawn in its own colour.
        bool curveDrawn = false;
        // Stops at the first pixel of exactly this colour. Smoothed edges have mixed colours, so a
        // match needs a spot that the line covers fully.
        for (int y = 0; y < image.height() && !curveDrawn; ++y)
            for (int x = 0; x < image.width() && !curveDrawn; ++x)
                curveDrawn = image.pixelColor(x, y) == QColor(0, 64, 128);
        QVERIFY(curveDrawn);
    }
    // The next row expects its own file to be the only one in the folder.
    QVERIFY(QFile::remove(path));
}

void PictureSaveTest::curveCanBeSavedOnlyWhileItShows() {
    // The view is shared, so the curve window may be open or closed at this point. It is shown
    // first because the toggle below would open a hidden window instead of closing it.
    QVERIFY(view_->ShowCurveWindow());
    QVERIFY(Inspector().saveCurveAction()->isEnabled());
    Inspector().ToggleCurveWindow();
    QVERIFY(!Inspector().curveWindow()->isVisible());
    QVERIFY(!Inspector().saveCurveAction()->isEnabled());
}

void PictureSaveTest::rightClickIntoTheCurveOffersItsSave() {
    QVERIFY(view_->ShowCurveWindow());
    auto* chartView = Inspector().curveWindow()->findChild<QChartView*>();
    QVERIFY(chartView);
    // The menu runs its own loop; it is read and closed from inside that.
    QStringList entries;
    // Sending the event below may not return until the menu is closed, so the reading has to be
    // started beforehand, by a timer that the menu's own loop keeps serving.
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&entries] {
        // The timer repeats, and ticks that find no open menu do nothing. Closing the menu ends
        // its loop and lets sendEvent return.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                entries << action->text();
            menu->close();
        }
    });
    look.start(10);
    const QPoint at = chartView->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, chartView->viewport()->mapToGlobal(at));
    // Sent to the viewport, the widget that lies under the mouse in a scrolling view; it passes
    // the event on to the chart view.
    QApplication::sendEvent(chartView->viewport(), &click);
    // Waiting here also covers a menu that opens without holding up sendEvent.
    QTRY_VERIFY(!entries.isEmpty());
    QVERIFY2(entries.contains(QStringLiteral("Kurve speichern …")), qPrintable(entries.join(", ")));
}

// The class is declared in a .cpp file, so the code moc generates for it is included right after;
// without that the test would not link.
BRUMALIS_TEST_MAIN(PictureSaveTest)
#include "picture_save_test.moc"
