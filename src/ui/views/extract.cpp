/*
 * Offers the listed videos' audio tracks for extraction and turns the choice made into a request.
 * Paths reported by the base page's filesSelected reach _on_listed, which emits tracksWanted for
 * those without a result; the answers come back through set_tracks and are kept in m_tracks by
 * path. _refresh_tracks redraws the rows, the notice and the track choice from the list and
 * m_tracks, so it follows a change to either, or to the language. build_request reads the same
 * state and does not wait for the answers.
 */
#include "ui/views/extract.h"

#include "ui/views/page_parts.h"
#include "ui/widgets/widget_parts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

namespace {

// "aac · 2 canales · spa": what tells one track from another.
QString track_summary(const AudioStreamRecord &stream)
{
    // The codec comes first and the other parts appear only when known: 2 channels, language "und"
    // (undetermined) and no title leave just the codec and the channel count.
    QStringList parts{stream.codec};
    if (stream.channels > 0)
        parts.append(QCoreApplication::translate("kelvanta::ExtractView", "%n canal(es)", nullptr, stream.channels));
    if (!stream.language.isEmpty() && stream.language != QLatin1String("und"))
        parts.append(stream.language);
    if (!stream.title.isEmpty())
        parts.append(stream.title);
    return parts.join(QStringLiteral(" · "));
}

}  // namespace

ExtractView::ExtractView(QWidget *parent) : BatchView(BatchViewOptions{.video_mode = true}, parent)
{
    track_combo = new QComboBox(this);
    track_combo->setMinimumWidth(260);
    auto *row = new QHBoxLayout;
    m_track_label = new QLabel(this);
    m_track_label->setBuddy(track_combo);
    row->addWidget(m_track_label);
    row->addWidget(track_combo);
    row->addStretch();
    settings_layout->insertLayout(1, row);

    track_notice = make_label(QString(), QStringLiteral("warningText"), this);
    track_notice->setWordWrap(true);
    track_notice->hide();
    // Under the list, inside its card, above the clear/count row.
    if (auto *card = qobject_cast<QVBoxLayout *>(list_frame->layout()))
        card->insertWidget(1, track_notice);

    connect(this, &BatchView::filesSelected, this, &ExtractView::_on_listed);
    connect(clear_btn, &QPushButton::clicked, this, [this] {
        // Forgetting the results means a video listed again later is asked for afresh, since
        // _on_listed skips paths that m_tracks already holds.
        m_tracks.clear();
        _refresh_tracks();
    });
    // Comes last because it writes to the label, the combo and the notice created above.
    retranslate_ui();
}

void ExtractView::retranslate_ui()
{
    set_page_texts(BatchViewTexts{
        .subtitle = tr("Extrae la pista de audio de un video."),
        .drop_heading = tr("Arrastra archivos de video aquí"),
        .settings_title = tr("Configuración de salida"),
        .action = tr("Extraer audio"),
    });
    m_track_label->setText(tr("Pista de audio:"));
    // Row texts and combo items are composed strings, so a new language means building them again;
    // the chosen track survives because it is matched by item data, not by text.
    _refresh_tracks();
    align_form();
}

void ExtractView::align_form()
{
    align_label_column(format_labels() << m_track_label);
}

void ExtractView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    BatchView::changeEvent(event);
}

void ExtractView::_on_listed(const QStringList &paths)
{
    // Keeps paths that are still listed, have no result yet and are not repeated: a, b, a with b
    // already known gives just a. A video that could not be read has an entry too, so it is not
    // asked for again.
    QStringList wanted;
    for (const QString &path : paths) {
        if (files.contains(path) && !m_tracks.contains(path) && !wanted.contains(path))
            wanted.append(path);
    }
    if (!wanted.isEmpty())
        Q_EMIT tracksWanted(wanted);
}

void ExtractView::set_tracks(const QStringList &paths, const QList<std::optional<VideoProbeRecord>> &records)
{
    // Paths and records are paired by position, and the loop ends with the shorter list.
    for (qsizetype i = 0; i < paths.size() && i < records.size(); ++i) {
        // An answer can arrive after its video was removed; dropping it keeps m_tracks to listed
        // files. An empty record is stored as well, which tells "could not be read" from "not
        // known yet".
        if (files.contains(paths.at(i)))
            m_tracks.insert(paths.at(i), records.at(i));
    }
    _refresh_tracks();
}

void ExtractView::files_removed()
{
    for (auto it = m_tracks.begin(); it != m_tracks.end();) {
        // erase already returns the next entry, so the iterator is advanced by hand only when the
        // entry stays.
        if (files.contains(it.key()))
            ++it;
        else
            it = m_tracks.erase(it);
    }
    _refresh_tracks();
}

bool ExtractView::_without_audio(const QString &path) const
{
    const auto found = m_tracks.constFind(path);
    // True needs a result that arrived, was readable and has no audio streams. Unknown and
    // unreadable videos give false, so build_request still includes them.
    return found != m_tracks.constEnd() && found->has_value() && (*found)->audio_streams.isEmpty();
}

