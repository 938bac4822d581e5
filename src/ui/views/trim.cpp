/*
 * Lets the user choose a range of one audio file, by typing two times or moving handles on its
 * waveform, listen to it and turn it into a trim request. _on_files resets the page and then asks
 * for the length and the outline; set_durations and show_waveform take the answers, matched
 * against the current path and a Reading state. The two text fields hold the range: handle moves
 * are written into them, and _times_changed derives the selection, the marks and the messages from
 * them. Playing runs beside this, with m_play_pending meaning that a start was asked for but has
 * not happened yet.
 */
#include "ui/views/trim.h"

#include "core/audio/waveform.h"
#include "core/base/models.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/ffmpeg_notice.h"
#include "ui/widgets/waveform_view.h"
#include "ui/widgets/widget_parts.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace kelvanta {

namespace {

// Runs on each keystroke, so it returns early when nothing changes and spares the repolish. A
// property not set yet reads as false.
void set_error_mark(QLineEdit *edit, bool error)
{
    if (edit->property("error").toBool() == error)
        return;
    edit->setProperty("error", error);
    repolish(edit);
}

// Tells which field a refusal is blamed on. Whatever is not listed counts against the end,
// EndNotAfterStart included; None also gives false, so callers check accepted() first.
bool refuses_start(TrimRefusal refusal)
{
    return refusal == TrimRefusal::StartEmpty || refusal == TrimRefusal::StartNotATime ||
           refusal == TrimRefusal::StartNegative || refusal == TrimRefusal::StartPastFileEnd;
}

bool is_empty_refusal(TrimRefusal refusal)
{
    return refusal == TrimRefusal::StartEmpty || refusal == TrimRefusal::EndEmpty;
}

// Rounds instead of truncating, because a product can land just below the whole number: 1.005 *
// 1000.0 is slightly under 1005 and would be cut to 1004.
qint64 to_msecs(double seconds)
{
    return qint64(std::llround(seconds * 1000.0));
}

// Both states count, since a player that has been paused to become seekable may have moved on from
// loaded to buffered.
bool is_loaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
}

// A seekable file is seekable within a moment of pausing; past this, the
// selection plays from where the player is rather than not at all.
constexpr int kSeekWaitMs = 1500;

}  // namespace

// Text that is not accepted gives -1.0, so a caller has to test for a negative result before using
// it as a time.
double TrimView::_parse_time(const QString &text)
{
    const TimeText parsed = parse_time_text(text);
    return parsed.accepted() ? parsed.seconds : -1.0;
}

// Asks the system at each call, so an output plugged in later is noticed at the next press.
bool TrimView::_has_audio_output()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

