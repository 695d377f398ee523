// SPDX-License-Identifier: GPL-3.0-or-later
// What the fog curve window's chart shows, read from its pixels after changes of every kind:
// each curve where its fog equation, computed here, puts it through the chart's axes; the
// title and the axis titles written; the same picture as a fresh window's for the same fog;
// and, after a round trip, the picture it started with.

#include "inspector/fog_curve_window.h"
#include "inspector_test_access.h"
#include "main_form_test_access.h"
#include "test_main.h"
#include "test_view.h"

#include <GL/gl.h>
#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QLayout>
#include <QLegend>
#include <QLineSeries>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTest>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using inspector::Arrangement;
using inspector::FogCurveWindow;

// The fog factor of each mode, from the equations of the fixed-function pipeline, clamped.
double Factor(std::int32_t mode, const fog::FogState& fog, double z) {
    double f = 0.0;
    switch (mode) {
    case GL_LINEAR:
        f = (double{fog.fogEnd} - z) / (double{fog.fogEnd} - double{fog.fogStart});
        break;
    case GL_EXP:
        f = std::exp(-double{fog.fogDensity} * z);
        break;
    default:
        f = std::exp(-std::pow(double{fog.fogDensity} * z, 2.0));
        break;
    }
    return std::clamp(f, 0.0, 1.0);
}

constexpr std::array<std::int32_t, 3> kModes = {GL_EXP2, GL_EXP, GL_LINEAR};

// A pixel at least half covered by the current curve's colour, (0, 64, 128), on the white
// plot.
bool IsBold(QRgb p) {
    return qRed(p) <= 128 && qBlue(p) - qRed(p) >= 60 && qBlue(p) - qGreen(p) >= 30;
}
// A pixel at least a third covered by the other curves' neutral grey (120, 120, 120).
bool IsGrey(QRgb p) {
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo <= 12 && lo >= 95 && hi <= 210;
}
bool IsDark(QRgb p) {
    return std::max({qRed(p), qGreen(p), qBlue(p)}) < 110;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0.0 ? 0.0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

double DistanceToLine(QPointF p, const QPolygonF& line) {
    double best = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < line.size(); ++i) {
        // Far segments first ruled out by their box.
        const QPointF a = line[i - 1], b = line[i];
        if (p.x() < std::min(a.x(), b.x()) - best || p.x() > std::max(a.x(), b.x()) + best)
            continue;
        best = std::min(best, DistanceToSegment(p, a, b));
    }
    return best;
}

// The chart as grabbed, with where its plot stands on the picture.
struct Picture {
    QImage image;
    QRectF plot; // in the picture's pixels
    double zLow = 0, zHigh = 0, fLow = 0, fHigh = 0;
    double legendTop = 0;
    std::vector<QRectF> texts; // the numbers and marks' texts placed over the plot
    std::vector<QPointF> dots; // the cubes' dots
    std::vector<double> marks; // x of where surfaces vanish, a grey dashed line

    QPointF At(double z, double f) const {
        return {plot.left() + (z - zLow) / (zHigh - zLow) * plot.width(),
                plot.bottom() - (f - fLow) / (fHigh - fLow) * plot.height()};
    }
    bool Covered(QPointF p) const {
        for (const QRectF& r : texts)
            if (r.adjusted(-2, -2, 2, 2).contains(p))
                return true;
        for (const QPointF& d : dots)
            if (std::hypot(p.x() - d.x(), p.y() - d.y()) <= 7.0)
                return true;
        for (double x : marks)
            if (std::abs(p.x() - x) <= 3.0)
                return true;
        return false;
    }
    // The curve of `mode` for `fog` through the axes, fine enough that no step exceeds half a
    // pixel across, its corners (a linear fog's start and end) included.
    QPolygonF Curve(std::int32_t mode, const fog::FogState& fog) const {
        std::vector<double> zs;
        const int n = static_cast<int>(plot.width() * 4);
        for (int i = 0; i <= n; ++i)
            zs.push_back(zLow + (zHigh - zLow) * i / n);
        if (mode == GL_LINEAR)
            for (double v : {double{fog.fogStart}, double{fog.fogEnd}})
                if (v > zLow && v < zHigh)
                    zs.push_back(v);
        std::sort(zs.begin(), zs.end());
        QPolygonF line;
        for (double z : zs)
            line.append(At(z, Factor(mode, fog, z)));
        return line;
    }
};

