/*
 * Draws up to two loudness curves over a common time and LUFS scale, or a message when there are
 * none. The setters store values and ask for a repaint; the scale is not stored but worked out
 * from the curves and the target whenever duration(), lufs_top() or lufs_bottom() is called.
 * _plot() takes its margins from the font and the number of curves, and point_for() turns seconds
 * and LUFS into pixels through all of these, which keeps curves, grid, target and labels aligned.
 */
#include "ui/widgets/loudness_chart.h"

#include "core/audio/loudness.h"
#include "core/base/time_text.h"
#include "ui/widgets/waveform_view.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kelvanta {

namespace {

// The meter's short-term window is 3 s long and moves by 100 ms.
constexpr double kFirstPoint = 3.0;
constexpr double kPointStep = 0.1;
// Below this the short term is silence: drawn at the bottom of the scale.
constexpr double kQuietest = -70.0;
// The LUFS scale is marked every this many LU.
constexpr double kScaleStep = 6.0;
// Length of the axis ticks in pixels. _plot() and sizeHint() both reserve room for it, so a new
// value moves the margins too.
constexpr int kTick = 4;
constexpr int kPlotHeight = 180;

const QColor kBackground(QStringLiteral("#f4f6fa"));
const QColor kBorder(QStringLiteral("#dfe4ec"));
const QColor kGrid(QStringLiteral("#e6eaf1"));
const QColor kTarget(QStringLiteral("#3b4a63"));
const QColor kMessage(QStringLiteral("#68758d"));
// The first curve in the page's accent, the second in a colour far from it.
const QColor kCurves[] = {QColor(QStringLiteral("#087f75")), QColor(QStringLiteral("#d9822b"))};

}  // namespace

LoudnessChart::LoudnessChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loudnessChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double LoudnessChart::point_seconds(std::size_t index)
{
    // Index 0 is at 3.0 s, where the first full window ends, and index 70 at 3.0 + 70 * 0.1 = 10.0
    // s.
    return kFirstPoint + double(index) * kPointStep;
}

void LoudnessChart::set_curves(const QList<LoudnessCurve> &curves)
{
    // Keeps the first two curves and drops the rest: kCurves has two colours and is indexed by
    // curve number when painting. The size hint depends on the number of curves, hence
    // updateGeometry().
    m_curves = curves.mid(0, 2);
    updateGeometry();
    update();
}

void LoudnessChart::set_target(double lufs)
{
    m_target = lufs;
    update();
}

void LoudnessChart::set_message(const QString &text)
{
    m_message = text;
    update();
}

double LoudnessChart::duration() const
{
    // Starting from 3 s keeps the result above zero without any points, and point_for() divides by
    // it.
    double longest = kFirstPoint;
    for (const LoudnessCurve &curve : m_curves) {
        // An empty curve is skipped because size() - 1 is unsigned and would wrap to a huge index.
        if (!curve.short_term.empty())
            longest = std::max(longest, point_seconds(curve.short_term.size() - 1));
    }
    return longest;
}

// The scale reaches a whole step past the loudest and quietest values shown.
double LoudnessChart::lufs_top() const
{
    double loudest = m_target;
    for (const LoudnessCurve &curve : m_curves) {
        for (const float value : curve.short_term)
            loudest = std::max(loudest, double(value));
        if (std::isfinite(curve.integrated_lufs))
            loudest = std::max(loudest, curve.integrated_lufs);
    }
    // Leaves at least 1 LU above the loudest value, then rounds up to a multiple of 6. With only a
    // target of -16: -15 / 6 = -2.5, rounded up to -2, gives -12.
    return std::ceil((loudest + 1.0) / kScaleStep) * kScaleStep;
}

double LoudnessChart::lufs_bottom() const
{
    // Mirrors lufs_top(), but short-term values are first raised to -70, so silence, even minus
    // infinity, cannot stretch the scale without end. An integrated loudness that is not finite is
    // left out.
    double quietest = m_target;
    for (const LoudnessCurve &curve : m_curves) {
        for (const float value : curve.short_term)
            quietest = std::min(quietest, std::max(kQuietest, double(value)));
        if (std::isfinite(curve.integrated_lufs))
            quietest = std::min(quietest, curve.integrated_lufs);
    }
    const double bottom = std::floor((quietest - 1.0) / kScaleStep) * kScaleStep;
    // Keeps the scale at least two steps tall, so point_for() never divides by zero and its clamp
    // gets ordered bounds. With only a target of -16 the rounding gives -18, but the top is -12,
    // so the bottom becomes -24.
    return std::min(bottom, lufs_top() - 2 * kScaleStep);
}