void ExtractView::_refresh_tracks()
{
    // The list: each video with how many audio tracks it has, once known.
    QStringList silent;
    int most_tracks = 0;
    // Row n of the widget stands for files[n]; the double bound covers the two differing in
    // length.
    for (int row = 0; row < file_list->count() && row < files.size(); ++row) {
        const QString &path = files.at(row);
        QListWidgetItem *item = file_list->item(row);
        const auto found = m_tracks.constFind(path);
        QString text = path_name(path);
        QStringList tip;
        if (found != m_tracks.constEnd()) {
            const std::optional<VideoProbeRecord> &record = *found;
            if (!record) {
                text = tr("%1 · no se pudo leer").arg(path_name(path));
            } else if (record->audio_streams.isEmpty()) {
                text = tr("%1 · sin pista de audio").arg(path_name(path));
                silent.append(path_name(path));
            } else {
                const int count = int(record->audio_streams.size());
                text = tr("%1 · %n pista(s) de audio", nullptr, count).arg(path_name(path));
                // The largest count decides how many tracks the combo offers: videos with 1, 3 and
                // 2 tracks lead to three entries.
                most_tracks = std::max(most_tracks, count);
                for (int t = 0; t < count; ++t)
                    tip.append(tr("Pista %1: %2").arg(t + 1).arg(track_summary(record->audio_streams.at(t))));
            }
        }
        item->setText(text);
        item->setToolTip(tip.join(QLatin1Char('\n')));
        // Rows are reused between refreshes, so the default brush is needed to take the red off a
        // row that no longer deserves it.
        item->setForeground(silent.contains(path_name(path)) ? QColor(QStringLiteral("#b5364a")) : QBrush());
    }

    track_notice->setText(silent.isEmpty() ? QString()
                                           : tr("Estos videos no tienen pista de audio y no se extraerá nada de ellos: %1").arg(
                                                 silent.join(QStringLiteral(", "))));
    track_notice->setVisible(!silent.isEmpty());

    // The choice: the first track, any track some video has (described from
    // the first video that has it), or every track.
    const int chosen = track_combo->currentIndex() >= 0 ? track_combo->currentData().toInt() : FIRST_TRACK;
    // Clearing and refilling moves the current index; blocking the signals keeps that from looking
    // like a choice by the user. The old choice was read just before, while the items still
    // existed.
    const QSignalBlocker blocker(track_combo);
    track_combo->clear();
    track_combo->addItem(tr("La primera pista"), FIRST_TRACK);
    // With one track at most, the first and last entries already cover the choice.
    if (most_tracks > 1) {
        for (int t = 0; t < most_tracks; ++t) {
            QString summary;
            for (const QString &path : files) {
                // value() gives an empty record for unknown and unreadable videos alike, so both
                // are passed over.
                const std::optional<VideoProbeRecord> record = m_tracks.value(path);
                if (record && t < record->audio_streams.size()) {
                    summary = track_summary(record->audio_streams.at(t));
                    break;
                }
            }
            track_combo->addItem(tr("Pista %1: %2").arg(t + 1).arg(summary), t);
        }
    }
    track_combo->addItem(tr("Todas las pistas, cada una en su archivo"), EVERY_TRACK);
    // A track that no video has any more is not found (-1), and the choice falls back to the first
    // entry.
    const int keep = track_combo->findData(chosen);
    track_combo->setCurrentIndex(keep >= 0 ? keep : 0);
}

std::optional<OperationRequest> ExtractView::build_request()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return std::nullopt;
    // Videos known to have no audio are left out rather than failed later.
    QStringList chosen;
    // Runs parallel to chosen: both grow only past the check for silent videos, so counts[i]
    // belongs to chosen[i].
    QList<int> counts;
    QStringList silent;
    for (const QString &path : files) {
        if (_without_audio(path)) {
            silent.append(path);
            continue;
        }
        chosen.append(path);
        const std::optional<VideoProbeRecord> record = m_tracks.value(path);
        // 0 stands for a number not known, because the video is unprobed or unreadable.
        counts.append(record ? int(record->audio_streams.size()) : 0);
    }
    if (chosen.isEmpty())
        return std::nullopt;  // the notice under the list already says why
    // The data is a track from 0 or a negative marker. Track 1 goes into the request as it is;
    // EVERY_TRACK (-2) puts FIRST_TRACK in the track field and is carried by all_tracks instead.
    const int track = track_combo->currentData().toInt();
    ExtractRequest request{
        .files = chosen,
        .output_format = fmt->currentData().value<AudioFormat>(),
        .bitrate = br->currentData().toInt(),
        .track = track >= 0 ? track : FIRST_TRACK,
    };
    request.without_audio = silent;
    if (track == EVERY_TRACK) {
        request.all_tracks = true;
        request.track_counts = counts;
    }
    return request;
}

}  // namespace kelvanta
