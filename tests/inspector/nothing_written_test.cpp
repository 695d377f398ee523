// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves on the disk: the pictures the user saved and nothing else. A run in a home
// of the test's own, whose configuration folder does not exist, adds a custom colour in the
// colour chooser and saves a picture and the curve; the dialogs remember for the run. Then the
// program's dialogs run again in a process of their own (this executable, as the second run),
// with the same home and with a home that does not exist: they start from the defaults and
// make nothing.

#include "file_dialog_answerer.h"
#include "folder_contents.h"
#include "inspector/picture_file.h"
#include "inspector/save_dialog.h"
#include "modal_answerer.h"
#include "platform/application/application.h"
#include "platform/controls/color_dialog.h"
#include "test_view.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

using I = TMainFormTestAccess;

namespace {

constexpr char kSecondRun[] = "--second-run";
// The colour each run adds to the chooser's custom colours.
const QColor kFirstRunsColor(0x12, 0x9a, 0x56);
const QColor kSecondRunsColor(0xc0, 0x40, 0x80);

// The chooser's custom colours, as it shows them.
QStringList CustomColors() {
    QStringList colors;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        colors << QColorDialog::customColor(i).name();
    return colors;
}

// Picks `colour` in the open chooser and adds it to the custom colours with the chooser's
// own button, as a user does.
bool AddCustomColor(QColorDialog& chooser, const QColor& color) {
    chooser.setCurrentColor(color);
    const QString caption = QColorDialog::tr("&Add to Custom Colors");
    for (QPushButton* button : chooser.findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            button->click();
            return true;
        }
    }
    return false;
}

// The second run: the colour chooser, as the panel's component opens it, says which custom
// colours it starts with and gets one more; the save dialog says which folders it lists as
// visited and is cancelled.
int SecondRun() {
    QWidget window;
    platform::ColorDialog color(&window);
    QStringList custom;
    bool added = false;
    {
        ModalAnswerer answer([&](QWidget& dialog) {
            auto* chooser = qobject_cast<QColorDialog*>(&dialog);
            if (chooser == nullptr)
                return false;
            custom = CustomColors();
            added = AddCustomColor(*chooser, kSecondRunsColor);
            chooser->accept();
            return true;
        });
        color.Execute();
    }
    FileDialogAnswerer cancel;
    inspector::AskWhereToSave(
        &window, {QStringLiteral("Bild speichern"), QStringLiteral("SavePictureDialog"),
                  inspector::DefaultPicturePath(), QStringLiteral("PNG-Bilder (*.png)")});
    std::printf("custom %s\nadded %d\nhistory %s\n", qPrintable(custom.join(u' ')), added ? 1 : 0,
                qPrintable(cancel.history.join(u'|')));
    return 0;
}

struct SecondRunReport {
    bool ran = false;
    QStringList custom;
    bool added = false;
    QStringList history;
};

// Runs this executable as the second run, with `home` and `config` as HOME and
// XDG_CONFIG_HOME (an empty `config`: none).
SecondRunReport RunAgain(const QString& home, const QString& config) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    if (config.isEmpty())
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    else
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSecondRun)});
    SecondRunReport report;
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
        return report;
    report.ran = true;
    for (const QString& line : QString::fromLocal8Bit(run.readAllStandardOutput()).split(u'\n')) {
        const QString value = line.section(u' ', 1);
        if (line.startsWith(QLatin1String("custom ")))
            report.custom = value.split(u' ');
        else if (line.startsWith(QLatin1String("added ")))
            report.added = value == QLatin1String("1");
        else if (line.startsWith(QLatin1String("history ")))
            report.history = value.split(u'|', Qt::SkipEmptyParts);
    }
    return report;
}

} // namespace

class NothingWrittenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aRunLeavesOnlyTheSavedPictures();
    void theNextRunStartsFromTheDefaults();
    void aRunWithoutAHomeMakesNone();

private:
    QString Home(const QString& name = {}) const {
        return root_.filePath(name.isEmpty() ? QStringLiteral("home") : "home/" + name);
    }
    QString Config() const { return root_.filePath(QStringLiteral("config")); }

    QTemporaryDir root_;
};

