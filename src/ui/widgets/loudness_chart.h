#pragma once
// LoudnessChart draws a file's short-term loudness over time (LUFS every
// 100 ms, the first point at 3 s), with the target as a dashed line, the
// integrated loudness as a line of the curve's colour and the highest true
// peak as a label. Two curves share the axes (before and after a
// normalization, say) with a legend. A time ruler runs below, a LUFS scale
// on the left. Without curves it shows the owner's message. Owned by the
// volume page.

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <vector>

class QPaintEvent;
class QPainter;

namespace kelvanta {

struct LoudnessCurve {
    QString name;  // for the legend, already in the shown language
    std::vector<float> short_term;
    double integrated_lufs = 0.0;  // −inf: nothing measurable
    double true_peak_dbtp = 0.0;
};

class LoudnessChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoudnessChart)

public:
    explicit LoudnessChart(QWidget *parent = nullptr);

    // One or two curves; the first in the page's accent colour, the second
    // in a contrasting one. None shows the message.
    void set_curves(const QList<LoudnessCurve> &curves);
    const QList<LoudnessCurve> &curves() const { return m_curves; }
    void set_target(double lufs);
    double target() const { return m_target; }
    void set_message(const QString &text);
    QString message() const { return m_message; }

    // Where a moment of the curve at that loudness is drawn.
    QPointF point_for(double seconds, double lufs) const;
    // The time and LUFS the axes span now.
    double duration() const;
    double lufs_top() const;
    double lufs_bottom() const;

    // The time of short-term point `index`.
    static double point_seconds(std::size_t index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF _plot() const;
    void _paint_axes(QPainter &painter, const QRectF &plot);
    void _paint_labels(QPainter &painter, const QRectF &plot);

    QList<LoudnessCurve> m_curves;
    double m_target = -16.0;
    QString m_message;
};

}  // namespace kelvanta
