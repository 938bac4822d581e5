/*
 * Locates the ffmpeg and ffprobe binaries, works out what the build offers and runs both as child
 * processes. The first call that needs the detection record produces it once; later calls read the
 * same stored copy. Both FFmpeg runners go through one shared frame that registers a cancel token,
 * starts the child and hands it to a driver lambda, which feeds the pipes to line collectors or a
 * sink and turns the end state into a CommandResult. Probes and detection queries take a simpler
 * run-to-end path. The list of running tokens is guarded by a mutex, so that cancel() can reach an
 * operation from another thread.
 */
#include "core/ffmpeg/ffmpeg_manager.h"

#include "core/ffmpeg/child_process.h"
#include "core/ffmpeg/ffmpeg_cache.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <utility>


namespace kelvanta {

namespace {

// Leading arguments of every FFmpeg run. The log level keeps FFmpeg's error
// output down to the errors themselves: at the default level it opens with a
// description of the input (tags, streams, cover) that would fill the part of
// the error text the user is shown. Progress output does not depend on it.
const QStringList &run_prefix()
{
    // -y overwrites an existing output without asking. pipe:1 claims standard output for the
    // progress lines that LineCollector parses, so a command that writes its media there belongs
    // in run_ffmpeg_output instead.
    static const QStringList prefix{QStringLiteral("-y"),       QStringLiteral("-hide_banner"),
                                    QStringLiteral("-progress"), QStringLiteral("pipe:1"),
                                    QStringLiteral("-nostats"), QStringLiteral("-loglevel"),
                                    QStringLiteral("error")};
    return prefix;
}

// The limit applies to each detection query separately. Three run one after another, so a first
// info() call can block for about three times as long.
constexpr int kDetectTimeoutSeconds = 10;

// Fixed install folders tried after PATH, in this order.
const std::array<QLatin1String, 3> kFixedFolders{QLatin1String("C:/ffmpeg/bin"),
                                                 QLatin1String("C:/Program Files/ffmpeg/bin"),
                                                 QLatin1String("C:/Program Files (x86)/ffmpeg/bin")};








// Only Windows changes the separators: there "C:/ffmpeg/bin" and "ffmpeg.exe" give
// "C:\ffmpeg\bin\ffmpeg.exe", elsewhere the slashes stay.
QString native_join(const QString &folder, const QString &file)
{
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + file);
}

// Top-down walk: a folder's own files first, then each subfolder in the order
// the file system lists them. Links to folders are not entered.
QString walk_for(const QString &folder, const QString &file_name)
{
    QStringList subfolders;
    bool found = false;
    // NoDotAndDotDot is essential: with "." in the listing the walk would enter the same folder
    // again without end.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir()) {
            // isDir() follows links, so a linked folder lands in this branch too and has to be
            // left out here; a link back to a parent could otherwise make the recursion endless.
            if (!entry.isSymLink())
                subfolders.append(entry.filePath());
        } else if (entry.fileName() == file_name) {
            found = true;
        }
    }
    if (found)
        return native_join(folder, file_name);
    // The first hit ends the search, so with several installed packages the result depends on the
    // listing order.
    for (const QString &sub : std::as_const(subfolders)) {
        QString hit = walk_for(sub, file_name);
        if (!hit.isEmpty())
            return hit;
    }
    return {};
}

QStringList split_lines(const QString &output)
{
    // "\r\n" has to come first among the alternatives: it makes "a\r\nb" two lines, where a lone
    // "\r" tried first would put an empty line between them.
    static const QRegularExpression line_break(QStringLiteral("\r\n|\r|\n"));
    return output.split(line_break);
}

// Collects the lines of one output stream of a running child. A line is the
// bytes up to and including a line feed, or what is left at the end.
class LineCollector final {
public:
    // The callback is kept by reference, so it must outlive the collector; a temporary passed here
    // would dangle. Reporting needs a callable callback and a positive duration, which also keeps
    // the division in report() away from zero.
    explicit LineCollector(bool parse_progress, const ProgressCallback &callback, double duration)
        : m_parse_progress(parse_progress), m_report(parse_progress && callback && duration > 0.0),
          m_callback(callback), m_duration(duration)
    {
    }