void NothingWrittenTest::initTestCase() {
    QVERIFY(root_.isValid());
    // The home has folders for the pictures; the configuration folder is not there.
    for (const QString& folder : {QStringLiteral("home/Bilder"), QStringLiteral("home/Kurven")})
        QVERIFY(QDir(root_.path()).mkpath(folder));
    qputenv("HOME", Home().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Config().toLocal8Bit());
}

void NothingWrittenTest::aRunLeavesOnlyTheSavedPictures() {
    auto view = std::make_unique<TestView>();
    QVERIFY2(view->Open(), "no OpenGL context on this display");
    inspector::InspectorTestAccess inspector = I::inspector(*view->form);

    {
        bool added = false;
        ModalAnswerer choose([&added](QWidget& dialog) {
            auto* chooser = qobject_cast<QColorDialog*>(&dialog);
            if (chooser == nullptr)
                return false;
            added = AddCustomColor(*chooser, kFirstRunsColor);
            chooser->accept();
            return true;
        });
        QTest::mouseClick(view->form->btnColor, Qt::LeftButton);
        QCOMPARE(choose.answered, 1);
        QVERIFY(added);
    }
    // Remembered for the run, and nowhere else.
    QCOMPARE(QColorDialog::customColor(0), kFirstRunsColor);
    QCOMPARE(EverythingUnder(Home()),
             (QStringList{QStringLiteral("Bilder"), QStringLiteral("Kurven")}));

    {
        FileDialogAnswerer picture(Home(QStringLiteral("Bilder/nebel.png")));
        inspector.saveAction()->trigger();
        view->DrawFrame();
        QTRY_COMPARE(picture.answered, 1);
        QTRY_VERIFY(QFileInfo(Home(QStringLiteral("Bilder/nebel.png"))).isFile());
    }
    QVERIFY(view->ShowCurveWindow());
    {
        FileDialogAnswerer curve(Home(QStringLiteral("Kurven/kurve.svg")));
        inspector.saveCurveAction()->trigger();
        QCOMPARE(curve.answered, 1);
        QTRY_VERIFY(QFileInfo(Home(QStringLiteral("Kurven/kurve.svg"))).isFile());
    }
    {
        // The next dialog of the run lists the folders the earlier ones saved in.
        FileDialogAnswerer cancel;
        inspector.saveAction()->trigger();
        view->DrawFrame();
        QTRY_COMPARE(cancel.answered, 1);
        for (const QString& folder : {QStringLiteral("Bilder"), QStringLiteral("Kurven")})
            QVERIFY2(cancel.history.contains(Home(folder)), qPrintable(cancel.history.join(u'|')));
    }

    // The chooser goes with the window: when Qt would write what it learned.
    view.reset();
    QCOMPARE(EverythingUnder(Home()),
             (QStringList{QStringLiteral("Bilder"), QStringLiteral("Bilder/nebel.png"),
                          QStringLiteral("Kurven"), QStringLiteral("Kurven/kurve.svg")}));
    QVERIFY(!QFileInfo::exists(Config()));
}

void NothingWrittenTest::theNextRunStartsFromTheDefaults() {
    const QStringList before = EverythingUnder(root_.path());
    const SecondRunReport run = RunAgain(Home(), Config());
    QVERIFY(run.ran);
    QVERIFY(run.added);
    QCOMPARE(run.custom, QStringList(QColorDialog::customCount(), QStringLiteral("#ffffff")));
    for (const QString& folder : {QStringLiteral("Bilder"), QStringLiteral("Kurven")})
        QVERIFY2(!run.history.contains(Home(folder)), qPrintable(run.history.join(u'|')));
    QCOMPARE(EverythingUnder(root_.path()), before);
}

void NothingWrittenTest::aRunWithoutAHomeMakesNone() {
    const QString missing = root_.filePath(QStringLiteral("missing"));
    const SecondRunReport run = RunAgain(missing, {});
    QVERIFY(run.ran);
    QVERIFY(run.added);
    QVERIFY(!QFileInfo::exists(missing));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], kSecondRun) == 0)
        return SecondRun();
    NothingWrittenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "nothing_written_test.moc"