TrimView::TrimView(QWidget *parent) : ToolPage(parent)
{
    // The page takes drops itself because the drop zone is hidden once a file is in.
    setAcceptDrops(true);
    auto *layout = make_page_layout(this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    layout->addWidget(m_subtitle);
    ffmpeg_notice = new FFmpegNotice(FFmpegNotice::Scope::Page, this);
    layout->addWidget(ffmpeg_notice);

    drop = new AudioDropZone(QString(), QString(), false, this);
    drop->set_single_file(true);
    layout->addWidget(drop);

    panel = make_card(this);
    auto *panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(20, 20, 20, 20);
    panel_layout->setSpacing(12);
    auto *file_row = new QHBoxLayout;
    file_label = make_label(QString(), QStringLiteral("sectionTitle"), panel);
    file_label->setWordWrap(true);
    other_btn = new QPushButton(panel);
    file_row->addWidget(file_label, 1);
    file_row->addWidget(other_btn);
    panel_layout->addLayout(file_row);
    info_label = make_label(QString(), QStringLiteral("muted"), panel);
    // A long path must not widen the page: the line takes the width it is
    // given, wrapping where it can; the whole path is in its tooltip.
    info_label->setWordWrap(true);
    info_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel_layout->addWidget(info_label);
    duration_label = make_label(QString(), QString(), panel);
    panel_layout->addWidget(duration_label);
    waveform = new WaveformView(panel);
    panel_layout->addWidget(waveform);

    start_edit = new QLineEdit(panel);
    start_edit->setMaximumWidth(120);
    end_edit = new QLineEdit(panel);
    end_edit->setMaximumWidth(120);
    m_start_label = add_labelled_row(panel_layout, start_edit);
    m_end_label = add_labelled_row(panel_layout, end_edit);
    times_label = make_label(QString(), QStringLiteral("fieldError"), panel);
    times_label->setWordWrap(true);
    times_label->hide();
    panel_layout->addWidget(times_label);
    cut_label = make_label(QString(), QString(), panel);
    panel_layout->addWidget(cut_label);

    auto *play_row = new QHBoxLayout;
    play_btn = new QPushButton(panel);
    play_label = make_label(QString(), QStringLiteral("fieldError"), panel);
    play_label->setWordWrap(true);
    play_label->hide();
    play_row->addWidget(play_btn);
    play_row->addWidget(play_label, 1);
    panel_layout->addLayout(play_row);

    fmt = new QComboBox(panel);
    fill_format_combo(fmt);
    fmt->setMinimumWidth(100);
    br = new QComboBox(panel);
    br->setMinimumWidth(120);
    m_format_label = add_labelled_row(panel_layout, fmt);
    m_quality_label = add_labelled_row(panel_layout, br);
    follow_format_with_bitrates(fmt, br, m_quality_label);
    panel->hide();
    layout->addWidget(panel);

    go = make_primary_button(QString(), this);
    add_primary_row(layout, go);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &TrimView::_on_files);
    // The zone is hidden once a file is in, but its chooser still serves.
    connect(other_btn, &QPushButton::clicked, drop, &AudioDropZone::browse);
    connect(go, &QPushButton::clicked, this, &TrimView::request_now);
    set_common_parts(go, ffmpeg_notice, fmt);
    connect(play_btn, &QPushButton::clicked, this, &TrimView::_toggle_play);
    // The lambdas drop the new text: _times_changed reads both fields itself, since the validity
    // of one time depends on the other.
    connect(start_edit, &QLineEdit::textChanged, this, [this] { _times_changed(); });
    connect(end_edit, &QLineEdit::textChanged, this, [this] { _times_changed(); });
    // Handle moves take the same way as typing, through the field's text, so dragged and typed
    // times pass the same checks.
    connect(waveform, &WaveformView::startMoved, this,
            [this](double seconds) { _set_field_text(start_edit, time_text(seconds)); });
    connect(waveform, &WaveformView::endMoved, this,
            [this](double seconds) { _set_field_text(end_edit, time_text(seconds)); });
    // Has to come after the widgets are made: it writes their texts and also runs the updates of
    // the times and the play button.
    retranslate_ui();
}

TrimView::~TrimView()
{
    // The player is a child, destroyed only after this object's own members. Stopping it here
    // means that a state change it emits on the way still finds a complete page.
    if (m_player)
        m_player->stop();
}

// Also runs with a file loaded, so texts that depend on state are rebuilt through their update
// methods instead of being reset. The two time fields are left alone except for their
// placeholders, which keeps what the user typed.
void TrimView::retranslate_ui()
{
    m_subtitle->setText(tr("Recorta tus audios con precisión."));
    drop->set_texts(tr("Arrastra un archivo de audio aquí"), tr("o haz clic para seleccionar"));
    // The path goes in as it is, whatever it contains.
    info_label->setText(file_path.isEmpty() ? QString() : tr("Archivo: %1").arg(file_path));
    info_label->setToolTip(QDir::toNativeSeparators(file_path));
    other_btn->setText(tr("Elegir otro archivo"));
    m_start_label->setText(tr("Tiempo inicial:"));
    m_end_label->setText(tr("Tiempo final:"));
    start_edit->setPlaceholderText(tr("p. ej. 1:23.5"));
    end_edit->setPlaceholderText(tr("p. ej. 1:23.5"));
    m_format_label->setText(tr("Formato:"));
    m_quality_label->setText(tr("Calidad:"));
    // Measures the labels, so it must follow the setText calls above.
    align_label_column({m_start_label, m_end_label, m_format_label, m_quality_label});
    go->setText(tr("Recortar archivo"));
    _update_duration_label();
    _update_waveform_message();
    _times_changed();
    _update_play_texts();
}

void TrimView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    ToolPage::changeEvent(event);
}