QChartView* ViewOf(const FogCurveWindow& window) {
    return window.findChild<QChartView*>();
}

Picture Grab(const FogCurveWindow& window) {
    QChartView* view = ViewOf(window);
    QChart* chart = window.chart();
    Picture picture;
    picture.image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.image.devicePixelRatio();
    const QTransform toPicture = view->viewportTransform() * QTransform::fromScale(ratio, ratio);
    const auto map = [&](const QRectF& inChart) {
        return toPicture.mapRect(chart->mapRectToScene(inChart));
    };
    picture.plot = map(chart->plotArea());
    const auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    const auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    picture.zLow = x->min();
    picture.zHigh = x->max();
    picture.fLow = y->min();
    picture.fHigh = y->max();
    picture.legendTop = toPicture.map(chart->legend()->mapToScene(QPointF(0, 0))).y();
    for (QGraphicsItem* item : chart->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            picture.texts.push_back(toPicture.mapRect(text->sceneBoundingRect()));
    for (QAbstractSeries* series : chart->series()) {
        if (auto* cubes = qobject_cast<QScatterSeries*>(series))
            for (const QPointF& p : cubes->points())
                picture.dots.push_back(picture.At(p.x(), p.y()));
        else if (series->objectName() == QLatin1String("vanishing") && series->isVisible() &&
                 !qobject_cast<QLineSeries*>(series)->points().isEmpty())
            picture.marks.push_back(
                picture.At(qobject_cast<QLineSeries*>(series)->points().constFirst().x(), 0).x());
    }
    return picture;
}

// Where the picture's curves lie off their equations, or miss, said in words; empty if each
// curve is where it belongs.
QString CurvesOff(const Picture& picture, const fog::FogState& fog) {
    const QRectF plot = picture.plot;
    std::vector<QPolygonF> others;
    QPolygonF bold;
    for (std::int32_t mode : kModes)
        (mode == fog.fogMode ? bold : others.emplace_back()) = picture.Curve(mode, fog);
    // Every curve pixel on the plot lies on its curve: within 2 px of the stroke.
    constexpr double kOff = 2.0;
    const QImage& image = picture.image;
    for (int py = static_cast<int>(plot.top()) - 2; py <= plot.bottom() + 2; ++py) {
        // Left of the plot stand the f axis's numbers, in grey at their edges; right of it
        // nothing.
        for (int px = std::max(0, static_cast<int>(plot.left() - kOff)); px < image.width(); ++px) {
            if (py < 0 || py >= image.height())
                continue;
            const QPointF p(px + 0.5, py + 0.5);
            const QRgb rgb = image.pixel(px, py);
            if (!IsBold(rgb) && !IsGrey(rgb))
                continue;
            if (picture.Covered(p))
                continue;
            // Beyond the plot's right side nothing is drawn in these colours.
            const bool beyond = p.x() > plot.right() + kOff;
            if (IsBold(rgb)) {
                const double d = DistanceToLine(p, bold);
                if (beyond || d > 1.5 + kOff)
                    return QStringLiteral("current curve drawn at (%1, %2), %3 px from where "
                                          "its equation puts it")
                        .arg(px)
                        .arg(py)
                        .arg(d, 0, 'f', 1);
            } else {
                double d = std::numeric_limits<double>::infinity();
                for (const QPolygonF& other : others)
                    d = std::min(d, DistanceToLine(p, other));
                if (beyond || (d > 0.75 + kOff && DistanceToLine(p, bold) > 1.5 + kOff))
                    return QStringLiteral("another curve drawn at (%1, %2), %3 px from where "
                                          "either equation puts it")
                        .arg(px)
                        .arg(py)
                        .arg(d, 0, 'f', 1);
            }
        }
    }
    // And each curve is drawn along its whole length on the plot, bar what covers it.
    const auto drawnAlong = [&](const QPolygonF& line, bool (*is)(QRgb), const QPolygonF* above,
                                const char* what) -> QString {
        int samples = 0, found = 0;
        QPointF worst;
        for (qsizetype i = 0; i < line.size(); i += 2) {
            const QPointF p = line[i];
            // A curve along the plot's top or bottom edge shows half its stroke there.
            if (!plot.adjusted(3, -1, -3, 1).contains(p) || picture.Covered(p))
                continue;
            if (above != nullptr && DistanceToLine(p, *above) < 5.0)
                continue;
            ++samples;
            bool here = false;
            for (int dy = -2; dy <= 2 && !here; ++dy)
                for (int dx = -2; dx <= 2 && !here; ++dx) {
                    const int px = static_cast<int>(std::floor(p.x())) + dx;
                    const int py = static_cast<int>(std::floor(p.y())) + dy;
                    here = image.rect().contains(px, py) && is(image.pixel(px, py));
                }
            if (here)
                ++found;
            else if (worst.isNull())
                worst = p;
        }
        if (found < samples * 9 / 10 || (above == nullptr && samples < 50))
            return QStringLiteral("%1 drawn at only %2 of %3 places along its equation, first "
                                  "missing at (%4, %5)")
                .arg(QString::fromUtf8(what))
                .arg(found)
                .arg(samples)
                .arg(worst.x(), 0, 'f', 1)
                .arg(worst.y(), 0, 'f', 1);
        return {};
    };
    if (QString why = drawnAlong(bold, IsBold, nullptr, "the current curve"); !why.isEmpty())
        return why;
    for (const QPolygonF& other : others)
        if (QString why = drawnAlong(other, IsGrey, &bold, "another curve"); !why.isEmpty())
            return why;
    return {};
}

// Runs of rows (or columns) with dark pixels, separated by at least one without.
int TextRuns(const QImage& image, const QRect& area, bool rows) {
    int runs = 0;
    bool inRun = false;
    const int count = rows ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        bool dark = false;
        const int across = rows ? area.width() : area.height();
        for (int j = 0; j < across && !dark; ++j) {
            const int x = rows ? area.left() + j : area.left() + i;
            const int y = rows ? area.top() + i : area.top() + j;
            dark = image.rect().contains(x, y) && IsDark(image.pixel(x, y));
        }
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

// The title above the plot, the z axis's numbers and title below it, the f axis's numbers and
// title to its left.
QString TitlesMissing(const Picture& picture) {
    const QRect plot = picture.plot.toRect();
    const QImage& image = picture.image;
    int titleInk = 0;
    for (int y = 0; y < plot.top() - 10; ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            titleInk += IsDark(image.pixel(x, y)) ? 1 : 0;
    if (titleInk < 150)
        return QStringLiteral("no title above the plot (%1 dark pixels)").arg(titleInk);
    const QRect below(plot.left(), plot.bottom() + 3, plot.width(),
                      static_cast<int>(picture.legendTop) - plot.bottom() - 3);
    if (const int runs = TextRuns(image, below, true); runs < 2)
        return QStringLiteral("below the plot %1 line(s) of text, not numbers and a title")
            .arg(runs);
    const QRect left(0, plot.top() + 12, plot.left() - 3, plot.height() - 24);
    if (const int runs = TextRuns(image, left, false); runs < 2)
        return QStringLiteral("left of the plot %1 column(s) of text, not numbers and a title")
            .arg(runs);
    return {};
}

// What is wrong with the picture of `fog`, if anything.
QString Wrong(const Picture& picture, const fog::FogState& fog) {
    const QString curves = CurvesOff(picture, fog);
    return curves.isEmpty() ? TitlesMissing(picture) : curves;
}

int PixelsApart(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            apart += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return apart;
}

// The program's window under test with the fog the test set last.
struct Scene {
    TestView& view;
    fog::FogState fog;

    inspector::InspectorTestAccess Inspector() const {
        return TMainFormTestAccess::inspector(*view.form);
    }
    FogCurveWindow& Window() const { return *Inspector().curveWindow(); }
    void Set(const fog::FogState& next) {
        fog = next;
        view.SetFog(fog);
    }
};

struct Step {
    const char* what;
    std::function<void(Scene&)> make;
};

fog::FogState With(fog::FogState fog, const std::function<void(fog::FogState&)>& change) {
    change(fog);
    return fog;
}

Step Density(float d) {
    return {"density", [d](Scene& s) { s.Set(With(s.fog, [d](auto& f) { f.fogDensity = d; })); }};
}
Step Mode(std::int32_t mode) {
    return {"mode",
            [mode](Scene& s) { s.Set(With(s.fog, [mode](auto& f) { f.fogMode = mode; })); }};
}
Step Distances(float start, float end) {
    return {"start and end", [start, end](Scene& s) {
                s.Set(With(s.fog, [&](auto& f) {
                    f.fogStart = start;
                    f.fogEnd = end;
                }));
            }};
}
Step Color(float red, float green, float blue) {
    return {"colour", [=](Scene& s) {
                s.Set(With(s.fog, [&](auto& f) { f.fogColor = {red, green, blue, 0.0f}; }));
            }};
}
Step WholeRange(bool on) {
    return {"ganzer Bereich", [on](Scene& s) {
                QCheckBox* box = inspector::TestAccess(s.Window()).wholeRangeBox();
                if (box->isChecked() != on)
                    box->click();
            }};
}
// The pane given `size`: it takes what the inspector window around it gives it, so that
// window is resized by as much.
void SizeContent(FogCurveWindow& pane, QSize size) {
    QWidget* top = pane.window();
    top->resize(top->size() + size - pane.size());
    QVERIFY(QTest::qWaitFor([&] { return pane.size() == size; }));
}
// Shown again, the window is placed anew and may take another size; the test gives it back
// the one it had, so that the chart is compared at the same size.
void ShowAgainAtItsSize(Scene& s, QSize size) {
    QVERIFY(s.view.ShowCurveWindow());
    SizeContent(s.Window(), size);
}
Step HideAndShow() {
    return {"hidden and shown", [](Scene& s) {
                const QSize size = s.Window().size();
                s.Inspector().ToggleCurveWindow();
                QVERIFY(QTest::qWaitFor([&] { return !s.Window().isVisible(); }));
                ShowAgainAtItsSize(s, size);
            }};
}
// The fog changed while the window is hidden, and the window shown again.
Step HiddenWhile(Step change) {
    return {"changed while hidden", [change](Scene& s) {
                const QSize size = s.Window().size();
                s.Inspector().ToggleCurveWindow();
                QVERIFY(QTest::qWaitFor([&] { return !s.Window().isVisible(); }));
                change.make(s);
                ShowAgainAtItsSize(s, size);
            }};
}
// Laid out in `arrangement` at its smallest or its largest size, as the window is placed
// beside the main window.
Step Layout(Arrangement arrangement, bool largest) {
    return {"layout", [=](Scene& s) {
                FogCurveWindow& window = s.Window();
                const inspector::Shape shape = window.ShapeOf(arrangement);
                window.Arrange(arrangement);
                window.layout()->activate();
                SizeContent(window, largest ? shape.most : shape.least);
            }};
}
Step Resize(int wider, int higher) {
    return {"resize", [=](Scene& s) {
                FogCurveWindow& window = s.Window();
                SizeContent(window, window.size() + QSize(wider, higher));
            }};
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    // The changes end with the fog and the layout the window opened with.
    bool roundTrip;
};

std::vector<Step> DensitySweep() {
    // The slider's Home, then Right step by step back to where it was.
    std::vector<Step> steps{Density(0.0f)};
    for (int i = 1; i <= 35; ++i)
        steps.push_back(Density(static_cast<float>(i) / 100.0f));
    return steps;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"density down and back", DensitySweep(), true},
        {"density up", {Density(0.8f)}, false},
        {"linear and back to exp2", {Mode(GL_LINEAR), Mode(GL_EXP2)}, true},
        {"exp", {Mode(GL_EXP)}, false},
        {"linear start and end",
         {Mode(GL_LINEAR), Distances(2.0f, 6.0f), Distances(3.0f, 30.0f)},
         false},
        {"start and end there and back",
         {Mode(GL_LINEAR), Distances(2.0f, 6.0f), Distances(0.0f, 10.0f), Mode(GL_EXP2)},
         true},
        {"colour there and back", {Color(0.25f, 0.5f, 0.75f), Color(0, 0, 0)}, true},
        {"ganzer Bereich on and off", {WholeRange(true), WholeRange(false)}, true},
        {"ganzer Bereich with linear",
         {WholeRange(true), Mode(GL_LINEAR), Distances(5.0f, 40.0f)},
         false},
        {"hidden and shown", {HideAndShow(), HideAndShow()}, true},
        {"density changed while hidden",
         {HiddenWhile(Density(0.1f)), HiddenWhile(Density(0.35f))},
         true},
        {"wide, then narrow again",
         {Layout(Arrangement::ChartBesideTable, false), Layout(Arrangement::ChartAboveTable, true),
          Layout(Arrangement::ChartAboveTable, false)},
         false},
        {"resized larger and back", {Resize(120, 80), Resize(-120, -80)}, true},
        {"everything at once",
         {Density(0.1f), Mode(GL_LINEAR), Distances(1.0f, 4.0f), WholeRange(true), HideAndShow(),
          Resize(60, 40), Layout(Arrangement::ChartBesideTable, true), Mode(GL_EXP),
          WholeRange(false)},
         false},
    };
    return cases;
}

} // namespace

class CurvePictureTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheFogItIsShown_data();
    void drawsTheFogItIsShown();
    void describesThePictureInPlainWords();
};

void CurvePictureTest::drawsTheFogItIsShown_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Cases().size(); ++i)
        QTest::addRow("%s", Cases()[i].name) << static_cast<int>(i);
}

void CurvePictureTest::drawsTheFogItIsShown() {
    QFETCH(int, index);
    const Case& test = Cases()[static_cast<std::size_t>(index)];
    TestView view;
    QVERIFY2(view.Open(), "no OpenGL context on this display");
    Scene scene{view, TMainFormTestAccess::fog(*view.form)};
    QVERIFY(view.ShowCurveWindow());
    FogCurveWindow& window = scene.Window();

    QString why;
    // The first picture is already right, or comparing with it would prove nothing.
    QTRY_VERIFY2((why = Wrong(Grab(window), scene.fog)).isEmpty(), qPrintable(why));
    const QImage first = Grab(window).image;

    for (std::size_t i = 0; i < test.steps.size(); ++i) {
        const Step& step = test.steps[i];
        step.make(scene);
        if (QTest::currentTestFailed())
            return;
        const QString where =
            QStringLiteral("after step %1 (%2): ").arg(i + 1).arg(QString::fromUtf8(step.what));
        // The chart lays itself out after the event loop's next turns; a stale picture stays
        // stale however long it is waited for.
        QTRY_VERIFY2((why = Wrong(Grab(window), scene.fog)).isEmpty(), qPrintable(where + why));
    }

    // The same picture as a pane opened for this fog, laid out and sized alike, shows.
    QWidget holder;
    auto* holding = new QVBoxLayout(&holder);
    holding->setContentsMargins(0, 0, 0, 0);
    FogCurveWindow& fresh = *new FogCurveWindow;
    holding->addWidget(&fresh);
    fresh.Arrange(inspector::TestAccess(window).arrangement());
    inspector::TestAccess(fresh).wholeRangeBox()->setChecked(
        inspector::TestAccess(window).wholeRangeBox()->isChecked());
    fresh.ShowFog(scene.fog);
    holder.resize(window.size());
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QTRY_COMPARE(ViewOf(fresh)->size(), ViewOf(window)->size());
    int apart = 0;
    QTRY_VERIFY2((apart = PixelsApart(Grab(fresh).image, Grab(window).image)) <= 20,
                 qPrintable(QStringLiteral("%1 pixels differ from a fresh window's").arg(apart)));

    if (test.roundTrip)
        QTRY_VERIFY2(
            (apart = PixelsApart(first, Grab(window).image)) <= 20,
            qPrintable(QStringLiteral("%1 pixels differ from the first picture").arg(apart)));
}

void CurvePictureTest::describesThePictureInPlainWords() {
    // Narrow enough that the title takes two lines.
    FogCurveWindow window;
    window.Arrange(Arrangement::ChartAboveTable);
    const fog::FogState fog{GL_LINEAR, 0.35f, 12.345678f, 100.25f, {}};
    window.ShowFog(fog);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(window.minimumSize());
    QTRY_VERIFY(window.chart()->title().contains(QStringLiteral("<br>")));
    // Told the fog again once narrow, as the panel tells it every change.
    window.ShowFog(fog);
    for (const QWidget* picture :
         {static_cast<QWidget*>(ViewOf(window)), ViewOf(window)->viewport()}) {
        const QString description = picture->accessibleDescription();
        // No markup: a tag would be read out letter by letter ("f < 1/255" is no tag).
        QVERIFY2(!description.contains(QRegularExpression(QStringLiteral("<[A-Za-z/]"))),
                 qPrintable(description));
        // The equation and its values on one line, as they are read out.
        QVERIFY2(description.startsWith(QStringLiteral("GL_LINEAR: f = (e − z)/(e − s), s = ")),
                 qPrintable(description));
    }
}

BRUMALIS_TEST_MAIN(CurvePictureTest)
#include "curve_picture_test.moc"
