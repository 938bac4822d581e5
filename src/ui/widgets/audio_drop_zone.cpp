/*
 * Takes files in by two routes that end in the same signal. A drag lights up the frame on entry
 * and is filtered only when dropped; a click on the button runs a replaceable chooser function
 * whose result goes out unfiltered. Either route emits filesSelected only for a non-empty list.
 * The mode fixed at construction picks both the extension list for drops and the default dialog,
 * while the highlight is a dynamic property that the style sheet matches.
 */
#include "ui/widgets/audio_drop_zone.h"

#include "core/base/models.h"
#include "core/files/byte_names.h"
#include "ui/dialogs/file_dialogs.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvanta {

AudioDropZone::AudioDropZone(const QString &title, const QString &helper, bool video_mode, QWidget *parent)
    : QFrame(parent), m_video_mode(video_mode)
{
    setAcceptDrops(true);
    setMinimumHeight(150);
    // Must carry the same name as the [dropping='true'] selector below; _set_dropping() flips it
    // later.
    setProperty("dropping", false);
    // Qt style sheets spell a namespaced class name with "--" for "::".
    setStyleSheet(QStringLiteral("kelvanta--AudioDropZone { background: #ffffff; border: 2px dashed #b9c4d4; "
                                 "border-radius: 14px; }\n"
                                 "kelvanta--AudioDropZone[dropping='true'] { background: #e7f5f3; border-color: #087f75; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 17, 22, 17);
    layout->setSpacing(5);

    auto *plus = new QLabel(QStringLiteral("+"), this);
    plus->setAlignment(Qt::AlignCenter);
    plus->setStyleSheet(QStringLiteral("font-size:24px;color:#087f75;font-weight:600"));
    m_heading = new QLabel(title, this);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setStyleSheet(QStringLiteral("font-weight:700"));
    m_hint = new QLabel(helper, this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setObjectName(QStringLiteral("muted"));
    m_button = new QPushButton(this);

    layout->addWidget(plus);
    layout->addWidget(m_heading);
    layout->addWidget(m_hint);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    _retranslate_ui();

    // The mode is read when the dialog opens. browse() looks m_chooser up at each click, so a
    // chooser set later takes effect without reconnecting the button.
    m_chooser = [this](QWidget *dialog_parent, bool multiple) {
        return m_video_mode ? select_video_files(dialog_parent, multiple)
                            : select_audio_files(dialog_parent, multiple);
    };
    connect(m_button, &QPushButton::clicked, this, &AudioDropZone::browse);
}

void AudioDropZone::set_texts(const QString &title, const QString &helper)
{
    m_heading->setText(title);
    m_hint->setText(helper);
}

// Only the button obeys this: browse() passes the opposite as `multiple`, while a drop may still
// deliver several paths.
void AudioDropZone::set_single_file(bool single)
{
    m_single = single;
    _retranslate_ui();
}

void AudioDropZone::_retranslate_ui()
{
    m_button->setText(m_single ? tr("Elegir archivo") : tr("Elegir archivos"));
}

void AudioDropZone::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate_ui();
    QFrame::changeEvent(event);
}

// Both lists are built once, on first use, and returned by reference. The video list extends the
// audio one, so video mode takes 7 + 7 = 14 extensions, sound files included. New entries must be
// lower case, because accepted_paths() lower-cases a path's extension before looking it up.
const QStringList &AudioDropZone::accepted_extensions(bool video_mode)
{
    static const QStringList audio{
        QStringLiteral(".aac"), QStringLiteral(".m4a"), QStringLiteral(".mp3"), QStringLiteral(".ogg"),
        QStringLiteral(".wav"), QStringLiteral(".flac"), QStringLiteral(".opus"),
    };
    static const QStringList video = audio + QStringList{
        QStringLiteral(".avi"), QStringLiteral(".flv"), QStringLiteral(".mkv"), QStringLiteral(".mov"),
        QStringLiteral(".mp4"), QStringLiteral(".wmv"), QStringLiteral(".webm"),
    };
    return video_mode ? video : audio;
}

QStringList AudioDropZone::accepted_paths(const QList<QUrl> &urls, bool video_mode, bool folders)
{
    const QStringList &extensions = accepted_extensions(video_mode);
    QStringList kept;
    for (const QUrl &url : urls) {
        // The path's own bytes: toLocalFile() spells a name that is not
        // UTF-8 with U+FFFD. A web link gives an empty path, with no extension.
#ifdef Q_OS_WIN
        const QString path = url.toLocalFile();
#else
        // The fully encoded path is plain ASCII, so toLatin1() loses nothing; percent-decoding
        // then restores the raw bytes, for example "%FF" becomes the single byte 0xFF.
        const QString path = url.isLocalFile()
                                 ? byte_names::path_from_bytes(QByteArray::fromPercentEncoding(
                                       url.path(QUrl::FullyEncoded).toLatin1()))
                                 : QString();
#endif
        const QString extension = path_extension(path).toLower();
        // The extension is tested first, so the disk is asked about a folder only for paths that
        // did not match.
        if (!extension.isEmpty() && extensions.contains(extension))
            kept.append(path);
        else if (folders && !path.isEmpty() && QFileInfo(path).isDir())
            kept.append(path);
    }
    return kept;
}

// The chooser must be callable, since browse() invokes it without a check.
void AudioDropZone::set_file_chooser(FileChooser chooser)
{
    m_chooser = std::move(chooser);
}

void AudioDropZone::browse()
{
    const QStringList paths = m_chooser(this, !m_single);
    if (!paths.isEmpty())
        Q_EMIT filesSelected(paths);
}

void AudioDropZone::dragEnterEvent(QDragEnterEvent *event)
{
    // Extensions are not examined yet: a drag with URLs is accepted and highlighted even if the
    // drop then keeps none of them.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        _set_dropping(true);
    }
}

void AudioDropZone::dragLeaveEvent(QDragLeaveEvent *event)
{
    Q_UNUSED(event)
    _set_dropping(false);
}

void AudioDropZone::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here, before
    // receivers of filesSelected start working.
    _set_dropping(false);
    const QStringList paths = accepted_paths(event->mimeData()->urls(), m_video_mode, m_folders);
    if (!paths.isEmpty())
        Q_EMIT filesSelected(paths);
}

void AudioDropZone::_set_dropping(bool dropping)
{
    setProperty("dropping", dropping);
    // Qt does not re-evaluate property selectors when a property changes; unpolishing and
    // polishing again makes the new colours apply.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

}  // namespace kelvanta