// Once a file is in, a drop anywhere on the page can replace it, provided that at least one of its
// paths is accepted.
void TrimView::dragEnterEvent(QDragEnterEvent *event)
{
    // Before a file is in, the drop zone takes drops itself.
    if (!file_path.isEmpty() && event->mimeData()->hasUrls() &&
        !AudioDropZone::accepted_paths(event->mimeData()->urls(), false).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TrimView::dropEvent(QDropEvent *event)
{
    const QStringList paths = AudioDropZone::accepted_paths(event->mimeData()->urls(), false);
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    _on_files(paths);
}

// Replaces the current file. The order matters: stop the player, reset the state, and only then
// ask for the new length and outline.
void TrimView::_on_files(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    _stop_playing();
    // The page edits one file, so the first path wins when several arrive.
    file_path = paths.first();
    file_label->setText(path_name(file_path));
    info_label->setText(tr("Archivo: %1").arg(file_path));
    info_label->setToolTip(QDir::toNativeSeparators(file_path));

    // Everything known about the previous file goes.
    m_duration = 0.0;
    // Answers are taken only in the Reading states, so both must be set before the signals at the
    // end, which a receiver may answer at once.
    m_duration_state = DurationState::Reading;
    m_waveform_state = WaveformState::Reading;
    m_show_empty_reasons = false;
    m_play_problem = PlayProblem::None;
    waveform->set_peaks({});
    waveform->set_duration(0.0);
    waveform->set_selection(0.0, 0.0);
    // The end waits for the length, which becomes its default.
    m_end_default.clear();
    start_edit->setText(time_text(0.0));
    // Field and m_end_default are now the same empty text, which is how _take_duration later
    // recognises an end the user has not touched.
    end_edit->setText(m_end_default);
    _update_duration_label();
    _update_waveform_message();
    // Called explicitly because setText emits nothing when the text stays the same, as with a
    // start that was already at zero.
    _times_changed();
    _update_play_texts();

    panel->show();
    go->setEnabled(true);
    drop->hide();
    // Emitted last, when the page is ready for replies. This signal carries the paths as received;
    // the two below name only the file kept.
    Q_EMIT filesSelected(paths);
    Q_EMIT durationsWanted({file_path});
    Q_EMIT waveformWanted(file_path, WAVEFORM_BUCKETS);
}

// Takes a length only if it is the single answer for the file on screen and one is still awaited.
// An answer for a file replaced in the meantime is dropped, and a length already settled is not
// overwritten.
void TrimView::set_durations(const QStringList &files, const QList<double> &seconds)
{
    if (m_duration_state != DurationState::Reading || files.size() != 1 || seconds.size() != 1 ||
        files.first() != file_path)
        return;
    _take_duration(seconds.first());
}

void TrimView::_take_duration(double seconds)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // isfinite then refuses infinity. m_duration stays 0.0 in that case.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        m_duration_state = DurationState::Unknown;
        _update_duration_label();
        return;
    }
    m_duration = seconds;
    m_duration_state = DurationState::Known;
    waveform->set_duration(seconds);
    // The whole file, until the fields give a range that can be cut.
    waveform->set_selection(0.0, seconds);
    _update_duration_label();
    // Fills in the end only while it still holds the default. An end typed while the length was
    // being read is kept.
    if (end_edit->text() == m_end_default) {
        m_end_default = time_text(seconds);
        end_edit->setText(m_end_default);
    }
    // Also when the end did not change: the handles and the checks now know the length.
    _times_changed();
}

void TrimView::show_waveform(const QString &file, const Waveform &result)
{
    // Drops an outline that belongs to a file replaced in the meantime, or a second one for the
    // same file.
    if (file != file_path || m_waveform_state != WaveformState::Reading)
        return;
    // A failed outline changes only the message: the times can still be typed, played and cut, as
    // none of that reads the peaks.
    if (!result.ok()) {
        m_waveform_state = WaveformState::Failed;
        _update_waveform_message();
        return;
    }
    m_waveform_state = WaveformState::Shown;
    waveform->set_peaks(result.peaks);
    _update_waveform_message();
    // The tags and FFprobe could not tell the length; the decode could.
    if (m_duration_state == DurationState::Unknown)
        _take_duration(result.duration);
}

