/*
 * Draws peak levels over a span of time and lets the mouse or the keyboard move two handles along
 * it. Positions are kept in seconds; x_for and seconds_at translate between seconds and pixels,
 * and painting and dragging go through them. Mouse and key events end in _move, which keeps the
 * handles apart and emits a signal, whereas the set_ methods store values and ask for a repaint.
 * Handles, ruler and input need a length above zero, and set_selection clamps to that length, so
 * set_duration has to come first.
 */
#include "ui/widgets/waveform_view.h"

#include "core/base/time_text.h"

#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace kelvanta {

namespace {

// Room at each side, so that a handle at either end can still be grabbed.
constexpr int kSideMargin = 8;
constexpr int kHandleKnob = 6;
// The height the outline keeps for itself; the ruler adds its own below.
constexpr int kOutlineHeight = 120;
constexpr int kRulerTick = 4;

// Steps a person counts in; past the last, it doubles.
constexpr double kRulerSteps[] = {1,    2,    5,    10,   15,    30,    60,   120,
                                  300,  600,  900,  1800, 3600,  7200,  18000, 36000};

const QColor kBackground(QStringLiteral("#f4f6fa"));
const QColor kBorder(QStringLiteral("#dfe4ec"));
const QColor kSelected(QStringLiteral("#e2f3f1"));
const QColor kPeakKept(QStringLiteral("#087f75"));
const QColor kPeakDropped(QStringLiteral("#aeb8cc"));
const QColor kHandle(QStringLiteral("#076d65"));
const QColor kPlayLine(QStringLiteral("#c7465a"));
const QColor kMessage(QStringLiteral("#68758d"));

}  // namespace

WaveformView::WaveformView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("waveform"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    _retranslate();
}

void WaveformView::_retranslate()
{
    setAccessibleName(tr("Selección del recorte"));
    setToolTip(tr("Arrastre los extremos, o use Tab para elegir el inicio o el final y las flechas para moverlo."));
}

void WaveformView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    QWidget::changeEvent(event);
}

QSize WaveformView::sizeHint() const
{
    return {600, kOutlineHeight + _ruler_height()};
}

QSize WaveformView::minimumSizeHint() const
{
    return {200, kOutlineHeight + _ruler_height()};
}

int WaveformView::_ruler_height() const
{
    return kRulerTick + fontMetrics().height() + 2;
}

// Tries the steps from the shortest up and takes the first whose ticks stand far enough apart. For
// 100 seconds on 500 pixels and labels 40 wide, 1, 2 and 5 seconds give 5, 10 and 25 pixels, so 10
// seconds with 50 is chosen. The negated comparison also turns away a NaN length.
double WaveformView::choose_ruler_step(double duration, int span, int label_width)
{
    if (!(duration > 0.0) || !std::isfinite(duration) || span <= 0)
        return 0.0;
    const auto fits = [&](double step) { return step * span / duration >= label_width; };
    for (const double step : kRulerSteps) {
        if (fits(step))
            return step;
    }
    double step = kRulerSteps[std::size(kRulerSteps) - 1];
    while (!fits(step))
        step *= 2.0;
    return step;
}

int WaveformView::_ruler_label_width() const
{
    // Digits may differ in width: every digit of the longest label counts
    // as the widest one.
    const QFontMetrics metrics = fontMetrics();
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    int width = 0;
    for (const QChar c : time_text(m_duration))
        width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    // Two digits' width is the gap that keeps a label off the next tick.
    return width + 2 * digit;
}

double WaveformView::ruler_step() const
{
    return choose_ruler_step(m_duration, std::max(1, width() - 2 * kSideMargin), _ruler_label_width());
}

void WaveformView::set_peaks(const QList<float> &peaks)
{
    m_peaks = peaks;
    update();
}

void WaveformView::set_message(const QString &text)
{
    m_message = text;
    update();
}

void WaveformView::set_duration(double seconds)
{
    m_duration = seconds > 0.0 && std::isfinite(seconds) ? seconds : 0.0;
    // Clamps the handles again for the new length: with 2 and 8 selected, a change from 10 to 4
    // seconds leaves 2 and 4. A longer length set later does not bring the old end back.
    set_selection(m_start, m_end);
}

void WaveformView::set_selection(double start, double end)
{
    // std::clamp needs an upper bound that is not below the lower one, which holds because
    // set_duration never stores a negative length. NaN and infinity become 0.
    const auto clamp = [this](double value) {
        return std::isfinite(value) ? std::clamp(value, 0.0, m_duration) : 0.0;
    };
    m_start = clamp(start);
    m_end = clamp(end);
    update();
}

void WaveformView::set_play_position(double seconds)
{
    m_play_position = seconds;
    update();
}

