// SPDX-License-Identifier: GPL-3.0-or-later
// The one watcher of the view is told every fog ApplyFog hands to OpenGL, the range edits'
// texts as they change, numbers or not, before the fog the panel made of them, and finished
// frames only while it watches them: each frame with the angle it was drawn at, before its
// swap, and none at all otherwise, so that a frame nobody watches costs the loop nothing.

#include "test_main.h"
#include "test_view.h"

#include <QLineEdit>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

using I = TMainFormTestAccess;

namespace {

// What the window told, with how many frames had been shown when it told of a frame.
class RecordingObserver final : public view::ViewObserver {
public:
    explicit RecordingObserver(const RecordingSurface& surface) : surface_(surface) {}

    void FogApplied(const fog::FogState& fog) override {
        fogs.push_back(fog);
        told.push_back("fog");
    }
    void RangeTextsChanged(const std::string& start, const std::string& end) override {
        ranges.emplace_back(start, end);
        told.push_back("texts " + start + " | " + end);
    }
    void FrameFinished(std::int32_t angle) override {
        angles.push_back(angle);
        swapsBefore.push_back(surface_.swaps);
    }

    std::vector<fog::FogState> fogs;
    std::vector<std::pair<std::string, std::string>> ranges;
    // Fog and texts in the order told.
    std::vector<std::string> told;
    std::vector<std::int32_t> angles;
    std::vector<int> swapsBefore;

private:
    const RecordingSurface& surface_;
};

bool SameFog(const fog::FogState& a, const fog::FogState& b) {
    return a.fogMode == b.fogMode && a.fogDensity == b.fogDensity && a.fogStart == b.fogStart &&
           a.fogEnd == b.fogEnd && a.fogColor.red == b.fogColor.red &&
           a.fogColor.green == b.fogColor.green && a.fogColor.blue == b.fogColor.blue &&
           a.fogColor.alpha == b.fogColor.alpha;
}

} // namespace

class ViewObserverTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void framesAreToldOnlyWhileWatched_data();
    void framesAreToldOnlyWhileWatched();
    void everyAppliedFogIsTold();
    void rangeTextsAreToldBeforeTheirFog_data();
    void rangeTextsAreToldBeforeTheirFog();

private:
    std::unique_ptr<TestView> view_;
    std::unique_ptr<RecordingObserver> observer_;
    view::ViewObserver* inspector_ = nullptr;
};

void ViewObserverTest::init() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
    observer_ = std::make_unique<RecordingObserver>(view_->surface);
    TMainForm& form = *view_->form;
    QVERIFY(!I::framesWatched(form));
    inspector_ = std::exchange(I::observer(form), observer_.get());
}

void ViewObserverTest::cleanup() {
    // The inspector back in its place, which the window deletes with itself.
    if (view_ && view_->form && inspector_ != nullptr) {
        I::commands(*view_->form).WatchFrames(false);
        I::observer(*view_->form) = inspector_;
    }
    inspector_ = nullptr;
    view_.reset();
    observer_.reset();
}

void ViewObserverTest::framesAreToldOnlyWhileWatched_data() {
    // For each of three frames in turn: whether the watcher watches while it is drawn.
    QTest::addColumn<std::vector<bool>>("watching");
    QTest::newRow("never") << std::vector<bool>{false, false, false};
    QTest::newRow("always") << std::vector<bool>{true, true, true};
    QTest::newRow("from the second") << std::vector<bool>{false, true, true};
    QTest::newRow("until the second") << std::vector<bool>{true, true, false};
    QTest::newRow("the middle one") << std::vector<bool>{false, true, false};
}

void ViewObserverTest::framesAreToldOnlyWhileWatched() {
    QFETCH(std::vector<bool>, watching);
    TMainForm& form = *view_->form;
    std::vector<std::int32_t> watchedAngles;
    std::vector<int> watchedSwaps;
    for (const bool watch : watching) {
        I::commands(form).WatchFrames(watch);
        const int swaps = view_->surface.swaps;
        QVERIFY(!view_->DrawFrame().isNull());
        QCOMPARE(view_->surface.swaps, swaps + 1);
        if (watch) {
            watchedAngles.push_back(I::angle(form));
            watchedSwaps.push_back(swaps);
        }
    }
    QCOMPARE(observer_->angles, watchedAngles);
    // Told while the frame was still to be shown.
    QCOMPARE(observer_->swapsBefore, watchedSwaps);
}

void ViewObserverTest::everyAppliedFogIsTold() {
    const std::vector<fog::FogState> fogs{
        {GL_LINEAR, 0.35f, 2.0f, 8.0f, fog::FogColorOf(0x336699)},
        {GL_EXP, 0.5f, 2.0f, 8.0f, fog::FogColorOf(0x336699)},
        // The same fog again is told again: it went to OpenGL again.
        {GL_EXP, 0.5f, 2.0f, 8.0f, fog::FogColorOf(0x336699)},
        {GL_EXP2, 1.0f, 0.0f, 10.0f, fog::FogColorOf(0xFFFFFF)},
    };
    for (const fog::FogState& fog : fogs)
        view_->SetFog(fog);
    QCOMPARE(observer_->fogs.size(), fogs.size());
    for (std::size_t i = 0; i < fogs.size(); ++i)
        QVERIFY2(SameFog(observer_->fogs[i], fogs[i]), qPrintable(QString::number(i)));
    // Fog changes are no frames.
    QVERIFY(observer_->angles.empty());
}

void ViewObserverTest::rangeTextsAreToldBeforeTheirFog_data() {
    QTest::addColumn<bool>("end");
    QTest::addColumn<QString>("typed");
    // What the watcher hears after the texts: the fog where the text was a number, nothing
    // where the panel kept the last value that made sense.
    QTest::addColumn<bool>("applied");
    QTest::newRow("a start") << false << QStringLiteral("2,5") << true;
    QTest::newRow("an end") << true << QStringLiteral("7") << true;
    QTest::newRow("a start that is no number") << false << QStringLiteral("2.5") << false;
    QTest::newRow("an empty end") << true << QString() << false;
    QTest::newRow("letters and umlauts") << false << QStringLiteral("zwölf") << false;
}

void ViewObserverTest::rangeTextsAreToldBeforeTheirFog() {
    QFETCH(bool, end);
    QFETCH(QString, typed);
    QFETCH(bool, applied);
    TMainForm& form = *view_->form;
    QLineEdit* edit = end ? form.edFogEnd : form.edFogStart;
    edit->setText(typed);
    const std::string start = form.edFogStart->text().toStdString();
    const std::string finish = form.edFogEnd->text().toStdString();
    QCOMPARE(start, end ? std::string("0") : typed.toStdString());
    QCOMPARE(finish, end ? typed.toStdString() : std::string("10"));
    std::vector<std::string> expected{"texts " + start + " | " + finish};
    if (applied)
        expected.push_back("fog");
    QCOMPARE(observer_->told, expected);
    QCOMPARE(observer_->ranges.back(), std::make_pair(start, finish));
}

BRUMALIS_TEST_MAIN(ViewObserverTest)
#include "view_observer_test.moc"