void TrimView::_update_duration_label()
{
    // Without a default case, compilers can warn here when a state is added to the enum and not
    // handled.
    switch (m_duration_state) {
    case DurationState::None:
        duration_label->clear();
        break;
    case DurationState::Reading:
        duration_label->setText(tr("Duración del archivo: calculando…"));
        break;
    case DurationState::Known:
        duration_label->setText(tr("Duración del archivo: %1").arg(time_text(m_duration)));
        break;
    case DurationState::Unknown:
        duration_label->setText(tr("No se pudo leer la duración del archivo."));
        break;
    }
}

void TrimView::_update_waveform_message()
{
    switch (m_waveform_state) {
    case WaveformState::Reading:
        waveform->set_message(tr("Leyendo la forma de onda…"));
        break;
    case WaveformState::Failed:
        waveform->set_message(tr("No se pudo leer la forma de onda de este archivo."));
        break;
    case WaveformState::None:
    case WaveformState::Shown:
        waveform->set_message(QString());
        break;
    }
}

// Reads the fields afresh at each call, so no stored result can fall behind the text. The length
// passed along is 0.0 from the arrival of a file until its length is known.
TrimTimes TrimView::checked_times() const
{
    return check_trim_times(start_edit->text(), end_edit->text(), m_duration);
}

// Gives the line shown under the fields, empty when there is nothing to say. A message does not
// imply a refusal: an accepted range whose end lies past the file gets one too, and _times_changed
// styles it as a notice.
QString TrimView::times_message() const
{
    if (file_path.isEmpty())
        return {};
    const TrimTimes times = checked_times();
    // An empty field is not worth a word until the user presses a button:
    // right after a file comes in, the end waits for the length.
    if (is_empty_refusal(times.refusal) && !m_show_empty_reasons)
        return {};
    switch (times.refusal) {
    // Leaves the switch instead of returning, so that an accepted range still reaches the
    // end_past_file check below.
    case TrimRefusal::None:
        break;
    case TrimRefusal::StartEmpty:
        return tr("Escribe el tiempo inicial, por ejemplo 0:00 o 1:23.5.");
    case TrimRefusal::StartNotATime:
        return tr("El tiempo inicial no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.");
    case TrimRefusal::StartNegative:
        return tr("El tiempo inicial no puede ser negativo.");
    case TrimRefusal::EndEmpty:
        return tr("Escribe el tiempo final, por ejemplo 1:23.5.");
    case TrimRefusal::EndNotATime:
        return tr("El tiempo final no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.");
    case TrimRefusal::EndNegative:
        return tr("El tiempo final no puede ser negativo.");
    case TrimRefusal::StartPastFileEnd:
        return tr("El tiempo inicial debe ser anterior al final del archivo (%1).").arg(time_text(m_duration));
    case TrimRefusal::EndNotAfterStart:
        return tr("El tiempo final debe ser posterior al tiempo inicial.");
    }
    if (times.end_past_file)
        return tr("El tiempo final pasa del final del archivo: el recorte termina al final del archivo (%1).")
            .arg(time_text(m_duration));
    return {};
}

void TrimView::_set_field_text(QLineEdit *edit, const QString &text)
{
    // setText emits textChanged before it returns, so the flag covers exactly the _times_changed
    // run this edit causes. That run then leaves the selection alone, instead of setting a value
    // that went through text back on the handle being dragged.
    m_from_handle = true;
    edit->setText(text);
    m_from_handle = false;
}