// With a width of 616 the span is 600, so 30 of 60 seconds falls at 8 + 300 = 308, and
// seconds_at(308) gives 30 again. Times outside the length land on the nearest end.
int WaveformView::x_for(double seconds) const
{
    const int span = std::max(1, width() - 2 * kSideMargin);
    if (!(m_duration > 0.0))
        return kSideMargin;
    return kSideMargin + int(std::lround(std::clamp(seconds / m_duration, 0.0, 1.0) * span));
}

double WaveformView::seconds_at(int x) const
{
    const int span = std::max(1, width() - 2 * kSideMargin);
    const double fraction = std::clamp(double(x - kSideMargin) / span, 0.0, 1.0);
    return fraction * m_duration;
}

double WaveformView::_min_gap() const
{
    // A tenth of a second from one second of length upwards; below that a tenth of the length, so
    // 0.5 seconds gives 0.05.
    return std::min(0.1, m_duration / 10.0);
}

void WaveformView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The outline's box; the ruler goes below it, on the page's own background.
    const int bottom = std::max(2 * kHandleKnob + 8, height() - _ruler_height()) - 1;
    const QRect area(0, 0, width() - 1, bottom);
    painter.setPen(kBorder);
    painter.setBrush(kBackground);
    painter.drawRect(area);

    const bool has_length = m_duration > 0.0;
    // set_selection does not sort its two values, so the lower one is looked up here.
    const int left = x_for(std::min(m_start, m_end));
    const int right = x_for(std::max(m_start, m_end));
    if (has_length)
        painter.fillRect(QRect(QPoint(left, 1), QPoint(right, bottom - 1)), kSelected);

    const int middle = bottom / 2;
    const int reach = middle - 6;
    if (!m_peaks.isEmpty()) {
        // One line per pixel column: the highest peak among those it covers.
        const int span = std::max(1, width() - 2 * kSideMargin);
        const qsizetype count = m_peaks.size();
        for (int column = 0; column <= span; ++column) {
            // Columns share the peaks in proportion, and each takes at least one. At 601 columns,
            // 1202 peaks give two per column, while 300 peaks are repeated over neighbouring
            // columns. The product is taken in 64 bits, as a long list times a high column number
            // could overflow an int.
            const qsizetype first = std::min(count - 1, qsizetype(qint64(column) * count / (span + 1)));
            const qsizetype last = std::max(first + 1, qsizetype(qint64(column + 1) * count / (span + 1)));
            float peak = 0.0F;
            for (qsizetype i = first; i < last && i < count; ++i)
                peak = std::max(peak, m_peaks.at(i));
            const int x = kSideMargin + column;
            // At the preferred height bottom is 119, middle 59 and reach 53, so a peak of 0.5
            // gives a half of 27 pixels.
            const int half = std::max(0, int(std::lround(peak * reach)));
            painter.setPen(has_length && x >= left && x <= right ? kPeakKept : kPeakDropped);
            painter.drawLine(x, middle - half, x, middle + half);
        }
    } else if (!m_message.isEmpty()) {
        painter.setPen(kMessage);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }

    if (!has_length)
        return;
    _paint_ruler(painter, bottom + 1);
    if (m_play_position >= 0.0) {
        painter.setPen(QPen(kPlayLine, 2));
        const int x = x_for(m_play_position);
        painter.drawLine(x, 1, x, bottom - 1);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int top_knob = kHandleKnob + 2;
    const int bottom_knob = bottom - kHandleKnob - 2;
    for (const int x : {left, right}) {
        painter.setPen(QPen(kHandle, 2));
        painter.drawLine(x, 1, x, bottom - 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kHandle);
        painter.drawEllipse(QPoint(x, top_knob), kHandleKnob, kHandleKnob);
        painter.drawEllipse(QPoint(x, bottom_knob), kHandleKnob, kHandleKnob);
    }
    if (hasFocus()) {
        // A ring round the knobs of the handle the keys move.
        const int x = x_for(m_keyboard == Handle::Start ? m_start : m_end);
        painter.setPen(QPen(kPlayLine, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPoint(x, top_knob), kHandleKnob + 3, kHandleKnob + 3);
        painter.drawEllipse(QPoint(x, bottom_knob), kHandleKnob + 3, kHandleKnob + 3);
    }
}

void WaveformView::_paint_ruler(QPainter &painter, int top)
{
    const double step = ruler_step();
    if (!(step > 0.0))
        return;
    // Each label starts just after its tick; one that would run past the
    // edge is left out, its tick kept.
    const QFontMetrics metrics = fontMetrics();
    const int baseline = top + kRulerTick + metrics.ascent() + 1;
    painter.setFont(font());
    for (int i = 0;; ++i) {
        // Multiplying instead of adding up keeps rounding errors from growing along the ruler; the
        // small allowance below still admits a tick at the very end.
        const double seconds = i * step;
        if (seconds > m_duration + 1e-9)
            break;
        const int x = x_for(seconds);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(x, top, x, top + kRulerTick);
        const QString label = time_text(seconds);
        if (x + 2 + metrics.horizontalAdvance(label) > width())
            continue;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(x + 2, baseline, label);
    }
}

void WaveformView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !(m_duration > 0.0)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The nearer handle follows the pointer; on a tie (both at one place)
    // the side of the press decides.
    const int x = int(event->position().x());
    // A press exactly midway also ties: with handles at 100 and 200, a press at 150 is not left of
    // the start, so it takes the end.
    const int to_start = std::abs(x - x_for(m_start));
    const int to_end = std::abs(x - x_for(m_end));
    if (to_start < to_end)
        m_dragging = Handle::Start;
    else if (to_end < to_start)
        m_dragging = Handle::End;
    else
        m_dragging = x < x_for(m_start) ? Handle::Start : Handle::End;
    _drag_to(x);
    event->accept();
}