    // The last position FFmpeg reported having written, in seconds; -1
    // before any report.
    double out_time() const { return m_out_time; }

    // Chunks may end anywhere in a line. "ab" followed by "c\nde" yields the line "abc" and leaves
    // "de" waiting for the next chunk.
    void feed(const QByteArray &bytes)
    {
        m_pending.append(bytes);
        qsizetype start = 0;
        for (;;) {
            const qsizetype end = m_pending.indexOf('\n', start);
            if (end < 0)
                break;
            // Text is decoded per complete line and not per chunk, so a UTF-8 character split
            // between two reads still comes out whole.
            take(m_pending.mid(start, end - start + 1));
            start = end + 1;
        }
        // One removal after the loop drops all the lines taken, instead of shifting the buffer
        // once for each of them.
        m_pending.remove(0, start);
    }

    // Call this once the stream has ended and before joined(), or a last line without a line feed
    // is missing from the text. The exchange empties the buffer, so a second call adds nothing.
    void finish()
    {
        if (!m_pending.isEmpty())
            take(std::exchange(m_pending, {}));
    }

    QString joined() const { return m_lines.join(QLatin1Char('\n')); }

private:
    void take(const QByteArray &raw)
    {
        // Trimming removes the line feed and a carriage return before it, but also any
        // indentation. Blank lines are kept as empty entries.
        const QString line = QString::fromUtf8(raw).trimmed();
        m_lines.append(line);
        if (m_parse_progress)
            report(line);
    }

    void report(const QString &line)
    {
        // The match is anchored at the start of the line and needs "=" right after out_time, so
        // "out_time_ms=..." is ignored. "out_time=N/A" does not match either and leaves the last
        // known position in place. "out_time=00:01:30.50" gives 0 * 3600 + 1 * 60 + 30.5 = 90.5
        // seconds.
        static const QRegularExpression progress(QStringLiteral("out_time=(\\d+):(\\d+):(\\d+(?:\\.\\d+)?)"));
        const QRegularExpressionMatch match =
            progress.match(line, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return;
        const double current = whole(match.captured(1)) * 3600.0 + whole(match.captured(2)) * 60.0 +
                               match.captured(3).toDouble();
        // Stored before the m_report check, so that the result carries the position reached even
        // when the caller gave no callback or no duration.
        m_out_time = current;
        if (!m_report)
            return;
        // Divide first, then scale: 0.29 / 1.0 * 100 is 28.999..., reported as 28.
        const double scaled = current / m_duration * 100.0;
        // With a duration of 200 seconds, position 90.5 gives 45.25 and is reported as 45.
        // Anything from 99 up, including a position past the expected duration, is reported as 99,
        // so 100 never comes from here; the caller learns of the end from the returned result.
        const int percent = scaled < 99.0 ? int(scaled) : 99;  // also keeps inf and NaN out of the cast
        m_callback(percent, line);
    }

    // The pattern sets no limit on the number of digits. A value too large for 64 bits fails the
    // integer conversion and is read as a double instead of becoming 0.
    static double whole(const QString &digits)
    {
        bool ok = false;
        const qint64 value = digits.toLongLong(&ok);
        return ok ? double(value) : digits.toDouble();
    }

    bool m_parse_progress;
    bool m_report;
    double m_out_time = -1.0;
    const ProgressCallback &m_callback;
    double m_duration;
    // Bytes after the last line feed seen, still undecoded.
    QByteArray m_pending;
    QStringList m_lines;
};



}  // namespace

