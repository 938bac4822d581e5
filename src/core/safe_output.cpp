/*
 * A caller takes a temporary name from here, writes that file itself, then hands both paths over
 * for the rename. The temporary file shares the target's folder because a rename cannot cross file
 * systems.
 */
#include "core/safe_output.h"

#include "core/models.h"

#include <QDir>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace kelvanta::safe_output {

namespace {

std::filesystem::path fs_path(const QString &path)
{
    // UTF-16 keeps non-ASCII names intact on Windows, where a narrow string would go through the
    // code page.
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace

QString create_temp_path(const QString &output_path)
{
    const QString name = path_name(output_path);
    const QString folder = output_path.left(output_path.size() - name.size());
    // Id128 has no braces or dashes, so the first 8 characters are all hex digits.
    const QString random = QUuid::createUuid().toString(QUuid::Id128).left(8).toLower();
    return folder + QLatin1Char('.') + path_stem(output_path) + QLatin1Char('.') + random + QStringLiteral(".tmp") +
           path_extension(output_path);
}

void safe_replace(const QString &temp_path, const QString &output_path)
{
    std::error_code rename_error;
    std::filesystem::rename(fs_path(temp_path), fs_path(output_path), rename_error);
    if (!rename_error)
        return;
    std::error_code ignored;
    // The cleanup uses the non-throwing overloads so that the rename's own error is the one
    // reported.
    if (std::filesystem::exists(fs_path(temp_path), ignored))
        std::filesystem::remove(fs_path(temp_path), ignored);
    throw std::filesystem::filesystem_error("cannot replace the target", fs_path(temp_path), fs_path(output_path),
                                            rename_error);
}

void remove_if_exists(const QString &path)
{
    const auto target = fs_path(path);
    // symlink_status does not follow links, so a dangling link still counts as present and is
    // removed.
    if (std::filesystem::exists(std::filesystem::symlink_status(target)))
        std::filesystem::remove(target);
}

}  // namespace kelvanta::safe_output
