#pragma once
// WaveformView draws a file's outline (peak levels in time order) across its
// width, with the part to keep highlighted between a start and an end handle.
// Dragging a handle (or pressing beside one) moves it and says so through
// startMoved / endMoved; set_selection moves them without a word, so that
// the owner can tie them to its time fields both ways. Without peaks it shows
// the owner's message instead of the outline, and the handles still work
// once the length is known. From the keyboard, Tab reaches the start handle
// and then the end handle; the arrows move the one that has the focus by a
// tenth of a second (with Shift, by a second), Page Up/Down by a tenth of
// the length, Home and End to the ends. Below the outline, a ruler marks the
// time in steps wide enough for its labels. Owned by the trim page.

#include <QList>
#include <QString>
#include <QWidget>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace kelvanta {

class WaveformView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaveformView)

public:
    explicit WaveformView(QWidget *parent = nullptr);

    // Peaks from 0 to 1; an empty list shows the message instead.
    void set_peaks(const QList<float> &peaks);
    const QList<float> &peaks() const { return m_peaks; }
    // Shown, centred, while there are no peaks (already in the shown language).
    void set_message(const QString &text);
    QString message() const { return m_message; }
    // The length the width stands for, in seconds; 0 hides the handles.
    void set_duration(double seconds);
    double duration() const { return m_duration; }
    // Places both handles (clamped to the length); emits nothing.
    void set_selection(double start, double end);
    double start() const { return m_start; }
    double end() const { return m_end; }
    // A line at the position being played; negative hides it.
    void set_play_position(double seconds);

    // Where a time is drawn, and which time a point stands for (clamped).
    int x_for(double seconds) const;
    double seconds_at(int x) const;

    // The time between two ticks of a ruler that draws `duration` seconds
    // `span` pixels wide: the shortest of 1, 2, 5, 10, 15 and 30 seconds, 1,
    // 2, 5, 10, 15 and 30 minutes, 1, 2, 5 and 10 hours (then doubling) that
    // puts the ticks at least `label_width` pixels apart. 0 when there is
    // nothing to mark.
    static double choose_ruler_step(double duration, int span, int label_width);
    // The step this ruler uses now, for its width, length and font.
    double ruler_step() const;

    // The handle the keyboard moves: 0 the start, 1 the end.
    int keyboard_handle() const { return m_keyboard == Handle::End ? 1 : 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void startMoved(double seconds);
    void endMoved(double seconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Handle { None, Start, End };

    void _drag_to(int x);
    // Moves `handle` to `seconds`, kept apart from the other one; says so
    // when it moved.
    void _move(Handle handle, double seconds);
    void _retranslate();
    // The shortest cut a drag leaves, so that both handles stay apart once
    // shown as tenths of a second.
    double _min_gap() const;
    // The room a tick's label needs, gap to the next one included: the
    // widest label of the length's shape in this font.
    int _ruler_label_width() const;
    int _ruler_height() const;
    // Ticks and labels along the bottom, from `top` down.
    void _paint_ruler(QPainter &painter, int top);

    QList<float> m_peaks;
    QString m_message;
    double m_duration = 0.0;
    double m_start = 0.0;
    double m_end = 0.0;
    double m_play_position = -1.0;
    Handle m_dragging = Handle::None;
    Handle m_keyboard = Handle::Start;
};

}  // namespace kelvanta