const FFmpegInfo &FFmpegManager::info()
{
    // Threads that arrive during a detection wait for it to finish. m_info is written only under
    // this once flag, so afterwards it never changes, and the returned reference can be read
    // without a lock for as long as the manager lives.
    std::call_once(m_detect_once, [this] { m_info = _detect(); });
    return *m_info;
}

bool FFmpegManager::set_detected(const FFmpegInfo &info)
{
    bool taken = false;
    // Uses the same once flag as info(), so exactly one of the two fills m_info. When the record
    // already exists the lambda does not run and taken stays false.
    std::call_once(m_detect_once, [&] {
        m_info = info;
        taken = true;
    });
    return taken;
}

bool FFmpegManager::available()
{
    return info().available;
}

// A path alone does not mean a usable FFmpeg: when both tools were found but the version query
// failed, the paths are set while available() is false. Like the other accessors, this may block
// on the first detection.
QString FFmpegManager::ffmpeg_path()
{
    return info().ffmpeg_path;
}

QString FFmpegManager::ffprobe_path()
{
    return info().ffprobe_path;
}

// Compares exact encoder names, case included: asking for "mp3" does not find an entry named
// "libmp3lame".
bool FFmpegManager::has_codec(const QString &codec_name)
{
    const auto &codecs = info().codecs;
    return std::any_of(codecs.cbegin(), codecs.cend(),
                       [&](const CapabilityEntry &entry) { return entry.name == codec_name; });
}

// Each alias of a format has its own entry (see _parse_formats), so a single name is compared, not
// a comma-separated list.
bool FFmpegManager::has_format(const QString &format_name)
{
    const auto &formats = info().formats;
    return std::any_of(formats.cbegin(), formats.cend(),
                       [&](const CapabilityEntry &entry) { return entry.name == format_name; });
}

// The token is settled before it is attached and is never null from then on; cancel() and
// cancelled() dereference it without a check.
CancelScope::CancelScope(FFmpegManager &manager, CancelTokenPtr token)
    : m_manager(manager), m_token(token ? std::move(token) : make_cancel_token())
{
    m_manager._attach(m_token);
}

// Runs on every way out of the operation, exceptions included, so a finished operation leaves no
// token behind.
CancelScope::~CancelScope()
{
    m_manager._detach(m_token);
}

// Duplicates are allowed on purpose: nested scopes of one operation add the same token once each.
void FFmpegManager::_attach(const CancelTokenPtr &token)
{
    const std::lock_guard lock(m_running_mutex);
    m_running.push_back(token);
}

void FFmpegManager::_detach(const CancelTokenPtr &token)
{
    const std::lock_guard lock(m_running_mutex);
    // Removes a single entry. When an inner scope ends, the entry of the outer scope stays, and
    // cancel() can still reach the rest of the operation.
    const auto it = std::find(m_running.begin(), m_running.end(), token);
    if (it != m_running.end())
        m_running.erase(it);
}