// Brings everything that depends on the two fields up to date, and can be called repeatedly
// without harm. `pressed` says that the user asked for an action, not merely edited.
void TrimView::_times_changed(bool pressed)
{
    // Stays set until another file comes in, so after the first press an emptied field is
    // explained while the user types.
    if (pressed)
        m_show_empty_reasons = true;
    const TrimTimes times = checked_times();

    // The outline shows the last range that could be cut: half-typed or
    // refused times ("1:7x", or a start past the file's end on the way to
    // "1:07.5") leave the handles where they were instead of piling them up
    // at an edge.
    if (!m_from_handle && m_duration > 0.0 && times.accepted())
        waveform->set_selection(times.start, times.end);

    const QString message = times_message();
    // Needs a message as well as a refusal: an empty field that is not being explained yet gets no
    // error mark either.
    const bool marked = !message.isEmpty() && !times.accepted();
    // Both fields are set each time, so the mark moves when the blame does. A start of 10 s with
    // an end of 5 s marks the end and clears the start.
    set_error_mark(start_edit, marked && refuses_start(times.refusal));
    set_error_mark(end_edit, marked && !refuses_start(times.refusal));
    const QString style = times.accepted() ? QStringLiteral("fieldNotice") : QStringLiteral("fieldError");
    // The style depends on the object name, so the label is repolished only when that name changes
    // and not on each keystroke.
    if (times_label->objectName() != style) {
        times_label->setObjectName(style);
        repolish(times_label);
    }
    times_label->setText(message);
    times_label->setVisible(!message.isEmpty());

    if (times.accepted())
        cut_label->setText(tr("Duración del recorte: %1").arg(time_text(times.end - times.start)));
    else
        cut_label->setText(tr("Duración del recorte: sin calcular hasta que los tiempos sean válidos."));
}

std::optional<OperationRequest> TrimView::build_request()
{
    // The format list can be empty after keep_formats has narrowed it, and then there is no
    // current index to read a format from.
    if (file_path.isEmpty() || fmt->currentIndex() < 0)
        return std::nullopt;
    // Counts as a press, so an empty field now gets its reason shown before the request is
    // refused.
    _times_changed(true);
    const TrimTimes times = checked_times();
    if (!times.accepted()) {
        QLineEdit *const wrong = refuses_start(times.refusal) ? start_edit : end_edit;
        // Puts the cursor in the field to correct, the same one _times_changed has marked.
        wrong->setFocus();
        return std::nullopt;
    }
    // Designated initializers must follow the order in which TrimRequest declares its members. If
    // `br` has no current entry, its data is an invalid variant and toInt gives 0.
    return TrimRequest{
        .file = file_path,
        .start_time = times.start,
        .end_time = times.end,
        .output_format = fmt->currentData().value<AudioFormat>(),
        .bitrate = br->currentData().toInt(),
    };
}

// ---- playing the selection

void TrimView::_toggle_play()
{
    // A pending start counts as playing, so a second press while the file is loading or not yet
    // seekable cancels it.
    if (m_play_pending || (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)) {
        _stop_playing();
        return;
    }
    if (file_path.isEmpty())
        return;
    _times_changed(true);
    const TrimTimes times = checked_times();
    if (!times.accepted())
        return;
    m_play_problem = PlayProblem::None;
    if (m_output_required && !_has_audio_output()) {
        m_play_problem = PlayProblem::NoOutput;
        _update_play_texts();
        return;
    }
    _ensure_player();
    // The range is fixed at the press: editing the fields during playback does not move the end. A
    // start of 83.5 s becomes 83500 ms.
    m_play_start_ms = to_msecs(times.start);
    m_play_end_ms = to_msecs(times.end);
    const QUrl source = QUrl::fromLocalFile(file_path);
    // A file the player already holds may report no new status, so waiting for one could last
    // forever; it is started directly. For a new file the pending flag goes up before setSource,
    // as the status can change during that call.
    if (m_player->source() != source) {
        m_play_pending = true;
        m_player->setSource(source);
    } else {
        _start_playing();
    }
    _update_play_texts();
}