QRectF LoudnessChart::_plot() const
{
    const QFontMetrics metrics = fontMetrics();
    // The left margin fits a typical two-digit negative label, the tick and a small gap.
    const int left = metrics.horizontalAdvance(format_level(-66.0)) + kTick + 6;
    // Above the plot, one line per curve says what it is.
    const int top = int(std::max<qsizetype>(1, m_curves.size())) * (metrics.height() + 2) + 6;
    const int bottom = kTick + metrics.height() + 4;
    // The floor of 10 pixels keeps the rectangle valid when the widget is smaller than its
    // margins.
    return QRectF(left, top, std::max(10, width() - left - 10), std::max(10, height() - top - bottom));
}

QPointF LoudnessChart::point_for(double seconds, double lufs) const
{
    const QRectF plot = _plot();
    const double top = lufs_top();
    const double bottom = lufs_bottom();
    // A loudness that is not finite lands on the bottom edge, and values outside the scale are
    // held at its edges. On a scale from -12 to -24, a level of -18 gives (-12 + 18) / 12 = 0.5,
    // half way down the plot.
    const double level = std::clamp(std::isfinite(lufs) ? lufs : bottom, bottom, top);
    const double time = std::clamp(seconds, 0.0, duration());
    return {plot.left() + time / duration() * plot.width(), plot.top() + (top - level) / (top - bottom) * plot.height()};
}

QSize LoudnessChart::sizeHint() const
{
    // Adds up the same margins that _plot() subtracts, so at this height the plot is exactly
    // kPlotHeight tall. Change both together.
    return {600, kPlotHeight + int(std::max<qsizetype>(1, m_curves.size())) * (fontMetrics().height() + 2) + 6 +
                     kTick + fontMetrics().height() + 4};
}

QSize LoudnessChart::minimumSizeHint() const
{
    return {240, sizeHint().height()};
}

void LoudnessChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF plot = _plot();
    painter.setPen(kBorder);
    painter.setBrush(kBackground);
    painter.drawRect(plot);
    // The message takes the place of axes, target and labels, which are all skipped.
    if (m_curves.isEmpty()) {
        painter.setPen(kMessage);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, m_message);
        return;
    }
    _paint_axes(painter, plot);

    // Smoothing is for the sloping curves; it is switched off again so that the dashed target line
    // stays crisp.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (qsizetype c = 0; c < m_curves.size(); ++c) {
        const LoudnessCurve &curve = m_curves.at(c);
        QPainterPath path;
        for (std::size_t i = 0; i < curve.short_term.size(); ++i) {
            const QPointF point = point_for(point_seconds(i), curve.short_term[i]);
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(kCurves[c], 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        if (std::isfinite(curve.integrated_lufs)) {
            // Only y is used, so the time passed is arbitrary.
            const double y = point_for(0.0, curve.integrated_lufs).y();
            painter.setPen(QPen(kCurves[c], 1.0));
            painter.drawLine(QPointF(plot.left() + 1, y), QPointF(plot.right() - 1, y));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The target over the curves: it is what they are read against.
    const double target_y = std::round(point_for(0.0, m_target).y());
    painter.setPen(QPen(kTarget, 1.0, Qt::DashLine));
    painter.drawLine(QPointF(plot.left() + 1, target_y), QPointF(plot.right() - 1, target_y));
    _paint_labels(painter, plot);
}

void LoudnessChart::_paint_axes(QPainter &painter, const QRectF &plot)
{
    const QFontMetrics metrics = fontMetrics();
    painter.setFont(font());
    // The LUFS scale: a grid line and a label every step.
    for (double level = lufs_top(); level >= lufs_bottom() - 1e-9; level -= kScaleStep) {
        const double y = std::round(point_for(0.0, level).y());
        // The top and bottom levels lie on the plot's border and get a tick and a label but no
        // grid line. The small tolerance absorbs rounding from the repeated subtraction.
        if (level < lufs_top() - 1e-9 && level > lufs_bottom() + 1e-9) {
            painter.setPen(kGrid);
            painter.drawLine(QPointF(plot.left() + 1, y), QPointF(plot.right() - 1, y));
        }
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(QPointF(plot.left() - kTick, y), QPointF(plot.left(), y));
        const QString label = format_level(level);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, plot.left() - kTick - 2, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // The time ruler, in steps a person counts in, wide enough for the labels.
    int label_width = 0;
    // Digits are measured as "0", so the width depends on the form of the longest time and not on
    // which digits it has. Two more zeros are added below as spacing.
    for (const QChar c : time_text(duration()))
        label_width += c.isDigit() ? metrics.horizontalAdvance(QLatin1Char('0')) : metrics.horizontalAdvance(c);
    label_width += 2 * metrics.horizontalAdvance(QLatin1Char('0'));
    const double step = WaveformView::choose_ruler_step(duration(), int(plot.width()), label_width);
    // Written this way to catch NaN as well as zero and negative steps. With a step of zero the
    // loop below would never pass the duration and never end.
    if (!(step > 0.0))
        return;
    const double top = plot.bottom();
    const int baseline = int(top) + kTick + metrics.ascent() + 1;
    for (int i = 0;; ++i) {
        // Multiplied out rather than summed, so rounding errors do not build up along the ruler.
        const double seconds = i * step;
        if (seconds > duration() + 1e-9)
            break;
        const double x = std::round(point_for(seconds, 0.0).x());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(QPointF(x, top), QPointF(x, top + kTick));
        const QString label = time_text(seconds);
        // A label that would run past the widget's right edge is left out, but its tick stays.
        if (x + 2 + metrics.horizontalAdvance(label) > width())
            continue;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(int(x) + 2, baseline, label);
    }
}

void LoudnessChart::_paint_labels(QPainter &painter, const QRectF &plot)
{
    const QFontMetrics metrics = fontMetrics();
    // The target's name just above its line, at the left.
    const double target_y = point_for(0.0, m_target).y();
    painter.setPen(kTarget);
    painter.drawText(QPointF(plot.left() + 6, target_y - 3), tr("Objetivo: %1 LUFS").arg(format_level(m_target)));

    // One line per curve above the plot: its colour, its integrated
    // loudness and its highest true peak.
    int y = metrics.ascent() + 2;
    for (qsizetype c = 0; c < m_curves.size(); ++c) {
        const LoudnessCurve &curve = m_curves.at(c);
        const QString integrated = format_level(curve.integrated_lufs);
        const QString peak = format_level(curve.true_peak_dbtp);
        // All values go into one arg() call, which replaces the markers in a single pass; a name
        // that itself contains "%2" is therefore shown as it is.
        const QString text = curve.name.isEmpty()
                                 ? tr("Integrada: %1 LUFS · pico verdadero máximo: %2 dBTP").arg(integrated, peak)
                                 : tr("%1 · integrada: %2 LUFS · pico verdadero máximo: %3 dBTP")
                                       .arg(curve.name, integrated, peak);
        // The colour square stands on the text baseline, a little lower than the letters' ascent.
        const int swatch = metrics.ascent() - 2;
        painter.fillRect(QRect(int(plot.left()), y - swatch, swatch, swatch), kCurves[c]);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(int(plot.left()) + swatch + 6, y, text);
        // The integrated line's value at its right end.
        if (std::isfinite(curve.integrated_lufs)) {
            const QString value = tr("%1 LUFS").arg(integrated);
            const double line_y = point_for(0.0, curve.integrated_lufs).y();
            painter.setPen(kCurves[c]);
            // Shifted left by its own width, so the text ends 6 pixels inside the plot's right
            // edge.
            painter.drawText(QPointF(plot.right() - 6 - metrics.horizontalAdvance(value), line_y - 3), value);
        }
        // The same line height that _plot() reserves per curve, which keeps these lines above the
        // plot.
        y += metrics.height() + 2;
    }
}

}  // namespace kelvanta