CommandResult FFmpegManager::_run_ffmpeg_child(const QStringList &arguments, double stall_limit,
                                               const CancelTokenPtr &token, const ChildDriver &drive)
{
    // May trigger the first detection, which then runs before this operation's token is attached.
    if (!available())
        return {.returncode = -1, .stderr_text = QStringLiteral("FFmpeg not available")};

    const CancelScope scope(*this, token);
    const CancelToken &cancel_token = *scope.token();
    // The manager's limit is read once per run, so a later set_stall_limit() affects only runs
    // that start after it.
    if (stall_limit < 0.0)
        stall_limit = m_stall_limit.load();
    const qint64 stall_ms = child_process::to_msecs(stall_limit);

    const QString program = ffmpeg_path();
    // Joined with spaces for the log only. The child receives the list itself, so arguments with
    // spaces need no quoting.
    qCDebug(lcFfmpeg).noquote() << QStringLiteral("Running: ") + (QStringList{program} + arguments).join(QLatin1Char(' '));

    // One QProcess serves both pipes: while it waits it keeps reading both,
    // so a child that writes much to one stream never blocks on it while we
    // look at the other.
    QProcess process;
    child_process::prepare(process);
    try {
        // A token cancelled beforehand, perhaps by an earlier step of the same operation, ends the
        // run before any child is started.
        if (cancel_token.is_cancelled())
            throw FFmpegCancelled();
        process.start(program, arguments);
        // Waits for the start without a limit. Failure means that the program could not be
        // launched, for instance because the binary was removed after detection.
        if (!process.waitForStarted(-1))
            return {.returncode = -1, .stderr_text = process.errorString()};
        return drive(process, cancel_token, stall_ms);
    } catch (const FFmpegCancelled &) {
        // FFmpegCancelled derives from std::runtime_error, so this handler must stay ahead of the
        // one for std::exception; in the other order a cancel would come back as an ordinary
        // failure.
        throw;
    } catch (const std::exception &error) {
        // An exception out of the driver, such as one thrown by the caller's progress callback,
        // can arrive while the child still runs. It has to be stopped before the QProcess goes out
        // of scope.
        child_process::stop(process);
        return {.returncode = -1, .stderr_text = QString::fromUtf8(error.what())};
    } catch (...) {
        child_process::stop(process);
        return {.returncode = -1, .stderr_text = QStringLiteral("Unknown error")};
    }
}

CommandResult FFmpegManager::run_ffmpeg(const QStringList &args, const ProgressCallback &progress_callback,
                                        double duration, double stall_limit, const CancelTokenPtr &token)
{
    // The driver captures by reference, which holds because the frame calls it before returning
    // and does not keep it.
    return _run_ffmpeg_child(
        run_prefix() + args, stall_limit, token,
        [&](QProcess &process, const CancelToken &cancel_token, qint64 stall_ms) -> CommandResult {
            LineCollector out(true, progress_callback, duration);
            LineCollector err(false, progress_callback, duration);
            const child_process::End end =
                child_process::watch(process, cancel_token, stall_ms, [&out](const QByteArray &bytes) { out.feed(bytes); },
                                     [&err](const QByteArray &bytes) { err.feed(bytes); });
            if (end == child_process::End::cancelled)
                throw FFmpegCancelled();
            // The output gathered so far is returned, but the error text is a fixed message: what
            // FFmpeg wrote to standard error is dropped, and so is an unfinished last line.
            if (end == child_process::End::stalled)
                return {.returncode = -1, .stdout_text = out.joined(),
                        .stderr_text = QStringLiteral("Operation timed out"), .stalled = true};
            // Both collectors are flushed before joined() is read below. Flushing standard output
            // may still call the progress callback once more.
            out.finish();
            err.finish();
            // A non-zero exit is not an exception: the caller has to look at returncode and finds
            // the reason in stderr_text.
            return {.returncode = child_process::exit_status(process), .stdout_text = out.joined(), .stderr_text = err.joined(),
                    .exit_signal = child_process::exit_signal(process), .out_time = out.out_time()};
        });
}

CommandResult FFmpegManager::run_ffmpeg_output(const QStringList &args, const OutputSink &output, double stall_limit,
                                               const CancelTokenPtr &token)
{
    // No -progress: standard output carries the data itself.
    const QStringList arguments = QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                              QStringLiteral("-nostats"), QStringLiteral("-loglevel"),
                                              QStringLiteral("error")} +
                                  args;
    // These arguments have no -y, and -nostdin keeps FFmpeg from asking, so it refuses to
    // overwrite an existing file instead of waiting for an answer.
    return _run_ffmpeg_child(
        arguments, stall_limit, token,
        [&](QProcess &process, const CancelToken &cancel_token, qint64 stall_ms) -> CommandResult {
            // A named object because LineCollector keeps a reference to its callback; a temporary
            // would be gone after the next line.
            const ProgressCallback no_progress;
            LineCollector err(false, no_progress, 0.0);
            const auto to_output = [&output](const QByteArray &bytes) {
                // Without a sink the bytes are still read from the pipe and dropped, so the child
                // does not block on a full pipe.
                if (!bytes.isEmpty() && output)
                    output(bytes);
            };
            const auto to_errors = [&err](const QByteArray &bytes) { err.feed(bytes); };
            const child_process::End end = child_process::watch(process, cancel_token, stall_ms, to_output, to_errors);
            if (end == child_process::End::cancelled)
                throw FFmpegCancelled();
            // Bytes that arrived before a stall or a cancel have already gone to the sink, so a
            // caller must treat what it received as incomplete unless the run succeeded.
            if (end == child_process::End::stalled)
                return {.returncode = -1, .stderr_text = QStringLiteral("Operation timed out"), .stalled = true};
            err.finish();
            return {.returncode = child_process::exit_status(process), .stderr_text = err.joined(),
                    .exit_signal = child_process::exit_signal(process)};
        });
}