// Made at the first play, so a page that is only used for cutting creates no player or audio
// output. Later calls reuse it, since a second set of connections would run each handler twice.
void TrimView::_ensure_player()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_play_stop = new QTimer(this);
    m_play_stop->setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which could be heard at the end of
    // the selection.
    m_play_stop->setTimerType(Qt::PreciseTimer);
    connect(m_play_stop, &QTimer::timeout, this, [this] {
        if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)
            _stop_playing();
    });
    m_seek_wait = new QTimer(this);
    m_seek_wait->setSingleShot(true);
    m_seek_wait->setInterval(kSeekWaitMs);
    // Reached when the file has not become seekable within the wait; the seek is tried anyway and
    // playing begins.
    connect(m_seek_wait, &QTimer::timeout, this, [this] {
        if (m_play_pending)
            _play_from_start();
    });
    m_audio_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error == QMediaPlayer::NoError)
            return;
        // Cleared so that neither a late status change nor the seek timer starts a playback that
        // has already failed.
        m_play_pending = false;
        m_play_problem = PlayProblem::Failed;
        m_play_error = text;
        waveform->set_play_position(-1.0);
        _update_play_texts();
    });
    // Loaded and seekable can arrive in either order, so this handler and the next both lead to
    // _start_playing. _play_from_start clears the pending flag, which keeps the later signal from
    // starting it again.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (m_play_pending && is_loaded(status))
            _start_playing();
    });
    connect(m_player, &QMediaPlayer::seekableChanged, this, [this](bool seekable) {
        if (seekable && m_play_pending && is_loaded(m_player->mediaStatus()))
            _start_playing();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, &TrimView::_player_position);
    // Also covers playback that ends by itself at the end of the file, where _stop_playing is not
    // called.
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state != QMediaPlayer::PlayingState)
            waveform->set_play_position(-1.0);
        _update_play_texts();
    });
}

void TrimView::_start_playing()
{
    if (!m_player->isSeekable()) {
        // GStreamer's player reports the file loaded before it can seek in
        // it, and drops a seek asked for then, which would play from 0:00.
        // Paused, it soon can.
        m_play_pending = true;
        // Pausing can change the playback state, whose handler rewrites the button. With the
        // pending flag already set, the button keeps offering to stop.
        m_player->pause();
        // Status changes can lead back here several times. Restarting the timer on each would keep
        // pushing the 1500 ms limit away.
        if (!m_seek_wait->isActive())
            m_seek_wait->start();
        return;
    }
    _play_from_start();
}

void TrimView::_play_from_start()
{
    // Cleared before the player is touched, so that signals emitted by the calls below do not
    // start playback a second time.
    m_play_pending = false;
    m_seek_wait->stop();
    // The seek comes before play, so that nothing ahead of the selection is heard.
    m_player->setPosition(m_play_start_ms);
    m_player->play();
    _update_play_texts();
}

void TrimView::_player_position(qint64 msecs)
{
    // Seeking and pausing can report positions too; only those of running playback move the cursor
    // or set the timer.
    if (!m_player || m_player->playbackState() != QMediaPlayer::PlayingState)
        return;
    if (msecs >= m_play_end_ms) {
        _stop_playing();
        return;
    }
    waveform->set_play_position(double(msecs) / 1000.0);
    // Replaces a zero or negative rate, which would make the division below meaningless.
    const double rate = m_player->playbackRate() > 0.0 ? m_player->playbackRate() : 1.0;
    // Positions arrive only at intervals, so the timer covers the stretch after the last report,
    // and each report sets it anew. With the end at 90000 and a position of 89400, it fires after
    // 600 ms at normal speed, or 300 ms at double speed.
    m_play_stop->start(int((m_play_end_ms - msecs) / rate));
}

// Serves as the common way back to rest, also before the first play, when player and timers do not
// exist yet; hence the checks. The pending flag falls before the player stops, so the state
// handler already sees the page at rest.
void TrimView::_stop_playing()
{
    m_play_pending = false;
    if (m_player)
        m_player->stop();
    if (m_play_stop)
        m_play_stop->stop();
    if (m_seek_wait)
        m_seek_wait->stop();
    waveform->set_play_position(-1.0);
    _update_play_texts();
}

// Derives button and message from the current state, so it can be called after any change. A
// playback problem stays visible until another file comes in or a new press gets past the time
// checks.
void TrimView::_update_play_texts()
{
    const bool playing = m_play_pending || (m_player && m_player->playbackState() == QMediaPlayer::PlayingState);
    play_btn->setText(playing ? tr("Detener") : tr("Reproducir selección"));
    QString problem;
    if (m_play_problem == PlayProblem::NoOutput)
        problem = tr("No hay ninguna salida de audio en este equipo: no se puede reproducir la selección.");
    else if (m_play_problem == PlayProblem::Failed)
        // The player's own words about what went wrong, as it gives them.
        problem = tr("No se pudo reproducir la selección: %1").arg(m_play_error);
    play_label->setText(problem);
    play_label->setVisible(!problem.isEmpty());
}

}  // namespace kelvanta
