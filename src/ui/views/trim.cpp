#include "ui/views/trim.h"

#include "core/models.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/ffmpeg_notice.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kelvanta {

namespace {

// Plain decimal digits only: no exponents, group separators, infinities or
// not-a-number words, so every accepted part is a finite number.
const QRegularExpression kWholeNumber(QStringLiteral("\\A[+-]?[0-9]+\\z"));
const QRegularExpression kDecimalNumber(QStringLiteral("\\A[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\z"));

bool read_part(const QString &part, const QRegularExpression &pattern, double &value)
{
    const QString trimmed = part.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    value = trimmed.toDouble(&ok);
    return ok;
}

}  // namespace

double TrimView::_parse_time(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    double hours = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    if (parts.size() == 3) {
        if (!read_part(parts.at(0), kWholeNumber, hours) || !read_part(parts.at(1), kWholeNumber, minutes) ||
            !read_part(parts.at(2), kDecimalNumber, seconds))
            return -1.0;
        return hours * 3600.0 + minutes * 60.0 + seconds;
    }
    if (parts.size() == 2) {
        if (!read_part(parts.at(0), kWholeNumber, minutes) || !read_part(parts.at(1), kDecimalNumber, seconds))
            return -1.0;
        return minutes * 60.0 + seconds;
    }
    // One part, or four and more: only the first counts, as seconds.
    if (!read_part(parts.at(0), kDecimalNumber, seconds))
        return -1.0;
    return seconds;
}

TrimView::TrimView(QWidget *parent) : ToolPage(parent)
{
    auto *layout = make_page_layout(this);
    m_title = make_label(QString(), QStringLiteral("pageTitle"), this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    ffmpeg_notice = new FFmpegNotice(FFmpegNotice::Scope::Page, this);
    layout->addWidget(ffmpeg_notice);

    drop = new AudioDropZone(QString(), QString(), false, this);
    layout->addWidget(drop);

    panel = make_card(this);
    auto *panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(20, 20, 20, 20);
    panel_layout->setSpacing(12);
    file_label = make_label(QString(), QStringLiteral("sectionTitle"), panel);
    file_label->setWordWrap(true);
    info_label = make_label(QString(), QStringLiteral("muted"), panel);
    panel_layout->addWidget(file_label);
    panel_layout->addWidget(info_label);

    start_edit = new QLineEdit(QStringLiteral("00:00:00"), panel);
    start_edit->setMaximumWidth(120);
    end_edit = new QLineEdit(QStringLiteral("00:00:00"), panel);
    end_edit->setMaximumWidth(120);
    fmt = new QComboBox(panel);
    fill_format_combo(fmt);
    fmt->setMinimumWidth(100);
    br = new QComboBox(panel);
    br->setMinimumWidth(120);
    m_start_label = add_labelled_row(panel_layout, start_edit);
    m_end_label = add_labelled_row(panel_layout, end_edit);
    m_format_label = add_labelled_row(panel_layout, fmt);
    m_quality_label = add_labelled_row(panel_layout, br);
    follow_format_with_bitrates(fmt, br, m_quality_label);
    panel->hide();
    layout->addWidget(panel);

    go = make_primary_button(QString(), this);
    layout->addWidget(go);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &TrimView::_on_files);
    connect(go, &QPushButton::clicked, this, &TrimView::request_now);
    retranslate_ui();
}

void TrimView::retranslate_ui()
{
    m_title->setText(tr("Recortar audio"));
    m_subtitle->setText(tr("Recorta tus audios con precisión."));
    drop->set_texts(tr("Arrastra un archivo de audio aquí"), tr("o haz clic para seleccionar"));
    // The path goes in as it is, whatever it contains.
    info_label->setText(file_path.isEmpty() ? QString() : tr("Archivo: %1").arg(file_path));
    m_start_label->setText(tr("Tiempo inicial:"));
    m_end_label->setText(tr("Tiempo final:"));
    m_format_label->setText(tr("Formato:"));
    m_quality_label->setText(tr("Calidad:"));
    go->setText(tr("Recortar archivo"));
}

void TrimView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    ToolPage::changeEvent(event);
}

void TrimView::_on_files(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    file_path = paths.first();
    file_label->setText(path_name(file_path));
    info_label->setText(tr("Archivo: %1").arg(file_path));
    end_edit->setText(QStringLiteral("00:00:00"));
    panel->show();
    go->setEnabled(true);
    drop->hide();
    Q_EMIT filesSelected(paths);
}

void TrimView::set_action_allowed(bool allowed)
{
    go->setEnabled(allowed && has_input());
}

void TrimView::set_ffmpeg_missing(bool missing)
{
    ffmpeg_notice->setVisible(missing);
}

void TrimView::keep_formats(const QList<AudioFormat> &available)
{
    keep_available_formats(fmt, available);
}

std::optional<OperationRequest> TrimView::build_request()
{
    const double start = _parse_time(start_edit->text());
    const double end = _parse_time(end_edit->text());
    if (start < 0 || end < 0 || !(end > start))
        return std::nullopt;
    if (file_path.isEmpty() || fmt->currentIndex() < 0)
        return std::nullopt;
    return OperationRequest{
        {QStringLiteral("file"), file_path},
        {QStringLiteral("start_time"), start},
        {QStringLiteral("end_time"), end},
        {QStringLiteral("output_format"), fmt->currentData()},
        {QStringLiteral("bitrate"), br->currentData().toInt()},
    };
}

}  // namespace kelvanta