// Does not check available(), because _detect() uses it while info() is inside its call_once;
// asking for the record from there would wait on itself.
CommandResult FFmpegManager::_run_command(const QStringList &args, double timeout, const CancelTokenPtr &token)
{
    return child_process::run_to_end(args, timeout, token);
}

CommandResult FFmpegManager::run_ffprobe(const QStringList &args, double timeout, const CancelTokenPtr &token)
{
    if (!available())
        return {.returncode = -1, .stderr_text = QStringLiteral("FFprobe not available")};
    // Attaches the probe as well, so that cancel() on the manager ends it. Unlike the FFmpeg
    // runners, a cancelled probe returns a failed result and throws nothing.
    const CancelScope scope(*this, token);
    return _run_command(QStringList{ffprobe_path(), QStringLiteral("-hide_banner")} + args, timeout, scope.token());
}

QJsonObject FFmpegManager::run_ffprobe_json(const QStringList &args, double timeout, const CancelTokenPtr &token)
{
    const CommandResult result =
        run_ffprobe(QStringList{QStringLiteral("-print_format"), QStringLiteral("json")} + args, timeout, token);
    if (result.returncode != 0 || result.stdout_text.isEmpty())
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(result.stdout_text.toUtf8(), &error);
    // A document whose top level is an array is treated like malformed JSON. Callers cannot tell
    // an empty object in the answer from a failure.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.object();
}

void FFmpegManager::cancel()
{
    m_cancelled.store(true);
    // The lock is held for the whole loop, so an operation that ends meanwhile waits in _detach()
    // and the list does not change under the iteration. The mutex is not recursive: nothing called
    // from token->cancel() may attach or detach a scope on this thread.
    const std::lock_guard lock(m_running_mutex);
    for (const CancelTokenPtr &token : m_running)
        token->cancel();
}

void FFmpegManager::reset_cancel()
{
    // Lowers only the manager's flag; tokens that were cancelled stay cancelled.
    m_cancelled.store(false);
}

bool FFmpegManager::is_cancelled() const
{
    return m_cancelled.load();
}


