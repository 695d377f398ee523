// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT and SIGHUP raised in the running program: each closes the main window as
// its close box does, the colour chooser first when it is open, and Run returns 0.

#include "modal_answerer.h"
#include "test_main.h"
#include "test_view.h"

#include <QColorDialog>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <csignal>

using I = TMainFormTestAccess;

namespace {

const QString kClosedCaption = QStringLiteral("OpenGL is not initialized!");

// Raises the signal again as the main window begins to close.
class SecondSignal : public QObject {
public:
    explicit SecondSignal(int signal) : signal_(signal) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            std::raise(signal_);
        return false;
    }

private:
    int signal_;
};

} // namespace

class TerminationSignalTest : public QObject {
    Q_OBJECT

private slots:
    void closesTheMainWindowAndRunReturnsZero_data();
    void closesTheMainWindowAndRunReturnsZero();
    void closesTheColorChooserFirst_data();
    void closesTheColorChooserFirst();
    void aSecondSignalWhileClosingChangesNothing_data();
    void aSecondSignalWhileClosingChangesNothing();
    void oneDuringStartUpEndsRunBeforeTheWindowShows_data();
    void oneDuringStartUpEndsRunBeforeTheWindowShows();
};

namespace {

void AddSignalRows() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, the session logs out") << SIGTERM;
    QTest::newRow("SIGINT, Ctrl+C in the terminal") << SIGINT;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
}

} // namespace

void TerminationSignalTest::closesTheMainWindowAndRunReturnsZero_data() {
    AddSignalRows();
}

void TerminationSignalTest::closesTheMainWindowAndRunReturnsZero() {
    QFETCH(int, signal);
    TestView v;
    QVERIFY(v.Open());
    // From inside Run's own loop, where a signal to the program meets it.
    QTimer::singleShot(0, [signal] { std::raise(signal); });
    QCOMPARE(platform::App()->Run(v.form.get()), 0);
    QCOMPARE(v.form->Screen->caption(), kClosedCaption);
    QVERIFY(!I::glReady(*v.form));
    QCOMPARE(v.surface.outstandingRCs, 0);
    QVERIFY(!v.form->isVisible());
}

void TerminationSignalTest::closesTheColorChooserFirst_data() {
    AddSignalRows();
}

void TerminationSignalTest::closesTheColorChooserFirst() {
    QFETCH(int, signal);
    TestView v;
    QVERIFY(v.Open());
    const QColor before = v.form->pnlColor->color();
    QColorDialog* chooser = nullptr;
    // The signal comes while the chooser's own loop runs.
    ModalAnswerer answerer([&](QWidget& dialog) {
        chooser = qobject_cast<QColorDialog*>(&dialog);
        if (chooser == nullptr)
            return false;
        chooser->setCurrentColor(Qt::red);
        std::raise(signal);
        return true;
    });
    QTimer::singleShot(0, [&] { QTest::mouseClick(v.form->btnColor, Qt::LeftButton); });
    QCOMPARE(platform::App()->Run(v.form.get()), 0);
    QCOMPARE(answerer.answered, 1);
    QVERIFY(!chooser->isVisible());
    // Dismissed, not confirmed.
    QCOMPARE(v.form->pnlColor->color(), before);
    QCOMPARE(v.form->Screen->caption(), kClosedCaption);
    QVERIFY(!I::glReady(*v.form));
    QVERIFY(!v.form->isVisible());
}

void TerminationSignalTest::aSecondSignalWhileClosingChangesNothing_data() {
    AddSignalRows();
}

void TerminationSignalTest::aSecondSignalWhileClosingChangesNothing() {
    QFETCH(int, signal);
    TestView v;
    QVERIFY(v.Open());
    SecondSignal second(signal);
    v.form->installEventFilter(&second);
    QTimer::singleShot(0, [signal] { std::raise(signal); });
    QCOMPARE(platform::App()->Run(v.form.get()), 0);
    v.form->removeEventFilter(&second);
    QCOMPARE(v.form->Screen->caption(), kClosedCaption);
    // Outside Run a signal ends the process; the one that came while closing must not be
    // left over for the next loop to read.
    QCoreApplication::processEvents();
    QTest::qWait(0);
}

void TerminationSignalTest::oneDuringStartUpEndsRunBeforeTheWindowShows_data() {
    AddSignalRows();
}

void TerminationSignalTest::oneDuringStartUpEndsRunBeforeTheWindowShows() {
    QFETCH(int, signal);
    TestView v;
    std::raise(signal);
    QCOMPARE(platform::App()->Run(v.form.get()), 0);
    QVERIFY(!v.form->isVisible());
    // The view was never opened.
    QCOMPARE(v.surface.calls, QStringList());
}

BRUMALIS_TEST_MAIN(TerminationSignalTest)
#include "termination_signal_test.moc"