void WaveformView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging == Handle::None) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    _drag_to(int(event->position().x()));
    event->accept();
}

void WaveformView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging == Handle::None) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The last position must be applied while m_dragging still names the handle; once it is None,
    // _move does nothing.
    _drag_to(int(event->position().x()));
    m_dragging = Handle::None;
    event->accept();
}

void WaveformView::_drag_to(int x)
{
    // The keys go on with the handle last dragged. None is kept out, so m_keyboard is either Start
    // or End.
    if (m_dragging != Handle::None)
        m_keyboard = m_dragging;
    _move(m_dragging, seconds_at(x));
}

void WaveformView::_move(Handle handle, double seconds)
{
    const double gap = _min_gap();
    if (handle == Handle::Start) {
        // With the end at 4 and a gap of 0.1, the start stops at 3.9. The inner std::max keeps the
        // bounds in order when the end is nearer to 0 than the gap.
        const double start = std::clamp(seconds, 0.0, std::max(0.0, m_end - gap));
        // A handle already held at its limit emits nothing, however far the pointer goes on.
        if (start == m_start)
            return;
        m_start = start;
        update();
        Q_EMIT startMoved(start);
    } else if (handle == Handle::End) {
        const double end = std::clamp(seconds, std::min(m_duration, m_start + gap), m_duration);
        if (end == m_end)
            return;
        m_end = end;
        update();
        Q_EMIT endMoved(end);
    }
}

void WaveformView::keyPressEvent(QKeyEvent *event)
{
    if (!(m_duration > 0.0)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const double at = m_keyboard == Handle::Start ? m_start : m_end;
    const double fine = event->modifiers().testFlag(Qt::ShiftModifier) ? 1.0 : 0.1;
    const double page = m_duration / 10.0;
    // The rounding below can shorten or lengthen a step: from 1.23, one press to the right gives
    // 1.33 and lands on 1.3. _move then applies the limits, which need not fall on a tenth.
    double to = at;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        to = at - fine;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        to = at + fine;
        break;
    case Qt::Key_PageDown:
        to = at - page;
        break;
    case Qt::Key_PageUp:
        to = at + page;
        break;
    case Qt::Key_Home:
        to = 0.0;
        break;
    case Qt::Key_End:
        to = m_duration;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Steps land on tenths, as the time fields show them.
    _move(m_keyboard, std::round(to * 10.0) / 10.0);
    event->accept();
}

void WaveformView::focusInEvent(QFocusEvent *event)
{
    // Tab enters at the start handle and Shift+Tab at the end one; other reasons, such as a click,
    // leave the choice as it was.
    if (event->reason() == Qt::TabFocusReason)
        m_keyboard = Handle::Start;
    else if (event->reason() == Qt::BacktabFocusReason)
        m_keyboard = Handle::End;
    update();
    QWidget::focusInEvent(event);
}

void WaveformView::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

// Returning true tells Qt that the key is used up, so the focus stays in this widget. Without a
// length there are no handles to step through, and Tab leaves at once.
bool WaveformView::focusNextPrevChild(bool next)
{
    // Tab goes from the start handle to the end handle before it leaves,
    // Shift+Tab the other way round.
    if (m_duration > 0.0 && next && m_keyboard == Handle::Start) {
        m_keyboard = Handle::End;
        update();
        return true;
    }
    if (m_duration > 0.0 && !next && m_keyboard == Handle::End) {
        m_keyboard = Handle::Start;
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

}  // namespace kelvanta