// The first place that has the tool wins: the folder named by the environment variable, PATH, the
// fixed folders, then the WinGet packages. Each tool is searched for on its own, so ffmpeg and
// ffprobe may come from different places.
QString FFmpegManager::_find_executable(const QString &name)
{
    const QString exe_name = name + QStringLiteral(".exe");

    const QString tool_dir = qEnvironmentVariable("KELVANTA_FFMPEG_DIR");
    if (!tool_dir.isEmpty()) {
#ifdef Q_OS_WIN
        const QString candidate = native_join(tool_dir, exe_name);
#else
        const QString candidate = native_join(tool_dir, name);
#endif
        // A folder without this tool is no error; the search simply goes on with PATH.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }

    // The bare name is enough on Windows too, where findExecutable tries the executable suffixes
    // itself.
    const QString on_path = QStandardPaths::findExecutable(name);
    if (!on_path.isEmpty())
        return QDir::toNativeSeparators(on_path);

    // Windows install folders. Elsewhere "C:/..." is a relative path, and a
    // tool under the working folder must never be picked up by accident.
    for (const QLatin1String folder : kFixedFolders) {
        const QFileInfo candidate(native_join(folder, exe_name));
        if (candidate.isAbsolute() && candidate.isFile())
            return candidate.filePath();
    }

    const QString local_app_data = qEnvironmentVariable("LOCALAPPDATA");
    if (!local_app_data.isEmpty()) {
        const QString packages = local_app_data + QStringLiteral("/Microsoft/WinGet/Packages");
        // The last resort, and possibly slow, as it walks the whole package tree. An empty result
        // means that the tool was not found.
        if (QFileInfo(packages).isDir())
            return walk_for(QDir::toNativeSeparators(packages), exe_name);
    }
    return {};
}

QList<CapabilityEntry> FFmpegManager::_parse_encoders(const QString &output)
{
    // Six flag characters, the name, then the description: " A....D aac  AAC (Advanced Audio
    // Coding)" gives the name "aac". The "Encoders:" heading and the "------" rule do not fit and
    // are skipped.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[A-Z\\.]{6}\\s+(\\S+)\\s*(.*)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QList<CapabilityEntry> entries;
    for (const QString &line : split_lines(output)) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            entries.append({.name = match.captured(1), .description = match.captured(2).trimmed()});
    }
    return entries;
}

QList<CapabilityEntry> FFmpegManager::_parse_formats(const QString &output)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[D ]?[E ]\\s+(\\S+)\\s*(.*)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QList<CapabilityEntry> entries;
    for (const QString &line : split_lines(output)) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (!match.hasMatch())
            continue;
        const QString description = match.captured(2).trimmed();
        // One row may name several aliases: " D  mov,mp4,m4a  QuickTime / MOV" becomes three
        // entries that share the description.
        for (const QString &name : match.captured(1).split(QLatin1Char(',')))
            entries.append({.name = name, .description = description});
    }
    return entries;
}

FFmpegInfo FFmpegManager::_detect(const CancelTokenPtr &token)
{
    FFmpegInfo info;
    const QString ffmpeg = _find_executable(QStringLiteral("ffmpeg"));
    const QString ffprobe = _find_executable(QStringLiteral("ffprobe"));
    // Both tools are required; with only one of them the record is returned without paths, and
    // nothing is run.
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        qCWarning(lcFfmpeg, "FFmpeg or FFprobe not found in PATH");
        return info;
    }

    // The stamps are taken before the queries: a binary replaced while it is
    // being asked then leaves a key that no longer matches, never a stale
    // record under the new binary's key.
    const std::optional<FFmpegCacheKey> key = ffmpeg_cache::key_for(ffmpeg, ffprobe);
    // Without a key the queries below still run, but their answer is not stored.
    if (key) {
        if (std::optional<FFmpegInfo> cached = ffmpeg_cache::load(*key)) {
            qCDebug(lcFfmpeg).noquote() << QStringLiteral("FFmpeg detection read from ") + ffmpeg_cache::file_path();
            qCInfo(lcFfmpeg).noquote() << QStringLiteral("FFmpeg detected: ") + cached->version +
                                              QStringLiteral(" at ") + cached->ffmpeg_path;
            return std::move(*cached);
        }
    }

    // Set before the first query, so the paths remain in the record even when the binary fails to
    // answer.
    info.ffmpeg_path = ffmpeg;
    info.ffprobe_path = ffprobe;
    // Only an answer to all three queries is worth keeping: a query that
    // failed or timed out this once must not stick to the binary.
    bool complete = true;

    try {
        const CommandResult result =
            _run_command({ffmpeg, QStringLiteral("-version")}, kDetectTimeoutSeconds, token);
        // A failed version query leaves the record unavailable but does not stop the two queries
        // that follow.
        complete = complete && result.returncode == 0;
        if (result.returncode == 0) {
            info.available = true;
            static const QRegularExpression version_pattern(QStringLiteral("ffmpeg version\\s+(\\S+)"),
                                                            QRegularExpression::UseUnicodePropertiesOption);
            static const QRegularExpression config_pattern(QStringLiteral("configuration:\\s*(.*)"),
                                                           QRegularExpression::UseUnicodePropertiesOption);
            static const QRegularExpression library_pattern(QStringLiteral("--enable-lib(\\w+)"),
                                                            QRegularExpression::UseUnicodePropertiesOption);
            const QString &output = result.stdout_text;
            // Without a line feed indexOf() gives -1, and left(-1) returns the whole text, so a
            // one-line answer works as well.
            const QString first_line = output.left(output.indexOf(QLatin1Char('\n')));
            const QRegularExpressionMatch version = version_pattern.match(first_line);
            if (version.hasMatch())
                info.version = version.captured(1);
            // "." does not match a line feed, so the capture ends with the configuration line. The
            // flags and libraries are then searched in that line alone.
            const QRegularExpressionMatch config = config_pattern.match(output);
            if (config.hasMatch()) {
                info.build_config = config.captured(1).trimmed();
                info.is_gpl = info.build_config.contains(QLatin1String("--enable-gpl"));
                info.is_version3 = info.build_config.contains(QLatin1String("--enable-version3"));
                info.is_nonfree = info.build_config.contains(QLatin1String("--enable-nonfree"));
                // "--enable-libmp3lame --enable-libopus" gives "mp3lame" and "opus", without the
                // "lib" prefix.
                auto libraries = library_pattern.globalMatch(info.build_config);
                while (libraries.hasNext())
                    info.libraries.append(libraries.next().captured(1));
            }
        }
    } catch (const std::exception &error) {
        qCCritical(lcFfmpeg).noquote() << QStringLiteral("Failed to detect FFmpeg: ") + QString::fromUtf8(error.what());
        // Returns at once, so this path never reaches the store() at the end.
        return info;
    }

    // Encoders and formats each have their own try block: if one query fails, only its list stays
    // empty and the other is still asked for.
    try {
        const CommandResult result = _run_command({ffmpeg, QStringLiteral("-encoders"), QStringLiteral("-hide_banner")},
                                                  kDetectTimeoutSeconds, token);
        complete = complete && result.returncode == 0;
        if (result.returncode == 0)
            info.codecs = _parse_encoders(result.stdout_text);
    } catch (const std::exception &error) {
        // An exception skips the assignment above, so the flag has to be cleared here as well.
        complete = false;
        qCCritical(lcFfmpeg).noquote() << QStringLiteral("Failed to get encoders: ") + QString::fromUtf8(error.what());
    }

    try {
        const CommandResult result = _run_command({ffmpeg, QStringLiteral("-formats"), QStringLiteral("-hide_banner")},
                                                  kDetectTimeoutSeconds, token);
        complete = complete && result.returncode == 0;
        if (result.returncode == 0)
            info.formats = _parse_formats(result.stdout_text);
    } catch (const std::exception &error) {
        complete = false;
        qCCritical(lcFfmpeg).noquote() << QStringLiteral("Failed to get formats: ") + QString::fromUtf8(error.what());
    }

    // A cancelled detection is abandoned by its caller: nothing to report or keep.
    if (token && token->is_cancelled()) {
        qCDebug(lcFfmpeg, "FFmpeg detection cancelled");
        return info;
    }
    qCInfo(lcFfmpeg).noquote() << QStringLiteral("FFmpeg detected: ") + info.version + QStringLiteral(" at ") +
                                      info.ffmpeg_path;
    // complete implies that the version query succeeded, so the record is an available one, as
    // store() demands. Its result is ignored: if writing fails, the next start merely detects
    // again.
    if (complete && key)
        ffmpeg_cache::store(*key, info);
    return info;
}

}  // namespace kelvanta
